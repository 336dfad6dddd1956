#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/SIM_CostedItem.h"
#include "data/SIM_DesignSlot.h"
#include "data/SIM_InstanceRegistry.h"

class SIM_Race;
class SIM_ShipHull;

// A ship type: a hull with a module in some of its slots, saved under a name. Designs come
// from the install folder, the player's ships folder, the campaign's captured designs and
// online challenges. The totals are derived from hull and modules by CalculateStats.
class SIM_ShipDesign : public SIM_CostedItem
{
public:
    SIM_ShipDesign();
    virtual ~SIM_ShipDesign();
    SIM_ShipDesign(const SIM_ShipDesign&) = delete;
    SIM_ShipDesign& operator=(const SIM_ShipDesign&) = delete;

    // Install data: a hull or module type that is not installed ends the game.
    void Load(const std::string& filePath);
    // A file from the player's folders: false, with one log line naming the file and line,
    // when it is oversized, holds NUL bytes, has no name or names a hull or module type
    // that is not installed.
    bool LoadPlayerFile(const std::string& filePath);
    // False (reported in the logs) when the file cannot be written; the game goes on.
    bool Save(const std::string& filePath) const;
    // The design text exactly as Save writes it.
    std::string MakeFileText() const;

    // Loads one design; null when it was dropped as invalid or (for a file of the player's
    // folders) damaged. A dropped design's file stays.
    static SIM_ShipDesign* LoadDesignFile(const std::string& filePath, bool playerDesign,
                                          bool playerFile = false);
    // Deletes the design (when the registry owns it) if it breaks the validity rule; false
    // when it was dropped. Do not use the design after a false result.
    bool ValidateOrDelete();
    static void LoadAllDesigns();
    static void ReleaseFileDesigns();
    static void ReleaseAllDesigns();
    // Deletes the design's file and the design; a design that is not registered is a fatal
    // error. A challenge's design has no file of the player's, so only the design goes. The
    // player's deletes go through DeletePlayersDesign, which refuses what must stay.
    static void DeleteDesign(SIM_ShipDesign* design);
    // The one rule for a player deleting a design: only a file lying directly in the player's
    // ships folder goes, never a challenge's design, and never one whose name a saved campaign's
    // ships use (that campaign would no longer load). campaignUsers maps a design name to such
    // a campaign; the frame fills it, as the data know no campaigns. The text says why not,
    // for the screen to show; empty when the design may go.
    static std::string WhyNotDeletable(const SIM_ShipDesign& design,
                                       const std::map<std::string, std::string>& campaignUsers);
    // Deletes the file and the design when the rule allows; the reason otherwise (the design
    // and its file stay). Empty on success.
    static std::string DeletePlayersDesign(SIM_ShipDesign* design,
                                           const std::map<std::string, std::string>& campaignUsers);
    // True only for an absolute path of a ".txt" file lying directly in the folder (after
    // resolving "..", links and the like).
    static bool IsFileDirectlyIn(const std::string& path, const std::string& folder);

    void CalculateStats();
    // What a module type of this cost adds to the cost of a design whose hull has this cost
    // boost; the design costs its hull's cost and that of each of its modules.
    static float ModuleCost(float moduleTypeCost, float hullCostBoost)
    {
        return moduleTypeCost * (1.0f + hullCostBoost);
    }
    bool IsValid() const;

    static SIM_ShipDesign* GetDesign(const std::string& name);
    static SIM_ShipDesign* GetDesignByFile(const std::string& filePath);
    int CountModulesOfClass(const std::string& className) const;
    int CountModulesOfType(const std::string& typeName) const;
    bool IsFighter() const;
    float GetAverageArmour() const;
    float GetShieldPoints() const;
    float GetShieldResistance() const;
    float GetTotalHitpoints() const;

    static SIM_ShipDesign* CreateDefaultDesign();
    static SIM_ShipDesign* PickPlayerDesignForRace(const SIM_Race* race);
    static SIM_ShipDesign* PickRandomPlayerDesign();
    // Stores a captured design in the captured-designs folder unless a file of that name is
    // there already; the name becomes a plain file name first.
    void SaveCapturedDesign();
    void SetFilePath(const std::string& path) { filePath = path; }
    void SetGuiName(const std::string& text) { guiname = text; }

    // The file a design of this name is saved to in the folder: the name made a plain file
    // name, ".txt" added; empty when it would not lie inside the folder.
    static std::string MakeDesignFilePath(const std::string& folder, const std::string& name);

    static SIM_InstanceRegistry<SIM_ShipDesign> AllDesigns;
    static bool DesignsLoaded;

    std::vector<SIM_DesignSlot> slots;
    std::string name;
    std::string guiname;
    std::string filePath;
    SIM_ShipHull* hull = nullptr;
    float speed = 0.0f;
    float hitpoints = 0.0f;
    float weight = 0.0f;
    float powerProduced = 0.0f;
    float powerConsumed = 0.0f;
    std::int32_t crewRequired = 0;
    std::int32_t crewSupplied = 0;
    bool fromChallenge = false;
    // For a design that came with a challenge: how many accepted challenges hold it. The last
    // one let go deletes it; a campaign keeps its challenges' designs for good.
    std::int32_t challengeHolds = 0;
    bool playerDesign = true;

private:
    // Sum of a module key over the modules of a class, with hull bonus and stacking.
    float StackedSum(const char* className, const char* key, float bonus) const;

    SIM_InstanceRegistry<SIM_ShipDesign>::Entry entry_{AllDesigns, this};
    bool Read(const std::string& filePath, bool playerFile);

    // The header line of [modules] in the file read, for the warning when it is dropped.
    std::int32_t modulesLine_ = 0;
};
