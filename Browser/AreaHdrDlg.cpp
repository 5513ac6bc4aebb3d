/*
 * Runs the area-header dialog over one CAreaHeader. The constructor turns the stored definition
 * into working column values, and WriteData loads them into the controls. A handler passes spin
 * and button changes to the Update and On methods, which refresh the header text and the title
 * preview. Only OK runs ReadData, which writes the controls back into the caller's header. It
 * turns a start column and length into an end column or, for anywhere, stores the length in the
 * end column with start -1.
 */
#include "AreaHdrDlg.h"

#include "IControlEvent.h"
#include "IHandler.h"
#include "IHelpWindow.h"
#include "WindowMessages.h"

namespace {

// Upper bounds of the spin buttons: columns 1 to 100 and header lengths 1 to 60.
constexpr long maxColumn = 100;
constexpr long maxLength = 60;

// Title-line codes stored in the header; the constructor treats any other stored value as
// titleSame.
constexpr int titleBefore = 1;
constexpr int titleSame = 0;
constexpr int titleAfter = 2;

}  // namespace

// The spin buttons and the title-line and anywhere buttons.
class CAreaHdrDlgHandler : public IHandler {
public:
    explicit CAreaHdrDlgHandler(CAreaHdrDlg& dialog) : m_dialog(dialog) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        // Anything that is not a control notification from these controls returns false, so other
        // handlers still see it.
        if (event.eventId() != WM_CONTROL)
            return false;
        const IControlEvent control(event);
        // Start column or length changes redo the header text; a title column change redoes only
        // the preview.
        if (control.notifyCode() == SPBN_CHANGE) {
            switch (control.controlId()) {
            case CAreaHdrDlg::startColId:
            case CAreaHdrDlg::lengthId:
                m_dialog.UpdateHeaderText();
                return true;
            case CAreaHdrDlg::titleColId:
                m_dialog.UpdateTitlePreview();
                return true;
            default:
                return false;
            }
        }
        if (control.notifyCode() == BN_CLICKED) {
            switch (control.controlId()) {
            case CAreaHdrDlg::titleBeforeId:
                m_dialog.OnTitleLine(titleBefore);
                return true;
            case CAreaHdrDlg::titleSameId:
                m_dialog.OnTitleLine(titleSame);
                return true;
            case CAreaHdrDlg::titleAfterId:
                m_dialog.OnTitleLine(titleAfter);
                return true;
            case CAreaHdrDlg::anywhereId:
                m_dialog.OnAnywhere();
                return true;
            default:
                return false;
            }
        }
        return false;
    }

private:
    CAreaHdrDlg& m_dialog;
};

