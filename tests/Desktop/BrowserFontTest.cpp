// The browser's list on the fonts this desktop has: the desktop's "monospace"
// resolves to Noto Sans Mono here, whose double-width symbols make it a
// proportional font; taken for "System VIO" it gave cells about twice as wide
// as its letters ("D a t e i l i s t e"), and that size went into ALIAS.DAT.

#include "Browser.h"
#include "BrowserWindow.h"
#include "DialogDriver.h"
#include "TempDir.h"

#include "Alias.h"
#include "IFont.h"
#include "IPresSpaceHandle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

TEST(BrowserFont, TheListsCellsAreAsWideAsTheLettersOfAFontTheFaceOffers)
{
    const std::vector<IFontMetrics> offered = IPresSpaceHandle::queryFonts(IFont::systemVio);
    ASSERT_FALSE(offered.empty());
    const struct {
        const char* reason;
        const char* face;
        int width;
        int height;
    } cases[] = {
        {"an alias without a font of its own takes the configured one", "", 0, 0},
        {"a size that a proportional stand-in left in the alias", IFont::systemVio, 15, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        TempDir dir;
        dir.write("FILES.TXT", "DATEI.ZIP    1234  Dateiliste der Box\r\n");
        CAlias alias;
        alias.SetFontName(c.face).SetFontWidth(c.width).SetFontHeight(c.height);
        auto* window = new CBrowserWindow((dir / "FILES.TXT").c_str(), &alias, IRectangle(), nullptr, 50,
                                          IWindow::desktopWindow(), nullptr);
        window->setAutoDeleteObject();
        const IWindowHandle handle = window->handle();
        window->show();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!window->View()->Navigator()->Reader().Finished() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        DialogDriver::processEvents();

        const CBrowser& view = *window->View();
        EXPECT_TRUE(view.PresSpace().fontMetrics().fixedPitch);
        for (const char letter : std::string("Dateiliste"))
            EXPECT_EQ(view.PresSpace().textWidth(&letter, 1), view.CellWidth()) << letter;
        EXPECT_TRUE(std::any_of(offered.begin(), offered.end(),
                                [&](const IFontMetrics& font) {
                                    return font.emHeight == alias.FontHeight() &&
                                           font.maxCharIncrement == alias.FontWidth();
                                }))
            << "the alias keeps " << alias.FontWidth() << "x" << alias.FontHeight();

        if (IWindow::windowWithHandle(handle) == window)
            window->destroy();
        DialogDriver::processEvents();
    }
}
