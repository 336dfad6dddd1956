/*
 * Shows the time left in a retreat as a strip of text near the top of the screen. Each Draw reads
 * the clock from the battle's retreat manager and formats it through TimerText; the window keeps
 * no time itself.
 */
#include "battleui/GUI_RetreatTimer.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battleui/GUI_BattleGUI.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_WindowManager.h"

GUI_RetreatTimer* GUI_RetreatTimer::Create(SIM_Battle& battle)
{
    return Reopen(battle);
}

GUI_RetreatTimer::GUI_RetreatTimer(SIM_Battle& battle) : battle_(battle)
{
    title = GetString("CAMPAIGN_RETREAT_TIMER");
    // Leaves 150 pixels free on each side of the strip.
    const float width = static_cast<float>(ScreenSize().width) - 300.0f;
    const float left = static_cast<float>(ScreenSize().width) / 2.0f - width / 2.0f;
    SetRect(left, 44.0f, left + width, 84.0f);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("cwfont20.dds", 20.0f);
    // Measured once and reused by Draw, so the text keeps its starting point while the digits
    // change.
    textWidth = static_cast<float>(text.GetTextWidth(title + " 0:0:0"));
    AddToWindowManager();
}

GUI_RetreatTimer::~GUI_RetreatTimer() = default;

std::string GUI_RetreatTimer::TimerText(const std::string& titleText, float retreatClock)
{
    // The clock counts up in milliseconds towards 120000, two minutes. At 54500, 65.5 seconds
    // remain and the digits read 1:05:50; past the end the maximum holds them at 0:00:00.
    const float remaining = std::max((120000.0f - retreatClock) / 1000.0f, 0.0f);
    const int s = static_cast<int>(remaining);
    const int hundredths = static_cast<int>((remaining - static_cast<float>(s)) * 100.0f);
    return FormatText("%s %d:%d%d:%d%d", titleText.c_str(), s / 60, (s % 60) / 10, (s % 60) % 10,
                      hundredths / 10, hundredths % 10);
}

void GUI_RetreatTimer::Draw()
{
    const float clock = battle_.GetRetreatManager().timer;
    GetD3DEngine().DrawFilledRect(0xC8000000u, GRect{rect.left, rect.top, rect.right, rect.bottom});
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("cwfont20.dds", 20.0f);
    text.DrawText(LibTextRenderer::AlignLeft, TimerText(title, clock),
                  static_cast<float>(rect.left + rect.right) / 2.0f - textWidth / 2.0f,
                  static_cast<float>(rect.top + 4), 0xFFFFFFFFu);
    text.Flush();
}
