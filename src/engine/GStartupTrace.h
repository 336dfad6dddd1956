#pragma once
#include <chrono>
#include <string_view>

// The time line of start-up in the debug log: each stage logs when it ended, counted from the
// first moment the program ran, and how long it took, so a slow start shows which stage to
// look at. One line per stage, written only while the game starts.
class GStartupTrace
{
public:
    // Logs "Start-up: <stage> at <total> ms (+<since the last stage> ms)".
    void Mark(std::string_view stage);

private:
    std::chrono::steady_clock::time_point last_ = Started();
    static std::chrono::steady_clock::time_point Started();
};

GStartupTrace& GetStartupTrace();
