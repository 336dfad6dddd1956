#pragma once
#include <string>
#include <vector>

#include "gui/GUI_TitleBar.h"
#include "gui/GUI_WindowBase.h"
#include "online/SIM_ChallengeRecord.h"

class GUI_ChallengeListClientWindow;

// The lower panel of the challenge details: under a title, a challenge table of the
// challenges posted in answer to this one (downloaded, to everybody, to the player or by
// the player). The table lists copies of the records taken when the details opened, so it
// never holds records of the shared challenge list, which a refresh or a delete may change,
// and it never clears that list.
class GUI_RetaliationsList : public GUI_WindowBase
{
public:
    GUI_RetaliationsList();
    ~GUI_RetaliationsList() override;

    void Draw() override;
    // Title and filtered table for the challenge; call once the rectangle is set.
    void Fill(const SIM_ChallengeRecord& challenge);

    SIM_ChallengeRecord record;
    GUI_ChallengeListClientWindow* table = nullptr;
    GUIRect tableRect;
    GUI_TitleBar titleBar;
    std::vector<SIM_ChallengeRecord> retaliations;
};
