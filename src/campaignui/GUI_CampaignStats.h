#pragma once
#include <array>
#include <string>

#include "gui/GUI_WindowBase.h"

class SIM_CampaignProgress;

// The campaign's totals in two columns: ten real ones and ten tall tales told from them, as the
// victory and defeat dialogs show them. Filled once, with the values of the moment.
class GUI_CampaignStats : public GUI_WindowBase
{
public:
    static constexpr int kRows = 20;

    // The rows for that campaign progress.
    explicit GUI_CampaignStats(const SIM_CampaignProgress& progress);
    void Draw() override;
    bool IsDialog() override { return false; }

    std::array<std::string, kRows> labels;
    std::array<std::string, kRows> values;

private:
    void Fill(const SIM_CampaignProgress& progress);
};
