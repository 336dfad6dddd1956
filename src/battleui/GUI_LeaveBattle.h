#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class SIM_Battle;

// The strip under the comms panel with one button: retreat in a campaign battle, admit
// defeat in any other. Both ask first, with the battle paused for the question.
class GUI_LeaveBattle : public GUI_WindowBase, public GUI_OneOpen<GUI_LeaveBattle>
{
public:
    enum Mode
    {
        kAdmitDefeat = 0,
        kRetreat = 1,
    };
    GUI_LeaveBattle(SIM_Battle& battle, int mode);
    ~GUI_LeaveBattle() override;

    static GUI_LeaveBattle* Create(SIM_Battle& battle, int mode);

    void Draw() override;

    static void OnButton(intptr_t);
    static void OnConfirmed(intptr_t);

    int mode = kAdmitDefeat;
    GUI_ButtonText* button = nullptr;
    CTexturedSprite background;

private:
    SIM_Battle& battle_;
};
