#include "gui/GUI_Message.h"

#include "gui/GUI_WindowManager.h"

GUI_Message*& GUI_Message::OpenMessage()
{
    static GUI_Message* open = nullptr;
    return open;
}

GUI_Message::GUI_Message(const std::string& text, const std::string& titleKey)
    : GUI_TextDialog(text, 16.0f, false)
{
    OpenMessage() = this;
    SetSize(400.0f, WrappedTextHeight() + 80.0f);
    CentreOnScreen();
    SetTitle(titleKey);
    MakeModal();
}

GUI_Message::~GUI_Message()
{
    if (OpenMessage() == this)
        OpenMessage() = nullptr;
}

GUI_Message* ShowMessage(const std::string& text, const std::string& titleKey)
{
    GUI_WindowManager& manager = GetWindowManager();
    if (GUI_Message* open = GUI_Message::OpenMessage())
        manager.DeleteWindow(open);
    return manager.Open<GUI_Message>(text, titleKey);
}
