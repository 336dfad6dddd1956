#include "gui/GUI_Message.h"

#include "engine/LibTextRenderer.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_WindowManager.h"

GUI_Message*& GUI_Message::OpenMessage()
{
    static GUI_Message* open = nullptr;
    return open;
}

GUI_Message::GUI_Message(const std::string& text, const std::string& titleKey)
    : GUI_Dialog(true), text(text)
{
    OpenMessage() = this;
    LibTextRenderer& renderer = GetTextRenderer();
    renderer.SetFont("zekton16.dds", 16.0f);
    const float textHeight = renderer.GetWrappedTextHeight(text, 380.0f - 2.0f * 16.0f);
    SetSize(400.0f, textHeight + 80.0f);
    CentreOnScreen();
    SetTitle(titleKey);
    MakeModal();
}

GUI_Message::~GUI_Message()
{
    if (OpenMessage() == this)
        OpenMessage() = nullptr;
}

void GUI_Message::Draw()
{
    GUI_Dialog::Draw();
    DrawBox(GUI_BattleTextures::kDialogClient, 16.0f, 1.0f, true, clientRect.left, clientRect.top,
            clientRect.right, clientRect.bottom);
    interlace.Draw(clientRect.left, clientRect.top, clientRect.right, clientRect.bottom);
    LibTextRenderer& renderer = GetTextRenderer();
    renderer.SetFont("zekton16.dds", 16.0f);
    renderer.DrawWrappedText(
        text, static_cast<float>(clientRect.left + 10), static_cast<float>(clientRect.top + 10),
        static_cast<float>(clientRect.right - clientRect.left - 20), 0xFFFFFFFFu);
    renderer.Flush();
}

GUI_Message* ShowMessage(const std::string& text, const std::string& titleKey)
{
    GUI_WindowManager& manager = GetWindowManager();
    if (GUI_Message* open = GUI_Message::OpenMessage())
        manager.DeleteWindow(open);
    return manager.Open<GUI_Message>(text, titleKey);
}
