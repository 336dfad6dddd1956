/*
 * Draws the battle map scaled to 150 pixels in width, with ship blips, the main view's frame and
 * the battle speed, and lets the mouse move that view. World positions become pixels by
 * multiplying with the scale and adding the corner of mapArea; clicks go the opposite way. Draw
 * applies a drag first, then handles the blips and only then recomputes the frame, so OnClick
 * tests against the frame of the last draw. Ships and map belong to others and are reached by
 * reference or pointer, while the blips are owned here.
 */
#include "battleui/GUI_MiniMap.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_Ship.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GVertexBuffer.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_WindowManager.h"
#include "render/GUI_Map.h"

namespace
{
// A ship still warping gets no blip yet; AddArrivedShips picks it up once it is ACTIVE.
bool InPlay(const SIM_Ship& ship)
{
    return ship.state != SIM_ShipState::WARPING && ship.state != SIM_ShipState::RETREATED;
}
} // namespace

GUI_MiniMap* GUI_MiniMap::Create(SIM_Battle& battle)
{
    return Reopen(battle);
}

GUI_MiniMap::GUI_MiniMap(SIM_Battle& battle) : battle_(battle)
{
    const GUI_Map& map = GetBattleMap();
    // A map without a width counts as 1 wide, which keeps the divisions here finite. A map of 3000
    // by 2000 gives a height of 100 pixels, a window of 140 and a scale of 0.05.
    const float mapWidth = map.mapWidth > 0.0f ? map.mapWidth : 1.0f;
    mapDrawHeight = map.mapHeight / mapWidth * 150.0f;
    const float windowHeight = static_cast<float>(static_cast<int>(mapDrawHeight) + 40);
    const float screenHeight = static_cast<float>(ScreenSize().height);
    SetRect(0.0f, screenHeight - windowHeight, 170.0f, screenHeight);
    background.SetTexture("box_background.jpg");
    background.width = 170.0f;
    background.height = windowHeight;
    background.SetTextureCoords(0.0f, 0.0f, 170.0f / 1024.0f, windowHeight / 1024.0f);
    background.SetPosition(85.0f, screenHeight - windowHeight / 2.0f);
    panel.SetTexture("minimap.dds");
    panel.SetColor(0xFF, 0xC8, 0xC8, 0xC8);
    panel.width = 160.0f;
    panel.height = windowHeight - 30.0f;
    panel.SetPosition(85.0f, screenHeight - 5.0f - panel.height / 2.0f);
    mapArea = {rect.left + 6, rect.top + 26, rect.right - 6, rect.bottom - 6};
    speedRect = {rect.left + 48, rect.top + 3, rect.right - 30, rect.top + 23};
    label = GetString("MINIMAP_SPEED");
    FitLabel();
    scaleX = scaleY = 150.0f / mapWidth;
    RebuildBlips();
    draggingFrame = false;
}

GUI_MiniMap::~GUI_MiniMap() = default;

// The set of shown ships is emptied along with the blips; otherwise AddArrivedShips would pass
// over ships it still lists.
void GUI_MiniMap::RebuildBlips()
{
    blips.clear();
    shown.clear();
    nextGroup = 0;
    for (SIM_Ship* ship : battle_.ShipsInBattle())
    {
        AddShip(*ship);
    }
}

void GUI_MiniMap::AddShip(SIM_Ship& ship)
{
    if (!InPlay(ship))
    {
        return;
    }
    // The null test keeps a ship without a fleet from matching when there is no player fleet
    // either.
    const bool player = ship.fleet != nullptr && ship.fleet == battle_.GetPlayerFleet();
    shown.insert(&ship);
    blips.push_back(std::make_unique<GUI_MiniMapBlip>(ship, player, nextGroup));
    // Blips are dealt out to four groups in turn, so that DrawBlips can spread the position
    // updates over four draws.
    nextGroup = (nextGroup + 1) % 4;
}

// The ship stays in the set of shown ships, so AddArrivedShips does not give it a new blip at the
// next draw.
void GUI_MiniMap::RemoveShip(SIM_Ship& ship)
{
    std::erase_if(blips, [&](const std::unique_ptr<GUI_MiniMapBlip>& blip)
                  { return blip->ship == &ship; });
}

