#pragma once
#include <string>

#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class SIM_Battle;

// The countdown under the comms panel after a confirmed retreat: minutes, seconds and
// hundredths left until the fleet has withdrawn.
class GUI_RetreatTimer : public GUI_WindowBase, public GUI_OneOpen<GUI_RetreatTimer>
{
public:
    explicit GUI_RetreatTimer(SIM_Battle& battle);
    ~GUI_RetreatTimer() override;

    static GUI_RetreatTimer* Create(SIM_Battle& battle);

    void Draw() override;
    // The text for a retreat clock (ms since the retreat began).
    static std::string TimerText(const std::string& title, float retreatClock);

    std::string title;
    float textWidth = 0.0f;

private:
    SIM_Battle& battle_;
};
