#pragma once
#include <string>
#include <string_view>
#include <vector>

// The low-level steps of a save that must survive a crash as a whole set of files: plain
// writes without a flush each, one batched flush of the written files, flushed renames. The
// callers decide the order; these only do one step each and say whether it worked.
namespace platform
{
// Creates or truncates the file and writes the bytes; no flush. False on any failure.
bool WriteFileUnflushed(const std::string& path, std::string_view bytes);
// As the one above, but the file must be new: anything already at the path, a link above all,
// makes them fail, so nothing is ever written through a link left there. The second also
// flushes the file itself to disk.
bool CreateFileUnflushed(const std::string& path, std::string_view bytes);
bool CreateFileFlushed(const std::string& path, std::string_view bytes);
// Flushes the given files' bytes to disk: writeback starts for all of them before the first
// wait, so the disk sees them as one batch. Cheaper than flushing the whole file system when
// others write to it too. False when a file could not be opened or flushed.
bool SyncFiles(const std::vector<std::string>& paths);
// Flushes a folder's entries (renames and deletions in it).
bool SyncFolderEntries(const std::string& folder);
// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
} // namespace platform
