#pragma once
#include <string>
#include <string_view>

// The low-level steps of a save that must survive a crash as a whole set of files: plain
// writes without a flush each, one flush of the whole file system, flushed renames. The
// callers decide the order; these only do one step each and say whether it worked.
namespace platform
{
// Creates or truncates the file and writes the bytes; no flush. False on any failure.
bool WriteFileUnflushed(const std::string& path, std::string_view bytes);
// Writes the bytes and flushes the file itself to disk. False on any failure.
bool WriteFileFlushed(const std::string& path, std::string_view bytes);
// Flushes every written file of the file system that holds the path, in one call.
bool SyncFileSystemOf(const std::string& path);
// Flushes a folder's entries (renames and deletions in it).
bool SyncFolderEntries(const std::string& folder);
// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
} // namespace platform
