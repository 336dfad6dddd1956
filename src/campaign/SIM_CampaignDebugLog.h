#pragma once
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

// A campaign's own log of its decisions: debug.txt in its save folder, appended to, one line
// per decision, flushed line by line so a crash keeps them. Every line also goes to the
// debugger output, one line per entry, whether or not debug.txt could be opened. Each campaign
// state has one; a worker of that campaign (the fleet upload) may write a line while the main
// thread writes or closes it.
class SIM_CampaignDebugLog
{
public:
    // Lines go to this folder's debug.txt from the next line on.
    void SetFolder(const std::string& folder);
    void Log(std::string_view text);
    void Close();

private:
    void CloseLocked();
    void WriteToFileLocked(std::string_view text);

    std::mutex mutex_;
    std::ofstream file_;
    std::string folder_;
    bool openFailed_ = false;
};