void GUI_MiniMap::FitLabel()
{
    // The label and the speed share the small black box; a label too wide for the room the
    // widest speed leaves ("0.2x" to "4.0x" are all as wide) is written smaller rather than
    // under the speed.
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const float labelWidth = static_cast<float>(text.GetTextWidth(label));
    float valueWidth = 0.0f;
    for (float speed : {0.2f, 1.0f, 4.0f})
    {
        valueWidth = std::max(valueWidth, static_cast<float>(text.GetTextWidth(
                                              FormatText("%.1fx", static_cast<double>(speed)))));
    }
    const float room =
        static_cast<float>(speedRect.right - 5 - (speedRect.left + 5)) - valueWidth - kLabelGap;
    labelSize = 16.0f;
    if (labelWidth > room && labelWidth > 0.0f)
    {
        // Width is taken to grow in step with font size: a label 80 pixels wide with room for 60
        // gets size 12, unless kSmallestLabelSize is larger. Room below zero counts as none.
        labelSize = std::max(kSmallestLabelSize, 16.0f * std::max(room, 0.0f) / labelWidth);
    }
}

void GUI_MiniMap::SetSpeedText(float battleSpeed)
{
    speedText = FormatText("%.1fx", static_cast<double>(battleSpeed));
}

// The main view covers the screen size divided by the zoom in world units: 1920 pixels at zoom 2
// are 960 units, or 48 pixels here at a scale of 0.05. The frame is left unclamped because
// dragging needs its full size.
void GUI_MiniMap::UpdateViewFrame()
{
    const GUI_Map& map = GetBattleMap();
    const float zoom = map.zoom > 0.0f ? map.zoom : 1.0f;
    const auto area = [](int v) { return static_cast<float>(v); };
    viewFrame.left = static_cast<int>(map.viewLeft * scaleX + area(mapArea.left));
    viewFrame.top = static_cast<int>(map.viewTop * scaleY + area(mapArea.top));
    viewFrame.right =
        static_cast<int>((map.viewLeft + static_cast<float>(ScreenSize().width) / zoom) * scaleX +
                         area(mapArea.left));
    viewFrame.bottom =
        static_cast<int>((map.viewTop + static_cast<float>(ScreenSize().height) / zoom) * scaleY +
                         area(mapArea.top));
}

// Clamps a copy for drawing. A frame wholly outside the map area collapses to zero width or
// height, which Draw then skips.
GUIRect GUI_MiniMap::DrawnViewFrame() const
{
    return GUIRect{std::clamp(viewFrame.left, mapArea.left, mapArea.right),
                   std::clamp(viewFrame.top, mapArea.top, mapArea.bottom),
                   std::clamp(viewFrame.right, mapArea.left, mapArea.right),
                   std::clamp(viewFrame.bottom, mapArea.top, mapArea.bottom)};
}

void GUI_MiniMap::DragViewFrame()
{
    const CInput& input = GetInput();
    if (!input.IsLeftButtonHeld())
    {
        draggingFrame = false;
        return;
    }
    const float frameWidth = static_cast<float>(viewFrame.right - viewFrame.left);
    const float frameHeight = static_cast<float>(viewFrame.bottom - viewFrame.top);
    GUI_Map& map = GetBattleMap();
    // Mouse minus grab offset is the frame's new left edge, and half the frame's width leads on to
    // its centre. With the area at 6, the mouse at 60, a grab of 10 and a frame of 48, that is 68
    // pixels, or 1360 units at a scale of 0.05.
    map.targetX =
        (input.MouseX() - static_cast<float>(mapArea.left) - grabX + frameWidth / 2.0f) / scaleX;
    map.targetY =
        (input.MouseY() - static_cast<float>(mapArea.top) - grabY + frameHeight / 2.0f) / scaleY;
    map.UpdateZoom();
    // Copying the target to the centre puts the view there within this draw. It is read after
    // UpdateZoom, so a change made to the target there is carried over.
    map.centreX = map.targetX;
    map.centreY = map.targetY;
    map.UpdateViewRect();
}

void GUI_MiniMap::AddArrivedShips()
{
    for (SIM_Ship* ship : battle_.ShipsInBattle())
    {
        if (ship->state == SIM_ShipState::ACTIVE && !shown.contains(ship))
        {
            AddShip(*ship);
            // An ACTIVE ship passes InPlay, so AddShip has surely added a blip and back() is the
            // new one. It is placed at once because its group may not be due for another few
            // draws.
            blips.back()->Update(scaleX, scaleY, static_cast<float>(mapArea.left),
                                 static_cast<float>(mapArea.top));
        }
    }
}

