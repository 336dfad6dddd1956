#include "fleet/GUI_ShipBlueprint.h"

#include <algorithm>

#include "app/CInput.h"
#include "data/SIM_HullSlot.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DesignStats.h"
#include "fleet/GUI_ModuleDetails.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"

namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kDim = 0x80FFFFFFu;
constexpr uint32_t kTurretColour = 0xFF60B0FFu;
constexpr uint32_t kSlotFill = 0x40000000u;
constexpr int kGuiSoundButton = 0;
} // namespace

GUI_ShipBlueprint::GUI_ShipBlueprint()
{
    SetName("SHIPDESIGN_BLUEPRINT");
}

void GUI_ShipBlueprint::ShowDesign(SIM_ShipDesign& design)
{
    design_ = &design;
    const float side = static_cast<float>(std::min(width, height) - 15);
    const float cx = static_cast<float>(rect.left + rect.right) / 2.0f;
    const float cy = static_cast<float>(rect.top + rect.bottom) / 2.0f;
    hullSprite_.width = side;
    hullSprite_.height = side;
    hullSprite_.SetPosition(cx, cy);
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
    if (!withStatsButton)
    {
        if (statsButton_ != nullptr)
        {
            statsButton_->visible = false;
        }
        return;
    }
    if (statsButton_ == nullptr)
    {
        statsButton_ = MakeButton<GUI_ButtonText>(&OnStatsButton, "BLUEPRINT_STATS", 0);
        statsButton_->SetTooltip(GetString("BLUEPRINT_STATS_TOOLTIP"), 60);
    }
    statsButton_->visible = true;
    statsButton_->SetRect(static_cast<float>(rect.right - 112), static_cast<float>(rect.top + 14),
                          static_cast<float>(rect.right - 14), static_cast<float>(rect.top + 32));
}

void GUI_ShipBlueprint::OnStatsButton(intptr_t)
{
    if (GUI_DesignStats::instance != nullptr)
    {
        GetWindowManager().DeleteWindow(GUI_DesignStats::instance);
        return;
    }
    GUI_DesignStats::Create(true);
}

void GUI_ShipBlueprint::ForgetDesign()
{
    design_ = nullptr;
    slots_.Clear();
}

void GUI_ShipBlueprint::Draw()
{
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1, false, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawBox(GUI_BattleTextures::kDialogClient, 32, 1, true, rect.left + 8, rect.top + 8,
            rect.right - 8, rect.bottom - 8);
    hullSprite_.Draw();
    interlace_.Draw(rect.left + 8, rect.top + 8, rect.right - 8, rect.bottom - 8);
    for (const DesignBlueprintSlots::Slot& slot : slots_.Slots())
    {
        DrawSlot(slot);
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    float y = static_cast<float>(rect.top + 13);
    for (const std::string& line : bonusLines_)
    {
        text.DrawText(0, line, static_cast<float>(rect.left + 13), y, kDim);
        y += 18.0f;
    }
    // The hovered module's name and stacking effectiveness, as its tooltip reads.
    const float mx = GetInput().MouseX();
    const float my = GetInput().MouseY();
    if (const std::optional<std::size_t> hovered = slots_.SlotAt(mx, my))
    {
        const std::string tip =
            slots_.TooltipText(*hovered, GetString("BLUEPRINT_TOOLTIP_EFFECTIVENESS"));
        if (!tip.empty())
        {
            const int tipWidth = text.GetTextWidth(tip) + 12;
            const int left = std::min(static_cast<int>(mx) + 16, rect.right - tipWidth);
            const int top = static_cast<int>(my) + 20;
            GetD3DEngine().DrawFilledRect(0xE0101820u, GRect{left, top, left + tipWidth, top + 20});
            text.DrawText(0, tip, static_cast<float>(left + 6), static_cast<float>(top), kWhite);
        }
    }
    text.Flush();
    DrawButtons();
    DrawChildWindows();
}

void GUI_ShipBlueprint::DrawSlot(const DesignBlueprintSlots::Slot& slot)
{
    const SIM_ShipModuleType* dragged = GetShipDesignGUI().DraggedPickerModule();
    const bool fits = dragged == nullptr || DesignBlueprintSlots::Fits(*dragged, *slot.hullSlot);
    const bool turret = slot.hullSlot->type == SIM_SlotType::TURRET;
    uint32_t frame = turret ? kTurretColour : kWhite;
    if (!fits)
    {
        frame = (frame & 0x00FFFFFFu) | 0x50000000u;
    }
    const float half = DesignBlueprintSlots::kSlotSize / 2.0f;
    const GRect box{static_cast<int>(slot.centreX - half), static_cast<int>(slot.centreY - half),
                    static_cast<int>(slot.centreX + half), static_cast<int>(slot.centreY + half)};
    D3DEngine& engine = GetD3DEngine();
    engine.DrawFilledRect(kSlotFill, box);
    if (slot.module != nullptr)
    {
        iconSprite_.width = 42.0f;
        iconSprite_.height = 42.0f;
        iconSprite_.ChangeTexture(slot.module->GetIconForDesign(design_));
        iconSprite_.SetPosition(slot.centreX, slot.centreY);
        const int alpha = fits ? 255 : 128;
        iconSprite_.SetColor(alpha, 255, 255, 255);
        iconSprite_.Draw();
    }
    engine.DrawRect(frame, box);
}

bool GUI_ShipBlueprint::OnClick(float x, float y)
{
    const std::optional<std::size_t> index = slots_.SlotAt(x, y);
    if (!index)
    {
        return GUI_WindowBase::OnClick(x, y);
    }
    SIM_ShipModuleType* module = slots_.Slots()[*index].module;
    if (module != nullptr)
    {
        if (GUI_ModuleDetails::instance != nullptr)
        {
            GUI_ModuleDetails::instance->SetModule(*module);
        }
        slots_.SetModule(*index, nullptr);
        GUI_ShipDesignGUI& designer = GetShipDesignGUI();
        designer.modified = true;
        designer.BeginModuleDrag(*module, index, false);
        designer.OnBlueprintChanged();
    }
    return true;
}

bool GUI_ShipBlueprint::OnRightClick(float x, float y)
{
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
        designer.OnBlueprintChanged();
    }
    return true;
}
