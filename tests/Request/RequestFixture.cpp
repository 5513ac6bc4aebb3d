/*
 * Sets up each request test in a temporary directory and reads back what the writers left there.
 * The constructor copies the global config and prgInfo, then points the log, inbound and outbound
 * into the directory with fixed own and TIC addresses. The destructor copies the saved values
 * back, so no test leaks its settings into the next. The helpers build request maps from Item
 * values and a standard alias, split the log on CR LF and list directory entries in sorted order.
 * ProgramFolder makes a folder the current directory for as long as it lives.
 */
#include "RequestFixture.h"

#include "FileOperations.h"
#include "IString.h"
#include "IStringTable.h"

#include <algorithm>
#include <filesystem>

// m_previous is captured in the initialiser list, before the body changes directory, so the
// destructor can return to it.
ProgramFolder::ProgramFolder(const std::filesystem::path& dir) : m_previous(CurrentDirectory())
{
    // A failed switch is reported but does not end the test, and the destructor still restores
    // m_previous.
    EXPECT_TRUE(SetCurrentDirectory(dir.c_str()));
}

ProgramFolder::~ProgramFolder()
{
    SetCurrentDirectory(m_previous);
}

// Both copies are made before any setter below runs; the destructor restores from them.
RequestFixture::RequestFixture() : m_savedConfig(config), m_savedProductInfo(prgInfo)
{
    // The folders are created before the settings name them, so writers find them existing; the
    // log sits directly in m_dir and needs no folder.
    std::filesystem::create_directory(m_dir / "in");
    std::filesystem::create_directory(m_dir / "out");
    config.SetMailer(CConfig::mailerBinkleyTerm);
    config.SetLogFile((m_dir.dir() + "VESK2.LOG").c_str());
    config.SetInbound((m_dir.dir() + "in/").c_str());
    config.SetOutbound((m_dir.dir() + "out/").c_str());
    config.SetSecureInbound("");
    config.SetSecureOutbound("");
    config.SetSemaphore("");
    config.SetSemaphoreType(CConfig::semTypeFile);
    config.SetFlags(CConfig::defUseFilesBBS);
    config.SetTicAKA(CFidoAddr("2:2476/100.9"));
    config.SetTicPassword("TICPW");
    setOwnAddresses({"2:2476/100"});
    prgInfo.SetName("Vesk/2").SetVersion("1.0").SetCopyright("(C) the Vesk/2 authors");
}

RequestFixture::~RequestFixture()
{
    config = m_savedConfig;
    prgInfo = m_savedProductInfo;
}

void RequestFixture::setOwnAddresses(const std::vector<const char*>& addresses)
{
    // Cleared first so the list holds exactly the given addresses in the given order; an empty
    // vector leaves no own address at all.
    config.MyAKA().removeAll();
    for (const char* address : addresses)
        config.MyAKA().add(CFidoAddr(address));
}

RequestMap RequestFixture::mapOf(const std::vector<Item>& items)
{
    RequestMap map;
    for (const Item& item : items) {
        CRequestItem element;
        // Texts are passed with their byte count, so control characters such as CR LF reach the
        // item unchanged for the refusal tests.
        element.SetFileName(IString(item.name.data(), item.name.size()))
            .SetDescription(IString(item.description.data(), item.description.size()))
            .SetFileSize(item.size)
            .SetPassword(IString(item.password.data(), item.password.size()))
            .SetTicArea(item.ticArea.c_str())
            .SetReplaceName(IString(item.replaces.data(), item.replaces.size()));
        map.add(element);
    }
    return map;
}

CAlias RequestFixture::aliasFor(const char* address)
{
    CAlias alias;
    alias.SetFidoAddr(address).SetSystem("Box of Files").SetPhone("49-30-1234567").SetMaxBPS(19200);
    return alias;
}

std::string RequestFixture::label(unsigned long id)
{
    const IString text = IStringTable::loadUserString(id);
    // An empty label would let a log line match with its label missing, so it is flagged here.
    EXPECT_NE(text.length(), 0u) << "string " << id << " is in the resource library";
    return std::string(text, text.length());
}

std::vector<std::string> RequestFixture::logLines() const
{
    const std::string log = m_dir.read("VESK2.LOG");
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < log.size()) {
        const size_t end = log.find("\r\n", start);
        // A trailing fragment without CR LF fails the test and is dropped: "a\r\nb" yields only
        // "a".
        EXPECT_NE(end, std::string::npos) << "every line of the log ends in CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(log.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> RequestFixture::entries(const std::string& subdirectory) const
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload, a missing directory gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir / subdirectory, error))
        names.push_back(entry.path().filename().string());
    // Sorted because directory order is unspecified and tests compare against fixed vectors.
    std::sort(names.begin(), names.end());
    return names;
}

bool RequestFixture::exists(const std::string& name) const
{
    return std::filesystem::exists(m_dir / name);
}
