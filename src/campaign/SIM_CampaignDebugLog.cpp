#include "campaign/SIM_CampaignDebugLog.h"

#include "engine/ErrorFunctions.h"
#include "engine/GameVersion.h"
#include "platform/DebuggerOutput.h"

#include <filesystem>

void SIM_CampaignDebugLog::SetFolder(const std::string& folder)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (folder != folder_)
    {
        CloseLocked();
        folder_ = folder;
    }
}

void SIM_CampaignDebugLog::Log(std::string_view text)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    WriteToFileLocked(text);
    // As the game's own debug log does: a developer watching the run sees the line too, each
    // entry a line of its own (in one write, so a worker's line never splits it), also when
    // debug.txt could not be opened.
    std::string line(text);
    line += '\n';
    platform::DebuggerOutput(line);
}

void SIM_CampaignDebugLog::WriteToFileLocked(std::string_view text)
{
    if (folder_.empty())
    {
        return;
    }
    if (!file_.is_open() && !openFailed_)
    {
        // Appended to only as a plain file of the folder: never through a link, never into
        // a FIFO that would hold the game until someone reads it.
        const std::string path = folder_ + "/debug.txt";
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        {
            openFailed_ = true;
            VLT_WARNING("Campaign debug log is not a plain file, not written: " + path);
            return;
        }
        file_.open(path, std::ios::app);
        if (!file_.is_open())
        {
            // Reported once per folder; the game goes on without its campaign log.
            openFailed_ = true;
            VLT_WARNING("Failed to open campaign debug log in " + folder_);
            return;
        }
        file_ << "Version: " << std::string(kGameVersionText) << '\n';
    }
    if (file_.is_open())
    {
        file_ << text << '\n';
        file_.flush();
    }
}

void SIM_CampaignDebugLog::Close()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    CloseLocked();
}

void SIM_CampaignDebugLog::CloseLocked()
{
    if (file_.is_open())
    {
        file_.close();
    }
    openFailed_ = false;
}
