/*
 * Describes a kind of ship module as a record built from one file. Constructing an object also
 * enters it in the static registry AllModuleTypes through its entry_ member, and GetModuleType
 * hands back plain pointers to such objects. Each object owns its SIM_Unlockable, while the stat
 * order is static and so shared by all types.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/SIM_CostedItem.h"
#include "data/SIM_InstanceRegistry.h"
#include "data/SIM_ModuleDataItem.h"
#include "data/SIM_ShipClass.h"
#include "data/SIM_SlotType.h"
#include "data/SIM_Unlockable.h"
#include "engine/GIniSection.h"

class SIM_ShipDesign;

enum class SIM_ModuleCategory : std::int32_t
{
    WEAPONS = 0,
    DEFENSES = 1,
    ENGINES = 2,
    OTHER = 3,
};

// One kind of ship module, read from a file in data/modules. The whole `config` section is
// kept, because each module's behaviour class reads its own keys from it by name.
class SIM_ShipModuleType : public SIM_CostedItem
{
public:
    explicit SIM_ShipModuleType(const std::string& filePath);
    virtual ~SIM_ShipModuleType();
    // Copying is barred because entry_ is tied to this object's address and unlockable_ has a
    // single owner.
    SIM_ShipModuleType(const SIM_ShipModuleType&) = delete;
    SIM_ShipModuleType& operator=(const SIM_ShipModuleType&) = delete;

    virtual bool IsVisible() const { return visible; }

    static void LoadAllModuleTypes();
    static void ReleaseAllModuleTypes();
    // Loads all types first when none is registered; null (or FatalError) when missing.
    static SIM_ShipModuleType* GetModuleType(const std::string& name, bool fatalIfMissing);

    std::string GetIcon() const;
    std::string GetIconForDesign(const SIM_ShipDesign* design) const;
    std::string GetDescription() const { return description; }

    static void InitStatOrder();
    static void AddStatOrderKey(const std::string& key, int position);
    static int GetStatOrderIndex(const std::string& key);
    void SortDataItems();
    static bool CompareDataItems(const SIM_ModuleDataItem& a, const SIM_ModuleDataItem& b);

    // These getters return references into the object, so a result must not be kept after the
    // module type is destroyed.
    const GIniSection& GetConfig() const { return config; }
    const std::vector<SIM_ModuleDataItem>& GetDataItems() const { return dataItems; }
    SIM_Unlockable& GetUnlockable() { return *unlockable_; }

    // The registry must be constructed before any module type, since the entry_ initialiser takes
    // it.
    static SIM_InstanceRegistry<SIM_ShipModuleType> AllModuleTypes;

    GIniSection config;
    std::vector<SIM_ModuleDataItem> dataItems;
    SIM_SlotType slotType = SIM_SlotType::STANDARD;
    std::string classname;
    std::string name;
    std::string guiname;
    std::string icon;
    std::string description;
    std::string restricted;
    // A member that the constructor does not assign keeps the initial value written here, so a
    // change to one alters such types.
    float weight = 0.0f;
    float hitpoints = 0.0f;
    float powerconsumed = 0.0f;
    std::int32_t crew_required = 0;
    SIM_ModuleCategory category = SIM_ModuleCategory::OTHER;
    SIM_ShipClass size = SIM_ShipClass::FIGHTER;
    bool visible = true;
    float stack_effectiveness = 1.0f;
    std::int32_t uisortpos = 99999;

private:
    std::string TurretIconOfRace(const std::string& raceName) const;

    // Declared after the data fields, so they are already initialised when the object is
    // registered, and they are destroyed only after the entry is gone.
    SIM_InstanceRegistry<SIM_ShipModuleType>::Entry entry_{AllModuleTypes, this};
    std::unique_ptr<SIM_Unlockable> unlockable_ = std::make_unique<SIM_Unlockable>();

    static std::vector<std::pair<std::string, int>> statOrder_;
};
