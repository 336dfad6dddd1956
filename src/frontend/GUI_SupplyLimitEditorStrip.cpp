/*
 * Edits one SupplyLimitEntry in place, where a limit of -1 means no limit and 0 to kMaxLimit is a
 * real one. Refresh carries the entry's state into the texts, the flag and the slider; Draw
 * carries the slider's position back into the entry, so a drag takes effect on the next frame
 * drawn. A click on the mode button changes the entry and then calls Refresh to bring the rest
 * into step.
 */
#include "frontend/GUI_SupplyLimitEditorStrip.h"

#include <algorithm>

#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GUI_OptionsSlider.h"
#include "frontend/SupplyLimitEntry.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"

GUI_SupplyLimitEditorStrip::GUI_SupplyLimitEditorStrip(SupplyLimitEntry* edited) : entry(edited)
{
    ReportAssertFailure(entry != nullptr, "GUI_SupplyLimitEditor", 21);
    ReportAssertFailure(entry == nullptr || entry->limit < kMaxLimit + 1, "GUI_SupplyLimitEditor",
                        22);
    slider = MakeChildWindow<GUI_OptionsSlider>(0.0f, "", nullptr);
    if (entry && entry->moduleType)
        nameText = entry->moduleType->guiname;
    Refresh();
}

void GUI_SupplyLimitEditorStrip::Refresh()
{
    if (!entry)
        return;
    unlimited = entry->limit == -1;
    if (unlimited)
    {
        valueText = GetString("SUPPLY_EDITOR_INFINITE");
        modeText = GetString("SUPPLY_MODE_UNLIMITED");
        slider->visible = false;
        return;
    }
    valueText = std::to_string(entry->limit);
    modeText = GetString("SUPPLY_MODE_LIMITED");
    slider->visible = true;
    // The casts come before the division, which in integers would give 0 for a limit below 100: 25
    // becomes 0.25.
    slider->value = static_cast<float>(entry->limit) / static_cast<float>(kMaxLimit);
}

GUIRect GUI_SupplyLimitEditorStrip::ModeButtonRect() const
{
    return {rect.right - 102, rect.bottom - 18, rect.right - 4, rect.bottom - 2};
}

void GUI_SupplyLimitEditorStrip::Draw()
{
    if (!entry)
        return;
    // Without a limit the hidden slider must not be read, or its position would overwrite the -1.
    if (!unlimited)
    {
        const float v = std::clamp(slider->value, 0.0f, 1.0f);
        // The cast drops the fraction: 0.759 gives 75, and 100 needs the slider at its full 1.0.
        const int n = static_cast<int>(v * static_cast<float>(kMaxLimit));
        if (n != entry->limit)
        {
            entry->limit = n;
            valueText = std::to_string(n);
        }
    }
    D3DEngine& engine = GetD3DEngine();
    engine.DrawRect(0x80FFFFFF, GRect{rect.left + 4, rect.top, rect.right - 2, rect.bottom});
    const GUIRect mode = ModeButtonRect();
    engine.DrawFilledRect(0x40FFFFFF, GRect{mode.left, mode.top, mode.right, mode.bottom});
    LibTextRenderer& text = GetTextRenderer();
    text.DrawText(LibTextRenderer::AlignCentre, modeText, static_cast<float>(mode.left),
                  static_cast<float>(rect.bottom - 20), 0xFFFFFFFF, 98.0f);
    PlaceElement(*slider, rect.left + 14, rect.bottom - 12, rect.right - 102, rect.bottom - 2);
    text.DrawText(LibTextRenderer::AlignLeft, nameText, static_cast<float>(rect.left + 14),
                  static_cast<float>(rect.top), 0xFFFFFFFF);
    text.DrawText(LibTextRenderer::AlignRight, valueText, static_cast<float>(rect.right - 162),
                  static_cast<float>(rect.top), 0xFFFFFFFF, 150.0f);
    DrawChildWindows();
}

bool GUI_SupplyLimitEditorStrip::OnClick(float x, float y)
{
    const GUIRect mode = ModeButtonRect();
    if (entry && IsInsideRect(mode, x, y))
    {
        // The old number is not kept: 40 goes to -1 and from there to 0. Refresh also sets the
        // slider to 0, so the next Draw does not write an older position back.
        entry->limit = unlimited ? 0 : -1;
        Refresh();
    }
    return GUI_WindowBase::OnClick(x, y);
}

void GUI_SupplyLimitEditorStrip::Update()
{
    CInput& input = GetInput();
    if (IsInsideRect(ModeButtonRect(), input.MouseX(), input.MouseY()))
        SetHandCursor();
    GUI_WindowBase::Update();
}
