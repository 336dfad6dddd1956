/*
 * Stateless helpers for a module card: elapsed time becomes a count of visible characters, a
 * caller's span is filled with row rectangles, and the parts are painted back to front. The
 * layout's return value tells the caller how many leading rows of the span hold a rectangle and
 * can be passed on for drawing.
 */
#include "fleet/ModuleCard.h"

#include <algorithm>
#include <cmath>

#include "engine/CTexturedSprite.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_Interlace.h"

std::size_t ModuleCardTypedLength(std::size_t length, double milliseconds)
{
    const double t = std::clamp(milliseconds / kModuleCardTypingMilliseconds, 0.0, 1.0);
    if (t >= 1.0)
    {
        return length;
    }
    // Rounds down: 41 characters at 250 ms give trunc(20.5) = 20.
    return static_cast<std::size_t>(std::trunc(static_cast<double>(length) * t));
}

int LayOutModuleCardRows(std::span<GUIRect> rows, int left, int right, int firstTop, int lowestTop)
{
    int laid = 0;
    // lowestTop limits a row's top, not its bottom: from 100 with lowestTop 145, rows start at
    // 100, 120 and 140, and the last ends at 160.
    for (int y = firstTop; laid < static_cast<int>(rows.size()) && y <= lowestTop;
         y += kModuleCardRowStep)
    {
        rows[static_cast<std::size_t>(laid)] = {left, y, right, y + kModuleCardRowStep};
        ++laid;
    }
    return laid;
}

void DrawModuleCard(const GUIRect& client, const GUIRect& header, GUI_Interlace& interlace,
                    CTexturedSprite& icon, std::span<const GUIRect> rows)
{
    DrawBox(GUI_BattleTextures::kDialogClient, 32.0f, 1.0f, true, client.left, client.top,
            client.right, client.bottom);
    DrawBox(GUI_BattleTextures::kHighlightBlack, 16.0f, 0.5f, true, header.left, header.top,
            header.right, header.bottom);
    interlace.Draw(client.left, client.top, client.right, client.bottom);
    icon.Draw();
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const GUIRect& row = rows[i];
        DrawBox(i % 2 == 0 ? GUI_BattleTextures::kHighlight : GUI_BattleTextures::kHighlightBlack,
                8.0f, 0.2f, true, row.left, row.top, row.right, row.bottom);
    }
}
