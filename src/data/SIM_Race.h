#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/SIM_InstanceRegistry.h"
#include "data/SIM_TurretMapping.h"
#include "data/SIM_Unlockable.h"

namespace platform
{
class RuntimeRandomGenerator;
}

class SIM_RaceLookup;

// A playable faction, read from one file in data/races. Everything else finds a race by its
// `name`. The registry is sorted by `guiid` once all races are loaded.
class SIM_Race
{
public:
    explicit SIM_Race(const std::string& filePath);
    virtual ~SIM_Race();
    SIM_Race(const SIM_Race&) = delete;
    SIM_Race& operator=(const SIM_Race&) = delete;

    static void LoadAllRaces();
    static void ReleaseAllRaces();
    // Loads the races first when none is registered; null (or FatalError) when missing.
    static SIM_Race* GetRace(const std::string& name, bool fatalIfMissing);
    // A registered race picked with the generator (a campaign draws from its own); loads the
    // races first when none is registered, null when there is none.
    static SIM_Race* GetRandomRace(platform::RuntimeRandomGenerator& generator);
    // The same pick with the runtime generator.
    static SIM_Race* GetRandomRace();
    static int CountUnlockedRaces();
    // Lets the options find the chosen race in this registry; start-up calls it before the
    // options are first read.
    static void InstallOptionsLookup();
    // The registry as the options see it.
    static SIM_RaceLookup& OptionsLookup();

    // FatalError when the key has no mapping.
    const std::string& GetTurretSprite(const std::string& key) const;
    // The first mapping with exactly this key, or null.
    const SIM_TurretMapping* FindTurretMapping(const std::string& key) const;
    // Gives sprite A the mapping's texture and frame n of a 64-cell sheet, and sprite B the
    // same texture and frame n + 32; nothing changes without a mapping. A sprite needs
    // ChangeTexture(name) and a static SetFrame(cell, sprite, cellCount), as CTexturedSprite has.
    template <class SpriteA, class SpriteB>
    void ApplyTurretTexture(SpriteA& a, SpriteB& b, const std::string& key) const
    {
        const SIM_TurretMapping* mapping = FindTurretMapping(key);
        if (mapping == nullptr)
        {
            return;
        }
        a.ChangeTexture(mapping->texture);
        SpriteA::SetFrame(mapping->frame, a, kTurretSheetCells);
        b.ChangeTexture(mapping->texture);
        SpriteB::SetFrame(mapping->frame + kTurretSheetCells / 2, b, kTurretSheetCells);
    }
    // Cycles through the crew names in their order after load (shuffled once then), from
    // where the last call left off; empty when the race has none. A battle's crew lines draw
    // from their own cycle (SIM_CommsManager), so that a seed replays the same crew.
    std::string GetNextCrewName();
    std::string GetRandomVictoryMessage() const;
    std::string GetRandomDefeatMessage() const;

    const std::string& GetName() const { return name; }
    // A copy of the name of the race's ship-name list.
    std::string GetDefaultNames() const { return defaultnames; }
    const std::vector<SIM_TurretMapping>& GetTurretMappings() const { return turretMappings_; }
    const std::vector<std::string>& GetCrewNames() const { return crewNames_; }
    std::int32_t GetGuiId() const { return guiid; }
    SIM_Unlockable& GetUnlockable() { return *unlockable_; }
    const SIM_Unlockable& GetUnlockable() const { return *unlockable_; }

    static constexpr int kTurretSheetCells = 64;
    static SIM_InstanceRegistry<SIM_Race> AllRaces;

    std::string shield;
    std::string guiname;
    std::string description;
    std::string defaultnames;
    std::string music;
    std::string logo;
    std::string name;
    std::int32_t debrisstartuv = 0;
    std::int32_t debrisenduv = 0;
    std::int32_t escapepodid = 0;
    std::int32_t repairbotid = 0;
    std::int32_t contrailid = 0;
    std::int32_t shieldcollapseuv = 0;
    std::int32_t guiid = 99;

private:
    std::string RandomMessage(const char* section) const;

    SIM_InstanceRegistry<SIM_Race>::Entry entry_{AllRaces, this};
    std::vector<SIM_TurretMapping> turretMappings_;
    std::string filePath_;
    std::vector<std::string> crewNames_;
    std::size_t crewCursor_ = 0;
    std::unique_ptr<SIM_Unlockable> unlockable_ = std::make_unique<SIM_Unlockable>();
};
