/*
 * Times the stages of start-up on a steady clock and writes a debug log line for each. Mark
 * measures now against the program's start and against the previous mark, then becomes the
 * previous mark itself.
 */
#include "engine/GStartupTrace.h"

#include "engine/GDebugLog.h"
#include "engine/TextFunctions.h"

#include <string>

namespace
{
// Taken while the program's statics are built, before main runs.
const std::chrono::steady_clock::time_point startupTraceProgramStarted =
    std::chrono::steady_clock::now();

double StartupTraceMilliseconds(std::chrono::steady_clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}
} // namespace

// The first stage is measured from here too, so its two figures are equal.
std::chrono::steady_clock::time_point GStartupTrace::Started()
{
    return startupTraceProgramStarted;
}

void GStartupTrace::Mark(std::string_view stage)
{
    const auto now = std::chrono::steady_clock::now();
    const std::string times = FormatText(" at %.1f ms (+%.1f ms)",
                                         StartupTraceMilliseconds(now - startupTraceProgramStarted),
                                         StartupTraceMilliseconds(now - last_));
    // Moved on before the line is written, so the time spent writing counts towards the next
    // stage.
    last_ = now;
    GetDebugLog().WriteLine("Start-up: " + std::string(stage) + times);
}

GStartupTrace& GetStartupTrace()
{
    static GStartupTrace trace;
    return trace;
}
