#pragma once
#include <cstdint>

class CLoadedTexture;
class SIM_TargetManager;

// The target indicator of a ship's target manager: an arrow from the owner's edge to the
// target's edge, red for a ship, green for a map point. All indicators of a frame share the
// texture "gui_target.dds" (line on the right half, head on the left) and one batch.
class GUI_TargetUI
{
public:
    static constexpr std::uint32_t kShipColour = 0xE1F95959;
    static constexpr std::uint32_t kPointColour = 0xE186E67C;

    // Opens the frame's batch, then Render for each shown manager, then End.
    static void Begin();
    static void Render(const SIM_TargetManager& manager, float ownerX, float ownerY,
                       float ownRadius);
    static void End();
    // Screen points and radii: false when the two are too close for an arrow.
    static bool DrawArrow(float ox, float oy, float ownRadius, float tx, float ty,
                          float targetRadius, std::uint32_t colour);

private:
    static CLoadedTexture*& Texture();
};
