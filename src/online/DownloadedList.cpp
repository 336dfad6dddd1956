/*
 * Loads a downloaded list into memory and walks its marked records, with a ceiling on each stage.
 * The tokenizer handed to the callback lives only for that call, so a callback must not keep a
 * reference to it.
 */
#include "online/DownloadedList.h"

#include <fstream>
#include <sstream>

#include "engine/GTokenizer.h"
#include "online/SIM_Server.h"

std::optional<std::string> ReadDownloadedList(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::string text;
    text.resize(SIM_Server::kListLimit);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the limit ends the read early; gcount then trims the unused zero bytes.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

void ForEachListRecord(const std::string& text, std::size_t maxRecords,
                       const std::function<void(GTokenizer& fields)>& take)
{
    std::istringstream in(text);
    std::string line;
    std::size_t taken = 0;
    while (taken < maxRecords && std::getline(in, line))
    {
        if (line.size() > SIM_Server::kMaxListLine)
        {
            line.resize(SIM_Server::kMaxListLine);
        }
        // The file is read in binary, so a CRLF line end leaves its carriage return on the last
        // field.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        // Skipped lines do not count towards maxRecords.
        if (line.rfind("##", 0) != 0)
        {
            continue;
        }
        GTokenizer fields;
        fields.Init(line, ',');
        fields.NextToken();
        take(fields);
        ++taken;
    }
}
