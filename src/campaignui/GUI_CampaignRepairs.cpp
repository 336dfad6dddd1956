/*
 * Runs the drydock dialog, in which a fleet's damaged ships are repaired by a yard at its
 * location. FindDrydock picks the yard and the ships it accepts, and SelectShip then points the
 * blueprint, the list, the status bars and the title at one of them. Repairs arrive from a list
 * row, from the ship button or from the fleet button; each books its amount per ship and against
 * the yard's capacity, then refreshes what is shown. Rows reach the open dialog through static
 * methods that do nothing, or answer no, when none is live. The booked amounts go to the ships'
 * logs only when the dialog is destroyed.
 */
#include "campaignui/GUI_CampaignRepairs.h"

#include <algorithm>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipsLog.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignRepairBlueprint.h"
#include "campaignui/GUI_CampaignRepairIcon.h"
#include "campaignui/GUI_CampaignRepairList.h"
#include "campaignui/GUI_CampaignRepairSounds.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "campaignui/GUI_RepairStatus.h"
#include "data/SIM_ShipDesign.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "frontend/FrontendLayout.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_IconButton.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
constexpr const char* kRepairsSource = "GUI_CampaignRepairs";
constexpr const char* kWeldSound = "campaign/data/sounds/campaign_weld.ogg";

std::vector<SIM_CampaignShip*> ShipsRepairedAt(const SIM_CampaignFleet& fleet,
                                               const SIM_CampaignFacility& yard)
{
    // Captured ships are accepted only by a yard whose type name is exactly "shipyarda"; any other
    // yard, or one without a type, leaves them out.
    const bool takesCaptured = yard.type != nullptr && yard.type->typeName == "shipyarda";
    std::vector<SIM_CampaignShip*> ships;
    for (SIM_CampaignShip* ship : fleet.ships)
    {
        if (ship->integrity < 1.0f && (!ship->captured || takesCaptured))
            ships.push_back(ship);
    }
    return ships;
}

float RepairCostOf(const SIM_CampaignShip& ship)
{
    // This is the asking price and changes nothing. The amounts booked after a repair come from
    // what RepairAll returns instead.
    float total = 0.0f;
    for (const auto& record : ship.records)
        total += static_cast<float>(record->GetRepairCost());
    return total;
}
} // namespace

GUI_CampaignRepairs::Drydock GUI_CampaignRepairs::FindDrydock(const SIM_CampaignFleet& fleet)
{
    Drydock drydock;
    const SIM_CampaignEncounter* world = fleet.location;
    if (world == nullptr)
        return drydock;
    // Goes through all repair yards before any shipyard, and the first facility with at least one
    // ship to repair wins. The ships returned are those that this yard accepts: if a repair yard
    // takes the fleet's own damaged ship but not its captured one, the search ends there with one
    // ship. No match leaves the yard null and the list empty.
    for (SIM_CampaignFacilityClass wanted : {FACILITY_REPAIRYARD, FACILITY_SHIPYARD})
    {
        for (const auto& facility : world->facilities)
        {
            if (facility->type == nullptr || facility->type->facilityClass != wanted)
                continue;
            std::vector<SIM_CampaignShip*> ships = ShipsRepairedAt(fleet, *facility);
            if (!ships.empty())
                return Drydock{facility.get(), std::move(ships)};
        }
    }
    return drydock;
}

GUI_CampaignRepairs* GUI_CampaignRepairs::Open(SIM_CampaignFleet* fleet)
{
    // A null fleet is reported and then refused, so callers must be ready for a null result here
    // as well as when there is no drydock.
    ReportAssertFailure(fleet != nullptr, kRepairsSource, 30);
    if (fleet == nullptr)
        return nullptr;
    Drydock drydock = FindDrydock(*fleet);
    // Never an empty drydock: the openers disable their button when this is empty.
    if (drydock.yard == nullptr)
        return nullptr;
    return GUI_CampaignRepairs::Reopen(*fleet, std::move(drydock));
}

