/*
 * Lists the player's ship designs as icons in a two-column scrolling grid that can be filtered by
 * hull class. RebuildDesignList collects what Lists accepts, has RebuildIcons make icons for the
 * rows in view, and selects the first design in the open shipyard. A filter click repeats all of
 * that, while scrolling rebuilds only the icons. During Draw the icons queue their sprites in
 * lists held here, which are then painted in layers with the captions last.
 */
#include "campaignui/GUI_CampaignDesignPicker.h"

#include <cmath>

#include "app/SIM_Options.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_CampaignDesignIcon.h"
#include "campaignui/GUI_Shipyard.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/FlatColourScope.h"
#include "engine/LibTextRenderer.h"
#include "engine/SpriteFunctions.h"
#include "engine/StringTable.h"
#include "fleet/GUI_FilterButton.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ScrollingWindow.h"

namespace
{
constexpr float kFilterSize = 22.0f;

std::string FilterTooltip(const char* key)
{
    // An empty text is replaced by its key, so the tooltip is not blank.
    const std::string text = GetString(key);
    return text.empty() ? std::string(key) : text;
}
} // namespace

GUI_CampaignDesignPicker::GUI_CampaignDesignPicker(SIM_CampaignState& campaign,
                                                   SIM_CampaignEncounter* shipyardWorld)
    : world(shipyardWorld), campaign_(campaign)
{
    // The two arrays run in parallel: class 2 takes the fighter text, 1 the frigate text and 0 the
    // cruiser text. Each button is stored under its class number and hands that number to
    // OnFilter, so filterButtons and filters share one index.
    const int classes[3] = {2, 1, 0};
    const char* keys[3] = {"DESIGN_FILTER_FIGHTER_TOOLTIP", "DESIGN_FILTER_FRIGATE_TOOLTIP",
                           "DESIGN_FILTER_CRUISER_TOOLTIP"};
    for (int i = 0; i < 3; ++i)
    {
        auto* button =
            MakeButton<GUI_FilterButton>(&GUI_CampaignDesignPicker::OnFilter, classes[i]);
        button->SetTooltip(FilterTooltip(keys[i]), 60);
        filterButtons[classes[i]] = button;
    }
    scroller = MakeChildWindow<GUI_ScrollingWindow>();
}

GUI_CampaignDesignPicker::~GUI_CampaignDesignPicker() = default;

void GUI_CampaignDesignPicker::Layout()
{
    scroller->SetRect(static_cast<float>(rect.right - 20), static_cast<float>(rect.top + 10),
                      static_cast<float>(rect.right - 5), static_cast<float>(rect.bottom - 10));
    // The filters sit in a row just above the list, fighter first.
    const int order[3] = {2, 1, 0};
    // Each button takes 22 + 4 pixels. With the right edge at 500 they start at 422, 448 and 474,
    // and the last ends at 496.
    float x = static_cast<float>(rect.right) - 3.0f * (kFilterSize + 4.0f);
    for (int hullClass : order)
    {
        GUI_FilterButton* button = filterButtons[hullClass];
        button->SetRect(x, static_cast<float>(rect.top) - kFilterSize - 3.0f, x + kFilterSize,
                        static_cast<float>(rect.top) - 3.0f);
        AddChild(button);
        x += kFilterSize + 4.0f;
    }
}

bool GUI_CampaignDesignPicker::Lists(const SIM_ShipDesign& design, const std::string& race,
                                     const std::array<bool, 3>& shown)
{
    // The hull is tested first because the race, and the class below, are read from it.
    if (design.hull == nullptr || !design.playerDesign || design.hull->GetRaceName() != race)
        return false;
    const int hullClass = static_cast<int>(design.hull->GetClass());
    // The range test must precede the index: a class outside 0 to 2 is not listed, whatever the
    // filters say.
    return hullClass >= 0 && hullClass < 3 && shown[hullClass];
}

void GUI_CampaignDesignPicker::RebuildDesignList()
{
    designs.clear();
    const std::string& race = GetOptions().GetChosenRaceName();
    for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        if (Lists(*design, race, filters))
            designs.push_back(design);
    }
    RebuildIcons();
    // Each rebuild, a filter click included, moves the shipyard's selection to the first listed
    // design. If nothing is listed, the earlier selection stays.
    if (!designs.empty())
    {
        if (GUI_Shipyard* shipyard = GUI_Shipyard::Live())
            shipyard->SelectDesign(designs.front());
    }
}

