#pragma once
#include <string>

#include "gui/GUI_OneOpen.h"
#include "gui/GUI_TextDialog.h"

// The modal notice box, one at a time; its close button and Escape close it.
class GUI_Message : public GUI_TextDialog, public GUI_OneOpen<GUI_Message>
{
public:
    // The text is shown as given (callers pass localised text); the title is a key.
    GUI_Message(const std::string& text, const std::string& titleKey);
    ~GUI_Message() override;
};

// Replaces any open notice with a new one.
GUI_Message* ShowMessage(const std::string& text, const std::string& titleKey);
