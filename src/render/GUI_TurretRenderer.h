#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "engine/GVertex.h"

class GUI_Ship;
class SIM_Ship;
class SIM_TargetedModule;

// Draws the weapon turrets on the hulls of one draw layer, right after that layer's hulls.
// It only reads the angles and the fade the simulation keeps, so a drawn battle plays as an
// undrawn one. Quads are gathered for the whole layer and sent grouped by texture.
class GUI_TurretRenderer
{
public:
    static constexpr float kOffScreenMargin = 32.0f;

    // One turret's picture this frame: which sprite, its alpha, its angle.
    struct Piece
    {
        bool destroyed = false;
        float alpha = 1.0f;
    };

    // The sprites drawn for a turret by the module's fade: the intact one alone, the
    // destroyed one alone, or the destroyed one under the intact one fading out.
    static std::vector<Piece> PiecesFor(float fade, float alpha);
    // The turret's drawn angle: the tracked angle while whole, else the angle it had on the
    // hull when it was destroyed.
    static float SpriteAngle(const SIM_TargetedModule& module, int turret, float heading);
    // Whether the module shows turrets at all (turret size, hull class, ship state, cloak):
    // on a ship that warps, is active or dying.
    static bool ShowsTurrets(const SIM_TargetedModule& module);

    // Everything for the ships of one layer; nothing when the option is off.
    void RenderLayer(const std::vector<GUI_Ship*>& ships, bool enabled);
    // The ship's turrets unturned on its flat picture (the warp's and the cloak's render
    // target), at that scale (pixels per world unit) around the picture's centre; appended
    // to the global batch. Nothing while the option is off.
    void DrawPicture(const SIM_Ship& ship, float scale, float centreX, float centreY);
    // The battle screen is left: the texture handles are looked up again next time.
    void Release();
    // Quads drawn by the last RenderLayer (tests and the frame statistics).
    int LastQuadCount() const { return quadCount_; }

    // The battle screen's option, for the drawings that do not get it passed.
    bool shown = true;

private:
    struct Look
    {
        CTexturedSprite intact;
        CTexturedSprite destroyed;
        bool valid = false;
    };
    // The frame's turrets on one sheet, in the order they were gathered.
    struct Run
    {
        CLoadedTexture* texture = nullptr;
        std::vector<std::array<GVertex, 4>> quads;
    };

    // The race's sheet cells for the module's turret key; null without a mapping.
    const Look* LookFor(const SIM_TargetedModule& module);
    // The module's turrets at the alpha of its ship's hull, shifted by the offset (world
    // units) where a warp draws the hull away from the ship's place.
    void Gather(const SIM_TargetedModule& module, float alpha, float offsetX, float offsetY);
    // The run of a sheet, made the first time the sheet is drawn.
    Run& RunFor(CLoadedTexture* texture);

    std::map<std::pair<std::string, std::string>, Look> looks_;
    // Kept between frames (their storage with them); emptied at the start of each layer.
    std::vector<Run> runs_;
    std::vector<Run*> order_;
    std::size_t lastRun_ = 0;
    int quadCount_ = 0;
};

GUI_TurretRenderer& GetTurretRenderer();
