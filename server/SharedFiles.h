#pragma once
#include "OpenFile.h"

#include <chrono>
#include <functional>
#include <map>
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
//
// A file that cannot be written there (a full disk, a folder that cannot be written or is no
// folder) is no load to wait out: the host is told the path and the system's reason, once for
// each reason rather than for every download refused by it.
class SharedFiles
{
public:
    // Where the host is told; the server's standard error unless another is given.
    using Log = std::function<void(const std::string& line)>;
    // A reason already told is told again after this long, should it still hold.
    static constexpr std::chrono::hours kRetellAfter{1};

    // The folder is emptied: what an earlier run left there may no longer be the store's.
    explicit SharedFiles(std::string folder, Log log = {});
    SharedFiles(const SharedFiles&) = delete;
    SharedFiles& operator=(const SharedFiles&) = delete;

    struct Found
    {
        OpenFile file;           // not open when there is no such file, or when not sent now
        bool busy = false;       // written, but no descriptor could be had to send it
        bool unwritable = false; // it could not be written to the folder
    };
    // The file under the key (letters, digits, '-', '_', '.', ':'), opened for one answer: as
    // written already, or written from what `load` gives (nothing when there is no such file).
    Found Open(const std::string& key, const std::function<std::optional<std::string>()>& load);
    // The file under the key has changed: answers opened from now on read it anew.
    void Forget(const std::string& key);

private:
    // Where the file under the key is written; empty for a key that is no file name.
    std::string PathOf(const std::string& key) const;
    // Tells the host that the path could not be written for the system's reason (an errno),
    // unless that reason was told lately. Called with the write lock held.
    void TellUnwritable(const std::string& path, int reason);

    std::string folder_;
    Log log_;
    // Files are written one at a time, so answers asked for at once write a file once.
    std::mutex writeMutex_;
    // The reasons told, and when.
    std::map<int, std::chrono::steady_clock::time_point> told_;
};
} // namespace vserver
