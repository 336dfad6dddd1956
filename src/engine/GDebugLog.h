#pragma once
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

// The progress log debug/debug.txt (rewritten each run), the dated error log
// debug/errors.txt (appended to) and the draw log debug/drawdebug.txt of the graphics
// engine, all under the user folder. Worker threads log while the main thread waits on
// them, so every entry is written and flushed by one call under the log's own lock.
// A log file that cannot be written makes its calls do nothing: the logs never raise
// errors about themselves.
class GDebugLog
{
public:
    // Creates the debug folder and starts a fresh debug.txt.
    void Open(const std::string& userFolder);
    // Writes one line to debug.txt; does nothing before Open or after Close.
    void WriteLine(std::string_view text);
    // Appends one dated line to errors.txt; works before Open too.
    void LogError(std::string_view text);
    void Close();

    // Appends one line to drawdebug.txt, which the first line of a run starts afresh.
    void WriteDrawLine(std::string_view text);
    // Ends the draw log; the next draw line starts a new drawdebug.txt.
    void CloseDrawLog();

    // Where errors go before Open (tests reset it between cases).
    void SetUserFolder(const std::string& userFolder);
    // The folder that holds the debug folder: the one given to Open, else the default
    // user root.
    std::string UserFolder() const;
    std::string DebugFolder() const { return UserFolder() + "/debug"; }

    // "%d/%d/%d - %d::%d - %s": day, month, year, hour, minute (UTC), text; at most 511
    // characters.
    static std::string FormatErrorLine(const std::tm& utc, std::string_view text);

private:
    mutable std::mutex mutex_;
    std::ofstream debugFile_;
    std::ofstream drawFile_;
    std::string userFolder_;
};

GDebugLog& GetDebugLog();

// The draw log of the graphics engine (texture, render-target and device events).
void WriteDrawDebug(std::string_view text);

// The default user root: "My Games/Veltrane" under the documents folder.
std::string DefaultUserRoot();
