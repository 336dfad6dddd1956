/*
 * Edits the rectangles a hull breaks into and the particle emitters placed on them. The current
 * tool decides what the mouse does: with the hulks tool a drag adds a piece and a right click
 * removes one, while the other tools drop an emitter on the pieces under a click. Positions are
 * kept in pixels from the edit area's corner and converted from and to file units in LoadSection
 * and WriteSection. DrawOverlay also completes a drag once the button is up.
 */
#include "editors/GUI_HulkEditor.h"

#include "data/SIM_ShipHull.h"
#include "engine/D3DEngine.h"
#include "engine/GTokenizer.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_ButtonText.h"

namespace
{
// File units are pixels of a 512 texture square across the edit area.
float FileScale()
{
    return hulledit::EditSize() / 512.0f;
}
// The position in this list is the tool number that the button hands to SetTool, so the order must
// match the tool names and emitters.
constexpr std::array<const char*, 4> kToolKeys = {
    "HULLEDITOR_HULKEMMITER_STANDARD", "HULLEDITOR_HULKEMMITER_SMOKE",
    "HULLEDITOR_HULKEMMITER_BLUESPARKS", "HULLEDITOR_HULKEMMITER_HULKS"};

void OnHulkTool(intptr_t tool)
{
    if (GUI_HulkEditor::instance)
        GUI_HulkEditor::instance->SetTool(static_cast<int>(tool));
}

// Moves a piece from area pixels to screen pixels, cutting to whole ones.
GRect PieceRect(float x0, float y0, float x1, float y1)
{
    return GRect{
        static_cast<int>(hulledit::EditLeft() + x0), static_cast<int>(hulledit::EditTop() + y0),
        static_cast<int>(hulledit::EditLeft() + x1), static_cast<int>(hulledit::EditTop() + y1)};
}
} // namespace

GUI_HulkEditor::GUI_HulkEditor()
{
    instance = this;
    for (int i = 0; i < static_cast<int>(kToolKeys.size()); ++i)
    {
        GUI_ButtonText* button =
            MakeButton<GUI_ButtonText>(OnHulkTool, kToolKeys[static_cast<std::size_t>(i)], i);
        button->SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top + 40 + 30 * i),
                        static_cast<float>(rect.left + 180),
                        static_cast<float>(rect.top + 60 + 30 * i));
    }
}

void GUI_HulkEditor::SetTool(int newTool)
{
    // Tools below kHulksTool place a named emitter and need its particle config. The hulks tool
    // has no such name and skips the lookup. After a refusal the previous tool stays active.
    if (newTool < kHulksTool &&
        !hulledit::HasParticleConfig(kToolEmitters[static_cast<std::size_t>(newTool)]))
    {
        hulledit::ShowRefusal(std::string("No particle config named ") +
                              kToolEmitters[static_cast<std::size_t>(newTool)]);
        return;
    }
    tool = newTool;
}

void GUI_HulkEditor::LoadSection(SIM_ShipHull& hull)
{
    pieces.clear();
    dragging = false;
    for (const std::string& row : hull.hulks)
    {
        GTokenizer fields;
        fields.Init(row, ',');
        GUI_HulkPiece piece;
        piece.x0 = fields.NextFloat() * FileScale();
        piece.y0 = fields.NextFloat() * FileScale();
        piece.x1 = fields.NextFloat() * FileScale();
        piece.y1 = fields.NextFloat() * FileScale();
        // After the four corners, the rest of the row holds any number of emitters.
        while (!fields.AtEnd())
        {
            std::string field = fields.NextString();
            // Skips the empty field that a trailing comma can leave, and keeps the substr below in
            // range, since it needs a character to strip at each end.
            if (field.size() < 2)
                continue;
            // Without its parentheses: emit-x-y-name.
            GTokenizer parts;
            // "(emit-10-20-name)" splits into emit, 10, 20 and name. The hyphen is the separator,
            // so an emitter name cannot contain one.
            parts.Init(field.substr(1, field.size() - 2), '-');
            if (parts.NextString() != "emit")
                continue;
            GUI_HulkPiece::Emitter emitter;
            emitter.x = parts.NextFloat() * FileScale();
            emitter.y = parts.NextFloat() * FileScale();
            emitter.name = parts.NextString();
            piece.emitters.push_back(std::move(emitter));
        }
        pieces.push_back(std::move(piece));
    }
}

