/*
 * Fills a panel with a blueprint, summary rows and a grid of module icons, either for a campaign
 * ship or for a bare design. SetShipOrDesign passes its arguments to the two fixed children and
 * then has RebuildModuleIcons replace the whole grid. Layout has to run before that, because the
 * grid hangs from the bottom edge of the summary's rectangle. Draw refreshes the summary, paints
 * the children and then adds damage and outlines over them.
 */
#include "campaignui/GUI_CampaignDesignDetails.h"

#include <algorithm>

#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaignui/GUI_CampaignModuleIcon.h"
#include "campaignui/GUI_CampaignShipSummary.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "fleet/GUI_DeploymentBlueprint.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_WindowManager.h"

namespace
{
constexpr int kBlueprintSize = 128;
constexpr int kSummaryHeight = 140;
constexpr float kCellDelay = 35.0f;

// Empty slots are not counted, and a null design counts as 0, which lets callers pass a ship's
// design unchecked.
int PlacedModules(const SIM_ShipDesign* design)
{
    if (design == nullptr)
        return 0;
    return static_cast<int>(std::count_if(design->slots.begin(), design->slots.end(),
                                          [](const SIM_DesignSlot& slot)
                                          { return slot.moduleType != nullptr; }));
}
} // namespace

GUI_CampaignDesignDetails::GUI_CampaignDesignDetails()
{
    blueprint = MakeChildWindow<GUI_DeploymentBlueprint>();
    summary = MakeChildWindow<GUI_CampaignShipSummary>();
}

GUI_CampaignDesignDetails::~GUI_CampaignDesignDetails() = default;

int GUI_CampaignDesignDetails::ShipCells(int modules)
{
    // Integer division rounds up to whole rows: 7 modules give 5 * ((7 + 4) / 5) = 10 cells, 5
    // give 5 and 0 gives none. A negative count is treated as 0.
    return kColumns * ((std::max(0, modules) + kColumns - 1) / kColumns);
}

void GUI_CampaignDesignDetails::Layout()
{
    // The children are placed and added once; a later change of the panel's rectangle does not
    // move them.
    if (laidOut)
        return;
    laidOut = true;
    const float cx = static_cast<float>(rect.left + (rect.right - rect.left) / 2);
    const float top = static_cast<float>(rect.top);
    // The 64 on either side is half of kBlueprintSize, so both must change together to keep the
    // blueprint square.
    blueprint->SetRect(cx - 64.0f, top, cx + 64.0f, top + static_cast<float>(kBlueprintSize));
    AddChild(blueprint);
    const float below = static_cast<float>(blueprint->rect.bottom);
    summary->SetRect(static_cast<float>(rect.left), below + 5.0f, static_cast<float>(rect.right),
                     below + 5.0f + static_cast<float>(kSummaryHeight));
    AddChild(summary);
}

void GUI_CampaignDesignDetails::SetShipOrDesign(SIM_CampaignShip* shownShip,
                                                SIM_ShipDesign* shownDesign)
{
    ship = shownShip;
    design = shownDesign;
    // Without a design the blueprint keeps its previous one, which stays hidden because Draw stops
    // early.
    if (design != nullptr)
        blueprint->SetDesign(design);
    // A ship takes precedence over the design for the summary; the blueprint's shader is on only
    // for a bare design.
    if (ship != nullptr)
    {
        summary->SetShip(ship.Get());
        blueprint->shader = false;
    }
    else
    {
        summary->SetDesign(design);
        blueprint->shader = true;
    }
    interlace.started = false;
    RebuildModuleIcons();
}

void GUI_CampaignDesignDetails::RebuildModuleIcons()
{
    for (GUI_CampaignModuleIcon* icon : moduleIcons)
    {
        // The icon leaves the child list before it is deleted, so that no drawing pass meets a
        // dead window.
        RemoveChild(icon);
        GetWindowManager().DeleteWindow(icon);
    }
    moduleIcons.clear();
    int target = 0;
    if (ship != nullptr)
    {
        for (const auto& record : ship->records)
        {
            SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType(record->moduleName, true);
            VLT_ASSERT(type != nullptr);
            moduleIcons.push_back(
                MakeChildWindow<GUI_CampaignModuleIcon>(type, ship->design, record.get()));
        }
        // The cell count follows the design's fitted slots, not the ship's records. A design of 12
        // modules gives 15 cells, so a ship with 9 records left gets 6 blank ones.
        target = ShipCells(PlacedModules(ship->design));
    }
    else if (design != nullptr)
    {
        for (const SIM_DesignSlot& slot : design->slots)
        {
            if (slot.moduleType == nullptr)
                continue;
            moduleIcons.push_back(
                MakeChildWindow<GUI_CampaignModuleIcon>(slot.moduleType, design, nullptr));
        }
        target = kDesignCells;
    }
    // Blank icons only pad the list; one already longer than the target is not cut.
    while (static_cast<int>(moduleIcons.size()) < target)
        moduleIcons.push_back(MakeChildWindow<GUI_CampaignModuleIcon>(nullptr, nullptr, nullptr));

    const int s = CellSize(rect.right - rect.left);
    const float left = static_cast<float>(rect.left + 5);
    const float top = static_cast<float>(summary->rect.bottom + 10);
    // Cells fill row by row: icon 7 lands in column 2 of row 1 and gets a delay of 7 * 35 = 245.
    for (std::size_t k = 0; k < moduleIcons.size(); ++k)
    {
        const int column = static_cast<int>(k) % kColumns;
        const int row = static_cast<int>(k) / kColumns;
        const float x = left + static_cast<float>(column * s);
        const float y = top + static_cast<float>(row * s);
        GUI_CampaignModuleIcon* icon = moduleIcons[k];
        icon->SetRect(x, y, x + static_cast<float>(s), y + static_cast<float>(s));
        icon->appearanceDelay = kCellDelay * static_cast<float>(k);
        AddChild(icon);
    }
}

void GUI_CampaignDesignDetails::Draw()
{
    DrawClientPanel(rect, interlace);
    if (design == nullptr)
        return;
    summary->UpdateValues();
    DrawChildWindows();
    for (GUI_CampaignModuleIcon* icon : moduleIcons)
    {
        // Only a ship's modules have a record, so blank cells and the cells of a bare design get
        // just the outline.
        if (icon->design != nullptr && icon->record != nullptr)
            icon->DrawHealth();
        icon->DrawOutline();
    }
}
