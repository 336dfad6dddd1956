#pragma once
#include "TestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/SIM_WaveDeploymentSource.h"

// A test install folder (the working directory while the test runs, with no extra install
// paths) and the game's user folders in the temp home, with every data registry emptied
// again afterwards. The survival wave being fought is whatever wave_ holds.
class DataFixture : public testsupport::UserRootFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the install folder.
    void Install(const std::string& relativePath, const std::string& text);
    std::string InstallPath(const std::string& relativePath) const;
    std::string UserPath(const std::string& relativePath) const;
    // Makes these folders the extra install paths, written to data/installs as a player's
    // would be.
    void UseInstallPaths(const std::vector<std::string>& paths);
    // Loads a string table from the given [strings] lines.
    void LoadStrings(const std::string& lines);

    testsupport::TempDir install_;
    std::string userRoot_;
    std::string wave_;

private:
    // Answers the scenario's question for the survival wave with wave_.
    class FixtureWave final : public SIM_WaveDeploymentSource
    {
    public:
        explicit FixtureWave(const std::string& wave) : wave_(wave) {}
        std::string GetCurrentWaveDeployment() override { return wave_; }

    private:
        const std::string& wave_;
    };

    std::filesystem::path oldCwd_;
    FixtureWave waveSource_{wave_};
    std::unique_ptr<ScopedHook<SIM_WaveDeploymentSource>> waveHook_;
};

// Minimal data files for the tests.
std::string RaceFile(const std::string& name, int guiid = -1, const std::string& extra = "");
std::string HullFile(const std::string& name, const std::string& race, const std::string& classname,
                     int slots, const std::string& extraConfig = "",
                     const std::string& extraSections = "");
std::string ModuleFile(const std::string& name, const std::string& classname,
                       const std::string& extraConfig = "",
                       const std::string& slotType = "STANDARD");
