/*
 * Turns campaign progress into one factor, current, and keeps the streak counters and the attack
 * freeze that go with it. AdjustDifficulty rebuilds current from scratch: it weighs the share of
 * worlds conquered against the share of the planned length played, then multiplies by the level
 * factor and at most one mood factor. The mood tests read the counters in met, which this code
 * saves and loads but does not count up. The two fade-in methods hold no state and depend on the
 * given turn and the options alone.
 */
#include "campaign/SIM_CampaignDifficulty.h"

#include "campaign/SIM_CampaignDebugLog.h"
#include "campaign/SIM_CampaignFile.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignProgress.h"
#include "engine/GIniSection.h"
#include "engine/NumberConversion.h"
#include "engine/TextFunctions.h"

#include <algorithm>
#include <climits>

namespace
{
// A ramp from 0 at the start turn to 1 over the given number of turns; a length of 0 or less
// is no ramp at all: full from the start turn.
float FadeIn(int turn, int startTurn, int length)
{
    // With a start turn of 10 and a length of 4, turn 10 still gives 0, turn 12 gives 0.25 * 2 =
    // 0.5, and turn 14 and later give 1.
    if (turn < startTurn)
    {
        return 0.0f;
    }
    if (length <= 0)
    {
        return 1.0f;
    }
    const float value = (1.0f / static_cast<float>(length)) * static_cast<float>(turn - startTurn);
    return std::clamp(value, 0.0f, 1.0f);
}
} // namespace

std::string SIM_CampaignDifficulty::SaveText() const
{
    // The keys must stay the same as those Load asks for. The time and conquest shares are left
    // out because AdjustDifficulty works them out anew.
    std::string text = "\n[difficulty]\n";
    for (int i = 0; i < 3; ++i)
    {
        text += FormatText("met%d = %d\n", i, met[static_cast<std::size_t>(i)]);
    }
    text += FormatText("overall = %d\n", level);
    text += "current = " + FormatExactDecimal(current) + "\n";
    text += FormatText("absolute_attack_freeze = %d\n", absoluteAttackFreeze);
    return text;
}

void SIM_CampaignDifficulty::Load(SIM_CampaignFile& progress)
{
    // A missing section reads as zeros everywhere: difficulty level 0.
    const GIniSection& section = progress.FindOrEmpty("difficulty");
    // The range 0 to 2 covers the levels PickByLevel has a key for; it returns null for others.
    level = progress.WholeWithin(section, "overall", 0, 2);
    current = progress.DecimalWithin(section, "current", 0.0f, 1000.0f);
    absoluteAttackFreeze = progress.WholeWithin(section, "absolute_attack_freeze", 0, INT_MAX);
    for (int i = 0; i < 3; ++i)
    {
        met[static_cast<std::size_t>(i)] =
            progress.WholeWithin(section, FormatText("met%d", i), 0, INT_MAX);
    }
}

float SIM_CampaignDifficulty::LevelFactor() const
{
    // A level other than 0 or 2 counts as normal here.
    return level == 0 ? 0.75f : (level == 2 ? 1.5f : 1.0f);
}

