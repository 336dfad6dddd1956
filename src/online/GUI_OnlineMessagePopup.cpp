/*
 * Shows the count of new messages on an envelope whose place is worked out from the time since it
 * was made. The window manager owns the window, while the file-wide pointer only remembers which
 * popup is current, so that showing a new one can first delete the old one. Draw advances the
 * timer and the slide, so a hidden popup stands still.
 */
#include "online/GUI_OnlineMessagePopup.h"

#include <algorithm>

#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/CInput.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/GfxTypes.h"

namespace
{
GUI_OnlineMessagePopup* live = nullptr;
} // namespace

GUI_OnlineMessagePopup::GUI_OnlineMessagePopup(int count)
{
    live = this;
    timer_.Start();
    envelope_.SetTexture("messages.dds");
    envelope_.width = 64.0f;
    envelope_.height = 32.0f;
    countText_ = std::to_string(count);
    tooltip_ = std::make_unique<GUI_Tooltip>(GetString("MESSAGES_POPUP_TOOLTIP"), 30);
    // Gives the window its size first; Slide then only moves it.
    SetRect(0, 0, 64, 32);
    Slide(0.0f);
}

GUI_OnlineMessagePopup::~GUI_OnlineMessagePopup()
{
    // A popup that is no longer the current one must not clear the pointer to its successor.
    if (live == this)
        live = nullptr;
}

GUI_OnlineMessagePopup* GUI_OnlineMessagePopup::Current()
{
    return live;
}

void GUI_OnlineMessagePopup::Slide(float elapsedMilliseconds)
{
    // The clamp holds the envelope at its final place once the slide is over. On a screen 1080
    // high y goes from 1120 through 1060 at 400 ms to 1000 at 800 ms.
    const float t = std::clamp(elapsedMilliseconds / kSlideMilliseconds, 0.0f, 1.0f);
    const float w = static_cast<float>(ScreenSize().width);
    const float h = static_cast<float>(ScreenSize().height);
    SetPosition(w - 80.0f, h + 40.0f - t * 120.0f);
}

void GUI_OnlineMessagePopup::Draw()
{
    if (!visible)
        return;
    timer_.Update();
    Slide(static_cast<float>(timer_.accumulatedTime));
    envelope_.SetPosition(static_cast<float>(rect.left + rect.right) / 2.0f,
                          static_cast<float>(rect.top + rect.bottom) / 2.0f);
    GetD3DEngine().SetTextureFilter(platform::TextureFilter::Point);
    envelope_.Draw();
    // Puts linear filtering back for whatever is drawn next.
    GetD3DEngine().SetTextureFilter(platform::TextureFilter::Linear);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const float middle = static_cast<float>(rect.top + rect.bottom) / 2.0f;
    text.DrawText(LibTextRenderer::AlignCentre, countText_, static_cast<float>(rect.left) + 32.0f,
                  middle - 10.0f, 0xFFFFFFFFu, 32.0f);
    text.Flush();
    CInput& input = GetInput();
    if (IsInside(input.MouseX(), input.MouseY()))
        tooltip_->CheckDelay();
    tooltip_->Draw();
}

bool GUI_OnlineMessagePopup::OnClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    // No member may be used after this call, since the window may already be gone.
    GetWindowManager().DeleteWindow(this);
    GetTransition().Begin();
    Navigation().SetMode(MODE_ONLINEMESSAGES);
    return true;
}

GUI_OnlineMessagePopup* ShowOnlineMessagePopup(int count)
{
    CloseOnlineMessagePopup();
    return GetWindowManager().Open<GUI_OnlineMessagePopup>(count);
}

void CloseOnlineMessagePopup()
{
    GUI_WindowManager* windows = GUI_WindowManager::Instance();
    if (live && windows)
        windows->DeleteWindow(live);
}
