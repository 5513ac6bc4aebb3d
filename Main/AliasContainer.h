#pragma once
// CAliasContainer: the client of the main window: the list of aliases in
// details view, one CAliasContainerObj per alias. It fills itself from
// ALIAS.DAT through the loader thread while the window is already in use,
// creates, edits, deletes and sorts aliases, takes files dropped from a file
// manager as new aliases, keeps the state of each alias's browser, and writes
// ALIAS.DAT at shutdown, with the previous file as ALIAS.BAK.
//
// ALIAS.DAT is replaced only by a list that was loaded completely: while the
// loader still runs, or when the file could not be read to its end, the file
// and its backup stay as they are.
//
// Every area-title or bookmark file that ALIAS.DAT names exists: a browser
// writes such a file under a new name and leaves the old one; the list then
// writes ALIAS.DAT with the new name and only afterwards removes the files of
// that form that neither the list nor ALIAS.DAT names, and so also the files
// that a killed run left behind.

#include "AliasBrowserObserver.h"
#include "AliasCnrHandler.h"
#include "AliasCnrMenuHandler.h"
#include "AliasContainerHandler.h"
#include "AliasDiscardHandler.h"
#include "AliasDragItemProvider.h"
#include "AliasLoadThread.h"

#include "Alias.h"
#include "FileType.h"
#include "IContainerControl.h"
#include "IWindowHandle.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CAliasContainerObj;
struct COpenBrowserInfo;
class IContainerColumn;
class IHelpWindow;

class CAliasContainer : public IContainerControl {
public:
    // User messages the container receives.
    static const unsigned long loadDoneId = 0x1008;      // the loader has ended (see CAliasLoadThread)
    static const unsigned long addAliasId = 0x100A;      // payload: a new CAliasContainerObj to append
    static const unsigned long droppedFileId = 0x100B;   // payload: an IString, a dropped file's full name
    // The pop-up menu's command that discards the selected records.
    static const unsigned long cmdDiscard = 134;

    enum SortKey { byName, byAddress };

    // The alias properties dialog: edits alias modally with owner as its owner
    // and returns 1 for OK, anything else for Cancel. New and edited aliases
    // go through it; without one, New and Edit do nothing.
    using AliasDialog = std::function<unsigned long(CAlias& alias, IWindow* owner)>;

    CAliasContainer(unsigned long id, IWindow* parent, IWindow* owner, IHelpWindow* help);
    // Stops the loader and waits for it; records and columns go with the container.
    ~CAliasContainer() override;

    void SetAliasDialog(AliasDialog dialog) { m_aliasDialog = std::move(dialog); }

    // The commands of the main window. Each works on the record with the cursor
    // and does nothing without one.
    void NewAlias();
    // A new alias whose list is the file listFile.
    void NewAlias(const IString& listFile);
    // While the alias's browser is open, the user is told that the edit
    // takes effect when the browser closes, and it waits until then.
    void EditAlias();
    void DeleteAlias();
    // Deletes every selected record as DeleteAlias does, in container order; a
    // record whose browser is open stops it. Stands in for the shredder: the
    // pop-up menu's command cmdDiscard.
    void Discard();
    void Sort();
    void SetSortKey(SortKey key);
    SortKey SortKeyInUse() const { return m_sortKey; }

    // Exit: true when every open browser agreed to close; stores the font in the settings.
    bool MayClose();
    // Writes ALIAS.DAT from the records in container order, the previous file
    // becoming ALIAS.BAK, then removes the area-title and bookmark files that
    // no alias names. A failure leaves both files as they were and tells the
    // user. True when every alias was written.
    bool Save();
    // On the main frame's close: stops the loader, saves a completely loaded
    // list, with the edits that waited for a browser, and destroys the
    // browsers still open.
    void Shutdown();

