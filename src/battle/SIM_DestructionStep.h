#pragma once
#include <string>
#include <vector>

class SIM_Ship;

// One timed explosion of a dying ship, from a row of its hull's explosion list: its time
// (ms after the ship began dying), its ship-local point and its EXP_ type name. The drawn
// ship fires them as pictures; a reactor's blast glare among them also pushes the ships
// around, which the simulation does the same whether the battle is drawn or not.
struct SIM_DestructionStep
{
    std::string type;
    float x = 0.0f;
    float y = 0.0f;
    float time = 0.0f;
    bool fired = false;

    // The steps of the ship's hull, in row order: points from the 0..256 grid of the hull
    // picture to ship-local world units.
    static std::vector<SIM_DestructionStep> OfHull(const SIM_Ship& ship);
    // The glare of a blast step (EXP_BLASTGLARE: a third of the hull's width, at the ship;
    // EXP_BLASTGLARESMALL: an eighth, at the step's point) wider than 32 pushes every ship
    // in battle with its width / 256, at most 1; other steps push nothing.
    void PushShips(SIM_Ship& ship) const;
    // The glare's size and world centre; false for a step that is no blast glare.
    bool GlareOf(const SIM_Ship& ship, float& size, float& x, float& y) const;
};
