/*
 * Gives every program-wide setting its default and parses the compound values of the settings file
 * into members. The constructor zeroes the plain numbers and then calls SetDefaults, which also
 * empties and refills the four collections, so it can be called again to reset everything. The
 * parsers each take one value whose parts are split by CValueParts' separator; setItem calls them
 * one file line at a time, and addPhoneCharge and addTicArea add to their maps while the others
 * overwrite.
 */
#include "Config.h"

#include "ITime.h"
#include "ValueParts.h"

#include <cstring>

namespace {

// Region numbers are positions in this list, so the tariffs below refer to City-Tarif as 0 and
// Fernzone as 3; SetDefaults adds the names in this order.
const char* const defaultRegions[] = {"City-Tarif", "Region 50", "Region 200", "Fernzone"};

// The default unpackers are the Debian programs that stand in for the OS/2 ones:
// unzip keeps the member's path and overwrites as UNZIP.EXE -o did; arj
// extracts like UNARJ.EXE e (without paths); unar keeps paths like LH32.EXE X
// and reads RAR, ZOO, ARC and PAK and, like GUS.EXE, every other kind.
// LHA and LZH go to 7-Zip with the kind named: it matches a member by the name
// the archive stores (lhasa turns names of archives made on MS-DOS into lower
// case), keeps its folders like LH32.EXE X, and never guesses the kind from
// the first bytes, which in about one level-0 archive in a hundred read as a
// compress or gzip mark to unar, which then extracted nothing. "--" ends its
// options and list files ("@name").
const char* const defaultUnZIP = "unzip -o %A %F -d %T";
const char* const defaultUnARJ = "arj e -y %A %T/ %F";
const char* const defaultUnar = "unar -f -D -o %T %A %F";
const char* const defaultUnLha = "7z x -tlzh -y -aoa -bd -o%T -- %A %F";

// One default tariff: region is a position in defaultRegions, days is weekdays or weekend below,
// and the two hours are whole hours that SetDefaults turns into times on the full hour.
struct DefaultTariff {
    const char* description;
    int unitLength;
    int region;
    int days;
    int startHour;
    int endHour;
};

// Every default tariff gets this same unit cost; only the unit length differs between them.
constexpr int defaultUnitCost = 12;
constexpr int weekdays = 0;
constexpr int weekend = 1;

// Twenty-two weekend and twenty-two weekday entries. An end hour below the start hour, such as 21
// to 5, is the period running across midnight, as its description reads. Each description is
// distinct, because the map keeps one tariff per description.
const DefaultTariff defaultTariffs[] = {
    {"City, sonn-/feiertags, 5:00 - 9:00", 1500, 0, weekend, 5, 9},
    {"City, sonn-/feiertags, 9:00 - 18:00", 900, 0, weekend, 9, 18},
    {"City, sonn-/feiertags, 18:00 -21:00", 1500, 0, weekend, 18, 21},
    {"City, sonn-/feiertags, 21:00 - 5:00", 2400, 0, weekend, 21, 5},
    {"Region  50, sonn-/feiertags, 5:00 - 9:00", 450, 1, weekend, 5, 9},
    {"Region  50, sonn-/feiertags, 9:00 - 12:00", 260, 1, weekend, 9, 12},
    {"Region  50, sonn-/feiertags, 12:00 - 18:00", 300, 1, weekend, 12, 18},
    {"Region  50, sonn-/feiertags, 18:00 - 21:00", 450, 1, weekend, 18, 21},
    {"Region  50, sonn-/feiertags, 21:00 - 2:00", 2400, 1, weekend, 21, 2},
    {"Region  50, sonn-/feiertags, 2:00 - 5:00", 1200, 1, weekend, 2, 5},
    {"Region 200, sonn-/feiertags, 5:00 - 9:00", 215, 2, weekend, 5, 9},
    {"Region 200, sonn-/feiertags, 9:00 - 12:00", 120, 2, weekend, 9, 12},
    {"Region 200, sonn-/feiertags, 12:00 - 18:00", 135, 2, weekend, 12, 18},
    {"Region 200, sonn-/feiertags, 18:00 - 21:00", 215, 2, weekend, 18, 21},
    {"Region 200, sonn-/feiertags, 21:00 - 2:00", 300, 2, weekend, 21, 2},
    {"Region 200, sonn-/feiertags, 2:00 - 5:00", 1200, 2, weekend, 2, 5},
    {"Fernzone, sonn-/feiertags, 5:00 - 9:00", 200, 3, weekend, 5, 9},
    {"Fernzone, sonn-/feiertags, 9:00 - 12:00", 115, 3, weekend, 9, 12},
    {"Fernzone, sonn-/feiertags, 12:00 - 18:00", 135, 3, weekend, 12, 18},
    {"Fernzone, sonn-/feiertags, 18:00 - 21:00", 125, 3, weekend, 18, 21},
    {"Fernzone, sonn-/feiertags, 21:00 - 2:00", 250, 3, weekend, 21, 2},
    {"Fernzone, sonn-/feiertags, 2:00 - 5:00", 1200, 3, weekend, 2, 5},
    {"City-Tarif, wochentags, 5:00 -  9:00 Uhr", 1500, 0, weekdays, 5, 9},
    {"City-Tarif, wochentags, 9:00 - 18:00 Uhr", 1500, 0, weekdays, 9, 18},
    {"City-Tarif, wochentags, 18:00 - 21:00 Uhr", 1500, 0, weekdays, 18, 21},
    {"City-Tarif, wochentags, 21:00 -  5:00 Uhr", 2400, 0, weekdays, 21, 5},
    {"Region  50, wochentags, 5:00 -  9:00 Uhr", 450, 1, weekdays, 5, 9},
    {"Region  50, wochentags, 9:00 - 12:00 Uhr", 450, 1, weekdays, 9, 12},
    {"Region  50, wochentags, 12:00 - 18:00 Uhr", 450, 1, weekdays, 12, 18},
    {"Region  50, wochentags, 18:00 - 21:00 Uhr", 450, 1, weekdays, 18, 21},
    {"Region  50, wochentags, 21:00 -  2:00 Uhr", 600, 1, weekdays, 21, 2},
    {"Region  50, wochentags, 2:00 -  5:00 Uhr", 600, 1, weekdays, 2, 5},
    {"Region 200, wochentags, 5:00 -  9:00 Uhr", 215, 2, weekdays, 5, 9},
    {"Region 200, wochentags, 9:00 - 12:00 Uhr", 215, 2, weekdays, 9, 12},
    {"Region 200, wochentags, 12:00 - 18:00 Uhr", 215, 2, weekdays, 12, 18},
    {"Region 200, wochentags, 18:00 - 21:00 Uhr", 215, 2, weekdays, 18, 21},
    {"Region 200, wochentags, 21:00 -  2:00 Uhr", 300, 2, weekdays, 21, 2},
    {"Region 200, wochentags, 2:00 -  5:00 Uhr", 300, 2, weekdays, 2, 5},
    {"Fernzone, wochentags, 5:00 -  9:00 Uhr", 200, 3, weekdays, 5, 9},
    {"Fernzone, wochentags, 9:00 - 12:00 Uhr", 200, 3, weekdays, 9, 12},
    {"Fernzone, wochentags, 12:00 - 18:00 Uhr", 200, 3, weekdays, 12, 18},
    {"Fernzone, wochentags, 18:00 - 21:00 Uhr", 200, 3, weekdays, 18, 21},
    {"Fernzone, wochentags, 21:00 - 2:00 Uhr", 250, 3, weekdays, 21, 2},
    {"Fernzone, wochentags, 2:00 - 5:00 Uhr", 250, 3, weekdays, 2, 5},
};

// Keeps the low eight bits of a number read from the file, so 257 becomes colour number 1, then
// casts it to a colour.
IColor::Color colorOf(long number)
{
    return static_cast<IColor::Color>(static_cast<uint8_t>(number));
}

} // namespace

