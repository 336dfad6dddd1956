#pragma once
#include <string>

#include "campaignui/GUI_CampaignMapPreview.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class GUI_IconButton;

// The new-campaign dialog's map picker: a preview of one campaign map with its name and
// number of worlds, and arrows that step through the installed maps.
class GUI_CampaignMapChooser : public GUI_WindowBase, public GUI_OneOpen<GUI_CampaignMapChooser>
{
public:
    static constexpr float kPreviewSize = 240.0f;
    // The worlds keep this far inside the preview's frame.
    static constexpr float kPreviewMargin = 10.0f;

    GUI_CampaignMapChooser();
    ~GUI_CampaignMapChooser() override;

    // Places the preview and the arrows inside the chooser's rectangle.
    void Layout();
    void Refresh();
    void Draw() override;
    void Step(int direction);

    // The Name of the current map (the key a campaign stores).
    std::string GetSelectedMapName() const;

    GUI_IconButton* previousArrow = nullptr;
    GUI_IconButton* nextArrow = nullptr;
    // The current map's worlds and wormholes, drawn over its backdrop.
    GUI_CampaignMapPreview worldsPreview;

private:
    int position_ = 0;
    CTexturedSprite preview_;
    std::string mapNameLabel_;
    std::string planetsLabel_;
    std::string planetCount_;
    std::string guiName_;
};

void OnMapChooserPrevious(intptr_t);
void OnMapChooserNext(intptr_t);
