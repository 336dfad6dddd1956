#include "campaign/SIM_CampaignSaveSet.h"

#include "campaign/SIM_CampaignFile.h"
#include "campaign/SIM_CampaignSaveFaults.h"
#include "engine/ErrorFunctions.h"
#include "engine/GPlayerFile.h"
#include "platform/DurableFiles.h"
#include "platform/FileSystem.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kJournalHeader = "VELTRANE CAMPAIGN SAVE 1";
constexpr const char* kJournalEnd = "END";

bool Allowed(std::string_view operation, const std::string& path)
{
    return CampaignSaveFaultsHook()->BeforeFileOperation(operation, path);
}

bool EndsWith(const std::string& text, std::string_view tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail.data(), tail.size()) == 0;
}

// A path inside the save folder: relative, no "..", no empty part.
bool IsInsidePath(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find('\\') != std::string::npos || path.find("//") != std::string::npos)
    {
        return false;
    }
    // No control bytes: a NUL would end the path early, at a folder of the save.
    for (const unsigned char c : path)
    {
        if (c < 0x20 || c == 0x7f)
        {
            return false;
        }
    }
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
    {
        if (part == "." || part == "..")
        {
            return false;
        }
    }
    return true;
}

void Report(std::string_view step, const std::string& path)
{
    VLT_WARNING("Campaign save failed at " + std::string(step) + ": " + path);
}

// The first folder from the save folder down to the file's own (a path inside the folder)
// that is a link; empty when there is none.
std::string LinkedFolder(const std::string& folder, const std::string& path)
{
    std::string at = folder;
    if (platform::IsLink(at))
    {
        return at;
    }
    std::size_t start = 0;
    for (std::size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', start))
    {
        at += "/" + path.substr(start, slash - start);
        if (platform::IsLink(at))
        {
            return at;
        }
        start = slash + 1;
    }
    return {};
}

std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
} // namespace

SIM_CampaignSaveSet::SIM_CampaignSaveSet(std::string folder) : folder_(std::move(folder)) {}

void SIM_CampaignSaveSet::Put(const std::string& relativePath, std::string bytes)
{
    if (!IsInsidePath(relativePath))
    {
        VLT_WARNING("Campaign save refused a file outside its folder: " + relativePath);
        return;
    }
    files_[relativePath] = std::move(bytes);
}

void SIM_CampaignSaveSet::ReplaceAll(const std::string& relativePattern)
{
    if (IsInsidePath(relativePattern))
    {
        patterns_.push_back(relativePattern);
    }
}

void SIM_CampaignSaveSet::Remove(const std::string& relativePath)
{
    if (IsInsidePath(relativePath))
    {
        removals_.push_back(relativePath);
    }
}

bool SIM_CampaignSaveSet::Commit()
{
    written_ = 0;
    deleted_ = 0;
    if (!Recover(folder_))
    {
        return false;
    }
    std::error_code error;
    std::vector<Step> steps;
    std::vector<std::string> temporaries;
    auto abandon = [&](std::string_view step, const std::string& path)
    {
        Report(step, path);
        for (const std::string& temporary : temporaries)
        {
            fs::remove(temporary, error);
        }
        return false;
    };

    std::set<std::string> folders;
    for (const auto& [path, bytes] : files_)
    {
        const std::string full = folder_ + "/" + path;
        const std::string parent = ParentOf(full);
        if (folders.insert(parent).second)
        {
            // The save writes only into real folders of its own: a link in place of one
            // (the campaign's or a sub folder) would take the files elsewhere.
            if (const std::string linked = LinkedFolder(folder_, path); !linked.empty())
            {
                return abandon("a link in place of a folder", linked);
            }
            if (!fs::is_directory(parent, error) &&
                (!Allowed("create folder", parent) || !fs::create_directories(parent, error)))
            {
                return abandon("create folder", parent);
            }
        }
        std::string old;
        if (platform::ReadPlainFile(full, SIM_CampaignFile::SizeLimit(path), old) ==
                platform::PlainFileRead::Read &&
            old == bytes)
        {
            continue;
        }
        const std::string temporary = full + kTemporarySuffix;
        if (!Allowed("write", temporary))
        {
            return abandon("write", temporary);
        }
        // Created new, never through a link: Recover has cleared the old temporaries.
        if (!platform::CreateFileUnflushed(temporary, bytes))
        {
            return abandon("write", temporary);
        }
        temporaries.push_back(temporary);
        steps.push_back({true, path});
    }
    written_ = static_cast<int>(steps.size());

    std::set<std::string> doomed;
    for (const std::string& pattern : patterns_)
    {
        const std::string sub = ParentOf(pattern);
        for (const platform::DirectoryEntry& entry : platform::FindEntries(folder_ + "/" + pattern))
        {
            const std::string path = (sub == "." ? "" : sub + "/") + entry.name;
            if (!entry.isDirectory && entry.name.front() != '.' && !files_.count(path))
            {
                doomed.insert(path);
            }
        }
    }
    for (const std::string& path : removals_)
    {
        const fs::file_status status = fs::symlink_status(folder_ + "/" + path, error);
        if (!files_.count(path) && fs::exists(status) && !fs::is_directory(status))
        {
            doomed.insert(path);
        }
    }
    for (const std::string& path : doomed)
    {
        steps.push_back({false, path});
    }
    deleted_ = static_cast<int>(doomed.size());
    if (steps.empty())
    {
        return true;
    }

    // One batched flush of the new files and of the folders that list them, then the
    // journal that makes them the save.
    if (!Allowed("flush", folder_) || !platform::SyncFiles(temporaries))
    {
        return abandon("flush", folder_);
    }
    folders.insert(folder_);
    for (const std::string& parent : folders)
    {
        platform::SyncFolderEntries(parent);
    }
    std::string journal = std::string(kJournalHeader) + "\n";
    for (const Step& step : steps)
    {
        journal += (step.rename ? "R " : "D ") + step.path + "\n";
    }
    journal += std::string(kJournalEnd) + "\n";
    const std::string journalPath = folder_ + "/" + kJournalName;
    const std::string journalTemporary = journalPath + kTemporarySuffix;
    if (!Allowed("write journal", journalTemporary) ||
        !platform::CreateFileFlushed(journalTemporary, journal))
    {
        return abandon("write journal", journalTemporary);
    }
    temporaries.push_back(journalTemporary);
    if (!Allowed("place journal", journalPath))
    {
        return abandon("place journal", journalPath);
    }
    fs::rename(journalTemporary, journalPath, error);
    if (error)
    {
        return abandon("place journal", journalPath);
    }
    platform::SyncFolderEntries(folder_);

    // The new set is decided; what does not finish now, the next load finishes.
    return Apply(folder_, steps);
}

