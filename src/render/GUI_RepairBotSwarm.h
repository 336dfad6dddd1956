#pragma once
#include <array>
#include <memory>

#include "render/GUI_RenderObject.h"

class CLoadedTexture;
class GUI_RepairBot;
class GUI_ShipDamage;
class SIM_RepairModule;
class SIM_Ship;

// The drones of one repair module, drawn over their ship: two per damage mark while the
// module is whole (fewer as it is damaged), at most eight, none once its supplies are spent.
// The repair step launches them: a bot that has watched its whole mark for 400 ms starts
// mending it, and the mark fades. Only shows; the module's own repair is the simulation's.
class GUI_RepairBotSwarm : public GUI_RenderObject
{
public:
    static constexpr int kBots = 8;
    static constexpr float kLaunchAfterMs = 400.0f;

    GUI_RepairBotSwarm(SIM_RepairModule& module, SIM_Ship& ship, GUI_ShipDamage& damage);
    ~GUI_RepairBotSwarm() override;

    void Render() override;
    // Starts mending the mark of the first bot that has watched it long enough.
    bool LaunchBot();
    // How many bots show for this many marks at the module's health.
    static int BotCount(int marks, float moduleHealth);

    const SIM_RepairModule& Module() const { return module_; }
    const GUI_RepairBot& Bot(int i) const { return *bots_[static_cast<std::size_t>(i)]; }
    int ShownBots() const { return shown_; }

private:
    std::array<std::unique_ptr<GUI_RepairBot>, kBots> bots_;
    CLoadedTexture* lightning_ = nullptr;
    CLoadedTexture* sheet_ = nullptr;
    SIM_Ship& ship_;
    GUI_ShipDamage& damage_;
    SIM_RepairModule& module_;
    int shown_ = 0;
};
