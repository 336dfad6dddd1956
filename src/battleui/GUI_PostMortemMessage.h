#pragma once
#include <cstdint>
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_TextEditWindow;

// On an online challenge's end-of-battle dialog: a line to the challenge's author. Sending
// hides the box for the rest of the dialog, so one battle sends at most one message.
class GUI_PostMortemMessage : public GUI_WindowBase
{
public:
    static constexpr uint32_t kMaxLength = 256;

    explicit GUI_PostMortemMessage(std::string recipient);
    void Draw() override;

    // User word: the box.
    static void OnSend(intptr_t box);

    std::string caption;
    std::string recipient;
    GUI_ButtonText* sendButton = nullptr;
    GUI_TextEditWindow* textEdit = nullptr;

private:
    // The button and the field follow the box wherever its parent moves it.
    void PlaceParts();
};
