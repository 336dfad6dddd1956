/*
 * Edits a hull's slots as pixel positions on the square edit area. LoadSection converts the hull's
 * centre-based coordinates into the working copies in slots; the mouse, nudges and buttons change
 * those copies, and WriteSection turns them into text on the 256 grid. The hull itself is not
 * changed here. The selected index is shared by both modes and by drawing, with -1 for none, so it
 * must be dropped whenever slots are removed or replaced. A drag starts in OnClick but is moved on
 * and ended by DrawOverlay.
 */
#include "editors/GUI_ModuleEditor.h"

#include <algorithm>

#include <cmath>

#include "data/SIM_Race.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_TurretMapping.h"
#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_ButtonText.h"

namespace
{
// The room between the read-out's longer label and the numbers after it.
constexpr float kReadoutGap = 10.0f;
// The mode's words stand under the mode button's drawn frame (34 pixels around its middle at
// top + 80), not on it.
constexpr int kModeTextTop = 100;
// File units are sprite pixels on a 256 grid across the edit area.
float FileScale()
{
    // Pixels per file unit: an edit area of 512 pixels gives 2, so a slot at pixel 100 is written
    // as 50.00.
    return hulledit::EditSize() / 256.0f;
}

void PlaceButton(GUI_ButtonText* button, const GUIRect& r, int left, int top, int right, int bottom)
{
    // The four numbers are offsets from the top left corner of r, not a position and a size: 10,
    // 10, 150, 30 makes a button 140 wide and 20 high.
    button->SetRect(static_cast<float>(r.left + left), static_cast<float>(r.top + top),
                    static_cast<float>(r.left + right), static_cast<float>(r.top + bottom));
}
} // namespace

GUI_ModuleEditor::GUI_ModuleEditor()
{
    instance = this;
    squareSprite.SetTexture("square_box.dds");
    squareSprite.width = kSlotBox;
    squareSprite.height = kSlotBox;
    squareSprite.SetColor(200, 255, 255, 255);
    turretSprite.SetTexture("hex_box.dds");
    turretSprite.width = kSlotBox;
    turretSprite.height = kSlotBox;
    turretSprite.SetColor(200, 255, 255, 255);
    PlaceButton(MakeButton<GUI_ButtonText>(&Forward<&GUI_ModuleEditor::ToggleSelectedType>,
                                           "HULLEDITOR_TOGGLESLOT", 0),
                rect, 10, 10, 150, 30);
    PlaceButton(MakeButton<GUI_ButtonText>(&Forward<&GUI_ModuleEditor::CreateSlot>,
                                           "HULLEDITOR_CREATESLOT", 0),
                rect, 10, 40, 150, 60);
    PlaceButton(MakeButton<GUI_ButtonText>(&Forward<&GUI_ModuleEditor::ToggleMode>,
                                           "HULLEDITOR_EDITMODE", 0),
                rect, 10, 70, 150, 90);
}

void GUI_ModuleEditor::LoadSection(SIM_ShipHull& hull)
{
    // Selection and drag refer to indices of the old list, so both end before the list is
    // replaced.
    selected = -1;
    dragging = false;
    hull_ = &hull;
    slots.clear();
    // The hull reader scales a slot's y by the width as well, so the width is used both ways
    // here: an unedited save then gives back the same numbers for any hull shape.
    const float hw = hull.width / 2.0f;
    const float hh = hull.height / 2.0f;
    const float half = hulledit::EditSize() / 2.0f;
    for (const SIM_HullSlot& source : hull.slots)
    {
        Slot slot;
        slot.type = source.type;
        // Hull coordinates count from the centre, edit-area pixels from the top left corner. With
        // a hull 200 wide and an edit area of 512, a source x of 50 becomes 256 + 256 * 50 / 100 =
        // 384. A hull of zero width puts its slots in the middle instead of dividing by zero.
        slot.x = hw != 0.0f ? half + half * source.x / hw : half;
        slot.y = hw != 0.0f ? half + half * source.y / hw : half;
        for (const auto& [px, py] : source.turretPoints)
        {
            // A turret point's y is scaled by half the height, unlike the slot's y above. On a
            // hull 200 by 100 with an edit area of 512, a y of 25 becomes 384 for a turret point
            // but 320 for a slot.
            slot.hardpoints.emplace_back(hw != 0.0f ? half + half * px / hw : half,
                                         hh != 0.0f ? half + half * py / hh : half);
        }
        slots.push_back(std::move(slot));
    }
    // These defaults stay for fighters and for a hull whose race is not found; a race without
    // either mapping keeps the hex box but still gets the class factor.
    std::string texture = "hex_box.dds";
    float factor = 1.0f;
    const SIM_Race* race = SIM_Race::GetRace(hull.GetRaceName(), false);
    VLT_ASSERT(race != nullptr);
    if (race != nullptr && hull.GetClass() != SIM_ShipClass::FIGHTER)
    {
        // Our races name their turrets by weapon; the laser turret of older data is looked
        // for first.
        const SIM_TurretMapping* mapping = race->FindTurretMapping("turret_las_v1");
        if (mapping == nullptr)
            mapping = race->FindTurretMapping("cannon");
        if (mapping != nullptr)
            texture = mapping->sprite;
        factor = hull.GetClass() == SIM_ShipClass::CRUISER ? 12.0f : 9.0f;
    }
    turretSprite.ChangeTexture(texture);
    // The factor is the turret's size in hull units, brought to the edit area's scale: a cruiser
    // 256 wide on an area of 512 gets 512 / 256 * 12 = 24 pixels. A hull without a width falls
    // back to the slot box.
    const float side = hull.width > 0.0f ? hulledit::EditSize() / hull.width * factor : kSlotBox;
    turretSprite.width = side;
    turretSprite.height = side;
    turretSprite.SetColor(200, 255, 255, 255);
}

