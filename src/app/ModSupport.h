#pragma once
#include <string>
#include <vector>

class GFileList;

// Extra install folders (data/installs/*.txt) whose data folders are searched beside the
// game's own.
class ModSupport
{
public:
    ModSupport();

    void LoadInstallPaths();
    // Appends the files matching "<path>/<pattern>" of every install path to the list.
    void FindFilesInInstallPaths(GFileList* list, const std::string& pattern) const;
    // Appends the hull folders ("data/hulls/*.*") of every install path to the list.
    void FindHullFoldersInInstallPaths(GFileList* list) const;

    const std::vector<std::string>& InstallPaths() const { return installPaths_; }

private:
    std::vector<std::string> installPaths_;
};

ModSupport& GetModSupport();
