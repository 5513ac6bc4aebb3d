#pragma once
// CRequest: the writer of one file request to one remote system, and the base
// of the writer of every mailer family. It owns what is the same for every
// mailer: the choice of the own address to send from, the request log, a TIC
// file for each requested file filed under a TIC area, the entries in the
// inbound FILES.BBS and the mailer's wake-up. A derived writer produces the
// mailer's own output through three hooks: initRequest (open or prepare it),
// addItem (one requested file) and endRequest (finish it).
//
// A request is written whole or not at all: every item is checked before
// anything is written, and when a write of the mailer's output fails
// part-way the writer takes back what this request put into that output, the
// TIC files and FILES.BBS, so that the caller's map, which keeps every item
// after a failure, and the outbound agree. Only the log header of a request
// that failed stays in the log. The log, the TIC files and FILES.BBS are for
// the user and the tosser, not for the mailer: one of them that cannot be
// opened, locked or written is left out, and the request stands; what was
// cut short of it is removed again, so that no reader takes a part for the
// whole. A file that others read gets the whole part of a request in one
// write, and a line, entry or TIC file that is there already is not written
// again, so a request sent again after a kill adds nothing twice.
//
// A writer lives for one request: constructed (the log opens), one Create,
// destroyed (the log and whatever the writer still holds are closed).

#include "Alias.h"
#include "AppendFile.h"
#include "FidoAddr.h"
#include "ISortedMap.h"
#include "IString.h"
#include "LogFile.h"
#include "NewLines.h"
#include "RequestItem.h"

#include <vector>

class CRequest {
public:
    using RequestMap = ISortedMap<CRequestItem, IString>;

    // Opens the log named in the settings for appending.
    CRequest();
    virtual ~CRequest();
    CRequest(const CRequest&) = delete;
    CRequest& operator=(const CRequest&) = delete;

    // Writes the request for every item of the map to the alias: chooses the
    // own address, checks every item, writes the log header, then
    // initRequest, every item in key order and endRequest. After a complete
    // success the items are logged, the log takes the request's lines in one
    // write, and the mailer is woken when at least one item went out. 1 when
    // all three steps succeeded, whatever became of the log, else 0, with
    // what the request wrote taken back. The map is only read.
    virtual int Create(RequestMap* items, const CAlias& alias);
    // After a Create that failed because a directory the request needs is not
    // set: the settings key that names it ("Outbound", "NetmailPath", ...);
    // else null.
    const char* MissingSetting() const { return m_missingSetting; }
    // After a Create that failed because another program (the mailer) kept
    // the output of this request to itself: true.
    bool OutputBusy() const { return m_outputBusy; }
    // After a Create that failed because a file or folder of the output
    // could not be written, made or entered: its name as the user knows it,
    // and why, in the program's words; an empty name otherwise.
    const IString& FailedFile() const { return m_failedFile; }
    const IString& FailedReason() const { return m_failedReason; }

protected:
    // Hooks of the derived writers. When they run, the alias copy, the own
    // address and the inbound directory are set, every item was accepted by
    // acceptsItem and the log header is written; addItem sees each item once,
    // in key order; endRequest runs only after every item was added. 0 ends
    // the request as failed. Here they do nothing and return 1.
    virtual int initRequest();
    virtual int endRequest();
    virtual int addItem(const CRequestItem& item);
    // Whether the writer can put the item into its output; asked for every
    // item before anything is written. Here: whether its texts are safe to
    // put into files.
    virtual bool acceptsItem(const CRequestItem& item) const;
    // Takes back what initRequest, addItem and endRequest of this request
    // wrote; called once when any of them failed. Here it does nothing.
    virtual void undoRequest();
    // Gives up what the writer holds on the mailer's output so that the
    // mailer may take it; called once at the end of every request that got
    // as far as initRequest, before the mailer is woken. Here it does nothing.
    virtual void releaseOutput();
    // The settings key of a directory that this request needs and that is
    // not set, null when all are: an empty directory would put the files
    // into the current directory, where no mailer looks. Here: the inbound
    // the alias uses, when an item has a TIC area.
    virtual const char* missingSetting() const;

    // Offers the items to addItem and writes the TIC file of each added one
    // or collects its FILES.BBS entry; stops at the first item that addItem
    // could not take. The entries go into FILES.BBS at the end, all in one.
    // 1 when addItem took every item, also for an empty map, whether or not
    // the TIC files and entries could be written; else 0.
    virtual int processRequest();
    // Sets the own address: the first own address when the alias asks for
    // its primary one, else the one that agrees best with the alias address.
    virtual void findMatchingAKA();

    // Wakes the mailer by the settings: creates the flag file or posts the
    // named event. 1 on success or when nothing is configured, else 0.
    int createSemaphores();
    int writeLogHeader();
    int writeLogItem(const CRequestItem& item);
    // 1 when the TIC file was written completely, or when the inbound holds
    // an equal one already (which stays when the request fails); else 0 and
    // no file. A complete one is removed again when the request fails.
    int createTicFile(const CRequestItem& item);

    // Notes that the request fails because another program keeps the output.
    void reportOutputBusy() { m_outputBusy = true; }
    // Notes that the request fails at the file or folder path, for the
    // reason errno tells now. The first failure noted is the one reported.
    // Returns false, to end the step that failed.
    bool reportWriteFailure(const IString& path);
    // The same for a file that could be written but must not be, for the
    // reason the resource string reasonText gives.
    bool reportRefusal(const IString& path, unsigned long reasonText);

    // The copy of the alias the request goes to.
    const CAlias& Alias() const { return m_alias; }
    // The address this system sends the request from; 0:0/0 when no own
    // address shares the alias's zone.
    const CFidoAddr& OwnAddress() const { return m_ownAddress; }
    // The inbound (or secure inbound) directory that receives TIC files and
    // FILES.BBS entries.
    const IString& Inbound() const { return m_inbound; }
    // The items addItem accepted so far.
    int ItemCount() const { return m_itemCount; }

private:
    // Whether the texts of an item may go into request files, TIC files and
    // FILES.BBS: they come from a remote file list or the user, and a name
    // must neither reach outside the directory it is meant for nor split into
    // two names or a line in two (CheckRequestFileName).
    static bool isSafeItem(const CRequestItem& item);
    bool acceptsEveryItem() const;
    // Opens and locks FILES.BBS of the inbound when the settings ask for the
    // entries and reads the entries it holds; leaves it closed when it cannot
    // be opened, locked or read.
    void openFilesBbs();
    // Collects the item's entry for FILES.BBS when it is open and holds no
    // such entry yet.
    void addFilesBbsLine(const CRequestItem& item);
    // Appends the collected entries to FILES.BBS in one write, when it is
    // open; when they did not all reach it, none did.
    void writeFilesBbs();
    // Removes the TIC files of this request and takes its lines back out of
    // FILES.BBS.
    void undoInboundFiles();

    RequestMap* m_items = nullptr;
    CFidoAddr m_ownAddress;
    CAlias m_alias;
    int m_itemCount = 0;
    IString m_inbound;
    CLogFile m_log;
    const char* m_missingSetting = nullptr;
    bool m_outputBusy = false;
    IString m_failedFile;
    IString m_failedReason;
    std::vector<IString> m_ticFiles;  // written by this request
    AppendFile m_filesBbs;  // open when this request writes FILES.BBS entries
    NewLines m_filesBbsLines;  // the entries of this request that FILES.BBS does not hold
};
