#pragma once
#include <vector>

#include "engine/CLoadedTexture.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class GUI_FleetOverlayIcon;
class GUI_FleetOverlayScrollButton;
class SIM_Battle;

// The strip at the left screen edge with an icon per ship of the player and per squadron of
// fighters, each showing its hull left; a click on one centres the camera on it and opens
// its inspector. When the icons do not fit, a scroll bar (arrows and a draggable thumb)
// pages through them; the strip can be collapsed to its expand arrow. One live instance.
class GUI_FleetOverlay : public GUI_WindowBase, public GUI_OneOpen<GUI_FleetOverlay>
{
public:
    explicit GUI_FleetOverlay(SIM_Battle& battle);
    ~GUI_FleetOverlay() override;

    static GUI_FleetOverlay* Create(SIM_Battle& battle);

    bool OnClick(float x, float y) override;
    void Draw() override;

    // Places the icons from the first shown one down, and the arrows and the scroll bar.
    void Layout();
    void SetExpanded(bool expand);
    void ScrollBy(int lines);
    // Follows the mouse with the thumb until the left button is released.
    void DragThumb();

    static void OnScrollUp(intptr_t);
    static void OnScrollDown(intptr_t);
    static void OnExpand(intptr_t);
    static void OnCollapse(intptr_t);

    std::vector<GUI_FleetOverlayIcon*> icons;
    std::vector<GUI_FleetOverlayIcon*> shownIcons;
    CLoadedTexture* texture = nullptr;
    GUI_FleetOverlayScrollButton* scrollUp = nullptr;
    GUI_FleetOverlayScrollButton* scrollDown = nullptr;
    GUI_FleetOverlayScrollButton* expandButton = nullptr;
    GUI_FleetOverlayScrollButton* collapseButton = nullptr;
    int first = 0;
    int largestFirst = 0;
    GUIRect track;
    GUIRect thumb;
    bool scrollable = false;
    bool draggingThumb = false;
    float thumbGrab = 0.0f;
    bool expanded = true;

private:
    void ShowScrollButtons();
};
