#pragma once
#include <cstdint>
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_TextEditWindow;

// On an online challenge's end-of-battle dialog: a line to the challenge's author. Once the
// server has taken it, the field and the button give way to a line saying it was sent, so one
// battle sends at most one message; a refused or lost message says why and may be sent again.
class GUI_PostMortemMessage : public GUI_WindowBase
{
public:
    static constexpr uint32_t kMaxLength = 256;

    explicit GUI_PostMortemMessage(std::string recipient);
    void Draw() override;

    // User word: the box.
    void OnSend();
    // The text of a key holding <REASON>, with the server's words or, when it could not be
    // reached, that it could not.
    static std::string NotSentText(const char* key, const std::string& reason);

    static constexpr uint32_t kSentColour = 0xFF20FF20u;
    static constexpr uint32_t kNotSentColour = 0xFFFF6040u;

    std::string caption;
    std::string recipient;
    // What became of the last Send: empty before one.
    std::string statusText;
    uint32_t statusColour = kSentColour;
    bool sent = false;
    GUI_ButtonText* sendButton = nullptr;
    GUI_TextEditWindow* textEdit = nullptr;

private:
    // The button and the field follow the box wherever its parent moves it.
    void PlaceParts();
};