void GUI_MiniMap::DrawBlips()
{
    AddArrivedShips();
    for (auto& blip : blips)
    {
        if (updateAll || blip->group == updateGroup)
        {
            blip->Update(scaleX, scaleY, static_cast<float>(mapArea.left),
                         static_cast<float>(mapArea.top));
        }
    }
    // A full update leaves the group counter where it is, so the rotation resumes with the group
    // that was due.
    if (!updateAll)
    {
        updateGroup = (updateGroup + 1) % 4;
    }
    updateAll = false;
    D3DEngine& engine = GetD3DEngine();
    GVertexBuffer& batch = GlobalVertexBuffer();
    // Vertices already waiting are flushed before the texture is cleared, so that they are not
    // drawn with the blips' untextured state.
    batch.Flush();
    SetBatchTexture(nullptr);
    engine.SetTexture(nullptr);
    engine.SetNormalBlending();
    removals_.clear();
    for (auto& blip : blips)
    {
        if (!blip->visible)
        {
            continue;
        }
        if (blip->ship->outOfPlay || blip->ship->state == SIM_ShipState::DYING ||
            blip->ship->state == SIM_ShipState::DESTROYED)
        {
            // Ships are only noted here, since RemoveShip erases from the vector this loop is
            // walking.
            removals_.push_back(blip->ship);
            continue;
        }
        // A docked ship keeps its blip but is not drawn, so it shows again as soon as it is no
        // longer docked.
        if (!blip->ship->docked)
        {
            batch.AddVertices(blip->Quad().data(), 4);
        }
    }
    batch.Flush();
    for (SIM_Ship* ship : removals_)
    {
        RemoveShip(*ship);
    }
}

void GUI_MiniMap::Draw()
{
    // The drag comes first so that UpdateViewFrame below already works from the moved view.
    if (draggingFrame)
    {
        DragViewFrame();
    }
    DrawButtons();
    background.Draw();
    DrawBox(GUI_BattleTextures::kBorderDepth, 32.0f, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    panel.Draw();
    DrawBlips();
    UpdateViewFrame();
    D3DEngine& engine = GetD3DEngine();
    const GUIRect drawn = DrawnViewFrame();
    if (drawn.right > drawn.left && drawn.bottom > drawn.top)
    {
        const GRect frame{drawn.left, drawn.top, drawn.right, drawn.bottom};
        engine.DrawFilledRect(0x40FFFFFFu, frame);
        engine.DrawRect(0xC8FFFFFFu, frame);
    }
    engine.DrawFilledRect(0xFF040404u,
                          GRect{speedRect.left, speedRect.top, speedRect.right, speedRect.bottom});
    LibTextRenderer& text = GetTextRenderer();
    // A smaller label keeps the line the full-size one would sit on.
    text.SetFont("zekton16.dds", labelSize);
    // At size 12 the text starts 3 pixels lower, which is (16 - 12) * 0.75.
    text.DrawText(LibTextRenderer::AlignLeft, label, static_cast<float>(speedRect.left + 5),
                  static_cast<float>(speedRect.top - 3) + (16.0f - labelSize) * 0.75f, 0xFFFFFFFFu);
    text.Flush();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignRight, speedText, static_cast<float>(speedRect.right - 105),
                  static_cast<float>(speedRect.top - 3), 0xFFFFFFFFu, 100.0f);
    text.Flush();
}

bool GUI_MiniMap::OnClick(float fx, float fy)
{
    const int x = static_cast<int>(fx);
    const int y = static_cast<int>(fy);
    if (!IsInside(fx, fy))
    {
        return false;
    }
    if (x >= viewFrame.left && x < viewFrame.right && y >= viewFrame.top && y < viewFrame.bottom)
    {
        draggingFrame = true;
        // Keeping the point where the frame was grabbed lets it move with the mouse instead of
        // jumping its corner to the pointer.
        grabX = static_cast<float>(x - viewFrame.left);
        grabY = static_cast<float>(y - viewFrame.top);
        return true;
    }
    GUI_Map& map = GetBattleMap();
    // A click beside the frame centres the view on that spot: 50 pixels into the area at a scale
    // of 0.05 is 1000 units.
    map.CentreOn(static_cast<float>(x - mapArea.left) / scaleX,
                 static_cast<float>(y - mapArea.top) / scaleY);
    map.UpdateCameraSpeed();
    return true;
}
