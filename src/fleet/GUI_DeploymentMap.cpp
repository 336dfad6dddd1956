/*
 * Fits the scenario's map into the screen, draws its backdrop and grid, and selects icons with a
 * dragged box. Layout computes the map's size itself while SetArea takes it from the caller; both
 * set the scale in pixels per map unit, place the backdrop and end in ApplyBackdrop, which derives
 * the rectangle used by the grid and the mouse test. BeginSelectionBox starts a drag, and Draw
 * then advances it through UpdateSelectionBox, so the box follows the mouse only while the map is
 * being drawn.
 */
#include "fleet/GUI_DeploymentMap.h"

#include <algorithm>
#include <cmath>

#include "data/SIM_Scenario.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/ScreenSize.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "gui/CInput.h"

namespace
{
constexpr uint32_t kGridColour = 0x1020FF20u;
constexpr uint32_t kBoxColour = 0xFFFFFFFFu;
} // namespace

GUI_DeploymentMap& GetDeploymentMap()
{
    static GUI_DeploymentMap map;
    return map;
}

GUI_DeploymentMap::GUI_DeploymentMap()
{
    SetName("DEPLOYMENT_MAP");
    frameSprite.SetTexture("box_background.jpg");
}

void GUI_DeploymentMap::Layout(int pickerRight)
{
    // Both sizes are divisors further down, so without a scenario or with an empty map the
    // previous layout stays in place.
    if (scenario == nullptr || scenario->mapsizex <= 0.0f || scenario->mapsizey <= 0.0f)
    {
        return;
    }
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    const float mapW = scenario->mapsizex;
    const float mapH = scenario->mapsizey;
    int h = static_cast<int>(static_cast<float>(H - 45 - 16));
    scale = static_cast<float>(h) / mapH;
    int w = static_cast<int>(scale * mapW);
    // The map also stays inside the screen's layout column, which a wide map on a wide
    // screen would otherwise overrun.
    const int layoutRight = GetDeploymentGUI().layout.right;
    int widest = W - 220 - 89 - 16;
    if (layoutRight > 0)
    {
        widest = std::min(widest, layoutRight - 8 - (pickerRight + 8));
    }
    // Too wide a map is fitted by width instead, keeping its proportions. A 2000 x 1000 map on a
    // 1920 x 1061 screen starts at h = 1000, w = 2000; with no layout column set, widest is 1595,
    // so w = 1595 and h = 797.
    if (w > widest)
    {
        w = widest;
        h = static_cast<int>(mapH / mapW * static_cast<float>(w));
    }
    // Taken again from the final whole-pixel height, here 797 / 1000 = 0.797, because the first
    // value no longer holds once the width was cut.
    scale = static_cast<float>(h) / mapH;
    backdrop.width = static_cast<float>(w);
    backdrop.height = static_cast<float>(h);
    backdrop.SetPosition(static_cast<float>(pickerRight + 8) + static_cast<float>(w) / 2.0f,
                         static_cast<float>(h) / 2.0f + 8.0f);
    ApplyBackdrop();
}

void GUI_DeploymentMap::SetArea(int left, int top, int right, int bottom)
{
    if (scenario == nullptr || scenario->mapsizey <= 0.0f)
    {
        return;
    }
    const int w = right - left;
    const int h = bottom - top;
    SetRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
            static_cast<float>(bottom));
    // Scale comes from the height alone, so the caller has to pass an area with the map's
    // proportions for it to hold across the width too.
    scale = static_cast<float>(h) / scenario->mapsizey;
    backdrop.width = static_cast<float>(w);
    backdrop.height = static_cast<float>(h);
    backdrop.SetPosition(static_cast<float>(left) + static_cast<float>(w) / 2.0f,
                         static_cast<float>(top) + static_cast<float>(h) / 2.0f);
    ApplyBackdrop();
}

void GUI_DeploymentMap::ApplyBackdrop()
{
    if (scenario != nullptr)
    {
        backdrop.SetTexture(scenario->backdrop);
    }
    backdrop.SetColor(0xFF, 0x80, 0x80, 0x80);
    // The first vertex serves as the top left corner, so size and position must be set before this
    // call. Rounding puts the rectangle on whole pixels.
    const float left = std::round(backdrop.vertices[0].x);
    const float top = std::round(backdrop.vertices[0].y);
    SetRect(left, top, left + backdrop.width, top + backdrop.height);
    frame = {rect.left - 8, rect.top - 8, rect.right + 8, rect.bottom + 8};
}

