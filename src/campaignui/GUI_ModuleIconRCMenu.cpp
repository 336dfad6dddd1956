/*
 * Opens a small right-click menu beside the mouse, titled with the name of the icon's module. Open
 * closes the earlier menu and passes on the mouse and screen size; the constructor places the menu
 * by MenuRect, which depends on nothing but its arguments.
 */
#include "campaignui/GUI_ModuleIconRCMenu.h"

#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/ScreenSize.h"
#include "fleet/GUI_DeployedShipModuleIcon.h"
#include "gui/CInput.h"
#include "gui/GUI_WindowManager.h"

#include <algorithm>

namespace
{
constexpr const char* kModuleMenuSource = "..\\src\\GUI_ModuleIconRCMenu";
}

GUIRect GUI_ModuleIconRCMenu::MenuRect(float mouseX, float mouseY, int screenWidth,
                                       int screenHeight)
{
    // Mouse x 100 gives 116; on a 1920 screen the left edge stops at 1770, so the 150 pixels still
    // fit.
    const int x = std::min(static_cast<int>(mouseX) + 16, screenWidth - kWidth);
    // The inner max keeps the upper bound from falling below 0, as std::clamp needs its bounds in
    // order.
    const int y = std::clamp(static_cast<int>(mouseY) - 27, 0, std::max(screenHeight - 27, 0));
    GUIRect area;
    area.left = x;
    area.top = y;
    area.right = x + kWidth;
    area.bottom = y + kHeight;
    return area;
}

GUI_ModuleIconRCMenu::GUI_ModuleIconRCMenu(GUI_DeployedShipModuleIcon* shown, float mouseX,
                                           float mouseY, int screenWidth, int screenHeight)
    : icon(shown)
{
    const GUIRect area = MenuRect(mouseX, mouseY, screenWidth, screenHeight);
    SetRect(static_cast<float>(area.left), static_cast<float>(area.top),
            static_cast<float>(area.right), static_cast<float>(area.bottom));
    nextItemTop = static_cast<float>(area.top + 28);
    // An icon without a module leaves the title unset.
    if (icon && icon->module)
    {
        SetTitle(icon->module->guiname);
    }
}

GUI_ModuleIconRCMenu* GUI_ModuleIconRCMenu::Open(GUI_DeployedShipModuleIcon* icon)
{
    // Comes before the null check, so a call without an icon still closes the open menu.
    GUI_RCMenuBase::CloseOpenMenu();
    ReportAssertFailure(icon != nullptr, kModuleMenuSource, 33);
    if (!icon)
    {
        return nullptr;
    }
    const CInput& input = GetInput();
    const ScreenSizeInfo screen = ScreenSize();
    return GetWindowManager().Open<GUI_ModuleIconRCMenu>(icon, input.MouseX(), input.MouseY(),
                                                         screen.width, screen.height);
}
