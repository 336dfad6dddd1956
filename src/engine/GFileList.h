#pragma once
#include <string>
#include <vector>

// Collects the names of files or folders matching wildcard patterns. Searches append, so
// several patterns can be gathered into one list. Names beginning with "." are skipped.
class GFileList
{
public:
    // Every entry (file or folder) that matches.
    void FindFiles(const std::string& pattern);
    // Only the folders that match.
    void FindDirectories(const std::string& pattern);

    // With the prefix on (the default) each name is stored as the pattern's text before its
    // first "*" followed by the entry name, e.g. "data/ships/*.txt" gives "data/ships/a.txt";
    // with it off, the entry name alone.
    void SetUsePrefix(bool use) { usePrefix_ = use; }
    // The prefix of the last search made with the prefix on.
    const std::string& Prefix() const { return prefix_; }

    std::vector<std::string>& Names() { return names_; }

private:
    void Find(const std::string& pattern, bool directoriesOnly);

    std::vector<std::string> names_;
    std::string prefix_;
    bool usePrefix_ = true;
};
