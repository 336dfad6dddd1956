#pragma once
#include <cstdint>
#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_RatingPicker;

// After a challenge battle: how hard it was and how much fun, one to five stars each, sent to
// the server. Modal; one at a time. A rating the server took closes the dialog and marks the
// post-mortem's button "Rated"; one it refused or never heard keeps the dialog open with the
// reason, to send again.
class GUI_RateChallenge : public GUI_Dialog, public GUI_OneOpen<GUI_RateChallenge>
{
public:
    explicit GUI_RateChallenge(std::string challengeId);
    ~GUI_RateChallenge() override;
    void Draw() override;

    // Replaces an open rating dialog with one for that challenge.
    static GUI_RateChallenge* Open(const std::string& challengeId);
    static void OnSubmit(intptr_t unused);

    std::string challengeId;
    GUI_ButtonText* submitButton = nullptr;
    std::string difficultyCaption;
    std::string enjoymentCaption;
    // Why the last Submit was not taken; empty before one.
    std::string statusText;
    GUI_RatingPicker* difficulty = nullptr;
    GUI_RatingPicker* enjoyment = nullptr;
    GUI_Interlace interlace;
};
