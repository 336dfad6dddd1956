/*
 * Holds the rows of a manager window, shows as many as the screen takes and keeps open managers
 * off one another. The rows are put in strips first; Finish then counts and lays them out, sets
 * the title and fits the window to them. PlaceOnOpening belongs after Finish, because fitting puts
 * the window back at the left edge and the search for a free place needs the final size. While
 * drawing, the child windows come first and the queued texts, frames and icons after them.
 */
#include "campaignui/GUI_CampaignManagerDialog.h"

#include <algorithm>
#include <optional>

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignStripBase.h"
#include "engine/FlatColourScope.h"
#include "engine/GUI_BaseElement.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/SpriteFunctions.h"
#include "frontend/FrontendLayout.h"
#include "gui/GUI_ScrollingWindow.h"

namespace
{
// The open managers as plain pointers: the constructor adds each one and the destructor takes it
// out, so the list owns nothing.
std::vector<GUI_CampaignManagerDialog*>& OpenList()
{
    static std::vector<GUI_CampaignManagerDialog*> open;
    return open;
}

} // namespace

GUI_CampaignManagerDialog::GUI_CampaignManagerDialog(SIM_CampaignState& campaign, const char* name)
    : GUI_ShinyDialog(true), elementName(name), campaign_(campaign)
{
    OpenList().push_back(this);
    // A first size, so the title and the rows have a window to go in before the fit.
    SetRect(0.0f, 0.0f, static_cast<float>(kWidth), 500.0f);
    UpdateClientRect();
    // The dialog draws the client panel with its own scan lines.
    clientPanel = &interlace;
    scroller = MakeChildWindow<GUI_ScrollingWindow>();
    PlaceScroller();
}

GUI_CampaignManagerDialog::~GUI_CampaignManagerDialog()
{
    auto& open = OpenList();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    SavePosition();
    textBatch.Release();
}

void GUI_CampaignManagerDialog::BuildFacilityStrips(
    int facilityClass, const std::function<GUI_CampaignStripBase*(SIM_CampaignFacility&)>& make,
    const std::function<std::string(const GUI_CampaignStripBase&)>& sortKey)
{
    // A campaign without a map gets no rows.
    const SIM_Campaign* map = campaign_.Map();
    if (map == nullptr)
        return;
    // In the order the facilities were made (the map file's order of the worlds), not the
    // star map's order by name.
    for (SIM_CampaignFacility* facility : map->AllFacilities())
    {
        // A facility with no world or no type is passed over, as is one on a world the player does
        // not hold.
        if (facility->world != nullptr && facility->world->territory == TERRITORY_PLAYER &&
            facility->type != nullptr && facility->type->facilityClass == facilityClass)
            strips.push_back(make(*facility));
    }
    // An empty function counts as false and leaves the order alone. The sort covers the whole of
    // strips, including rows added before this call.
    if (sortKey)
        std::stable_sort(strips.begin(), strips.end(),
                         [&](const GUI_CampaignStripBase* a, const GUI_CampaignStripBase* b)
                         { return sortKey(*a) < sortKey(*b); });
}

void GUI_CampaignManagerDialog::Finish(const char* titleKey, bool atBottom)
{
    // This first layout sets shown, which FitToStrips turns into the window's height.
    LayoutManagerStrips(*this);
    SetTitle(titleKey);
    FitToStrips(atBottom);
}

void GUI_CampaignManagerDialog::PlaceOnOpening()
{
    // The clamp comes before StepAside, which tries the present place first and refuses one that
    // is off the screen.
    RestorePosition();
    ClampToScreen();
    StepAside();
}

void GUI_CampaignManagerDialog::StepAside()
{
    // Where it is, then below and beside each other open manager: the first that lies on the
    // screen and covers none of them; where it is when none does.
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    std::vector<std::pair<int, int>> places = {{rect.left, rect.top}};
    for (const GUI_CampaignManagerDialog* other : OpenList())
    {
        if (other != this)
        {
            // With this window 300 tall and another from 0 to 360 across and 200 to 700 down, the
            // place below would end at 1000. A 900-px screen refuses that, and the place at 360
            // beside the other is tried next.
            places.push_back({other->rect.left, other->rect.bottom});
            places.push_back({other->rect.right, rect.top});
            places.push_back({other->rect.right, other->rect.top});
        }
    }
    const auto free = [&](int left, int top)
    {
        const GUIRect place{left, top, left + w, top + h};
        if (left < 0 || top < 0 || place.right > ScreenSize().width ||
            place.bottom > ScreenSize().height)
            return false;
        return std::none_of(OpenList().begin(), OpenList().end(),
                            [&](const GUI_CampaignManagerDialog* other)
                            { return other != this && Overlaps(place, other->rect); });
    };
    const auto found =
        std::find_if(places.begin(), places.end(),
                     [&](const auto& place) { return free(place.first, place.second); });
    // With no free place the window stays put, even if it covers another.
    if (found != places.end())
        SetPosition(static_cast<float>(found->first), static_cast<float>(found->second));
    ClampToScreen();
}

