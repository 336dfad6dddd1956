#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A whole file held in memory and consumed line by line by the config-text reader.
class GBufferedFile
{
public:
    // The largest file accepted: one GiB exactly.
    static constexpr std::int64_t kMaxFileSize = 1073741824;

    // Reads the whole file (name resolved case-insensitively). False, with a log line, when the
    // path is empty, the file cannot be opened, is larger than sizeLimit or cannot be held.
    bool Load(const std::string& path, std::int64_t sizeLimit = kMaxFileSize);
    // Holds bytes read elsewhere, to be consumed line by line as a loaded file is.
    void Assign(std::string_view bytes);

    // The next line without its line end (a line feed, or a carriage return directly followed
    // by a line feed; a lone carriage return is an ordinary character). At most maxLength
    // characters are kept; the rest of a longer line is skipped. False at the end.
    bool ReadLine(std::string& line, std::size_t maxLength);

    bool AtEnd() const { return atEnd_; }
    std::string_view Data() const { return {data_.data(), data_.size()}; }

private:
    void Reset();

    std::vector<char> data_;
    std::int32_t position_ = 0;
    bool atEnd_ = true;
};
