/*
 * Copies figures out of the campaign state into plain structs and turns the turn's value changes
 * into log lines. ReadPanel and ReadEndOfTurn take numbers from the progress, the latter also from
 * its turn ledger. ReadEndOfTurnLog walks the worlds and calls ReadLogEntry for each, which
 * formats every change through FormatChangeLine. Nothing here writes to the state.
 */
#include "campaign/SIM_CampaignFigures.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignState.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

SIM_CampaignFigures::Panel SIM_CampaignFigures::ReadPanel(const SIM_CampaignState& state)
{
    const SIM_CampaignProgress& progress = state.progress;
    Panel panel;
    panel.cash = progress.cash;
    panel.income = progress.CashNextTurn();
    panel.recruitment = progress.CrewNextTurn();
    panel.maintenance = progress.maintenance;
    panel.crew = progress.crew;
    panel.pilots = progress.pilots;
    panel.turn = progress.turn;
    panel.territory = progress.GetConqueredShare();
    panel.difficultyLevel = state.difficulty.level;
    return panel;
}

SIM_CampaignFigures::EndOfTurn SIM_CampaignFigures::ReadEndOfTurn(const SIM_CampaignState& state)
{
    const SIM_CampaignProgress& progress = state.progress;
    const SIM_CampaignTurnLedger& ledger = progress.turnLedger;
    EndOfTurn figures;
    // Income, upkeep, recruits and rookies come from the ledger, while treasury, crew and pilots
    // are the progress's present values. Anything that alters those after the ledger was written
    // shows in the second group only.
    figures.treasuryBefore = ledger.cashBefore;
    figures.income = ledger.income;
    figures.upkeep = ledger.upkeepPaid;
    figures.upkeepDue = ledger.upkeepDue;
    figures.treasury = progress.cash;
    figures.crew = progress.crew;
    figures.recruits = ledger.recruits;
    figures.pilots = progress.pilots;
    figures.rookies = ledger.rookies;
    figures.territory = progress.GetConqueredShare();
    return figures;
}

std::string SIM_CampaignFigures::FormatChangeLine(const std::string& label,
                                                  const SIM_CampaignValueChange& change)
{
    // Amounts are fractions: 0.05 becomes "+5.00%". A negative amount brings its own minus sign
    // from the format, and zero is printed without a sign.
    const double percent = static_cast<double>(change.amount) * 100.0;
    std::string line =
        change.amount > 0.0f
            ? FormatText("%s +%.2f%% %s", label.c_str(), percent, change.reason.c_str())
            : FormatText("%s %.2f%% %s", label.c_str(), percent, change.reason.c_str());
    // Reasons come from the rules' own texts; a very long one is cut rather than overflowing.
    if (line.size() > 127)
    {
        line.resize(127);
    }
    return line;
}

SIM_CampaignFigures::LogEntry SIM_CampaignFigures::ReadLogEntry(SIM_CampaignEncounter& world)
{
    LogEntry entry;
    entry.world = &world;
    const bool changedHands = world.ChangedHandsThisTurn();
    const bool won = world.territory == TERRITORY_PLAYER;
    // The turn's loyalty changes were made while the world had its old owner, and their
    // reasons speak of it ("Under our rule"): on a world that changed hands since, each says
    // it was so before.
    const std::string before =
        changedHands ? GetString(won ? "ENDTURN_BEFORE_TAKEN" : "ENDTURN_BEFORE_LOST") : "";
    const auto add = [&](const SIM_CampaignTrackedValue* value, const char* labelKey, bool owners)
    {
        // A world without an AI manager passes null for its threat and gets no such line.
        if (!value || !value->changed)
        {
            return;
        }
        const std::string label = GetString(labelKey);
        // Each change is taken by value, so rewording its reason below leaves the world's own
        // record as it was.
        for (SIM_CampaignValueChange change : value->changes)
        {
            if (owners && !before.empty())
            {
                // The text in before is a template with a <REASON> token. It is copied for each
                // change because the replacement alters the string it works on.
                std::string reason = before;
                ReplaceTextToken("<REASON>", change.reason, reason);
                change.reason = std::move(reason);
            }
            entry.lines.push_back({FormatChangeLine(label, change), change.favourable});
        }
    };
    add(&world.loyalty, "ENDTURN_LOYALTY", true);
    add(world.aiManager ? &world.aiManager->threat : nullptr, "ENDTURN_THREAT", false);
    // What became of the world, after the lines made under its old owner.
    if (changedHands)
    {
        // won also serves as the line's good flag: a world taken is good news, a world lost is
        // not.
        entry.lines.push_back({GetString(won ? "ENDTURN_WORLD_TAKEN" : "ENDTURN_WORLD_LOST"), won});
    }
    return entry;
}

std::vector<SIM_CampaignFigures::LogEntry>
SIM_CampaignFigures::ReadEndOfTurnLog(const SIM_CampaignState& state)
{
    std::vector<LogEntry> log;
    for (SIM_CampaignEncounter* world : state.Worlds())
    {
        LogEntry entry = ReadLogEntry(*world);
        if (!entry.lines.empty())
        {
            log.push_back(std::move(entry));
        }
    }
    return log;
}
