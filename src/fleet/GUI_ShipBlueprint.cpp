/*
 * Draws a ship design's hull with its module slots and lets the player pick modules up or remove
 * them. ShowDesign gives the hull picture and the slots the same centre and side, so they line up.
 * Each Draw advances the fade from the timer, then paints from back to front: schematic, slots,
 * real ship with turrets, hovered name, buttons. view_ holds the stage of the fade and viewAlpha_
 * how strongly the ship covers the schematic. Slot changes made by clicks are reported to the ship
 * designer through its modified flag and OnBlueprintChanged.
 */
#include "fleet/GUI_ShipBlueprint.h"

#include <algorithm>

#include "data/SIM_HullSlot.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DesignStats.h"
#include "fleet/GUI_ModuleDetails.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_IconButton.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"

namespace
{
constexpr uint32_t kBonusColour = 0x80FFFFFFu;
constexpr float kLineThickness = 3.0f;
constexpr float kSpotSide = 8.0f;
// Both views use the same inset, so the black layer of the ship view covers exactly the panel of
// the schematic.
constexpr int kClientInset = 8;

GUI_IconButton* MakeIconButton(GUI_ShipBlueprint& owner, GUI_Callback callback, const char* texture,
                               const char* hoverTexture, const char* tooltipKey)
{
    GUI_IconButton* button = owner.MakeButton<GUI_IconButton>(callback, texture, 0);
    button->hoverSprite.SetTexture(hoverTexture);
    button->SetTooltip(GetString(tooltipKey), GUI_Tooltip::kButtonDelay);
    return button;
}

} // namespace

GUI_ShipBlueprint::GUI_ShipBlueprint()
{
    SetName("SHIPDESIGN_BLUEPRINT");
    squareFrame_.SetTexture("square_box.dds");
    squareFrame_.width = kStandardFrameSide;
    squareFrame_.height = kStandardFrameSide;
    hexFrame_.SetTexture("hex_box.dds");
    hexFrame_.width = kTurretFrameSide;
    hexFrame_.height = kTurretFrameSide;
    lineSprite_.SetTexture("ship_slot_line.dds");
    spotSprite_.SetTexture("ship_slot_spot.dds");
    spotSprite_.width = kSpotSide;
    spotSprite_.height = kSpotSide;
    // A 42-pixel icon leaves a margin of 5.4 pixels on each side of the square frame and 16.4 in
    // the hexagon's.
    iconSprite_.width = kIconSide;
    iconSprite_.height = kIconSide;
    GShaderEffect::Load("data/shaders/blueprint.fx", effect_);
    fadeTimer_.speedFactor = 1.0f;
    // The view starts as Blueprint, where UpdateView ignores the elapsed time, so opening the
    // window shows no fade.
    fadeTimer_.Start();
}

void GUI_ShipBlueprint::ReleaseEffect()
{
    if (Live() != nullptr)
    {
        // Only the effect object is dropped; fileName is left alone because ReloadEffect needs it.
        Live()->effect_.effect.reset();
    }
}

void GUI_ShipBlueprint::ReloadEffect()
{
    if (Live() != nullptr && !Live()->effect_.fileName.empty())
    {
        // Load is handed the same effect_ that owns this string, so it gets a copy that stays
        // intact while effect_ is being filled.
        const std::string file = Live()->effect_.fileName;
        GShaderEffect::Load(file, Live()->effect_);
    }
}

void GUI_ShipBlueprint::ShowDesign(SIM_ShipDesign& design)
{
    design_ = &design;
    // The hull picture is a square fitted to the shorter side: a window of 600 by 500 gives 485.
    const float side = static_cast<float>(std::min(width, height) - 15);
    const float cx = static_cast<float>(rect.left + rect.right) / 2.0f;
    const float cy = static_cast<float>(rect.top + rect.bottom) / 2.0f;
    hullSprite_.width = side;
    hullSprite_.height = side;
    hullSprite_.SetPosition(cx, cy);
    // The lines of the previous design go even when the new one has no hull.
    bonusLines_.clear();
    if (design.hull != nullptr)
    {
        hullSprite_.ChangeTexture(design.hull->GetSprite());
        for (const SIM_HullBonus& bonus : design.hull->bonuses)
        {
            bonusLines_.push_back(SIM_ShipHull::GetBonusDescription(bonus));
        }
    }
    slots_.Rebuild(design, cx, cy, side);
}

