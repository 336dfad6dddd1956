/*
 * Shows one content pack as a picture within a frame and reacts to the mouse. Whether the pack is
 * installed decides the frame, the tooltip's ending, the hand cursor and whether a click opens a
 * link. Layout must run after the rectangle is set and before drawing, since it sizes and places
 * both sprites.
 */
#include "frontend/GUI_DLC_Icon.h"

#include "frontend/WebLinks.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_Tooltip.h"

namespace
{
constexpr int kTooltipDelay = 30;
}

// One flag shared by all icons, returned by reference so the bar can set it.
bool& GUI_DLC_Icon::StoreBuild()
{
    static bool store = false;
    return store;
}

GUI_DLC_Icon::GUI_DLC_Icon(const DLCEntry& entry)
    : webLink(entry.webLink), storeLink(entry.storeLink), installed(entry.installed)
{
    tooltip_ = std::make_unique<GUI_Tooltip>(
        entry.tooltipText + (installed ? " (installed)" : " (on sale now)"), kTooltipDelay);
    iconSprite.SetTexture(entry.icon);
}

GUI_DLC_Icon::~GUI_DLC_Icon() = default;

const std::string& GUI_DLC_Icon::LinkToOpen() const
{
    return StoreBuild() ? storeLink : webLink;
}

void GUI_DLC_Icon::Layout()
{
    frameSprite.SetTexture(installed ? "square_box.dds" : "square_box_brown.dds");
    frameSprite.width = static_cast<float>(rect.right - rect.left);
    frameSprite.height = static_cast<float>(rect.bottom - rect.top);
    // In a frame of 90 the picture is 81, leaving 4.5 on each side.
    iconSprite.width = frameSprite.width * 0.9f;
    iconSprite.height = frameSprite.height * 0.9f;
    frameSprite.SetPosition(GetCentreX(), GetCentreY());
    iconSprite.SetPosition(GetCentreX(), GetCentreY());
}

void GUI_DLC_Icon::Update()
{
    if (IsMouseOver(*this))
    {
        tooltip_->CheckDelay();
        if (!installed)
            SetHandCursor();
    }
    GUI_WindowBase::Update();
}

void GUI_DLC_Icon::Draw()
{
    frameSprite.Draw();
    iconSprite.Draw();
    tooltip_->Draw();
}

bool GUI_DLC_Icon::OnClick(float x, float y)
{
    if (IsInside(x, y) && !installed)
        OpenWebLink(LinkToOpen());
    // Reports the click as not taken, even when a link was opened.
    return false;
}
