#pragma once
#include <string>
#include <utility>
#include <vector>

#include "gui/GUI_TextBatch.h"
#include "gui/GUI_WindowBase.h"

// The campaign's statistics as a list of labelled totals, drawn as a child panel (the ending
// dialogs show it under their message).
class GUI_CampaignStats : public GUI_WindowBase
{
public:
    static constexpr int kRowSpacing = 20;

    GUI_CampaignStats();

    // Label and value of every row, in the order shown.
    static std::vector<std::pair<std::string, std::string>> Rows();

    void Draw() override;

    std::vector<std::pair<std::string, std::string>> rows;
    GUI_TextBatch textBatch;
};
