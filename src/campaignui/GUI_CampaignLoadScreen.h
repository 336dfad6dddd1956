#pragma once
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "engine/GUI_BaseElement.h"

// The opponent panel the loading screen shows before a campaign battle: who made the opposing
// fleet and how other players fared against it, read from the server's history answer.
class GUI_CampaignLoadScreen
{
public:
    // What is kept of a hostile answer.
    static constexpr std::size_t kMaxLine = 2048;
    static constexpr std::size_t kMaxName = 32;
    static constexpr std::size_t kMaxOutcome = 24;
    static constexpr std::size_t kMaxRows = 200;

    struct Row
    {
        std::string attemptor;
        std::string outcome;
    };

    GUI_CampaignLoadScreen();
    virtual ~GUI_CampaignLoadScreen() = default;

    // Fills the panel for the coming battle; a failed request leaves it empty.
    void LoadHistory(const std::string& challengeId);
    // Reads a history answer: "##,outcome,attemptor" rows and a "#creator,name" line.
    void ReadHistoryFile(const std::string& path);
    void ClearHistory() { rows_.clear(); }
    void Draw();

    const std::vector<Row>& Rows() const { return rows_; }
    const std::string& Creator() const { return creator_; }

    // Control characters dropped, clipped to the length.
    static std::string CleanText(const std::string& text, std::size_t maxLength);

private:
    // The full-screen campaign backdrop behind the panel.
    void DrawCampaignBackdrop();

    CTexturedSprite backdrop_;
    CTexturedSprite border_;
    GUIRect textRect_;
    std::vector<Row> rows_;
    std::string creator_;
    std::string creatorCaption_;
    std::string attemptorsCaption_;
    std::string outcomeCaption_;
    std::string historyCaption_;
};

GUI_CampaignLoadScreen& GetCampaignLoadScreen();
