// The bookmark dialog under a window manager: the browser names a new
// bookmark after the list line under the cursor, and the Name field shows
// that line whole, beside a line-number field that needs only ten digits.

#include "DesktopWait.h"
#include "LineEditFit.h"

#include "BookmarkDlg.h"
#include "CodePage437.h"
#include "DialogDriver.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(BookmarkDlgLayout, TheNameFieldShowsAFileListLineWhole)
{
    const char* const lines[] = {
        "BINKD098.ZIP  412877 11-02-26 binkd 0.9.8 für OS/2 und Linux",
        "NODEDIFF.ARJ   92311 12-06-26 Nodediff der Woche 49, alle Zonen, für OS/2",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        ISortedMap<CBookmark, long> bookmarks;
        CBookmarkDlg dialog(&bookmarks, CBookmark(4294967, Cp437(line)), nullptr);
        dialog.show();
        ASSERT_TRUE(WaitForFrame(dialog.widget()));
        DialogDriver::processEvents();
        auto* name = qobject_cast<QLineEdit*>(DialogDriver::control(dialog, CBookmarkDlg::textId));
        auto* number = qobject_cast<QLineEdit*>(DialogDriver::control(dialog, CBookmarkDlg::lineId));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(name->text(), QString::fromUtf8(line));
        EXPECT_TRUE(ShowsWholeText(*name)) << name->width() << " pixels";
        number->setText("4294967295");
        EXPECT_TRUE(ShowsWholeText(*number)) << number->width() << " pixels";
        EXPECT_GT(name->width(), 3 * number->width()) << "the room goes to the name";
    }
}

}  // namespace