GUI_CampaignRepairs::GUI_CampaignRepairs(SIM_CampaignFleet& repairedFleet, Drydock drydock)
    : GUI_ShinyDialog(true), fleet(&repairedFleet), yard(drydock.yard),
      ships(drydock.ships.begin(), drydock.ships.end()), campaign_(repairedFleet.Owner())
{
    // The buttons are drawn above the header box, not with the frame.
    drawButtons = false;
    SetSize(1000.0f, 680.0f);
    CentreOnScreen();
    UpdateClientRect();
    SetTitle("GUI_CAMPAIGN_REPAIRS_TITLE");
    const int cl = clientRect.left;
    const int ct = clientRect.top;
    const int cr = clientRect.right;
    const int cb = clientRect.bottom;
    header = GRect{cl, ct, cl + 528, ct + 30};
    blueprint = MakeChildWindow<GUI_CampaignRepairBlueprint>();
    // The blueprint is placed before the status bars, the list and the buttons because their
    // positions are read from its rectangle, directly or through the list.
    PlaceElement(*blueprint, cl, header.bottom + 5, cl + 528, header.bottom + 533);
    armourStatus = MakeChildWindow<GUI_RepairStatus>(GUI_RepairStatus::kArmour);
    PlaceElement(*armourStatus, blueprint->rect.left, blueprint->rect.bottom + 5,
                 blueprint->rect.right, blueprint->rect.bottom + 25);
    hullStatus = MakeChildWindow<GUI_RepairStatus>(GUI_RepairStatus::kHull);
    PlaceElement(*hullStatus, blueprint->rect.left, blueprint->rect.bottom + 30,
                 blueprint->rect.right, blueprint->rect.bottom + 50);
    repairList = MakeChildWindow<GUI_CampaignRepairList>();
    // The height of 511 is seven rows of 73 px, matching kVisibleRows and the row's kHeight.
    // Changing one of the three means changing the others.
    PlaceElement(*repairList, blueprint->rect.right + 10, cb - 60 - 511, cr, cb - 60);
    previousShip =
        MakeButton<GUI_IconButton>([this](intptr_t) { OnPreviousShip(); }, "gui_scrollleft.dds", 0);
    previousShip->hoverSprite.SetTexture("gui_scrollleft_h.dds");
    previousShip->SetTooltip(GetString("DRYDOCK_NEXT_SHIP_TOOLTIP"), 60);
    PlaceElement(*previousShip, header.left + 10, header.top + 2, header.left + 40,
                 header.bottom - 2);
    nextShip =
        MakeButton<GUI_IconButton>([this](intptr_t) { OnNextShip(); }, "gui_scrollright.dds", 0);
    nextShip->hoverSprite.SetTexture("gui_scrollright_h.dds");
    nextShip->SetTooltip(GetString("DRYDOCK_PREV_SHIP_TOOLTIP"), 60);
    PlaceElement(*nextShip, header.right - 40, header.top + 2, header.right - 10,
                 header.bottom - 2);
    const GUIRect& list = repairList->rect;
    repairAll =
        MakeButton<GUI_ButtonText>([this](intptr_t) { OnRepairAll(); }, "CAMPAIGN_REPAIRALL", 0);
    repairAll->SetTooltip(GetString("CAMPAIGN_REPAIRALL_TOOLTIP"), 60);
    PlaceElement(*repairAll, list.left, list.bottom + 10, list.right, list.bottom + 30);
    repairFleet = MakeButton<GUI_ButtonText>([this](intptr_t) { OnRepairFleet(); },
                                             "CAMPAIGN_REPAIRFLEET", 0);
    repairFleet->SetTooltip(GetString("CAMPAIGN_REPAIRFLEET_TOOLTIP"), 60);
    PlaceElement(*repairFleet, list.left, repairAll->rect.bottom + 5, list.right,
                 repairAll->rect.bottom + 25);
    capacityRect = GRect{list.left, ct, list.right, ct + 30};
    ReportAssertFailure(yard != nullptr, kRepairsSource, 60);
    ReportAssertFailure(!ships.empty(), kRepairsSource, 61);
    // SelectShip writes to the blueprint, the list, both status bars and the repair button, so it
    // can run only after all of them have been made.
    if (!ships.empty())
        SelectShip(ships.front().Get());
    // SelectShip sets the price for the single ship only; the fleet's button and the arrows need
    // their own first update.
    UpdateRepairFleetButton();
    UpdateShipArrows();
    sounds = std::make_unique<GUI_CampaignRepairSounds>();
    MakeModal();
    GetTutorial().LaunchTutorial("CAMPAIGN_REPAIRS");
}

