/*
 * Draws one saved campaign as a row of the loader and gives it its two buttons. The row keeps no
 * campaign data: it holds an index, looks the entry up in the loader at each draw, and hands the
 * same index to both click handlers. Its texts go into the loader's batch.
 */
#include "campaignui/GUI_CampaignLoaderStrip.h"

#include "campaignui/GUI_CampaignLoader.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "gui/GUI_ButtonText.h"

GUI_CampaignLoaderStrip::GUI_CampaignLoaderStrip(GUI_CampaignLoader& loader, int entryIndex)
    : loader_(loader), entryIndex_(entryIndex)
{
    loadButton_ = MakeButton<GUI_ButtonText>(OnCampaignLoadClicked, "CAMPAIGN_LOAD", entryIndex);
    deleteButton_ =
        MakeButton<GUI_ButtonText>(OnCampaignDeleteClicked, "CAMPAIGN_DELETE", entryIndex);
}

void GUI_CampaignLoaderStrip::Draw()
{
    GetD3DEngine().DrawFilledRect(
        0x40FFFFFF, GRect{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2});
    // at() throws on an index past the end, so a row must not be drawn after the entry list
    // shrinks below it.
    const GUI_CampaignLoader::Entry& entry =
        loader_.Entries().at(static_cast<std::size_t>(entryIndex_));
    GUI_TextBatch& batch = loader_.TextBatch();
    // An ended campaign says so beside its name: loading it shows its ending.
    batch.AddText(entry.ending.empty() ? entry.name : entry.name + "  -  " + entry.ending,
                  static_cast<float>(rect.left + 10), static_cast<float>(rect.top), 0, 0.0f, false);
    batch.AddText(entry.dateLine, static_cast<float>(rect.left + 10),
                  static_cast<float>(rect.top + 20), 0, 0.0f, false);
    const int x = rect.right - 2;
    // For a row from 0 to 360 across and 100 to 150 down, LOAD spans 138 to 248 and DELETE 248 to
    // 356, both from 115 to 135.
    const int m = (rect.top + rect.bottom) / 2;
    loadButton_->SetRect(static_cast<float>(x - 220), static_cast<float>(m - 10),
                         static_cast<float>(x - 110), static_cast<float>(m + 10));
    deleteButton_->SetRect(static_cast<float>(x - 110), static_cast<float>(m - 10),
                           static_cast<float>(x - 2), static_cast<float>(m + 10));
    DrawButtons();
}
