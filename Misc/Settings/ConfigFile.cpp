// The settings file Vesk2.Cfg: its key table, reading it over the present
// settings and writing it anew with the previous file kept as Vesk2.Bak.

#include "Config.h"

#include "File.h"
#include "IAtomicFile.h"
#include "ITime.h"
#include "ProductInfo.h"
#include "StoredRectangle.h"
#include "ValueParts.h"

#include <cerrno>
#include <cstring>
#include <iterator>

namespace {

// The key table; a key's number is its position, so the empty first entry makes
// the numbers count from 1 and leaves 0 for "no such key".
const char* const keyNames[] = {
    "",
    "BBSListPath", "TempListPath", "NodelistPath", "NetmailPath", "PhoneCharge", "Inbound", "Outbound",
    "LogFile", "SecureInbound", "SecureOutbound", "Semaphore", "Editor", "MyAKA", "TicAKA", "TicPassword",
    "UnARJ", "UnZIP", "UnZOO", "UnARC", "UnPAK", "UnRAR", "UnLHA", "UnLZH", "UnXXX", "MyName", "MyBPS",
    "CpsPercentage", "TicArea", "Mailer", "BrowserFont", "MainWindowFont", "NetmailAttr", "NetmailFlags",
    "MainWindowRect", "CfgWindowRect", "Flags", "NodelistType", "SemaphoreType", "ReaderPrioLevel",
    "ReaderPrioClass", "BrowserColors", "Region", "NewFilePattern",
};

// Each enumerator must sit at the same position as its name in keyNames, because setItem switches
// on the number that getKeyValue finds in that table. numberOfKeys is one more than the last key.
enum Key {
    noKey,
    keyBBSListPath, keyTempListPath, keyNodelistPath, keyNetmailPath, keyPhoneCharge, keyInbound, keyOutbound,
    keyLogFile, keySecureInbound, keySecureOutbound, keySemaphore, keyEditor, keyMyAKA, keyTicAKA, keyTicPassword,
    keyUnARJ, keyUnZIP, keyUnZOO, keyUnARC, keyUnPAK, keyUnRAR, keyUnLHA, keyUnLZH, keyUnXXX, keyMyName, keyMyBPS,
    keyCpsPercentage, keyTicArea, keyMailer, keyBrowserFont, keyMainWindowFont, keyNetmailAttr, keyNetmailFlags,
    keyMainWindowRect, keyCfgWindowRect, keyFlags, keyNodelistType, keySemaphoreType, keyReaderPrioLevel,
    keyReaderPrioClass, keyBrowserColors, keyRegion, keyNewFilePattern,
    numberOfKeys
};
// Fails the build when a key is added to only one of the two lists.
static_assert(std::size(keyNames) == numberOfKeys);

const char* const fileName = "Vesk2.Cfg";
const char* const backupName = "Vesk2.Bak";
constexpr long fileBufferSize = 32768;
// Bytes kept of one line; the rest of a longer line is skipped.
constexpr int maxLineLength = 8191;

// Reads the four numbers in the order rectangleText writes them: minX, minY, maxX, maxY. Missing
// numbers are 0.
IRectangle rectangleOf(const char* value)
{
    CValueParts parts(value);
    long x1 = parts.NextNumber();
    long y1 = parts.NextNumber();
    long x2 = parts.NextNumber();
    long y2 = parts.NextNumber();
    return StoredRectangle(x1, y1, x2, y2);
}

// A text that becomes one part of a value must not hold the part separator:
// it would split into two parts when read back.
IString asPart(const IString& text)
{
    IString part(text);
    // The loop ends when indexOf returns 0, meaning no separator is left; each search resumes at
    // the position just replaced.
    for (unsigned long pos = part.indexOf(CValueParts::separator); pos; pos = part.indexOf(CValueParts::separator, pos))
        part[pos] = ' ';
    return part;
}

// Joins the parts of one value with the separator.
class CValueText {
public:
    // Texts pass through asPart, so a separator inside one becomes a blank.
    CValueText& operator<<(const IString& part) { return append(asPart(part)); }
    CValueText& operator<<(long number) { return append(IString(number)); }
    CValueText& operator<<(unsigned long number) { return append(IString(number)); }
    // The last part of a value is read as everything behind the separator before
    // it, so it may hold the separator itself.
    CValueText& rest(const IString& text) { return append(text); }
    operator const char*() const { return m_text; }

private:
    CValueText& append(const IString& part)
    {
        // The separator goes only between parts: parts a, b and c give a, separator, b, separator,
        // c, with none before the first or after the last.
        if (m_parts++)
            m_text += IString(CValueParts::separator);
        m_text += part;
        return *this;
    }