CAreaHdrDlg::CAreaHdrDlg(CAreaHeader* header, const char* before, const char* line, const char* after,
                         IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_header(header),
      m_startCol(header->StartCol()),
      m_endCol(header->EndCol()),
      m_before(before),
      m_line(line),
      m_after(after),
      m_titleLine(header->TitleLine() == titleBefore || header->TitleLine() == titleAfter ? header->TitleLine()
                                                                                          : titleSame),
      m_anywhere(header->StartCol() < 0),
      m_startColSpin(startColId, this),
      m_lengthSpin(lengthId, this),
      m_titleColSpin(titleColId, this),
      m_headerText(headerTextId, this),
      m_preview(previewId, this),
      m_startDelim(startDelimId, this),
      m_endDelim(endDelimId, this),
      m_titleBefore(titleBeforeId, this),
      m_titleSame(titleSameId, this),
      m_titleAfter(titleAfterId, this),
      m_anywhereBox(anywhereId, this),
      m_handler(std::make_unique<CAreaHdrDlgHandler>(*this))
{
    // Without a start column the end column holds the length: shown from
    // column 1, the length stays what it was.
    if (m_anywhere) {
        m_startCol = 0;
        // With start -1 and end 5, this gives start 0 and end 4, so the spins show column 1 and
        // length 5.
        m_endCol = static_cast<int16_t>(m_endCol - 1);
    }
    // Trailing blanks go first, so the rest-of-line default below ends at the last non-blank:
    // "Files  " gives end column 4.
    m_line.stripTrailing();
    // A definition of one column or none shows the rest of the cursor line.
    if (m_endCol - m_startCol + 1 <= 1)
        m_endCol = static_cast<int16_t>(static_cast<long>(m_line.length()) - 1);

    m_startColSpin.setRange(1, maxColumn);
    m_lengthSpin.setRange(1, maxLength);
    m_titleColSpin.setRange(1, maxColumn);
    WriteData();

    // The control handler is attached before the command handler; the destructor detaches them in
    // reverse order.
    m_handler->handleEventsFor(this);
    ICommandHandler::handleEventsFor(this);
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
    centerOnParent();
}

CAreaHdrDlg::~CAreaHdrDlg()
{
    ICommandHandler::stopHandlingEventsFor(this);
    m_handler->stopHandlingEventsFor(this);
}

void CAreaHdrDlg::WriteData()
{
    // Spins count columns from 1 and the header from 0, and the length is end minus start plus
    // one. Columns 2 to 9 therefore show start 3 and length 8.
    m_startColSpin.spinTo(m_startCol + 1);
    m_lengthSpin.spinTo(m_endCol - m_startCol + 1);
    m_titleColSpin.spinTo(m_header->TitleCol() + 1);
    m_startDelim.setText(m_header->StartDelim());
    m_endDelim.setText(m_header->EndDelim());
    UpdateHeaderText();
    m_titleBefore.select(m_titleLine == titleBefore);
    m_titleSame.select(m_titleLine == titleSame);
    m_titleAfter.select(m_titleLine == titleAfter);
    m_anywhereBox.select(m_anywhere);
    UpdateTitlePreview();
}

void CAreaHdrDlg::ReadData()
{
    const auto startCol = static_cast<int16_t>(m_startColSpin.value() - 1);
    const auto length = static_cast<int16_t>(m_lengthSpin.value());
    // The start column written here is replaced with -1 below when anywhere is set.
    m_header->SetStartCol(startCol)
        .SetTitleCol(static_cast<int16_t>(m_titleColSpin.value() - 1))
        .SetHeaderText(m_headerText.text())
        .SetStartDelim(m_startDelim.text())
        .SetEndDelim(m_endDelim.text());
    if (m_titleBefore.isSelected())
        m_header->SetTitleLine(titleBefore);
    else if (m_titleSame.isSelected())
        m_header->SetTitleLine(titleSame);
    else
        m_header->SetTitleLine(titleAfter);
    // Anywhere keeps the length in the end column. Otherwise start 2 and length 8 give end column
    // 9.
    if (m_anywhere)
        m_header->SetEndCol(length).SetStartCol(-1);
    else
        m_header->SetEndCol(static_cast<int16_t>(startCol + length - 1));
}

void CAreaHdrDlg::UpdateHeaderText()
{
    // IString positions count from 1, so the start spin's value picks the column directly.
    m_headerText.setText(m_line.subString(static_cast<unsigned long>(m_startColSpin.value()),
                                          static_cast<unsigned long>(m_lengthSpin.value())));
    m_headerText.selectRange();
}

void CAreaHdrDlg::UpdateTitlePreview()
{
    const IString& line = m_titleLine == titleBefore ? m_before : (m_titleLine == titleAfter ? m_after : m_line);
    // Title column 3 gives column 2, and a line of at least three characters shows from its third
    // character; a shorter line gives an empty preview.
    const auto column = static_cast<unsigned long>(m_titleColSpin.value() - 1);
    m_preview.setText(line.length() > column ? line.subString(column + 1) : IString());
}

void CAreaHdrDlg::OnTitleLine(int choice)
{
    m_titleLine = choice;
    UpdateTitlePreview();
}

void CAreaHdrDlg::OnAnywhere()
{
    // Only the flag and the preview change here; the column values reach the header in ReadData.
    m_anywhere = m_anywhereBox.isSelected();
    UpdateTitlePreview();
}

bool CAreaHdrDlg::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    // OK alone writes the controls back; other commands return false and are left to other
    // handlers.
    case DID_OK:
        ReadData();
        dismiss(DID_OK);
        close();
        return true;
    default:
        return false;
    }
}
