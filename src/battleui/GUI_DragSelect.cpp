/*
 * Tracks a rectangle dragged over the battle map and selects the player's ships inside it. Begin
 * stores the start in world units, so it stays on the same spot of the map if the view moves.
 * Update then has to run each frame: it draws the frame and, once the left button is up, ends the
 * drag and hands the rectangle to SelectShips.
 */
#include "battleui/GUI_DragSelect.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "gui/CInput.h"
#include "render/GUI_Map.h"

GUI_DragSelect& GetDragSelect()
{
    static GUI_DragSelect drag;
    return drag;
}

// Calls during a running drag are ignored, so the start point holds however often this is called
// while the button is down.
void GUI_DragSelect::Begin()
{
    if (active)
    {
        return;
    }
    const GUI_Map& map = GetBattleMap();
    startX = map.ToWorldX(GetInput().MouseX());
    startY = map.ToWorldY(GetInput().MouseY());
    active = true;
}

GRect GUI_DragSelect::GetRect() const
{
    const GUI_Map& map = GetBattleMap();
    const float x = map.ToWorldX(GetInput().MouseX());
    const float y = map.ToWorldY(GetInput().MouseY());
    return GRect{static_cast<int>(std::min(startX, x)), static_cast<int>(std::min(startY, y)),
                 static_cast<int>(std::max(startX, x)), static_cast<int>(std::max(startY, y))};
}

void GUI_DragSelect::Update(SIM_Battle& battle)
{
    if (!active)
    {
        return;
    }
    const GUI_Map& map = GetBattleMap();
    const GRect world = GetRect();
    // The frame is built from the truncated world rectangle, so what is drawn matches what
    // SelectShips tests.
    const GRect screen{static_cast<int>(map.ToScreenX(static_cast<float>(world.left))),
                       static_cast<int>(map.ToScreenY(static_cast<float>(world.top))),
                       static_cast<int>(map.ToScreenX(static_cast<float>(world.right))),
                       static_cast<int>(map.ToScreenY(static_cast<float>(world.bottom)))};
    GetD3DEngine().DrawThickFrame(screen, 4);
    if (!GetInput().IsLeftButtonHeld())
    {
        active = false;
        SelectShips(battle, world);
    }
}

// Ships are added to the selection; those already selected outside the rectangle stay so. A drag
// with no extent, such as left and right both 10, selects nothing, because no x is both above and
// below 10.
bool GUI_DragSelect::SelectShips(SIM_Battle& battle, const GRect& rect)
{
    SIM_Fleet* fleet = battle.GetPlayerFleet();
    VLT_ASSERT(fleet != nullptr);
    if (fleet == nullptr)
    {
        return false;
    }
    bool any = false;
    for (SIM_Ship* ship : fleet->ships)
    {
        if (ship->IsDecoy() || ship->outOfPlay)
        {
            continue;
        }
        // The test uses the ship's position, not its outline, so a hull that merely reaches into
        // the frame doesn't count.
        if (ship->x > static_cast<float>(rect.left) && ship->x < static_cast<float>(rect.right) &&
            ship->y > static_cast<float>(rect.top) && ship->y < static_cast<float>(rect.bottom))
        {
            ship->selected = true;
            any = true;
        }
    }
    // The ship inspector opens on the first of them once it exists.
    return any;
}
