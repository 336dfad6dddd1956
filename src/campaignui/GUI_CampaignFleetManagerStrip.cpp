/*
 * Turns one fleet into a row of prepared texts and a hull silhouette. The texts are worked out
 * once, in the constructor, so a change to the fleet shows after the manager has built its rows
 * again. Draw just queues them into the manager's text batch, while a click goes back to the fleet
 * through its reference.
 */
#include "campaignui/GUI_CampaignFleetManagerStrip.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaignui/GUI_CampaignFleetDetails.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_ManagerStripTexts.h"
#include "campaignui/GUI_MapZoomer.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_Tooltip.h"

namespace
{
constexpr const char* kFleetManagerSource = "GUI_CampaignFleetManager";
} // namespace

std::string GUI_CampaignFleetManagerStrip::Composition(int cruisers, int frigates, int fighters)
{
    // Each class adds its part only when it is present: 1, 0 and 16 give "CrX1 FiX16", and three
    // zeros give an empty text.
    std::string text;
    if (cruisers >= 1)
        text += FormatText("CrX%d", cruisers);
    if (frigates >= 1)
        text += FormatText(" FrX%d", frigates);
    if (fighters >= 1)
        text += FormatText(" FiX%d", fighters);
    return text;
}

const SIM_ShipDesign* GUI_CampaignFleetManagerStrip::FlagshipDesign(const SIM_CampaignFleet& fleet)
{
    const SIM_CampaignShip* best = nullptr;
    for (const SIM_CampaignShip* ship : fleet.ships)
    {
        // Ships without a design are passed over. The comparison is strict, so of two equally
        // expensive ships the earlier in the fleet stays the flagship.
        if (ship->design != nullptr && (best == nullptr || ship->DesignCost() > best->DesignCost()))
            best = ship;
    }
    return best != nullptr ? best->design : nullptr;
}

bool GUI_CampaignFleetManagerStrip::LessByHullSprite(const GUI_CampaignFleetManagerStrip* a,
                                                     const GUI_CampaignFleetManagerStrip* b)
{
    // Compares the sprite names as text, which puts fleets with the same flagship hull next to
    // each other; a row without a hull has an empty name and sorts first.
    return a->hullSprite < b->hullSprite;
}

GUI_CampaignFleetManagerStrip::GUI_CampaignFleetManagerStrip(SIM_CampaignFleet& shown)
    : fleet(&shown)
{
    frame.SetTexture("square_box.dds");
    const SIM_ShipDesign* design = FlagshipDesign(shown);
    ReportAssertFailure(design != nullptr, kFleetManagerSource, 26);
    // Without a design or hull the row is still built, with an empty hullSprite and no texture set
    // on the icon.
    if (design != nullptr && design->hull != nullptr)
    {
        hullSprite = design->hull->GetSprite();
        icon.SetTexture(hullSprite);
    }
    for (CTexturedSprite* sprite : {&icon, &frame})
    {
        sprite->width = sprite->height = 40.0f;
        sprite->SetColor(255, 255, 255, 255);
    }
    composition = Composition(shown.CountShipsOfClass(SIM_CampaignShip::kCruiserHullClass),
                              shown.CountShipsOfClass(SIM_CampaignShip::kFrigateHullClass),
                              shown.CountShipsOfClass(SIM_CampaignShip::kFighterHullClass));
    // The cast drops the fraction: 1234.9 hit points are formatted as 1234.
    hitPoints = "HP:" + FormatThousands(static_cast<int>(shown.RemainingHitpoints()));
    // The name and the world share the upper text line from opposite sides, so each is fitted to a
    // width of its own.
    nameLine = GUI_ManagerStripTexts::FitLine(120.0f, shown.displayName);
    worldLine = GUI_ManagerStripTexts::FitLine(
        100.0f, shown.location != nullptr ? shown.location->DisplayName() : "");
    tooltip = std::make_unique<GUI_Tooltip>(shown.displayName, 20);
}

bool GUI_CampaignFleetManagerStrip::OnClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    SIM_CampaignFleet* shown = fleet.Get();
    // A fleet gone since the manager was built has nowhere to show.
    if (shown == nullptr)
        return true;
    GUI_Encounter* window = GUI_Encounter::WindowOf(shown->location);
    ReportAssertFailure(window != nullptr, kFleetManagerSource, 96);
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    // The zoom needs both the world's window and a live map; the fleet's details open even when
    // either is absent.
    if (window != nullptr && map != nullptr)
        map->Zoomer().ZoomToEncounter(window);
    GUI_CampaignFleetDetails::Open(shown);
    return true;
}

void GUI_CampaignFleetManagerStrip::Draw()
{
    GUI_CampaignStripBase::Draw();
    GUI_CampaignManagerDialog* manager = QueueIcon(icon, &frame);
    // Without a manager there is no batch to queue the texts into, so the rest of the row is left
    // out.
    if (manager == nullptr)
        return;
    GUI_TextBatch& batch = manager->textBatch;
    QueueBesideIcon(batch, nameLine, 0);
    QueueAtRight(batch, worldLine, 0);
    QueueBesideIcon(batch, composition, 1);
    QueueAtRight(batch, hitPoints, 1);
    if (tooltip != nullptr)
        tooltip->Draw();
}
