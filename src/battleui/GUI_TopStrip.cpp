/*
 * Builds the small toolbar around the minimap and passes its clicks on. The constructor places
 * five buttons in a column right of the map and three speed buttons along its top, each tied to a
 * static callback. The strip keeps no state of its own: the callbacks change flags and speed in
 * the object from GetBattleGUI, or ask Navigation for a screenshot. Positions are read from the
 * minimap once, so the strip does not follow it if it moves later.
 */
#include "battleui/GUI_TopStrip.h"

#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_MiniMap.h"
#include "battleui/GUI_TopStripButton.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameNavigation.h"

GUI_TopStrip* GUI_TopStrip::Create()
{
    return Reopen();
}

GUI_TopStrip::GUI_TopStrip()
{
    GUI_MiniMap* minimap = GUI_MiniMap::Live();
    VLT_ASSERT(minimap != nullptr);
    // The null checks stay beside the assertion so that a layout still results without a minimap:
    // the column then starts at 170, and the speed buttons are placed from x 0 at the height of
    // the first row.
    const float columnX = minimap != nullptr ? static_cast<float>(minimap->rect.right) : 170.0f;
    // Five rows of 27.142857 come to about 135.7 pixels, so the last button ends at the bottom of
    // the screen.
    const float firstRow = static_cast<float>(ScreenSize().height) - 5.0f * kRow;
    SetRect(columnX, firstRow, columnX + 27.0f, firstRow + 135.0f);
    struct Row
    {
        GUI_Callback action;
        int cell;
        const char* tooltip;
    };
    // The order here is the order on screen from top to bottom. The number is the button's cell in
    // the texture and is independent of that order.
    const Row column[] = {
        {OnDamageTexts, 7, "BATTLEGUI_DAMAGE"},
        {OnCameraMode, 4, "BATTLEGUI_CAMERAMODE"},
        {OnGrid, 0, "BATTLEGUI_GRID_TOOLTIP"},
        {OnScreenshot, 5, "BATTLEGUI_SCREENSHOT_TOOLTIP"},
        {OnOverlays, 6, "BATTLEGUI_OVERLAY_TOOLTIP"},
    };
    float y = firstRow;
    for (const Row& row : column)
    {
        auto* button = MakeButton<GUI_TopStripButton>(row.action, row.cell, kRow, columnX, y);
        button->SetTooltip(GetString(row.tooltip), 60);
        y += kRow;
    }
    const float mapLeft = minimap != nullptr ? static_cast<float>(minimap->rect.left) : 0.0f;
    const float mapTop = minimap != nullptr ? static_cast<float>(minimap->rect.top) : firstRow;
    const float mapRight = columnX;
    const Row speed[] = {
        {OnSlower, 1, "BATTLEGUI_SLOWER_TOOLTIP"},
        {OnPause, 3, "BATTLEGUI_PAUSE_TOOLTIP"},
        {OnFaster, 2, "BATTLEGUI_FASTER_TOOLTIP"},
    };
    // Slower and pause stand at the left with no gap, 20 pixels apart; faster is 20 wide and so
    // ends 5 pixels before the map's right edge.
    const float speedX[] = {mapLeft + 2.0f, mapLeft + 22.0f, mapRight - 25.0f};
    for (int i = 0; i < 3; ++i)
    {
        auto* button = MakeButton<GUI_TopStripButton>(speed[i].action, speed[i].cell, 20.0f,
                                                      speedX[i], mapTop + 3.0f);
        button->SetTooltip(GetString(speed[i].tooltip), 60);
        // The battle screen plays the speed sounds itself.
        button->muted = true;
    }
    AddToWindowManager();
}

GUI_TopStrip::~GUI_TopStrip() = default;

void GUI_TopStrip::Draw()
{
    GetD3DEngine().SetNormalBlending();
    GUI_WindowBase::Update();
    DrawButtons();
}

void GUI_TopStrip::OnDamageTexts(intptr_t)
{
    GetBattleGUI().damageFeedbackShown = !GetBattleGUI().damageFeedbackShown;
}

void GUI_TopStrip::OnCameraMode(intptr_t)
{
    // Unlike the toggles beside it, this sets a fixed value, so a second press leaves the mode at
    // 1.
    GetBattleGUI().cameraMode = 1;
}

void GUI_TopStrip::OnGrid(intptr_t)
{
    GetBattleGUI().gridShown = !GetBattleGUI().gridShown;
}

void GUI_TopStrip::OnScreenshot(intptr_t)
{
    Navigation().TakeScreenshot();
}

void GUI_TopStrip::OnOverlays(intptr_t)
{
    GetBattleGUI().overlaysShown = !GetBattleGUI().overlaysShown;
}

void GUI_TopStrip::OnSlower(intptr_t)
{
    GetBattleGUI().SlowDown(0);
}

void GUI_TopStrip::OnPause(intptr_t)
{
    GetBattleGUI().OnPauseButton(0);
}

void GUI_TopStrip::OnFaster(intptr_t)
{
    GetBattleGUI().SpeedUp(0);
}
