/*
 * Drives one file request through CreateRequest for the mailer given at construction. prepare lays
 * out in/, out/ and net/ with older content, some of it padded by ShortOfAPage to end just short
 * of a page, plus a log and, per mailer, an older request list or request file. write runs in the
 * stress program's child, points the global config at those directories and requests twelve items
 * from one alias. kindOf, backedUpFile, identity and bestEffort tell the VersionedScenario checks
 * how to judge each resulting file.
 */
#include "RequestScenario.h"

#include "TempDir.h"

#include "Alias.h"
#include "Config.h"
#include "CreateRequest.h"
#include "ISortedMap.h"
#include "ProductInfo.h"
#include "RequestItem.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// 2:2476/42 in the BinkleyTerm-style outbound.
constexpr const char* requestFile = "out/09ac002a.req";

// Parts of a netmail message that differ between two writes of the same
// request: the date text and the packed date and time of the header, and the
// message id line.
constexpr size_t dateTextOffset = 144;
constexpr size_t dateTextSize = 20;
constexpr size_t packedDateOffset = 176;
constexpr size_t packedDateSize = 4;
constexpr size_t headerSize = 190;

// Builds one requested item through chained setters; its size is a thousand bytes per character of
// the name, so NODELIST.Z50 (12 characters) counts as 12000 bytes.
CRequestItem Item(const std::string& name, const std::string& description, const char* password = "",
                  const char* ticArea = "")
{
    CRequestItem item;
    item.SetFileName(name.c_str()).SetDescription(description.c_str()).SetPassword(password).SetTicArea(ticArea);
    item.SetFileSize(long(name.size()) * 1000);
    return item;
}

// Lines of old requests after text, up to a little short of a page boundary:
// what a request appends then spans that boundary, where a kill stops the
// write in the middle of a line that the next writer must complete.
std::string ShortOfAPage(std::string text, const char* linePattern, size_t shortBy)
{
    // Lines numbered from 1 are appended until the next one would leave fewer than shortBy bytes
    // before the page end. With a 4096-byte page and shortBy 20, the result ends between 20 and 20
    // plus one line's length short of it. Text already past that point comes back unchanged.
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    for (int number = 1;; ++number) {
        char line[128];
        std::snprintf(line, sizeof line, linePattern, number);
        if (text.size() + std::strlen(line) + shortBy > page)
            break;
        text += line;
    }
    return text;
}

}  // namespace

RequestScenario::RequestScenario(int32_t mailer, const char* mailerName) : m_mailer(mailer), m_mailerName(mailerName)
{
}

std::string RequestScenario::name() const
{
    return "request " + m_mailerName;
}

void RequestScenario::prepare(const fs::path& dir)
{
    for (const char* sub : {"in", "out", "net"})
        fs::create_directory(dir / sub);
    WriteFileBytes(dir / "in" / "FILES.BBS",
                   ShortOfAPage("OLDFILE.ZIP An older file\r\nNODELIST.Z50 The nodelist\r\n", "OLD%04d.ZIP An older file\r\n", 20));
    WriteFileBytes(dir / "VESK2.LOG",
                   ShortOfAPage(std::string(78, '-') + "\r\nAn older request\r\n", "  Datei       : OLD%04d.ZIP\r\n", 60));
    // A zeroed header with foreign text already occupies 1.msg in the netmail directory.
    WriteFileBytes(dir / "net" / "1.msg", std::string(headerSize, '\0') + "another program's message");
    if (m_mailer == CConfig::mailerCrossPoint) {
        WriteFileBytes(dir / "out" / "REQUEST.DAT",
                       "2:2476/42\r\nOLDFILE.ZIP\r\nNODELIST.Z50\r\n\r\n2:240/5\r\nOTHER.ZIP\r\n\r\n");
        WriteFileBytes(dir / "out" / "REQUEST.BAK", "an older list\r\n");
    } else {
        // Replaced by a Yuppie request, without a backup.
        WriteFileBytes(dir / "out" / "09ac002a.inf", "An_older_system\r\n49-30-7654321\r\n9600\r\n2\r\n");
        WriteFileBytes(dir / requestFile, ShortOfAPage("OLDFILE.ZIP\r\nNODELIST.Z50\r\n", "OLD%04d.ZIP\r\n", 24));
    }
}

