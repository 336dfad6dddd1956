#pragma once
#include <vector>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignState;
class GUI_CampaignCounter;
class GUI_CampaignCash;
class GUI_CampaignCrew;
class GUI_CampaignPilots;
class GUI_CampaignIncome;
class GUI_CampaignRecruitment;
class GUI_CampaignMaintenance;
class GUI_CampaignTurn;
class GUI_DifficultyCounter;
class GUI_TerritoryCounter;

// The strip of counters along the top of the star map: six on narrow screens, the turn from
// 1280 pixels across, difficulty and territory from 1600. The star-map window gives it its
// rectangle (Width() wide, 45 high) and then calls LayoutCounters.
class GUI_CampaignControlPanelTop : public GUI_WindowBase,
                                    public GUI_OneOpen<GUI_CampaignControlPanelTop>
{
public:
    static constexpr int kCounterWidth = 153;
    static constexpr int kCounterHeight = 25;
    static constexpr int kCounterStep = 163;
    static constexpr int kHeight = 45;

    // The counters of the campaign the star map shows.
    explicit GUI_CampaignControlPanelTop(const SIM_CampaignState& campaign);
    ~GUI_CampaignControlPanelTop() override;

    // 6 counters, 7 from 1280 pixels across, 9 from 1600.
    static int CounterCount(int screenWidth);
    // The panel's width for that many counters.
    static int Width(int counters) { return counters * kCounterStep + 42; }
    // Income, recruitment, maintenance and turn roll to the model's values; difficulty and
    // territory rebuild their words. Cash, crew and pilots are pushed by the model itself.
    // Nothing while there is no panel.
    static void RefreshCounters();
    // Income and recruitment roll to what the next turn will book when that has changed: a
    // fleet that comes to a world or leaves it changes its loyalty, and so the turn's yield.
    void FollowTheNextTurn();

    void LayoutCounters();
    void Draw() override;
    // The counters present, in their order along the panel.
    std::vector<GUI_CampaignCounter*> CountersInLayoutOrder() const;

    int counterCount = 0;
    int screenWidth = 0;
    GUI_DifficultyCounter* difficulty = nullptr;
    GUI_CampaignCash* cash = nullptr;
    GUI_CampaignCrew* crew = nullptr;
    GUI_CampaignPilots* pilots = nullptr;
    GUI_CampaignRecruitment* recruitment = nullptr;
    GUI_CampaignIncome* income = nullptr;
    GUI_CampaignMaintenance* maintenance = nullptr;
    GUI_CampaignTurn* turn = nullptr;
    GUI_TerritoryCounter* territory = nullptr;
    CTexturedSprite background;

private:
    void DrawBackgroundBox(int left, int right);

    const SIM_CampaignState& campaign_;
};
