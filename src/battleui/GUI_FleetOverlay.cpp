/*
 * Builds and runs the scrollable strip of ship and squadron icons. The constructor makes the
 * buttons and one icon per ship or squadron, then Layout derives positions, visibility and the
 * scroll bar from two pieces of state, `first` and `expanded`. Arrows, thumb and collapse button
 * change that state and call Layout again. Draw also carries the thumb drag forward, so dragging
 * depends on it being called each frame.
 */
#include "battleui/GUI_FleetOverlay.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_FighterSquadron.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "battleui/GUI_FleetOverlayIcon.h"
#include "battleui/GUI_FleetOverlayScrollButton.h"
#include "battleui/GUI_ShipInspector.h"
#include "engine/D3DEngine.h"
#include "engine/FlatColourScope.h"
#include "engine/GVertexBuffer.h"
#include "engine/ScreenSize.h"
#include "gui/CInput.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// Side of an icon in pixels, and also the step from one row to the next.
constexpr int kIconSize = 30;

GRect ToGRect(const GUIRect& r)
{
    return GRect{r.left, r.top, r.right, r.bottom};
}
} // namespace

GUI_FleetOverlay* GUI_FleetOverlay::Create(SIM_Battle& battle)
{
    return Reopen(battle);
}

GUI_FleetOverlay::GUI_FleetOverlay(SIM_Battle& battle)
{
    // The width of 42 is 12 for the scroll bar plus 30 for an icon. The height follows the screen:
    // at 1080 the strip runs from 90 to 884.
    SetRect(10.0f, 90.0f, 52.0f, static_cast<float>(ScreenSize().height) - 196.0f);
    // Clicks between the icons reach the map.
    swallowsClicks = false;
    frontOnClick = false;
    // The window takes ownership of the button, so the bare pointer is taken before the move and
    // kept for placing and showing it later.
    const auto makeButton = [this](GUI_Callback callback, float u0, float v0, float u1, float v1)
    {
        auto button = std::make_unique<GUI_FleetOverlayScrollButton>(callback, u0, v0, u1, v1);
        GUI_FleetOverlayScrollButton* raw = button.get();
        AddButton(std::move(button));
        return raw;
    };
    scrollUp = makeButton(OnScrollUp, 0.5f, 0.0f, 1.0f, 0.25f);
    scrollDown = makeButton(OnScrollDown, 0.5f, 0.25f, 1.0f, 0.5f);
    expandButton = makeButton(OnExpand, 0.25f, 0.5f, 0.5f, 1.0f);
    collapseButton = makeButton(OnCollapse, 0.0f, 0.5f, 0.25f, 1.0f);
    texture = FindOrLoadTexture(GUI_FleetOverlayScrollButton::kTexture);
    expanded = true;
    if (SIM_Fleet* fleet = battle.GetPlayerFleet())
    {
        // Ships first, in fleet order; fighters only as their squadrons.
        for (SIM_Ship* ship : fleet->ships)
        {
            if (!ship->IsFighter())
            {
                icons.push_back(MakeChildWindow<GUI_FleetOverlayIcon>(battle, ship, nullptr));
            }
        }
        for (const auto& squadron : fleet->squadrons)
        {
            SIM_Ship* leader = squadron->leader;
            // A squadron without a leader is shown by its first fighter; an empty one passes a
            // null ship, which the icon accepts.
            if (leader == nullptr && !squadron->ships.empty())
            {
                leader = squadron->ships.front();
            }
            // The icon keeps this bare pointer and reads the squadron through it, so the squadron
            // has to outlive the icon.
            icons.push_back(MakeChildWindow<GUI_FleetOverlayIcon>(battle, leader, squadron.get()));
        }
    }
    Layout();
    AddToWindowManager();
    ShowScrollButtons();
}

GUI_FleetOverlay::~GUI_FleetOverlay() = default;

