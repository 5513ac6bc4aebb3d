/*
 * Implements the alias list. The constructor sets up handlers, columns and font and then starts
 * the loader thread; the loaded records arrive through OnAddAlias and the load's end through
 * OnLoadDone. New and edited aliases go through the alias dialog, and deletions through a question
 * to the user. m_listFilesOnDisk mirrors the list-file names that ALIAS.DAT holds: Save updates
 * it, and files are removed only when neither the records nor that set name them. m_loaded gates
 * every write of ALIAS.DAT, and m_closing makes late loader results and file-name stores do
 * nothing after Shutdown.
 */
#include "AliasContainer.h"

#include "AliasContainerObj.h"
#include "AliasFile.h"
#include "BrowserWindow.h"
#include "Config.h"
#include "MainWindow.h"
#include "ProductInfo.h"

#include "IContainerColumn.h"
#include "IFont.h"
#include "IMessageBox.h"
#include "IResourceLibrary.h"
#include "IApplication.h"

namespace {

const char* const aliasFileName = "ALIAS.DAT";
const char* const aliasBackupName = "ALIAS.BAK";

// Resource strings.
constexpr unsigned long systemNameHeading = 5004;
constexpr unsigned long addressHeading = 5005;
constexpr unsigned long dateHeading = 5076;
constexpr unsigned long sizeHeading = 5077;
constexpr unsigned long listFileHeading = 5078;
constexpr unsigned long browserOpenText = 5012;
constexpr unsigned long deleteTitle = 5013;
constexpr unsigned long deleteRefusedText = 5014;
constexpr unsigned long deleteQuestion = 5015;
constexpr unsigned long changesLaterText = 5046;
constexpr unsigned long readIncompleteText = 5096;
constexpr unsigned long saveFailedText = 5097;
constexpr unsigned long linesSkippedText = 5098;

// The texts of message boxes, column headings and the status line come by id from the
// application's resource library.
IString LoadString(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

// Both compare functions cast without checking, so every container object must be a
// CAliasContainerObj; names compare ignoring case.
int CompareByName(const IContainerObject& a, const IContainerObject& b)
{
    return IString::compareIgnoringCase(static_cast<const CAliasContainerObj&>(a).Alias().System(),
                                        static_cast<const CAliasContainerObj&>(b).Alias().System());
}

int CompareByAddress(const IContainerObject& a, const IContainerObject& b)
{
    const CFidoAddr& x = static_cast<const CAliasContainerObj&>(a).Alias().FidoAddr();
    const CFidoAddr& y = static_cast<const CAliasContainerObj&>(b).Alias().FidoAddr();
    // Zone, net, node and point decide in that order, so 2:240/1 sorts before 2:240/5 whatever
    // their domains; the domain decides only when all four numbers are equal.
    for (auto [p, q] : {std::pair{x.Zone(), y.Zone()}, std::pair{x.Net(), y.Net()}, std::pair{x.Node(), y.Node()},
                        std::pair{x.Point(), y.Point()}}) {
        if (p != q)
            return p < q ? -1 : 1;
    }
    return IString::compareIgnoringCase(x.Domain(), y.Domain());
}

// The font kept in the settings as face name, "." and point size.
IFont FontFromSetting(const IString& setting)
{
    // indexOf counts from 1 and gives 0 when there is no dot; the whole setting is then the face
    // name, with size 0. "Courier.12" has its dot at 8, which gives the face "Courier" and the
    // size 12.
    unsigned long dot = setting.indexOf('.');
    if (dot == 0)
        return IFont(setting, 0);
    return IFont(setting.subString(1, dot - 1), setting.subString(dot + 1).asUnsigned());
}

}  // namespace

CAliasContainer::CAliasContainer(unsigned long id, IWindow* parent, IWindow* owner, IHelpWindow* help)
    : IContainerControl(id, parent, owner),
      m_menuHandler(this),
      m_cnrHandler(this),
      m_messageHandler(this),
      m_discardHandler(this),
      m_sortKey(config.Flags() & CConfig::defSortByAddr ? byAddress : byName),
      m_loader(handle(), AliasFilePath()),
      m_dragItemProvider(this),
      m_help(help)
{
    m_messageHandler.handleEventsFor(this);
    m_cnrHandler.handleEventsFor(this);
    m_menuHandler.handleEventsFor(this);
    m_discardHandler.handleEventsFor(this);

    if (config.MainWindowFont().length())
        setFont(FontFromSetting(config.MainWindowFont()));

    // The container deletes its records and columns when it closes, so the columns made with new
    // below need no other owner.
    setDeleteObjectsOnClose();
    setDeleteColumnsOnClose();
    setExtendedSelection();
    showDetailsView();
    // Each column shows one text field of every record, under a heading loaded from the resources.
    for (auto [field, heading] : {std::pair{&CAliasContainerObj::m_systemName, systemNameHeading},
                                  std::pair{&CAliasContainerObj::m_addressText, addressHeading},
                                  std::pair{&CAliasContainerObj::m_dateText, dateHeading},
                                  std::pair{&CAliasContainerObj::m_sizeText, sizeHeading},
                                  std::pair{&CAliasContainerObj::m_listFile, listFileHeading}}) {
        auto* column = new IContainerColumn(field);
        column->setHeadingText(LoadString(heading));
        addColumn(column);
    }
    showDetailsViewTitles();

    enableFileDrop();
    m_dragItemProvider.handleEventsFor(this);

    // Drawing stays off while the loader appends records; OnLoadDone turns it back on and
    // refreshes once.
    setRefreshOff();
    setFocus();
    // The loader starts last, once the handlers and columns are in place to take its records.
    m_loader.Start();
}

CAliasContainer::~CAliasContainer()
{
    m_loader.Stop(1);
}

IString CAliasContainer::AliasFilePath()
{
    return prgInfo.Directory() + aliasFileName;
}

IString CAliasContainer::AliasBackupPath()
{
    return prgInfo.Directory() + aliasBackupName;
}

CAliasContainerObj* CAliasContainer::CurrentRecord() const
{
    return static_cast<CAliasContainerObj*>(cursoredObject());
}

CAliasContainerObj* CAliasContainer::Record(unsigned long index) const
{
    return static_cast<CAliasContainerObj*>(objectAt(index));
}

void CAliasContainer::OnAddAlias(std::unique_ptr<CAliasContainerObj> record)
{
    // A loaded record's names come from ALIAS.DAT itself, so they join the set of names on the
    // disk.
    const std::set<std::string> names = AliasFile::ListFileNames({&record->Alias()});
    m_listFilesOnDisk.insert(names.begin(), names.end());
    // The container takes over the record.
    addObject(record.release());
}

void CAliasContainer::OnLoadDone(unsigned long skippedLines, bool complete)
{
    // After Shutdown the list is final, so a load end that still arrives changes nothing.
    if (m_closing)
        return;
    m_loaded = complete;
    if (complete) {
        // Files that a browser replaced during the load are still named by
        // ALIAS.DAT, which is not written before the list is whole.
        std::set<std::string> named = AliasFile::ListFileNames(aliases());
        named.insert(m_listFilesOnDisk.begin(), m_listFilesOnDisk.end());
        AliasFile::RemoveUnnamedListFiles(named);
    }
    setRefreshOn();
    refresh();
    // When there are records, the first one gets the cursor; an empty list leaves the cursor
    // unset.
    if (objectCount() > 0)
        setCursor(objectAt(0));
    // An incomplete load leaves m_loaded false, so ALIAS.DAT is not written in this run; a
    // complete load that skipped lines only reports how many.
    if (!complete)
        showStatusText(LoadString(readIncompleteText));
    else if (skippedLines > 0)
        showStatusText(LoadString(linesSkippedText) + IString(skippedLines));
}

void CAliasContainer::OnDroppedFile(std::unique_ptr<IString> fileName)
{
    // The dropped file's name is freed on return, and newAlias only reads it.
    newAlias(fileName.get());
}

void CAliasContainer::ShowStatusText(const CAliasContainerObj& record)
{
    showStatusText(record.Alias().Comment());
}

void CAliasContainer::showStatusText(const char* text)
{
    if (IWindow* mainWindow = parent())
        mainWindow->sendEvent(CMainWindow::statusTextId, IEventParameter1(0), IEventParameter2(text));
}

void CAliasContainer::NewAlias()
{
    newAlias(nullptr);
}

void CAliasContainer::NewAlias(const IString& listFile)
{
    newAlias(&listFile);
}

void CAliasContainer::newAlias(const IString* listFile)
{
    CAlias alias;
    // A new alias starts from the netmail and browser settings, and the dialog may change any of
    // them.
    alias.SetNetFlags(config.NetmailFlags())
        .SetNetAttr(config.NetmailAttr())
        .SetBrowserColors(config.BrowserColors())
        .SetFontName(config.BrowserFont())
        .SetFontWidth(static_cast<int>(config.BrowserFontSize().width()))
        .SetFontHeight(static_cast<int>(config.BrowserFontSize().height()));
    if (listFile)
        alias.SetListName(*listFile);
    // Without a dialog, or when the dialog is cancelled, nothing is added; an added alias reaches
    // ALIAS.DAT only with a later save.
    if (m_aliasDialog && m_aliasDialog(alias, this) == 1)
        addObject(new CAliasContainerObj(alias));
}

void CAliasContainer::EditAlias()
{
    CAliasContainerObj* record = CurrentRecord();
    if (!record || !m_aliasDialog)
        return;
    if (record->IsBrowserOpen())
        IMessageBox(this).setTitle("").show(LoadString(browserOpenText) + "\n" + LoadString(changesLaterText),
                                            IMessageBox::okButton | IMessageBox::informationIcon);
    // A second edit while the browser is still open goes on from the first.
    CAlias copy(record->PendingEdit() ? *record->PendingEdit() : record->Alias());
    // The record may have left the container while the modal dialog ran; the edit is then dropped.
    if (m_aliasDialog(copy, this) != 1 || !containsObject(record))
        return;
    // The browser works on the record's alias: as the message said, the
    // edit takes effect when the browser closes.
    if (record->IsBrowserOpen())
        record->SetPendingEdit(copy);
    else
        applyEdit(*record, copy);
}

void CAliasContainer::applyEdit(CAliasContainerObj& record, const CAlias& edited)
{
    // Drawing is off while the record changes and is refreshed once afterwards; the status line
    // follows the change only for the cursored record.
    setRefreshOff();
    record.ApplyEdit(edited);
    if (&record == CurrentRecord())
        ShowStatusText(record);
    setRefreshOn();
    record.refresh();
}

void CAliasContainer::DeleteAlias()
{
    if (CAliasContainerObj* record = CurrentRecord())
        deleteRecord(record);
}

void CAliasContainer::Discard()
{
    for (IContainerObject* object : selectedObjects()) {
        // The loop stops at the first record whose browser is open, which keeps that record and
        // the ones after it; a No answer goes on to the next record.
        if (!deleteRecord(static_cast<CAliasContainerObj*>(object)))
            return;
    }
}

bool CAliasContainer::deleteRecord(CAliasContainerObj* record)
{
    if (record->IsBrowserOpen()) {
        IMessageBox(this).setTitle(LoadString(deleteTitle)).show(LoadString(deleteRefusedText),
                                                                 IMessageBox::okButton | IMessageBox::warningIcon);
        return false;
    }
    IString question = "\"" + record->Alias().System() + "\" \n" + LoadString(deleteQuestion);
    // Any answer but Yes keeps the record and still returns true, so Discard goes on to the next
    // one.
    if (IMessageBox(this).setTitle("").show(question, IMessageBox::yesNoButton | IMessageBox::queryIcon) !=
        IMessageBox::yes)
        return true;
    // The record is checked again, since it may have gone while the question was open.
    if (!containsObject(record))
        return true;
    // Its area-title and bookmark files go once ALIAS.DAT no longer names them.
    deleteObject(record);
    return true;
}

std::vector<const CAlias*> CAliasContainer::aliases() const
{
    std::vector<const CAlias*> list;
    for (IContainerObject* object : objects())
        list.push_back(&static_cast<CAliasContainerObj*>(object)->Alias());
    return list;
}

void CAliasContainer::storeListFileNames()
{
    // The file is written only when the names differ, so a browser's renamed files get into
    // ALIAS.DAT before Save removes the old ones.
    if (m_loaded && !m_closing && AliasFile::ListFileNames(aliases()) != m_listFilesOnDisk)
        Save();
}

void CAliasContainer::Sort()
{
    // The comparator follows the key in use; SetSortKey alone does not reorder the list.
    sort(m_sortKey == byAddress ? CompareByAddress : CompareByName);
}

void CAliasContainer::SetSortKey(SortKey key)
{
    m_sortKey = key;
}

bool CAliasContainer::MayClose()
{
    for (IContainerObject* object : objects()) {
        auto* record = static_cast<CAliasContainerObj*>(object);
        if (!record->IsBrowserOpen())
            continue;
        // A handle whose window is gone, or whose window is no browser, is skipped.
        auto* browser = dynamic_cast<CBrowserWindow*>(IWindow::windowWithHandle(record->BrowserHandle()));
        if (!browser)
            continue;
        // A browser that refuses ends the exit there: the browsers before it are already
        // destroyed, and the later ones stay open.
        if (!browser->MayClose())
            return false;
        browser->destroy();
    }
    IFont present = font();
    // The font is stored as face name, "." and point size, the form that FontFromSetting reads
    // back.
    config.SetMainWindowFont(IString::format("%s.%lu", static_cast<const char*>(present.name()), present.pointSize()));
    return true;
}

bool CAliasContainer::Save()
{
    // The list is taken once, so the file written and m_listFilesOnDisk describe the same aliases.
    const std::vector<const CAlias*> list = aliases();
    if (!AliasFile::Write(AliasFilePath(), AliasBackupPath(), list)) {
        IMessageBox(this).setTitle(aliasFileName).show(LoadString(saveFailedText),
                                                       IMessageBox::okButton | IMessageBox::errorIcon);
        // On failure, m_listFilesOnDisk and the files on the disk stay as they were.
        return false;
    }
    m_listFilesOnDisk = AliasFile::ListFileNames(list);
    // Files are removed only after the new ALIAS.DAT is written, so the file on the disk never
    // names a removed file.
    AliasFile::RemoveUnnamedListFiles(m_listFilesOnDisk);
    return true;
}

void CAliasContainer::Shutdown()
{
    // Set first, so that OnLoadDone and storeListFileNames no longer act.
    m_closing = true;
    // The loader is stopped before the save, so the list that is saved is final.
    m_loader.Stop(1);
    // The browsers still open close unasked: the edits waiting for them are saved.
    for (IContainerObject* object : objects()) {
        auto* record = static_cast<CAliasContainerObj*>(object);
        if (const CAlias* edit = record->PendingEdit())
            record->ApplyEdit(CAlias(*edit));
    }
    // The pending edits are applied before this point, so they reach the file; a list that did not
    // load completely is not written.
    if (m_loaded)
        Save();
    // Browsers are destroyed only after the save, and with m_closing set their closing writes
    // nothing more.
    for (IContainerObject* object : objects()) {
        auto* record = static_cast<CAliasContainerObj*>(object);
        if (!record->IsBrowserOpen())
            continue;
        if (IWindow* browser = IWindow::windowWithHandle(record->BrowserHandle()))
            browser->destroy();
    }
}
