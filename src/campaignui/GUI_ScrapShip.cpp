/*
 * Asks for confirmation before a ship is scrapped and carries the scrapping out. The constructor
 * takes a snapshot of the ship's name, design, cost, integrity and refund as text, and Draw shows
 * that snapshot without going back to the ship. Confirm looks the ship up again through its
 * reference, because it may have gone in the meantime, then scraps it and brings the open shipyard
 * and world windows up to date. Each way out of Confirm closes the dialog.
 */
#include "campaignui/GUI_ScrapShip.h"

#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignDesignPicker.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_Shipyard.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"

GUI_ScrapShip::GUI_ScrapShip(SIM_CampaignShip* scrapped) : GUI_ShinyDialog(false), ship(scrapped)
{
    VLT_ASSERT(ship != nullptr);
    // Past the assert a null ship is still coped with: name and design stay empty, and cost,
    // integrity and refund read 0.
    const SIM_ShipDesign* design = ship != nullptr ? ship->design : nullptr;
    if (design != nullptr && design->hull != nullptr)
        hull.SetTexture(design->hull->GetSprite());
    hull.width = 100.0f;
    hull.height = 100.0f;
    // The two buttons lie between 28 and 8 px above the bottom edge, inside this 36 px border. It
    // is set before UpdateClientRect so that the client area ends above them.
    bottomBorder = 36.0f;
    SetRect(0.0f, 0.0f, kWidth, kHeight);
    CentreOnScreen();
    UpdateClientRect();
    MakeModal();
    refund = ship != nullptr ? ship->ScrapRefund() : 0;
    const char* keys[5] = {"CAMPAIGN_SCRAP_SHIPNAME", "CAMPAIGN_SCRAP_DESIGN",
                           "CAMPAIGN_SCRAP_CONSTRUCTION", "CAMPAIGN_SCRAP_INTEGRITY",
                           "CAMPAIGN_SCRAP_VALUE"};
    for (int i = 0; i < 5; ++i)
        labels[i] = GetString(keys[i]);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const float cost = ship != nullptr ? ship->DesignCost() : 0.0f;
    // The name is cut to what fits on one line of 220 px (500 less 280), measured in the font set
    // just above.
    values[0] = text.GetFirstLine(kWidth - 280.0f, ship != nullptr ? ship->name : "");
    values[1] = design != nullptr ? design->guiname : "";
    values[2] = FormatThousands(static_cast<int>(cost)) + " CR";
    // Integrity is held as a fraction, so 0.75 is shown as 75%.
    values[3] = FormatText("%.0f%%", (ship != nullptr ? ship->integrity : 0.0f) * 100.0f);
    values[4] = FormatThousands(refund) + " CR";
    // The buttons share the width on either side of the middle m, with a 20 px gap between them.
    const float b = static_cast<float>(rect.bottom);
    const float m = static_cast<float>(rect.left + rect.right) / 2.0f;
    // Only the dialog on show answers its buttons.
    okButton = MakeButton<GUI_ButtonText>(
        [this](intptr_t)
        {
            if (Live() == this)
                Confirm();
        },
        "CAMPAIGN_SCRAP_OK", 0);
    okButton->SetRect(static_cast<float>(clientRect.left), b - 28.0f, m - 10.0f, b - 8.0f);
    okButton->SetTooltip(GetString("CAMPAIGN_SCRAP_OK_TOOLTIP"), 60);
    cancelButton = MakeButton<GUI_ButtonText>(
        [this](intptr_t)
        {
            if (Live() == this)
                ForgetAndCloseLive();
        },
        "CAMPAIGN_SCRAP_CANCEL", 0);
    cancelButton->SetRect(m + 10.0f, b - 28.0f, static_cast<float>(clientRect.right), b - 8.0f);
    cancelButton->SetTooltip(GetString("CAMPAIGN_SCRAP_CANCEL_TOOLTIP"), 60);
    SetTitle("CAMPAIGN_SCRAP_SHIP_TITLE");
    GetTutorial().LaunchTutorial("CAMPAIGN_SCRAP");
}

GUI_ScrapShip::~GUI_ScrapShip() = default;

GUI_ScrapShip* GUI_ScrapShip::Open(SIM_CampaignShip* scrapped)
{
    VLT_ASSERT(scrapped != nullptr);
    // A question still open about another ship is dropped first, so two never stand side by side.
    ForgetAndCloseLive();
    return GetWindowManager().Open<GUI_ScrapShip>(scrapped);
}

void GUI_ScrapShip::Confirm()
{
    SIM_CampaignShip* scrapped = ship.Get();
    // A ship gone since the question was asked has nothing left to scrap.
    if (scrapped == nullptr)
    {
        ForgetAndCloseLive();
        return;
    }
    SIM_CampaignFleet* fleet = scrapped->fleet;
    // The world is fetched while the ship can still be asked for its fleet; the window refresh at
    // the end needs it.
    SIM_CampaignEncounter* world = fleet != nullptr ? fleet->location : nullptr;
    VLT_ASSERT(fleet != nullptr);
    VLT_ASSERT(world != nullptr);
    // A ship with no fleet, or whose fleet is at no world, is not scrapped; the dialog just
    // closes.
    if (world == nullptr)
    {
        ForgetAndCloseLive();
        return;
    }
    // A details window showing this same ship is closed before the ship goes, so it is not left
    // pointing at it.
    if (GUI_CampaignShipDetails* details = GUI_CampaignShipDetails::Live();
        details != nullptr && details->ship == scrapped)
        GUI_CampaignShipDetails::ForgetAndCloseLive();
    // The dialog lets go of its reference first and the local pointer carries the ship into
    // ScrapShip. Nothing reads that pointer after the call.
    ship = nullptr;
    scrapped->Owner().progress.ScrapShip(scrapped);
    // What the ship gave back may pay for a design the open shipyard refused a moment ago.
    if (GUI_Shipyard* shipyard = GUI_Shipyard::Live())
    {
        shipyard->RefreshBuildState();
        GUI_CampaignDesignPicker::RefreshAllBuildability();
    }
    if (GUI_Encounter* window = GUI_Encounter::WindowOf(world))
    {
        window->RebuildFleetIcons();
        window->Refresh();
        window->Layout();
        // The icons were rebuilt just now, so a rebuild asked for earlier is no longer due.
        window->iconsOutOfDate = false;
    }
    ForgetAndCloseLive();
}

void GUI_ScrapShip::Draw()
{
    // While the opening step reports that it is still running, the contents are held back.
    if (DrawOpeningStep())
        return;
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    // The position is the sprite's centre, so the 100 px picture starts 10 px in from the client
    // corner and ends 10 px before the labels.
    hull.SetPosition(static_cast<float>(clientRect.left + 60),
                     static_cast<float>(clientRect.top + 60));
    hull.DrawBoundsFilled(0xFF000000u);
    hull.Draw();
    hull.DrawBoundsOutline(0x40FFFFFFu);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const float labelX = static_cast<float>(clientRect.left + 120);
    const float valueX = static_cast<float>(clientRect.left + 250);
    float y = static_cast<float>(clientRect.top);
    for (int i = 0; i < 5; ++i)
    {
        text.DrawText(LibTextRenderer::AlignLeft, labels[i], labelX, y, 0xFFFFFFFFu);
        text.DrawText(LibTextRenderer::AlignLeft, values[i], valueX, y, 0xFFFFFFFFu);
        y += 20.0f;
    }
    text.Flush();
}
