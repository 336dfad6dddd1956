#include "fleet/GUI_ModulePicker.h"

#include <algorithm>

#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/ScreenSize.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_SoundManager.h"

namespace
{
constexpr int kGuiSoundButton = 0;
} // namespace

GUI_ModulePicker::GUI_ModulePicker(float left, float top) : GUI_Dialog(false)
{
    const float pickerHeight = ScreenSize().height < 768 ? 289.0f : 413.0f;
    SetRect(left, top, left + 440.0f, top + pickerHeight);
    SetTitle("SHIP_DESIGN_MODULEPICKER_TITLE");
    boxTexture = "border_depth.dds";
    SetName("SHIPDESIGN_MODULEPICKER");
    UpdateClientRect();
}

std::vector<SIM_ShipModuleType*> GUI_ModulePicker::OfferedModules(const SIM_ShipDesign& design)
{
    std::vector<SIM_ShipModuleType*> unlocked;
    std::vector<SIM_ShipModuleType*> locked;
    if (design.hull == nullptr)
    {
        return unlocked;
    }
    const std::string race = design.hull->GetRaceName();
    for (SIM_ShipModuleType* type : SIM_ShipModuleType::AllModuleTypes.Items())
    {
        if (type->size != design.hull->GetClass() || !type->IsVisible() ||
            (!type->restricted.empty() && type->restricted != race))
        {
            continue;
        }
        (type->GetUnlockable().IsLocked() ? locked : unlocked).push_back(type);
    }
    std::stable_sort(unlocked.begin(), unlocked.end(),
                     [](const SIM_ShipModuleType* a, const SIM_ShipModuleType* b)
                     { return a->uisortpos < b->uisortpos; });
    unlocked.insert(unlocked.end(), locked.begin(), locked.end());
    return unlocked;
}

void GUI_ModulePicker::Refill(const SIM_ShipDesign& design)
{
    modules_ = OfferedModules(design);
    firstRow_ = 0;
}

int GUI_ModulePicker::VisibleRows() const
{
    return ScreenSize().height < 768 ? 3 : 5;
}

float GUI_ModulePicker::GridLeft() const
{
    const int clientWidth = clientRect.right - clientRect.left;
    return static_cast<float>(clientRect.left + (clientWidth - kColumns * kCell) / 2);
}

int GUI_ModulePicker::IconIndexAt(float x, float y) const
{
    const float left = GridLeft();
    const float top = static_cast<float>(clientRect.top + 34);
    if (x < left || y < top)
    {
        return -1;
    }
    const int column = static_cast<int>((x - left) / kCell);
    const int row = static_cast<int>((y - top) / kCell);
    if (column >= kColumns || row >= VisibleRows())
    {
        return -1;
    }
    const int index = (firstRow_ + row) * kColumns + column;
    return index < static_cast<int>(modules_.size()) ? index : -1;
}

void GUI_ModulePicker::Draw()
{
    GUI_Dialog::Draw();
    DrawBox(GUI_BattleTextures::kDialogClient, 32, 1, true, clientRect.left, clientRect.top,
            clientRect.right, clientRect.bottom);
    const GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    const float left = GridLeft();
    const float top = static_cast<float>(clientRect.top + 34);
    D3DEngine& engine = GetD3DEngine();
    const int capacity = kColumns * VisibleRows();
    for (int k = 0; k < capacity; ++k)
    {
        const std::size_t index = static_cast<std::size_t>(firstRow_ * kColumns + k);
        if (index >= modules_.size())
        {
            break;
        }
        const SIM_ShipModuleType* module = modules_[index];
        const float cx = left + kCell * static_cast<float>(k % kColumns) + kCell / 2.0f;
        const float cy = top + kCell * static_cast<float>(k / kColumns) + kCell / 2.0f;
        const bool locked = module->GetUnlockable().IsLocked();
        const bool turret = module->slotType == SIM_SlotType::TURRET;
        const uint32_t frame = locked ? 0x20FFFFFFu : (turret ? 0xC060B0FFu : 0x80FFFFFFu);
        const GRect box{static_cast<int>(cx - 29), static_cast<int>(cy - 29),
                        static_cast<int>(cx + 29), static_cast<int>(cy + 29)};
        engine.DrawFilledRect(0x30000000u, box);
        iconSprite_.width = 54.0f;
        iconSprite_.height = 54.0f;
        iconSprite_.ChangeTexture(module->GetIconForDesign(designer.CurrentDesign()));
        iconSprite_.SetPosition(cx, cy);
        iconSprite_.SetColor(locked ? 0x20 : 0xFF, 255, 255, 255);
        iconSprite_.Draw();
        engine.DrawRect(frame, box);
    }
    interlace_.Draw(clientRect.left, clientRect.top, clientRect.right, clientRect.bottom);
    DrawChildWindows();
}

bool GUI_ModulePicker::OnClick(float x, float y)
{
    const int index = IconIndexAt(x, y);
    if (index < 0)
    {
        return GUI_Dialog::OnClick(x, y);
    }
    SIM_ShipModuleType* module = modules_[static_cast<std::size_t>(index)];
    if (module->GetUnlockable().IsLocked())
    {
        return false;
    }
    GetSoundManager().PlayGuiSound(kGuiSoundButton);
    GetShipDesignGUI().BeginModuleDrag(*module, std::nullopt, true);
    return true;
}

void GUI_ModulePicker::OnWheelUp()
{
    if (firstRow_ > 0)
    {
        --firstRow_;
        GetSoundManager().PlayGuiSound(kGuiSoundButton);
    }
}

void GUI_ModulePicker::OnWheelDown()
{
    const int totalRows = (static_cast<int>(modules_.size()) + kColumns - 1) / kColumns;
    if (firstRow_ < std::max(0, totalRows - VisibleRows()))
    {
        ++firstRow_;
        GetSoundManager().PlayGuiSound(kGuiSoundButton);
    }
}
