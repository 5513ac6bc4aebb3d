#pragma once
// CRequest: the writer of one file request to one remote system, and the base
// of the writer of every mailer family. It owns what is the same for every
// mailer: the choice of the own address to send from, the request log, a TIC
// file for each requested file filed under a TIC area, the entries in the
// inbound FILES.BBS and the mailer's wake-up. A derived writer produces the
// mailer's own output through three hooks: initRequest (open or prepare it),
// addItem (one requested file) and endRequest (finish it).
//
// A writer lives for one request: constructed (the log opens), one Create,
// destroyed (the log and whatever the writer still holds are closed).

#include "Alias.h"
#include "FidoAddr.h"
#include "ISortedMap.h"
#include "IString.h"
#include "LogFile.h"
#include "RequestItem.h"

class CRequest {
public:
    using RequestMap = ISortedMap<CRequestItem, IString>;

    // Opens the log named in the settings for appending.
    CRequest();
    virtual ~CRequest();
    CRequest(const CRequest&) = delete;
    CRequest& operator=(const CRequest&) = delete;

    // Writes the request for every item of the map to the alias: chooses the
    // own address, writes the log header, then initRequest, every item in key
    // order and endRequest. After a complete success the mailer is woken when
    // at least one item went out. 1 when all three steps succeeded, else 0.
    // The map is only read.
    virtual int Create(RequestMap* items, const CAlias& alias);

protected:
    // Hooks of the derived writers. When they run, the alias copy, the own
    // address and the inbound directory are set and the log header is
    // written; addItem sees each item once, in key order, and only items
    // whose texts are safe to put into files; endRequest runs only after
    // every item was accepted. 0 ends the request as failed. Here they do
    // nothing and return 1.
    virtual int initRequest();
    virtual int endRequest();
    virtual int addItem(const CRequestItem& item);

    // Offers the items to addItem, logs each accepted one and writes its TIC
    // file or FILES.BBS line; stops at the first item refused. The result of
    // the last item, 1 for an empty map.
    virtual int processRequest();
    // Sets the own address: the first own address when the alias asks for
    // its primary one, else the one that agrees best with the alias address.
    virtual void findMatchingAKA();

    // Wakes the mailer by the settings: creates the flag file or posts the
    // named event. 1 on success or when nothing is configured, else 0.
    int createSemaphores();
    int writeLogHeader();
    int writeLogItem(const CRequestItem& item);
    // 1 when the TIC file was written completely, else 0; a file cut short
    // is removed again.
    int createTicFile(const CRequestItem& item);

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
    // FILES.BBS: they come from a remote file list, and a name must neither
    // reach outside the directory it is meant for nor split a line in two.
    static bool isSafeItem(const CRequestItem& item);

    RequestMap* m_items = nullptr;
    CFidoAddr m_ownAddress;
    CAlias m_alias;
    int m_itemCount = 0;
    IString m_inbound;
    CLogFile m_log;
};
