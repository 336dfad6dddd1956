#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

struct SIM_ChallengeHistoryEntry;

// One row of a challenge history: date, name and outcome in three faint cells. A row
// without an entry is an empty filler cell that keeps the grid reaching the bottom.
class GUI_ChallengeHistoryEntry : public GUI_WindowBase
{
public:
    static constexpr float kNameWidth = 179.0f;

    explicit GUI_ChallengeHistoryEntry(const SIM_ChallengeHistoryEntry* shown);

    void Draw() override;

    // The server's "2026-11-02" as the list writes dates ("11/02/26") when it does not fit
    // its column; any other text as it is.
    static std::string ShortDate(const std::string& date, bool tooWide);

    const SIM_ChallengeHistoryEntry* entry = nullptr;
    std::string date;
    std::string name;
    std::string outcome;
    GUIRect dateColumn;
    GUIRect nameColumn;
    GUIRect outcomeColumn;
    bool columnsComputed = false;
};
