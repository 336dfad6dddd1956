#pragma once
#include "gui/GUI_Dialog.h"

// The end-of-turn dialog. A plain stand-in until the full one arrives: CONTINUE closes the
// turn as the headless driver does (the change logs cleared, then victory, defeat or the
// save).
class GUI_EndTurn : public GUI_Dialog
{
public:
    GUI_EndTurn();
    ~GUI_EndTurn() override;

    bool IsDialog() override { return false; }

    static GUI_EndTurn* Open();
    static GUI_EndTurn* Live() { return live_; }
    static void OnContinue(intptr_t);

private:
    static GUI_EndTurn* live_;
};
