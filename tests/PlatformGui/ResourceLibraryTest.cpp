/*
 * Tests for IResourceLibrary lookups in the running application's user resource library and in a
 * help library loaded by its file name. They cover strings, which come back as code page text and
 * empty when absent, as well as libraries that fail to load and help panel lookup. One test scans
 * the source tree and checks that every literal id passed to loadString or IResourceId exists as
 * some resource. The last test loads a dialog template with a decoy plugin folder on Qt's library
 * path, and checks through a file access watch and /proc/self/maps that no designer plugin was
 * opened.
 */
#include "FileAccessWatch.h"
#include "TempDir.h"

#include "IApplication.h"
#include "IResourceLibrary.h"

#include "CodePage437.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

const IResourceLibrary& library()
{
    // Every test here shares the running application's library instead of loading its own.
    return IApplication::current().userResourceLibrary();
}

// The numbers written as the first argument of a call: name(123...
std::vector<unsigned long> literalArguments(const std::string& source, const std::string& name)
{
    std::vector<unsigned long> numbers;
    // Every occurrence of name followed by an opening parenthesis is examined, and searching again
    // from at + 1 finds the next. Blanks after the parenthesis are skipped, then a run of digits
    // is read.
    for (size_t at = source.find(name + "("); at != std::string::npos; at = source.find(name + "(", at + 1)) {
        size_t digits = source.find_first_not_of(' ', at + name.size() + 1);
        size_t end = source.find_first_not_of("0123456789", digits);
        // Only a first argument that starts with at least one digit counts; a name or an
        // expression there is skipped. For "loadString( 5077)", digits points at the 5, end points
        // just past the 7, and 5077 is kept. A digit run that reaches the end of the text is also
        // skipped.
        if (digits != std::string::npos && end != digits && end != std::string::npos)
            numbers.push_back(std::stoul(source.substr(digits, end - digits)));
    }
    return numbers;
}

}  // namespace

TEST(ResourceLibrary, StringsAreCodePageTextAndAMissingOneIsEmpty)
{
    ASSERT_TRUE(library().isLoaded());
    EXPECT_EQ(library().loadString(5077), Cp437("Größe"));
    EXPECT_EQ(library().loadString(5057), Cp437("Registriert für ")) << "trailing blanks belong to the text";
    EXPECT_EQ(library().loadString(5068), "Zeile %lu");
    // The missing id returns empty text, and hasString reports it as absent.
    EXPECT_EQ(library().loadString(4999), "");
    EXPECT_FALSE(library().hasString(4999));
}

TEST(ResourceLibrary, ALibraryThatIsNotThereHoldsNothing)
{
    // A name that fails to load still gives a usable object, which answers these queries with
    // empty text or false.
    IResourceLibrary missing("NOSUCHLIB");
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_EQ(missing.loadString(5077), "");
    EXPECT_FALSE(missing.hasDialog(34));
}

TEST(ResourceLibrary, TheHelpLibraryIsLoadedByItsFileNameAndHoldsThePanelsOfTheHelpTable)
{
    IResourceLibrary help("Vesk2.Hlp");
    EXPECT_TRUE(help.isLoaded());
    EXPECT_TRUE(help.hasHelpPanel(10000)) << "contents";
    EXPECT_TRUE(help.hasHelpPanel(10001)) << "help on using help";
    EXPECT_FALSE(help.hasHelpPanel(1));
    // helpPanel gives 0 when either number is unknown, as for 4711 and 999 here.
    EXPECT_EQ(library().helpPanel(156, 153), 11100u);
    EXPECT_EQ(library().helpPanel(156, 4711), 0u);
    EXPECT_EQ(library().helpPanel(999, 153), 0u);
    // Each window listed under 156 must map to a panel that exists in the help library, so an
    // entry pointing to a missing panel fails here.
    for (unsigned long window : {150, 153, 10, 12, 18, 22, 25, 26, 27, 28, 30, 31, 32, 35, 36, 40, 45, 47, 48, 49}) {
        unsigned long panel = library().helpPanel(156, window);
        EXPECT_TRUE(help.hasHelpPanel(panel)) << "window " << window << " panel " << panel;
    }
}

// Every resource the code asks for by number exists: strings loaded by
// loadString or through an IResourceId, dialog templates, frames, icons,
// bitmaps and help panels.
TEST(ResourceLibrary, EveryIdTheCodeUsesExists)
{
    const IResourceLibrary help("Vesk2.Hlp");
    std::set<std::string> missing;
    int uses = 0;
    for (const char* folder : {"Platform", "Misc", "Request", "Archive", "Search", "Browser", "Setup", "Main"}) {
        std::filesystem::path root = std::filesystem::path(VESK_SOURCE_DIR) / folder;
        // A folder absent from the source tree is skipped rather than failing the test.
        if (!std::filesystem::exists(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string source = text.str();
            for (unsigned long id : literalArguments(source, "loadString")) {
                ++uses;
                if (!library().hasString(id))
                    missing.insert(entry.path().filename().string() + ": string " + std::to_string(id));
            }
            for (unsigned long id : literalArguments(source, "IResourceId")) {
                ++uses;
                // A number passed to IResourceId may name any kind of resource, so it counts as
                // present if any of the six lookups finds it, including the help library.
                if (!library().hasString(id) && !library().hasDialog(id) && !library().hasFrame(id) &&
                    !library().hasIcon(id) && !library().hasBitmap(id) && !help.hasHelpPanel(id))
                    missing.insert(entry.path().filename().string() + ": resource " + std::to_string(id));
            }
        }
    }
    // The lambda is called at once to build the failure message, one missing use per line, in the
    // set's sorted order without duplicates.
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string all;
        for (const std::string& m : missing)
            all += m + "\n";
        return all;
    }();
    // The count of literal ids checked goes into the test report as the property uses.
    RecordProperty("uses", uses);
}

// Templates use no Qt Designer plugins, so loading one loads none (one of
// Debian's pulls in Qt Quick and Qml). A plugin folder of the test's own holds
// a file that any look for plugins would open.
TEST(ResourceLibrary, LoadingADialogTemplateLoadsNoDesignerPlugin)
{
    TempDir plugins;
    std::filesystem::create_directory(plugins / "designer");
    WriteFileBytes(plugins / "designer" / "libwidgets.so", "not a plugin");
    const QString pluginPath = QString::fromStdString(plugins.path().string());
    // The temporary folder goes on Qt's library path, so any search for designer plugins there
    // would open the decoy file.
    QCoreApplication::addLibraryPath(pluginPath);
    // The watch starts after the decoy is written, so writing it is not counted; take() at the end
    // must return no accesses.
    FileAccessWatch watch(plugins / "designer");

    QWidget* dialog = library().loadWidget("dialog", 16);
    ASSERT_NE(dialog, nullptr);
    delete dialog;
    // The extra path is removed before the checks, so it does not stay on the library path for
    // later tests.
    QCoreApplication::removeLibraryPath(pluginPath);

    EXPECT_TRUE(watch.take().empty());
    std::string designerMappings;
    // /proc/self/maps lists every file mapped into the process. Any line with a /designer/ path
    // means a plugin library was loaded, from this folder or any other.
    std::ifstream maps("/proc/self/maps");
    for (std::string mapping; std::getline(maps, mapping);) {
        if (mapping.find("/designer/") != std::string::npos)
            designerMappings += mapping + "\n";
    }
    EXPECT_EQ(designerMappings, "");
}