// The plain numbers are zeroed first so that none holds an indeterminate value; SetDefaults then
// gives them their real defaults.
CConfig::CConfig()
    : m_mailer(0), m_nodelistType(0), m_readerPrioLevel(0), m_readerPrioClass(0), m_cpsPercentage(0),
      m_netmailAttr(0), m_netmailFlags(0), m_semaphoreType(0), m_flags(0), m_myBPS(0)
{
    SetDefaults();
}

CConfig::~CConfig() = default;

void CConfig::SetDefaults()
{
    // Emptying before adding makes a repeated call give exactly four regions instead of appending
    // another four.
    m_region.removeAll();
    for (const char* name : defaultRegions)
        m_region.addAsLast(name);

    m_myName = "Vesk/2-User";
    m_logFile = "VESK2.LOG";
    m_editor = "E.EXE %F";
    m_unARJ = defaultUnARJ;
    m_unRAR = defaultUnar;
    m_unZOO = defaultUnar;
    m_unZIP = defaultUnZIP;
    m_unLZH = defaultUnLha;
    m_unLHA = defaultUnLha;
    m_unPAK = defaultUnar;
    m_unARC = defaultUnar;
    m_unXXX = defaultUnar;
    for (IString* path : {&m_bbsListPath, &m_tempListPath, &m_inbound, &m_outbound, &m_netmailPath,
                          &m_nodelistPath, &m_secureInbound, &m_secureOutbound, &m_semaphore, &m_ticPassword})
        *path = "";

    m_netmailAttr = 130;
    m_netmailFlags = 0;
    m_flags = defUseFilesBBS;
    m_nodelistType = nodelistVersion7;
    m_mailer = mailerBinkleyTerm;
    m_semaphoreType = semTypeFile;
    m_cpsPercentage = 90;
    m_myBPS = 19200;

    m_ticAKA = CFidoAddr("9:9999/999.9");

    m_browserFont = "System VIO";
    m_mainWindowFont = "System VIO";
    m_browserFontSize = ISize(7, 15);
    m_mainWindowFontSize = ISize(7, 15);

    m_mainWindowRect = IRectangle(0, 0, 639, 479);

    m_readerPrioLevel = 31;
    m_readerPrioClass = 2;

    // Assigning a freshly built set restores all eight colour pairs to the constructor's defaults
    // at once.
    m_browserColors = CBrowserColors();

    m_newFilePattern = "[0-9][*+] [\\[(]?";

    m_ticArea.removeAll();

    // The own-address list starts with exactly one address, which is therefore the primary one.
    m_myAKA.removeAll();
    m_myAKA.addAsLast(CFidoAddr("9:999/999.9"));

    // Each default tariff becomes a CPhoneCharge keyed by its description, with its hours turned
    // into ITime values on the full hour; for example, 21 and 5 become 21:00 and 5:00.
    m_phoneCharge.removeAll();
    for (const DefaultTariff& tariff : defaultTariffs)
        m_phoneCharge.add(CPhoneCharge(tariff.description, defaultUnitCost, tariff.unitLength, tariff.region,
                                       tariff.days, ITime(tariff.startHour, 0), ITime(tariff.endHour, 0)));
}

