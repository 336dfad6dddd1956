#pragma once
#include <cstdint>
#include <string>

namespace vserver
{
// A regular file opened for reading, by its own descriptor: what it reads stays the file as it
// was opened, even when another is renamed into its place meanwhile. Closed with this object,
// unless its descriptor has been handed on.
class OpenFile
{
public:
    OpenFile() = default;
    // The file at the path; not open when there is none or it is not a regular file.
    static OpenFile Read(const std::string& path);
    ~OpenFile();
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    // The file's size when it was opened.
    std::uint64_t Size() const { return size_; }
    // Hands the descriptor on: this object no longer closes it.
    int Release();

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};
} // namespace vserver
