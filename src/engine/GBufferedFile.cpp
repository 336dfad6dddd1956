/*
 * Reads a file into memory in one go and then hands out its lines from a moving position. Loading
 * and assigning both start by dropping the old contents, so a failed load leaves an empty buffer
 * that is already at its end. The end flag is kept in step with the position and is what stops the
 * reading of lines.
 */
#include "engine/GBufferedFile.h"

#include "engine/GDebugLog.h"
#include "platform/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <new>

namespace
{
// The line names the file, so a missing one can be told from another in the log.
void LogOpenFailure(const std::string& path)
{
    std::string line = "GBufferedFile failed to open file";
    if (!path.empty())
        line += ": " + path;
    GetDebugLog().WriteLine(line);
}
} // namespace

void GBufferedFile::Reset()
{
    data_.clear();
    // Clearing alone would keep the old file's memory allocated.
    data_.shrink_to_fit();
    position_ = 0;
    atEnd_ = true;
}

bool GBufferedFile::Load(const std::string& path, std::int64_t sizeLimit)
{
    Reset();
    // An empty path is logged here and again at the open check below, which is what returns false.
    if (path.empty())
    {
        GetDebugLog().LogError("GBufferedFile invalid file path");
    }

    std::string resolved = path.empty() ? std::string() : platform::ResolvePath(path);
    std::error_code ec;
    std::ifstream in;
    // Folders and devices are not files the game can read.
    if (!resolved.empty() && std::filesystem::is_regular_file(resolved, ec))
    {
        in.open(resolved, std::ios::binary);
    }
    if (!in.is_open())
    {
        LogOpenFailure(path);
        return false;
    }

    in.seekg(0, std::ios::end);
    std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    // A stream that cannot tell its position gives -1, which must not reach the conversion to an
    // unsigned size.
    if (length < 0)
    {
        LogOpenFailure(path);
        return false;
    }
    if (length > sizeLimit || length > kMaxFileSize)
    {
        GetDebugLog().LogError("GBufferedFile File size > 1 gig");
        return false;
    }
    try
    {
        data_.resize(static_cast<std::size_t>(length));
    }
    catch (const std::bad_alloc&)
    {
        Reset();
        GetDebugLog().LogError("Failed to allocate GBufferedFile data");
        return false;
    }
    in.read(data_.data(), length);
    // A file that shrank while being read keeps what arrived.
    data_.resize(static_cast<std::size_t>(in.gcount()));
    position_ = 0;
    // An empty file loads successfully but is at its end at once, so the first ReadLine gives
    // false.
    atEnd_ = data_.empty();
    return true;
}

void GBufferedFile::Assign(std::string_view bytes)
{
    Reset();
    data_.assign(bytes.begin(), bytes.end());
    atEnd_ = data_.empty();
}

bool GBufferedFile::ReadLine(std::string& line, std::size_t maxLength)
{
    line.clear();
    if (atEnd_)
    {
        return false;
    }
    std::size_t pos = static_cast<std::size_t>(position_);
    const std::size_t size = data_.size();
    std::size_t start = pos;
    std::size_t end = size;  // end of the line's text
    std::size_t next = size; // first byte of the following line
    for (; pos < size; ++pos)
    {
        if (data_[pos] == '\n')
        {
            end = pos;
            next = pos + 1;
            break;
        }
        // The bounds test keeps a carriage return in the last byte from reading past the data; it
        // stays part of the line.
        if (data_[pos] == '\r' && pos + 1 < size && data_[pos + 1] == '\n')
        {
            end = pos;
            next = pos + 2;
            break;
        }
    }
    // The cut shortens the text alone, while the position still moves to the next line. With
    // "a\r\nb" the first call gives "a" and moves to 3, the second gives "b" and reaches the end
    // at 4.
    line.assign(data_.data() + start, std::min(end - start, maxLength));
    position_ = static_cast<std::int32_t>(next);
    // A line feed in the last byte ends the data, so "a\n" is one line with no empty one after it.
    atEnd_ = next >= size;
    return true;
}