GUI_CampaignRepairs::~GUI_CampaignRepairs()
{
    sounds.reset();
    // Log entries are written here, not at each repair, so a ship gets one entry per visit with
    // the summed amount and its integrity as it stands at closing. A ship reference that no longer
    // leads to a ship, or a ship without a log, is passed over.
    for (const RepairRecord& record : records)
    {
        SIM_CampaignShip* ship = record.ship.Get();
        if (ship != nullptr && ship->log != nullptr)
            ship->log->AddRepairEntry(record.amount, ship->integrity);
    }
    records.clear();
    Forget();
}

void GUI_CampaignRepairs::YardCapacity(float& capacity, float& left) const
{
    // Both results are set to zero first, so without a yard the caller reads no capacity at all.
    capacity = 0.0f;
    left = 0.0f;
    if (yard == nullptr)
        return;
    const float limit =
        yard->type != nullptr ? yard->type->attributes.Get("construction_limit") : 0;
    // A facility with no world counts as having no loyalty and therefore no capacity.
    const float loyalty =
        yard->world != nullptr ? std::clamp(yard->world->loyalty.value, 0.0f, 1.0f) : 0.0f;
    // Loyalty scales the limit: 0.8 of 5000 gives a capacity of 4000, and with 1500 already spent
    // 2500 is left. The remainder is not clamped here and turns negative if loyalty drops after
    // spending, so code that displays it clamps it first.
    capacity = loyalty * limit;
    left = capacity - yard->attributes.Get("construction_spent");
}

bool GUI_CampaignRepairs::HasYardCapacity(float cost)
{
    const GUI_CampaignRepairs* dialog = Live();
    if (dialog == nullptr || dialog->yard == nullptr)
        return false;
    float capacity = 0.0f;
    float left = 0.0f;
    dialog->YardCapacity(capacity, left);
    // A cost that uses up the capacity exactly is allowed.
    return left >= cost;
}

void GUI_CampaignRepairs::AddConstructionSpent(float amount)
{
    GUI_CampaignRepairs* dialog = Live();
    if (dialog == nullptr || dialog->yard == nullptr)
        return;
    SIM_CampaignFacility& yard = *dialog->yard;
    yard.attributes.Add("construction_spent", amount);
    const float limit = yard.type != nullptr ? yard.type->attributes.Get("construction_limit") : 0;
    // Compared with the full limit rather than with the share that loyalty grants.
    ReportAssertFailure(yard.attributes.Get("construction_spent") <= limit, kRepairsSource, 140);
}

void GUI_CampaignRepairs::RecordRepair(SIM_CampaignShip* ship, float amount)
{
    GUI_CampaignRepairs* dialog = Live();
    if (dialog == nullptr || ship == nullptr)
        return;
    for (RepairRecord& record : dialog->records)
    {
        // Repairs of one ship add up in one record: 300 and later 450 leave a single amount of
        // 750. This is what gives one log entry per ship at closing.
        if (record.ship == ship)
        {
            record.amount += amount;
            return;
        }
    }
    dialog->records.push_back({ship, amount});
}

