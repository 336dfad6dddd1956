/*
 * Shows the figures of a ship or a design as seven labelled rows. SetShip and SetDesign choose the
 * subject and have UpdateValues turn its numbers into text once, and Draw then reuses that text at
 * each frame. Inside the shipyard dialog Draw also asks for its build state and blinks the row
 * that explains why building is blocked. The mode, 0 for a ship and 1 for a design, decides
 * whether a fighter is priced singly or by the squadron.
 */
#include "campaignui/GUI_CampaignShipSummary.h"

#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipyard.h"
#include "campaignui/GUI_Shipyard.h"
#include "data/SIM_ShipDesign.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"

namespace
{
constexpr uint32_t kBlockingColour = 0xFFE10000u;
constexpr uint32_t kPlainColour = 0xFFFFFFFFu;
constexpr const char* kShipyardName = "Shipyard";
} // namespace

GUI_CampaignShipSummary::GUI_CampaignShipSummary()
{
    cost.label = GetString("CAMP_SUM_COST");
    speed.label = GetString("CAMP_SUM_SPEED");
    hull.label = GetString("CAMP_SUM_HULL");
    shields.label = GetString("CAMP_SUM_SHIELDS");
    armour.label = GetString("CAMP_SUM_ARMOR");
    crew.label = GetString("CAMP_SUM_CREW");
    pilots.label = GetString("CAMP_SUM_PILOTS");
}

GUI_CampaignShipSummary::~GUI_CampaignShipSummary() = default;

void GUI_CampaignShipSummary::SetShip(SIM_CampaignShip* shown)
{
    if (shown == ship)
        return;
    ship = shown;
    design = shown != nullptr ? shown->design : nullptr;
    mode = 0;
    name = shown != nullptr ? shown->name : std::string();
    UpdateValues();
    textBatch.restart = true;
}

void GUI_CampaignShipSummary::SetDesign(SIM_ShipDesign* shown)
{
    ship = nullptr;
    mode = 1;
    if (shown == design)
        return;
    design = shown;
    name = shown != nullptr ? shown->guiname : std::string();
    UpdateValues();
    // The summary inside the shipyard learns of it once; the panel's parent is the dialog.
    if (shipyard == nullptr)
    {
        // The dialog is sought two levels up, through the panel, and recognised by its name before
        // the cast. Once found it is kept, so the search is not repeated.
        const GUI_WindowBase* panel = Parent();
        GUI_WindowBase* owner = panel != nullptr ? panel->Parent() : nullptr;
        if (owner != nullptr && owner->GetName() == kShipyardName)
            shipyard = static_cast<GUI_Shipyard*>(owner);
    }
    textBatch.restart = true;
}

void GUI_CampaignShipSummary::UpdateValues()
{
    // Without a design the old texts stay, but Draw stops after the row boxes and does not show
    // them.
    if (design == nullptr)
        return;
    // The fraction is dropped before multiplying, so the total agrees with the unit price beside
    // it: a cost of 1250.7 and a squadron of 12 give 1250 and 15000.
    const int unitCost = static_cast<int>(design->cost);
    const bool fighter = SIM_CampaignShipyard::IsFighter(*design);
    // A squadron is counted only for a design; an existing ship shows its single price and one
    // pilot even when it is a fighter.
    if (mode == 1 && fighter)
    {
        const int size = GetSquadronSize();
        cost.value = FormatText("%s CR ( X %d = %s)", FormatThousands(unitCost).c_str(), size,
                                FormatThousands(size * unitCost).c_str());
        pilots.value = FormatText("%d", size);
    }
    else
    {
        cost.value = FormatText("%s CR", FormatThousands(unitCost).c_str());
        pilots.value = "1";
    }
    speed.value = FormatText("%.2f", design->speed);
    hull.value = FormatText("%.2f", design->GetTotalHitpoints());
    armour.value = FormatText("%.2f", design->GetAverageArmour());
    shields.value = FormatText("%.2f", design->GetShieldPoints());
    crew.value = FormatText("%d", static_cast<int>(design->crewRequired));
}

int GUI_CampaignShipSummary::BlockingRow(int buildState)
{
    switch (buildState)
    {
    case SIM_CampaignShipyard::BUILD_NO_CASH:
        return ROW_COST;
    case SIM_CampaignShipyard::BUILD_NO_CREW:
    // Crew and pilots share the last row, so both shortfalls point there; HighlightedRow sorts out
    // which of them is really on view.
    case SIM_CampaignShipyard::BUILD_NO_PILOTS:
        return ROW_LAST;
    default:
        return -1;
    }
}

