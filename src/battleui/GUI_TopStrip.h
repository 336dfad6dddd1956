#pragma once
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

// The toolbar beside the minimap: a column of five buttons (damage texts, camera follow,
// grid, screenshot, ship overlays) and the three speed buttons on the minimap's top edge.
// One live instance (Instance()); the minimap must exist first.
class GUI_TopStrip : public GUI_WindowBase, public GUI_OneOpen<GUI_TopStrip>
{
public:
    GUI_TopStrip();
    ~GUI_TopStrip() override;

    static GUI_TopStrip* Create();

    void Draw() override;

    static constexpr float kRow = 27.142857f;

    static void OnDamageTexts(intptr_t);
    static void OnCameraMode(intptr_t);
    static void OnGrid(intptr_t);
    static void OnScreenshot(intptr_t);
    static void OnOverlays(intptr_t);
    static void OnSlower(intptr_t);
    static void OnPause(intptr_t);
    static void OnFaster(intptr_t);
};
