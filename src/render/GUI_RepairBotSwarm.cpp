/*
 * Runs a fixed set of repair drones for one repair module. Render decides how many take part,
 * sends the others away from their marks, then draws the arcs in one batch and the bots over them
 * in a second. LaunchBot relies on the targets chosen during Render.
 */
#include "render/GUI_RepairBotSwarm.h"

#include <algorithm>

#include "battle/SIM_RepairModule.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_Race.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_DamageSprite.h"
#include "render/GUI_EffectSettings.h"
#include "render/GUI_RepairBot.h"
#include "render/GUI_ShipDamage.h"

GUI_RepairBotSwarm::GUI_RepairBotSwarm(SIM_RepairModule& module, SIM_Ship& ship,
                                       GUI_ShipDamage& damage)
    : ship_(ship), damage_(damage), module_(module)
{
    childLayer = 2;
    const int cell = ship.race != nullptr ? ship.race->repairbotid : 0;
    for (auto& bot : bots_)
    {
        bot = std::make_unique<GUI_RepairBot>(ship, damage, cell);
    }
    LoadTexture("lightning.dds", lightning_);
    LoadTexture("repairbots.dds", sheet_);
}

// Defined here because the header only declares GUI_RepairBot, and unique_ptr needs the full type
// to delete it.
GUI_RepairBotSwarm::~GUI_RepairBotSwarm() = default;

int GUI_RepairBotSwarm::BotCount(int marks, float moduleHealth)
{
    // The cast drops the fraction: 3 marks at health 0.5 give 3 bots, 1 mark at 0.4 gives none,
    // and 5 marks at 1.0 give 10, cut to 8.
    const int n = static_cast<int>(2.0f * static_cast<float>(marks) * moduleHealth);
    return std::clamp(n, 0, kBots);
}

void GUI_RepairBotSwarm::Render()
{
    shown_ = 0;
    if (!GetEffectSettings().repairBots || ship_.outOfPlay || module_.maxSupplies <= 0.0f ||
        module_.GetSuppliesRatio() <= 0.0f)
    {
        return;
    }
    const int n = BotCount(static_cast<int>(damage_.Marks().size()), module_.healthRatio);
    // LaunchBot scans the whole array, so an idle bot that kept its mark could still start a
    // repair.
    for (int i = n; i < kBots; ++i)
    {
        bots_[static_cast<std::size_t>(i)]->LeaveTarget();
    }
    if (n == 0)
    {
        return;
    }
    const float dt = GetEffectSettings().frameTime;
    SetBatchTexture(&lightning_);
    for (int i = 0; i < n; ++i)
    {
        GUI_RepairBot& bot = *bots_[static_cast<std::size_t>(i)];
        if (bot.UpdatePosition(dt))
        {
            bot.DrawArc(dt);
        }
    }
    // The arcs must go out before the bot sheet's quads are added, as the two batches need
    // different textures and flush modes.
    GlobalVertexBuffer().FlushWith(1);
    SetBatchTexture(&sheet_);
    for (int i = 0; i < n; ++i)
    {
        bots_[static_cast<std::size_t>(i)]->Draw();
    }
    GlobalVertexBuffer().FlushWith(0);
    shown_ = n;
}

bool GUI_RepairBotSwarm::LaunchBot()
{
    for (const auto& bot : bots_)
    {
        GUI_DamageSprite* mark = bot->Target();
        // The wait is read from the mark's own timer, and at most one mark is started per call.
        if (mark != nullptr && mark->GetState() == GUI_DamageSprite::State::SHOWN &&
            mark->Timer() > kLaunchAfterMs)
        {
            mark->StartRepair();
            return true;
        }
    }
    return false;
}
