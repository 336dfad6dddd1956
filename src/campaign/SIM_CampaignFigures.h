#pragma once
#include <string>
#include <vector>

class SIM_CampaignEncounter;
class SIM_CampaignState;
struct SIM_CampaignValueChange;

// The numbers the campaign's screens show, read from the model in one place: the top panel's
// counters, the end-of-turn summary and its log. The screens only format them; a headless
// campaign records them as the player would read them.
class SIM_CampaignFigures
{
public:
    struct Panel
    {
        int cash = 0;
        // What the next turn will book: credits from the factories, crew from the academies.
        int income = 0;
        int recruitment = 0;
        int maintenance = 0;
        int crew = 0;
        int pilots = 0;
        int turn = 0;
        // The share of the worlds held, 0..1.
        float territory = 0.0f;
        int difficultyLevel = 0;
    };
    struct EndOfTurn
    {
        // The turn's own ledger: what reached the treasury and what left it.
        int treasuryBefore = 0;
        int income = 0;
        int upkeep = 0;
        int upkeepDue = 0;
        int treasury = 0;
        int crew = 0;
        int recruits = 0;
        int pilots = 0;
        int rookies = 0;
        float territory = 0.0f;
    };
    struct LogLine
    {
        std::string text;
        bool good = false;
    };
    // One world of the end-of-turn log: its loyalty and threat changes of the turn, then
    // whether it changed hands.
    struct LogEntry
    {
        SIM_CampaignEncounter* world = nullptr;
        std::vector<LogLine> lines;
    };

    static Panel ReadPanel(const SIM_CampaignState& state);
    static EndOfTurn ReadEndOfTurn(const SIM_CampaignState& state);
    // The worlds in the order of the list of all worlds that have a line this turn.
    static std::vector<LogEntry> ReadEndOfTurnLog(const SIM_CampaignState& state);
    // One world's lines (none when nothing of it changed this turn).
    static LogEntry ReadLogEntry(SIM_CampaignEncounter& world);
    // "<label> +5.00% <reason>": a change as a line of the log.
    static std::string FormatChangeLine(const std::string& label,
                                        const SIM_CampaignValueChange& change);
};
