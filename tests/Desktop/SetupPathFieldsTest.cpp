// The settings' paths page as the user first sees it under a window manager:
// the directories the program works with are read whole, without scrolling
// through each field.

#include "DesktopWait.h"
#include "LineEditFit.h"
#include "SetupFixture.h"

#include "DialogDriver.h"

#include <QLineEdit>

#include <filesystem>

namespace {

// Adds nothing to SetupFixture; it gives these tests their own suite name.
class SetupPathFields : public SetupFixture {};

TEST_F(SetupPathFields, ThePathsPageShowsPathsOfFiftyCharactersWholeAtTheOpeningSize)
{
    // Directories as deep as a sysop's usually are: /home/<user>/fidonet/binkd/secure/outbound/.
    const std::string root = m_dir.dir() + "fidonet/binkd/";
    // Control ids on the paths page, each paired with the directory below the common root that it
    // shows.
    struct Field {
        unsigned long id;
        const char* directory;
    } const fields[] = {
        {260, "filelists/"}, {261, "filelists/unpacked/"}, {262, "nodelist/"},       {263, "netmail/"},
        {264, "inbound/"},   {265, "outbound/"},           {228, "secure/inbound/"}, {229, "secure/outbound/"},
    };
    // Each directory is made on disk before the settings name it.
    for (const Field& field : fields)
        std::filesystem::create_directories(root + field.directory);
    config.SetBBSListPath((root + "filelists/").c_str())
        .SetTempListPath((root + "filelists/unpacked/").c_str())
        .SetNodelistPath((root + "nodelist/").c_str())
        .SetNetmailPath((root + "netmail/").c_str())
        .SetInbound((root + "inbound/").c_str())
        .SetOutbound((root + "outbound/").c_str())
        .SetSecureInbound((root + "secure/inbound/").c_str())
        .SetSecureOutbound((root + "secure/outbound/").c_str());

    CSetupDlg& dialog = open();
    dialog.show();
    ASSERT_TRUE(WaitForFrame(dialog.widget()));
    // Three nextPage steps from the first page reach the fourth page, the paths page.
    notebook().turnToPage(notebook().nextPage(notebook().nextPage(notebook().nextPage(notebook().firstPage()))));
    // Pending events run so that the page's layout and field widths are in place before the text
    // is measured.
    DialogDriver::processEvents();
    for (const Field& field : fields) {
        auto* edit = qobject_cast<QLineEdit*>(DialogDriver::control(page(pathsPage), field.id));
        ASSERT_NE(edit, nullptr) << field.id;
        // The fixture's directory prefix, then fidonet/binkd/, then the subdirectory are expected
        // to reach at least 40 characters.
        EXPECT_GE(edit->text().size(), 40) << "a path as deep as the comment says";
        EXPECT_TRUE(edit->isVisible());
        // Fails when the text's pixel width exceeds the field's content room less its margins and
        // padding.
        EXPECT_TRUE(ShowsWholeText(*edit)) << edit->text().toStdString() << " in " << edit->width() << " pixels";
    }
}

}  // namespace