void SIM_CampaignDifficulty::AdjustDifficulty(const SIM_CampaignProgress& progress,
                                              SIM_CampaignDebugLog& debugLog)
{
    SIM_CampaignOptions& options = GetCampaignOptions();
    debugLog.Log("Adjusting difficulty");
    conqueredShare = progress.GetConqueredShare();
    const float length = options.GetFloat("diff_game_length");
    // A campaign without a planned length counts as fully played out.
    timeProgress =
        length <= 0.0f ? 1.0f : std::clamp(static_cast<float>(progress.turn) / length, 0.0f, 1.0f);
    debugLog.Log(FormatText("Percentage Conquered: %.2f, Turn: %d,Game Time Progress: %.2f",
                            conqueredShare, progress.turn, timeProgress));
    // At half the time with a quarter conquered the gap is 0.25 / 0.5 = 0.5; a diff_min_adjuster
    // of 0.6 gives a spread of 0.4, so current becomes 0.8. With nothing conquered the gap is 1
    // and current equals diff_min_adjuster.
    if (timeProgress > conqueredShare)
    {
        const float gap = (timeProgress - conqueredShare) / timeProgress;
        const float spread = 1.0f - options.GetFloat("diff_min_adjuster");
        const float adj = spread * gap;
        current = 1.0f - adj;
        debugLog.Log(FormatText("[behind schedule] gap: %.2f spread: %.2f adj: %.2f CurrDiff: %.2f",
                                gap, spread, adj, current));
    }
    else
    {
        // No time played yet is on schedule, whatever is held.
        const float gap =
            timeProgress > 0.0f ? (conqueredShare - timeProgress) / timeProgress : 0.0f;
        // The full diff_max_adjuster is reached when the conquered share is twice the time share:
        // 0.5 against 0.25 is a gap of 1, so a setting of 1.5 gives 1.5.
        const float spread = options.GetFloat("diff_max_adjuster") - 1.0f;
        const float adj = spread * gap;
        current = adj + 1.0f;
        debugLog.Log(
            FormatText("[ahead of schedule] gap: %.2f spread: %.2f adj: %.2f CurrDiff: %.2f", gap,
                       spread, adj, current));
    }
    debugLog.Log("Adjusting for overall difficulty");
    const float factor = LevelFactor();
    current *= factor;
    debugLog.Log(FormatText("Overall adjuster is %0f, new Current diff is %.2f", factor, current));
    // The victory streak is tested first, so when both thresholds are met only the cocky factor
    // applies.
    if (IsCocky())
    {
        const float adjust = options.GetFloat("emotion_cocky_adjust");
        current *= adjust;
        debugLog.Log(
            FormatText("cocky adjuster is %0f, new Current diff is %.2f", adjust, current));
    }
    else if (IsDepressed())
    {
        const float adjust = options.GetFloat("emotion_depressed_adjust");
        current *= adjust;
        debugLog.Log(
            FormatText("depressed adjuster is %0f, new Current diff is %.2f", adjust, current));
    }
    // One turn of the freeze is used up per call, so this method must run just once a turn.
    if (absoluteAttackFreeze > 0)
    {
        --absoluteAttackFreeze;
    }
}

bool SIM_CampaignDifficulty::IsCocky() const
{
    return met[kConsecutiveVictories] >=
           GetCampaignOptions().GetInt("emotion_consec_victories_cocky");
}

bool SIM_CampaignDifficulty::IsDepressed() const
{
    return met[kConsecutiveDefeats] >=
           GetCampaignOptions().GetInt("emotion_consec_defeats_depressed");
}

void SIM_CampaignDifficulty::AddAbsoluteAttackFreeze(int turns)
{
    absoluteAttackFreeze += turns;
    const int most = GetCampaignOptions().GetInt("absolute_attack_freeze_max");
    // The cap comes after the floor: 3 turns plus 4 with a maximum of 5 leaves 5, while 3 plus -10
    // leaves 0.
    absoluteAttackFreeze = std::max(absoluteAttackFreeze, 0);
    if (absoluteAttackFreeze > most)
    {
        absoluteAttackFreeze = most;
    }
}

float SIM_CampaignDifficulty::GetHomeworldFadeIn(int turn) const
{
    SIM_CampaignOptions& options = GetCampaignOptions();
    return FadeIn(turn, options.GetInt("no_attack_homeworld"),
                  options.GetInt("homeworld_attack_fadein"));
}

float SIM_CampaignDifficulty::GetNoAttackFadeIn(int turn) const
{
    SIM_CampaignOptions& options = GetCampaignOptions();
    return FadeIn(turn, options.GetInt("no_attack_window"), options.GetInt("no_attack_fadein"));
}
