#pragma once
#include <string>

// One tutorial message as read from a tutorial file; owned by GUI_Tutorial.
struct GUI_TutorialStep
{
    std::string id;
    std::string title;
    std::string body;
    std::string scriptOnOk;
    float x = -1.0f; // -1 centres the window on that axis
    float y = -1.0f;
    bool opened = false;
    std::string scriptOnOpen;
    bool modal = false;
    bool okButton = false;
};
