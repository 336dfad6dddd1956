#pragma once
#include <string>

// The player's folder the online files live under: one given (another captain's in the tests)
// or the game's user folder, asked for at each use since start-up makes it. While the game's
// is not known yet the answer is empty, and "" + "/web/..." would be a file at the
// filesystem's root: nothing is read there, and whoever writes gives up, the debug log naming
// the file and why (GDataSources::FolderToWrite).
class OnlineUserFolder
{
public:
    explicit OnlineUserFolder(std::string fixedFolder = {});

    // The folder, without a closing slash; empty when not known.
    std::string Folder() const;
    // "<folder>/<relative>"; empty when the folder is not known.
    std::string File(const std::string& relative) const;
    // The same, to write: empty when the folder is not known, and then the file must not be
    // written (the refusal is logged).
    std::string FileToWrite(const std::string& relative) const;

private:
    std::string fixedFolder_;
};
