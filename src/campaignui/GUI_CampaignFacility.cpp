/*
 * Drives one facility panel: which action it offers, what its text lines say and how both are
 * drawn. The constructor chooses the button from the facility's class, RefreshTexts fills the
 * label and value strings once, and Draw only reads them, so later changes of output need another
 * RefreshTexts call. A click goes through OnUse, which picks the shipyard or the repair yard by
 * the type's name. The facility and its world are borrowed pointers and must outlive the panel.
 * Names and values go into the text batch of the live GUI_EncounterDetails window; without one,
 * just the box, the button and the tooltip appear.
 */
#include "campaignui/GUI_CampaignFacility.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaignui/GUI_CampaignRepairs.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "campaignui/GUI_Shipyard.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"

// The button is built as a local first and handed to AddButton at the end, which takes ownership;
// useButton is a plain pointer to it and stays null for facility classes without an action.
GUI_CampaignFacility::GUI_CampaignFacility(SIM_CampaignFacility* shown) : facility(shown)
{
    VLT_ASSERT(facility != nullptr);
    const SIM_CampaignFacilityType* type = facility != nullptr ? facility->type : nullptr;
    tooltip = std::make_unique<GUI_Tooltip>(type != nullptr ? type->description : std::string(),
                                            kTooltipDelay);
    std::unique_ptr<GUI_ButtonText> button;
    if (type != nullptr && type->facilityClass == FACILITY_REPAIRYARD)
    {
        button = std::make_unique<GUI_ButtonText>([this](intptr_t) { OnUse(); },
                                                  "FACILITY_USE_REPAIRYARD", 0);
        button->SetTooltip(GetString("FACILITY_USE_REPAIRYARD_TOOLTIP"), 60);
        // Decided once, here: a fleet that arrives or is damaged while the panel is open does not
        // enable the button until the panel is built anew.
        button->enabled = HasRepairableFleet();
        if (!button->enabled)
            button->SetTooltip(GetString("CAMPAIGN_REPAIR_NOYARD"), 60);
    }
    else if (type != nullptr && type->facilityClass == FACILITY_SHIPYARD)
    {
        button = std::make_unique<GUI_ButtonText>([this](intptr_t) { OnUse(); },
                                                  "FACILITY_USE_SHIPYARD", 0);
        button->SetTooltip(GetString("FACILITY_USE_SHIPYARD_TOOLTIP"), 60);
        button->SetName("CampaignBuildShips");
    }
    RefreshTexts();
    if (button != nullptr)
    {
        // Applied after the class-specific setup, so it overrides an enabled repair button:
        // outside the player's territory neither kind of yard can be used. The facility needs no
        // null test, since a button exists only when its type was found.
        if (facility->world == nullptr || facility->world->territory != TERRITORY_PLAYER)
            button->enabled = false;
        button->parentWindow = this;
        useButton = static_cast<GUI_ButtonText*>(AddButton(std::move(button)));
    }
}

GUI_CampaignFacility::~GUI_CampaignFacility() = default;

// All four strings are cleared first, so a facility without a type, or of a class the switch does
// not name, shows empty lines rather than old ones. Draw takes an empty line2Label to mean that
// there is no second line.
void GUI_CampaignFacility::RefreshTexts()
{
    line1Label.clear();
    line1Value.clear();
    line2Label.clear();
    line2Value.clear();
    if (facility == nullptr || facility->type == nullptr)
        return;
    const SIM_CampaignFacilityType& type = *facility->type;
    switch (type.facilityClass)
    {
    case FACILITY_FACTORY:
        // The update comes before the attribute is read, so the figure shown is the one it leaves
        // behind. The academy case does the same with its crew output.
        facility->UpdateCashOutput();
        line1Label = GetString("FACILITY_FACTORY_CONTEXT");
        line1Value = FormatText(
            "%s CR",
            FormatThousands(static_cast<int>(facility->attributes.Get("current_cash"))).c_str());
        break;
    case FACILITY_REPAIRYARD:
        line1Label = GetString("FACILITY_REPAIRYARD_CONTEXT");
        line1Value = GetString("FACILITY_REPAIR_FIGHTER") + "," +
                     GetString("FACILITY_REPAIR_FRIGATE") + "," +
                     GetString("FACILITY_REPAIR_CRUISER");
        break;
    case FACILITY_SHIPYARD:
        line1Label = GetString("FACILITY_SHIPYARD_CONTEXT");
        // Each better yard adds to the list: shipyardc shows fighters, shipyardb fighters and
        // frigates, shipyarda also cruisers. Any other type name of this class shows fighters
        // alone.
        line1Value = GetString("FACILITY_REPAIR_FIGHTER");
        if (type.typeName == "shipyarda" || type.typeName == "shipyardb")
            line1Value += "," + GetString("FACILITY_REPAIR_FRIGATE");
        if (type.typeName == "shipyarda")
            line1Value += "," + GetString("FACILITY_REPAIR_CRUISER");
        break;
    case FACILITY_ACADEMY:
        facility->UpdateCrewOutput();
        line1Label = GetString("FACILITY_ACADEMY_CONTEXT");
        line1Value = FormatText("%d", static_cast<int>(facility->attributes.Get("current_crew")));
        line2Label = GetString("FACILITY_ACADEMY_CONTEXT2");
        line2Value = FormatText("%d", static_cast<int>(facility->attributes.Get("current_pilots")));
        break;
    default:
        break;
    }
}

