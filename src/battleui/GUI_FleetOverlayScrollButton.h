#pragma once
#include "gui/GUI_IconButton.h"

// A small arrow of the fleet overlay (scroll up or down, expand or collapse): a region of the
// overlay's texture, faint, a little brighter under the mouse.
class GUI_FleetOverlayScrollButton : public GUI_IconButton
{
public:
    static constexpr const char* kTexture = "fleet_overlay_icon.dds";

    GUI_FleetOverlayScrollButton(GUI_Callback callback, float leftU, float topV, float rightU,
                                 float bottomV);

    void Draw() override;
};
