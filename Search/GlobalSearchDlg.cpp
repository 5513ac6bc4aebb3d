/*
 * Runs the global search window: its controls edit the owner's search options, and a start hands
 * copies of them and of the aliases to a worker thread whose posted messages reach the dialog
 * through CEventHandler and fill the result list. Each result line carries, in its item handle, a
 * record owned by m_records, which drawing, the protocol, opening and requesting read back. The
 * flags m_searching, m_closePending and m_showEndPending tie start, end, closing and scrolling
 * together.
 */
#include "GlobalSearchDlg.h"

#include "AliasListDlg.h"
#include "CreateMatcher.h"
#include "FileListScanner.h"
#include "GlobalSearchThread.h"
#include "OpenBrowserInfo.h"
#include "ProductInfo.h"
#include "RequestDlg.h"

#include "Beep.h"
#include "FileErrorText.h"
#include "IApplication.h"
#include "IAtomicFile.h"
#include "IFileDialog.h"
#include "IFont.h"
#include "IHelpWindow.h"
#include "IMessageBox.h"
#include "IMouseClickEvent.h"
#include "WindowMessages.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr unsigned long searchEndedString = 5079;
constexpr unsigned long protocolTitleString = 5080;
constexpr unsigned long searchingString = 5081;
constexpr unsigned long extractingString = 5082;
constexpr unsigned long titleString = 5083;
constexpr unsigned long invalidInputTitleString = 5041;
constexpr unsigned long nameNotInCodePageString = 5102;
constexpr unsigned long badExpressionString = 5120;

constexpr unsigned long resultFontPoints = 6;
// Each result line is this much higher than the font.
constexpr long lineSpacing = 2;
// Space left of the text in each drawn line; setItemSize adds it on both sides of the text's
// width.
constexpr long textIndent = 2;

IString LoadString(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// The text of a result line: a group's header, or a hit with its line number
// left-justified in six columns.
IString ResultLine(const CSearchHit& record)
{
    if (record.Line < 0)
        return record.Alias->System() + " [" + record.FileName + "]:";
    return IString("  ") + IString::format("%-6ld", record.Line) + ": " + record.Text;
}

}  // namespace

CGlobalSearchDlg::CGlobalSearchDlg(IWindow* owner, CSearchInfo* info)
    : IFrameWindow(IResourceId(dialogId), IWindow::desktopWindow(), owner, IFrameWindow::dialogResource),
      m_owner(owner),
      m_ownerHandle(owner ? owner->handle() : IWindowHandle()),
      m_term(termFieldId, this),
      m_exactCase(exactCaseBoxId, this),
      m_fileNames(fileNamesBoxId, this),
      m_regularExpression(regularExpressionButtonId, this),
      m_plain(plainButtonId, this),
      m_approximate(approximateButtonId, this),
      m_aliasText(aliasTextId, this),
      m_pathText(pathTextId, this),
      m_stateText(stateTextId, this),
      m_startButton(startButtonId, this),
      m_stopButton(stopButtonId, this),
      m_protocolButton(protocolButtonId, this),
      m_selectListsButton(selectListsButtonId, this),
      m_results(resultListId, this),
      m_eventHandler(this),
      m_commandHandler(this),
      m_drawHandler(this),
      m_selectHandler(this),
      m_keyHandler(this),
      m_mouseHandler(this),
      m_info(info)
{
    setText(IString("[") + prgInfo.Name() + " v" + prgInfo.Version() + "] " + LoadString(titleString));
    if (IHelpWindow* help = owner ? IHelpWindow::helpWindow(owner) : nullptr)
        help->associateWindow(this);
    m_results.enableDrawItem();
    m_results.setFont(IFont(IFont::systemVio, resultFontPoints));
    m_results.setBackgroundColor(IColor(IColor::white));

    m_eventHandler.handleEventsFor(this);
    m_commandHandler.handleEventsFor(this);
    m_selectHandler.handleEventsFor(this);
    // The drawing, key and mouse handlers watch the results only; the other three watch the frame,
    // which receives the commands and the worker's messages.
    m_drawHandler.handleEventsFor(&m_results);
    m_keyHandler.handleEventsFor(&m_results);
    m_mouseHandler.handleEventsFor(&m_results);
    m_stopButton.disable();

    // Sent, not posted, so the map is filled before the constructor goes on; without an owner it
    // stays empty.
    if (m_owner)
        m_owner->sendEvent(queryAliasesId, IEventParameter1(&m_aliases));

    centerOnParent();
    WriteData();
    m_term.setFocus();
    m_term.selectRange();
    m_term.setBackgroundColor(IColor(IColor::white));
    m_protocolButton.disable();
}