// BUILD_NO_PILOTS gives row 6 for a fighter and -1 for a cruiser, BUILD_NO_CREW the reverse, and
// BUILD_NO_CASH gives row 1 for both.
int GUI_CampaignShipSummary::HighlightedRow(int buildState, bool fighter)
{
    // The pilots row only shows for fighters; a cruiser short of pilots shows crew there.
    if (buildState == SIM_CampaignShipyard::BUILD_NO_PILOTS && !fighter)
        return -1;
    if (buildState == SIM_CampaignShipyard::BUILD_NO_CREW && fighter)
        return -1;
    return BlockingRow(buildState);
}

void GUI_CampaignShipSummary::AdvanceBlink(double milliseconds)
{
    blinkTime += milliseconds;
    if (blinkTime >= kBlinkMilliseconds)
    {
        // The surplus is dropped, so a single frame of 500 ms flips the colour once and not twice.
        blinkTime = 0.0;
        blinkOn = !blinkOn;
    }
}

void GUI_CampaignShipSummary::Draw()
{
    for (int i = 0; i < kRows; ++i)
    {
        rows[i] = {rect.left + 5, rect.top + 20 * i, rect.right - 5, rect.top + 20 * (i + 1)};
        DrawBox(i % 2 == 0 ? GUI_BattleTextures::kHighlightBlack : GUI_BattleTextures::kHighlight,
                8, 0.2f, true, rows[i].left, rows[i].top, rows[i].right, rows[i].bottom);
    }
    if (design == nullptr)
        return;
    const bool fighter = SIM_CampaignShipyard::IsFighter(*design);
    int blocking = -1;
    // The kept pointer is compared with the live shipyard before it is read, as the dialog may
    // have closed since.
    if (shipyard != nullptr && shipyard == GUI_Shipyard::Live())
    {
        blocking = HighlightedRow(shipyard->buildState, fighter);
    }
    if (blocking >= 0)
    {
        // The timer starts on the first blocked frame only; starting it at each frame would keep
        // the blink from adding up its time.
        if (!blinking_)
        {
            blinking_ = true;
            blinkTimer.Start();
        }
        blinkTimer.Update();
        AdvanceBlink(blinkTimer.elapsed);
    }
    else
    {
        // Put back to the start, so the next blocked row begins red and stays so for a full 200
        // ms.
        blinking_ = false;
        blinkTime = 0.0;
        blinkOn = true;
    }

    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const float labelX = static_cast<float>(rect.left + 10);
    const float valueX = static_cast<float>(rect.right - 200);
    // Entries follow the Row order. The name has no pair, so its entry is null and the code below
    // must test for ROW_NAME before it reads pairs[i].
    const Pair* pairs[kRows] = {
        nullptr, &cost, &speed, &hull, &armour, &shields, fighter ? &pilots : &crew};
    for (int i = 0; i < kRows; ++i)
    {
        const float y = static_cast<float>(rect.top + 20 * i);
        // A long value (a whole squadron's cost) takes the row to itself rather than
        // writing over its label.
        const bool labelFits =
            i == ROW_NAME ||
            labelX + static_cast<float>(text.GetTextWidth(pairs[i]->label)) + 6.0f <=
                static_cast<float>(rect.right - 10 - text.GetTextWidth(pairs[i]->value));
        if (i == blocking)
        {
            // Red and white by turns: the row never goes blank, so what blocks the build stays
            // readable whenever the player looks (on a slow frame a blink lasts a while).
            const uint32_t colour = blinkOn ? kBlockingColour : kPlainColour;
            // With the rect from 0 to 300 and a label 60 wide, the label needs 10 + 60 + 6 = 76,
            // so it is dropped once the value is wider than 214.
            if (labelFits)
                text.DrawText(LibTextRenderer::AlignLeft, pairs[i]->label, labelX, y, colour);
            text.DrawText(LibTextRenderer::AlignRight, pairs[i]->value, valueX, y, colour, 190.0f);
            continue;
        }
        if (i == ROW_NAME)
        {
            textBatch.AddText(name, labelX, y, 0, 0.0f, false);
            continue;
        }
        if (labelFits)
            textBatch.AddText(pairs[i]->label, labelX, y, 0, 0.0f, false);
        textBatch.AddText(pairs[i]->value, valueX, y, 1, 190.0f, false);
    }
    text.Flush();
    textBatch.Draw();
}