bool GUI_CampaignFacility::HasRepairableFleet() const
{
    if (facility == nullptr || facility->world == nullptr)
        return false;
    // Only a fleet that some yard here repairs: the drydock never opens empty.
    for (const SIM_CampaignFleet* fleet : facility->world->fleets)
    {
        if (GUI_CampaignRepairs::FindDrydock(*fleet).yard != nullptr)
            return true;
    }
    return false;
}

bool GUI_CampaignFacility::ValueMeetsLabel(int labelWidth, int valueWidth, int panelWidth)
{
    // The label starts 10 px in; the value ends 10 px short of the right edge.
    constexpr int kGap = 6;
    // With a panel 400 wide, a label of 150 and a value of 230, the label side needs 10 + 150 + 6
    // = 166 while the value begins at 400 - 10 - 230 = 160, so they meet. A value of 224 begins at
    // exactly 166 and still fits.
    return 10 + labelWidth + kGap > panelWidth - 10 - valueWidth;
}

void GUI_CampaignFacility::OnUse()
{
    VLT_ASSERT(facility != nullptr && facility->type != nullptr);
    if (facility == nullptr || facility->type == nullptr)
        return;
    // The button was chosen by facility class but the action goes by type name, so a new yard type
    // needs its name added here too, or its button does nothing.
    const std::string& name = facility->type->typeName;
    if (name == "shipyarda" || name == "shipyardb" || name == "shipyardc")
        OpenShipyard();
    else if (name == "repairyard")
        OpenRepairYard();
}

void GUI_CampaignFacility::OpenShipyard()
{
    // Returning here also keeps a second click from creating another empty fleet at the world.
    if (GUI_Shipyard::Live() != nullptr)
    {
        GUI_Shipyard::CloseLive();
        return;
    }
    SIM_CampaignEncounter* world = facility != nullptr ? facility->world : nullptr;
    VLT_ASSERT(world != nullptr);
    if (world == nullptr)
        return;
    SIM_CampaignFleet* fleet = GUI_Shipyard::CreateFleetAt(world);
    GUI_Shipyard::Open(world, fleet);
}

void GUI_CampaignFacility::OpenRepairYard()
{
    if (facility == nullptr || facility->world == nullptr)
        return;
    // The first fleet in the world's order that has a drydock is the one opened; later ones are
    // not offered here.
    for (SIM_CampaignFleet* fleet : facility->world->fleets)
    {
        if (GUI_CampaignRepairs::FindDrydock(*fleet).yard == nullptr)
            continue;
        // This panel is a row of the details window being closed, so from here on only the local
        // fleet pointer is used, and the function returns without going on with the loop over the
        // world's fleets.
        GUI_EncounterDetails::CloseLive();
        GUI_CampaignRepairs::Open(fleet);
        return;
    }
}

void GUI_CampaignFacility::Update()
{
    CInput& input = GetInput();
    const float mx = input.MouseX();
    const float my = input.MouseY();
    // Over the button its own tooltip speaks; the facility's would stand over the button.
    const bool overButton = useButton != nullptr && useButton->IsInside(mx, my);
    if (tooltip != nullptr && !input.mouseTaken && IsInside(mx, my) && !overButton)
        tooltip->CheckDelay();
    GUI_WindowBase::Update();
}

void GUI_CampaignFacility::Draw()
{
    DrawBoxTextured("textbox_darken.dds", 16, 0.5f, rect.left, rect.top, rect.right, rect.bottom);
    if (useButton != nullptr)
    {
        // Placed anew on each draw from the panel's own rectangle, 140 by 20 pixels in the lower
        // right corner, so the button follows when the panel is moved.
        useButton->SetRect(
            static_cast<float>(rect.right - 150), static_cast<float>(rect.bottom - 25),
            static_cast<float>(rect.right - 10), static_cast<float>(rect.bottom - 5));
        // Neither tooltip may lie over the button it sits beside.
        if (GUI_Tooltip* own = useButton->Tooltip())
            own->keepClear = useButton->rect;
        if (tooltip != nullptr)
            tooltip->keepClear = useButton->rect;
        DrawButtons();
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    GUI_EncounterDetails* details = GUI_EncounterDetails::Live();
    if (details != nullptr && facility != nullptr && facility->type != nullptr)
    {
        GUI_TextBatch& batch = details->textBatch;
        const float left = static_cast<float>(rect.left + 10);
        const float valueX = static_cast<float>(rect.right - 200);
        const float top = static_cast<float>(rect.top);
        batch.AddText(facility->type->guiName, left, top, 0, 0.0f, false);
        // A value too long to share its line with the label ("Fighter, Frigate, Cruiser" of a
        // repair yard) is shown alone under the facility's name rather than over the label.
        if (!ValueMeetsLabel(text.GetTextWidth(line1Label), text.GetTextWidth(line1Value),
                             rect.right - rect.left))
            batch.AddText(line1Label, left, top + 20.0f, 0, 0.0f, false);
        // The value's field starts 200 px from the right edge and is 190 wide, which leaves the 10
        // px margin that ValueMeetsLabel reckons with; change these numbers together.
        batch.AddText(line1Value, valueX, top + 20.0f, 1, 190.0f, false);
        if (!line2Label.empty())
        {
            batch.AddText(line2Label, left, top + 40.0f, 0, 0.0f, false);
            batch.AddText(line2Value, valueX, top + 40.0f, 1, 190.0f, false);
        }
    }
    // Pending text is flushed before the tooltip is drawn, so the tooltip lies on top of it.
    text.Flush();
    if (tooltip != nullptr)
        tooltip->Draw();
}