void GUI_ShipBlueprint::PlaceButtons(bool withStatsButton)
{
    const float top = static_cast<float>(rect.top + 12);
    const float right = static_cast<float>(rect.right);
    // Buttons are made on the first call and only moved by later ones, so this can be called again
    // after each change of layout.
    if (modeButton_ == nullptr)
    {
        modeButton_ = MakeIconButton(*this, &OnModeButtonPressed, "modebutton.dds",
                                     "modebutton_h.dds", "BLUEPRINT_MODE_TOOLTIP");
    }
    modeButton_->SetRect(right - 44.0f, top, right - 12.0f, top + 32.0f);
    if (!withStatsButton)
    {
        if (statsButton_ != nullptr)
        {
            // The button is hidden, not deleted, so that a later call can show the same one again.
            statsButton_->visible = false;
        }
        return;
    }
    if (statsButton_ == nullptr)
    {
        statsButton_ = MakeIconButton(*this, &OnStatsButton, "statsbutton.dds", "statsbutton_h.dds",
                                      "BLUEPRINT_STATS_TOOLTIP");
    }
    statsButton_->visible = true;
    // Both buttons are 32 pixels wide and touch: with right at 1000 this one spans 924 to 956 and
    // the mode button 956 to 988.
    statsButton_->SetRect(right - 76.0f, top, right - 44.0f, top + 32.0f);
}

GUI_ButtonBase* GUI_ShipBlueprint::StatsButton() const
{
    return statsButton_;
}

GUI_ButtonBase* GUI_ShipBlueprint::ModeButton() const
{
    return modeButton_;
}

void GUI_ShipBlueprint::OnStatsButton(intptr_t)
{
    if (GUI_DesignStats::Live() != nullptr)
    {
        GetWindowManager().DeleteWindow(GUI_DesignStats::Live());
        return;
    }
    GUI_DesignStats::Create(true);
}

void GUI_ShipBlueprint::OnModeButtonPressed(intptr_t)
{
    if (Live() != nullptr)
    {
        Live()->OnModeButton();
    }
}

void GUI_ShipBlueprint::OnModeButton()
{
    view_ = view_ == BlueprintView::Blueprint ? BlueprintView::FadingToShip
                                              : BlueprintView::FadingToBlueprint;
    fadeTimer_.Start();
}

void GUI_ShipBlueprint::UpdateView(double fadeMilliseconds)
{
    // After 100 of the 250 milliseconds t is 0.4, which gives an alpha of 0.4 towards the ship and
    // 0.6 towards the blueprint. The clamp keeps a late frame from going past the end.
    const float t =
        std::clamp(static_cast<float>(fadeMilliseconds) / kFadeMilliseconds, 0.0f, 1.0f);
    switch (view_)
    {
    case BlueprintView::Blueprint:
        viewAlpha_ = 0.0f;
        break;
    case BlueprintView::FadingToShip:
        viewAlpha_ = t;
        // The stage changes only when the alpha has reached its final value, so the next frame
        // continues without a jump.
        if (t >= 1.0f)
        {
            view_ = BlueprintView::Ship;
        }
        break;
    case BlueprintView::Ship:
        viewAlpha_ = 1.0f;
        break;
    case BlueprintView::FadingToBlueprint:
        viewAlpha_ = 1.0f - t;
        if (t >= 1.0f)
        {
            view_ = BlueprintView::Blueprint;
        }
        break;
    }
}

uint32_t GUI_ShipBlueprint::SlotColour(const DesignBlueprintSlots::Slot& slot) const
{
    // Only a module coming from the picker dims the slots it cannot go to; one picked up
    // from a slot does not.
    const SIM_ShipModuleType* dragged = GetShipDesignGUI().DraggedPickerModule();
    const bool fits = dragged == nullptr || DesignBlueprintSlots::Fits(*dragged, *slot.hullSlot);
    // A slot that does not fit stays white but is drawn at about half opacity.
    return fits ? kFitColour : kNoFitColour;
}

void GUI_ShipBlueprint::ForgetDesign()
{
    // DrawSlot is the drawing code that uses design_, and with the slots cleared it is not called,
    // so Draw can still run after this.
    design_ = nullptr;
    slots_.Clear();
}

