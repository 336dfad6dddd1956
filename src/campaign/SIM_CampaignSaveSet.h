#pragma once
#include <ctime>
#include <map>
#include <string>
#include <vector>

// Writes a campaign's save folder as one set: after a kill, a full disk or an error at any
// moment the folder holds either the whole old save or the whole new one.
//
// Every changed file is written under a temporary name, the file system is flushed once,
// then one journal lists the renames and deletions that turn the old set into the new one.
// Once the journal is in place the new set is decided: the renames and deletions are
// applied and the journal removed. A load that finds a journal completes it first
// (Recover); temporary files without a journal are left-overs of a save that never reached
// its journal, and go.
class SIM_CampaignSaveSet
{
public:
    static constexpr const char* kJournalName = "save.journal";
    static constexpr const char* kTemporarySuffix = ".saving";

    explicit SIM_CampaignSaveSet(std::string folder);

    // A file of the new set, by its path inside the folder ("fleets/fleet2.txt").
    void Put(const std::string& relativePath, std::string bytes);
    // Every existing file of a sub folder that matches the pattern ("fleets/*.txt") and is
    // not part of the new set is deleted with it.
    void ReplaceAll(const std::string& relativePattern);
    // One file that leaves the save with this set (a destroyed ship's log).
    void Remove(const std::string& relativePath);

    // Writes the set; false (with a debug-log line naming the step and the file) when it
    // failed before the new set was decided: the old set is then untouched.
    bool Commit();

    // Completes an interrupted save of the folder, or clears away its left-overs. False
    // when a journal was found and could not be applied (the next try completes it), or when
    // the folder is a link (nothing is done through it).
    static bool Recover(const std::string& folder);

    // A campaign folder opened for a load.
    struct OpenedFolder
    {
        // False when the folder or one of its sub folders is a link (a line names it): the
        // campaign is not loaded.
        bool usable = false;
        // The map its progress.txt names; "spinwardcluster" when it names none.
        std::string map;
    };
    // Refuses a linked folder, completes an interrupted save (a line when it cannot, and the
    // save before is loaded) and reads what the load needs first.
    static OpenedFolder OpenFolder(const std::string& folder);
    // When the folder's save was last written, changing nothing in it: a journal that makes
    // a new save counts as that save. False when the folder holds no save or is a link.
    static bool ReadSaveTime(const std::string& folder, std::time_t& when);
    // The map the folder's save names, changing nothing in it ("spinwardcluster" when it
    // names none or cannot be read).
    static std::string ReadMapName(const std::string& folder);
    // What the loader lists of a save, changing nothing in it: its map (as ReadMapName), how
    // it ended ("victory", "defeat", or empty while it goes on) and its turn.
    struct SaveSummary
    {
        std::string map;
        std::string outcome;
        int turn = 0;
    };
    static SaveSummary ReadSummary(const std::string& folder);

    // How many files the last Commit wrote and deleted (unchanged files are not written).
    int WrittenCount() const { return written_; }
    int DeletedCount() const { return deleted_; }

private:
    struct Step
    {
        bool rename = false; // false: delete
        std::string path;    // inside the folder
    };
    static bool Apply(const std::string& folder, const std::vector<Step>& steps);
    static bool ReadJournal(const std::string& path, std::vector<Step>& steps);
    static void RemoveTemporaries(const std::string& folder);

    std::string folder_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> patterns_;
    std::vector<std::string> removals_;
    int written_ = 0;
    int deleted_ = 0;
};