CGlobalSearchDlg::~CGlobalSearchDlg()
{
    // The worker is ended before the handlers are detached, in the reverse of the order they were
    // attached.
    EndWorker();
    m_mouseHandler.stopHandlingEventsFor(&m_results);
    m_keyHandler.stopHandlingEventsFor(&m_results);
    m_drawHandler.stopHandlingEventsFor(&m_results);
    m_selectHandler.stopHandlingEventsFor(this);
    m_commandHandler.stopHandlingEventsFor(this);
    m_eventHandler.stopHandlingEventsFor(this);
}

void CGlobalSearchDlg::WriteData()
{
    m_term.setText(m_info->Term(0));
    // Regular expression, approximate and plain are one choice of radio buttons; the
    // regular-expression flag is tested first.
    if (m_info->Flags() & CSearchInfo::useRegExpr)
        m_regularExpression.select();
    else if (m_info->Errors() != 0)
        m_approximate.select();
    else
        m_plain.select();
    m_exactCase.select(!(m_info->Flags() & CSearchInfo::ignoreCase));
    m_fileNames.select(m_info->Flags() & CSearchInfo::fileNames);
}

void CGlobalSearchDlg::ReadData()
{
    m_info->SetTerm(0, m_term.text());
    // Flags are built from zero, so any flag other than these three is cleared in the options.
    int flags = 0;
    if (m_regularExpression.isSelected())
        flags |= CSearchInfo::useRegExpr;
    if (!m_exactCase.isSelected())
        flags |= CSearchInfo::ignoreCase;
    if (m_fileNames.isSelected())
        flags |= CSearchInfo::fileNames;
    m_info->SetFlags(flags);
    // The error count follows the approximate button alone; CreateMatcher lets a count of one or
    // more choose the approximate matcher over every flag.
    m_info->SetErrors(m_approximate.isSelected() ? CSearchInfo::dialogErrors : 0);
}

void CGlobalSearchDlg::OnStart()
{
    ReadData();
    if (m_info->Term(0).length() == 0)
        return;
    // Checked before any control changes, so a bad expression leaves the dialog as it was.
    if (!TermCompiles(*m_info, 0)) {
        IMessageBox(this).setTitle(IResourceId(invalidInputTitleString))
            .show(IResourceId(badExpressionString), IMessageBox::okButton | IMessageBox::informationIcon);
        return;
    }
    m_startButton.disable();
    m_selectListsButton.disable();
    m_protocolButton.disable();
    ClearResults();
    EndWorker();
    // The worker gets this window's handle to post its messages to, along with copies of the
    // options and the aliases.
    m_worker = std::make_unique<CGlobalSearchThread>(handle(), *m_info, m_aliases);
    // Set before Start, so OnThreadDone, whether called here or on searchDoneId, finds a search to
    // end.
    m_searching = true;
    m_stopButton.enable();
    // A worker the system refused a thread for never reports its end.
    if (!m_worker->Start())
        OnThreadDone();
}

void CGlobalSearchDlg::OnStop()
{
    if (m_worker)
        m_worker->Stop(0);
}

// During a search the window stays until the worker has ended.
void CGlobalSearchDlg::OnClose()
{
    if (!m_searching) {
        dismiss(DID_OK);
        close();
        return;
    }
    // A further close while one waits asks the worker nothing more; the window goes in
    // OnThreadDone.
    if (!m_closePending) {
        m_closePending = true;
        m_worker->Stop(0);
    }
}

