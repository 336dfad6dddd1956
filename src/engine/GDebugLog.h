#pragma once
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>

// The progress log debug/debug.txt (rewritten each run) and the dated error log
// debug/errors.txt (appended to), both under the user folder. Every entry is written and
// flushed by one call so worker threads can log while the main thread waits on them.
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

    // Where errors go before Open (tests reset it between cases).
    void SetUserFolder(const std::string& userFolder) { userFolder_ = userFolder; }
    bool IsOpen() const { return debugFile_.is_open(); }
    // The folder that holds the debug folder: the one given to Open, else the default
    // user root.
    std::string UserFolder() const;
    std::string DebugFolder() const { return UserFolder() + "/debug"; }

    // "%d/%d/%d - %d::%d - %s": day, month, year, hour, minute (UTC), text; at most 511
    // characters.
    static std::string FormatErrorLine(const std::tm& utc, std::string_view text);

private:
    std::ofstream debugFile_;
    std::string userFolder_;
};

GDebugLog& GetDebugLog();

// The default user root: "My Games/Veltrane" under the documents folder.
std::string DefaultUserRoot();