bool SIM_CampaignSaveSet::Apply(const std::string& folder, const std::vector<Step>& steps)
{
    std::error_code error;
    std::set<std::string> touched;
    for (const Step& step : steps)
    {
        const std::string full = folder + "/" + step.path;
        touched.insert(ParentOf(full));
        if (step.rename)
        {
            const std::string temporary = full + kTemporarySuffix;
            std::error_code missing;
            const fs::file_status status = fs::symlink_status(temporary, missing);
            if (!fs::exists(status))
            {
                continue; // renamed before an interruption
            }
            if (!fs::is_regular_file(status) || fs::is_directory(fs::symlink_status(full, missing)))
            {
                // Never a save's own: not moved into the save.
                VLT_WARNING("Campaign save left out a temporary it cannot place: " + temporary);
                fs::remove(temporary, error);
                error.clear();
                continue;
            }
            if (!Allowed("rename", full))
            {
                Report("rename", full);
                return false;
            }
            fs::rename(temporary, full, error);
        }
        else if (std::error_code missing; fs::is_directory(fs::symlink_status(full, missing)))
        {
            // A save deletes files only; a folder by that name stays, and the save goes on.
            VLT_WARNING("Campaign save left a folder it was to delete: " + full);
            continue;
        }
        else if (std::error_code missing; fs::exists(fs::symlink_status(full, missing)))
        {
            if (!Allowed("delete", full))
            {
                Report("delete", full);
                return false;
            }
            fs::remove(full, error);
        }
        if (error)
        {
            Report(step.rename ? "rename" : "delete", full);
            return false;
        }
    }
    for (const std::string& path : touched)
    {
        if (!Allowed("flush folder", path))
        {
            Report("flush folder", path);
            return false;
        }
        platform::SyncFolderEntries(path);
    }
    const std::string journalPath = folder + "/" + kJournalName;
    if (!Allowed("remove journal", journalPath) || !fs::remove(journalPath, error))
    {
        Report("remove journal", journalPath);
        return false;
    }
    platform::SyncFolderEntries(folder);
    return true;
}

bool SIM_CampaignSaveSet::ReadJournal(const std::string& path, std::vector<Step>& steps)
{
    std::string text;
    if (platform::ReadPlainFile(path, SIM_CampaignFile::SizeLimit(SIM_CampaignFile::Kind::Journal),
                                text) != platform::PlainFileRead::Read)
    {
        return false;
    }
    std::stringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kJournalHeader)
    {
        return false;
    }
    while (std::getline(lines, line))
    {
        if (line == kJournalEnd)
        {
            return true;
        }
        if (line.size() < 3 || (line[0] != 'R' && line[0] != 'D') || line[1] != ' ' ||
            !IsInsidePath(line.substr(2)))
        {
            return false;
        }
        steps.push_back({line[0] == 'R', line.substr(2)});
    }
    return false;
}