    IString m_text;
    int m_parts = 0;
};

// Example: the default main window 0, 0, 639, 479 gives the four parts 0, 0, 639 and 479, which
// rectangleOf reads back in the same order.
CValueText rectangleText(const IRectangle& rect)
{
    CValueText text;
    text << rect.minX() << rect.minY() << rect.maxX() << rect.maxY();
    return text;
}

// Height comes before width, the order in which setDefaultFont and setMainWinFont read them: face
// System VIO with ISize(7, 15) gives the parts System VIO, 15 and 7.
CValueText fontText(const IString& face, const ISize& size)
{
    CValueText text;
    text << face << size.height() << size.width();
    return text;
}

void appendPair(CValueText& text, const CBrowserColors::Pair& pair)
{
    text << static_cast<unsigned long>(pair.background) << static_cast<unsigned long>(pair.foreground);
}

} // namespace

unsigned CConfig::getKeyValue(const char* key)
{
    // A null or empty key is reported unknown without searching, so the empty first table entry
    // can never match.
    if (!key || !*key)
        return noKey;
    // Linear search from 1 that ignores ASCII case, so mailer, MAILER and Mailer all give the
    // number of Mailer.
    for (unsigned number = 1; number < numberOfKeys; ++number)
        if (IString::compareIgnoringCase(key, keyNames[number]) == 0)
            return number;
    return noKey;
}

const char* CConfig::getKeyName(int number)
{
    // Any number outside 1 to numberOfKeys-1, including 0 and negatives, gives the empty first
    // entry.
    return number > 0 && number < numberOfKeys ? keyNames[number] : keyNames[noKey];
}

bool CConfig::writeCfgItem(IAtomicFile& file, int number, const char* value)
{
    // A line end inside the value would start a line of its own, which would be
    // read as a setting of whatever key it begins with.
    IString line = IString(getKeyName(number)) + IString(CValueParts::separator) + IString(value);
    // CR and LF are replaced separately, so a lone LF is caught too.
    for (char lineEnd : {'\r', '\n'})
        for (unsigned long pos = line.indexOf(lineEnd); pos; pos = line.indexOf(lineEnd, pos))
            line[pos] = ' ';
    return file.write(line + "\r\n");
}