bool GUI_HulkEditor::OnClick(float x, float y)
{
    if (!visible)
        return false;
    // A click that hits a tool button must not also place an emitter or start a drag.
    if (ClickButtons())
        return false;
    if (tool < kHulksTool)
    {
        const float mx = static_cast<float>(static_cast<int>(x) - hulledit::EditLeft());
        const float my = static_cast<float>(static_cast<int>(y) - hulledit::EditTop());
        for (GUI_HulkPiece& piece : pieces)
        {
            // Where pieces overlap, each one under the mouse gets its own copy of the emitter.
            if (piece.Holds(mx, my))
                piece.emitters.push_back({mx, my, kToolEmitters[static_cast<std::size_t>(tool)]});
        }
    }
    else if (hulledit::InEditArea(x, y))
    {
        dragging = true;
        // The drag start is kept in screen pixels; FinishDrag takes off the area's corner.
        dragStartX = x;
        dragStartY = y;
    }
    return false;
}

void GUI_HulkEditor::FinishDrag(float x, float y)
{
    dragging = false;
    // The drag must run more than 10 pixels both right and down. This drops stray clicks and drags
    // toward the upper left, so a new piece has x0 < x1 and y0 < y1. From (100, 100), ending at
    // (108, 200) adds nothing.
    if (x - dragStartX > 10.0f && y - dragStartY > 10.0f)
    {
        GUI_HulkPiece piece;
        piece.x0 = dragStartX - hulledit::EditLeft();
        piece.x1 = x - hulledit::EditLeft();
        piece.y0 = dragStartY - hulledit::EditTop();
        piece.y1 = y - hulledit::EditTop();
        pieces.push_back(std::move(piece));
    }
}

void GUI_HulkEditor::DrawOverlay()
{
    // Done before the pieces are drawn, so a new piece appears in the same frame.
    if (dragging && !LeftHeld())
        FinishDrag(MouseX(), MouseY());
    D3DEngine& engine = GetD3DEngine();
    for (const GUI_HulkPiece& piece : pieces)
    {
        const GRect r = PieceRect(piece.x0, piece.y0, piece.x1, piece.y1);
        engine.DrawFilledRect(0x20FFFFFFu, r);
        engine.DrawRect(0x40FFFFFFu, r);
    }
    if (dragging)
    {
        // Both corners are screen positions already, so PieceRect is not used here.
        const GRect r{static_cast<int>(dragStartX), static_cast<int>(dragStartY),
                      static_cast<int>(MouseX()), static_cast<int>(MouseY())};
        engine.DrawFilledRect(0x20FFFFFFu, r);
        engine.DrawRect(0x40FFFFFFu, r);
    }
    // Emitters are shown only while one of the emitter tools is active.
    if (tool == kHulksTool)
        return;
    for (const GUI_HulkPiece& piece : pieces)
    {
        for (const GUI_HulkPiece::Emitter& emitter : piece.emitters)
        {
            const int ex = static_cast<int>(hulledit::EditLeft() + emitter.x);
            const int ey = static_cast<int>(hulledit::EditTop() + emitter.y);
            engine.DrawRect(emitter.name == "hulk_smoke_emmiter" ? 0xFF80FF80u : 0xFFFFFFFFu,
                            GRect{ex - 2, ey - 2, ex + 2, ey + 2});
        }
    }
}

bool GUI_HulkEditor::OnRightClick(float x, float y)
{
    // Emitter tools ignore the right click.
    if (!visible || tool != kHulksTool)
        return false;
    const float mx = x - hulledit::EditLeft();
    const float my = y - hulledit::EditTop();
    for (auto it = pieces.begin(); it != pieces.end(); ++it)
    {
        if (it->Holds(mx, my))
        {
            // Removes only the first piece under the mouse, together with the emitters it holds.
            // The loop must stop here, because erase invalidates the iterator.
            pieces.erase(it);
            break;
        }
    }
    return false;
}

void GUI_HulkEditor::Draw()
{
    LibTextRenderer& text = DrawPanelWithButtons();
    text.DrawText(0, kToolNames[static_cast<std::size_t>(tool)], static_cast<float>(rect.left + 10),
                  static_cast<float>(rect.top + 10), 0xFFFFFFFFu);
    text.Flush();
}

// Writes whole file units, so a position can shift slightly on a round trip: with an area of 768
// the scale is 1.5, pixel 100 is written as 67 and loads as 100.5. Every piece row ends in a
// comma, which LoadSection accepts.
void GUI_HulkEditor::WriteSection(std::string& out) const
{
    out += "[hulks]\n";
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const GUI_HulkPiece& piece = pieces[i];
        out += FormatText("%d = %.0f,%.0f,%.0f,%.0f,", static_cast<int>(i), piece.x0 / FileScale(),
                          piece.y0 / FileScale(), piece.x1 / FileScale(), piece.y1 / FileScale());
        for (const GUI_HulkPiece::Emitter& emitter : piece.emitters)
            out += FormatText("(emit-%.0f-%.0f-%s),", emitter.x / FileScale(),
                              emitter.y / FileScale(), emitter.name.c_str());
        out += "\n";
    }
    out += "\n";
}
