/*
 * Keeps the auto-request entries as heap objects whose pointers sit in the column list box's item
 * handles, loaded from MAGIC.DAT when the dialog is built and written back by ReadData. The add,
 * edit and delete commands and a list-box enter go through the command and select handlers, and
 * every entry is freed on WM_DESTROY or in the destructor. A request run walks the list in order
 * and gathers due entries into one request per consecutive run of the same mailbox and address,
 * looking the mailbox up in the caller's alias map.
 */
#include "AutoRequestDlg.h"

#include "CreateRequest.h"
#include "File.h"
#include "IAtomicFile.h"
#include "IHelpWindow.h"
#include "IMessageBox.h"
#include "IPresSpaceHandle.h"
#include "IResourceId.h"
#include "Magic.h"
#include "MagicDlg.h"
#include "ProductInfo.h"
#include "RequestItem.h"
#include "WindowMessages.h"

#include <memory>
#include <vector>

namespace {

constexpr unsigned long dialogId = 38;
constexpr unsigned long listBoxId = 119;

constexpr unsigned long cmdEditItem = 238;
constexpr unsigned long cmdDeleteItem = 241;
constexpr unsigned long cmdAddItem = 271;
constexpr unsigned long cmdRequest = 296;

constexpr const char* magicFileName = "MAGIC.DAT";
constexpr const char* magicBackupName = "MAGIC.BAK";

// Longer lines of MAGIC.DAT lose the rest.
constexpr int lineBufferSize = 8192;
constexpr long fileBufferSize = 8192;

// Status, file name, mailbox and description: the widths of the columns, each
// column beginning one pixel after the end of the one before.
constexpr unsigned short columnWidths[] = {12, 90, 280, 400};

// Pending requests of one mailbox are expected to be few.
constexpr unsigned long requestMapCapacity = 100;

}  // namespace

CAutoRequestDlg::CAutoRequestDlg(const AliasMap* aliases, IWindow* owner)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_commandHandler(this), m_destroyHandler(this), m_list(listBoxId, this), m_selectHandler(this),
      m_aliases(aliases)
{
    m_commandHandler.handleEventsFor(this);
    m_destroyHandler.handleEventsFor(this);
    m_selectHandler.handleEventsFor(this);
    centerOnParent();
    // Help is tied to the dialog only when the owner has a help window.
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);

    m_list.setGridStyle(CColumnListBox::vertLines);
    // Offsets of the widths 12, 90, 280 and 400 come out as 0, 13, 104 and 385.
    unsigned short offset = 0;
    for (unsigned short width : columnWidths) {
        m_list.addColumn(offset, width, DT_LEFT | DT_VCENTER);
        offset = static_cast<unsigned short>(offset + width + 1);
    }
    WriteData();
}

CAutoRequestDlg::~CAutoRequestDlg()
{
    // A dialog deleted before its window went still owns its entries.
    if (m_list.isValid())
        OnDestroy();
    // The handlers are detached in the reverse order of their attachment.
    m_selectHandler.stopHandlingEventsFor(this);
    m_destroyHandler.stopHandlingEventsFor(this);
    m_commandHandler.stopHandlingEventsFor(this);
}

void CAutoRequestDlg::WriteData()
{
    CFile file(fileBufferSize);
    if (file.Open(prgInfo.Directory() + magicFileName, CFile::readOnly | CFile::denyWrite) != 0)
        return;
    std::vector<char> line(lineBufferSize);
    // Gets returns 0 at the end of the file; every line read, blank or not, becomes an entry.
    while (file.Gets(line.data(), lineBufferSize) != 0) {
        auto magic = std::make_unique<CMagic>();
        magic->ReadFromLine(line.data());
        // On success the list holds the entry through its item handle, so the unique_ptr lets go;
        // on refusal it frees the entry.
        if (addMagic(magic.get()))
            magic.release();
    }
    file.Close();
    if (m_list.count())
        m_list.select(0);
}

