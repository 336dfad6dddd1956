#pragma once
#include <fstream>
#include <string>
#include <string_view>

// The campaign's own log of its decisions: debug.txt in the save folder of the campaign in
// play, appended to, one line per decision, flushed line by line so a crash keeps them.
class SIM_CampaignDebugLog
{
public:
    // Lines go to this folder's debug.txt from the next line on.
    void SetFolder(const std::string& folder);
    void Log(std::string_view text);
    void Close();
    // Off: lines are dropped (the benchmark's own runs).
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    std::ofstream file_;
    std::string folder_;
    bool openFailed_ = false;
    bool enabled_ = true;
};

SIM_CampaignDebugLog& GetCampaignDebugLog();
// "Log" in the campaign rules: one line into the campaign's debug.txt.
void CampaignLog(std::string_view text);
