/*
 * Builds a right-click menu by stacking buttons downwards from nextItemTop and draws it as
 * background, buttons, then title. A click is offered to the base window first, and one that it
 * does not take closes the menu through the shared one-open mechanism.
 */
#include "gui/GUI_RCMenuBase.h"

#include "engine/LibTextRenderer.h"
#include "gui/GUI_ButtonBase.h"
#include "gui/GUI_WindowManager.h"

void GUI_RCMenuBase::CloseOpenMenu()
{
    ForgetAndCloseLive();
}

GUI_RCMenuBase::GUI_RCMenuBase()
{
    AddToWindowManager();
}

GUI_RCMenuBase::~GUI_RCMenuBase() = default;

GUI_ButtonBase* GUI_RCMenuBase::AddItem(std::unique_ptr<GUI_ButtonBase> button)
{
    if (button)
    {
        button->SetRect(static_cast<float>(rect.left + 4), nextItemTop,
                        static_cast<float>(rect.right - 4), nextItemTop + 20.0f);
    }
    // The slot is used up even when the button is null, which leaves a gap of one row.
    nextItemTop += 24.0f;
    return AddButton(std::move(button));
}

void GUI_RCMenuBase::SetTitle(const std::string& text)
{
    LibTextRenderer& renderer = GetTextRenderer();
    renderer.SetFont("zekton16.dds", 16.0f);
    std::string firstLine = text;
    std::string rest;
    // The text goes in through firstLine and comes back cut to the width; rest is discarded.
    renderer.SplitLine(rest, static_cast<float>(width - 16), firstLine);
    title = firstLine;
}

void GUI_RCMenuBase::Draw()
{
    background.Draw(*this);
    if (visible)
        DrawButtons();
    LibTextRenderer& renderer = GetTextRenderer();
    renderer.SetFont("zekton16.dds", 16.0f);
    renderer.DrawText(LibTextRenderer::AlignLeft, title, static_cast<float>(rect.left + 8),
                      static_cast<float>(rect.top), 0xFFFFFFFFu);
    renderer.Flush();
}

bool GUI_RCMenuBase::OnClick(float x, float y)
{
    if (GUI_WindowBase::OnClick(x, y))
        return true;
    // Nothing here took it: the menu goes and the click carries on behind it.
    CloseOpenMenu();
    // The menu may be destroyed by now, so no member may be touched here.
    return false;
}
