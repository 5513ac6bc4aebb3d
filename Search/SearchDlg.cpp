/*
 * Binds the dialog's controls by resource id and fills them from the request on construction. It
 * copies them back only when the OK command arrives, then dismisses the dialog with DID_OK.
 */
#include "SearchDlg.h"

#include "IHelpWindow.h"
#include "WindowMessages.h"

#include <iterator>

namespace {

// The five term fields take consecutive ids starting here, 108 to 112.
constexpr unsigned long firstTermFieldId = 108;
constexpr unsigned long andBoxId = 114;
constexpr unsigned long orBoxId = 115;
constexpr unsigned long nandBoxId = 116;
constexpr unsigned long norBoxId = 117;
constexpr unsigned long andNotBoxId = 118;
constexpr unsigned long ignoreCaseBoxId = 113;
constexpr unsigned long entireTextBoxId = 337;
constexpr unsigned long fileNamesBoxId = 373;
constexpr unsigned long fullItemsBoxId = 374;
constexpr unsigned long regularExpressionButtonId = 101;
constexpr unsigned long approximateButtonId = 284;
constexpr unsigned long plainButtonId = 285;

}  // namespace

CSearchDlg::CSearchDlg(IWindow* owner, CSearchInfo* info)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_terms{{firstTermFieldId, this},
              {firstTermFieldId + 1, this},
              {firstTermFieldId + 2, this},
              {firstTermFieldId + 3, this},
              {firstTermFieldId + 4, this}},
      m_and(andBoxId, this), m_or(orBoxId, this), m_nand(nandBoxId, this), m_nor(norBoxId, this),
      m_andNot(andNotBoxId, this), m_ignoreCase(ignoreCaseBoxId, this), m_entireText(entireTextBoxId, this),
      m_fileNames(fileNamesBoxId, this), m_fullItems(fullItemsBoxId, this),
      m_regularExpression(regularExpressionButtonId, this), m_approximate(approximateButtonId, this),
      m_plain(plainButtonId, this), m_handler(this), m_info(info)
{
    m_handler.handleEventsFor(this);
    // Help is linked only when there is an owner and that owner has a help window.
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
    centerOnParent();
    WriteData();
    m_terms[0].setFocus();
    m_terms[0].selectRange();
}

CSearchDlg::~CSearchDlg()
{
    m_handler.stopHandlingEventsFor(this);
}

void CSearchDlg::WriteData()
{
    for (int slot = 0; slot < CSearchInfo::termCount; ++slot)
        m_terms[slot].setText(m_info->Term(slot));

    // Ordered by the op codes opAND to opANDNOT, 0 to 4, so the index is the op. Only the current
    // op's box ends up checked, and an op above 4 checks none.
    ICheckBox* opBoxes[] = {&m_and, &m_or, &m_nor, &m_nand, &m_andNot};
    for (unsigned op = 0; op < std::size(opBoxes); ++op)
        opBoxes[op]->select(op == m_info->Op());

    // A request with the regular-expression flag shows that button even when it also allows
    // errors.
    if (m_info->Flags() & CSearchInfo::useRegExpr)
        m_regularExpression.select();
    else if (m_info->Errors() != 0)
        m_approximate.select();
    else
        m_plain.select();

    m_ignoreCase.select(m_info->Flags() & CSearchInfo::ignoreCase);
    m_entireText.select(m_info->Flags() & CSearchInfo::searchEntireText);
    m_fileNames.select(m_info->Flags() & CSearchInfo::fileNames);
    m_fullItems.select(m_info->Flags() & CSearchInfo::fullItems);
}

void CSearchDlg::ReadData()
{
    // Fields "", "a", "", "b", "" give index 0 "a" and index 1 "b", and indexes 2 to 4 are
    // emptied.
    int filled = 0;
    for (IEntryField& field : m_terms) {
        const IString term = field.text();
        if (term.length() != 0)
            m_info->SetTerm(filled++, term);
    }
    while (filled < CSearchInfo::termCount)
        m_info->SetTerm(filled++, "");

    int flags = 0;
    if (m_regularExpression.isSelected())
        flags |= CSearchInfo::useRegExpr;
    if (m_ignoreCase.isSelected())
        flags |= CSearchInfo::ignoreCase;
    if (m_entireText.isSelected())
        flags |= CSearchInfo::searchEntireText;
    if (m_fileNames.isSelected())
        flags |= CSearchInfo::fileNames;
    if (m_fullItems.isSelected())
        flags |= CSearchInfo::fullItems;
    m_info->SetFlags(flags);
    // Any nonzero error count the request held comes back as dialogErrors, and any other as 0.
    m_info->SetErrors(m_approximate.isSelected() ? CSearchInfo::dialogErrors : 0);

    // Several selected boxes: the last in this order wins; none keeps the mode.
    const ICheckBox* opBoxes[] = {&m_and, &m_or, &m_nor, &m_nand, &m_andNot};
    for (unsigned op = 0; op < std::size(opBoxes); ++op)
        if (opBoxes[op]->isSelected())
            m_info->SetOp(static_cast<unsigned char>(op));
}

bool CSearchDlg::CCommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case DID_OK:
        // The request is read before dismiss, so the caller of showModally finds it updated.
        m_dialog->ReadData();
        m_dialog->dismiss(DID_OK);
        m_dialog->close();
        return true;
    // Other commands, Cancel among them, are left unhandled here and never touch the request.
    default:
        return false;
    }
}