void CConfig::addPhoneCharge(const char* value)
{
    // Parts are taken in order, so a value with fewer than seven parts sets the later fields to 0
    // or empty. Example: a description followed by 12, 1500, 0, 1, 18000 and 32400 gives unit cost
    // 12, unit length 1500, region 0, days 1, start 5:00 and end 9:00.
    CValueParts parts(value);
    CPhoneCharge charge;
    charge.SetDescription(parts.NextText());
    charge.SetUnitCost(static_cast<int>(parts.NextNumber()));
    charge.SetUnitLength(static_cast<int>(parts.NextNumber()));
    charge.SetRegion(static_cast<int>(parts.NextNumber()));
    charge.SetDays(static_cast<int>(parts.NextNumber()));
    charge.SetStartTime(ITime(parts.NextNumber()));
    charge.SetEndTime(ITime(parts.NextNumber()));
    // The map holds one tariff per description: the one already there stays,
    // also when the newcomer names another region.
    if (!m_phoneCharge.containsElementWithKey(charge.Description()))
        m_phoneCharge.add(charge);
}

void CConfig::addTicArea(const char* value)
{
    // The area name is read first; Rest then returns everything behind it unsplit, so the
    // description may contain the separator itself.
    CValueParts parts(value);
    IString area = parts.NextText();
    m_ticArea.add(CTicArea(area, parts.Rest()));
}

void CConfig::setDefaultFont(const char* value)
{
    // The file stores height before width while ISize takes width first, so the parts System VIO,
    // 15 and 7 give a cell 7 wide and 15 high.
    CValueParts parts(value);
    m_browserFont = parts.NextText();
    long height = parts.NextNumber();
    long width = parts.NextNumber();
    m_browserFontSize = ISize(width, height);
}

void CConfig::setMainWinFont(const char* value)
{
    CValueParts parts(value);
    m_mainWindowFont = parts.NextText();
    long height = parts.NextNumber();
    long width = parts.NextNumber();
    m_mainWindowFontSize = ISize(width, height);
}

void CConfig::setBrowserColors(const char* value)
{
    if (!value || !*value)
        return;
    CValueParts parts(value);
    // Sixteen numbers fill the array row by row, background then foreground for each pair. Missing
    // numbers read as 0, so a short value sets the later pairs to colour 0.
    IColor::Color pair[8][2];
    for (auto& colors : pair)
        for (auto& color : colors)
            color = colorOf(parts.NextNumber());
    // Rows map to pairs in the order Text, Cursor, AreaHdr, FileName, Block, Hilit, HilitCsr,
    // Selected, which is the order Write emits them in. Changing only one side would swap colours
    // on the next read.
    m_browserColors.SetTextColor(pair[0][0], pair[0][1]);
    m_browserColors.SetCursorColor(pair[1][0], pair[1][1]);
    m_browserColors.SetAreaHdrColor(pair[2][0], pair[2][1]);
    m_browserColors.SetFileNameColor(pair[3][0], pair[3][1]);
    m_browserColors.SetBlockColor(pair[4][0], pair[4][1]);
    m_browserColors.SetHilitColor(pair[5][0], pair[5][1]);
    m_browserColors.SetHilitCsrColor(pair[6][0], pair[6][1]);
    m_browserColors.SetSelectedColor(pair[7][0], pair[7][1]);
}
