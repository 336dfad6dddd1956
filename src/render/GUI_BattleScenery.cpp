/*
 * Fixes the order in which the battle's scenery is drawn around the ships, and when it is made and
 * thrown away. Reset prepares a new battle; then each frame calls RenderBehindShips, draws the
 * ships and calls RenderInFrontOfShips. Later calls paint over earlier ones, so the order of the
 * lines is the layering. The last pass also removes what is finished.
 */
#include "render/GUI_BattleScenery.h"

#include "battle/SIM_Battle.h"
#include "data/SIM_Scenario.h"
#include "render/GUI_AsteroidField.h"
#include "render/GUI_BlastGlare.h"
#include "render/GUI_DebrisPool.h"
#include "render/GUI_EscapePod.h"
#include "render/GUI_ExplosionPlume.h"
#include "render/GUI_Hulk.h"
#include "render/GUI_Map.h"
#include "render/GUI_MissileRenderer.h"
#include "render/GUI_OrdnanceRenderer.h"
#include "render/GUI_SmokeSprite.h"
#include "render/GUI_Starfield.h"
#include "render/GUI_TerrainItem.h"
#include "render/GUI_WreckageOptions.h"

// Stars and asteroids are not touched here; Reset deals with both.
void GUI_BattleScenery::Clear()
{
    ResetDebrisPools();
    GUI_Hulk::DeleteAll();
    GUI_EscapePod::DeleteAll();
    GUI_ExplosionPlume::DeleteAll();
    GUI_BlastGlare::DeleteAll();
    GetMissileRenderer().Clear();
    GUI_SmokeSprite::DeleteAll();
    GetOrdnanceRenderer().Clear();
    GUI_TerrainItem::DeleteAll();
}

void GUI_BattleScenery::Reset(const SIM_Battle& battle)
{
    Clear();
    GetStarfield().ReleaseBuffer(); // new stars for the new map
    const SIM_Scenario* scenario = battle.GetScenario();
    if (scenario == nullptr)
    {
        // Clear leaves the belt alone, so without this the last battle's rocks would go on being
        // drawn. The normal path needs no such call because Create empties the belt itself.
        GetAsteroidField().Clear();
        GUI_TerrainItem::CreateFromScenario(scenario); // reports the missing scenario
        return;
    }
    GUI_TerrainItem::CreateFromScenario(scenario);
    GetAsteroidField().Create(scenario->asteroidcount, scenario->asteroidtopx,
                              scenario->asteroidbottomx, scenario->mapsizex, scenario->mapsizey);
}

void GUI_BattleScenery::RenderBehindShips(GShaderEffect* depthEffect, GShaderEffect* hulkEffect,
                                          bool scrollStars)
{
    const GUI_WreckageOptions& options = GetWreckageOptions();
    if (GetBattleMap().starfieldShown)
    {
        GetStarfield().Render(scrollStars);
    }
    GUI_TerrainItem::RenderBackground();
    // With shaders switched off the null effect makes the middle rocks draw plainly; they are not
    // left out.
    GetAsteroidField().RenderBackground(options.shaders ? depthEffect : nullptr);
    GUI_SmokeSprite::RenderAll();
    if (options.debris)
    {
        // Pool 1 lies behind the ships, pool 0 in front of them.
        GetDebrisPools()[1].Render();
    }
    if (options.hulks)
    {
        GUI_Hulk::RenderAll(options.shaders ? hulkEffect : nullptr);
    }
    // Plumes are drawn in two passes, with true here and false in front of the ships.
    GUI_ExplosionPlume::RenderAll(true);
}

void GUI_BattleScenery::RenderInFrontOfShips(SIM_Battle& battle, float frameTime)
{
    if (GetWreckageOptions().debris)
    {
        GetDebrisPools()[0].Render();
    }
    GUI_EscapePod::RenderAll();
    GetMissileRenderer().RenderMissiles(battle);
    GetOrdnanceRenderer().Render(battle);
    GUI_ExplosionPlume::RenderAll(false);
    GUI_BlastGlare::RenderAll(frameTime);
    GetAsteroidField().RenderForeground();
    GUI_TerrainItem::RenderForeground();
    // Removal waits until both passes are over, so a plume is not deleted between them.
    GUI_ExplosionPlume::DeleteFinished();
    GUI_EscapePod::DeleteOffMap(GetBattleMap().mapWidth);
}
