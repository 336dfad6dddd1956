/*
 * Turns the explosion rows of a ship's hull into timed steps scaled to that ship, and works out
 * the push that a blast glare gives the ships in battle. PushShips relies on GlareOf for size and
 * centre, so glare and push stay in agreement.
 */
#include "battle/SIM_DestructionStep.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/GTokenizer.h"

std::vector<SIM_DestructionStep> SIM_DestructionStep::OfHull(const SIM_Ship& ship)
{
    std::vector<SIM_DestructionStep> steps;
    const SIM_ShipHull* hull = ship.design != nullptr ? ship.design->hull : nullptr;
    if (hull == nullptr)
    {
        return steps;
    }
    for (const std::string& row : hull->explosions)
    {
        GTokenizer tokens;
        tokens.Init(row);
        SIM_DestructionStep step;
        step.time = tokens.NextFloat();
        // The picture's middle, 128, becomes 0: on a ship 200 wide, 192 gives 64 / 256 * 200 = 50.
        step.x = (tokens.NextFloat() - 128.0f) / 256.0f * ship.width;
        step.y = (tokens.NextFloat() - 128.0f) / 256.0f * ship.height;
        step.type = tokens.NextString();
        steps.push_back(step);
    }
    return steps;
}

// The outputs are left untouched when the result is false.
bool SIM_DestructionStep::GlareOf(const SIM_Ship& ship, float& size, float& wx, float& wy) const
{
    if (type == "EXP_BLASTGLARE")
    {
        size = ship.width / 3.0f;
        wx = ship.x;
        wy = ship.y;
        return true;
    }
    if (type == "EXP_BLASTGLARESMALL")
    {
        size = ship.width * 0.125f;
        ship.LocalToWorld(x, y, wx, wy);
        return true;
    }
    return false;
}

void SIM_DestructionStep::PushShips(SIM_Ship& ship) const
{
    float size = 0.0f;
    float wx = 0.0f;
    float wy = 0.0f;
    // A large glare pushes only from a ship wider than 96, a small one from wider than 256. At
    // width 300 a large glare is 100 and pushes with about 0.39.
    if (GlareOf(ship, size, wx, wy) && size > 32.0f)
    {
        ship.GetBattle().ApplyShockwaveToAllShips(std::clamp(size / 256.0f, 0.0f, 1.0f), wx, wy);
    }
}
