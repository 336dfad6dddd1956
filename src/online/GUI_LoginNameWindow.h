#pragma once
#include <optional>
#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_TextEditWindow;
class SIM_Server;

// The window of the login screen where the player chooses an online name. Submit sends the
// name to the server and stores it only when the server takes it; a refusal shows the
// server's own words. It has no close button: the screen's buttons lead away.
class GUI_LoginNameWindow : public GUI_Dialog, public GUI_OneOpen<GUI_LoginNameWindow>
{
public:
    static constexpr std::size_t kMaxNameLength = 128;
    static constexpr std::size_t kMaxStatusLength = 200;

    explicit GUI_LoginNameWindow(SIM_Server& server);

    void Draw() override;
    void Submit();
    void UpdateStatusText();

    // The name a typed text sends: trimmed of blanks at both ends; none when that leaves
    // nothing, is longer than 128 characters or holds a control character.
    static std::optional<std::string> SubmittableName(const std::string& typed);
    // The status colour: green once a name is accepted, the error colour after a refusal or a
    // server that could not be reached, else half-transparent white.
    uint32_t StatusColour() const;

    GUI_ButtonText* submitButton = nullptr;
    GUI_TextEditWindow* nameField = nullptr;
    std::string statusText;
    int accepted = 0;
    // The last Submit was not accepted: the status is the server's refusal or the lost request.
    bool refused = false;

private:
    SIM_Server& server_;
};
