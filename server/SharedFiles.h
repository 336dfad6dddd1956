#pragma once
#include "OpenFile.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace vserver
{
// The stored files being sent (challenge files, thumbnails): each written once from the store
// to a folder of its own, from which every answer sends it by its own descriptor, the system
// copying it from its file cache to the socket. The server's memory then does not grow with
// the files being sent, however many and however slowly they are read. A file changed in the
// store is written anew to a temporary name and renamed into place, so an answer already
// under way still sends the file it opened, whole.
class SharedFiles
{
public:
    // The folder is emptied: what an earlier run left there may no longer be the store's.
    explicit SharedFiles(std::string folder);
    SharedFiles(const SharedFiles&) = delete;
    SharedFiles& operator=(const SharedFiles&) = delete;

    struct Found
    {
        OpenFile file;     // not open when there is no such file, or when busy
        bool busy = false; // the file could not be written to the folder
    };
    // The file under the key (letters, digits, '-', '_', '.', ':'), opened for one answer: as
    // written already, or written from what `load` gives (nothing when there is no such file).
    Found Open(const std::string& key, const std::function<std::optional<std::string>()>& load);
    // The file under the key has changed: answers opened from now on read it anew.
    void Forget(const std::string& key);

private:
    // Where the file under the key is written; empty for a key that is no file name.
    std::string PathOf(const std::string& key) const;

    std::string folder_;
    // Files are written one at a time, so answers asked for at once write a file once.
    std::mutex writeMutex_;
};
} // namespace vserver
