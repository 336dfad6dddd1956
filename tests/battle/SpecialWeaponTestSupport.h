#pragma once
#include "ModuleTestSupport.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_HeadlessDrawnShip.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_TargetedModule.h"
#include "engine/GHook.h"

// Where ModuleTestBase builds its ships.
constexpr float kModuleShipsX = 20000.0f;
constexpr float kModuleShipsY = 20000.0f;

// What the drawn ships were asked to show, counted over every ship of the battle.
struct DrawnEffects
{
    int explosions = 0;
    int lastExplosionType = -1;
    int penetratingHits = 0;
    int shieldFlashes = 0;
    int smartBombs = 0;
    float smartBombRadius = 0.0f;
    int ecmShocks = 0;
};

// A headless drawn ship that also counts the effects the simulation starts on it.
class CountingDrawnShip : public SIM_HeadlessDrawnShip
{
public:
    CountingDrawnShip(SIM_Ship& ship, SIM_BattleView& view, DrawnEffects& effects)
        : SIM_HeadlessDrawnShip(ship, view), effects_(effects)
    {
    }
    void CreateAttachedExplosion(int type, float x, float y, float dx, float dy) override
    {
        ++effects_.explosions;
        effects_.lastExplosionType = type;
    }
    void ShowPenetratingHit(float x, float y) override { ++effects_.penetratingHits; }
    void FlashShield() override { ++effects_.shieldFlashes; }
    void StartSmartBomb(float radius) override
    {
        ++effects_.smartBombs;
        effects_.smartBombRadius = radius;
    }
    void StartECMShock() override { ++effects_.ecmShocks; }

private:
    DrawnEffects& effects_;
};

class CountingView : public SIM_HeadlessBattleView
{
public:
    std::unique_ptr<SIM_DrawnShip> CreateDrawnShip(SIM_Ship& ship) override
    {
        return std::make_unique<CountingDrawnShip>(ship, *this, effects);
    }
    DrawnEffects effects;
};

// Hand-built ships far from the skirmish's own, with modules of hand-written types; the
// drawn ships count the effects they are asked for.
class SpecialWeaponTestBase : public ModuleTestBase
{
protected:
    void SetUp() override
    {
        ModuleTestBase::SetUp();
        hook_ = std::make_unique<ScopedHook<SIM_BattleView>>(BattleViewHook(), view_);
    }
    void TearDown() override
    {
        ModuleTestBase::TearDown();
        hook_.reset();
        types_.clear();
    }
    static SIM_BattleFrame Frame(float ms)
    {
        SIM_BattleFrame frame;
        frame.frameTime = ms;
        frame.frameFactor = ms / 12.0f;
        return frame;
    }
    // A ship of the hull in play at (x, y), held in place.
    SIM_Ship& Place(const std::string& hull, std::initializer_list<const char*> modules, float x,
                    float y, bool enemy)
    {
        SIM_Ship& ship = BuildShip(hull, modules, x, y, enemy);
        ship.state = SIM_ShipState::ACTIVE;
        ship.throttle = 0.0f;
        ship.speed = 0.0f;
        return ship;
    }
    // A module type of its own, written to the user folder (freed with the test).
    SIM_ShipModuleType& MakeType(const std::string& name, const std::string& classname,
                                 const std::string& extra)
    {
        const std::string path = UserRoot() + "/" + name + ".txt";
        testsupport::WriteFile(path, "[config]\nname = " + name + "\nclassname = " + classname +
                                         "\nslot_type = TURRET\nsize = CRUISER\n"
                                         "category = WEAPONS\nhitpoints = 50\nweight = 5\n" +
                                         extra);
        types_.push_back(std::make_unique<SIM_ShipModuleType>(path));
        return *types_.back();
    }
    // A module of that type put on the ship (owned by it), initialised as at set-up.
    template <class T> T& Add(SIM_Ship& ship, SIM_ShipModuleType& type)
    {
        std::unique_ptr<T> module;
        if constexpr (std::is_constructible_v<T, SIM_ShipModuleType&, SIM_ShipOrders*>)
        {
            module = std::make_unique<T>(type, &ship.GetOrders());
        }
        else
        {
            module = std::make_unique<T>(type);
        }
        T& added = *module;
        ship.AddModule(nullptr, std::move(module), true);
        added.Initialise();
        return added;
    }
    static int Count(const SIM_TargetedModule& module, std::int32_t code)
    {
        return module.stats->CountEvents(code);
    }
    std::string DebugLog() const { return testsupport::ReadFile(UserRoot() + "/debug/debug.txt"); }

    CountingView view_;
    std::unique_ptr<ScopedHook<SIM_BattleView>> hook_;
    std::vector<std::unique_ptr<SIM_ShipModuleType>> types_;
};