void GUI_CampaignRepairs::RefreshCurrentShip()
{
    GUI_CampaignRepairs* dialog = Live();
    if (dialog == nullptr || dialog->currentShip == nullptr)
        return;
    // Selecting the same ship again reads its integrity, armour and price afresh. It also deletes
    // the list's rows, so a row that calls this must not touch its members afterwards.
    dialog->SelectShip(dialog->currentShip.Get());
    dialog->repairList->Rebuild(dialog->currentShip.Get());
    dialog->repairList->UpdateRepairButtons();
    // A piece or a module repaired lowers the fleet's price too: its button shows the rest.
    dialog->UpdateRepairFleetButton();
}

void GUI_CampaignRepairs::PlayWeldSound()
{
    GUI_SoundManager& sounds = GetSoundManager();
    sounds.PlaySound(kWeldSound, GUI_SoundManager::kInterfaceBank,
                     sounds.GetInterfaceVolume() * sounds.GetMasterVolume(), false);
}

std::string GUI_CampaignRepairs::CostLabel(const std::string& key, float total)
{
    // Fractions of a credit are cut off, not rounded: 1250.9 is shown as 1,250.
    return FormatText("%s (%s CR)", GetString(key).c_str(),
                      FormatThousands(static_cast<int>(total)).c_str());
}

void GUI_CampaignRepairs::SelectShip(SIM_CampaignShip* ship)
{
    // The new ship is stored before the null test. A null ship therefore ends the selection, while
    // the widgets keep showing the one before.
    currentShip = ship;
    if (ship == nullptr)
        return;
    // The blueprint comes first, because each row built by the list looks up the icon of its
    // module.
    blueprint->SetShip(ship);
    repairList->Rebuild(ship);
    // These are copies, not references, so the bars show a repair only after the ship is selected
    // again.
    hullStatus->value = ship->integrity;
    armourStatus->value = ship->armourIntegrity;
    // The design as every screen names it to the player, not the name its file goes by.
    std::string design;
    if (ship->design != nullptr)
        design = ship->design->guiname.empty() ? ship->design->name : ship->design->guiname;
    const std::string full = FormatText("%s (%s)", ship->name.c_str(), design.c_str());
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
    {
        text.SetFont("zekton16.dds", 16.0f);
        // Only what fits the header's width on one line is kept; without a text renderer there is
        // nothing to measure with and the full title stands.
        title = text.GetFirstLine(static_cast<float>(header.right - header.left), full);
    }
    else
    {
        title = full;
    }
    UpdateRepairAllButton();
}

void GUI_CampaignRepairs::UpdateShipArrows()
{
    const bool notFirst = position > 0;
    // Written as an addition so that an empty list needs no subtraction from zero. With three
    // ships, position 0 shows only the next arrow, 1 shows both and 2 only the previous one.
    const bool notLast = position + 1 < ships.size();
    previousShip->enabled = previousShip->visible = notFirst;
    nextShip->enabled = nextShip->visible = notLast;
}

void GUI_CampaignRepairs::UpdateCostButton(GUI_ButtonText& button, float total,
                                           const CostButtonKeys& keys)
{
    const int cash = campaign_.progress.cash;
    float capacity = 0.0f;
    float left = 0.0f;
    YardCapacity(capacity, left);
    // A button that cannot repair says which it lacks, with the numbers to compare: the price
    // (its label drops it), the treasury, and the capacity left as the bar above shows it.
    std::string why;
    // The order decides which reason is named when several hold: nothing to repair, then cash,
    // then capacity. A total of 1200 with 900 in cash reports the cash even if the yard is full
    // too.
    if (total <= 0.0f)
        why = GetString(keys.nothing);
    else if (static_cast<float>(cash) < total)
        why = GetString(keys.noCash);
    else if (!HasYardCapacity(total))
        why = GetString(keys.noCapacity);
    // No reason found means the repair can be had, so the button carries the price.
    if (why.empty())
    {
        button.enabled = true;
        button.label = CostLabel(keys.label, total);
        button.SetTooltip(GetString(keys.tooltip), 60);
        return;
    }
    ReplaceTextToken("<COST>", FormatThousands(static_cast<int>(total)), why);
    ReplaceTextToken("<CASH>", FormatThousands(cash), why);
    // A negative remainder is shown as 0, as in the capacity bar.
    ReplaceTextToken("<LEFT>", FormatThousands(static_cast<int>(std::max(left, 0.0f))), why);
    button.enabled = false;
    button.label = GetString(keys.label);
    button.SetTooltip(why, 60);
}

