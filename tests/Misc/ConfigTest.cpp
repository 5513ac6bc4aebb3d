/*
 * Checks CConfig in three ways: the values a newly built object holds, the 44 default phone
 * tariffs, and how its setters split one text value into fields separated by the '\x01' character.
 * Tests build composite values with Parts, hand them to a setter or an add method, and read the
 * result back through the getters. Each test that changes settings builds its own CConfig, so no
 * case sees another's changes. Only the last test reads the program-wide config object, and only
 * to compare it with the defaults.
 */
#include "Config.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Field separator that the composite setting values in these tests are split on.
const char sep = '\x01';

// Puts sep between the parts but not before the first or after the last. For example {"a", "",
// "b"} gives "a", sep, sep, "b", so an empty part still counts as a field.
std::string Parts(std::initializer_list<std::string> parts)
{
    std::string value;
    bool first = true;
    for (const std::string& part : parts) {
        if (!first)
            value += sep;
        value += part;
        first = false;
    }
    return value;
}

TEST(Config, NewSettingsHoldTheirDefaults)
{
    const CConfig c;

    // Table of numeric getters with their expected defaults, where what names the failing entry in
    // the message. Sizes are split into width and height rows so every check is a plain long
    // comparison.
    const struct {
        const char* what;
        long actual;
        long expected;
    } numbers[] = {
        {"Mailer", c.Mailer(), 2},
        {"NodelistType", c.NodelistType(), 1},
        {"ReaderPrioLevel", c.ReaderPrioLevel(), 31},
        {"ReaderPrioClass", c.ReaderPrioClass(), 2},
        {"CpsPercentage", c.CpsPercentage(), 90},
        {"NetmailAttr", c.NetmailAttr(), 130},
        {"NetmailFlags", c.NetmailFlags(), 0},
        {"SemaphoreType", c.SemaphoreType(), CConfig::semTypeFile},
        {"Flags", static_cast<long>(c.Flags()), static_cast<long>(CConfig::defUseFilesBBS)},
        {"MyBPS", c.MyBPS(), 19200},
        {"BrowserFontSize width", c.BrowserFontSize().width(), 7},
        {"BrowserFontSize height", c.BrowserFontSize().height(), 15},
        {"MainWindowFontSize width", c.MainWindowFontSize().width(), 7},
        {"MainWindowFontSize height", c.MainWindowFontSize().height(), 15},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(n.actual, n.expected) << n.what;

    // actual refers to the IString the getter returns. An expected empty text means the setting
    // starts unset.
    const struct {
        const char* what;
        const IString& actual;
        const char* expected;
    } texts[] = {
        {"MyName", c.MyName(), "Vesk/2-User"},
        {"LogFile", c.LogFile(), "VESK2.LOG"},
        {"Editor", c.Editor(), "E.EXE %F"},
        {"BrowserFont", c.BrowserFont(), "System VIO"},
        {"MainWindowFont", c.MainWindowFont(), "System VIO"},
        {"NewFilePattern", c.NewFilePattern(), "[0-9][*+] [\\[(]?"},
        {"NodelistPath", c.NodelistPath(), ""},
        {"NetmailPath", c.NetmailPath(), ""},
        {"Inbound", c.Inbound(), ""},
        {"Outbound", c.Outbound(), ""},
        {"Semaphore", c.Semaphore(), ""},
        {"SecureInbound", c.SecureInbound(), ""},
        {"SecureOutbound", c.SecureOutbound(), ""},
        {"BBSListPath", c.BBSListPath(), ""},
        {"TempListPath", c.TempListPath(), ""},
        {"TicPassword", c.TicPassword(), ""},
    };
    for (const auto& t : texts)
        EXPECT_STREQ(t.actual, t.expected) << t.what;

    // The TIC address and the one own address differ only in the net, 9999 against 999.
    EXPECT_EQ(c.TicAKA(), CFidoAddr(9, 9999, 999, 9, ""));
    ASSERT_EQ(c.MyAKA().numberOfElements(), 1u);
    EXPECT_EQ(c.MyAKA().firstElement(), CFidoAddr(9, 999, 999, 9, ""));
    EXPECT_TRUE(c.TicArea().isEmpty());
    // The four region names must come in this order. Positions in the collection start at 1, hence
    // i + 1.
    ASSERT_EQ(c.Region().numberOfElements(), 4u);
    const char* regions[] = {"City-Tarif", "Region 50", "Region 200", "Fernzone"};
    for (unsigned long i = 0; i < 4; ++i)
        EXPECT_STREQ(c.Region().elementAtPosition(i + 1), regions[i]);
    EXPECT_EQ(c.MainWindowRect(), IRectangle(0, 0, 639, 479));
    // The config window rectangle starts as a default-constructed one, and the browser colours
    // match those of a new CBrowserColors.
    EXPECT_EQ(c.CfgWindowRect(), IRectangle());
    EXPECT_EQ(c.BrowserColors().TextColor(), CBrowserColors().TextColor());
    EXPECT_EQ(c.BrowserColors().FileNameColor(), CBrowserColors().FileNameColor());
}

TEST(Config, DefaultTariffsAreFortyFourDistinctEntriesInDescriptionOrder)
{
    const CConfig c;
    const auto& tariffs = c.PhoneCharge();
    // 44 is 4 + 4 for region 0 plus 6 + 6 for each of the other three regions, as the count table
    // below checks.
    ASSERT_EQ(tariffs.numberOfElements(), 44u);

    std::set<std::string> descriptions;
    int perRegionAndDays[4][2] = {};
    // A cursor walks the map in key order. Requiring each description to be strictly greater than
    // the one before proves the order and that no two are equal.
    IString previous;
    ISortedMap<CPhoneCharge, IString>::Cursor cursor(tariffs);
    forCursor(cursor) {
        const CPhoneCharge& t = cursor.element();
        EXPECT_LT(previous, t.Description());
        previous = t.Description();
        descriptions.insert(std::string(t.Description()));
        EXPECT_EQ(t.UnitCost(), 12) << t.Description();
        EXPECT_GT(t.UnitLength(), 0) << t.Description();
        // ASSERT stops the test before perRegionAndDays is indexed with a region or day kind
        // outside its 4 by 2 range.
        ASSERT_TRUE(t.Region() >= 0 && t.Region() < 4 && t.Days() >= 0 && t.Days() < 2) << t.Description();
        ++perRegionAndDays[t.Region()][t.Days()];
    }
    // The set confirms that the 44 descriptions are also distinct as plain strings.
    EXPECT_EQ(descriptions.size(), 44u);
    const int expected[4][2] = {{4, 4}, {6, 6}, {6, 6}, {6, 6}};
    for (int region = 0; region < 4; ++region)
        for (int days = 0; days < 2; ++days)
            EXPECT_EQ(perRegionAndDays[region][days], expected[region][days]) << region << "/" << days;

    // Rows whose descriptions carry odd spacing, and windows over midnight.
    const struct {
        const char* description;
        int unitLength, region, days, start, end;
    } rows[] = {
        {"City, sonn-/feiertags, 18:00 -21:00", 1500, 0, 1, 18, 21},
        {"City, sonn-/feiertags, 21:00 - 5:00", 2400, 0, 1, 21, 5},
        {"Region  50, sonn-/feiertags, 9:00 - 12:00", 260, 1, 1, 9, 12},
        {"Region 200, sonn-/feiertags, 21:00 - 2:00", 300, 2, 1, 21, 2},
        {"Fernzone, sonn-/feiertags, 18:00 - 21:00", 125, 3, 1, 18, 21},
        {"City-Tarif, wochentags, 21:00 -  5:00 Uhr", 2400, 0, 0, 21, 5},
        {"Region  50, wochentags, 2:00 -  5:00 Uhr", 600, 1, 0, 2, 5},
        {"Fernzone, wochentags, 21:00 - 2:00 Uhr", 250, 3, 0, 21, 2},
    };
    // Each row is looked up by its exact description, double blanks included. An end hour below
    // the start hour, as 21 to 5, is a window that runs past midnight.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.description);
        ASSERT_TRUE(tariffs.containsElementWithKey(row.description));
        const CPhoneCharge& t = tariffs.elementWithKey(row.description);
        EXPECT_EQ(t.UnitLength(), row.unitLength);
        EXPECT_EQ(t.Region(), row.region);
        EXPECT_EQ(t.Days(), row.days);
        EXPECT_EQ(t.StartTime(), ITime(row.start, 0));
        EXPECT_EQ(t.EndTime(), ITime(row.end, 0));
    }
}