// Recomputes everything that depends on `first`, `expanded` or the window rectangle. With the
// strip from 90 to 884, h is 758, which holds 25 rows; the 8 pixels left over are halved, so top0
// is 94 and the icons start at 112.
void GUI_FleetOverlay::Layout()
{
    shownIcons.clear();
    const int h = (rect.bottom - rect.top) - 36;
    const int rows = std::max(0, h / kIconSize);
    const int top0 = rect.top + (h - kIconSize * rows) / 2;
    const auto place = [](GUI_ButtonBase* button, int l, int t, int r, int b)
    {
        button->SetRect(static_cast<float>(l), static_cast<float>(t), static_cast<float>(r),
                        static_cast<float>(b));
    };
    place(scrollUp, rect.left + 12, top0, rect.right, top0 + 16);
    place(expandButton, rect.left, top0, rect.left + 12, top0 + 16);
    place(collapseButton, rect.left, top0, rect.left + 12, top0 + 16);
    int y = top0 + 18;
    const int limit = rect.bottom - 62;
    const int count = static_cast<int>(icons.size());
    // Rounded up to agree with the loop below, which places an icon as long as its top is above
    // the limit: from 112 to 822 that is 24 icons, the last ending at 832.
    const int fit = limit > y ? (limit - y + kIconSize - 1) / kIconSize : 0;
    // Room for the scroll bar beside the icons when they do not all fit.
    const int x = fit < count ? rect.left + 12 : rect.left;
    for (int i = 0; i < count; ++i)
    {
        GUI_FleetOverlayIcon* icon = icons[static_cast<std::size_t>(i)];
        const bool shown = i >= first && y < limit;
        // Icons scrolled out keep their old rectangle, so this flag is what stops them from taking
        // clicks. Collapsing hides the icons but still fills shownIcons, which keeps the scroll
        // figures right.
        icon->visible = shown && expanded;
        if (shown)
        {
            icon->SetRect(static_cast<float>(x), static_cast<float>(y),
                          static_cast<float>(x + kIconSize), static_cast<float>(y + kIconSize));
            shownIcons.push_back(icon);
            y += kIconSize;
        }
    }
    // The highest `first` that still fills the strip: 30 icons with 24 shown give 6.
    largestFirst = count - static_cast<int>(shownIcons.size());
    place(scrollDown, rect.left + 12, y + 2, rect.right, y + 16);
    track = {rect.left, top0 + 18, rect.left + 8, y};
    if (count > 0)
    {
        const int trackHeight = track.bottom - track.top;
        // Multiplying before dividing keeps the integer result exact enough: with a track of 720
        // from 112, 30 icons and `first` at 6, the thumb starts at 256 and is 576 high, ending at
        // 832 with the track.
        const int thumbTop = track.top + trackHeight * first / count;
        thumb = {track.left + 1, thumbTop, track.right - 1,
                 thumbTop + trackHeight * static_cast<int>(shownIcons.size()) / count};
    }
    else
    {
        thumb = {track.left + 1, track.top, track.right - 1, track.top};
    }
    scrollable = largestFirst > 0;
    ShowScrollButtons();
}

// The expand and collapse buttons share one rectangle, so exactly one of them is visible at a
// time.
void GUI_FleetOverlay::ShowScrollButtons()
{
    const bool shown = scrollable && expanded;
    for (GUI_FleetOverlayScrollButton* button : {scrollUp, scrollDown})
    {
        button->visible = shown;
        button->enabled = shown;
    }
    expandButton->visible = !expanded;
    collapseButton->visible = expanded;
}

void GUI_FleetOverlay::SetExpanded(bool expand)
{
    expanded = expand;
    // A drag under way would otherwise go on in Draw while the strip is collapsed.
    draggingThumb = false;
    // The icons come back at the scroll position they had.
    Layout();
}

void GUI_FleetOverlay::ScrollBy(int lines)
{
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires.
    const int wanted = std::clamp(first + lines, 0, std::max(0, largestFirst));
    if (wanted != first)
    {
        first = wanted;
        Layout();
    }
}

