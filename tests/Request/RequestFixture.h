#pragma once
// A request set-up in a temporary directory: the settings point the log, the
// inbound and the outbound into it (and are restored afterwards), requests
// are built from a few items, and what the writers wrote is read back.

#include "Alias.h"
#include "Config.h"
#include "ISortedMap.h"
#include "ProductInfo.h"
#include "RequestItem.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using RequestMap = ISortedMap<CRequestItem, IString>;

struct Item {
    std::string name;
    std::string description = "";
    long size = 0;
    std::string password = "";
    std::string ticArea = "";
    std::string replaces = "";
};

// While it lives, dir is the process's current directory: the program folder,
// from which relative folders of the settings count.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::filesystem::path& dir);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

private:
    IString m_previous;
};

class RequestFixture : public testing::Test {
protected:
    RequestFixture();
    ~RequestFixture() override;

    // The own addresses, the first being the primary one.
    void setOwnAddresses(const std::vector<const char*>& addresses);
    static RequestMap mapOf(const std::vector<Item>& items);
    static CAlias aliasFor(const char* address);

    // The label of a log line as the string table gives it.
    static std::string label(unsigned long id);
    // The log's lines without their line ends; the whole log must be CR LF.
    std::vector<std::string> logLines() const;
    // Names of the entries in a directory below the temporary one, sorted.
    std::vector<std::string> entries(const std::string& subdirectory) const;
    std::string read(const std::string& name) const { return m_dir.read(name); }
    bool exists(const std::string& name) const;

    TempDir m_dir;

private:
    CConfig m_savedConfig;
    CProductInfo m_savedProductInfo;
};
