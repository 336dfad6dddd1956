#include "render/GUI_3DWorldObject.h"

#include "engine/ScreenSize.h"
#include "render/GUI_Map.h"

void GUI_3DWorldObject::Project()
{
    const GUI_Map& map = GetBattleMap();
    const float halfW = static_cast<float>(ScreenSize().width / 2);
    const float halfH = static_cast<float>(ScreenSize().height / 2);
    // The shown centre (shake included), so a depth of 1 lands where the ships are drawn.
    const float camX = map.viewLeft + halfW / map.zoom;
    const float camY = map.viewTop + halfH / map.zoom;
    screenX = halfW - (camX - worldX) * depth * map.zoom;
    screenY = halfH - (camY - worldY) * depth * map.zoom;
}
