#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

struct SIM_ChallengeHistoryEntry;

// One row of a challenge history: date, name and outcome in three faint cells. A row
// without an entry is an empty filler cell that keeps the grid reaching the bottom.
class GUI_ChallengeHistoryEntry : public GUI_WindowBase
{
public:
    // The room for a name: its cell (159 pixels) less the text's inset and a margin, so a long
    // name ends before the outcome's cell rather than under the outcome.
    static constexpr float kNameWidth = 145.0f;

    explicit GUI_ChallengeHistoryEntry(const SIM_ChallengeHistoryEntry* shown);

    void Draw() override;

    // The room the date has in its column (its 94 pixels less the inset and a margin), and the
    // size it is drawn at: the server's text as it is (every history date reads alike), in
    // smaller letters when it would not fit.
    static constexpr float kDateRoom = 80.0f;
    static float DateSize(const std::string& date, float room);

    const SIM_ChallengeHistoryEntry* entry = nullptr;
    std::string date;
    float dateSize = 16.0f;
    std::string name;
    std::string outcome;
    GUIRect dateColumn;
    GUIRect nameColumn;
    GUIRect outcomeColumn;
    bool columnsComputed = false;
};
