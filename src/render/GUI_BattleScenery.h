#pragma once

class GShaderEffect;
class SIM_Battle;

// The battle frame's passes for what is drawn around the ships and never touches the
// battle: the stars, the asteroid belt, smoke clouds, debris, hulks, plumes, escape pods, missiles,
// plasma torpedoes, limpets, blast glares and the scenario's terrain items. Behind the ships: the
// far terrain, far and middle asteroids, the smoke clouds, the lower debris pool, the hulks and the
// plumes under the wrecks. In front of them: the upper debris pool, escape pods, missiles,
// torpedoes and limpets, the other plumes, glares, the near asteroids and the near terrain.
class GUI_BattleScenery
{
public:
    // A new battle: the belt from its scenario, everything of the last battle dropped.
    static void Reset(const SIM_Battle& battle);
    // The stars scroll unless the camera follows a ship or the battle is paused.
    static void RenderBehindShips(GShaderEffect* depthEffect, GShaderEffect* hulkEffect,
                                  bool scrollStars);
    static void RenderInFrontOfShips(SIM_Battle& battle, float frameTime);
    // Drops every wreck, pod, plume, glare and missile trail (the battle screen is left).
    static void Clear();
};