void GUI_ShipBlueprint::Draw()
{
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1, false, rect.left, rect.top, rect.right,
            rect.bottom);
    fadeTimer_.Update();
    UpdateView(fadeTimer_.accumulatedTime);
    // UpdateView may have just ended the fade; the ship is then drawn opaque below, and the
    // schematic would be hidden anyway.
    if (view_ != BlueprintView::Ship)
    {
        DrawBlueprintView();
    }
    // Slots come before the ship view, so its black layer gradually covers them during a fade.
    if (SlotsActive())
    {
        for (const DesignBlueprintSlots::Slot& slot : slots_.Slots())
        {
            DrawSlot(slot);
        }
    }
    if (viewAlpha_ > 0.0f)
    {
        DrawShipView();
        DrawTurrets();
    }
    if (SlotsActive())
    {
        DrawHoveredModuleName();
    }
    if (visible)
    {
        DrawButtons();
    }
    // Text still waiting is put out first, so that it cannot land on top of the child windows.
    GetTextRenderer().Flush();
    DrawChildWindows();
}

void GUI_ShipBlueprint::DrawBlueprintView()
{
    const int l = rect.left + kClientInset;
    const int t = rect.top + kClientInset;
    const int r = rect.right - kClientInset;
    const int b = rect.bottom - kClientInset;
    DrawBox(GUI_BattleTextures::kDialogClient, 32, 1, true, l, t, r, b);
    // DrawShipView leaves its faded colour in this shared sprite, so full white has to be set
    // again.
    hullSprite_.SetColor(kWhite);
    // Without shaders the schematic is the plain hull picture.
    const bool schematic = GShaderEffect::Begin(effect_);
    hullSprite_.Draw();
    if (schematic)
    {
        GShaderEffect::End(effect_);
    }
    interlace_.Draw(l, t, r, b);
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    float y = static_cast<float>(t + 5);
    for (const std::string& line : bonusLines_)
    {
        text.DrawText(0, line, static_cast<float>(l + 5), y, kBonusColour);
        y += 18.0f;
    }
    // The bonus lines must be on screen before the slots and the fading ship, which are drawn over
    // them.
    text.Flush();
}

void GUI_ShipBlueprint::DrawShipView()
{
    // The real ship's own colours over black, both fading in together.
    const uint32_t alpha = static_cast<uint32_t>(viewAlpha_ * 255.0f);
    // The alpha goes into the top byte: a viewAlpha_ of 0.5 becomes 127, so the black is
    // 0x7F000000 and the hull colour 0x7FFFFFFF.
    GetD3DEngine().DrawFilledRect(alpha << 24,
                                  GRect{rect.left + kClientInset, rect.top + kClientInset,
                                        rect.right - kClientInset, rect.bottom - kClientInset});
    hullSprite_.SetColor((alpha << 24) | 0x00FFFFFFu);
    hullSprite_.Draw();
}

void GUI_ShipBlueprint::DrawTurrets()
{
    // The turrets take their alpha from the same value as the hull, so both fade in step.
    const uint32_t colour = (static_cast<uint32_t>(viewAlpha_ * 255.0f) << 24) | 0x00FFFFFFu;
    for (const DesignBlueprintSlots::Slot& slot : slots_.Slots())
    {
        if (slot.module == nullptr)
        {
            continue;
        }
        const std::optional<DesignBlueprintSlots::TurretLook> look = slots_.TurretFor(*slot.module);
        if (!look)
        {
            continue;
        }
        turretSprite_.ChangeTexture(look->texture);
        turretSprite_.width = look->size;
        turretSprite_.height = look->size;
        turretSprite_.SetColor(colour);
        // A slot without hardpoints shows one turret at its centre; otherwise each hardpoint gets
        // its own, so three hardpoints draw three turrets.
        if (slot.hardpoints.empty())
        {
            turretSprite_.SetPosition(slot.centreX, slot.centreY);
            turretSprite_.Draw();
            continue;
        }
        for (const auto& [x, y] : slot.hardpoints)
        {
            turretSprite_.SetPosition(x, y);
            turretSprite_.Draw();
        }
    }
}