bool CAutoRequestDlg::ReadData()
{
    IAtomicFile file(prgInfo.Directory() + magicFileName, prgInfo.Directory() + magicBackupName,
                     IFilePermissions::ownerOnly);
    // An atomic file that failed to open writes nothing, and the loop stops at the first failed
    // write, so commit happens only when every line went out.
    bool written = file.isGood();
    for (unsigned long index = 0; written && index < m_list.count(); ++index)
        written = file.write(entry(index)->AsLine() + "\r\n");
    return written && file.commit();
}

bool CAutoRequestDlg::addMagic(CMagic* magic)
{
    // The search runs from the last entry back. With A, B, A, C and a new A, it stops at the A at
    // index 2 and inserts at 3, before C. With no match, position stays 0.
    unsigned long position = 0;
    for (unsigned long index = m_list.count(); index > 0; --index) {
        if (entry(index - 1)->FidoAddr() == magic->FidoAddr()) {
            position = index;
            break;
        }
    }
    // A refusal shows only in the count, so the count is compared before and after the add.
    const unsigned long before = m_list.count();
    position = m_list.add(position, itemText(*magic));
    if (m_list.count() != before + 1)
        return false;
    // entry() reads this pointer back; the entry now belongs to the list.
    m_list.setItemHandle(position, reinterpret_cast<unsigned long>(magic));
    return true;
}

void CAutoRequestDlg::OnAddItem()
{
    // The dialog edits a local entry, and only after OK does a heap copy go into the list.
    CMagic magic;
    auto* dialog = new CMagicDlg(magic, m_aliases, this);
    if (dialog->showModally() != DID_OK)
        return;
    auto copy = std::make_unique<CMagic>(magic);
    if (addMagic(copy.get()))
        copy.release();
}

void CAutoRequestDlg::OnEditItem()
{
    const long selected = m_list.selection();
    if (selected == IListBox::notFound)
        return;
    const auto index = static_cast<unsigned long>(selected);
    CMagic* magic = entry(index);
    // The dialog edits the listed entry in place.
    auto* dialog = new CMagicDlg(*magic, m_aliases, this);
    if (dialog->showModally() != DID_OK)
        return;
    // The entry leaves the list without being freed, then goes back in behind its address group;
    // if the list refuses it, nothing holds it any more, so it is freed.
    m_list.remove(index);
    if (!addMagic(magic))
        delete magic;
}

void CAutoRequestDlg::OnDeleteItem()
{
    const long selected = m_list.selection();
    if (selected == IListBox::notFound)
        return;
    const auto index = static_cast<unsigned long>(selected);
    CMagic* magic = entry(index);
    // Removing before freeing keeps the list from holding a freed pointer. Deleting the last of 5
    // entries (index 4) leaves 4, so index 3 is selected.
    m_list.remove(index);
    delete magic;
    if (const unsigned long count = m_list.count())
        m_list.select(index < count ? index : count - 1);
}