void GUI_FleetOverlay::DragThumb()
{
    const CInput& input = GetInput();
    if (!input.IsLeftButtonHeld())
    {
        draggingThumb = false;
        return;
    }
    const int count = static_cast<int>(icons.size());
    const float trackTop = static_cast<float>(track.top);
    const float trackHeight = static_cast<float>(track.bottom - track.top);
    const float thumbHeight = static_cast<float>(thumb.bottom - thumb.top);
    if (count == 0 || trackHeight <= 0.0f)
    {
        return;
    }
    // Subtracting the grab offset keeps the thumb under the same point of the mouse.
    const float top = std::clamp(input.MouseY() - thumbGrab, trackTop,
                                 std::max(trackTop, trackTop + trackHeight - thumbHeight));
    // The reverse of the thumb formula in Layout: a thumb top 88 pixels down a 720 track with 30
    // icons gives 3.67, cut to 3. The thumb thus moves in whole icons, not pixel by pixel.
    const int wanted =
        std::clamp(static_cast<int>((top - trackTop) / trackHeight * static_cast<float>(count)), 0,
                   std::max(0, largestFirst));
    if (wanted != first)
    {
        first = wanted;
        Layout();
    }
}

bool GUI_FleetOverlay::OnClick(float x, float y)
{
    if (!visible)
    {
        return false;
    }
    // The thumb isn't a button, so it is tested here before the base class passes the click on.
    // Storing where it was grabbed keeps it from jumping to the mouse.
    if (expanded && scrollable && x >= static_cast<float>(thumb.left) &&
        x < static_cast<float>(thumb.right) && y >= static_cast<float>(thumb.top) &&
        y < static_cast<float>(thumb.bottom))
    {
        draggingThumb = true;
        thumbGrab = y - static_cast<float>(thumb.top);
        return true;
    }
    return GUI_WindowBase::OnClick(x, y);
}

void GUI_FleetOverlay::Draw()
{
    if (!visible)
    {
        return;
    }
    if (draggingThumb)
    {
        // Done before any drawing, so this frame already shows the new scroll position.
        DragThumb();
    }
    D3DEngine& engine = GetD3DEngine();
    if (expanded && !shownIcons.empty())
    {
        if (scrollable)
        {
            engine.DrawFilledRect(0x20FFFFFFu, ToGRect(track));
            engine.DrawFilledRect(0x28FFFFFFu, ToGRect(thumb));
            engine.DrawRect(0x58FFFFFFu, ToGRect(thumb));
        }
        engine.SetNormalBlending();
        // The bars share one texture and go out in a single batch. It is flushed before the
        // pictures, so the silhouettes lie on top of the bars.
        GVertexBuffer& batch = GlobalVertexBuffer();
        SetBatchTexture(&texture);
        const GUI_ShipInspector* inspector = GUI_ShipInspector::Live();
        for (GUI_FleetOverlayIcon* icon : shownIcons)
        {
            // A squadron's icon lights up with its leader's inspector.
            const bool inspected = inspector != nullptr && inspector->ship == icon->ship;
            icon->AddHealthBars(IsMouseOver(*icon) || inspected);
        }
        batch.Flush();
        // Lasts to the end of this block, so the buttons drawn afterwards are outside it.
        FlatColourScope flat;
        for (GUI_FleetOverlayIcon* icon : shownIcons)
        {
            icon->DrawPicture();
        }
    }
    DrawButtons();
}

// The button callbacks are static and get no overlay pointer, so each looks up the live overlay
// and does nothing when there is none.
void GUI_FleetOverlay::OnScrollUp(intptr_t)
{
    if (GUI_FleetOverlay* overlay = Live())
    {
        overlay->ScrollBy(-1);
    }
}

void GUI_FleetOverlay::OnScrollDown(intptr_t)
{
    if (GUI_FleetOverlay* overlay = Live())
    {
        overlay->ScrollBy(1);
    }
}

void GUI_FleetOverlay::OnExpand(intptr_t)
{
    if (GUI_FleetOverlay* overlay = Live())
    {
        overlay->SetExpanded(true);
    }
}

void GUI_FleetOverlay::OnCollapse(intptr_t)
{
    if (GUI_FleetOverlay* overlay = Live())
    {
        overlay->SetExpanded(false);
    }
}
