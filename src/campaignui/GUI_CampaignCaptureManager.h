#pragma once
#include <cstdint>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_CampaignCaptureStrip;
class GUI_ScrollingWindow;
class SIM_CampaignState;

// After a won battle: the enemy ships taken, one strip each. OK hands them to the receiving
// fleet and lets the turn go on with its next battle; so does Escape, so the turn never waits
// on a dialog that is gone.
class GUI_CampaignCaptureManager : public GUI_Dialog, public GUI_OneOpen<GUI_CampaignCaptureManager>
{
public:
    static constexpr int kWidth = 500;
    static constexpr int kMaxRows = 8;

    // The ships that campaign captured.
    explicit GUI_CampaignCaptureManager(SIM_CampaignState& campaign);
    ~GUI_CampaignCaptureManager() override;

    static GUI_CampaignCaptureManager* Open(SIM_CampaignState& campaign);
    static bool IsOpen() { return Live() != nullptr; }
    // 96 + 50 per ship, at most eight rows high.
    static int DialogHeight(int shipCount);

    static void OnOk(intptr_t userData);
    // The second half of OK: the dialog goes and the campaign's turn takes its next step.
    static void CloseAndResume(SIM_CampaignState& campaign);

    void BuildStrips();
    void Relayout();
    void Draw() override;
    bool CloseByEscape() override;

    GUI_Interlace interlace;
    GUI_ButtonText* okButton = nullptr;
    GUI_ScrollingWindow* scroller = nullptr;
    std::vector<GUI_CampaignCaptureStrip*> strips;
    int shownStrips = 0;

private:
    SIM_CampaignState& campaign_;
};