bool CAutoRequestDlg::OnRequest(const IDate& today)
{
    // The requests of one mailbox: its items, its alias and the entries they
    // came from. Each mailbox starts afresh, so that a request that could not
    // be written never hands its files on to the next mailbox.
    ISortedMap<CRequestItem, IString> items(requestMapCapacity);
    CAlias mailbox;
    std::vector<CMagic*> pending;
    bool allWritten = true;

    // Writes the gathered items as one request; on success each entry they came from gets today as
    // its last request date.
    auto writePending = [&] {
        if (pending.empty())
            return;
        IString reason;
        if (CreateRequest(&items, mailbox, &reason)) {
            for (CMagic* magic : pending)
                magic->SetLastRequest(today);
        } else {
            allWritten = false;
            // As the request dialog tells it, with the mailbox, since one run
            // writes the requests of many.
            const IString mailboxText = mailbox.System() + " (" + mailbox.FidoAddr().AsString() + ")";
            IMessageBox(this).show(mailboxText + "\n" + RequestNotWrittenText(reason),
                                   IMessageBox::okButton | IMessageBox::errorIcon);
        }
        // Cleared after success and failure alike, so the next mailbox starts empty.
        items.removeAll();
        pending.clear();
    };

    for (unsigned long index = 0; index < m_list.count(); ++index) {
        CMagic* magic = entry(index);
        if (!magic->IsDue(today))
            continue;
        // Only the current mailbox is compared, so entries of one mailbox split by another
        // mailbox's entries give two requests.
        const bool newMailbox = pending.empty() || magic->Mailbox() != mailbox.System() ||
                                !(magic->FidoAddr() == mailbox.FidoAddr());
        if (newMailbox) {
            writePending();
            // The key alias holds only the system name and address. When the map has a matching
            // alias, its full settings replace the key; otherwise the bare key is the request's
            // mailbox.
            mailbox = CAlias();
            mailbox.SetSystem(magic->Mailbox());
            mailbox.SetFidoAddr(magic->FidoAddr());
            if (m_aliases && m_aliases->containsElementWithKey(mailbox))
                mailbox = m_aliases->elementWithKey(mailbox);
        }
        CRequestItem item;
        item.SetFileName(magic->FileName())
            .SetDescription(magic->Description())
            .SetTicArea(magic->TicArea())
            .SetPassword(magic->Password());
        items.add(item);
        pending.push_back(magic);
    }
    // The last group has no following mailbox to set off its write.
    writePending();
    return allWritten;
}

void CAutoRequestDlg::OnOK()
{
    // The result of ReadData is not looked at; the dialog closes either way.
    ReadData();
    dismiss(DID_OK);
    close();
}

void CAutoRequestDlg::OnCancel()
{
    dismiss(DID_CANCEL);
    close();
}

void CAutoRequestDlg::OnDestroy()
{
    // Going from the end keeps the indices of the entries still to be removed in place. Afterwards
    // the list is empty, so a second call frees nothing.
    for (unsigned long index = m_list.count(); index > 0; --index) {
        CMagic* magic = entry(index - 1);
        m_list.remove(index - 1);
        delete magic;
    }
}

CMagic* CAutoRequestDlg::entry(unsigned long index) const
{
    return reinterpret_cast<CMagic*>(m_list.itemHandle(index));
}

IString CAutoRequestDlg::itemText(const CMagic& magic)
{
    // Every field, the last one too, is followed by the separator; the status column holds "-" for
    // an inactive entry and nothing otherwise.
    const IString separator(CColumnListBox::separator);
    return IString((magic.Flags() & CMagic::inactive) ? "-" : "") + separator + magic.FileName() + separator +
           magic.Mailbox() + separator + magic.Description() + separator;
}

bool CAutoRequestDlg::CCommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case cmdAddItem:
        m_dialog->OnAddItem();
        return true;
    case cmdEditItem:
        m_dialog->OnEditItem();
        return true;
    case cmdDeleteItem:
        m_dialog->OnDeleteItem();
        return true;
    case cmdRequest:
        // The default argument supplies today's date; the result goes unused here, since a failed
        // request has already shown its message box.
        m_dialog->OnRequest();
        return true;
    case DID_OK:
        m_dialog->OnOK();
        return true;
    case DID_CANCEL:
        m_dialog->OnCancel();
        return true;
    default:
        return false;
    }
}

bool CAutoRequestDlg::CSelectHandler::enter(IControlEvent& event)
{
    if (event.controlId() != listBoxId)
        return false;
    // Enter, or a double-click, on the list edits the selected entry.
    m_dialog->OnEditItem();
    return true;
}

bool CAutoRequestDlg::CDestroyHandler::dispatchHandlerEvent(IEvent& event)
{
    if (event.eventId() == WM_DESTROY)
        m_dialog->OnDestroy();
    // Returning false lets WM_DESTROY go on to the window's other handling.
    return false;
}
