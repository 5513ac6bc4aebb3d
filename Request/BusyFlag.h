#pragma once
// BusyFlag: the busy flag of one node in a BinkleyTerm-style outbound, the
// file "<node>.bsy" beside its request and flow files. A mailer makes it
// before it touches the node's files and removes it afterwards; whoever made
// the flag works on the files alone. A flag is made only where none exists,
// so exactly one of two programs gets it.

#include "IString.h"

class BusyFlag {
public:
    BusyFlag() = default;
    // Removes a flag still held.
    ~BusyFlag();
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

    // Makes the flag at path. A flag of another is waited for a short while;
    // one older than twelve hours was left by a program that died and is
    // taken over. False when the node stays busy (Busy() tells) or the flag
    // cannot be made.
    bool take(const IString& path);
    // Whether the last take failed because another holds the flag.
    bool Busy() const { return m_busy; }
    // Removes the flag when this object made it and it is still there.
    void release();

private:
    IString m_path;
    int m_fd = -1;  // the flag made, kept open to know it again
    bool m_busy = false;
};
