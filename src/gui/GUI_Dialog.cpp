#include "gui/GUI_Dialog.h"

#include "app/CInput.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_CloseButton.h"

GUI_Dialog::GUI_Dialog(bool withCloseButton)
{
    if (withCloseButton)
        closeButton = MakeButton<GUI_CloseButton>();
    AddToWindowManager();
    background.SetTexture("box_background.jpg");
}

void GUI_Dialog::CentreOnScreen()
{
    GUI_WindowBase::CentreOnScreen();
    titleBar.SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                     static_cast<float>(rect.right), static_cast<float>(rect.bottom));
}

void GUI_Dialog::SetRect(float left, float top, float right, float bottom)
{
    GUI_WindowBase::SetRect(left, top, right, bottom);
    titleBar.SetRect(left, top, right, bottom);
}

void GUI_Dialog::BeginDrag()
{
    CInput& input = GetInput();
    if (titleBar.IsInside(input.MouseX(), input.MouseY()))
        GUI_WindowBase::BeginDrag();
}

void GUI_Dialog::MoveTo(float x, float y)
{
    SetPosition(x, y);
    titleBar.SetRect(x, y, static_cast<float>(rect.right), static_cast<float>(rect.bottom));
}

void GUI_Dialog::UpdateClientRect()
{
    clientRect.left = static_cast<int>(static_cast<float>(rect.left) + sideBorder);
    clientRect.top = static_cast<int>(static_cast<float>(rect.top) + topBorder);
    clientRect.right = static_cast<int>(static_cast<float>(rect.right) - sideBorder);
    clientRect.bottom = static_cast<int>(static_cast<float>(rect.bottom) - bottomBorder);
}

void GUI_Dialog::SetTitle(const std::string& key)
{
    SetTitleText(GetString(key));
}

void GUI_Dialog::SetTitleText(const std::string& text)
{
    title = text;
    titleBar.SetTitle(title);
}

void GUI_Dialog::DrawTitleBar()
{
    if (title.empty())
        return;
    titleBar.SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                     static_cast<float>(rect.right), static_cast<float>(rect.top) + 42.0f);
    titleBar.Draw();
}

void GUI_Dialog::Draw()
{
    if (closeButton)
    {
        closeButton->SetRect(static_cast<float>(rect.right - 36), static_cast<float>(rect.top + 8),
                             static_cast<float>(rect.right - 8), static_cast<float>(rect.top + 36));
    }
    UpdateClientRect();
    if (!boxTexture.empty())
    {
        DrawBoxTextured(boxTexture, 32.0f, 1.0f, rect.left, rect.top, rect.right, rect.bottom);
    }
    else
    {
        background.width = static_cast<float>(width);
        background.height = static_cast<float>(height);
        background.SetTextureCoords(0.0f, 0.0f, static_cast<float>(width) / 1024.0f,
                                    static_cast<float>(height) / 1024.0f);
        background.SetColor(0xFF, 255, 255, 255);
        background.SetPosition(static_cast<float>(rect.left) + static_cast<float>(width) / 2.0f,
                               static_cast<float>(rect.top) + static_cast<float>(height) / 2.0f);
        background.Draw();
        DrawBox(GUI_BattleTextures::kBorderDepth, 32.0f, 1.0f, true, rect.left, rect.top,
                rect.right, rect.bottom);
    }
    DrawTitleBar();
    if (drawButtons)
        DrawButtons();
}