void CGlobalSearchDlg::OnThreadDone()
{
    m_searching = false;
    // The worker is waited for and released before the window may close; its failure is kept to be
    // rethrown last.
    const std::exception_ptr failure = EndWorker();
    // Scrolls to the end if hits still wait for it and clears m_showEndPending, so a showEndId
    // still queued does nothing.
    ShowEnd();
    Beep(600, 80);
    Beep(400, 80);
    Beep(200, 80);
    if (m_closePending) {
        dismiss(DID_OK);
        close();
        return;
    }
    ShowState(searchEndedString);
    m_results.enable();
    m_startButton.enable();
    m_selectListsButton.enable();
    m_protocolButton.enable();
    m_stopButton.disable();
    // Rethrown only after every control is back, so a failed run leaves the dialog ready for the
    // next start.
    if (failure)
        std::rethrow_exception(failure);
}

void CGlobalSearchDlg::OnThreadNotify(int code, IEvent& event)
{
    switch (code) {
    case ntfListFile:
    case ntfArchive:
        // takePayload hands the payload over to the dialog; a message without one changes nothing.
        if (auto path = event.takePayload<IString>())
            m_pathText.setText(*path);
        break;
    case ntfAlias:
        if (auto system = event.takePayload<IString>())
            m_aliasText.setText(*system);
        break;
    case ntfExtracting:
        ShowState(extractingString);
        break;
    case ntfSearching:
        ShowState(searchingString);
        break;
    case ntfHit:
        AddHit(event.takePayload<CSearchHit>());
        break;
    default:
        break;
    }
}

// A hit of another alias or another file than the group's first starts a
// new group: an empty line after the previous group, then a header line.
void CGlobalSearchDlg::AddHit(std::unique_ptr<CSearchHit> hit)
{
    if (!hit)
        return;
    // Hits group by the alias's system name, the file name and the member; two hits in one archive
    // with different members get two headers.
    const bool newGroup = !m_groupHead || !(hit->Alias->System() == m_groupHead->Alias->System()) ||
                          !(hit->FileName == m_groupHead->FileName) || !(hit->Member == m_groupHead->Member);
    if (newGroup) {
        if (m_groupHead)
            AddLine(nullptr);
        auto header = std::make_unique<CSearchHit>();
        header->FileName = hit->FileName;
        header->Member = hit->Member;
        // Line -1 makes ResultLine print the header text and drawItem colour it, and makes
        // OnRequest refuse it.
        header->Line = -1;
        header->IsFileEntry = 0;
        header->Alias = hit->Alias;
        // The group's head is the hit itself, not the header; it stays valid after the move, as
        // m_records keeps the same object.
        m_groupHead = hit.get();
        AddLine(std::move(header));
    }
    AddLine(std::move(hit));
    // Scrolling lays the whole list out: done once for the hits that arrive
    // together, not once for each, which would take time growing with the
    // square of their number.
    if (!m_showEndPending) {
        m_showEndPending = true;
        handle().postEvent(showEndId);
    }
}

void CGlobalSearchDlg::ShowEnd()
{
    if (!m_showEndPending)
        return;
    m_showEndPending = false;
    if (m_results.count() > 0)
        m_results.setTop(m_results.count() - 1);
}

void CGlobalSearchDlg::AddLine(std::unique_ptr<CSearchHit> record)
{
    // An absent record gives an empty text line and leaves the item handle 0.
    const unsigned long line = m_results.addAsLast(record ? ResultLine(*record) : IString());
    if (!record)
        return;
    // The handle is set before the record moves into m_records; the pointer stays the same after
    // the move.
    m_results.setItemHandle(line, reinterpret_cast<unsigned long>(record.get()));
    m_records.push_back(std::move(record));
}

void CGlobalSearchDlg::ClearResults()
{
    // m_groupHead and the list's handles both point into m_records, so both are let go before the
    // records are freed.
    m_groupHead = nullptr;
    m_results.removeAll();
    m_records.clear();
}

const CSearchHit* CGlobalSearchDlg::Record(unsigned long line) const
{
    return reinterpret_cast<const CSearchHit*>(m_results.itemHandle(line));
}

const CSearchHit* CGlobalSearchDlg::SelectedRecord() const
{
    const long line = m_results.selection();
    return line == IListBox::notFound ? nullptr : Record(static_cast<unsigned long>(line));
}