void GUI_CampaignRepairs::UpdateRepairAllButton()
{
    ReportAssertFailure(currentShip != nullptr, kRepairsSource, 200);
    const float total = currentShip != nullptr ? RepairCostOf(*currentShip) : 0.0f;
    UpdateCostButton(*repairAll, total,
                     {"CAMPAIGN_REPAIRALL", "CAMPAIGN_REPAIRALL_TOOLTIP",
                      "CAMPAIGN_REPAIRALL_TIP_NOCASH", "CAMPAIGN_REPAIRALL_TIP_NOCAP",
                      "CAMPAIGN_REPAIRALL_TIP_NOTHING"});
}

void GUI_CampaignRepairs::UpdateRepairFleetButton()
{
    float total = 0.0f;
    for (const SIM_CampaignShipRef& ship : ships)
    {
        // The references can be empty, and such a ship adds nothing to the price.
        if (ship != nullptr)
            total += RepairCostOf(*ship);
    }
    UpdateCostButton(*repairFleet, total,
                     {"CAMPAIGN_REPAIRFLEET", "CAMPAIGN_REPAIRFLEET_TOOLTIP",
                      "CAMPAIGN_REPAIRFLEET_TIP_NOCASH", "CAMPAIGN_REPAIRFLEET_TIP_NOCAP",
                      "CAMPAIGN_REPAIRFLEET_TIP_NOTHING"});
}

void GUI_CampaignRepairs::OnPreviousShip()
{
    // The arrow is hidden on the first ship, but the guard still keeps the position from going
    // below zero.
    if (position == 0)
        return;
    --position;
    SelectShip(ships[position].Get());
    UpdateShipArrows();
}

void GUI_CampaignRepairs::OnNextShip()
{
    // Keeps the position inside the list, and covers an empty list as well.
    if (position + 1 >= ships.size())
        return;
    ++position;
    SelectShip(ships[position].Get());
    UpdateShipArrows();
}

void GUI_CampaignRepairs::OnRepairAll()
{
    if (currentShip == nullptr)
        return;
    SIM_CampaignShip& ship = *currentShip;
    float total = 0.0f;
    // Sums what RepairAll reports for each module rather than the price on the button, so the log
    // and the yard's capacity are charged the same figure.
    for (const auto& record : ship.records)
        total += static_cast<float>(record->RepairAll());
    RecordRepair(&ship, total);
    AddConstructionSpent(total);
    ship.moved = 1;
    ship.repairedThisTurn = true;
    GUI_PlayerFleetIcon::InvalidateAll();
    PlayWeldSound();
    // Selecting the ship again rebuilds the rows, whose damage pieces may be gone after the
    // repair, and renews the price on the ship's button. The fleet's button is not part of that
    // and is updated below.
    SelectShip(&ship);
    repairList->UpdateRepairButtons();
    UpdateRepairFleetButton();
}