void GUI_ShipBlueprint::DrawHardpointLines(const DesignBlueprintSlots::Slot& slot)
{
    D3DEngine& engine = GetD3DEngine();
    for (const auto& [x, y] : slot.hardpoints)
    {
        // The spot drawn at the end of each pass has a texture of its own, so the line's texture
        // is selected again every time.
        engine.SetTextureByName("ship_slot_line.dds");
        engine.DrawLineSprite(kWhite, kLineThickness, slot.centreX, slot.centreY, x, y);
        spotSprite_.SetPosition(x, y);
        if (spotSprite_.IsOnScreen())
        {
            spotSprite_.Draw();
        }
    }
}

void GUI_ShipBlueprint::DrawSlot(const DesignBlueprintSlots::Slot& slot)
{
    // The lines start at the slot's centre, so they are drawn first and the frame and icon lie
    // over them.
    DrawHardpointLines(slot);
    const uint32_t colour = SlotColour(slot);
    CTexturedSprite& frame = slot.hullSlot->type == SIM_SlotType::TURRET ? hexFrame_ : squareFrame_;
    frame.SetColor(colour);
    frame.SetPosition(slot.centreX, slot.centreY);
    frame.Draw();
    if (slot.module != nullptr)
    {
        iconSprite_.ChangeTexture(slot.module->GetIconForDesign(design_));
        // One icon sprite serves all slots, so texture, colour and position are set anew before
        // each draw.
        iconSprite_.SetColor(colour);
        iconSprite_.SetPosition(slot.centreX, slot.centreY);
        iconSprite_.Draw();
    }
}

void GUI_ShipBlueprint::DrawHoveredModuleName()
{
    // The hovered module's name and stacking effectiveness, as its tooltip reads.
    const float mx = GetInput().MouseX();
    const float my = GetInput().MouseY();
    const std::optional<std::size_t> hovered = slots_.SlotAt(mx, my);
    if (!hovered)
    {
        return;
    }
    const std::string tip =
        slots_.TooltipText(*hovered, GetString("BLUEPRINT_TOOLTIP_EFFECTIVENESS"));
    if (tip.empty())
    {
        return;
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    const int tipWidth = text.GetTextWidth(tip) + 12;
    // The box normally starts 16 pixels right of the mouse but may not pass the window's edge:
    // with the mouse at 900, an edge at 1000 and a width of 200, it starts at 800.
    const int left = std::min(static_cast<int>(mx) + 16, rect.right - tipWidth);
    const int top = static_cast<int>(my) + 20;
    GetD3DEngine().DrawFilledRect(0xE0101820u, GRect{left, top, left + tipWidth, top + 20});
    text.DrawText(0, tip, static_cast<float>(left + 6), static_cast<float>(top), kWhite);
    text.Flush();
}

bool GUI_ShipBlueprint::OnClick(float x, float y)
{
    // Slots are tested before the base class, so a slot takes the press first. In the ship view
    // none answers and the base gets every click.
    const std::optional<std::size_t> index =
        view_ == BlueprintView::Ship ? std::nullopt : slots_.SlotAt(x, y);
    if (!index)
    {
        return GUI_WindowBase::OnClick(x, y);
    }
    SIM_ShipModuleType* module = slots_.Slots()[*index].module;
    if (module != nullptr)
    {
        if (GUI_ModuleDetails::Live() != nullptr)
        {
            GUI_ModuleDetails::Live()->SetModule(*module);
        }
        // The slot is emptied at the press, not at the drop. The module pointer was copied out
        // beforehand, and its slot index goes along with the drag.
        slots_.SetModule(*index, nullptr);
        GUI_ShipDesignGUI& designer = GetShipDesignGUI();
        designer.modified = true;
        designer.BeginModuleDrag(*module, index, false);
        designer.OnBlueprintChanged();
    }
    // A press on an empty slot changes nothing but still counts as handled.
    return true;
}

bool GUI_ShipBlueprint::OnRightClick(float x, float y)
{
    if (view_ == BlueprintView::Ship)
    {
        return false;
    }
    const std::optional<std::size_t> index = slots_.SlotAt(x, y);
    if (!index)
    {
        return false;
    }
    if (slots_.Slots()[*index].module != nullptr)
    {
        GetSoundManager().PlayGuiSound(kGuiSoundButton);
        slots_.SetModule(*index, nullptr);
        GUI_ShipDesignGUI& designer = GetShipDesignGUI();
        designer.modified = true;
        // The designer is told last, when the slot is already empty and the modified flag set.
        designer.OnBlueprintChanged();
    }
    return true;
}
