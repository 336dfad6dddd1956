#pragma once
#include <cstdint>
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class SIM_CampaignEncounter;
struct SIM_CampaignPendingBattle;

// The enemy took an undefended world: a picture of it, what it cost its people, and CONTINUE
// (or Escape), after which the turn's sequence takes its next battle.
class GUI_ConquestDetails : public GUI_Dialog, public GUI_OneOpen<GUI_ConquestDetails>
{
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 280;

    explicit GUI_ConquestDetails(SIM_CampaignPendingBattle& battle);
    ~GUI_ConquestDetails() override;

    static GUI_ConquestDetails* Open(SIM_CampaignPendingBattle& battle);
    static void OnContinue(intptr_t userData);

    // The casualty figure from two draws in [0, 1), the first draw first: 211,000 to 894,933.
    static int Casualties(float r1, float r2);
    // Two draws of the runtime generator.
    static int DrawCasualties();
    // The localised message with the world's name and the casualties filled in.
    static std::string Message(const std::string& worldName, int casualties);

    void Draw() override;
    bool CloseByEscape() override;

    SIM_CampaignPendingBattle* battle = nullptr;
    std::string message;
    SIM_CampaignEncounter* world = nullptr;
    CTexturedSprite picture;
    GUI_ButtonText* continueButton = nullptr;

private:
};
