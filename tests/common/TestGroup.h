#pragma once
// A group of the account database made for a test (with groupadd, which
// takes root) and removed with it.

#include <string>
#include <sys/types.h>

class TestGroup {
public:
    // A group whose members are the accounts named (separated by commas).
    // With a number, the group is a second name of that number, as
    // groupadd -o makes one.
    explicit TestGroup(const std::string& members, gid_t number = static_cast<gid_t>(-1));
    ~TestGroup();
    TestGroup(const TestGroup&) = delete;
    TestGroup& operator=(const TestGroup&) = delete;

    // False, with a test failure, when the group could not be made.
    bool made() const { return m_made; }
    gid_t id() const;
    // Makes the accounts named the group's members instead.
    bool setMembers(const std::string& members) const;

private:
    std::string m_name;
    bool m_added = false;
    bool m_made = false;
};

// The name of the account of uid.
std::string AccountName(uid_t uid);
