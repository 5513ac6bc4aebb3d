/*
 * Exercises the TIC areas page: a list that shows area descriptions ordered by area name, fields
 * for the name and the description, add, change and delete buttons, and an import that replaces
 * the list from a text file. areas() seeds config before open(), and stored() reads config back in
 * key order after ReadData. import() writes the file into the fixture's m_dir, queues answers for
 * the question box and for the file dialog, presses import and returns the box texts. Answers must
 * be queued before the press that raises the box or the dialog.
 */
#include "SetupFixture.h"

#include "DialogDriver.h"
#include "FileDialogAnswer.h"
#include "PageTicAreas.h"
#include "WindowMessages.h"

#include <QFileDialog>
#include <QListWidget>

#include <initializer_list>

namespace {

constexpr unsigned long areaField = 289;
constexpr unsigned long descriptionField = 236;
constexpr unsigned long areaList = 119;
constexpr unsigned long addButton = 271;
constexpr unsigned long changeButton = 238;
constexpr unsigned long deleteButton = 241;
constexpr unsigned long importButton = 292;

// Picks a file in the next file dialog, or cancels it for an empty name.
void answerWith(const std::string& path)
{
    // path is captured by copy because the dialog is answered later, during the press.
    answerFileDialog([path](QFileDialog* dialog) {
        if (!path.empty())
            chooseFile(dialog, QString::fromStdString(path));
    });
}

class PageTicAreasTest : public SetupFixture {
protected:
    void areas(std::initializer_list<std::pair<const char*, const char*>> list)
    {
        // CTicArea is keyed by area name, and the list is cleared first so only the given areas
        // are seeded.
        config.TicArea().removeAll();
        for (const auto& [name, description] : list)
            config.TicArea().add(CTicArea(name, description));
    }
    CPageTicAreas& tic() const { return dynamic_cast<CPageTicAreas&>(page(ticAreasPage)); }
    QListWidget* list() const { return qobject_cast<QListWidget*>(DialogDriver::control(tic(), areaList)); }
    std::vector<std::string> rows() const
    {
        std::vector<std::string> result;
        for (int i = 0; i < list()->count(); ++i)
            result.push_back(list()->item(i)->text().toStdString());
        return result;
    }
    static std::vector<std::string> stored()
    {
        std::vector<std::string> result;
        ISortedMap<CTicArea, IString>::Cursor area(config.TicArea());
        for (area.setToFirst(); area.isValid(); area.setToNext())
            result.push_back(std::string(area.element().Area()) + "=" + std::string(area.element().Description()));
        return result;
    }
    void type(const char* name, const char* description)
    {
        DialogDriver::setText(tic(), areaField, name);
        DialogDriver::setText(tic(), descriptionField, description);
    }
    // Imports a file (written first unless bytes is null) answering the
    // question with answer; returns the texts of the message boxes.
    std::vector<IString> import(const char* bytes, IMessageBox::Response answer = IMessageBox::yes)
    {
        // The path is built even when bytes is null, so a file written beforehand under this name
        // is the one imported.
        const std::string path = (m_dir / "areas.txt").string();
        if (bytes)
            m_dir.write("areas.txt", bytes);
        DialogDriver driver;
        // Queued before the press so that the confirmation box import raises gets this answer.
        driver.answerMessageBox(answer);
        answerWith(path);
        DialogDriver::press(tic(), importButton);
        std::vector<IString> texts;
        for (const DialogDriver::Seen& seen : driver.seen())
            texts.push_back(seen.text);
        return texts;
    }
};

// Rows follow the name order AMIGA, LINUX, TOOLS but show the descriptions, and the first row is
// selected with both fields filled.
TEST_F(PageTicAreasTest, ListsTheDescriptionsInTheOrderOfTheNames)
{
    areas({{"TOOLS", "Werkzeuge"}, {"AMIGA", "Zum Amiga"}, {"LINUX", "Freie Systeme"}});
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Zum Amiga", "Freie Systeme", "Werkzeuge"}));
    EXPECT_EQ(DialogDriver::text(tic(), areaField), "AMIGA");
    EXPECT_EQ(DialogDriver::text(tic(), descriptionField), "Zum Amiga");
    DialogDriver::selectItem(tic(), areaList, 2);
    EXPECT_EQ(DialogDriver::text(tic(), areaField), "TOOLS");
}

TEST_F(PageTicAreasTest, AddKeepsDescriptionsApartAndIgnoresEmptyFields)
{
    areas({{"AMIGA", "Zum Amiga"}});
    open();
    struct Case {
        const char* name;
        const char* description;
        bool added;
    };
    // A description already listed is refused even under a new name, and an empty name or an empty
    // description adds nothing. A repeated name with a new description is listed.
    for (const Case& c : {Case{"LINUX", "Freie Systeme", true}, Case{"OTHER", "Zum Amiga", false},
                          Case{"", "Leer", false}, Case{"EMPTY", "", false}, Case{"AMIGA", "Zweiter Amiga", true}}) {
        const size_t before = rows().size();
        type(c.name, c.description);
        DialogDriver::press(tic(), addButton);
        EXPECT_EQ(rows().size(), before + (c.added ? 1 : 0)) << c.name << "/" << c.description;
    }
    tic().ReadData();
    // Two rows with the name AMIGA: the first reaches the settings.
    EXPECT_EQ(stored(), (std::vector<std::string>{"AMIGA=Zum Amiga", "LINUX=Freie Systeme"}));
}

TEST_F(PageTicAreasTest, ChangeMovesTheRowToItsPlaceAndKeepsDescriptionsApart)
{
    areas({{"A1", "Alpha"}, {"B1", "Beta"}, {"C1", "Gamma"}});
    open();
    DialogDriver::selectItem(tic(), areaList, 0);
    // Changing row 0 to A2 with Omega sorts it after B1 and C1, and it stays selected, now at row
    // 2.
    type("A2", "Omega");
    DialogDriver::press(tic(), changeButton);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Beta", "Gamma", "Omega"}));
    EXPECT_TRUE(list()->item(2)->isSelected());

    // Beta's row takes Gamma's description: it keeps its texts.
    DialogDriver::selectItem(tic(), areaList, 0);
    // Gamma is already used, so the change is refused and config keeps B1=Beta.
    type("B2", "Gamma");
    DialogDriver::press(tic(), changeButton);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Beta", "Gamma", "Omega"}));
    tic().ReadData();
    EXPECT_EQ(stored(), (std::vector<std::string>{"A2=Omega", "B1=Beta", "C1=Gamma"}));
}

TEST_F(PageTicAreasTest, DeleteSelectsTheNeighbourAndCancelBringsEverythingBack)
{
    areas({{"A1", "Alpha"}, {"B1", "Beta"}, {"C1", "Gamma"}});
    open();
    // Deleting the last row selects the new last row. The next two presses empty the list, and the
    // fourth press falls on an empty list.
    DialogDriver::selectItem(tic(), areaList, 2);
    DialogDriver::press(tic(), deleteButton);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_TRUE(list()->item(1)->isSelected());
    DialogDriver::press(tic(), deleteButton);
    DialogDriver::press(tic(), deleteButton);
    EXPECT_TRUE(rows().empty());
    DialogDriver::press(tic(), deleteButton);

    // Cancel restores all three areas as they were at open.
    DialogDriver::command(tic(), DID_CANCEL);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

TEST_F(PageTicAreasTest, ImportReplacesTheListWithTheAreasOfAFile)
{
    struct Case {
        const char* file;
        std::vector<std::string> stored;
        const char* why;
    };
    // Each line is a name, whitespace and a description trimmed at both ends, and the import
    // replaces the whole list, OLD included.
    const Case cases[] = {
        {"AMIGA Zum Amiga\r\nLINUX   Freie Systeme  \r\n\r\nLATER Nicht mehr gelesen\r\n",
         {"AMIGA=Zum Amiga", "LINUX=Freie Systeme"}, "an empty line ends the import"},
        {"ONEWORD\n\tTABBED Eingerueckt\n", {"ONEWORD=ONEWORD", "TABBED=Eingerueckt"},
         "one word is name and description; a leading tab goes"},
        {"FIRST Gleich\nSECOND Gleich\n", {"FIRST=Gleich"}, "a repeated description is dropped"},
        {"CTRL\x07 Mit\x1b Steuer\x7f zeichen\nNEXT Weiter\n", {"CTRL=Mit Steuer zeichen", "NEXT=Weiter"},
         "control bytes are dropped"},
        {" BLANK Zeile\nNOT Gelesen\n", {}, "a line that begins with a blank ends it at once"},
    };
    for (const Case& c : cases) {
        areas({{"OLD", "Alte Area"}});
        open();
        const std::vector<IString> boxes = import(c.file);
        // Exactly one box is expected, the Text(5069) question asked before importing.
        ASSERT_EQ(boxes.size(), 1u) << c.why;
        EXPECT_EQ(boxes[0], Text(5069)) << c.why;
        tic().ReadData();
        EXPECT_EQ(stored(), c.stored) << c.why;
        close();
    }
}

TEST_F(PageTicAreasTest, ImportCutsLongDescriptionsAndStopsAtBinaryData)
{
    open();
    const std::string longDescription(120, 'x');
    std::string file = "LONG " + longDescription + "\nTEXT Noch Text\nBIN Mit";
    // The explicit length 3 keeps the NUL bytes, which a C string literal used alone would cut
    // off.
    file += std::string("\0\1\2", 3) + " binaer\nAFTER Danach\n";
    // Written as a string of bytes, so the NUL bytes reach the file.
    m_dir.write("areas.txt", file);
    import(nullptr);
    tic().ReadData();
    // Descriptions are cut to 80 characters. The line holding NUL bytes ends the import, so
    // neither BIN nor AFTER is read.
    EXPECT_EQ(stored(), (std::vector<std::string>{"LONG=" + std::string(80, 'x'), "TEXT=Noch Text"}));
}

TEST_F(PageTicAreasTest, ImportChangesNothingWhenTheUserDeclinesOrTheFileCannotBeOpened)
{
    areas({{"OLD", "Alte Area"}});
    open();
    // Answering no still shows only the question and leaves the list untouched.
    EXPECT_EQ(import("NEW Neu\n", IMessageBox::no), std::vector<IString>{Text(5069)});
    EXPECT_EQ(rows(), (std::vector<std::string>{"Alte Area"}));

    // A name that the code page cannot hold cannot be opened by it.
    const std::string euro = (m_dir / "\u20ac.txt").string();
    WriteFileBytes(euro, "EURO Euro\n");
    {
        DialogDriver driver;
        driver.answerMessageBox(IMessageBox::ok);
        answerWith(euro);
        DialogDriver::press(tic(), importButton);
        ASSERT_EQ(driver.seen().size(), 1u);
        // The failed open is reported with Text(5070), and nothing changes.
        EXPECT_EQ(driver.seen()[0].text, Text(5070));
    }
    EXPECT_EQ(rows(), (std::vector<std::string>{"Alte Area"}));

    // A cancelled file dialog raises no box, and the selection stays where it was.
    answerWith("");
    DialogDriver::press(tic(), importButton);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Alte Area"}));
    EXPECT_TRUE(list()->item(0)->isSelected());
}

TEST_F(PageTicAreasTest, TheAreasReachTheSettingsFile)
{
    areas({{"OLD", "Alte Area"}});
    open();
    type("NEW", "Neue Area");
    DialogDriver::press(tic(), addButton);
    close();
    const auto settings = readBack();
    // The added area reaches the file after close, so readBack has to show both OLD and NEW.
    ASSERT_EQ(settings->TicArea().numberOfElements(), 2u);
    EXPECT_TRUE(settings->TicArea().containsElementWithKey("NEW"));
}

}  // namespace
