/*
 * Shows one battle report as a row in a list. Layout turns the report into stored texts and a
 * placed picture, and Draw paints only what Layout left behind. Layout therefore has to run once
 * the row has its rectangle, and again whenever the rectangle or the report changes. The report is
 * held by plain pointer and read in Layout, so it must still be alive at that point.
 */
#include "campaignui/GUI_BattleReport.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"

GUI_BattleReport::GUI_BattleReport(const SIM_CampaignBattleReport* battleReport)
    : report(battleReport)
{
    picture.width = kPictureSize;
    picture.height = kPictureSize;
}

std::string GUI_BattleReport::OutcomeText(int outcome)
{
    switch (outcome)
    {
    case 0:
        return GetString("BATREP_PLAYERVICTORY");
    case 1:
        return GetString("BATREP_PLAYERDEFEAT");
    case 2:
        return GetString("BATREP_PLAYERRETREAT");
    default:
        return {};
    }
}

std::string GUI_BattleReport::KindText(int kind)
{
    switch (kind)
    {
    case BATTLE_PLAYER_ATTACK:
        return GetString("BATREP_PLAYERATTACK");
    case BATTLE_AI_ATTACK:
        return GetString("BATREP_AIATTACK");
    case BATTLE_UNOPPOSED_CONQUEST:
        return GetString("BATREP_AICONQUEST");
    default:
        return {};
    }
}

void GUI_BattleReport::Layout()
{
    inner = {rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    // The box is already set by now, so a row without a report still draws its background, with
    // its texts left as they were.
    if (!report)
        return;
    // A world taken undefended saw no battle to lose: the row says the world is lost.
    outcomeText = report->kind == BATTLE_UNOPPOSED_CONQUEST ? GetString("BATREP_WORLDLOST")
                                                            : OutcomeText(report->outcome);
    kindText = KindText(report->kind);
    // Without a world, the name and texture keep their earlier values, while the outcome and kind
    // are still filled in.
    if (report->world)
    {
        worldName = report->world->DisplayName();
        // The world's planet picture, as the star map shows it.
        picture.ChangeTexture(report->world->icon);
    }
    // Set after the texture change, so the picture is 50 square whichever planet image was chosen.
    picture.width = kPictureSize;
    picture.height = kPictureSize;
    picture.SetPosition(static_cast<float>(inner.left) + 30.0f,
                        static_cast<float>(rect.top + rect.bottom) * 0.5f);
}

void GUI_BattleReport::Draw()
{
    DrawBoxTextured("textbox_darken.dds", 16.0f, 0.5f, inner.left, inner.top, inner.right,
                    inner.bottom);
    picture.Draw();
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
        return;
    // Repeats the centre offset of 30 used in Layout, so the two must change together. With
    // rect.left at 100, inner.left is 102, the picture is centred at 132 and ends at 157, and the
    // name starts at 167.
    const float pictureRight = static_cast<float>(inner.left) + 30.0f + kPictureSize * 0.5f;
    text.DrawText(LibTextRenderer::AlignLeft, worldName, pictureRight + 10.0f,
                  static_cast<float>(rect.top), 0xFFFFFFFF, 0.0f);
    // Both right-hand lines share this x, 200 in from the inner edge.
    const float band = static_cast<float>(inner.right - 200);
    text.DrawText(LibTextRenderer::AlignRight, kindText, band, static_cast<float>(rect.top + 18),
                  0xFFFFFFFF, 190.0f);
    text.DrawText(LibTextRenderer::AlignRight, outcomeText, band, static_cast<float>(rect.top + 36),
                  0xFFFFFFFF, 190.0f);
}