void GUI_CampaignDesignPicker::RebuildIcons()
{
    DeleteWindowRows(icons);
    // A scrolled line skips two designs, while the new-design icon stays in the top left corner.
    // With firstLine at 1, design 2 stands beside it and designs 3 and 4 fill the second row.
    const int skip = scroller->firstLine * 2;
    const float left = static_cast<float>(rect.left);
    const float top = static_cast<float>(rect.top);
    const float w = static_cast<float>(GUI_CampaignDesignIcon::kWidth);
    const float h = static_cast<float>(GUI_CampaignDesignIcon::kHeight);
    auto* first = MakeChildWindow<GUI_CampaignDesignIcon>(campaign_, nullptr, true);
    first->SetRect(left, top, left + w, top + h);
    icons.push_back(first);
    int column = 1;
    float y = top;
    int rowsStarted = 1;
    for (std::size_t i = 0; i < designs.size(); ++i)
    {
        if (static_cast<int>(i) < skip)
            continue;
        if (column > 1)
        {
            column = 0;
            y += h;
            // A row is started only if it fits completely. In a picker 300 pixels high, rows may
            // begin at 0, 77 and 154; the next, at 231, lies past 300 - 77 = 223 and ends the loop
            // before it is counted.
            if (y > static_cast<float>(rect.bottom) - h)
                break;
            ++rowsStarted;
        }
        SIM_ShipDesign* design = designs[i];
        const int hullClass =
            design->hull != nullptr ? static_cast<int>(design->hull->GetClass()) : -1;
        // Without a world each design is passed on as not allowed.
        const bool allowed = world != nullptr && world->CanBuildShipClass(hullClass);
        auto* icon = MakeChildWindow<GUI_CampaignDesignIcon>(campaign_, design, allowed);
        const float x = left + static_cast<float>(column) * w;
        icon->SetRect(x, y, x + w, y + h);
        icons.push_back(icon);
        ++column;
    }
    // The extra 1 is the new-design icon: 6 designs make 7 icons, and 7 / 2 rounds up to 4 rows.
    // The second argument below is the number of rows in view.
    const float total = std::ceil(static_cast<float>(designs.size() + 1) / 2.0f);
    scroller->SetLines(total, static_cast<float>(rowsStarted));
}

// Tests again the icons that exist now, for use when something they depend on has changed. Designs
// scrolled into view later are tested by their icon's constructor.
void GUI_CampaignDesignPicker::RefreshAllBuildability()
{
    if (Live() == nullptr)
        return;
    for (GUI_CampaignDesignIcon* icon : Live()->icons)
        icon->RefreshBuildability();
}

void GUI_CampaignDesignPicker::OnFilter(intptr_t userData)
{
    // The callback is static and receives only the class number, so it finds its picker through
    // Live.
    GUI_CampaignDesignPicker* picker = Live();
    const int hullClass = static_cast<int>(userData);
    if (picker == nullptr || hullClass < 0 || hullClass > 2)
        return;
    picker->filters[hullClass] = !picker->filters[hullClass];
    for (int i = 0; i < 3; ++i)
    {
        if (picker->filterButtons[i] != nullptr)
            picker->filterButtons[i]->on = picker->filters[i];
    }
    picker->RebuildDesignList();
}

void GUI_CampaignDesignPicker::Draw()
{
    // Icons are replaced before any drawing, because the sprite lists filled below point into
    // them; a rebuild after that would leave pointers to deleted icons.
    if (scroller->changed)
    {
        scroller->changed = false;
        RebuildIcons();
    }
    DrawClientPanel(rect);
    // This runs each icon's Draw, which fills the three lists painted next. The hulls come after
    // both kinds of frame and so lie on top of them.
    DrawChildWindows();
    DrawButtons();
    DrawSpriteList(frames);
    DrawSpriteList(brownFrames);
    {
        // The hulls show as flat silhouettes in their vertex colour.
        FlatColourScope flat;
        DrawSpriteList(silhouettes);
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    for (GUI_CampaignDesignIcon* icon : icons)
        icon->DrawCaption();
    text.Flush();
}
