#pragma once
#include <array>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_ChallengeListClientWindow;
class GUI_CheckButton;

// The challenge list screen's one large window: the table, the four filters (downloaded,
// to me, by me, to everybody, kept in the options) and REFRESH, CUSTOM and MESSAGES. It is
// drawn with the plain windows and Escape never closes it.
class GUI_ChallengeListWindow : public GUI_Dialog, public GUI_OneOpen<GUI_ChallengeListWindow>
{
public:
    static constexpr std::array<const char*, 4> kFilterOptions = {
        "CHALLENGES_SHOWLOCAL", "CHALLENGES_SHOWPERSONAL", "CHALLENGES_SHOWPOSTED",
        "CHALLENGES_SHOWALL"};

    GUI_ChallengeListWindow();

    void Draw() override;
    bool IsDialog() override { return false; }

    // The filter's check button was clicked: the table shows the change from its first line
    // and the option is saved at once.
    void ToggleFilter(int filter);

    GUI_ChallengeListClientWindow* table = nullptr;
    std::array<GUI_CheckButton*, 4> filterButtons{};
    GUI_ButtonText* refreshButton = nullptr;
    GUI_ButtonText* customButton = nullptr;
    GUI_ButtonText* messagesButton = nullptr;
};
