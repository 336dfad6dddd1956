#pragma once
#include <string>
#include <vector>

// The loading-screen tips (data/tips.ini) and where the next one starts, kept in
// tip_pos.ini in the user root.
class APP_Tips
{
public:
    APP_Tips();
    APP_Tips(const std::string& tipsFile, const std::string& userRoot);
    // Saves the position of the next tip.
    virtual ~APP_Tips();
    APP_Tips(const APP_Tips&) = delete;
    APP_Tips& operator=(const APP_Tips&) = delete;

    // The tip at the current position; the position then moves on, back to the first
    // after the last. Outside the tips (none loaded, or a bad saved position) it reports
    // and gives an empty text.
    std::string GetNextTip();
    void SaveNextTip();

    const std::vector<std::string>& Tips() const { return tips_; }

private:
    std::vector<std::string> tips_;
    int nextTip_ = 0;
    std::string positionFile_;
};

APP_Tips& GetTips();
