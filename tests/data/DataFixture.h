#pragma once
#include "TestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

#include "data/DataHooks.h"

// A test install folder (the working directory while the test runs) and a user root of its
// own, with every data registry emptied again afterwards.
class DataFixture : public testsupport::HomeFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the install folder.
    void Install(const std::string& relativePath, const std::string& text);
    std::string InstallPath(const std::string& relativePath) const;
    std::string UserPath(const std::string& relativePath) const;
    // What has been written to debug.txt so far.
    std::string DebugLogText() const;
    // Loads a string table from the given [strings] lines.
    void LoadStrings(const std::string& lines);

    static void ReleaseAllData();

    testsupport::TempDir install_;
    std::string userRoot_;
    std::vector<std::string> installPaths_;
    std::string chosenRace_ = "federation";
    std::string wave_;

private:
    std::filesystem::path oldCwd_;
    DataHooks oldHooks_;
};

// Minimal data files for the tests.
std::string RaceFile(const std::string& name, int guiid = -1, const std::string& extra = "");
std::string HullFile(const std::string& name, const std::string& race, const std::string& classname,
                     int slots, const std::string& extraConfig = "",
                     const std::string& extraSections = "");
std::string ModuleFile(const std::string& name, const std::string& classname,
                       const std::string& extraConfig = "",
                       const std::string& slotType = "STANDARD");