TEST(Config, UnpackerTemplatesUseTheThreePlaceholders)
{
    const CConfig c;
    // Every unpacker command template must contain all three placeholders and must not name a .EXE
    // file.
    for (const IString* command : {&c.UnARJ(), &c.UnRAR(), &c.UnZOO(), &c.UnZIP(), &c.UnLZH(), &c.UnLHA(),
                                   &c.UnPAK(), &c.UnARC(), &c.UnXXX()}) {
        SCOPED_TRACE(static_cast<const char*>(*command));
        EXPECT_TRUE(command->includes("%A"));
        EXPECT_TRUE(command->includes("%F"));
        EXPECT_TRUE(command->includes("%T"));
        EXPECT_FALSE(command->includes(".EXE"));
    }
}

TEST(Config, FontValuesGiveFaceHeightAndWidth)
{
    // A font value is face, height, width in that order, while the expected columns list width
    // before height. Missing fields read as 0, a blank before a number is skipped, and text that
    // is no number, as "x", reads as 0.
    const struct {
        std::string value;
        const char* face;
        long width, height;
    } cases[] = {
        {Parts({"Courier", "12", "8"}), "Courier", 8, 12},
        {"Courier", "Courier", 0, 0},
        {Parts({"Helv", " 10"}), "Helv", 0, 10},
        {Parts({"", "x", "-3"}), "", -3, 0},
        {"", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CConfig config;
        // Both font setters must parse a value the same way, so each case goes through each of
        // them on a fresh CConfig.
        config.setDefaultFont(c.value.c_str());
        EXPECT_STREQ(config.BrowserFont(), c.face);
        EXPECT_EQ(config.BrowserFontSize(), ISize(c.width, c.height));
        config.setMainWinFont(c.value.c_str());
        EXPECT_STREQ(config.MainWindowFont(), c.face);
        EXPECT_EQ(config.MainWindowFontSize(), ISize(c.width, c.height));
    }
}

TEST(Config, ColourValueSetsThePairsInItsOwnOrder)
{
    using Pair = CBrowserColors::Pair;
    CConfig config;
    const CBrowserColors before = config.BrowserColors();
    config.setBrowserColors("");
    EXPECT_EQ(config.BrowserColors().BlockColor(), before.BlockColor()) << "an empty value changes nothing";

    // Sixteen numbers fill the eight pairs two at a time, in the order checked below. The last
    // one, 257, becomes 1 because 257 - 256 = 1.
    config.setBrowserColors(Parts({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                                   "257"}).c_str());
    const CBrowserColors& all = config.BrowserColors();
    EXPECT_EQ(all.TextColor(), (Pair{1, 2}));
    EXPECT_EQ(all.CursorColor(), (Pair{3, 4}));
    EXPECT_EQ(all.AreaHdrColor(), (Pair{5, 6}));
    EXPECT_EQ(all.FileNameColor(), (Pair{7, 8}));
    EXPECT_EQ(all.BlockColor(), (Pair{9, 10}));
    EXPECT_EQ(all.HilitColor(), (Pair{11, 12}));
    EXPECT_EQ(all.HilitCsrColor(), (Pair{13, 14}));
    EXPECT_EQ(all.SelectedColor(), (Pair{15, 1})) << "a colour keeps the low eight bits";

    // With only eight numbers, the first four pairs are set and the other four drop to {0, 0}
    // rather than keeping their earlier values.
    config.setBrowserColors(Parts({"1", "2", "3", "4", "5", "6", "7", "8"}).c_str());
    const CBrowserColors& eight = config.BrowserColors();
    EXPECT_EQ(eight.TextColor(), (Pair{1, 2}));
    EXPECT_EQ(eight.FileNameColor(), (Pair{7, 8}));
    for (const Pair& missing : {eight.BlockColor(), eight.HilitColor(), eight.HilitCsrColor(), eight.SelectedColor()})
        EXPECT_EQ(missing, (Pair{0, 0}));
}

TEST(Config, TariffValueAddsOneEntryTakingSecondsAsTimeOfDay)
{
    // Fields are description, unit cost, unit length, region, days, start and end. The start in
    // seconds is taken modulo a day: 90000 - 86400 = 3600, -3600 + 86400 = 82800, and an empty
    // start is 0.
    const struct {
        const char* start;
        unsigned long seconds;
    } cases[] = {
        {"3600", 3600},
        {"90000", 3600},   // a day later is the same time of day
        {"-3600", 82800},  // counted back from midnight
        {"86399", 86399},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        CConfig config;
        // The default tariffs are removed first, so the added entry is the only one and
        // firstElement finds it.
        config.PhoneCharge().removeAll();
        config.addPhoneCharge(Parts({"Nacht", "23", "600", "2", "1", c.start, "7200"}).c_str());
        ASSERT_EQ(config.PhoneCharge().numberOfElements(), 1u);
        const CPhoneCharge& t = config.PhoneCharge().firstElement();
        EXPECT_STREQ(t.Description(), "Nacht");
        EXPECT_EQ(t.UnitCost(), 23);
        EXPECT_EQ(t.UnitLength(), 600);
        EXPECT_EQ(t.Region(), 2);
        EXPECT_EQ(t.Days(), 1);
        EXPECT_EQ(t.StartTime().asSeconds(), c.seconds);
        EXPECT_EQ(t.EndTime().asSeconds(), 7200u);
    }
}

TEST(Config, TariffWithAPresentDescriptionKeepsThePresentOne)
{
    CConfig config;
    const char* description = "City, sonn-/feiertags, 5:00 - 9:00";
    // This description already belongs to a default tariff. Adding it again with another cost,
    // length and region leaves the count at 44 and the stored entry unchanged. The second pass
    // shows that a different region does not make it a new entry either.
    for (const char* region : {"0", "3"}) {
        SCOPED_TRACE(region);
        config.addPhoneCharge(Parts({description, "99", "1", region, "0", "0", "0"}).c_str());
        EXPECT_EQ(config.PhoneCharge().numberOfElements(), 44u);
        const CPhoneCharge& t = config.PhoneCharge().elementWithKey(description);
        EXPECT_EQ(t.UnitCost(), 12);
        EXPECT_EQ(t.UnitLength(), 1500);
        EXPECT_EQ(t.Region(), 0);
    }
}

TEST(Config, TicAreaValueKeepsTheRestAsDescription)
{
    CConfig config;
    config.addTicArea("UTILS");
    // The first field is the area key. Everything after the first separator, later separators
    // included, becomes the description.
    config.addTicArea(Parts({"GAMES", "Spiele", "und mehr"}).c_str());
    // UTILS is already present, so this entry is dropped and that area's description stays empty.
    config.addTicArea(Parts({"UTILS", "second"}).c_str());

    ASSERT_EQ(config.TicArea().numberOfElements(), 2u);
    EXPECT_STREQ(config.TicArea().elementWithKey("UTILS").Description(), "") << "the first one stays";
    EXPECT_EQ(std::string(config.TicArea().elementWithKey("GAMES").Description()), Parts({"Spiele", "und mehr"}));
}

TEST(Config, OwnAddressesKeepDuplicatesInOrder)
{
    CConfig config;
    // A new CConfig holds one own address, 9:999/999.9, so adding it again gives three entries
    // with a duplicate at position 3.
    config.MyAKA().addAsLast(CFidoAddr("2:240/5"));
    config.MyAKA().addAsLast(CFidoAddr("9:999/999.9"));
    ASSERT_EQ(config.MyAKA().numberOfElements(), 3u);
    EXPECT_EQ(config.MyAKA().elementAtPosition(2), CFidoAddr("2:240/5"));
    EXPECT_EQ(config.MyAKA().elementAtPosition(3), config.MyAKA().elementAtPosition(1));
}

TEST(Config, SixteenBitSettingsKeepTheLowBits)
{
    CConfig config;
    // The setters return the config, so they chain. Only the low 16 bits are kept: 65666 - 65536 =
    // 130, 0x10003 gives 3, and 65537 gives 1.
    config.SetNetmailAttr(65666).SetNetmailFlags(0x10003).SetSemaphoreType(65537);
    EXPECT_EQ(config.NetmailAttr(), 130);
    EXPECT_EQ(config.NetmailFlags(), 3);
    EXPECT_EQ(config.SemaphoreType(), 1);
}

TEST(Config, GlobalSettingsStartWithTheDefaults)
{
    // The program-wide config object must start with the same defaults as a newly built CConfig.
    EXPECT_EQ(config.PhoneCharge().numberOfElements(), 44u);
    EXPECT_EQ(config.Mailer(), 2);
    EXPECT_STREQ(config.MyName(), "Vesk/2-User");
}

} // namespace
