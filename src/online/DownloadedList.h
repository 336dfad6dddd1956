#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class GTokenizer;

// The lists the server sends (high scores, a challenge's history) are comma lines marked "##";
// anything else in the file is the server's chatter. Both readers are bounded: a list file is
// read up to the list limit, a line is cut to the longest list line, and no more records are
// taken than the caller asks for.

// The list file's text, up to the list limit; nothing when it cannot be opened.
std::optional<std::string> ReadDownloadedList(const std::string& path);
// Hands each "##" record to take, with the marker read so the fields come next, until
// maxRecords were taken.
void ForEachListRecord(const std::string& text, std::size_t maxRecords,
                       const std::function<void(GTokenizer& fields)>& take);
