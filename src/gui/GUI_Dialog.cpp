/*
 * Lays out and paints a framed dialog, keeping its title bar, close button and client rectangle in
 * step with the window rectangle. Draw places the close button, refreshes the client rectangle,
 * then paints background, title bar, buttons and client panel in that order. It also records which
 * pass painted an opaque background, and OpaqueArea answers from that record.
 */
#include "gui/GUI_Dialog.h"

#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_CloseButton.h"
#include "gui/GUI_WindowManager.h"

GUI_Dialog::GUI_Dialog(bool withCloseButton)
{
    if (withCloseButton)
        closeButton = MakeButton<GUI_CloseButton>();
    AddToWindowManager();
}

std::optional<GUIRect> GUI_Dialog::OpaqueArea() const
{
    const GUI_WindowManager* manager = GUI_WindowManager::Instance();
    // A pass of 0 means nothing opaque has been painted yet, and a dialog moved or resized since
    // then no longer matches the painted rectangle.
    if (!boxTexture.empty() || manager == nullptr || paintedPass_ == 0 || !(paintedRect_ == rect))
        return std::nullopt;
    // Painted in the pass before the one under way, or in the last one between passes.
    const uint64_t pass = manager->Drawing() ? manager->DrawPass() : manager->DrawPass() + 1;
    // If pass 7 painted it, the record holds during pass 8 and in the gap after pass 7, but not
    // once pass 8 has ended without painting it again.
    if (paintedPass_ + 1 != pass)
        return std::nullopt;
    return rect;
}

void GUI_Dialog::CentreOnScreen()
{
    // The base call moves the rectangle that the title bar then copies.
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
    // The title bar rectangle is the drag area. DrawTitleBar narrows it to the top 42 pixels, but
    // only when there is a title.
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
    // With the default borders a dialog whose left, top and right are 100, 100 and 500 gets a
    // client rectangle starting at 116, 146 and ending at 484 across.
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
        // Placed anew on each draw, so the 28-pixel button follows the dialog's top right corner.
        closeButton->SetRect(static_cast<float>(rect.right - 36), static_cast<float>(rect.top + 8),
                             static_cast<float>(rect.right - 8), static_cast<float>(rect.top + 36));
    }
    // This must come before the middle is chosen, which depends on the client rectangle.
    UpdateClientRect();
    // The client panel's middle, drawn at its turn in one pass: the layers before leave it out.
    const std::optional<GUIRect> middle = clientPanel != nullptr && boxTexture.empty()
                                              ? background.PanelMiddle(*this, clientRect)
                                              : std::nullopt;
    LeaveOutCoveredPixels(middle ? std::vector<GUIRect>{*middle} : std::vector<GUIRect>{});
    if (!boxTexture.empty())
    {
        DrawBoxTextured(boxTexture, 32.0f, 1.0f, rect.left, rect.top, rect.right, rect.bottom);
    }
    else
    {
        const GUI_WindowManager* manager = GUI_WindowManager::Instance();
        // When the background was not opaque the old record is left alone; it stops counting by
        // its pass number.
        if (background.Draw(*this) && manager != nullptr)
        {
            paintedPass_ = manager->DrawPass();
            paintedRect_ = rect;
        }
    }
    DrawTitleBar();
    if (drawButtons)
        DrawButtons();
    if (clientPanel == nullptr)
        return;
    DrawClientPanel(clientRect, *clientPanel);
    if (middle)
    {
        // Ends the exclusion of the middle, which would otherwise be left out of its own pass too.
        LeaveOutCoveredPixels();
        background.DrawPanelMiddle(*this, *middle, clientRect, *clientPanel);
    }
}
