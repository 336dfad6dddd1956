/*
 * Offers a content pack in a modal dialog whose height follows its wrapped text. A click runs the
 * free callback, which finds the open dialog through Live and calls VisitPage; that builds the
 * link from the configured base and the pack name, opens it and queues the dialog for deletion. An
 * empty link is the one sign of refusal passed along this path, and it is logged instead of
 * opened.
 */
#include "online/GUI_ChallengeUpsell.h"

#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/SIM_Internet.h"
#include "engine/StringTable.h"
#include "frontend/WebLinks.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "online/ServerProtocol.h"
#include "platform/Shell.h"

namespace
{
void OnVisitPage(intptr_t)
{
    if (GUI_ChallengeUpsell::Live() != nullptr)
        GUI_ChallengeUpsell::Live()->VisitPage();
}
} // namespace

bool GUI_ChallengeUpsell::IsPackName(const std::string& packName)
{
    return protocol::IsPackName(packName);
}

std::string GUI_ChallengeUpsell::BuildLink(const std::string& base, const std::string& packName)
{
    if (!IsPackName(packName))
        return {};
    // A base that already has a "?" or "#" is refused because the "?content=" added below would
    // land inside its query or fragment.
    if (base.find_first_of("?#") != std::string::npos || !IsWebLink(base))
        return {};
    return base + "?content=" + platform::PercentEncode(packName);
}

std::string GUI_ChallengeUpsell::PageLink(const std::string& packName)
{
    return BuildLink(ServerPageAddress(StorePageBase(kStoreKey), GetInternet().ServerAddress()),
                     packName);
}

GUI_ChallengeUpsell::GUI_ChallengeUpsell(const std::string& pack)
    : GUI_Dialog(true), text(GetString("CHALLENGE_UPSELL_TEXT")), packName(pack)
{
    LibTextRenderer& renderer = GetTextRenderer();
    // The font is set before measuring because the height depends on it. The extra 108 pixels
    // leave room for what is not text, such as the button, which ends 6 pixels above the client
    // area's bottom.
    renderer.SetFont("zekton16.dds", 16.0f);
    const float height = renderer.GetWrappedTextHeight(text, 400.0f - 2.0f * sideBorder) + 108.0f;
    SetSize(420.0f, height);
    CentreOnScreen();
    SetTitle("CHALLENGE_UPSELL_TITLE");
    MakeModal();
    // The button is placed from the client rectangle, so that must be brought up to date after
    // sizing and centring and before SetRect.
    UpdateClientRect();
    button = MakeButton<GUI_ButtonText>(OnVisitPage, "CHALLENGE_UPSELL_BUTTON", 0);
    button->SetTooltip(GetString("CHALLENGE_UPSELL_BUTTON_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    button->SetRect(
        static_cast<float>(clientRect.left + 10), static_cast<float>(clientRect.bottom - 26),
        static_cast<float>(clientRect.right - 10), static_cast<float>(clientRect.bottom - 6));
    // Draw calls DrawButtons itself after the client panel, so the button is painted over the
    // panel and not under it.
    drawButtons = false;
}

void GUI_ChallengeUpsell::Draw()
{
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace, 16.0f);
    DrawButtons();
    LibTextRenderer& renderer = GetTextRenderer();
    renderer.SetFont("zekton16.dds", 16.0f);
    renderer.DrawWrappedText(
        text, static_cast<float>(clientRect.left + 10), static_cast<float>(clientRect.top),
        static_cast<float>(clientRect.right - clientRect.left - 20), 0xFFFFFFFFu);
    renderer.Flush();
}

void GUI_ChallengeUpsell::VisitPage()
{
    const std::string link = PageLink(packName);
    if (link.empty())
        GetDebugLog().WriteLine("No content page for the pack: " + packName);
    else
        OpenWebLink(link);
    // The button's own callback runs inside this dialog: it goes at the end of the frame.
    visible = false;
    Forget();
    GetWindowManager().QueueDelete(this);
}

GUI_ChallengeUpsell* OpenChallengeUpsell(const std::string& packName)
{
    return GUI_ChallengeUpsell::Reopen(packName);
}
