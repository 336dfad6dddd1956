/*
 * Shows the ships that one ship has fired at as a row of pictures. SetShip has ShipStatsFigures
 * collect and rank them, and loads a picture for each; Draw reads their integrity anew each time
 * through the stored pointers, so the ships must stay alive while the row is drawn. The title bar
 * is placed from rect in SetShip, so rect must be set before that call.
 */
#include "battleui/GUI_TargetStats.h"

#include "battle/SIM_Ship.h"
#include "battleui/ShipStatsFigures.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"

void GUI_TargetStats::SetShip(const SIM_Ship& shooter, const std::vector<SIM_DamageEvent>& events)
{
    ship = &shooter;
    shown = ShipStatsFigures::TopTargets(ShipStatsFigures::Targets(shooter, events));
    // TopTargets returns at most kShownTargets ships, which equals kPlaces, and this keeps the
    // index inside sprites_. Change the two constants together.
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        const SIM_ShipDesign* design = shown[i]->design;
        sprites_[i].SetTexture(design != nullptr && design->hull != nullptr
                                   ? design->hull->GetSprite()
                                   : std::string());
    }
    titleBar_.SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                      static_cast<float>(rect.right), static_cast<float>(rect.top + 34));
    titleBar_.SetTitle(GetString("TARGET_STATS_TITLE"));
}

void GUI_TargetStats::Draw()
{
    DrawButtons();
    DrawClientPanel(rect);
    D3DEngine& engine = GetD3DEngine();
    for (int i = 0; i < kPlaces; ++i)
    {
        // Places are 50 pixels wide at a spacing of 53, so 3 pixels lie between them: the first
        // runs from 5 to 55 and the tenth from 482 to 532, counted from the left edge.
        const GRect place{rect.left + 5 + 53 * i, rect.top + 39, rect.left + 55 + 53 * i,
                          rect.top + 89};
        if (static_cast<std::size_t>(i) >= shown.size())
        {
            engine.DrawFilledRect(0xFF202020u, place);
            engine.DrawRect(0xFF404040u, place);
            continue;
        }
        CTexturedSprite& sprite = sprites_[static_cast<std::size_t>(i)];
        sprite.width = 50.0f;
        sprite.height = 50.0f;
        sprite.SetPosition(static_cast<float>(place.left + 25), static_cast<float>(place.top + 25));
        sprite.Draw();
        const float integrity = shown[static_cast<std::size_t>(i)]->integrity;
        if (integrity < 1.0f)
        {
            // An integrity of 0.75 gives 12.5, cut to 12 red pixel rows from the bottom. A loss
            // below 2 percent gives 0 rows.
            const int lost = static_cast<int>((1.0f - integrity) * 50.0f);
            engine.DrawFilledRect(
                0x80FF0000u, GRect{place.left, place.bottom - lost, place.right, place.bottom});
        }
        engine.DrawRect(0xFFFFFFFFu, place);
    }
    DrawChildWindows();
    titleBar_.Draw();
}
