/*
 * Builds a modal notice whose height follows its wrapped text, plus 80 pixels. Centring comes
 * after sizing because it depends on the size.
 */
#include "gui/GUI_Message.h"

#include "gui/GUI_WindowManager.h"

GUI_Message::GUI_Message(const std::string& text, const std::string& titleKey)
    : GUI_TextDialog(text, 16.0f, false)
{
    SetSize(400.0f, WrappedTextHeight() + 80.0f);
    CentreOnScreen();
    SetTitle(titleKey);
    MakeModal();
}

GUI_Message::~GUI_Message() = default;

GUI_Message* ShowMessage(const std::string& text, const std::string& titleKey)
{
    return GUI_Message::Reopen(text, titleKey);
}
