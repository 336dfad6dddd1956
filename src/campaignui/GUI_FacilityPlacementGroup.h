#pragma once
#include "gui/GUI_WindowBase.h"

class GUI_Encounter;

// The leader lines of one world's facilities, shown only while the camera is zoomed onto
// that world. Its world window builds the facility icons once, before it, so the lines'
// icons live as long as the group.
class GUI_FacilityPlacementGroup : public GUI_WindowBase
{
public:
    static constexpr float kMinZoom = 10.0f;

    explicit GUI_FacilityPlacementGroup(GUI_Encounter* owner);
    void Draw() override;
    // True when the lines of this world show: zoomed in far enough onto this very world.
    bool Showing() const;

    GUI_Encounter* owner = nullptr;
};
