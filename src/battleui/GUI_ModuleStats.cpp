/*
 * Shows a ship's modules as a grid of icons with damage overlays and tooltips. SetShip builds the
 * icons and fixes their places from the window's current rect and width, so the window must be
 * placed first, and a later move needs SetShip again. Update tests the mouse against those cells
 * and Draw paints them. The icons point at the ship's own modules, which must outlive their
 * display here.
 */
#include "battleui/GUI_ModuleStats.h"

#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipModule.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_Tooltip.h"

GUI_ModuleStats::GUI_ModuleStats() = default;
// Defined here, where GUI_Tooltip is a complete type: the icons' unique_ptr needs that to delete
// it.
GUI_ModuleStats::~GUI_ModuleStats() = default;

void GUI_ModuleStats::SetShip(const SIM_Ship& shown)
{
    ship = &shown;
    BuildIcons();
    titleBar_.SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                      static_cast<float>(rect.right), static_cast<float>(rect.top + 34));
    titleBar_.SetTitle(GetString("SHIPSTATS_MODULE_TITLE"));
}

void GUI_ModuleStats::BuildIcons()
{
    icons.clear();
    for (const auto& module : ship->modules)
    {
        // The type supplies both the icon and the tooltip text below, so a module without one gets
        // no place.
        if (!module->IsShownInGUI() || module->type == nullptr)
        {
            continue;
        }
        auto icon = std::make_unique<Icon>();
        icon->module = module.get();
        icon->sprite.SetTexture(module->type->GetIconForDesign(ship->design));
        icon->tooltip = std::make_unique<GUI_Tooltip>(module->type->guiname, 30);
        icons.push_back(std::move(icon));
    }
    // Padding icons have neither module nor tooltip; Draw and Update recognise them by those
    // nulls.
    while (icons.size() < kMinimumPlaces)
    {
        icons.push_back(std::make_unique<Icon>());
    }
    // Ten cells share the width less 4 pixels at each side, cut to whole pixels: a width of 300
    // gives 29. Icon 13 then sits in column 3 of row 1, at left + 91 and top + 68.
    const int s = (width - 8) / 10;
    for (std::size_t i = 0; i < icons.size(); ++i)
    {
        icons[i]->left = rect.left + 4 + static_cast<int>(i % 10) * s;
        icons[i]->top = rect.top + 39 + static_cast<int>(i / 10) * s;
        icons[i]->size = s;
    }
}

void GUI_ModuleStats::Update()
{
    CInput& input = GetInput();
    const float mx = input.MouseX();
    const float my = input.MouseY();
    for (const auto& icon : icons)
    {
        // The right and bottom edges are excluded, so the mouse is never over two neighbouring
        // cells at once.
        if (icon->tooltip != nullptr && mx >= static_cast<float>(icon->left) &&
            mx < static_cast<float>(icon->left + icon->size) &&
            my >= static_cast<float>(icon->top) && my < static_cast<float>(icon->top + icon->size))
        {
            icon->tooltip->CheckDelay();
        }
    }
    GUI_WindowBase::Update();
}

void GUI_ModuleStats::Draw()
{
    DrawButtons();
    DrawClientPanel(rect);
    D3DEngine& engine = GetD3DEngine();
    for (const auto& icon : icons)
    {
        const int inner = icon->size - 4;
        const GRect box{icon->left + 2, icon->top + 2, icon->left + 2 + inner,
                        icon->top + 2 + inner};
        if (icon->module == nullptr)
        {
            engine.DrawFilledRect(0xFF202020u, box);
            engine.DrawRect(0xFF404040u, box);
            continue;
        }
        icon->sprite.width = static_cast<float>(inner);
        icon->sprite.height = static_cast<float>(inner);
        icon->sprite.SetPosition(static_cast<float>(box.left) + inner / 2.0f,
                                 static_cast<float>(box.top) + inner / 2.0f);
        icon->sprite.Draw();
        // The height of the red part, cut to whole pixels: healthRatio 0.75 in a box of 36 gives 9
        // rows from the bottom. A loss of less than one pixel shows nothing.
        const int lost = static_cast<int>((1.0f - icon->module->healthRatio) * inner);
        if (lost > 0)
        {
            engine.DrawFilledRect(0x80FF0000u,
                                  GRect{box.left, box.bottom - lost, box.right, box.bottom});
        }
        engine.DrawRect(0xFFFFFFFFu, box);
        icon->tooltip->Draw();
    }
    DrawChildWindows();
    titleBar_.Draw();
}
