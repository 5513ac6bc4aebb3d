/*
 * Exercises CPathEntryField, which tidies the path typed into an entry field when PostProcess runs
 * or when the field loses the focus. A directory field trims blanks and ends the path in one
 * slash. For a directory that does not exist, it asks through a message box whether to create it.
 * A file field only drops a final slash. DialogDriver answers and records each message box, so the
 * tests can check the question's text and how many boxes appeared.
 */
#include "PathEntryField.h"

#include "TestControls.h"

#include "DialogDriver.h"
#include "IApplication.h"
#include "IFrameWindow.h"
#include "TempDir.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A directory field, a file field and a field that takes the focus, in a
// fresh temporary directory.
class PathFieldTest : public testing::Test {
protected:
    // Three entry fields, 101 to 103, on frame 1; the third exists only to take the focus away.
    // The frame is shown and made active so that focus changes produce events.
    PathFieldTest() : frame(1)
    {
        directoryEdit = AddEntryField(frame, 101);
        fileEdit = AddEntryField(frame, 102);
        other = AddEntryField(frame, 103);
        directory = std::make_unique<CPathEntryField>(101, &frame, 0);
        file = std::make_unique<CPathEntryField>(102, &frame, 1);
        frame.show();
        frame.activate();
        QApplication::setActiveWindow(frame.widget());
    }

    // The expected question: the path, then resource strings 5023 and 5047, each on its own line.
    static IString question(const IString& path)
    {
        const IResourceLibrary& strings = IApplication::current().userResourceLibrary();
        return path + "\n" + strings.loadString(5023) + "\n" + strings.loadString(5047);
    }

    // Sets the text, runs the tidying step directly and returns what the field then shows.
    IString tidy(CPathEntryField& field, const IString& text)
    {
        field.setText(text);
        field.PostProcess();
        return field.text();
    }

    IString path(const char* name) const { return IString((dir.path() / name).string().c_str()); }

    TempDir dir;
    IFrameWindow frame;
    QLineEdit* directoryEdit;
    QLineEdit* fileEdit;
    QLineEdit* other;
    std::unique_ptr<CPathEntryField> directory;
    std::unique_ptr<CPathEntryField> file;
};

}  // namespace

TEST_F(PathFieldTest, AnExistingDirectoryEndsInOneSlash)
{
    DialogDriver driver;
    // The second case types the directory's path without its last character (IString positions
    // start at 1), so the slash is missing and the field must put it back.
    struct Case {
        IString typed;
        IString shown;
    } cases[] = {
        {"/", "/"},
        {path("").subString(1, path("").length() - 1), path("")},
        {"  " + path(""), path("")},
        {"", ""},
        {"   ", "   "},  // blanks only: left as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<const char*>(c.typed));
        EXPECT_EQ(tidy(*directory, c.typed), c.shown);
    }
    EXPECT_TRUE(driver.seen().empty()) << "no question for existing directories";
}

TEST_F(PathFieldTest, AMissingDirectoryIsCreatedOnYes)
{
    DialogDriver driver;
    driver.answerMessageBox(IMessageBox::yes);
    // The surrounding blanks go, the question names the path without its final slash, and both
    // levels are created.
    EXPECT_EQ(tidy(*directory, "  " + path("new/sub/") + " "), path("new/sub/"));
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.seen()[0].text, question(path("new/sub")));
    EXPECT_TRUE(fs::is_directory(dir / "new" / "sub"));
}

TEST_F(PathFieldTest, AMissingDirectoryStaysMissingOnNo)
{
    DialogDriver driver;
    driver.answerMessageBox(IMessageBox::no);
    // Declining still adds the slash but creates nothing.
    EXPECT_EQ(tidy(*directory, path("new")), path("new/"));
    EXPECT_EQ(driver.seen().size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "new"));
}

TEST_F(PathFieldTest, ADirectoryThatCannotBeCreatedIsReported)
{
    // A regular file stands where the parent directory would be, so creating the directory fails
    // after the yes.
    dir.write("file", "x");
    DialogDriver driver;
    driver.answerMessageBox(IMessageBox::yes).answerMessageBox(IMessageBox::ok);
    // The failure is reported in a second box, resource string 5024, which is answered with ok.
    EXPECT_EQ(tidy(*directory, path("file/sub")), path("file/sub/"));
    ASSERT_EQ(driver.seen().size(), 2u);
    EXPECT_EQ(driver.seen()[1].text, IApplication::current().userResourceLibrary().loadString(5024));
    EXPECT_EQ(driver.unexpected(), 0u);
}

TEST_F(PathFieldTest, AFileFieldLosesOnlyAFinalSlash)
{
    DialogDriver driver;
    // Without a final slash the text is left untouched, blanks included; with one, the blanks are
    // trimmed and the slash is dropped.
    EXPECT_EQ(tidy(*file, " /files/list.txt "), " /files/list.txt ") << "kept as typed";
    EXPECT_EQ(tidy(*file, path("missing/")), path("missing")) << "no question for file fields";
    EXPECT_EQ(tidy(*file, " /files/ "), "/files");
    EXPECT_TRUE(driver.seen().empty());
    // The field accepts at most 260 characters.
    EXPECT_EQ(file->limit(), 260u);
}

TEST_F(PathFieldTest, LeavingTheFieldTidiesIt)
{
    DialogDriver driver;
    driver.answerMessageBox(IMessageBox::no);
    directoryEdit->setFocus();
    DialogDriver::processEvents();
    directory->setText(path("new"));
    // Moving the focus to another field triggers the tidying, which asks exactly once.
    other->setFocus();
    DialogDriver::processEvents();
    EXPECT_EQ(directory->text(), path("new/"));
    EXPECT_EQ(driver.seen().size(), 1u);
}

TEST_F(PathFieldTest, TheQuestionTakingTheFocusDoesNotAskAgain)
{
    DialogDriver driver;
    driver.answerMessageBox(IMessageBox::no);
    // The field holds the focus when the message box appears; the box taking the focus must not
    // start a second tidy and a second question.
    directoryEdit->setFocus();
    DialogDriver::processEvents();
    ASSERT_TRUE(directory->hasFocus());
    EXPECT_EQ(tidy(*directory, path("new")), path("new/"));
    DialogDriver::processEvents();
    EXPECT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.unexpected(), 0u);
}

TEST_F(PathFieldTest, NothingHappensWhileTheParentIsDisabled)
{
    DialogDriver driver;
    // With the frame disabled, the text stays as typed and no question is asked.
    frame.disable();
    EXPECT_EQ(tidy(*directory, path("new")), path("new"));
    EXPECT_TRUE(driver.seen().empty());
}