void SIM_CampaignSaveSet::RemoveTemporaries(const std::string& folder)
{
    std::error_code error;
    std::vector<fs::path> doomed;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        const bool temporary = EndsWith(it->path().filename().string(), kTemporarySuffix);
        if (it->is_symlink(error))
        {
            // A link is never followed into another folder; one by a temporary's name would
            // take the next save's bytes to its target, so it goes (the link, not its target).
            it.disable_recursion_pending();
            if (temporary)
            {
                doomed.push_back(it->path());
            }
            continue;
        }
        if (temporary && !it->is_directory(error))
        {
            doomed.push_back(it->path());
        }
    }
    for (const fs::path& path : doomed)
    {
        fs::remove(path, error);
    }
}

bool SIM_CampaignSaveSet::Recover(const std::string& folder)
{
    std::error_code error;
    if (platform::IsLink(folder))
    {
        // Renames and deletions through it would land in another folder.
        Report("a link in place of a folder", folder);
        return false;
    }
    if (!fs::is_directory(folder, error))
    {
        return true;
    }
    const std::string journalPath = folder + "/" + kJournalName;
    if (fs::exists(fs::symlink_status(journalPath, error)))
    {
        std::vector<Step> steps;
        if (ReadJournal(journalPath, steps))
        {
            if (!Apply(folder, steps))
            {
                return false;
            }
        }
        else
        {
            // A journal is only ever placed whole; one that does not read is damage from
            // outside, and the files it would name cannot be trusted.
            VLT_WARNING("Campaign save journal unreadable, ignored: " + journalPath);
            fs::remove(journalPath, error);
        }
    }
    RemoveTemporaries(folder);
    return true;
}

SIM_CampaignSaveSet::OpenedFolder SIM_CampaignSaveSet::OpenFolder(const std::string& folder)
{
    OpenedFolder opened;
    // The game makes these as real folders; a link in place of one would take the save's
    // reads and writes outside the user's folder.
    for (const char* sub : {"", "/fleets", "/logs", "/enemyfleets", "/deployments"})
    {
        if (platform::IsLink(folder + sub))
        {
            GPlayerFile::LogDamage({folder + sub, "", 0},
                                   "a link in place of a campaign folder; not loaded");
            return opened;
        }
    }
    opened.usable = true;
    if (!Recover(folder))
    {
        VLT_WARNING("Campaign save could not be completed, loading the one before: " + folder);
    }
    opened.map = ReadMapName(folder);
    return opened;
}

bool SIM_CampaignSaveSet::ReadSaveTime(const std::string& folder, std::time_t& when)
{
    // Last-access times are not kept on most systems here; the last save is what the player
    // means by "last played". A new campaign killed in its first save has a journal and no
    // progress.txt yet.
    std::error_code error;
    if (platform::IsLink(folder))
    {
        return false;
    }
    std::vector<Step> steps;
    const std::string journal = folder + "/" + kJournalName;
    const std::string progress = folder + "/progress.txt";
    const std::string& saved =
        fs::is_regular_file(fs::symlink_status(journal, error)) && ReadJournal(journal, steps)
            ? journal
            : progress;
    if (!fs::is_regular_file(fs::symlink_status(saved, error)))
    {
        return false;
    }
    const auto written = fs::last_write_time(saved, error);
    if (error)
    {
        return false;
    }
    when = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
    return true;
}

SIM_CampaignSaveSet::SaveSummary SIM_CampaignSaveSet::ReadSummary(const std::string& folder)
{
    SaveSummary summary;
    if (!platform::IsLink(folder))
    {
        // Where a whole journal waits to place a new progress.txt, that one is the save.
        std::error_code error;
        std::vector<Step> steps;
        std::string path = folder + "/progress.txt";
        const std::string journal = folder + "/" + kJournalName;
        if (fs::is_regular_file(fs::symlink_status(journal, error)) && ReadJournal(journal, steps))
        {
            for (const Step& step : steps)
            {
                if (step.rename && step.path == "progress.txt" &&
                    fs::exists(fs::symlink_status(path + kTemporarySuffix, error)))
                {
                    path += kTemporarySuffix;
                }
            }
        }
        SIM_CampaignFile progress(path, SIM_CampaignFile::Kind::Progress);
        if (progress.Read())
        {
            if (const GIniSection* config = progress.Find("config"))
            {
                summary.map = config->GetString("map");
                summary.outcome = config->GetString("outcome");
                summary.turn = progress.Whole(*config, "turn");
            }
        }
    }
    if (summary.map.empty())
    {
        summary.map = "spinwardcluster";
    }
    return summary;
}

std::string SIM_CampaignSaveSet::ReadMapName(const std::string& folder)
{
    return ReadSummary(folder).map;
}
