/*
 * Shows one weapon type of a ship, with its count and range, as a row of the range editor. The
 * constructor works out the scaled range once and keeps it beside its display text; a click copies
 * that range into the live editor and its slider. The caller sets the number of modules through
 * SetCount.
 */
#include "fleet/GUI_WeaponRangeStrip.h"

#include "data/SIM_ShipModuleType.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_OrdersSlider.h"
#include "fleet/GUI_RangeBehaviorEditor.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_SoundManager.h"
#include "gui/HoverTracking.h"

GUI_WeaponRangeStrip::GUI_WeaponRangeStrip(SIM_ShipModuleType& weapon, const SIM_ShipDesign* design,
                                           float multiplier)
    : module(&weapon)
{
    icon.SetTexture(weapon.GetIconForDesign(design));
    icon.width = 38;
    icon.height = 38;
    // A weapon with no max_range in its config counts as range 0.
    const float own = weapon.GetConfig().GetFloat("max_range", 0.0f);
    // This is the value a click hands on, while the text below is made from the unscaled range and
    // the multiplier: 400 at 1.5 stores 600.
    range = multiplier == 1.0f ? own : own * multiplier;
    rangeText = MakeRangeText(own, multiplier);
    tooltip = std::make_unique<GUI_Tooltip>(GetString("WEAPON_RANGE_SET_TOOLTIP"), 30);
    // Fills nameText at once, so a row that is never given another count still reads (x1).
    SetCount(1);
}

std::string GUI_WeaponRangeStrip::MakeRangeText(float moduleRange, float multiplier)
{
    const std::string caption = GetString("WEAPON_RANGE");
    if (multiplier == 1.0f)
    {
        return FormatText("%s:  %.2f", caption.c_str(), moduleRange);
    }
    return FormatText("%s:  %.2f (%.2f)", caption.c_str(), moduleRange, moduleRange * multiplier);
}

void GUI_WeaponRangeStrip::SetCount(int modules)
{
    count = modules;
    nameText = FormatText("%s (x%d)", module->guiname.c_str(), count);
}

void GUI_WeaponRangeStrip::Update()
{
    if (TrackHover(*this, hovered))
    {
        tooltip->CheckDelay();
    }
    GUI_WindowBase::Update();
}

void GUI_WeaponRangeStrip::Draw()
{
    DrawBox(GUI_BattleTextures::kHighlight, 16, hovered ? 0.25f : 0.125f, true, rect.left, rect.top,
            rect.right, rect.bottom);
    icon.SetPosition(static_cast<float>(rect.left + 23), GetCentreY());
    icon.Draw();
    // The icon's centre at 23, half its width of 38 and a gap of 10 put the text 52 pixels from
    // the left edge.
    const float textX = static_cast<float>(rect.left + 23 + 19 + 10);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft, nameText, textX, static_cast<float>(rect.top + 1),
                  0xFFFFFFFFu);
    text.DrawText(LibTextRenderer::AlignLeft, rangeText, textX, static_cast<float>(rect.top + 19),
                  0xFFFFFFFFu);
    text.Flush();
    if (hovered)
    {
        tooltip->Draw();
    }
}

bool GUI_WeaponRangeStrip::OnClick(float x, float y)
{
    GUI_RangeBehaviorEditor* editor = GUI_RangeBehaviorEditor::Live();
    // The row has nothing to set when no range editor is live, so the click is then ignored.
    if (!IsInside(x, y) || editor == nullptr)
    {
        return false;
    }
    // The editor's own value is set as well as the slider, so the range is kept even if the slider
    // does not exist.
    editor->currentRange = range;
    if (editor->float2Slider != nullptr)
    {
        editor->float2Slider->SetValue(range);
    }
    GetSoundManager().PlayGuiSound(5);
    return false;
}
