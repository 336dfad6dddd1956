#pragma once
#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"

// The modal notice box, one at a time; its close button and Escape close it.
class GUI_Message : public GUI_Dialog
{
public:
    // The text is shown as given (callers pass localised text); the title is a key.
    GUI_Message(const std::string& text, const std::string& titleKey);
    ~GUI_Message() override;

    void Draw() override;

    static GUI_Message*& OpenMessage();

    std::string text;
    GUI_Interlace interlace;
};

// Replaces any open notice with a new one.
GUI_Message* ShowMessage(const std::string& text, const std::string& titleKey);
