/*
 * Tests CProductInfo, which holds the program's descriptive texts, and CProductInfoDlg, which
 * shows a resource text followed by the configured user name. The UserName guard sets that name in
 * the global config for one case and restores the old one afterwards, so the cases do not leak
 * into other tests. A DialogDriver callback presses button 1 to close each modal dialog.
 */
#include "ProductInfoDlg.h"

#include "CodePage437.h"
#include "Config.h"
#include "DialogDriver.h"
#include "IApplication.h"
#include "ProductInfo.h"

#include <gtest/gtest.h>

namespace {

// The text shown before the user's name, resource string 5057.
IString RegisteredFor()
{
    return IApplication::current().userResourceLibrary().loadString(5057);
}

// Sets the user's name for one test and puts the previous one back.
class UserName {
public:
    // Saves the current name before replacing it; the destructor puts it back.
    explicit UserName(const char* name) : m_saved(config.MyName()) { config.SetMyName(name); }
    ~UserName() { config.SetMyName(m_saved); }

private:
    IString m_saved;
};

TEST(ProductInfo, ProgramFillsTheTextsThatStartEmpty)
{
    const CProductInfo fresh;
    for (const IString* text : {&fresh.Name(), &fresh.Copyright(), &fresh.Description(), &fresh.Version(),
                                &fresh.Date(), &fresh.Directory()})
        EXPECT_STREQ(*text, "");
    EXPECT_STREQ(prgInfo.Name(), "") << "nothing fills the global object before the program does";

    CProductInfo info;
    info.SetDirectory("/opt/vesk2");
    // SetDirectory adds a final slash, so appending a file name gives a full path; a path that
    // already ends in a slash is kept as it is.
    EXPECT_STREQ(info.Directory() + "Vesk2.Cfg", "/opt/vesk2/Vesk2.Cfg");
    info.SetDirectory("/opt/vesk2/");
    EXPECT_STREQ(info.Directory(), "/opt/vesk2/");
}

TEST(ProductInfoDlg, ShowsTheUsersNameCentredAndEndsWithOk)
{
    ASSERT_STRNE(RegisteredFor(), "") << "the resource library holds the registration text";
    // With an empty name, only the prefix text is shown.
    const struct {
        IString name;
        IString shown;
    } cases[] = {
        {Cp437("Jörg Müller"), RegisteredFor() + Cp437("Jörg Müller")},
        {"", RegisteredFor()},
    };
    // An owner away from the middle: the dialog centres on the desktop, its parent.
    IFrameWindow owner(1000, IWindow::desktopWindow(), nullptr, IRectangle(5, 7, 205, 157));
    for (const auto& c : cases) {
        UserName user(c.name);
        CProductInfoDlg dialog(&owner);
        EXPECT_EQ(dialog.id(), 34u);
        EXPECT_EQ(dialog.owner(), &owner);
        EXPECT_EQ(DialogDriver::text(dialog, 313), c.shown);
        EXPECT_EQ(IStaticText(313, &dialog).alignment(), IStaticText::centerCenter);

        const ISize desktop = IWindow::desktopWindow()->size();
        // The dialog is centred on the desktop, not on its owner at 5,7: it sits at half the
        // desktop's free width and height.
        EXPECT_EQ(dialog.position(), IPoint((desktop.width() - dialog.size().width()) / 2,
                                            (desktop.height() - dialog.size().height()) / 2));

        DialogDriver driver;
        driver.answerDialog([](IFrameWindow& shown) { DialogDriver::press(shown, 1); });
        EXPECT_EQ(dialog.showModally(), 1u);
        EXPECT_EQ(driver.unexpected(), 0u);
    }
}

} // namespace
