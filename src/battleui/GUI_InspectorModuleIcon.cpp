/*
 * Ties one module to its grid cell: the constructor settles icon, tooltip and kind once, while
 * drawing and clicks read the module's live state. Draw paints icon and tooltip; DrawStatusMarks
 * is a pass of its own that the caller has to run for damage, bar, target mark and docked count.
 * The casts to derived module classes rest on the kind or on IsTargetedModule. A click on a weapon
 * goes from OnClick to the shared range overlay, the statistics and then SelectForOrders.
 */
#include "battleui/GUI_InspectorModuleIcon.h"

#include <cmath>

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_CarrierModule.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipModule.h"
#include "battle/SIM_TargetedModule.h"
#include "battleui/GUI_BattleModuleStats.h"
#include "battleui/GUI_RangeOverlay.h"
#include "battleui/GUI_ShipInspector.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"

GUI_InspectorModuleIcon::GUI_InspectorModuleIcon(SIM_ShipModule* shown) : module(shown)
{
    // A cell that leaves here keeps kind kOther and has no tooltip, which is why Draw tests the
    // tooltip before using it.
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

// The order of the tests decides the kind. Repair, carrier and shield classes are matched by name
// before the weapon test, so a shield beam that is also a targeted module stays kShieldBeam. The
// decoy projector comes after it, so one with a max_range above 0 counts as a weapon. Names are
// compared whole, so a class with another name falls through to the later tests.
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
    // Taking 4 off each side length leaves a 2-pixel margin all round, the same inset
    // DrawStatusMarks uses for its rectangle.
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

// The ratio is handed on as the module reports it; DrawStatusMarks clamps it before turning it
// into pixels.
float GUI_InspectorModuleIcon::BarFraction(const SIM_ShipModule& shown, int kind)
{
    // A weapon by its range alone, without a target to charge for, shows no charge.
    if (kind == kOther || ((kind == kWeapon || kind == kShieldBeam) && !shown.IsTargetedModule()))
    {
        return 0.0f;
    }
    return shown.GetStatusRatio();
}

bool GUI_InspectorModuleIcon::ShowsTargetMark(const SIM_ShipModule& shown, int kind)
{
    // IsTargetedModule has to be tested before the cast, since a module can be a weapon by its
    // range alone and then has no target member to read.
    return kind == kWeapon && shown.healthRatio > 0.0f && shown.IsTargetedModule() &&
           static_cast<const SIM_TargetedModule&>(shown).target != nullptr;
}

void GUI_InspectorModuleIcon::DrawStatusMarks()
{
    const GRect status{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    D3DEngine& engine = GetD3DEngine();
    if (module != nullptr)
    {
        const float h = std::clamp(module->healthRatio, 0.0f, 1.0f);
        // The heights of the damage shares are scaled by the cell's width, so cells have to be
        // square. In a 40-pixel cell the side is 36, and a health of 0.75 gives 27 mended and 9
        // lost pixels.
        const float side = static_cast<float>(rect.right - rect.left) - 4.0f;
        if (h < 1.0f)
        {
            // Under repair, the mended share shows green from the top.
            if (module->beingRepaired)
            {
                const int mended = static_cast<int>(std::lround(h * side));
                engine.DrawFilledRect(
                    0x8000DC00u, GRect{status.left, status.top, status.right, status.top + mended});
            }
            const int lost = static_cast<int>(std::lround((1.0f - h) * side));
            engine.DrawFilledRect(
                0x80DC0000u, GRect{status.left, status.bottom - lost, status.right, status.bottom});
        }
        // A destroyed weapon shows no charge.
        const bool bar = kind != kOther && !(kind == kWeapon && h <= 0.0f);
        if (bar)
        {
            const GRect bounds{status.left + 2, status.bottom - 6, status.right - 2,
                               status.bottom - 2};
            // In a 40-pixel cell the bar is 32 pixels wide, so a fraction of 0.5 fills 16. The
            // black backing is drawn first and stays visible as the empty part.
            const float fraction = std::clamp(BarFraction(*module, kind), 0.0f, 1.0f);
            const int filled = static_cast<int>(
                std::lround(static_cast<float>(bounds.right - bounds.left) * fraction));
            engine.DrawFilledRect(0xFF000000u, bounds);
            engine.DrawFilledRect(
                0xFFFFFFFFu, GRect{bounds.left, bounds.top, bounds.left + filled, bounds.bottom});
        }
        if (ShowsTargetMark(*module, kind))
        {
            engine.DrawFilledRect(0xFFFFFFFFu, GRect{status.left + 2, status.top + 2,
                                                     status.left + 6, status.top + 6});
        }
        if (kind == kCarrier)
        {
            // The cast relies on KindOf having set kCarrier from the class name SIM_CarrierModule.
            const auto docked =
                static_cast<const SIM_CarrierModule&>(*module).dockedFighters.size();
            if (docked > 0)
            {
                LibTextRenderer& text = GetTextRenderer();
                text.SetFont("zekton16.dds", 16.0f);
                text.DrawText(LibTextRenderer::AlignCentre,
                              FormatText("%d", static_cast<int>(docked)),
                              static_cast<float>(rect.left), static_cast<float>(rect.top - 3),
                              0xFFFFFFFFu, static_cast<float>(rect.right - rect.left));
            }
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
    // A click on another kind of module closes the live statistics and still counts as handled, so
    // it returns true.
    if (!IsWeapon(*module))
    {
        GUI_BattleModuleStats::CloseLive();
        return true;
    }
    GetUsageMetrics().SetFlag("rangeoverlay", true);
    GUI_RangeOverlay& overlay = GetRangeOverlay();
    // If the overlay already shows this module it is given null, which makes a second click switch
    // the rings off. The statistics below are opened on either click.
    overlay.SetModule(overlay.Shows(module) ? nullptr : module);
    GetSoundManager().PlayGuiSound(4);
    if (const GUI_ShipInspector* inspector = GUI_ShipInspector::Live())
    {
        GUI_BattleModuleStats::Open(*module, inspector->rect);
    }
    SelectForOrders();
    return true;
}

void GUI_InspectorModuleIcon::SelectForOrders()
{
    // With direct control a weapon that takes manual targets can be picked for the next
    // attack order on its own; Ctrl adds it to the weapons picked before.
    SIM_Ship* owner = module->ship;
    if (owner == nullptr || !owner->GetBattle().directControl || !module->IsTargetedModule())
    {
        return;
    }
    auto& weapon = static_cast<SIM_TargetedModule&>(*module);
    if (!weapon.playerSelectable)
    {
        return;
    }
    // The old picks are cleared before the new one is set, so that this weapon is not swept away
    // with them. The ship's own selection goes too, leaving the weapon to take the order alone.
    if (!GetInput().IsControlDown())
    {
        owner->SetSelected(false);
        owner->DeselectWeapons();
    }
    weapon.selected = true;
}
