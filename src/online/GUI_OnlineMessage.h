#pragma once
#include "gui/GUI_WindowBase.h"
#include "online/SIM_OnlineMessage.h"

class GUI_SubtleTextButton;

// One row of the inbox: date, sender and the message, with a delete and a block button.
// The row keeps its own copy of the message; its buttons act on it by id.
class GUI_OnlineMessage : public GUI_WindowBase
{
public:
    explicit GUI_OnlineMessage(SIM_OnlineMessage shown);

    void Draw() override;
    // Places the columns and buttons inside the row's rectangle.
    void Layout();

    const SIM_OnlineMessage& Message() const { return message_; }
    GUI_SubtleTextButton& DeleteButton() { return *deleteButton_; }
    GUI_SubtleTextButton& BlockButton() { return *blockButton_; }

    GUIRect dateRect;
    GUIRect senderRect;
    GUIRect messageRect;

private:
    SIM_OnlineMessage message_;
    GUI_SubtleTextButton* blockButton_ = nullptr;
    GUI_SubtleTextButton* deleteButton_ = nullptr;
};
