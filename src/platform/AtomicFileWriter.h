#pragma once
#include <string>
#include <string_view>

namespace platform
{
// Writes a file so that a crash or kill at any moment leaves either the old file or the
// whole new one. The bytes go to a temporary file of its own beside the target (a name
// left over by a killed run never blocks it); Commit flushes that file to disk, renames
// it over the target and flushes the folder. Until the rename the old file is untouched,
// and a writer destroyed without Commit removes its temporary file.
class AtomicFileWriter
{
public:
    // Creates the temporary file with the given permission bits (less the umask); IsOpen()
    // tells whether that worked. Private files (an account id) pass 0600.
    explicit AtomicFileWriter(const std::string& targetPath, unsigned mode = 0666);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // False once any write has failed.
    bool Write(std::string_view bytes);
    // Flushes and closes the temporary file without renaming it, so a caller can check
    // what arrived (at TemporaryPath()) before it replaces the target. False on failure.
    bool Finish();
    // Finishes when needed, then renames into place and flushes the folder. True only when
    // the flush, the close, the rename and the folder flush all succeeded; on any failure
    // false, with the old target in place (put back when the folder flush failed).
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

    const std::string& TemporaryPath() const { return temporary_; }

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
    bool finished_ = false;
    bool committed_ = false;
};

// The steps of a save, for tests that make one of them fail as a full disk would.
enum class AtomicWriteStep
{
    None,
    Write,
    Flush,
    Close,
    Rename,
    FolderFlush,
};
// Every writer fails at that step until None is injected again.
void InjectAtomicWriteFault(AtomicWriteStep step);

// True for a name that the writer gives its temporary files ("<name>.tmp<digits>-<digits>"
// with an optional "-<hex>" retry suffix).
bool IsAtomicTemporaryName(std::string_view fileName);

// Removes, below the folder (not following symbolic links), every temporary file that a
// killed save or download left behind and that is at least minimumAgeSeconds old, so a
// save still running in another copy of the game is left alone. Returns how many went.
int RemoveStaleTemporaryFiles(const std::string& folder, long minimumAgeSeconds);
} // namespace platform
