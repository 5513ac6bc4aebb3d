/*
 * Edits one request item through a dialog. The constructor copies the item into the fields; on OK,
 * ReadData checks the two names and the size and writes the item only when all three pass. Each
 * refusal shows one message and puts the focus on the field that was refused.
 */
#include "RequestItemDlg.h"

#include "RequestFileName.h"

#include "IApplication.h"
#include "IEntryField.h"
#include "IHelpWindow.h"
#include "IMessageBox.h"
#include "WindowMessages.h"

#include <cstdint>

namespace {

constexpr unsigned long invalidInputTitle = 5041;
constexpr unsigned long noFileNameText = 5044;
constexpr unsigned long numberOutOfRangeText = 5101;
constexpr unsigned long nameCharacterText = 5103;
constexpr unsigned long nameLengthText = 5104;
constexpr unsigned long sizeNotANumberText = 5105;

IString ResourceString(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// The description as one line, which the request log, TIC files and FILES.BBS
// need: lines typed apart are joined by one blank, as the continuation lines
// of a file list are.
IString OneLine(const IString& text)
{
    IString joined;
    // IString positions count from 1. For "a\r\nb" the first pass takes "a" up to the CR; the LF
    // then yields an empty line, which is skipped; the last pass takes "b", giving "a b". Blank
    // lines vanish the same way.
    unsigned long start = 1;
    while (start <= text.length()) {
        unsigned long end = start;
        while (end <= text.length() && text[end] != '\n' && text[end] != '\r')
            ++end;
        IString line = text.subString(start, end - start);
        line.strip();
        if (line.length()) {
            if (joined.length())
                joined += " ";
            joined += line;
        }
        start = end + 1;
    }
    return joined;
}

}  // namespace

CRequestItemDlg::CRequestItemDlg(CRequestItem* item, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), desktopWindow(), owner, dialogResource),
      m_item(item),
      m_ticArea(ticAreaId, this)
{
    ICommandHandler::handleEventsFor(this);
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
    // The fields are filled before the dialog is shown, so they show the item as it is.
    WriteData();
    centerOnParent();
    IWindow(nameId, this).setFocus();
}

CRequestItemDlg::~CRequestItemDlg()
{
    ICommandHandler::stopHandlingEventsFor(this);
}

void CRequestItemDlg::WriteData()
{
    IWindow(nameId, this).setText(m_item->FileName());
    IWindow(descriptionId, this).setText(m_item->Description());
    IWindow(passwordId, this).setText(m_item->Password());
    IWindow(replaceNameId, this).setText(m_item->ReplaceName());
    m_ticArea.setText(m_item->TicArea());
    IWindow(sizeId, this).setText(IString::format("%lu", static_cast<unsigned long>(m_item->FileSize())));
}

bool CRequestItemDlg::ReadData()
{
    long size = 0;
    // The checks stop at the first refusal, so only one message appears, and nothing reaches the
    // item until all three have passed.
    if (!acceptsName(nameId, false) || !acceptsName(replaceNameId, true) || !readSize(&size))
        return false;
    IString ticArea = m_ticArea.text();
    m_item->SetFileName(fieldText(nameId))
        .SetPassword(fieldText(passwordId))
        .SetDescription(OneLine(fieldText(descriptionId)))
        .SetReplaceName(fieldText(replaceNameId))
        .SetTicArea(ticArea.strip())
        .SetFileSize(size);
    return true;
}

bool CRequestItemDlg::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case DID_OK:
        if (ReadData()) {
            dismiss(DID_OK);
            close();
        }
        // The OK event is consumed even after a refusal, so the dialog stays open for the user to
        // correct the field.
        return true;
    default:
        return false;
    }
}

bool CRequestItemDlg::acceptsName(unsigned long fieldId, bool mayBeEmpty)
{
    switch (CheckRequestFileName(fieldText(fieldId))) {
    case RequestNameFault::none:
        return true;
    case RequestNameFault::empty:
        if (mayBeEmpty)
            return true;
        refuse(ResourceString(noFileNameText), fieldId);
        return false;
    case RequestNameFault::character:
        refuse(ResourceString(nameCharacterText), fieldId);
        return false;
    case RequestNameFault::length:
        // The message text takes the longest allowed name as its argument.
        refuse(IString::format(ResourceString(nameLengthText), maxRequestNameLength), fieldId);
        return false;
    }
    // A fault value outside the cases above is refused without a message.
    return false;
}

bool CRequestItemDlg::readSize(long* size)
{
    // A typo must not become a size silently: the size goes into the
    // request's totals, its transfer time and its cost.
    IString text = fieldText(sizeId);
    if (text.length() == 0) {
        *size = 0;
        return true;
    }
    // A leading plus sign is allowed; a minus sign or any other character fails the digit test.
    if (text[1] == '+')
        text.remove(1, 1);
    if (!text.isDigits()) {
        refuse(ResourceString(sizeNotANumberText), sizeId);
        return false;
    }
    unsigned long value = 0;
    for (unsigned long pos = 1; pos <= text.length(); ++pos) {
        value = value * 10 + static_cast<unsigned long>(text[pos] - '0');
        // The check follows every digit, so a long number is refused as soon as it passes the
        // limit. "3000000000" reaches 3000000000 at its last digit, which is above 2147483647.
        if (value > INT32_MAX) {
            refuse(ResourceString(numberOutOfRangeText), sizeId);
            return false;
        }
    }
    *size = static_cast<long>(value);
    return true;
}

void CRequestItemDlg::refuse(const IString& text, unsigned long fieldId)
{
    IMessageBox(desktopWindow())
        .setTitle(IResourceId(invalidInputTitle))
        .show(text, IMessageBox::okButton | IMessageBox::errorIcon);
    // The message box runs before this, so the focus is set only after the user has closed it.
    IEntryField field(fieldId, this);
    field.setFocus();
    field.selectRange();
}

IString CRequestItemDlg::fieldText(unsigned long fieldId)
{
    IString text = IWindow(fieldId, this).text();
    return text.strip();
}
