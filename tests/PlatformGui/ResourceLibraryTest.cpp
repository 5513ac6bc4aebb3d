#include "IApplication.h"
#include "IResourceLibrary.h"

#include "CodePage437.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

const IResourceLibrary& library()
{
    return IApplication::current().userResourceLibrary();
}

// The numbers written as the first argument of a call: name(123...
std::vector<unsigned long> literalArguments(const std::string& source, const std::string& name)
{
    std::vector<unsigned long> numbers;
    for (size_t at = source.find(name + "("); at != std::string::npos; at = source.find(name + "(", at + 1)) {
        size_t digits = source.find_first_not_of(' ', at + name.size() + 1);
        size_t end = source.find_first_not_of("0123456789", digits);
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
    EXPECT_EQ(library().loadString(4999), "");
    EXPECT_FALSE(library().hasString(4999));
}

TEST(ResourceLibrary, ALibraryThatIsNotThereHoldsNothing)
{
    IResourceLibrary missing("NOSUCHLIB");
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_EQ(missing.loadString(5077), "");
    EXPECT_FALSE(missing.hasDialog(34));
}

TEST(ResourceLibrary, TheHelpLibraryIsLoadedByItsFileName)
{
    IResourceLibrary help("Vesk2.Hlp");
    EXPECT_TRUE(help.isLoaded());
    EXPECT_TRUE(help.hasHelpPanel(11000));
    EXPECT_FALSE(help.hasHelpPanel(1));
}

// Every resource the code asks for by number exists: strings loaded by
// loadString or through an IResourceId, dialog templates, frames and icons.
TEST(ResourceLibrary, EveryIdTheCodeUsesExists)
{
    std::set<std::string> missing;
    int uses = 0;
    for (const char* folder : {"Platform", "Misc", "Request", "Archive", "Search", "Browser", "Setup", "Main"}) {
        std::filesystem::path root = std::filesystem::path(VESK_SOURCE_DIR) / folder;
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
                if (!library().hasString(id) && !library().hasDialog(id) && !library().hasFrame(id) &&
                    !library().hasIcon(id) && !library().hasBitmap(id))
                    missing.insert(entry.path().filename().string() + ": resource " + std::to_string(id));
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string all;
        for (const std::string& m : missing)
            all += m + "\n";
        return all;
    }();
    RecordProperty("uses", uses);
}
