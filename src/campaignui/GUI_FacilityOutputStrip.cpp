#include "campaignui/GUI_FacilityOutputStrip.h"

#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaignui/GUI_CampaignManagerDialog.h"
#include "campaignui/GUI_ManagerStripTexts.h"
#include "engine/LibTextRenderer.h"

GUI_FacilityOutputStrip::GUI_FacilityOutputStrip(SIM_CampaignFacility& shown, bool worldOnTheRight,
                                                 const char* source)
    : facility(&shown), worldOnTheRight_(worldOnTheRight), source_(source)
{
    iconTexture = shown.type != nullptr ? shown.type->GetIconTexture() : std::string();
    icon.SetTexture(iconTexture);
    frame.SetTexture("square_box.dds");
    for (CTexturedSprite* sprite : {&icon, &frame})
    {
        sprite->width = sprite->height = 40.0f;
        sprite->SetColor(255, 255, 255, 255);
    }
    // Both texts are taken once, so a later change to the facility does not reach this row by
    // itself.
    typeLine = GUI_ManagerStripTexts::TypeLine(shown);
    worldLine = GUI_ManagerStripTexts::WorldLine(shown);
}

bool GUI_FacilityOutputStrip::OnClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    return ZoomToFacilityWorld(facility, source_);
}

void GUI_FacilityOutputStrip::Draw()
{
    GUI_CampaignStripBase::Draw();
    // The text batch belongs to the manager, so without one no text can be queued.
    GUI_CampaignManagerDialog* manager = QueueIcon(icon, &frame);
    if (manager == nullptr)
        return;
    GUI_TextBatch& batch = manager->textBatch;
    QueueBesideIcon(batch, typeLine, 0);
    if (worldOnTheRight_)
        QueueAtRight(batch, worldLine, 0);
    else
        batch.AddText(worldLine, static_cast<float>(inner.right) - 110.0f,
                      static_cast<float>(inner.top), LibTextRenderer::AlignLeft, 0.0f, false);
    QueueBesideIcon(batch, caption, 1);
    QueueAtRight(batch, amount, 1);
}