void CGlobalSearchDlg::OnListDblClick()
{
    if (m_searching) {
        Beep(200, 300);
        return;
    }
    const CSearchHit* record = SelectedRecord();
    if (!record)
        return;
    // A header opens too, with its Line of -1; the info goes to the owner with the posted event.
    auto info = std::make_unique<COpenBrowserInfo>();
    info->Alias = *record->Alias;
    // A nonempty Member is used in place of FileName.
    info->FileName = record->Member.length() ? record->Member : record->FileName;
    info->Line = record->Line;
    m_ownerHandle.postEvent(openBrowserId, IEventParameter1(), std::move(info));
}

void CGlobalSearchDlg::OnRequest()
{
    const CSearchHit* record = SelectedRecord();
    // Only hit lines that are file entries can be requested; headers, empty lines and other hits
    // are ignored.
    if (!record || record->Line < 0 || !record->IsFileEntry)
        return;
    // The text is copied into a writable buffer for ScanRequestItemName, cut at 255 bytes and
    // always NUL-terminated.
    char line[256];
    std::strncpy(line, record->Text, sizeof line - 1);
    line[sizeof line - 1] = '\0';
    CRequestDlg::RequestMap items(100);
    CRequestItem item;
    int position = 0;
    ScanRequestItemName(item, &position, line);
    items.add(item);
    CRequestDlg dialog(*record->Alias, &items, this);
    dialog.showModally();
}

void CGlobalSearchDlg::OnSelectLists()
{
    if (m_owner)
        m_owner->sendEvent(queryAliasesId, IEventParameter1(&m_aliases));
    CAliasListDlg dialog(this, &m_aliases);
    dialog.setAutoDeleteObject(false);
    dialog.showModally();
}

// The protocol is the result list as text: code-page bytes, each line ended
// by CR LF, written beside the chosen file and put in its place at once. A
// protocol that could not be saved is said so: the user would take it for
// saved otherwise.
void CGlobalSearchDlg::OnProtocol()
{
    IFileDialog::Settings settings;
    settings.setTitle(LoadString(protocolTitleString)).setFileName("*").setSaveAsDialog();
    IFileDialog dialog(IWindow::desktopWindow(), this, settings);
    if (!dialog.pressedOK())
        return;
    if (!dialog.isFileNameInCodePage()) {
        IMessageBox(this).setTitle(IResourceId(invalidInputTitleString))
            .show(IResourceId(nameNotInCodePageString), IMessageBox::okButton | IMessageBox::informationIcon);
        return;
    }
    IAtomicFile file(dialog.fileName());
    for (unsigned long line = 0; line < m_results.count(); ++line) {
        const CSearchHit* record = Record(line);
        // Empty lines between groups are written as empty lines, so the file keeps the list's
        // grouping.
        file.write((record ? ResultLine(*record) : IString()) + "\r\n");
    }
    if (!file.commit())
        IMessageBox(this).show(UnwritableFileText(dialog.fileName(), errno), IMessageBox::okButton | IMessageBox::errorIcon);
}

void CGlobalSearchDlg::OnDestroy()
{
    // The worker is ended before its records go; the destructor's EndWorker then finds none.
    EndWorker();
    ClearResults();
    m_ownerHandle.postEvent(searchClosedId);
}

std::exception_ptr CGlobalSearchDlg::EndWorker()
{
    if (!m_worker)
        return nullptr;
    // Stop(1) waits for the worker's end, so Failure is read from a finished run.
    m_worker->Stop(1);
    const std::exception_ptr failure = m_worker->Failure();
    m_worker.reset();
    return failure;
}

void CGlobalSearchDlg::ShowState(unsigned long stringId)
{
    m_stateText.setText(LoadString(stringId));
}

