/*
 * Lines up three badges, one for each difficulty value from 0 to 2, and places them afresh from
 * the window's rect whenever it draws.
 */
#include "frontend/GUI_ScenarioAchievements.h"

#include "engine/LibTextRenderer.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GUI_Achievement.h"

GUI_ScenarioAchievements::GUI_ScenarioAchievements(const SIM_Scenario& scenario)
{
    takesMouse = false;
    for (int d = 0; d < 3; ++d)
        badges[static_cast<size_t>(d)] =
            MakeChildWindow<GUI_Achievement>(scenario, static_cast<SIM_ScenarioDifficulty>(d));
}

void GUI_ScenarioAchievements::Draw()
{
    // Whole pixels: 390 gives 130 each, while 392 also gives 130 and leaves 2 free on the right.
    const int third = width / 3;
    for (int k = 0; k < 3; ++k)
        PlaceElement(*badges[static_cast<size_t>(k)], rect.left + k * third, rect.top,
                     rect.left + (k + 1) * third, rect.bottom);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    text.Flush();
}
