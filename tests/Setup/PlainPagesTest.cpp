/*
 * Covers the setup pages that hold only fields and boxes: paths, unpackers, options and browser.
 * Each test sets config, opens, edits controls by raw id, then either runs a page's ReadData or
 * closes, and checks config or readBack's settings. Several pages write into the same flag word,
 * and the cases below check that a page keeps bits it does not display.
 */
#include "SetupFixture.h"

#include "DialogDriver.h"
#include "WindowMessages.h"

#include <QLineEdit>
#include <QSpinBox>

namespace {

class PlainPagesTest : public SetupFixture {};

TEST_F(PlainPagesTest, PathsAreShownAndStoredAsDirectories)
{
    // Pairs each field id with the config setter and getter for that path, through member function
    // pointers.
    struct Path {
        unsigned long field;
        CConfig& (CConfig::*set)(const char*);
        const IString& (CConfig::*get)() const;
    };
    const Path paths[] = {
        {260, &CConfig::SetBBSListPath, &CConfig::BBSListPath},
        {261, &CConfig::SetTempListPath, &CConfig::TempListPath},
        {262, &CConfig::SetNodelistPath, &CConfig::NodelistPath},
        {263, &CConfig::SetNetmailPath, &CConfig::NetmailPath},
        {264, &CConfig::SetInbound, &CConfig::Inbound},
        {265, &CConfig::SetOutbound, &CConfig::Outbound},
        {228, &CConfig::SetSecureInbound, &CConfig::SecureInbound},
        {229, &CConfig::SetSecureOutbound, &CConfig::SecureOutbound},
    };
    // Each path embeds its field id, so a field wired to the wrong setting shows up as the wrong
    // number.
    for (const Path& path : paths)
        (config.*path.set)(IString::format("/ftn/%lu/", path.field));
    open();
    for (const Path& path : paths) {
        EXPECT_EQ(DialogDriver::text(page(pathsPage), path.field), IString::format("/ftn/%lu/", path.field));
        // Typed without leaving the field, so the field has not tidied it.
        DialogDriver::setText(page(pathsPage), path.field, IString::format(" new/%lu ", path.field));
    }
    // The secure outbound field is emptied to check that an empty path gets no trailing slash.
    DialogDriver::setText(page(pathsPage), 229, "");
    page(pathsPage).ReadData();
    for (const Path& path : paths) {
        if (path.field != 229) {
            // Stored paths are trimmed and get a trailing slash, so " new/264 " becomes
            // "new/264/".
            EXPECT_EQ((config.*path.get)(), IString::format("new/%lu/", path.field)) << path.field;
        }
    }
    EXPECT_STREQ(config.SecureOutbound(), "") << "an empty directory stays empty";
}

TEST_F(PlainPagesTest, UnpackerTemplatesAndTheirTwoOptions)
{
    config.SetUnRAR("unrar x %A %F %T/").SetUnXXX("");
    struct Case {
        uint32_t flags;
        bool autoUnpack;  // box 297
        bool background;  // box 372
        bool switchBoth;
        uint32_t stored;
        const char* why;
    };
    // Boxes 297 and 372 follow the bits 0x24: with both bits clear, 297 is off and 372 is on, and
    // with both set it is the reverse. Switching both boxes toggles those bits, so 0x0B becomes
    // 0x0B | 0x24 = 0x2F, and 0x24 becomes 0x00.
    const Case cases[] = {
        {0x00, false, true, false, 0x00, "no bits: unpackers in the background"},
        {0x3F, true, false, false, 0x3F, "all bits kept as shown"},
        {0x24, true, false, true, 0x00, "both boxes switched"},
        {0x0B, false, true, true, 0x2F, "other bits untouched"},
    };
    for (const Case& c : cases) {
        config.SetFlags(c.flags);
        open();
        EXPECT_EQ(DialogDriver::text(page(unpackersPage), 277), "unrar x %A %F %T/");
        EXPECT_EQ(DialogDriver::isChecked(page(unpackersPage), 297), c.autoUnpack) << c.why;
        EXPECT_EQ(DialogDriver::isChecked(page(unpackersPage), 372), c.background) << c.why;
        if (c.switchBoth) {
            DialogDriver::setChecked(page(unpackersPage), 297, !c.autoUnpack);
            DialogDriver::setChecked(page(unpackersPage), 372, !c.background);
        }
        // Every case edits field 282 and leaves 277 alone, so one template's edit must not disturb
        // another.
        DialogDriver::setText(page(unpackersPage), 282, "7z x %A");
        page(unpackersPage).ReadData();
        EXPECT_EQ(config.Flags(), c.stored) << c.why;
        EXPECT_STREQ(config.UnXXX(), "7z x %A");
        EXPECT_STREQ(config.UnRAR(), "unrar x %A %F %T/");
        close();
    }
}

TEST_F(PlainPagesTest, OptionsKeepOnlyTheNetmailBitsTheyShow)
{
    struct Case {
        uint16_t attr;
        uint16_t flags;
        uint16_t storedAttr;
        uint16_t storedFlags;
        const char* why;
    };
    // In every case the stored attribute gains 0x0901. For example, 130 is 0x0082, shown on boxes
    // 104 and 290, and it comes back as 0x0082 | 0x0901 = 0x0983. Bits without a box, such as
    // attribute 0x0010 or flag 4, are dropped.
    const Case cases[] = {
        {130, 0, 0x0983, 0, "crash and kill shown; private, local and file request added"},
        {0x0010, 0, 0x0901, 0, "file attached dropped"},
        {0x0200, 3, 0x0B01, 3, "hold, direct and immediate"},
        {0, 4, 0x0901, 0, "an unknown flag dropped"},
    };
    for (const Case& c : cases) {
        config.SetNetmailAttr(c.attr).SetNetmailFlags(c.flags);
        open();
        EXPECT_EQ(DialogDriver::isChecked(page(optionsPage), 104), (c.attr & 0x0002) != 0) << c.why;
        EXPECT_EQ(DialogDriver::isChecked(page(optionsPage), 103), (c.attr & 0x0200) != 0) << c.why;
        EXPECT_EQ(DialogDriver::isChecked(page(optionsPage), 290), (c.attr & 0x0080) != 0) << c.why;
        EXPECT_EQ(DialogDriver::isChecked(page(optionsPage), 106), (c.flags & 0x0001) != 0) << c.why;
        EXPECT_EQ(DialogDriver::isChecked(page(optionsPage), 105), (c.flags & 0x0002) != 0) << c.why;
        page(optionsPage).ReadData();
        EXPECT_EQ(config.NetmailAttr(), c.storedAttr) << c.why;
        EXPECT_EQ(config.NetmailFlags(), c.storedFlags) << c.why;
        close();
    }
}

TEST_F(PlainPagesTest, OptionsStoreTheRestAsTheyStand)
{
    config.SetFlags(0x3F).SetCpsPercentage(90).SetLogFile("VESK2.LOG").SetTicPassword("geheim");
    config.SetTicAKA(CFidoAddr("2:240/5"));
    config.MyAKA().removeAll();
    config.MyAKA().addAsLast(CFidoAddr("2:240/1"));
    open();
    CSetupPage& options = page(optionsPage);
    EXPECT_EQ(qobject_cast<QSpinBox*>(DialogDriver::control(options, 272))->value(), 90);
    EXPECT_EQ(qobject_cast<QLineEdit*>(DialogDriver::control(options, 302))->echoMode(), QLineEdit::Password);
    EXPECT_EQ(DialogDriver::text(options, 302), "geheim");
    EXPECT_EQ(DialogDriver::text(options, 303), "2:240/5");
    EXPECT_TRUE(DialogDriver::isChecked(options, 298));

    DialogDriver::setChecked(options, 298, false);
    qobject_cast<QSpinBox*>(DialogDriver::control(options, 272))->setValue(75);
    DialogDriver::setText(options, 310, "/var/log/vesk2.log");
    // A bare 5, typed without leaving the field, is stored as 0:0/5.
    DialogDriver::setText(options, 303, "5");
    options.ReadData();
    // With box 298 unchecked and a log file typed, 0x3F becomes 0x36, which clears the bits 0x09.
    EXPECT_EQ(config.Flags(), 0x36u) << "log and FILES.BBS bits cleared, the rest kept";
    EXPECT_EQ(config.CpsPercentage(), 75);
    EXPECT_STREQ(config.LogFile(), "/var/log/vesk2.log");
    EXPECT_STREQ(config.TicAKA().AsString(), "0:0/5") << "not completed while the field was not left";
    // The password field is not edited, so it is stored unchanged.
    EXPECT_STREQ(config.TicPassword(), "geheim");
}

TEST_F(PlainPagesTest, CancelBringsTheOptionBoxesBack)
{
    config.SetNetmailAttr(0x0002);
    open();
    // Every box except 104 is flipped from its state at open. Cancel has to bring 104 back
    // checked, from attr 0x0002, and the four asserted boxes back unchecked.
    for (unsigned long box : {104, 103, 290, 106, 105, 298})
        DialogDriver::setChecked(page(optionsPage), box, box != 104);
    DialogDriver::command(page(optionsPage), DID_CANCEL);
    EXPECT_TRUE(DialogDriver::isChecked(page(optionsPage), 104));
    for (unsigned long box : {103, 290, 106, 105})
        EXPECT_FALSE(DialogDriver::isChecked(page(optionsPage), box)) << box;
}

}  // namespace

