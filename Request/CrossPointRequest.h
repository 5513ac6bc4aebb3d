#pragma once
// CCrossPointRequest: file requests for CrossPoint, which keeps every pending
// request in one list, REQUEST.DAT in the outbound directory: per remote
// system a block of its address line, one line per wanted file ("name" or
// "name/password") and an empty line. A request moves the alias's blocks
// behind the others, merged into one, and appends the new files to it.
//
// The new list is written beside the old one and put in its place only when
// it is complete; the old list then becomes REQUEST.BAK. A request that fails
// leaves REQUEST.DAT and REQUEST.BAK as they were. From reading the old list
// until the new one is in place the writer holds an exclusive advisory lock
// (flock) on the outbound directory, which exists also when the list does
// not yet, so that two of our requests are merged one after the other, and
// on REQUEST.DAT, so that a program that rewrites the list under that lock
// cannot lose its change in between; a list that stays held fails the
// request. The list carries passwords: it is open to the group, not to
// others.

#include "AdvisoryLock.h"
#include "FileHandle.h"
#include "IAtomicFile.h"
#include "Request.h"

#include <memory>
#include <string>
#include <unordered_set>

class CCrossPointRequest : public CRequest {
public:
    CCrossPointRequest();
    ~CCrossPointRequest() override;

protected:
    // Reads the old list and starts the new one up to the alias's block. 0
    // when the old list cannot be read or the new one cannot be started.
    int initRequest() override;
    // 0 when the line could not be written; a line that the alias's block
    // holds already is not written again.
    int addItem(const CRequestItem& item) override;
    // Closes the block and puts the new list in place; 0 when that fails.
    int endRequest() override;
    // Drops the new list unseen; nothing fails once it is in place.
    void undoRequest() override;
    // Gives up the locks.
    void releaseOutput() override;
    // The outbound directory the alias uses, when it is not set.
    const char* missingSetting() const override;

private:
    IString outboundDirectory() const;
    // Opens an existing list at path into m_lock under the exclusive lock,
    // again when another program replaced it meanwhile. True when the list is
    // locked or when there is none; false when another program holds it.
    bool lockList(const IString& path);
    std::unique_ptr<IAtomicFile> m_list;
    IString m_path;  // of the list
    std::unordered_set<std::string> m_presentLines;  // of the alias's block
    DirectoryLock m_directoryLock;
    FileHandle m_lock;
};
