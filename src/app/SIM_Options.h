#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/GHook.h"
#include "engine/SIM_RaceLookup.h"

// The named options of the user's config.txt (detail flags, volumes, filters) as floats,
// and the player's chosen race. config.txt is rewritten at every load and by Save.
class SIM_Options
{
public:
    struct Variable
    {
        std::string name;
        float value = 0.0f;
    };

    static constexpr int kDetailFlagCount = 18;
    // The detail flags in the order the options screen and the battle screen index them.
    static const std::array<const char*, kDetailFlagCount>& DetailFlagNames();

    // Reads (or creates) config.txt in the default user root.
    SIM_Options();
    explicit SIM_Options(const std::string& userRoot);

    // The first option of that name; 0 with a warning when there is none.
    float GetVariable(const std::string& name);
    // Sets the first option of that name; appends it with a warning when there is none.
    void SetVariable(const std::string& name, float value);
    void Save();
    void Load();
    void WriteDefaults();
    void AddVariable(const std::string& name, float value);
    void AddIfMissing(const std::string& name, float value);
    Variable* FindVariable(const std::string& name);

    // The chosen race as the race registry holds it now (see SIM_RaceLookup::Current).
    SIM_Race* GetChosenRace() const;
    const std::string& GetChosenRaceName() const { return chosenRaceName_; }
    void SetChosenRace(SIM_Race* race, const std::string& name);
    // A loaded campaign plays its own race: it becomes the chosen one, and the race chosen
    // before is held (the first one's, when a campaign follows a campaign). config.txt keeps
    // the held race.
    void SetCampaignRace(SIM_Race* race, const std::string& name);
    // The campaign is left: the race held before it comes back and is no longer held.
    void RestorePreCampaignRace();

    const std::string& FilePath() const { return file_; }

private:
    void EnsureLoaded();
    void ChooseRace(const std::string& name);

    std::vector<Variable> options_;
    std::string file_;
    SIM_Race* chosenRace_ = nullptr;
    std::string chosenRaceName_;
    SIM_Race* preCampaignRace_ = nullptr;
    std::string preCampaignRaceName_;
    bool loading_ = false;
};

SIM_Options& GetOptions();
