#pragma once
#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_CampaignLoader;

// One saved campaign in the loader: its name, when it was last played, LOAD and DELETE.
class GUI_CampaignLoaderStrip : public GUI_WindowBase
{
public:
    static constexpr int kHeight = 50;

    // The row of the loader's entry at that index.
    GUI_CampaignLoaderStrip(GUI_CampaignLoader& loader, int entryIndex);

    void Draw() override;

private:
    GUI_CampaignLoader& loader_;
    int entryIndex_ = 0;
    GUI_ButtonText* loadButton_ = nullptr;
    GUI_ButtonText* deleteButton_ = nullptr;
};