void GUI_CampaignRepairs::OnRepairFleet()
{
    float total = 0.0f;
    for (const SIM_CampaignShipRef& shown : ships)
    {
        SIM_CampaignShip* ship = shown.Get();
        if (ship == nullptr)
            continue;
        float shipTotal = 0.0f;
        for (const auto& record : ship->records)
            shipTotal += static_cast<float>(record->RepairAll());
        // Booked ship by ship so that each log gets its own share, while the yard is charged once
        // after the loop. Two ships at 400 and 600 leave two records and 1000 spent.
        RecordRepair(ship, shipTotal);
        total += shipTotal;
        ship->moved = 1;
        ship->repairedThisTurn = true;
        GUI_PlayerFleetIcon::InvalidateAll();
    }
    AddConstructionSpent(total);
    PlayWeldSound();
    // Only the ship on display needs its widgets refreshed; the others are read when the player
    // moves to them.
    SelectShip(currentShip.Get());
    repairList->UpdateRepairButtons();
    // What is left to repair decides the button, so it never offers the repair just made.
    UpdateRepairFleetButton();
}

void GUI_CampaignRepairs::Update()
{
    // Cleared before the base update, so an icon that the mouse has left does not stay marked and
    // keep its rows lit.
    GUI_CampaignRepairIcon::hovered = nullptr;
    GUI_ShinyDialog::Update();
}

void GUI_CampaignRepairs::DrawCapacity()
{
    if (yard == nullptr)
        return;
    float capacity = 0.0f;
    float left = 0.0f;
    YardCapacity(capacity, left);
    // Clamped after the call, because the remainder can be negative and would give the fill a
    // negative width.
    left = std::max(left, 0.0f);
    D3DEngine& engine = GetD3DEngine();
    // The bar takes the lower 12 px of the 30 px area and leaves the upper 18 for the text. On a
    // bar 400 px wide, 1000 left of 4000 fills 100 px, and the fill never exceeds the bar.
    const GRect bar{capacityRect.left, capacityRect.top + 18, capacityRect.right,
                    capacityRect.bottom};
    engine.DrawFilledRect(0xFF000000u, bar);
    // No capacity at all draws no fill rather than dividing by it.
    if (capacity > 0.0f)
        engine.DrawFilledRect(
            0xFF3C8CDCu,
            GRect{bar.left, bar.top,
                  bar.left + static_cast<int>(static_cast<float>(bar.right - bar.left) *
                                              std::min(left / capacity, 1.0f)),
                  bar.bottom});
    // The outline goes on after the fill so that the fill does not cover it.
    engine.DrawRect(0xFFC8C8C8u, bar);
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
        text.DrawText(LibTextRenderer::AlignLeft,
                      FormatText("%s %s / %s", GetString("CAMPAIGN_REPAIR_CAPACITY").c_str(),
                                 FormatThousands(static_cast<int>(left)).c_str(),
                                 FormatThousands(static_cast<int>(capacity)).c_str()),
                      static_cast<float>(capacityRect.left), static_cast<float>(capacityRect.top),
                      0xFFFFFFFFu);
}

void GUI_CampaignRepairs::Draw()
{
    if (!visible)
        return;
    // While the opening step reports that it is still running, nothing below happens: no contents,
    // no buttons and no progress of the noises.
    if (DrawOpeningStep())
        return;
    // The noises advance from here, so a dialog that is not visible plays no new ones, though the
    // ambience goes on.
    if (sounds != nullptr)
        sounds->Update();
    GUI_Dialog::Draw();
    DrawClientPanel({header.left, header.top, header.right, header.bottom}, headerOverlay, 8.0f);
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
    {
        text.SetFont("zekton16.dds", 16.0f);
        text.DrawText(LibTextRenderer::AlignCentre, title, static_cast<float>(header.left),
                      static_cast<float>(header.top), 0xFFFFFFFFu,
                      static_cast<float>(header.right - header.left));
        DrawCapacity();
    }
    DrawChildWindows();
    // The constructor switched off the buttons' usual drawing, so they are drawn here, after the
    // header panel that the arrows lie on.
    DrawButtons();
    if (text.IsInitialised())
        text.Flush();
}
