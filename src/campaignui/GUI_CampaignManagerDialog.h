#pragma once
#include <functional>
#include <string>
#include <vector>

#include "gui/GUI_Interlace.h"
#include "gui/GUI_ShinyDialog.h"
#include "gui/GUI_TextBatch.h"

class CTexturedSprite;
class SIM_CampaignFacility;
class SIM_CampaignState;
class GUI_ScrollingWindow;
class GUI_CampaignStripBase;

// What every campaign manager window shares: a scrolling column of 50-px rows whose sprites and
// texts are queued while they draw and drawn together, icons over frames. Each shows the
// campaign it was opened on.
class GUI_CampaignManagerDialog : public GUI_ShinyDialog
{
public:
    static constexpr int kWidth = 360;

    GUI_CampaignManagerDialog(SIM_CampaignState& campaign, const char* elementName);
    ~GUI_CampaignManagerDialog() override;
    void Draw() override;
    SIM_CampaignState& Campaign() const { return campaign_; }

    // The rows a screen of that height shows at most.
    static int StripCapacity(int screenHeight) { return (screenHeight - 100) / 50; }
    // Sized to its rows and placed at the left edge: centred in height, or at the bottom.
    void FitToStrips(bool atBottom);
    void PlaceScroller();
    // True where the icons are hull pictures drawn as flat white silhouettes.
    virtual bool FlatIcons() const { return false; }
    // The facilities of that class on the player's worlds, in the order they were made (the
    // map file's order of the worlds), each given its row; ordered by the rows' icon names
    // when sortKey is given (a stable sort).
    void
    BuildFacilityStrips(int facilityClass,
                        const std::function<GUI_CampaignStripBase*(SIM_CampaignFacility&)>& make,
                        const std::function<std::string(const GUI_CampaignStripBase&)>& sortKey);
    // The whole construction after the rows: layout, title, fitted size and place.
    void Finish(const char* titleKey, bool atBottom);
    // Where it opens: where it was when it closed (its own place the first time), unless an
    // open manager stands there; then below or beside one, so that managers opened one after
    // the other never cover each other. Kept on the screen.
    void PlaceOnOpening();
    // Moves it off the other open managers (below or beside one, on the screen) when it
    // covers one where it stands, as after it grew; it stays where it is otherwise.
    void StepAside();

    // The rows' frames and icons, each list drawn in one batch per picture.
    std::vector<CTexturedSprite*> frameQueue;
    std::vector<CTexturedSprite*> iconQueue;
    GUI_TextBatch textBatch;
    GUI_Interlace interlace;
    GUI_ScrollingWindow* scroller = nullptr;
    // Every row is a child window; the layout shows the ones that fit from the first line on.
    std::vector<GUI_CampaignStripBase*> strips;
    int shown = 0;
    std::string elementName;

private:
    SIM_CampaignState& campaign_;
};

// Lays the rows out from the scroll position on, as many as the screen takes.
void LayoutManagerStrips(GUI_CampaignManagerDialog& manager);
