/*
 * Checks which design names may become file names, what a save writes, and which paths count as
 * files lying directly in a folder. IsSafeDesignName and SavePath have to agree, since a refused
 * name must give no path. SaveAs follows the same naming rule, renames the design and writes its
 * file, or reports why nothing was saved. IsFileDirectlyIn looks at the real file behind a path,
 * so its test needs files, a subfolder and a link on disk.
 */
#include "FleetFixture.h"

#include <filesystem>

#include "data/SIM_ShipDesign.h"
#include "fleet/DesignFileNames.h"

namespace fs = std::filesystem;

namespace
{
// Gives the tests that need files a suite name of their own, because GoogleTest does not let TEST
// and TEST_F share one.
class DesignFileNamesTest : public FleetFixture
{
};
} // namespace

TEST(DesignFileNames, UnsafeNamesAreRefused)
{
    struct Case
    {
        std::string name;
        bool safe;
    };
    // The longest accepted name has 64 characters. A dot is fine inside a name but not at its
    // start, and a leading underscore, path separators, control characters and bytes beyond ASCII
    // are refused.
    const Case cases[] = {
        {"My Frigate", true},
        {"Mk-2.1", true},
        {"hammer_mk1", true},
        {"lancet picket_mk12", true},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
        {"", false},
        {"   ", false},
        {".hidden", false},
        {"..", false},
        {"../escape", false},
        {"a/b", false},
        {"a\\b", false},
        {"what?", false},
        {"_temp", false},
        {"tab\there", false},
        {"caf\xc3\xa9", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DesignFileNames::IsSafeDesignName(c.name), c.safe) << c.name;
        EXPECT_EQ(DesignFileNames::SavePath("/u/ships", c.name).empty(), !c.safe) << c.name;
    }
    // Only the file name is lower-cased; the space stays and the folder is used as given.
    EXPECT_EQ(DesignFileNames::SavePath("/u/ships", "My Frigate"), "/u/ships/my frigate.txt");
}

TEST_F(DesignFileNamesTest, SaveWritesExactFileUnderLowerCasedName)
{
    SIM_ShipModuleType& plate = AddModule("plate", "SIM_ArmourModule");
    SIM_ShipModuleType& gun = AddModule("gun", "SIM_Weapon", "", true);
    MakeHull({SIM_SlotType::STANDARD, SIM_SlotType::TURRET, SIM_SlotType::STANDARD});
    // The modules take slots 0 and 1, so slot 2 is left empty and must still get a line in the
    // file.
    design_->slots.push_back({&plate, 0, 0, 0, {}});
    design_->slots.push_back({&gun, 0, 0, 1, {}});
    const std::string folder = files_ / "ships";
    fs::create_directories(folder);

    ASSERT_EQ(DesignFileNames::SaveAs(*design_, folder, "My Frigate"),
              DesignFileNames::SaveOutcome::Saved);
    // The typed spelling is kept as guiname, while its lower-cased form becomes both name and the
    // file's name.
    EXPECT_EQ(design_->guiname, "My Frigate");
    EXPECT_EQ(design_->name, "my frigate");
    EXPECT_EQ(design_->filePath, folder + "/my frigate.txt");
    // The match is exact, including the space that ends each filled [config] line, the comma after
    // each module and the bare entry for the empty slot.
    EXPECT_EQ(testsupport::ReadFile(folder + "/my frigate.txt"), "[config]\n"
                                                                 "name = my frigate \n"
                                                                 "guiname = My Frigate \n"
                                                                 "hull = testhull \n"
                                                                 "\n"
                                                                 "[modules]\n"
                                                                 "0 = plate,\n"
                                                                 "1 = gun,\n"
                                                                 "2 = \n");
}

TEST_F(DesignFileNamesTest, UnsafeNameOrUnwritableFolderSavesNothing)
{
    MakeHull({SIM_SlotType::STANDARD});
    const std::string folder = files_ / "ships";
    EXPECT_EQ(DesignFileNames::SaveAs(*design_, folder, "../x"),
              DesignFileNames::SaveOutcome::UnsafeName);
    // The name is refused before the design is changed, so it keeps its old name.
    EXPECT_EQ(design_->name, "test");
    // This is where "../x" would have landed, one level above the ships folder.
    EXPECT_FALSE(fs::exists(files_ / "x.txt"));
    // The folder is a file: the write fails and is reported, the game goes on.
    testsupport::WriteFile(folder, "not a folder");
    // "Fine" passes the name rule, so this outcome can only come from the failed write.
    EXPECT_EQ(DesignFileNames::SaveAs(*design_, folder, "Fine"),
              DesignFileNames::SaveOutcome::WriteFailed);
}

TEST_F(DesignFileNamesTest, DeleteOnlyInsideTheUsersShipsFolder)
{
    const std::string ships = files_ / "ships";
    testsupport::WriteFile(ships + "/mine.txt", "x");
    testsupport::WriteFile(files_ / "data/sampleships/sample.txt", "x");
    testsupport::WriteFile(ships + "/sub/deeper.txt", "x");
    testsupport::WriteFile(ships + "/notes.ini", "x");
    // The link lies in the ships folder and ends in .txt, but the file it leads to is elsewhere.
    fs::create_symlink(files_ / "data/sampleships/sample.txt", ships + "/link.txt");
    struct Case
    {
        std::string path;
        bool allowed;
    };
    // The second path starts with the ships folder's own text and still leads out of it through
    // "..", so comparing prefixes would not be enough.
    const Case cases[] = {
        {ships + "/mine.txt", true},
        {ships + "/../data/sampleships/sample.txt", false},
        {files_ / "data/sampleships/sample.txt", false},
        {"data/sampleships/sample.txt", false},
        {"mine.txt", false},
        {ships + "/sub/deeper.txt", false},
        {ships + "/notes.ini", false},
        {ships + "/missing.txt", false},
        {ships + "/link.txt", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SIM_ShipDesign::IsFileDirectlyIn(c.path, ships), c.allowed) << c.path;
    }
    // A trailing slash on the folder makes no difference.
    EXPECT_TRUE(SIM_ShipDesign::IsFileDirectlyIn(ships + "/mine.txt", ships + "/"));
}
