/*
 * Rolls a number toward its target and draws it with a label, frame and tooltip. SetValue fixes
 * the start, target and speed, and Draw advances the roll before painting, so a counter that is
 * not drawn stands still. Update only raises the tooltip.
 */
#include "campaignui/GUI_CampaignCounter.h"

#include <cmath>

#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_Tooltip.h"

GUI_CampaignCounter::GUI_CampaignCounter(const std::string& labelKey, const std::string& tooltipKey)
    : label(GetString(labelKey)), tooltip(std::make_unique<GUI_Tooltip>(GetString(tooltipKey), 0))
{
    swallowsClicks = false;
    timer.Start();
}

GUI_CampaignCounter::~GUI_CampaignCounter() = default;

void GUI_CampaignCounter::RebuildText()
{
    // The cast drops the fraction, so 99.9 reads as 99 until the roll lands.
    valueText = FormatThousands(static_cast<int>(shown));
}

void GUI_CampaignCounter::SetValue(int newValue)
{
    shown = static_cast<float>(target);
    RebuildText();
    target = newValue;
    // Going from 1000 to 1500 gives 1 unit per millisecond, so a 16 ms frame adds 16.
    rate = std::trunc(std::fabs(static_cast<float>(target) - shown)) / kAnimationMs;
}

void GUI_CampaignCounter::FinishAnimation()
{
    shown = static_cast<float>(target);
    RebuildText();
}

void GUI_CampaignCounter::Animate()
{
    const float goal = static_cast<float>(target);
    if (shown != goal)
    {
        // The timer only runs while rolling, so the first step after a pause is one capped
        // frame rather than the whole pause.
        timer.Update();
        // Clamping to the goal makes the last step land exactly on it, which the inequality test
        // above needs to stop.
        if (goal > shown)
            shown = std::min(shown + rate * timer.elapsed, goal);
        else
            shown = std::max(shown - rate * timer.elapsed, goal);
        RebuildText();
    }
    // A counter that was never given a value has nothing to roll and gets its first text here.
    if (valueText.empty())
        RebuildText();
}

void GUI_CampaignCounter::DrawTexts(uint32_t colour)
{
    LibTextRenderer& text = GetTextRenderer();
    text.DrawText(LibTextRenderer::AlignLeft, label, static_cast<float>(rect.left + 7),
                  static_cast<float>(rect.top), colour);
    text.DrawText(LibTextRenderer::AlignRight, valueText, static_cast<float>(rect.right - 200),
                  static_cast<float>(rect.top), colour, 190.0f);
}

void GUI_CampaignCounter::Draw()
{
    Animate();
    DrawBox(8, 16, 1.0f, true, rect.left, rect.top, rect.right, rect.bottom);
    DrawTexts(0xFFFFFFFFu);
    tooltip->Draw();
}

void GUI_CampaignCounter::Update()
{
    CInput& input = GetInput();
    if (!input.mouseTaken && IsInside(input.MouseX(), input.MouseY()) && tooltip &&
        input.StillCount() > tooltip->delay)
        tooltip->level = 1.0f;
    GUI_WindowBase::Update();
}
