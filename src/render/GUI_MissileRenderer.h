#pragma once
#include <map>
#include <memory>
#include <vector>

#include "render/GUI_MissileSmoke.h"
#include "render/GUI_TrailRibbon.h"

class CLoadedTexture;
class SIM_Battle;
class SIM_Missile;

// Draws every missile of the battle after the frame's simulation step: the ribbon trails of
// direct and two-stage missiles, the smoke of spline missiles, the bodies and the engine
// flares, four batches in all. The simulation owns the missiles and decides for itself when
// a trail is gone (through the battle view's rule); this only reads them. What a missile
// looks like between frames (its ribbon, its smoke, its flare's flicker) is kept here, per
// missile, and dropped when the missile is no longer reachable from a launcher.
class GUI_MissileRenderer
{
public:
    // Drawn state of one missile.
    struct Trail
    {
        bool flying = false;
        float lastX = 0.0f;
        float lastY = 0.0f;
        float flicker = 1.0f;
        float flickerTimer = 0.0f;
        unsigned seenFrame = 0;
        std::unique_ptr<GUI_TrailRibbon> ribbon;
        std::unique_ptr<GUI_MissileSmoke> smoke;
    };

    void RenderMissiles(SIM_Battle& battle);
    // A new battle: every missile of the last one is forgotten.
    void Clear() { trails_.clear(); }

    int LastBodyCount() const { return lastBodies_; }
    int LastPuffCount() const { return lastPuffs_; }

private:
    void Visit(SIM_Missile& missile, float frameTime);
    void Collect(SIM_Missile& missile, std::vector<SIM_Missile*>& out);
    void DrawBody(const SIM_Missile& missile);
    void DrawFlare(SIM_Missile& missile, Trail& trail);

    std::map<const SIM_Missile*, Trail> trails_;
    std::vector<SIM_Missile*> missiles_;
    unsigned frame_ = 0;
    int lastBodies_ = 0;
    int lastPuffs_ = 0;
};

GUI_MissileRenderer& GetMissileRenderer();