void GUI_DeploymentMap::BeginSelectionBox()
{
    if (boxDragging)
    {
        return;
    }
    const float mx = GetInput().MouseX();
    const float my = GetInput().MouseY();
    if (!IsInside(mx, my))
    {
        return;
    }
    boxStartX = boxCurrentX = mx;
    boxStartY = boxCurrentY = my;
    boxDragging = true;
    // The box stays hidden until the mouse has moved far enough, so a plain click on the map
    // doesn't change the selection through it.
    boxVisible = false;
    box = {0, 0, 1, 1};
}

void GUI_DeploymentMap::UpdateSelectionBox()
{
    if (!boxDragging)
    {
        return;
    }
    boxCurrentX = std::min(GetInput().MouseX(), static_cast<float>(rect.right));
    boxCurrentY = std::min(GetInput().MouseY(), static_cast<float>(rect.bottom));
    const float left = std::min(boxStartX, boxCurrentX);
    const float right = std::max(boxStartX, boxCurrentX);
    const float top = std::min(boxStartY, boxCurrentY);
    const float bottom = std::max(boxStartY, boxCurrentY);
    box = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
           static_cast<int>(bottom)};
    std::vector<GUI_DeploymentIcon*> inside;
    for (const auto& icon : GUI_DeploymentIcon::All())
    {
        // An icon counts by its centre, edges included, so a hull that merely overlaps the box is
        // left out.
        const float cx = icon->GetCentreX();
        const float cy = icon->GetCentreY();
        if (cx >= left && cx <= right && cy >= top && cy <= bottom)
        {
            inside.push_back(icon.get());
        }
    }
    // An empty box keeps the earlier selection. Otherwise the selection is replaced on each call,
    // so icons drop out again as the box shrinks away from them.
    if (!inside.empty() && boxVisible)
    {
        for (const auto& icon : GUI_DeploymentIcon::All())
        {
            icon->selected = false;
        }
        for (GUI_DeploymentIcon* icon : inside)
        {
            icon->selected = true;
        }
        // Details open for the first icon in list order, and only if none are showing, so a
        // continuing drag doesn't reopen them.
        if (GUI_DeploymentDetails::Live() == nullptr && inside.front()->ship != nullptr)
        {
            OpenDeploymentDetails(inside.front()->ship, inside.front());
        }
    }
    if (GetInput().IsLeftButtonHeld())
    {
        // More than 3 pixels on either axis shows the box: from x = 100, 103 is not enough but 104
        // is. Once shown it stays so until release, even if dragged back. This comes after the
        // selection step, which therefore first acts on the next call and still runs on the call
        // that sees the release.
        if (std::fabs(boxCurrentX - boxStartX) > 3.0f || std::fabs(boxCurrentY - boxStartY) > 3.0f)
        {
            boxVisible = true;
        }
    }
    else
    {
        boxDragging = false;
        boxVisible = false;
    }
}

void GUI_DeploymentMap::DrawGrid()
{
    D3DEngine& engine = GetD3DEngine();
    const float cell = kGridStep * scale;
    // Besides skipping a grid too dense to read, this stops a zero cell, which would divide by
    // zero and never advance the loops.
    if (cell < 2.0f)
    {
        return;
    }
    const float w = static_cast<float>(rect.right - rect.left);
    const float h = static_cast<float>(rect.bottom - rect.top);
    // Splits the remainder evenly between both sides: with w = 1000 and cell = 300, three cells
    // leave 100, so lines fall at 50, 350, 650 and 950 from the left edge.
    const float startX = static_cast<float>(rect.left) + (w - cell * std::floor(w / cell)) / 2;
    const float startY = static_cast<float>(rect.top) + (h - cell * std::floor(h / cell)) / 2;
    for (float x = startX; x < static_cast<float>(rect.right); x += cell)
    {
        engine.DrawLine(kGridColour, x, static_cast<float>(rect.top), x,
                        static_cast<float>(rect.bottom));
    }
    for (float y = startY; y < static_cast<float>(rect.bottom); y += cell)
    {
        engine.DrawLine(kGridColour, static_cast<float>(rect.left), y,
                        static_cast<float>(rect.right), y);
    }
}

void GUI_DeploymentMap::Draw()
{
    backdrop.Draw();
    DrawGrid();
    UpdateSelectionBox();
    if (boxVisible)
    {
        GetD3DEngine().DrawRect(kBoxColour, GRect{box.left, box.top, box.right, box.bottom});
    }
}
