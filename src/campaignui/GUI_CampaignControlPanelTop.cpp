/*
 * Creates, lays out and feeds the counters along the top of the star map. The screen width, read
 * once in the constructor, decides which counters exist, and the layout and the two background
 * boxes both follow from it. Values arrive in two ways: RefreshCounters sets them from the model
 * on request, and each Draw first lets income and recruitment follow the coming turn. The counters
 * are child windows that animate as they are drawn.
 */
#include "campaignui/GUI_CampaignControlPanelTop.h"

#include "campaign/SIM_CampaignFigures.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignCash.h"
#include "campaignui/GUI_CampaignCrew.h"
#include "campaignui/GUI_CampaignIncome.h"
#include "campaignui/GUI_CampaignMaintenance.h"
#include "campaignui/GUI_CampaignPilots.h"
#include "campaignui/GUI_CampaignRecruitment.h"
#include "campaignui/GUI_CampaignTurn.h"
#include "campaignui/GUI_DifficultyCounter.h"
#include "campaignui/GUI_TerritoryCounter.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "gui/BoxDrawing.h"

GUI_CampaignControlPanelTop::GUI_CampaignControlPanelTop(const SIM_CampaignState& campaign)
    : campaign_(campaign)
{
    swallowsClicks = false;
    frontOnClick = false;
    // Kept for the panel's whole life, so a change of resolution takes effect only with a new
    // panel.
    screenWidth = ScreenSize().width;
    counterCount = CounterCount(screenWidth);
    background.SetTexture("box_background.jpg");
    // Built in this order; laid out in another (see LayoutCounters).
    if (screenWidth >= 1600)
        difficulty = MakeChildWindow<GUI_DifficultyCounter>(campaign);
    // The six counters from cash to maintenance are created at any width, so RefreshCounters uses
    // its three of them untested. Turn, difficulty and territory can stay null and are checked.
    cash = MakeChildWindow<GUI_CampaignCash>(campaign);
    crew = MakeChildWindow<GUI_CampaignCrew>(campaign);
    pilots = MakeChildWindow<GUI_CampaignPilots>(campaign);
    recruitment = MakeChildWindow<GUI_CampaignRecruitment>(campaign);
    income = MakeChildWindow<GUI_CampaignIncome>(campaign);
    maintenance = MakeChildWindow<GUI_CampaignMaintenance>(campaign);
    if (screenWidth >= 1280)
        turn = MakeChildWindow<GUI_CampaignTurn>(campaign);
    if (screenWidth >= 1600)
        territory = MakeChildWindow<GUI_TerritoryCounter>(campaign);
    SetName("CampaignControlTop");
}

GUI_CampaignControlPanelTop::~GUI_CampaignControlPanelTop() = default;

// These thresholds have to match the constructor's, or the panel's width will not fit its
// counters. A width of 1279 gives 6, 1280 gives 7 and 1600 gives 9.
int GUI_CampaignControlPanelTop::CounterCount(int width)
{
    if (width >= 1600)
        return 9;
    return width >= 1280 ? 7 : 6;
}

std::vector<GUI_CampaignCounter*> GUI_CampaignControlPanelTop::CountersInLayoutOrder() const
{
    std::vector<GUI_CampaignCounter*> order;
    for (GUI_CampaignCounter* counter :
         {static_cast<GUI_CampaignCounter*>(difficulty), static_cast<GUI_CampaignCounter*>(income),
          static_cast<GUI_CampaignCounter*>(maintenance), static_cast<GUI_CampaignCounter*>(cash),
          static_cast<GUI_CampaignCounter*>(crew), static_cast<GUI_CampaignCounter*>(pilots),
          static_cast<GUI_CampaignCounter*>(recruitment), static_cast<GUI_CampaignCounter*>(turn),
          static_cast<GUI_CampaignCounter*>(territory)})
    {
        // Counters left out at this width are skipped, so the rest close up without a gap.
        if (counter != nullptr)
            order.push_back(counter);
    }
    return order;
}