int CConfig::setItem(const char* key, const char* value)
{
    // A null value is treated as empty, so every case below can use text directly.
    const char* text = value ? value : "";
    // Scalar keys overwrite, so when a key appears twice the later line wins. MyAKA, PhoneCharge,
    // TicArea and Region add one entry per line, which is why Read empties those four first.
    switch (getKeyValue(key)) {
    case noKey: return -1;
    case keyBBSListPath: m_bbsListPath = text; break;
    case keyTempListPath: m_tempListPath = text; break;
    case keyNodelistPath: m_nodelistPath = text; break;
    case keyNetmailPath: m_netmailPath = text; break;
    case keyPhoneCharge: addPhoneCharge(text); break;
    case keyInbound: m_inbound = text; break;
    case keyOutbound: m_outbound = text; break;
    case keyLogFile: m_logFile = text; break;
    case keySecureInbound: m_secureInbound = text; break;
    case keySecureOutbound: m_secureOutbound = text; break;
    case keySemaphore: m_semaphore = text; break;
    case keyEditor: m_editor = text; break;
    case keyMyAKA: m_myAKA.addAsLast(CFidoAddr(text)); break;
    case keyTicAKA: m_ticAKA = CFidoAddr(text); break;
    case keyTicPassword: m_ticPassword = text; break;
    case keyUnARJ: m_unARJ = text; break;
    case keyUnZIP: m_unZIP = text; break;
    case keyUnZOO: m_unZOO = text; break;
    case keyUnARC: m_unARC = text; break;
    case keyUnPAK: m_unPAK = text; break;
    case keyUnRAR: m_unRAR = text; break;
    case keyUnLHA: m_unLHA = text; break;
    case keyUnLZH: m_unLZH = text; break;
    case keyUnXXX: m_unXXX = text; break;
    case keyMyName: m_myName = text; break;
    case keyMyBPS: m_myBPS = static_cast<int32_t>(IString(text).asInt()); break;
    case keyCpsPercentage: m_cpsPercentage = static_cast<int32_t>(IString(text).asInt()); break;
    case keyTicArea: addTicArea(text); break;
    case keyMailer: m_mailer = static_cast<int32_t>(IString(text).asInt()); break;
    case keyBrowserFont: setDefaultFont(text); break;
    case keyMainWindowFont: setMainWinFont(text); break;
    // These go through the setters, which keep the low 16 bits, as SetSemaphoreType does below.
    case keyNetmailAttr: SetNetmailAttr(IString(text).asInt()); break;
    case keyNetmailFlags: SetNetmailFlags(IString(text).asInt()); break;
    case keyMainWindowRect: m_mainWindowRect = rectangleOf(text); break;
    case keyCfgWindowRect: m_cfgWindowRect = rectangleOf(text); break;
    case keyFlags: m_flags = static_cast<uint32_t>(IString(text).asInt()); break;
    case keyNodelistType: m_nodelistType = static_cast<int32_t>(IString(text).asInt()); break;
    case keySemaphoreType: SetSemaphoreType(IString(text).asInt()); break;
    case keyReaderPrioLevel: m_readerPrioLevel = static_cast<int32_t>(IString(text).asInt()); break;
    case keyReaderPrioClass: m_readerPrioClass = static_cast<int32_t>(IString(text).asInt()); break;
    case keyBrowserColors: setBrowserColors(text); break;
    case keyRegion: m_region.addAsLast(text); break;
    case keyNewFilePattern: m_newFilePattern = text; break;
    }
    return 0;
}

IString CConfig::FilePath()
{
    return prgInfo.Directory() + fileName;
}

int CConfig::Read()
{
    CFile file(fileBufferSize);
    // A missing file is not an error and leaves m_readError at 0. Any other cause is kept, so that
    // Write later leaves that file alone. Either way, no setting changes.
    if (file.Open(FilePath(), CFile::readOnly) != 0) {
        m_readError = errno == ENOENT ? 0 : errno;
        return -1;
    }
    // Cleared on a successful open, so a file that once failed to open and now opens can be
    // written again.
    m_readError = 0;

    // The collections are emptied only after the file is known to open, so a failed Read keeps the
    // defaults. A file without PhoneCharge lines leaves no tariffs at all.
    m_myAKA.removeAll();
    m_phoneCharge.removeAll();
    m_ticArea.removeAll();
    m_region.removeAll();

    char line[maxLineLength + 1];
    while (file.Gets(line, sizeof line) > 0) {
        char* key = line;
        // Leading separators are skipped, and a line that is empty or holds only separators is
        // ignored.
        while (*key == CValueParts::separator)
            ++key;
        if (!*key)
            continue;
        // The first separator, which splits key from value, is overwritten with a terminator. A
        // line without one is applied with an empty value, and setItem's -1 for an unknown key is
        // ignored, so such lines simply drop out.
        char* value = std::strchr(key, CValueParts::separator);
        if (value)
            *value++ = '\0';
        setItem(key, value ? value : "");
    }
    file.Close();
    return 0;
}

