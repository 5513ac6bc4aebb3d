/*
 * A modal dialog that reads one archive's members on its own thread and lets the user pick one.
 * Run fills m_members, a map sorted by name; once the reader has ended, OnThreadDone turns each
 * member into a list line of date, separator and name. OK, Enter or double click in the list
 * copies the text after the separator into *m_result. m_ended, set by end and by a closing
 * OnClose, keeps a late OnThreadDone from writing the list or the result. m_opened tells
 * OnThreadDone whether the archive could be opened at all.
 */
#include "ArcListDlg.h"

#include "Config.h"
#include "CreateArchive.h"
#include "IHelpWindow.h"
#include "ISelectHandler.h"
#include "WindowMessages.h"

// Enter and double click in the list, and the help request.
class CArcListDlgHandler : public ISelectHandler {
public:
    explicit CArcListDlgHandler(CArcListDlg& dialog) : m_dialog(dialog) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() != WM_HELP)
            return ISelectHandler::dispatchHandlerEvent(event);
        IHelpWindow* help = IHelpWindow::helpWindow(m_dialog.owner());
        // False when the owner has no help window.
        return help && help->show(IResourceId(CArcListDlg::helpPanelId));
    }

    bool enter(IControlEvent& event) override
    {
        // Enter in any other control is not handled here.
        if (event.controlId() != CArcListDlg::listBoxId)
            return false;
        m_dialog.OnOK();
        return true;
    }

private:
    CArcListDlg& m_dialog;
};

CArcListDlg::CArcListDlg(const char* path, TFileType kind, IString* result, IWindow* owner)
    : CThreadDlg(dialogId, owner),
      m_handler(std::make_unique<CArcListDlgHandler>(*this)),
      m_listBox(listBoxId, this),
      m_okButton(DID_OK, this),
      m_result(result),
      m_path(path),
      m_kind(kind)
{
    // Both handlers are detached in the destructor, in the reverse order.
    m_handler->handleEventsFor(this);
    m_childFrameHelp.handleEventsFor(this);
    if (IHelpWindow* help = IHelpWindow::helpWindow(owner))
        help->associateWindow(this);

    m_listBox.addColumn(0, 70, 0);
    m_listBox.addColumn(74, 400, 0);
    // OK stays disabled until OnThreadDone has a line to select.
    m_okButton.disable();
    centerOnParent();
}

CArcListDlg::~CArcListDlg()
{
    Stop(1);
    m_childFrameHelp.stopHandlingEventsFor(this);
    m_handler->stopHandlingEventsFor(this);
}

int CArcListDlg::Run()
{
    // For a kind with no reader this is a plain CArchive, which opens but yields no member, so the
    // list stays empty.
    std::unique_ptr<CArchive> archive = CreateArchive(m_kind);
    if (!archive->Open(m_path))
        return 0;
    // Set only after a successful Open, so OnThreadDone fills nothing for an archive that did not
    // open.
    m_opened = 1;
    CArchiveItem item;
    // StopRequested is checked before each header, so a stop ends the walk between two members.
    while (!StopRequested() && archive->ReadNextItem(item)) {
        // A name that repeats an earlier one keeps the first member; the map
        // would refuse a different member under the same name.
        if (!m_members.containsElementWithKey(key(item)))
            m_members.add(item);
    }
    archive->Close();
    return 0;
}

void CArcListDlg::OnThreadDone()
{
    // Once the dialog has ended through OK, cancel or close, the list and the result are left as
    // they are.
    if (m_ended || !m_opened)
        return;
    ISortedMap<CArchiveItem, IString>::Cursor cursor(m_members);
    forCursor(cursor) {
        const CArchiveItem& member = cursor.element();
        // OnOK takes the text after the first separator, so a name that itself contains the
        // separator stays whole.
        m_listBox.addAsLast(member.FileDate().asString("%d.%m.%y") + IString(CColumnListBox::separator) +
                            member.FileName());
    }
    if (m_listBox.count() == 0)
        return;
    m_listBox.select(0);
    m_okButton.enable();
    // With auto-unpack, a single line is taken at once, as if OK had been pressed.
    if ((config.Flags() & CConfig::defAutoUnpack) && m_listBox.count() == 1)
        OnOK();
}

int CArcListDlg::OnClose()
{
    // A zero result from the base is taken to mean the dialog has ended.
    const int kept = CThreadDlg::OnClose();
    if (!kept)
        m_ended = true;
    return kept;
}

void CArcListDlg::OnOK()
{
    const long selected = m_listBox.selection();
    // With no selection the result is empty, yet the dialog still ends with 1.
    if (selected == IListBox::notFound) {
        *m_result = "";
    } else {
        // IString positions start at 1, so +1 lands just after the separator.
        const IString line = m_listBox.itemText(static_cast<unsigned long>(selected));
        *m_result = line.subString(line.indexOf(CColumnListBox::separator) + 1);
    }
    end(DID_OK);
}

void CArcListDlg::OnCancel()
{
    // Stop(0) does not wait for the reader. m_ended, set in end, keeps its late finish from
    // touching the result.
    Stop(0);
    end(DID_CANCEL);
}

bool CArcListDlg::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case DID_OK:
        OnOK();
        return true;
    case DID_CANCEL:
        OnCancel();
        return true;
    default:
        return CThreadDlg::command(event);
    }
}

void CArcListDlg::end(int result)
{
    // Set before the base ends the dialog. Calling the base's OnThreadDone directly skips this
    // class's override, so the list is not filled again.
    m_ended = true;
    SetResult(result);
    // The base ends the dialog with the result just set, and only once.
    CThreadDlg::OnThreadDone();
}
