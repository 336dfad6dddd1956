/*
 * Keeps one score box for the whole run and draws a counter that climbs towards the score of the
 * battle. Layout has to run before the box is drawn, since it sets the rectangle, the backdrop and
 * the inner panel. UpdateScore then moves the counter and formats the text that Draw prints; until
 * its first call that text is empty.
 */
#include "battleui/GUI_SurvivalScore.h"

#include <algorithm>

#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"

GUI_SurvivalScore& GetSurvivalScoreWindow()
{
    static GUI_SurvivalScore window;
    return window;
}

GUI_SurvivalScore::GUI_SurvivalScore()
{
    title = GetString("SURVIVAL_SCORE_TITLE");
}

void GUI_SurvivalScore::Layout()
{
    // Looked up for every battle: the string table and the device may be new since the last.
    title = GetString("SURVIVAL_SCORE_TITLE");
    background.SetTexture("box_background.jpg");
    const float width = 200.0f;
    const float height = 65.0f;
    // 204 is the box's width of 200 plus a margin of 4 to the screen's right edge, the same as the
    // margin at the top.
    const float left = static_cast<float>(ScreenSize().width) - 204.0f;
    const float top = 4.0f;
    SetRect(left, top, left + width, top + height);
    // The tiled backdrop at one texel per pixel.
    background.width = width;
    background.height = height;
    background.SetTextureCoords(0.0f, 0.0f, width / 1024.0f, height / 1024.0f);
    background.SetPosition(left + width / 2.0f, top + height / 2.0f);
    inner = {rect.left + 10, rect.top + 10, rect.right - 10, rect.bottom - 10};
    interlace.Start(inner.left, inner.top, inner.right, inner.bottom);
}

void GUI_SurvivalScore::UpdateScore(int score)
{
    // From 0 with a score of 1000 the step gives 4 and the lag limit lifts it to 800; 50 more
    // calls at 4 each reach 1000. If the counter is 2 behind, the step overshoots by 2 and the
    // upper limit takes it back to the score.
    target = score;
    if (displayed < target)
    {
        displayed += kStep;
    }
    // A lower score (a new battle) snaps down at once; a jump is caught up to 200 behind.
    displayed = std::min(displayed, target);
    displayed = std::max(displayed, target - kMaxLag);
    scoreText = FormatThousands(displayed);
}

void GUI_SurvivalScore::Draw()
{
    background.Draw();
    DrawBox(GUI_BattleTextures::kBorderDepth, 32.0f, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawClientPanel(inner, interlace, 8.0f);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const float left = static_cast<float>(rect.left);
    const float width = static_cast<float>(rect.right - rect.left);
    text.DrawText(LibTextRenderer::AlignCentre, title, left, static_cast<float>(inner.top),
                  0xFFFFFFFFu, width);
    text.DrawText(LibTextRenderer::AlignCentre, scoreText, left,
                  static_cast<float>(inner.top) + 20.0f, 0xFFFFFFFFu, width);
    text.Flush();
}