int CConfig::Write()
{
    // Reset first, so a refusal caused by m_readError leaves WriteError at 0.
    m_writeError = 0;
    if (m_readError != 0)
        return 1;
    IAtomicFile file(FilePath(), prgInfo.Directory() + backupName, IFilePermissions::ownerOnly);

    const std::pair<Key, const IString*> texts[] = {
        {keyMyName, &m_myName}, {keyBBSListPath, &m_bbsListPath}, {keyTempListPath, &m_tempListPath},
        {keyInbound, &m_inbound}, {keyOutbound, &m_outbound}, {keyNetmailPath, &m_netmailPath},
        {keyNodelistPath, &m_nodelistPath}, {keyLogFile, &m_logFile}, {keySecureInbound, &m_secureInbound},
        {keySecureOutbound, &m_secureOutbound}, {keySemaphore, &m_semaphore}, {keyEditor, &m_editor},
        {keyUnARJ, &m_unARJ}, {keyUnZIP, &m_unZIP}, {keyUnLZH, &m_unLZH}, {keyUnLHA, &m_unLHA},
        {keyUnZOO, &m_unZOO}, {keyUnRAR, &m_unRAR}, {keyUnARC, &m_unARC}, {keyUnPAK, &m_unPAK},
        {keyUnXXX, &m_unXXX}, {keyTicPassword, &m_ticPassword}, {keyNewFilePattern, &m_newFilePattern},
    };
    for (const auto& [number, text] : texts)
        writeCfgItem(file, number, *text);

    writeCfgItem(file, keyMainWindowRect, rectangleText(m_mainWindowRect));
    writeCfgItem(file, keyCfgWindowRect, rectangleText(m_cfgWindowRect));
    writeCfgItem(file, keyBrowserFont, fontText(m_browserFont, m_browserFontSize));
    writeCfgItem(file, keyMainWindowFont, fontText(m_mainWindowFont, m_mainWindowFontSize));

    const std::pair<Key, long> numbers[] = {
        {keyNetmailAttr, m_netmailAttr}, {keyNetmailFlags, m_netmailFlags}, {keyFlags, long(m_flags)},
        {keyNodelistType, m_nodelistType}, {keySemaphoreType, m_semaphoreType}, {keyMailer, m_mailer},
        {keyCpsPercentage, m_cpsPercentage}, {keyMyBPS, m_myBPS}, {keyReaderPrioLevel, m_readerPrioLevel},
        {keyReaderPrioClass, m_readerPrioClass},
    };
    for (const auto& [number, value] : numbers)
        writeCfgItem(file, number, IString(value));

    // All sixteen colours go on one line, in the pair order setBrowserColors reads them.
    CValueText colors;
    for (const auto& pair : {m_browserColors.TextColor(), m_browserColors.CursorColor(),
                             m_browserColors.AreaHdrColor(), m_browserColors.FileNameColor(),
                             m_browserColors.BlockColor(), m_browserColors.HilitColor(),
                             m_browserColors.HilitCsrColor(), m_browserColors.SelectedColor()})
        appendPair(colors, pair);
    writeCfgItem(file, keyBrowserColors, colors);

    writeCfgItem(file, keyTicAKA, m_ticAKA.AsString());

    // Each TIC area gets its own line. The description is appended with rest, not through asPart,
    // because addTicArea reads it as everything behind the first separator.
    ISortedMap<CTicArea, IString>::Cursor area(m_ticArea);
    forCursor(area) {
        CValueText text;
        text << area.element().Area();
        text.rest(area.element().Description());
        writeCfgItem(file, keyTicArea, text);
    }

    // Addresses are written in list order, so the primary one is still first when Read adds them
    // back one by one.
    ISequence<CFidoAddr>::Cursor aka(m_myAKA);
    forCursor(aka)
        writeCfgItem(file, keyMyAKA, aka.element().AsString());

    ISortedMap<CPhoneCharge, IString>::Cursor charge(m_phoneCharge);
    // Start and end are written as seconds after midnight, the form addPhoneCharge reads: 5:00
    // becomes 18000.
    forCursor(charge) {
        const CPhoneCharge& tariff = charge.element();
        CValueText text;
        text << tariff.Description() << long(tariff.UnitCost()) << long(tariff.UnitLength())
             << long(tariff.Region()) << long(tariff.Days()) << long(tariff.StartTime().asSeconds())
             << long(tariff.EndTime().asSeconds());
        writeCfgItem(file, keyPhoneCharge, text);
    }

    // Regions keep their order too, since a tariff's region number is a position in this list.
    ISequence<IString>::Cursor region(m_region);
    forCursor(region)
        writeCfgItem(file, keyRegion, region.element());

    // errno is taken right after the failed commit, before any other call can change it.
    if (!file.commit()) {
        m_writeError = errno;
        return 1;
    }
    return 0;
}
