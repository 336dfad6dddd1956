#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/SIM_CostedItem.h"
#include "data/SIM_HullBonus.h"
#include "data/SIM_HullSlot.h"
#include "data/SIM_InstanceRegistry.h"
#include "data/SIM_ShipClass.h"
#include "data/SIM_ShipTargetData.h"
#include "data/SIM_Unlockable.h"

struct GConfigPosition;

// The body of a ship type, read from a file in a sub-folder of data/hulls: picture, size,
// class, race, price and power, the slots for modules, the damage points, the visual
// attachments the battle rendering builds (kept as their text rows) and the bonuses.
//
// Positions in the file are on a 256 grid across the hull picture centred at 128; they are
// stored as world offsets from the hull centre.
class SIM_ShipHull : public SIM_CostedItem
{
public:
    SIM_ShipHull();
    virtual ~SIM_ShipHull();
    SIM_ShipHull(const SIM_ShipHull&) = delete;
    SIM_ShipHull& operator=(const SIM_ShipHull&) = delete;

    void Load(const std::string& filePath);

    static void LoadAllHulls();
    static void ReleaseAllHulls();
    // FatalError when missing.
    static SIM_ShipHull* GetHull(const std::string& name);
    // FatalError when the race has no hull.
    static SIM_ShipHull* GetFirstHullOfRace(const std::string& raceName);
    // The first hull whose field holds the value, the hulls loaded on first use; null when none.
    static SIM_ShipHull* FirstHullWith(std::string SIM_ShipHull::*field, const std::string& value);

    int CountSlotsOfType(SIM_SlotType type) const;
    static std::optional<SIM_HullBonusKind> ParseBonusKind(const std::string& text);
    static std::string GetBonusDescription(const SIM_HullBonus& bonus);
    void SumBonuses();
    float GetBonusTotal(SIM_HullBonusKind kind) const
    {
        return bonusTotals_[static_cast<int>(kind)];
    }

    std::string GetName() const { return name; }
    std::string GetGuiName() const { return guiname; }
    std::string GetRaceName() const { return racename; }
    std::string GetSprite() const { return sprite; }
    std::string GetDamageTexture() const { return damagetexture; }
    std::string GetHulkTexture() const { return hulktexture; }
    std::string GetFileName() const { return filePath; }
    SIM_ShipClass GetClass() const { return shipClass; }
    SIM_Unlockable& GetUnlockable() { return *unlockable_; }
    const SIM_Unlockable& GetUnlockable() const { return *unlockable_; }

    static SIM_InstanceRegistry<SIM_ShipHull> AllHulls;

    std::vector<std::unique_ptr<SIM_ShipTargetData>> targets;
    std::vector<std::string> hulks;
    std::vector<std::string> engineglows;
    std::vector<std::string> tractorbeams;
    std::vector<std::string> pulseglows;
    std::vector<std::string> contrails;
    std::vector<std::string> runninglights;
    std::vector<std::string> explosions;
    std::vector<SIM_HullSlot> slots;
    std::vector<SIM_HullBonus> bonuses;
    std::string classname;
    std::string filePath;
    std::string guiname;
    std::string name;
    std::string sprite = "ship.dds";
    std::string damagetexture;
    std::string hulktexture;
    std::string racename;
    float height = 0.0f;
    float width = 0.0f;
    float powerproduced = 0.0f;
    SIM_ShipClass shipClass = SIM_ShipClass::CRUISER;
    std::int32_t hulkUVstart = 0;
    std::int32_t hulkUVend = 0;

private:
    // Each row comes with where it was read, for the warnings about it.
    void ReadTarget(const GConfigPosition& where, const std::string& row);
    void ReadSlot(const GConfigPosition& where, const std::string& row);
    void ReadBonus(const GConfigPosition& where, const std::string& row);

    SIM_InstanceRegistry<SIM_ShipHull>::Entry entry_{AllHulls, this};
    std::array<float, kHullBonusKindCount> bonusTotals_{};
    std::unique_ptr<SIM_Unlockable> unlockable_ = std::make_unique<SIM_Unlockable>();
};