bool CGlobalSearchDlg::CEventHandler::dispatchHandlerEvent(IEvent& event)
{
    switch (event.eventId()) {
    case WM_DESTROY:
        m_dialog->OnDestroy();
        return false;
    case WM_CLOSE:
        m_dialog->OnClose();
        // Handled here, so the frame never closes on its own; OnClose decides.
        return true;
    case WM_HELP:
        if (IHelpWindow* help = m_dialog->m_owner ? IHelpWindow::helpWindow(m_dialog->m_owner) : nullptr)
            help->show(IResourceId(helpPanelId));
        return true;
    case searchDoneId:
        m_dialog->OnThreadDone();
        return true;
    case notifyId:
        // Parameter 1 is the sub-code; the payload stays in the event for OnThreadNotify to take.
        m_dialog->OnThreadNotify(static_cast<int>(event.parameter1().asUnsignedLong()), event);
        return true;
    case showEndId:
        m_dialog->ShowEnd();
        return true;
    default:
        return false;
    }
}

bool CGlobalSearchDlg::CCommandHandler::command(ICommandEvent& event)
{
    switch (event.commandId()) {
    case startButtonId:
        m_dialog->OnStart();
        return true;
    // A cancel goes through OnClose as well, so it cannot dismiss a running search.
    case DID_CANCEL:
        m_dialog->OnClose();
        return true;
    case selectListsButtonId:
        m_dialog->OnSelectLists();
        return true;
    case protocolButtonId:
        m_dialog->OnProtocol();
        return true;
    case stopButtonId:
        m_dialog->OnStop();
        return true;
    default:
        return false;
    }
}

bool CGlobalSearchDlg::CCommandHandler::systemCommand(ICommandEvent& event)
{
    if (event.commandId() != SC_CLOSE)
        return false;
    m_dialog->OnClose();
    return true;
}

bool CGlobalSearchDlg::CDrawHandler::setItemSize(IListBoxSizeItemEvent& event)
{
    const IListBox& list = m_dialog->m_results;
    const IFont font = list.font();
    // Each line is the font's maximum baseline extent plus 2 high; an extent of 12 gives 14.
    event.setItemHeight(static_cast<unsigned long>(font.metrics().maxBaselineExtent + lineSpacing));
    const unsigned long line = event.parameter1().asUnsignedLong();
    // Parameter 1 is the line index; a line out of range or an empty one gets no width.
    const CSearchHit* record = line < list.count() ? m_dialog->Record(line) : nullptr;
    if (record)
        event.setItemWidth(static_cast<unsigned long>(font.textWidth(ResultLine(*record)) + 2 * textIndent));
    return true;
}

// Selected lines black on pale grey, headers dark red, the rest black, all
// on the list's white.
bool CGlobalSearchDlg::CDrawHandler::drawItem(IListBoxDrawItemEvent& event)
{
    const IPresSpaceHandle space = event.itemPresSpaceHandle();
    const IRectangle rect = event.itemRect();
    const CSearchHit* record = m_dialog->Record(event.index());
    IColor foreground(IColor::black);
    IColor background(IColor::white);
    if (event.isSelected())
        background = IColor(IColor::paleGray);
    else if (record && record->Line < 0)
        foreground = IColor(IColor::darkRed);
    // The whole rectangle is filled first, so an empty line shows its selection too.
    space.fillRect(rect, background);
    if (!record)
        return true;
    const IString text = ResultLine(*record);
    space.setColor(foreground);
    space.setBackColor(background);
    space.drawText(text, static_cast<long>(text.length()),
                   IRectangle(rect.minX() + textIndent, rect.minY(), rect.maxX(), rect.maxY()), DT_LEFT | DT_VCENTER);
    return true;
}

bool CGlobalSearchDlg::CSelectHandler::enter(IControlEvent& event)
{
    if (event.controlId() != resultListId)
        return false;
    m_dialog->OnListDblClick();
    return true;
}

bool CGlobalSearchDlg::CKeyHandler::virtualKeyPress(IKeyboardEvent& event)
{
    if (event.virtualKey() != IKeyboardEvent::newLine && event.virtualKey() != IKeyboardEvent::enter)
        return false;
    m_dialog->OnListDblClick();
    return true;
}

bool CGlobalSearchDlg::CMouseHandler::mouseClicked(IMouseClickEvent& event)
{
    // Only a release counts, and not one of button 1, so left clicks go on selecting lines.
    if (event.mouseAction() != IMouseClickEvent::up || event.mouseButton() == IMouseClickEvent::button1)
        return false;
    m_dialog->OnRequest();
    return true;
}
