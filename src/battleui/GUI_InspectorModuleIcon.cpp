#include "battleui/GUI_InspectorModuleIcon.h"

#include <cmath>

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipModule.h"
#include "battleui/GUI_RangeOverlay.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"

GUI_InspectorModuleIcon::GUI_InspectorModuleIcon(SIM_ShipModule* shown) : module(shown)
{
    if (module == nullptr || module->type == nullptr)
    {
        return;
    }
    icon.SetTexture(
        module->type->GetIconForDesign(module->ship != nullptr ? module->ship->design : nullptr));
    tooltip = std::make_unique<GUI_Tooltip>(module->type->guiname, 30);
    kind = KindOf(*module);
    if (kind == kWeapon)
    {
        SetName("TARGETED_WEAPON");
    }
}

GUI_InspectorModuleIcon::~GUI_InspectorModuleIcon() = default;

bool GUI_InspectorModuleIcon::IsWeapon(const SIM_ShipModule& shown)
{
    return shown.IsTargetedModule() || shown.GetConfigValue("max_range") > 0.0f;
}

int GUI_InspectorModuleIcon::KindOf(const SIM_ShipModule& shown)
{
    const std::string& name = shown.GetClassName();
    if (name == "SIM_RepairModule")
    {
        return kRepair;
    }
    if (name == "SIM_CarrierModule")
    {
        return kCarrier;
    }
    if (name == "SIM_ShieldModule")
    {
        return kShield;
    }
    if (name == "SIM_ShieldSupportBeam")
    {
        return kShieldBeam;
    }
    if (IsWeapon(shown))
    {
        return kWeapon;
    }
    if (name == "SIM_DecoyProjector")
    {
        return kDecoy;
    }
    return kOther;
}

void GUI_InspectorModuleIcon::Draw()
{
    if (module == nullptr)
    {
        return;
    }
    const float cx = static_cast<float>(rect.left + rect.right) / 2.0f;
    const float cy = static_cast<float>(rect.top + rect.bottom) / 2.0f;
    icon.width = static_cast<float>(rect.right - rect.left) - 4.0f;
    icon.height = static_cast<float>(rect.bottom - rect.top) - 4.0f;
    icon.SetPosition(cx, cy);
    if (GetRangeOverlay().Shows(module))
    {
        icon.DrawBoundsFilled(0x40FFFFFFu);
    }
    icon.Draw();
    if (tooltip)
    {
        if (IsMouseOver(*this))
        {
            tooltip->CheckDelay();
        }
        tooltip->Draw();
    }
}

void GUI_InspectorModuleIcon::DrawStatusMarks()
{
    const GRect status{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    D3DEngine& engine = GetD3DEngine();
    if (module != nullptr)
    {
        const float h = std::clamp(module->healthRatio, 0.0f, 1.0f);
        const float side = static_cast<float>(rect.right - rect.left) - 4.0f;
        if (h < 1.0f)
        {
            const int lost = static_cast<int>(std::lround((1.0f - h) * side));
            engine.DrawFilledRect(
                0x80DC0000u, GRect{status.left, status.bottom - lost, status.right, status.bottom});
        }
        if (kind == kWeapon && h > 0.0f)
        {
            // The charge comes with the weapon modules; a working weapon shows full.
            const int right =
                status.left + 2 +
                static_cast<int>(std::lround(static_cast<float>(status.right - status.left - 4)));
            engine.DrawFilledRect(0xFF000000u, GRect{status.left + 2, status.bottom - 6,
                                                     status.right - 2, status.bottom - 2});
            engine.DrawFilledRect(
                0xFFFFFFFFu, GRect{status.left + 2, status.bottom - 6, right, status.bottom - 2});
        }
    }
    engine.DrawRect(0x80C8C8C8u, status);
}

bool GUI_InspectorModuleIcon::OnClick(float x, float y)
{
    if (module == nullptr || !IsInside(x, y))
    {
        return false;
    }
    if (kind != kWeapon)
    {
        return true;
    }
    GetUsageMetrics().SetFlag("rangeoverlay", true);
    GUI_RangeOverlay& overlay = GetRangeOverlay();
    overlay.SetModule(overlay.Shows(module) ? nullptr : module);
    GetSoundManager().PlayGuiSound(4);
    return true;
}
