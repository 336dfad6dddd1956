/*
 * Builds and takes down the world that a data test runs in, and composes the small files it reads.
 * SetUp empties the registries, moves into the temporary install folder, loads install paths and
 * user folders, then opens the log, hooks the wave source and seeds the random numbers. TearDown
 * undoes this, and the working directory must be back before the install paths are reloaded.
 */
#include "DataFixture.h"

#include "app/ModSupport.h"
#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "data/GameData.h"
#include "engine/GDebugLog.h"
#include "engine/GHashTable.h"
#include "engine/StringTable.h"
#include "platform/RuntimeRandom.h"

namespace fs = std::filesystem;

void DataFixture::SetUp()
{
    UserRootFixture::SetUp();
    GameData::Release();
    ReleaseStringTable();
    oldCwd_ = fs::current_path();
    // Must come before LoadInstallPaths, which looks for data/installs below the working
    // directory.
    fs::current_path(install_.path());
    GetModSupport().LoadInstallPaths();
    UserFolders().CreateUserDirectories();
    userRoot_ = UserFolders().GetDirectory(USERFOLDER_ROOT);
    // The options write their defaults on first use; the test's own log starts after that.
    GetOptions().SetChosenRace(nullptr, "federation");
    GetDebugLog().Open(userRoot_);
    waveHook_ =
        std::make_unique<ScopedHook<SIM_WaveDeploymentSource>>(WaveDeploymentHook(), waveSource_);
    // A fixed seed makes random picks the same on each run.
    platform::SeedRuntimeRandom(12345);
}

void DataFixture::TearDown()
{
    GameData::Release();
    ReleaseStringTable();
    waveHook_.reset();
    UserFolders().UseUserRoot("");
    fs::current_path(oldCwd_);
    GetModSupport().LoadInstallPaths();
    UserRootFixture::TearDown();
}

void DataFixture::UseInstallPaths(const std::vector<std::string>& paths)
{
    // Clears any earlier list, so a second call replaces the paths; a missing folder is no error.
    // One path gives data/installs/0.txt, and an empty vector leaves no file.
    fs::remove_all(InstallPath("data/installs"));
    for (std::size_t i = 0; i < paths.size(); ++i)
    {
        Install("data/installs/" + std::to_string(i) + ".txt",
                "[config]\npath = " + paths[i] + "\n");
    }
    GetModSupport().LoadInstallPaths();
}

void DataFixture::Install(const std::string& relativePath, const std::string& text)
{
    testsupport::WriteFile(InstallPath(relativePath), text);
}

std::string DataFixture::InstallPath(const std::string& relativePath) const
{
    return install_ / relativePath;
}

std::string DataFixture::UserPath(const std::string& relativePath) const
{
    return userRoot_ + "/" + relativePath;
}

void DataFixture::LoadStrings(const std::string& lines)
{
    Install("test_strings.ini", "[strings]\n" + lines);
    GetStringTable().LoadSection(InstallPath("test_strings.ini"), false);
}

// A negative guiid leaves the key out. The extra text still falls inside [config], and the three
// names spare the race the warning about missing crew names.
std::string RaceFile(const std::string& name, int guiid, const std::string& extra)
{
    std::string text = "[config]\nname = " + name + "\nguiname = RACE_" + name +
                       "\ndefaultnames = " + name + "_names\n";
    if (guiid >= 0)
    {
        text += "guiid = " + std::to_string(guiid) + "\n";
    }
    text += extra;
    text += "\n[crew]\n0 = Ada\n1 = Bo\n2 = Cy\n";
    return text;
}

// extraConfig lands in [config]; extraSections follows the slot rows, so a new section in it needs
// its own header. Two slots give rows 0 and 1. The cost of 100 and power of 10 enter the totals
// that the design tests compare.
std::string HullFile(const std::string& name, const std::string& race, const std::string& classname,
                     int slots, const std::string& extraConfig, const std::string& extraSections)
{
    std::string text = "[config]\nname = " + name + "\nguiname = HULL_" + name +
                       "\nsprite = " + name + ".dds\ndamagetexture = dmg.dds\nracename = " + race +
                       "\nclassname = " + classname +
                       "\nwidth = 256\nheight = 256\ncost = 100\npowerproduced = 10\n" +
                       extraConfig + "\n[slots]\n";
    for (int i = 0; i < slots; ++i)
    {
        text += std::to_string(i) + " = 128,128,STANDARD,\n";
    }
    text += extraSections;
    return text;
}

std::string ModuleFile(const std::string& name, const std::string& classname,
                       const std::string& extraConfig, const std::string& slotType)
{
    return "[config]\nname = " + name + "\nguiname = MOD_" + name + "\nclassname = " + classname +
           "\nslot_type = " + slotType + "\n" + extraConfig + "\n";
}
