#pragma once

// The numbers of Navigation().SetMode. Every number without a screen of its own selects the battle.
enum GameModeId : int
{
    MODE_BATTLE = 0,
    MODE_SHIPDESIGN = 1,
    MODE_DEPLOYMENT = 2,
    MODE_CHOOSESCENARIO = 3,
    MODE_LOGIN = 4,
    MODE_CHALLENGELIST = 6,
    MODE_OPTIONS = 7,
    MODE_HULLEDITOR = 8,
    MODE_LOADING = 9,
    MODE_UNLOCKSHOP = 10,
    MODE_RACESCREEN = 11,
    MODE_ONLINEMESSAGES = 12,
    MODE_SCENARIOEDITOR = 13,
    MODE_CAMPAIGN = 14,
    MODE_MAINMENU = 15,
    // Battle statistics: the browser, ship details and graphs after a battle.
    MODE_BATTLESTATS = 16,
};