namespace {

TEST_F(PlainPagesTest, WhatThePagesHoldReachesTheSettingsFile)
{
    // Flags start at zero, so the expected word is made only of the three bits set by the checked
    // boxes.
    config.SetFlags(0);
    open();
    DialogDriver::setText(page(pathsPage), 264, "/var/spool/ftn/in");
    DialogDriver::setText(page(unpackersPage), 275, "unzip -o %A %F -d %T");
    DialogDriver::setChecked(page(unpackersPage), 297);
    DialogDriver::setChecked(page(optionsPage), 298);
    DialogDriver::setChecked(page(optionsPage), 104);
    DialogDriver::setText(page(optionsPage), 302, "sesam");
    DialogDriver::setText(page(optionsPage), 303, "2:240/9");
    DialogDriver::setChecked(page(browserPage), 371);
    close();

    const auto settings = readBack();
    // The inbound path gains its trailing slash on the way to the file.
    EXPECT_STREQ(settings->Inbound(), "/var/spool/ftn/in/");
    EXPECT_STREQ(settings->UnZIP(), "unzip -o %A %F -d %T");
    EXPECT_EQ(settings->Flags(), CConfig::defAutoUnpack | CConfig::defUseFilesBBS | CConfig::browserInTaskList);
    EXPECT_EQ(settings->NetmailAttr(), 0x0983) << "crash added to the default kill-when-sent";
    EXPECT_STREQ(settings->TicPassword(), "sesam");
    EXPECT_STREQ(settings->TicAKA().AsString(), "2:240/9");
}

}  // namespace
