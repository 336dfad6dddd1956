/*
 * Draws one behaviour type as a clickable row and records it as the live picker's selection when
 * clicked. The choice is kept in the picker, not in the row, so Draw compares the picker's
 * selected pointer with its own address to see whether it is the chosen one.
 */
#include "fleet/GUI_BehaviourPickerStrip.h"

#include "battle/SIM_BehaviourType.h"
#include "engine/LibTextRenderer.h"
#include "fleet/GUI_BehaviourPicker.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_SoundManager.h"
#include "gui/HoverTracking.h"

GUI_BehaviourPickerStrip::GUI_BehaviourPickerStrip(SIM_BehaviourType& behaviour) : type(&behaviour)
{
}

void GUI_BehaviourPickerStrip::Update()
{
    TrackHover(*this, hovered);
    GUI_WindowBase::Update();
}

void GUI_BehaviourPickerStrip::Draw()
{
    const bool chosen =
        GUI_BehaviourPicker::Live() != nullptr && GUI_BehaviourPicker::Live()->selected == this;
    DrawBox(chosen || hovered ? GUI_BattleTextures::kHighlight
                              : GUI_BattleTextures::kHighlightBlack,
            8, 0.2f, true, rect.left, rect.top, rect.right, rect.bottom);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignCentre, type->GetDisplayName(),
                  static_cast<float>(rect.left), static_cast<float>(rect.top), 0xFFFFFFFFu,
                  static_cast<float>(width));
    text.Flush();
}

bool GUI_BehaviourPickerStrip::OnClick(float x, float y)
{
    GUI_BehaviourPicker* picker = GUI_BehaviourPicker::Live();
    // Without a live picker there is nowhere to store the choice, so the click is reported as not
    // handled.
    if (!IsInside(x, y) || picker == nullptr)
    {
        return false;
    }
    picker->selected = this;
    GetSoundManager().PlayGuiSound(4);
    // AddSelected is passed no row, so the selection is stored first. Afterwards only a constant
    // is returned and no member is read.
    if (GetInput().IsDoubleClick())
    {
        // The picker closes itself; this row goes with it.
        picker->AddSelected();
    }
    return true;
}