int RequestScenario::write(const fs::path& dir)
{
    // Directory settings are given with a trailing slash, built from dir plus the separator.
    const std::string base = dir.string() + "/";
    config.SetMailer(m_mailer);
    config.SetLogFile((base + "VESK2.LOG").c_str());
    config.SetInbound((base + "in/").c_str());
    config.SetOutbound((base + "out/").c_str());
    config.SetNetmailPath((base + "net/").c_str());
    config.SetSecureInbound("");
    config.SetSecureOutbound("");
    config.SetSemaphore("");
    config.SetFlags(CConfig::defUseFilesBBS);
    config.SetTicAKA(CFidoAddr("2:2476/100.9"));
    config.SetTicPassword("TICPW");
    config.SetMyName("Sysop of Vesk");
    config.MyAKA().removeAll();
    config.MyAKA().add(CFidoAddr("2:2476/100"));
    prgInfo.SetName("Vesk/2").SetVersion("1.0").SetCopyright("(C) the Vesk/2 authors");

    CAlias alias;
    alias.SetFidoAddr("2:2476/42").SetSystem("Box of Files").SetSysop("Hans Dampf").SetPhone("49-30-1234567");
    alias.SetMaxBPS(19200);
    ISortedMap<CRequestItem, IString> items;
    items.add(Item("NODELIST.Z50", "The nodelist"));
    items.add(Item("FILES.ZIP", "All files of the system", "SECRET"));
    items.add(Item("GAME.ARJ", "A game", "", "GAMES"));
    items.add(Item("MANUAL.TXT",
                   "A manual with a description long enough to be wrapped into several lines of the log and "
                   "of a TIC file",
                   "", "DOCS"));
    // Eight archives bring the request to twelve items; ARCHIVE3 and ARCHIVE6 (i divisible by 3)
    // get the TIC area ARCHIVES, the rest none.
    for (int i = 1; i <= 8; ++i) {
        const std::string number = std::to_string(i);
        items.add(Item("ARCHIVE" + number + ".ZIP", "Archive number " + number, "", i % 3 == 0 ? "ARCHIVES" : ""));
    }
    IString reason;
    // The failure reason is discarded; only success or failure becomes the exit code, 0 or 1.
    return CreateRequest(&items, alias, &reason) ? 0 : 1;
}

VersionedScenario::Kind RequestScenario::kindOf(const std::string& relativePath) const
{
    // The log is its own kind, TIC files in in/ and messages in net/ are scanned, and busy flags
    // are flags; everything else falls back to the base classification.
    if (relativePath == "VESK2.LOG")
        return Kind::log;
    if ((relativePath.rfind("in/", 0) == 0 && HasExtension(relativePath, ".tic")) ||
        (relativePath.rfind("net/", 0) == 0 && HasExtension(relativePath, ".msg")))
        return Kind::scanned;
    if (HasExtension(relativePath, ".bsy"))
        return Kind::flag;
    return VersionedScenario::kindOf(relativePath);
}

std::string RequestScenario::backedUpFile(const std::string& relativePath) const
{
    // Only CrossPoint's list has a backup; the empty string for every other path means none, the
    // .req included.
    return relativePath == "out/REQUEST.BAK" ? "out/REQUEST.DAT" : std::string();
}

std::string RequestScenario::identity(const std::string& relativePath, const std::string& bytes) const
{
    // Files that are not .msg, or are shorter than a header, are compared as they are.
    if (!HasExtension(relativePath, ".msg") || bytes.size() < headerSize)
        return bytes;
    std::string message = bytes;
    // The varying fields are overwritten with zeros of the same length, so the offsets behind them
    // stay put.
    message.replace(dateTextOffset, dateTextSize, dateTextSize, '\0');
    message.replace(packedDateOffset, packedDateSize, packedDateSize, '\0');
    const size_t id = message.find("\x01MSGID:");
    if (id != std::string::npos)
        message.erase(id, message.find('\r', id) - id);
    return message;
}

bool RequestScenario::bestEffort(const std::string& relativePath) const
{
    return relativePath == "VESK2.LOG" || relativePath == "in/FILES.BBS" ||
           (relativePath.rfind("in/", 0) == 0 && HasExtension(relativePath, ".tic"));
}
