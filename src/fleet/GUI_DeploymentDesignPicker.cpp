/*
 * Runs the column from which the player picks designs to deploy. RebuildIcons filters the design
 * list by race, availability and hull class and makes an icon for each design that is left; Layout
 * then gives rectangles to the buttons and to as many icons as fit from the scroll position down,
 * and records them in visibleIcons. Input and drawing walk visibleIcons, so an icon that is
 * scrolled away gets neither. The filter states are written to the options, so the next picker
 * starts with them.
 */
#include "fleet/GUI_DeploymentDesignPicker.h"

#include "app/SIM_Options.h"
#include "data/DesignAvailability.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DeploymentControlPanel.h"
#include "fleet/GUI_FilterButton.h"
#include "fleet/GUI_ShipIcon.h"
#include "gui/GUI_ScrollingWindow.h"

namespace
{
// The button's data is its hull class. The picker is looked up at click time, so a click with no
// picker open does nothing.
void OnFilter(intptr_t hullClass)
{
    if (GUI_DeploymentDesignPicker* picker = GUI_DeploymentDesignPicker::Live())
    {
        picker->ToggleFilter(static_cast<int>(hullClass));
    }
}
} // namespace

GUI_DeploymentDesignPicker::GUI_DeploymentDesignPicker()
{
    swallowsClicks = false;
    const int H = ScreenSize().height;
    // The height is built from whole steps of 78 pixels: on a screen 1080 high, (1080 - 135) / 78
    // gives 12, so h is 1026 and y is 4.
    const int rows = (H - 135) / 78;
    const int h = 78 * rows + 90;
    // The control panel has to be open already, or the picker starts at the left edge of the
    // screen.
    const float x = GUI_DeploymentControlPanel::Live() != nullptr
                        ? static_cast<float>(GUI_DeploymentControlPanel::Live()->rect.right)
                        : 0.0f;
    const float y = static_cast<float>((H - 45 - h) / 2);
    SetRect(x, y, x + 89, y + static_cast<float>(h));
    SetName("DESIGN_PICKER");
    const char* tooltips[3] = {"DESIGN_FILTER_CRUISER_TOOLTIP", "DESIGN_FILTER_FRIGATE_TOOLTIP",
                               "DESIGN_FILTER_FIGHTER_TOOLTIP"};
    // Made in the order 2, 1, 0 but stored under their class, so that filterButtons, filterOn,
    // kOptionNames and tooltips share one index.
    for (int hullClass : {2, 1, 0})
    {
        GUI_FilterButton* button = MakeButton<GUI_FilterButton>(&OnFilter, hullClass);
        button->SetTooltip(GetString(tooltips[hullClass]), 60);
        filterButtons[static_cast<std::size_t>(hullClass)] = button;
    }
    SIM_Options& options = GetOptions();
    for (std::size_t i = 0; i < 3; ++i)
    {
        filterOn[i] = options.GetVariable(kOptionNames[i]) != 0.0f;
        filterButtons[i]->on = filterOn[i];
    }
    RebuildIcons();
}

GUI_DeploymentDesignPicker::~GUI_DeploymentDesignPicker() = default;

void GUI_DeploymentDesignPicker::RebuildIcons()
{
    // visibleIcons holds plain pointers to what icons owns, so it is emptied before those icons
    // are destroyed.
    visibleIcons.clear();
    icons.clear();
    const std::string race = GetOptions().GetChosenRaceName();
    for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        // A design on a hull still to be bought cannot be deployed, so it is not offered.
        if (design->hull == nullptr || design->hull->GetRaceName() != race ||
            !design->playerDesign || !IsDesignAvailable(*design))
        {
            continue;
        }
        const auto hullClass = static_cast<std::size_t>(design->hull->shipClass);
        if (hullClass >= filterOn.size() || !filterOn[hullClass])
        {
            continue;
        }
        icons.push_back(std::make_unique<GUI_ShipIcon>(ShipIconKind::Design));
        icons.back()->SetDesign(design);
    }
    if (scroll != nullptr)
    {
        // RemoveChildWindow hands back the ownership; the old scroll window dies with this local
        // at the end of the block.
        std::unique_ptr<GUI_WindowBase> gone = RemoveChildWindow(scroll);
    }
    scroll = MakeChildWindow<GUI_ScrollingWindow>();
    scroll->SetRect(static_cast<float>(rect.right - 15), static_cast<float>(rect.top + 5),
                    static_cast<float>(rect.right - 4), static_cast<float>(rect.bottom - 5));
    changeRaceButton.reset();
    if (SIM_Race::CountUnlockedRaces() >= 2)
    {
        changeRaceButton = std::make_unique<GUI_ShipIcon>(ShipIconKind::ChangeRace);
        changeRaceButton->picture.SetTexture("changeracebutton.dds");
        changeRaceButton->tooltip =
            std::make_unique<GUI_Tooltip>(GetString("CHANGERACE_TOOLTIP"), 10);
    }
    newDesignButton = std::make_unique<GUI_ShipIcon>(ShipIconKind::NewDesign);
    newDesignButton->picture.SetTexture("newshipbutton.dds");
    newDesignButton->tooltip =
        std::make_unique<GUI_Tooltip>(GetString("NEWSHIPDESIGN_TOOLTIP"), 10);
    Layout();
}