void GUI_CampaignControlPanelTop::LayoutCounters()
{
    // With seven counters the panel is 7 * 163 + 42 = 1183 wide. From its left edge income starts
    // at 10, maintenance at 173 and cash at 336; after the extra 32, crew starts at 531 and turn
    // at 1020, ending at 1173 with 10 pixels to spare.
    float x = static_cast<float>(rect.left + 10);
    const float top = static_cast<float>(rect.top + 10);
    for (GUI_CampaignCounter* counter : CountersInLayoutOrder())
    {
        counter->SetRect(x, top, x + kCounterWidth, top + kCounterHeight);
        x += kCounterStep;
        // The people counters stand apart from the money ones.
        if (counter == cash)
            x += 32.0f;
    }
}

void GUI_CampaignControlPanelTop::RefreshCounters()
{
    GUI_CampaignControlPanelTop* panel = Live();
    if (panel == nullptr)
        return;
    const SIM_CampaignFigures::Panel figures = SIM_CampaignFigures::ReadPanel(panel->campaign_);
    panel->income->SetValue(figures.income);
    panel->recruitment->SetValue(figures.recruitment);
    panel->maintenance->SetValue(figures.maintenance);
    if (panel->turn != nullptr)
        panel->turn->SetValue(figures.turn);
    if (panel->difficulty != nullptr)
        panel->difficulty->RefreshValue();
    if (panel->territory != nullptr)
        panel->territory->RefreshValue();
}

void GUI_CampaignControlPanelTop::FollowTheNextTurn()
{
    const int cashDue = campaign_.progress.CashNextTurn();
    // The test is against target, not the shown number. Calling SetValue again with the same value
    // would jump straight to the target, so without it a roll would end after one frame.
    if (income->target != cashDue)
        income->SetValue(cashDue);
    const int crewDue = campaign_.progress.CrewNextTurn();
    if (recruitment->target != crewDue)
        recruitment->SetValue(crewDue);
}

void GUI_CampaignControlPanelTop::DrawBackgroundBox(int left, int right)
{
    const float w = static_cast<float>(right - left);
    const float h = static_cast<float>(height);
    // The backdrop texture one texel per pixel, so the plates never look stretched.
    background.width = w;
    background.height = h;
    // The divisor is the texture size this one-to-one mapping relies on. A box of three counters
    // is 499 pixels wide and takes u from 0 to about 0.487.
    background.SetTextureCoords(0.0f, 0.0f, w / 1024.0f, h / 1024.0f);
    background.SetColor(255, 255, 255, 255);
    background.SetPosition(static_cast<float>(left) + w / 2.0f,
                           static_cast<float>(rect.top) + h / 2.0f);
    background.Draw();
    DrawBox(15, 32, 1.0f, true, left, rect.top, right, rect.bottom);
}

void GUI_CampaignControlPanelTop::Draw()
{
    if (!visible)
        return;
    FollowTheNextTurn();
    // Whatever the map drew last may have left additive blending on.
    GetD3DEngine().SetNormalBlending();
    // Counters in the left box (a) and the right box (b). At 1280 they are 3 and 4, giving boxes
    // of 499 and 662 pixels that leave 22 between them on the 1183-pixel panel.
    const int a = screenWidth >= 1600 ? 4 : 3;
    int b = 3;
    if (screenWidth >= 1280)
        ++b;
    if (screenWidth >= 1600)
        ++b;
    DrawBackgroundBox(rect.left, rect.left + kCounterStep * a + 10);
    DrawBackgroundBox(rect.right - (kCounterStep * b + 10), rect.right);
    LibTextRenderer& text = GetTextRenderer();
    // The renderer is shared and the counters' DrawTexts chooses no font, so it is set before the
    // children draw.
    text.SetFont("zekton16.dds", 16.0f);
    DrawButtons();
    DrawChildWindows();
    for (GUI_CampaignCounter* counter : CountersInLayoutOrder())
        DrawInterlace(counter->rect.left, counter->rect.top, counter->rect.right,
                      counter->rect.bottom);
    text.Flush();
}