void GUI_CampaignManagerDialog::PlaceScroller()
{
    // Attached at its place, so it moves with the window when the window is moved or dragged.
    RemoveChild(scroller);
    // A column 16 px wide, 4 px inside the client area's right edge.
    PlaceElement(*scroller, clientRect.right - 20, clientRect.top + 4, clientRect.right - 4,
                 clientRect.bottom - 4);
    AddChild(scroller);
}

void GUI_CampaignManagerDialog::FitToStrips(bool atBottom)
{
    const int screenHeight = ScreenSize().height;
    // Six rows need 300 px plus the borders. If that makes 360 on a 1080-px screen, the top is at
    // 360 when centred and at 720 at the bottom.
    const int h = static_cast<int>(topBorder + bottomBorder + 50.0f * static_cast<float>(shown));
    const int y = atBottom ? screenHeight - h : screenHeight / 2 - h / 2;
    SetRect(0.0f, static_cast<float>(y), static_cast<float>(kWidth), static_cast<float>(y + h));
    // The client area follows the new size, the scroller follows the client area, and the rows end
    // 5 px left of the scroller, so the three steps keep this order.
    UpdateClientRect();
    PlaceScroller();
    LayoutManagerStrips(*this);
    draggable = true;
    SetName(elementName);
}

void LayoutManagerStrips(GUI_CampaignManagerDialog& manager)
{
    // All rows are hidden first, because the loop below starts at the scroll position and does not
    // reach the rows above it.
    for (GUI_CampaignStripBase* strip : manager.strips)
        strip->visible = false;
    manager.shown = 0;
    // The limit comes from the screen, not from this window, whose height is itself worked out
    // from shown. A 1080-px screen takes 980 / 50 = 19 rows.
    const int capacity = GUI_CampaignManagerDialog::StripCapacity(ScreenSize().height);
    int y = manager.clientRect.top + 2;
    const int first = std::max(manager.scroller->firstLine, 0);
    for (int i = first; i < static_cast<int>(manager.strips.size()); ++i)
    {
        if (manager.shown < capacity)
        {
            GUI_CampaignStripBase& strip = *manager.strips[static_cast<std::size_t>(i)];
            manager.RemoveChild(&strip);
            PlaceElement(strip, manager.clientRect.left + 2, y, manager.scroller->rect.left - 5,
                         y + GUI_CampaignStripBase::kHeight);
            manager.AddChild(&strip);
            strip.visible = true;
            ++manager.shown;
        }
        y += GUI_CampaignStripBase::kHeight;
    }
    manager.scroller->SetLines(static_cast<float>(manager.strips.size()),
                               static_cast<float>(manager.shown));
}

void GUI_CampaignManagerDialog::Draw()
{
    if (!visible)
        return;
    // While the opening step reports true, nothing below is drawn.
    if (DrawOpeningStep())
        return;
    // The rows are laid out again only after the scroller reports a change, and the flag is
    // cleared here so that happens once per change.
    if (scroller->changed)
    {
        LayoutManagerStrips(*this);
        scroller->changed = false;
    }
    GUI_Dialog::Draw();
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
        text.SetFont("zekton16.dds", 16.0f);
    // The rows fill the queues while they draw, so the batches below must follow.
    DrawChildWindows();
    textBatch.Draw();
    if (text.IsInitialised())
        text.Flush();
    DrawSpriteBatch(frameQueue);
    // The scope opens after the frames and lasts to the end of the function, so it covers the
    // icons alone.
    std::optional<FlatColourScope> flat;
    if (FlatIcons())
        flat.emplace();
    DrawSpriteBatch(iconQueue);
}
