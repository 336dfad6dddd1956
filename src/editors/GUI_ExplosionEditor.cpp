/*
 * Lets a hull's explosion points be picked and moved. LoadSection parses each row into a point
 * with two clickable boxes, a marker on the hull and a line in the list. OnClick selects through
 * either box, but only a marker starts a drag. Draw advances that drag and paints the list, while
 * DrawOverlay paints the markers; WriteSection prints the points in their loaded order.
 */
#include "editors/GUI_ExplosionEditor.h"

#include <algorithm>

#include "data/SIM_ShipHull.h"
#include "engine/D3DEngine.h"
#include "engine/GTokenizer.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"

namespace
{
// The edit area's side in pixels.
float S()
{
    return hulledit::EditSize();
}

// The right and bottom edges are excluded, so two list rows that touch never both claim a click.
bool Contains(const GRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
} // namespace

GUI_ExplosionEditor::GUI_ExplosionEditor()
{
    instance = this;
}

// File positions run from 0 to 256 across the edit area. With an area of 512, x = 128 lands 256
// pixels in, and the marker reaches 4 pixels to each side. It must be called after every change of
// x or y, since drawing and clicking use only the box.
void GUI_ExplosionEditor::PlaceMarker(GUI_ExplosionPoint& point) const
{
    const int sx = static_cast<int>(hulledit::EditLeft() + point.x * S() / 256.0f);
    const int sy = static_cast<int>(hulledit::EditTop() + point.y * S() / 256.0f);
    point.marker = GRect{sx - 4, sy - 4, sx + 4, sy + 4};
}

void GUI_ExplosionEditor::LoadSection(SIM_ShipHull& hull)
{
    explosions.clear();
    selected = -1;
    dragging = false;
    // List rows are laid out once, from the panel's rectangle at load time, each 20 pixels high.
    int rowTop = rect.top + 30;
    for (const std::string& line : hull.explosions)
    {
        GTokenizer fields;
        fields.Init(line, ',');
        GUI_ExplosionPoint point;
        // The time comes first in the row, before the position and the name.
        point.time = fields.NextFloat();
        point.x = fields.NextFloat();
        point.y = fields.NextFloat();
        point.name = fields.NextString();
        PlaceMarker(point);
        point.row = GRect{rect.left + 10, rowTop, rect.right - 10, rowTop + 20};
        rowTop += 20;
        explosions.push_back(std::move(point));
    }
}

bool GUI_ExplosionEditor::OnClick(float x, float y)
{
    if (!visible)
        return false;
    GUI_WindowBase::OnClick(x, y);
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    // Every explosion is tested; the last hit wins.
    for (std::size_t i = 0; i < explosions.size(); ++i)
    {
        const GUI_ExplosionPoint& point = explosions[i];
        if (Contains(point.marker, ix, iy))
        {
            selected = static_cast<int>(i);
            dragging = true;
            // Stores the marker's centre minus the mouse, which is why DragTo adds it.
            grabX = static_cast<float>((point.marker.left + point.marker.right) / 2 - ix);
            grabY = static_cast<float>((point.marker.top + point.marker.bottom) / 2 - iy);
        }
        else if (Contains(point.row, ix, iy))
        {
            selected = static_cast<int>(i);
        }
    }
    // Reports the click as not handled even when it picked a point.
    return false;
}

void GUI_ExplosionEditor::DragTo(float x, float y)
{
    if (selected < 0)
        return;
    GUI_ExplosionPoint& point = explosions[static_cast<std::size_t>(selected)];
    // The grab offset is in screen pixels and is added as it is.
    point.x = std::clamp((x - hulledit::EditLeft()) * 256.0f / S() + grabX, 0.0f, 256.0f);
    point.y = std::clamp((y - hulledit::EditTop()) * 256.0f / S() + grabY, 0.0f, 256.0f);
    PlaceMarker(point);
}

void GUI_ExplosionEditor::Draw()
{
    GUI_EditorBase::Draw();
    if (dragging)
    {
        // The button is polled on each draw; there is no separate release event here.
        if (LeftHeld())
            DragTo(MouseX(), MouseY());
        else
            dragging = false;
    }
    D3DEngine& engine = GetD3DEngine();
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    for (std::size_t i = 0; i < explosions.size(); ++i)
    {
        const GUI_ExplosionPoint& point = explosions[i];
        // The highlight is drawn before the row's text so that it lies behind it.
        if (static_cast<int>(i) == selected)
            engine.DrawFilledRect(0x80FFFFFFu, point.row);
        // The list shows the time cut to a whole number; the stored value keeps its fraction.
        text.DrawText(0,
                      FormatText("%d-%s %.0f,%.0f", static_cast<int>(point.time),
                                 point.name.c_str(), point.x, point.y),
                      static_cast<float>(point.row.left), static_cast<float>(point.row.top),
                      0xFFFFFFFFu);
    }
    text.Flush();
}

void GUI_ExplosionEditor::DrawOverlay()
{
    D3DEngine& engine = GetD3DEngine();
    for (std::size_t i = 0; i < explosions.size(); ++i)
    {
        const GRect& m = explosions[i].marker;
        if (static_cast<int>(i) == selected)
        {
            // The 8-pixel marker gets a 24-pixel halo, drawn first so that the marker stays on
            // top.
            engine.DrawFilledRect(0x40FFFFFFu,
                                  GRect{m.left - 8, m.top - 8, m.right + 8, m.bottom + 8});
            engine.DrawFilledRect(0xFFFF4040u, m);
        }
        else
        {
            engine.DrawFilledRect(0xC8FFFFFFu, m);
        }
    }
}

void GUI_ExplosionEditor::WriteSection(std::string& out) const
{
    out += "[explosions]\n";
    for (std::size_t i = 0; i < explosions.size(); ++i)
    {
        const GUI_ExplosionPoint& point = explosions[i];
        // Uses the field order that LoadSection reads, rounding numbers to two decimals.
        out += FormatText("%d = %.2f,%.2f,%.2f,%s\n", static_cast<int>(i), point.time, point.x,
                          point.y, point.name.c_str());
    }
    out += "\n";
}