void GUI_DeploymentDesignPicker::Layout()
{
    visibleIcons.clear();
    const float x = static_cast<float>(rect.left + 5);
    float y = static_cast<float>(rect.top + 5);
    for (GUI_ShipIcon* button : {changeRaceButton.get(), newDesignButton.get()})
    {
        if (button == nullptr)
        {
            continue;
        }
        button->SetRect(x, y, x + 64, y + 64);
        y += 64;
        visibleIcons.push_back(button);
    }
    float fx = x;
    for (std::size_t hullClass : {0u, 1u, 2u})
    {
        filterButtons[hullClass]->SetRect(fx, y, fx + 21, y + 21);
        fx += 21;
    }
    y += 21;
    const int first = scroll != nullptr ? scroll->firstLine : 0;
    int placed = 0;
    for (std::size_t i = 0; i < icons.size(); ++i)
    {
        if (static_cast<int>(i) < first)
        {
            continue;
        }
        // In a column 1026 high with both buttons shown, the icons start 154 below the top and 11
        // fit: 154 + 11 * 78 is 1012, while a twelfth would end at 1090.
        if (!(y + 78 < static_cast<float>(rect.bottom)))
        {
            break;
        }
        icons[i]->SetRect(x, y, x + 64, y + 78);
        y += 78;
        visibleIcons.push_back(icons[i].get());
        ++placed;
    }
    if (scroll != nullptr)
    {
        scroll->SetLines(static_cast<float>(icons.size()), static_cast<float>(placed));
        // With 20 icons and 11 placed, the first line can go up to 9, which shows icons 9 to 19.
        scroll->maxFirstLine = std::max(0, static_cast<int>(icons.size()) - placed);
        scroll->changed = false;
    }
}

void GUI_DeploymentDesignPicker::ScrollUp()
{
    if (scroll != nullptr)
    {
        scroll->ScrollUp();
        Layout();
    }
}

void GUI_DeploymentDesignPicker::ScrollDown()
{
    if (scroll != nullptr)
    {
        scroll->ScrollDown();
        Layout();
    }
}

void GUI_DeploymentDesignPicker::ToggleFilter(int hullClass)
{
    if (hullClass < 0 || hullClass > 2)
    {
        return;
    }
    const auto i = static_cast<std::size_t>(hullClass);
    filterOn[i] = !filterOn[i];
    GetOptions().SetVariable(kOptionNames[i], filterOn[i] ? 1.0f : 0.0f);
    for (std::size_t k = 0; k < 3; ++k)
    {
        filterButtons[k]->on = filterOn[k];
    }
    // This destroys the present icons, so no pointer to one may be used after the call.
    RebuildIcons();
}

void GUI_DeploymentDesignPicker::Update()
{
    // Walking a copy keeps the loop's iterators valid if an icon's Update changes visibleIcons.
    for (GUI_ShipIcon* icon : std::vector<GUI_ShipIcon*>(visibleIcons))
    {
        icon->Update();
    }
    GUI_WindowBase::Update();
}

bool GUI_DeploymentDesignPicker::OnClick(float x, float y)
{
    // An icon's click may rebuild the picker (filters, deletion): the walk stops at once.
    const std::vector<GUI_ShipIcon*> shown = visibleIcons;
    for (GUI_ShipIcon* icon : shown)
    {
        if (icon->OnClick(x, y))
        {
            return true;
        }
    }
    return GUI_WindowBase::OnClick(x, y);
}

bool GUI_DeploymentDesignPicker::OnRightClick(float x, float y)
{
    // Unlike a left click, a right click that no icon takes is not passed on to the base class.
    const std::vector<GUI_ShipIcon*> shown = visibleIcons;
    for (GUI_ShipIcon* icon : shown)
    {
        if (icon->OnRightClick(x, y))
        {
            return true;
        }
    }
    return false;
}

void GUI_DeploymentDesignPicker::Draw()
{
    // Catches a move made in the scroll window itself; ScrollUp and ScrollDown have already laid
    // out and cleared the flag.
    if (scroll != nullptr && scroll->changed)
    {
        scroll->changed = false;
        Layout();
    }
    DrawButtons();
    // Frames get a pass of their own so that none is drawn over a neighbour's picture. The labels
    // come last, above the child windows, and share one font setting and one flush.
    for (GUI_ShipIcon* icon : visibleIcons)
    {
        icon->DrawFrame();
    }
    for (GUI_ShipIcon* icon : visibleIcons)
    {
        icon->Draw();
    }
    DrawChildWindows();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    for (GUI_ShipIcon* icon : visibleIcons)
    {
        icon->DrawLabel();
    }
    text.Flush();
}
