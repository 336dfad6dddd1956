#include "battleui/GUI_Score.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_Fleet.h"
#include "data/SIM_Scenario.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"

namespace
{
float Ratio(float current, float total)
{
    return total > 0.0f ? current / total : 0.0f;
}

// A battle the screen has already left (leaving resets it), or one never set up, has no
// fleets: their boxes stay empty and count nothing.
void PlaceBox(GUI_ScoreWindow& box, SIM_Fleet* fleet, float x, float y)
{
    if (fleet != nullptr)
    {
        box.Setup(fleet, x, y);
    }
    else
    {
        box.fleet = nullptr;
    }
}
} // namespace

GUI_Score& GetScore()
{
    static GUI_Score score;
    return score;
}

void GUI_Score::Reset(SIM_Battle& battle)
{
    const SIM_Scenario* scenario = battle.GetScenario();
    twoBars = !(battle.survival ||
                (scenario != nullptr && scenario->GetType() == SIM_ScenarioType::SURVIVAL));
    PlaceBox(playerWindow, battle.GetPlayerFleet(), 4.0f, 4.0f);
    PlaceBox(enemyWindow, twoBars ? battle.GetEnemyFleet() : nullptr,
             static_cast<float>(ScreenSize().width) - 144.0f, 4.0f);
    SetValues(0.0f, 0.0f, 0.0f, 0.0f);
    playerAhead = false;
    enemyAhead = false;
}

void GUI_Score::SetValues(float playerTotalValue, float playerCurrentValue, float enemyTotalValue,
                          float enemyCurrentValue)
{
    playerTotal = playerTotalValue;
    playerCurrent = playerCurrentValue;
    playerRatio = Ratio(playerCurrent, playerTotal);
    enemyTotal = twoBars ? enemyTotalValue : 0.0f;
    enemyCurrent = twoBars ? enemyCurrentValue : 0.0f;
    enemyRatio = Ratio(enemyCurrent, enemyTotal);
    // Nobody is behind in a tie (both full at the start): both boxes are green, so the
    // player's own bar does not open the battle red.
    playerAhead = twoBars && enemyRatio <= playerRatio;
    enemyAhead = twoBars && playerRatio <= enemyRatio;
}

void GUI_Score::UpdateValues()
{
    const SIM_Fleet* player = playerWindow.fleet;
    const SIM_Fleet* enemy = enemyWindow.fleet;
    SetValues(player != nullptr ? player->totalStrength : 0.0f,
              player != nullptr ? player->currentStrength : 0.0f,
              enemy != nullptr ? enemy->totalStrength : 0.0f,
              enemy != nullptr ? enemy->currentStrength : 0.0f);
}

void GUI_Score::Draw(SIM_Battle& battle)
{
    // The bars keep following the fleets behind the end-of-battle dialog, so the last
    // losses (the ship whose death decided the battle, fighters finished off after it) show.
    if (battle.state != SIM_BattleState::STATISTICS)
    {
        UpdateValues();
    }
    DrawBox(playerWindow, playerAhead, playerRatio, playerCurrent, playerTotal);
    if (twoBars)
    {
        DrawBox(enemyWindow, enemyAhead, enemyRatio, enemyCurrent, enemyTotal);
    }
}

void GUI_Score::DrawBox(GUI_ScoreWindow& box, bool ahead, float ratio, float current, float total)
{
    box.background.Draw();
    ::DrawBox(GUI_BattleTextures::kBorderDepth, 32.0f, 1.0f, true, box.rect.left, box.rect.top,
              box.rect.right, box.rect.bottom);
    (ahead ? box.green : box.red).Draw();
    LibTextRenderer& text = GetTextRenderer();
    const std::string percent = FormatText("%.0f%%", static_cast<double>(ratio * 100.0f));
    text.SetFont("cwfont20.dds", 20.0f);
    text.DrawText(LibTextRenderer::AlignCentre, percent, box.x, box.y + 10.0f, 0xFFFFFFFFu, 140.0f);
    text.Flush();
    const std::string strengths =
        FormatText("%d / %d", static_cast<int>(current), static_cast<int>(total));
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignCentre, strengths, box.x, box.y + 32.0f, 0xFFFFFFFFu,
                  140.0f);
    text.Flush();
}