int GUI_ModuleEditor::SlotAt(float x, float y)
{
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        // The square sprite serves as the hit box for turret slots too, whatever size they are
        // drawn at. Moving it here does no harm to drawing, since DrawOverlay places it again
        // before each use.
        squareSprite.SetPosition(hulledit::EditLeft() + slots[i].x,
                                 hulledit::EditTop() + slots[i].y);
        if (squareSprite.IsInside(x, y))
            return static_cast<int>(i);
    }
    return -1;
}

bool GUI_ModuleEditor::OnClick(float x, float y)
{
    if (!visible)
        return false;
    GUI_WindowBase::OnClick(x, y);
    if (mode == 0)
    {
        const int hit = SlotAt(x, y);
        if (hit < 0)
            return false;
        selected = hit;
        BeginDrag();
        return true;
    }
    if (selected >= 0 && hulledit::InEditArea(x, y))
    {
        // Hardpoints are stored as places on the edit area, not as offsets from their slot, so
        // dragging or nudging the slot leaves them where they are.
        slots[static_cast<std::size_t>(selected)].hardpoints.emplace_back(x - hulledit::EditLeft(),
                                                                          y - hulledit::EditTop());
    }
    return false;
}

void GUI_ModuleEditor::BeginDrag()
{
    VLT_ASSERT(selected >= 0);
    if (selected < 0)
        return;
    dragging = true;
    dragStartX = MouseX();
    dragStartY = MouseY();
    const Slot& slot = slots[static_cast<std::size_t>(selected)];
    // Remembers where inside the slot the mouse took hold, so the slot does not jump to the
    // pointer. A slot at 100 grabbed at 110 gives 10; with the mouse at 130, DragTo puts the slot
    // at 120.
    grabX = MouseX() - hulledit::EditLeft() - slot.x;
    grabY = MouseY() - hulledit::EditTop() - slot.y;
}

void GUI_ModuleEditor::DragTo(float x, float y)
{
    VLT_ASSERT(selected >= 0);
    if (selected < 0)
        return;
    const float dx = x - dragStartX;
    const float dy = y - dragStartY;
    // Small movements during a click only select the slot: 3 across and 4 down is a distance of 5
    // and moves nothing.
    if (std::sqrt(dx * dx + dy * dy) <= 6.0f)
        return;
    // Once past the threshold it stays passed for the rest of the drag.
    dragStartX = -1000.0f;
    dragStartY = -1000.0f;
    Slot& slot = slots[static_cast<std::size_t>(selected)];
    slot.x = x - hulledit::EditLeft() - grabX;
    slot.y = y - hulledit::EditTop() - grabY;
}

void GUI_ModuleEditor::DrawOverlay()
{
    // The button is polled here, so a release ends the drag at the next overlay draw, and a held
    // drag advances one step per draw.
    if (!LeftHeld())
        dragging = false;
    else if (dragging)
        DragTo(MouseX(), MouseY());
    D3DEngine& engine = GetD3DEngine();
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const Slot& slot = slots[i];
        const float sx = hulledit::EditLeft() + slot.x;
        const float sy = hulledit::EditTop() + slot.y;
        CTexturedSprite& sprite = slot.type == SIM_SlotType::TURRET ? turretSprite : squareSprite;
        sprite.SetPosition(sx, sy);
        sprite.Draw();
        if (static_cast<int>(i) == selected)
        {
            // The frame takes its size from the sprite just drawn, so a selected turret slot is
            // framed at turret size and not at its 68 pixel hit box.
            engine.DrawRect(kWhite, GRect{static_cast<int>(sx - sprite.width / 2),
                                          static_cast<int>(sy - sprite.height / 2),
                                          static_cast<int>(sx + sprite.width / 2),
                                          static_cast<int>(sy + sprite.height / 2)});
        }
        for (const auto& [hx, hy] : slot.hardpoints)
        {
            // Hardpoints reuse the turret sprite even for a standard slot. The slot's own place is
            // kept in sx and sy, as the sprite has moved on when the line is drawn.
            turretSprite.SetPosition(hulledit::EditLeft() + hx, hulledit::EditTop() + hy);
            turretSprite.Draw();
            engine.DrawLine(kWhite, hulledit::EditLeft() + hx, hulledit::EditTop() + hy, sx, sy);
        }
    }
}

