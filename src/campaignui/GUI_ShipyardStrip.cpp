#include "campaignui/GUI_ShipyardStrip.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaignui/GUI_CampaignManagerDialog.h"
#include "campaignui/GUI_ManagerStripTexts.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

GUI_ShipyardStrip::GUI_ShipyardStrip(SIM_CampaignFacility& shown) : facility(&shown)
{
    // The yard's row shows its world's picture.
    if (shown.world != nullptr)
        icon.SetTexture(shown.world->icon);
    icon.width = icon.height = 40.0f;
    icon.SetColor(255, 255, 255, 255);
    typeLine = GUI_ManagerStripTexts::TypeLine(shown);
    worldLine = GUI_ManagerStripTexts::WorldLine(shown);
    // The whole capacity of a turn, whatever was spent of it already.
    const float limit =
        shown.type != nullptr ? shown.type->attributes.Get("construction_limit") : 0.0f;
    capacity = FormatText(
        "%s : %s", GetString("SHIPYARD_STRIP_CONSTRUCT").c_str(),
        FormatThousands(static_cast<int>(GUI_ManagerStripTexts::Loyalty(shown) * limit)).c_str());
}

bool GUI_ShipyardStrip::OnClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    return ZoomToFacilityWorld(facility, "GUI_ShipyardManager");
}

void GUI_ShipyardStrip::Draw()
{
    GUI_CampaignStripBase::Draw();
    GUI_CampaignManagerDialog* manager = QueueIcon(icon, nullptr);
    if (manager == nullptr)
        return;
    GUI_TextBatch& batch = manager->textBatch;
    QueueBesideIcon(batch, typeLine, 0);
    QueueAtRight(batch, worldLine, 0);
    QueueBesideIcon(batch, capacity, 1);
}
