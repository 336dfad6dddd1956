#pragma once
#include <string>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"
#include "online/SIM_HighScoreRecord.h"

class GUI_HighScoreEntry;
class GUI_ScrollingWindow;
class SIM_Scenario;

// The online survival scores of one scenario, in the server's order: the rank shown is the
// position in the downloaded file. The download runs on the main thread when the table
// opens; the table is modal.
class GUI_HighScoreTable : public GUI_Dialog, public GUI_OneOpen<GUI_HighScoreTable>
{
public:
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 500;
    static constexpr int kRowStep = 25;

    explicit GUI_HighScoreTable(const SIM_Scenario& scenario);

    void Draw() override;
    void OnWheelUp() override;
    void OnWheelDown() override;

    void LoadScores();
    void ClearScores()
    {
        scores.clear();
        detailSize = 0.0f;
    }
    void BuildRows();

    // The "##,name,score,detail" lines of a score file, in file order.
    static std::vector<SIM_HighScoreRecord> ParseScores(const std::string& fileText);

    GUI_ScrollingWindow* scroll = nullptr;
    std::vector<SIM_HighScoreRecord> scores;
    const SIM_Scenario& scenario;
    std::vector<GUI_HighScoreEntry*> rows;
    int shownCount = 0;
    // The one size of the rows' race names; 0 until the rows are built for the scores held.
    float detailSize = 0.0f;
};

// Deletes the open table and opens one for the scenario.
GUI_HighScoreTable* OpenHighScoreTable(const SIM_Scenario& scenario);