bool GUI_ModuleEditor::OnRightClick(float x, float y)
{
    if (!visible)
        return false;
    if (mode == 1)
    {
        if (selected < 0)
            return false;
        auto& points = slots[static_cast<std::size_t>(selected)].hardpoints;
        const float mx = x - hulledit::EditLeft();
        const float my = y - hulledit::EditTop();
        float best = 9999.0f;
        int nearest = -1;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const float dx = points[i].first - mx;
            const float dy = points[i].second - my;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < best)
            {
                best = d;
                nearest = static_cast<int>(i);
            }
        }
        // The nearest hardpoint goes only when it is closer than 12 pixels; a right click farther
        // away changes nothing.
        if (nearest >= 0 && best < 12.0f)
        {
            // This has to be a copy: a reference into the vector would change its value while
            // erase shifts the elements. Erasing by value also takes any other hardpoint at
            // exactly the same place.
            const auto point = points[static_cast<std::size_t>(nearest)];
            std::erase(points, point);
        }
        return false;
    }
    const int hit = SlotAt(x, y);
    if (hit >= 0)
    {
        slots.erase(slots.begin() + hit);
        // Later slots move down one index, so the selection is dropped even when a different slot
        // was deleted.
        selected = -1;
        dragging = false;
    }
    return false;
}

void GUI_ModuleEditor::NudgeSelected(float dx, float dy)
{
    if (selected < 0)
        return;
    Slot& slot = slots[static_cast<std::size_t>(selected)];
    slot.x += dx;
    slot.y += dy;
}

void GUI_ModuleEditor::ToggleSelectedType()
{
    if (selected < 0)
        return;
    Slot& slot = slots[static_cast<std::size_t>(selected)];
    // Only the type changes; hardpoints stay with the slot and are written for either type.
    slot.type = slot.type == SIM_SlotType::TURRET ? SIM_SlotType::STANDARD : SIM_SlotType::TURRET;
}

void GUI_ModuleEditor::CreateSlot()
{
    VLT_ASSERT(hull_ != nullptr);
    if (hull_ == nullptr)
        return;
    // The new slot is a standard one at 0, 0 and is not selected; it must be clicked in slot mode
    // before it can be nudged or toggled.
    slots.push_back(Slot{});
}

void GUI_ModuleEditor::ToggleMode()
{
    // The selection is kept across the switch, which is how hardpoint mode knows the slot it works
    // on.
    mode = mode == 0 ? 1 : 0;
}

void GUI_ModuleEditor::Draw()
{
    LibTextRenderer& text = DrawPanelWithButtons();
    const float left = static_cast<float>(rect.left + 10);
    text.DrawText(0, mode == 0 ? "Editing Modules" : "Editing Hardpoints", left,
                  static_cast<float>(rect.top + kModeTextTop), kWhite);
    if (selected >= 0)
    {
        const Slot& slot = slots[static_cast<std::size_t>(selected)];
        // Each pair says what it is: the slot's place on the edit area, and its mirror image.
        // The numbers line up after the longer label, whatever its words.
        const std::string placeLabel = GetString("HULLEDITOR_SLOT_XY");
        const std::string mirrorLabel = GetString("HULLEDITOR_SLOT_MIRRORXY");
        const float values = left +
                             static_cast<float>(std::max(text.GetTextWidth(placeLabel),
                                                         text.GetTextWidth(mirrorLabel))) +
                             kReadoutGap;
        text.DrawText(0, placeLabel, left, static_cast<float>(rect.top + 120), kWhite);
        text.DrawText(0, FormatText("%.2f , %.2f ", slot.x, slot.y), values,
                      static_cast<float>(rect.top + 120), kWhite);
        text.DrawText(0, mirrorLabel, left, static_cast<float>(rect.top + 150), kWhite);
        text.DrawText(
            0, FormatText("%.2f , %.2f ", hulledit::Mirrored(slot.x), hulledit::Mirrored(slot.y)),
            values, static_cast<float>(rect.top + 150), kWhite);
    }
    text.Flush();
}

void GUI_ModuleEditor::WriteSection(std::string& out) const
{
    out += "[slots]\n";
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const Slot& slot = slots[i];
        // Slots are numbered by their place in the list, so a deletion leaves no gap. With an edit
        // area of 512, a standard slot at 256, 128 with a hardpoint at 300, 100 gives "0 =
        // 128.00,64.00,STANDARD,(150.00-50.00),".
        out += FormatText("%d = %.2f,%.2f,", static_cast<int>(i), slot.x / FileScale(),
                          slot.y / FileScale());
        out += slot.type == SIM_SlotType::TURRET ? "TURRET," : "STANDARD,";
        for (const auto& [hx, hy] : slot.hardpoints)
            out += FormatText("(%.2f-%.2f),", hx / FileScale(), hy / FileScale());
        out += "\n";
    }
    out += "\n";
}
