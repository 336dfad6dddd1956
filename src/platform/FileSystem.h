#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// File-system access with the rules the game's data expects: data names are
// case-insensitive and folder listings come back in a fixed order.
namespace platform
{
struct DirectoryEntry
{
    std::string name;
    bool isDirectory = false;
};

// Lists the entries of a folder whose names match the wildcard in the last path component.
// "*.*" matches every name (also names without a dot); "*" and "?" match case-insensitively.
// Results are sorted by name case-insensitively so load orders never depend on the file
// system. Dot names are returned too; callers filter. The folder part is resolved
// case-insensitively.
std::vector<DirectoryEntry> FindEntries(const std::string& pattern);

// Case-insensitive wildcard match of one name: "*" any run, "?" one character, and "*.*"
// every name.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// Data names are case-insensitive: backslashes become "/", and when the exact path does not
// exist each component is matched case-insensitively ("data/Foo.DDS" finds "data/foo.dds").
// Returns the path to open (the normalised input when nothing matches).
std::string ResolvePath(const std::string& path);

// What ReadPlainFile found.
enum class PlainFileRead
{
    Read,     // the bytes are the whole file
    Missing,  // nothing at the path
    NotPlain, // a link, a FIFO, a device, a socket or a folder: never opened or waited on
    TooLarge, // more than the limit: not read
    Failed,   // could not be opened or read
};
// Reads a plain file whole, as one read of at most limit bytes. A link at the path is not
// followed and a FIFO or device is not waited on (the path is taken exactly as given).
PlainFileRead ReadPlainFile(const std::string& path, std::int64_t limit, std::string& bytes);
// Whether a symbolic link stands at the path (a dangling one too).
bool IsLink(const std::string& path);

// Writes through AtomicFileWriter: a temporary file of its own beside the target, flushed,
// renamed into place, the folder flushed. False on any failure (the old file is kept).
// The mode is the new file's permission bits (less the umask).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0666);
} // namespace platform
