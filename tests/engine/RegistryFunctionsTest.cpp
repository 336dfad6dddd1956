/*
 * Checks how the install path is kept in a registry.ini file below the user's .config folder. Each
 * write replaces the value where it stands, keeps foreign lines and comments, and leaves the file
 * untouched when its content would not change. The platform functions underneath are also called
 * directly, to show which value names and key paths they refuse.
 */
#include "TestSupport.h"

#include "engine/RegistryFunctions.h"
#include "platform/RegistryFile.h"

#include <chrono>
#include <filesystem>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
class RegistryFunctionsTest : public testsupport::HomeFixture
{
protected:
    std::string RegistryFile() const { return home_ / ".config/Dravolk Games/registry.ini"; }
};

TEST_F(RegistryFunctionsTest, InstallPathIsWrittenAndReplaced)
{
    ASSERT_TRUE(WriteInstallPathToRegistry("/opt/Veltrane Game"));
    EXPECT_EQ(ReadFile(RegistryFile()), "vltinstallpath=/opt/Veltrane Game\n");

    ASSERT_TRUE(WriteInstallPathToRegistry("/games/veltrane"));
    EXPECT_EQ(ReadFile(RegistryFile()), "vltinstallpath=/games/veltrane\n");
    EXPECT_FALSE(std::filesystem::exists(RegistryFile() + ".tmp"));
}

TEST_F(RegistryFunctionsTest, OtherValuesOfTheKeyAreKept)
{
    // Value names are compared without regard to case: the first match keeps its place and takes
    // the new value, and the later duplicate is dropped.
    WriteFile(RegistryFile(), "# the maker's tools\notherpath=/x\nvltinstallpath=/old\n"
                              "VLTINSTALLPATH=/dup\n");
    ASSERT_TRUE(WriteInstallPathToRegistry("/new"));
    EXPECT_EQ(ReadFile(RegistryFile()), "# the maker's tools\notherpath=/x\nvltinstallpath=/new\n");
}

// Every start stores the install folder: a file that already holds it is not rewritten, and a
// file that differs only in its line ends is still rewritten in the game's form.
TEST_F(RegistryFunctionsTest, AFileThatAlreadyHoldsTheValueIsNotRewritten)
{
    // A day-old time stamp makes any rewrite show, however coarse the file system's clock is.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    struct Case
    {
        const char* stored;
        bool rewritten;
    };
    for (const Case& c : {Case{"otherpath=/x\nvltinstallpath=/games/veltrane\n", false},
                          Case{"otherpath=/x\r\nvltinstallpath=/games/veltrane\r\n", true},
                          Case{"vltinstallpath=/games/veltrane\nVLTINSTALLPATH=/dup\n", true}})
    {
        WriteFile(RegistryFile(), c.stored);
        // This has to follow WriteFile, which sets a fresh time itself.
        std::filesystem::last_write_time(RegistryFile(), old);
        ASSERT_TRUE(WriteInstallPathToRegistry("/games/veltrane")) << c.stored;
        EXPECT_EQ(std::filesystem::last_write_time(RegistryFile()) != old, c.rewritten) << c.stored;
        const std::string stored = ReadFile(RegistryFile());
        EXPECT_NE(stored.find("vltinstallpath=/games/veltrane\n"), std::string::npos) << stored;
        EXPECT_EQ(stored.find("/dup"), std::string::npos) << stored;
    }
}

TEST_F(RegistryFunctionsTest, UnwritableValuesAreRefused)
{
    ASSERT_TRUE(WriteInstallPathToRegistry("/kept"));
    // A line break in the value would begin a second entry, and a name that is empty or holds "="
    // could not be read back from a name=value line.
    EXPECT_FALSE(WriteInstallPathToRegistry("/a\nvltinstallpath=/evil"));
    EXPECT_FALSE(platform::WriteRegistryString("software\\Dravolk Games", "a=b", "x"));
    EXPECT_FALSE(platform::WriteRegistryString("software\\Dravolk Games", "", "x"));
    EXPECT_EQ(ReadFile(RegistryFile()), "vltinstallpath=/kept\n");
}

TEST_F(RegistryFunctionsTest, FailsWhenTheConfigFolderCannotHoldTheFile)
{
    // A plain file occupies the name of the folder, so the folder cannot be created.
    WriteFile(home_ / ".config/Dravolk Games", "a file, not a folder");
    EXPECT_FALSE(WriteInstallPathToRegistry("/opt/veltrane"));
}

TEST_F(RegistryFunctionsTest, KeyPathsBecomeFoldersUnderTheConfigFolder)
{
    const std::string config = home_ / ".config";
    struct Case
    {
        std::string key, expected;
    };
    // A leading "software" is dropped in either spelling, and both slashes separate folders. An
    // empty result means refusal: nothing left after the prefix, a ".." part, or an empty part as
    // in a doubled or trailing separator.
    const Case cases[] = {
        {"software\\Dravolk Games", config + "/Dravolk Games/registry.ini"},
        {"Software/Maker/Tool", config + "/Maker/Tool/registry.ini"},
        {"Maker", config + "/Maker/registry.ini"},
        {"software", ""},
        {"", ""},
        {"software\\..\\escape", ""},
        {"software\\\\double", ""},
        {"software\\Maker\\", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(platform::RegistryFilePath(c.key), c.expected) << c.key;
    }
}
} // namespace