    // Opening a file list (AliasContainerOpen.cpp).
    // Opens a browser on the list of the record with the cursor, or brings
    // its open browser to the front.
    void OpenCurrent();
    // The same for the alias of a global-search hit, at the hit's line, with
    // the member of an archived list that the hit names. A header line of
    // the results (line -1) names no line: an open browser asks the user for
    // one, a new browser starts at its first.
    void OpenAtHit(std::unique_ptr<COpenBrowserInfo> hit);
    // The list file of an alias: its name when that holds a "/", else the name
    // in the list directory of the settings.
    static IString ListFilePath(const CAlias& alias);
    // Unpacks one member of an archived list into the next free N.TMP of the
    // temporary-list directory; true when it is there, path then holding its
    // full name. A failed unpacker is reported in a message box.
    bool Unpack(IString& path, const char* archive, const char* member, TFileType type);
    // Lets the user pick the member in the archive-content picker, then Unpack.
    bool PickAndUnpack(IString& path, const char* archive, TFileType type);
    // What to show for a record's list: the list file itself, or a temporary
    // file unpacked from it, which becomes the record's. Member names the
    // archive member to unpack; empty: the alias's, else the user picks one.
    // A binary file is opened only when the user agrees, and never for a
    // search hit. Empty when nothing opens.
    IString PrepareList(CAliasContainerObj& record, bool searchHit, const IString& member);
    // A browser has closed: its record stops being open and loses its
    // temporary list file, an edit that waited for the browser takes effect,
    // and the alias's file names are stored.
    void OnBrowserClosed(const IWindowHandle& frame);
    // What a browser opened here tells: it closed, or it changed its alias.
    void OnNotification(const INotificationEvent& event);

    // The record with the cursor; null when none has it.
    CAliasContainerObj* CurrentRecord() const;
    CAliasContainerObj* Record(unsigned long index) const;
    IHelpWindow* HelpWindow() const { return m_help; }
    // True once the whole file has arrived.
    bool IsLoaded() const { return m_loaded; }
    // Path of the alias file: ALIAS.DAT in the program directory.
    static IString AliasFilePath();
    static IString AliasBackupPath();

    // What the message handler does with the user messages.
    void OnAddAlias(std::unique_ptr<CAliasContainerObj> record);
    void OnLoadDone(unsigned long skippedLines, bool complete);
    void OnDroppedFile(std::unique_ptr<IString> fileName);
    // Shows an alias's comment in the main window's status line.
    void ShowStatusText(const CAliasContainerObj& record);

private:
    // Makes edited the record's alias and shows it.
    void applyEdit(CAliasContainerObj& record, const CAlias& edited);
    // Deletes one record after asking; false when its browser is open.
    bool deleteRecord(CAliasContainerObj* record);
    void showStatusText(const char* text);
    // The records' aliases in container order.
    std::vector<const CAlias*> aliases() const;
    // Writes ALIAS.DAT when the records name other area-title or bookmark
    // files than the file on the disk does; only a completely loaded list.
    void storeListFileNames();
    void newAlias(const IString* listFile);
    // Brings a record's open browser to the front, or opens a new one, and
    // posts it the line to go to when one is given (-1 has the browser ask).
    void raiseBrowser(const CAliasContainerObj& record, std::optional<long> line);
    void openBrowser(CAliasContainerObj& record, const IString& path, std::optional<long> line);

    bool m_closing = false;
    CAliasCnrMenuHandler m_menuHandler;
    CAliasCnrHandler m_cnrHandler;
    CAliasContainerHandler m_messageHandler;
    CAliasDiscardHandler m_discardHandler;
    SortKey m_sortKey;
    CAliasLoadThread m_loader;
    CAliasDragItemProvider m_dragItemProvider;
    IHelpWindow* m_help;
    AliasDialog m_aliasDialog;
    CAliasBrowserObserver m_browserObserver{*this};
    bool m_loaded = false;
    // The area-title and bookmark file names that ALIAS.DAT on the disk holds.
    std::set<std::string> m_listFilesOnDisk;
};
