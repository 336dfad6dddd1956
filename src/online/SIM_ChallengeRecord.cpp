/*
 * Turns one line of comma-separated text starting with "##" into a challenge record and back
 * again. Parse trims the line, splits it into views at commas outside quotes, converts the fields
 * into a local record and returns that only if each step succeeds, so a caller never sees a
 * half-filled one. FormatLine writes the same field order, so the two must change together. The
 * remaining methods work on a record already held: one refreshes its counters, the other remembers
 * whether its file exists.
 */
#include "online/SIM_ChallengeRecord.h"

#include "engine/ErrorFunctions.h"
#include "online/SIM_Server.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace
{
// Splits at commas outside double quotes; each field keeps its quotes. False when a quote
// is left open.
bool SplitFields(std::string_view line, std::vector<std::string_view>& fields)
{
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == '"')
        {
            // A quote only toggles the state, so ##,7,"a,b" gives three fields, the last being
            // "a,b" with its quotes. The fields are views into the line and must not outlive it.
            quoted = !quoted;
        }
        else if (line[i] == ',' && !quoted)
        {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last comma is always added, so an empty final field still counts.
    fields.push_back(line.substr(start));
    return !quoted;
}

// A text field written bare: no quotes in it.
bool BareText(std::string_view field, std::string& out)
{
    if (field.find('"') != std::string_view::npos)
    {
        return false;
    }
    out.assign(field);
    return true;
}

// A text field written in quotes: one pair around it and none inside.
bool QuotedText(std::string_view field, std::string& out)
{
    // The size test matters for a lone quote, which would otherwise pass as both the opening and
    // the closing one.
    if (field.size() < 2 || field.front() != '"' || field.back() != '"')
    {
        return false;
    }
    field = field.substr(1, field.size() - 2);
    return BareText(field, out);
}

bool Integer(std::string_view field, int& out)
{
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
    // The number must fill the whole field: "12x" stops at the x and fails, as do an empty field
    // and a value too large for int.
    return error == std::errc() && end == field.data() + field.size();
}

bool Rating(std::string_view field, float& out)
{
    const std::string text(field);
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // With empty text strtof stops at the start, which is also the end, hence the separate test.
    // Infinity and NaN are refused too.
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

std::string_view TrimEnd(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
    {
        text.remove_suffix(1);
    }
    return text;
}

// "20yy-m-d": the year from the third character on, unless the part is that short.
bool ReadDate(std::string_view date, int& year, int& month, int& day)
{
    year = month = day = 0;
    if (date.empty())
    {
        return true;
    }
    const std::size_t first = date.find('-');
    // Without the npos check, first + 1 would wrap to 0 and restart the search.
    const std::size_t second = first == std::string_view::npos ? first : date.find('-', first + 1);
    if (second == std::string_view::npos)
    {
        return false;
    }
    std::string_view yearPart = date.substr(0, first);
    if (yearPart.size() > 2)
    {
        // "2024" leaves 24, while "24" stays as it is.
        yearPart.remove_prefix(2);
    }
    return Integer(yearPart, year) && Integer(date.substr(first + 1, second - first - 1), month) &&
           Integer(date.substr(second + 1), day);
}
} // namespace

std::optional<SIM_ChallengeRecord> SIM_ChallengeRecord::Parse(std::string_view line)
{
    line = TrimEnd(line);
    if (!line.starts_with("##") || line.find_first_of("\r\n") != std::string_view::npos)
    {
        return std::nullopt;
    }
    std::vector<std::string_view> f;
    // The count is checked before any field is indexed below.
    if (!SplitFields(line, f) || f.size() != kFieldCount)
    {
        return std::nullopt;
    }
    SIM_ChallengeRecord r;
    int flag = 0;
    std::string date;
    // ReadDate comes last because it needs the text that f[11] puts into date.
    const bool ok = BareText(f[1], r.id) && BareText(f[2], r.sender) &&
                    BareText(f[3], r.recipient) && QuotedText(f[4], r.taunt) &&
                    Integer(f[5], flag) && Integer(f[6], r.victories) &&
                    Integer(f[7], r.acceptances) && Rating(f[8], r.difficultyRating) &&
                    Rating(f[9], r.enjoymentRating) && QuotedText(f[10], r.map) &&
                    BareText(f[11], date) && QuotedText(f[12], r.race) &&
                    BareText(TrimEnd(f[13]), r.parentId) && ReadDate(date, r.year, r.month, r.day);
    if (!ok || !SIM_Server::IsValidId(r.id) ||
        (!r.parentId.empty() && !SIM_Server::IsValidId(r.parentId)))
    {
        return std::nullopt;
    }
    r.flag = flag != 0;
    return r;
}

std::string SIM_ChallengeRecord::FormatLine() const
{
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "%d,%d,%d,%.2f,%.2f", flag ? 1 : 0, victories,
                  acceptances, static_cast<double>(difficultyRating),
                  static_cast<double>(enjoymentRating));
    char date[48];
    // The year is stored without its "20": 24 gives "2024". An unset date gives "200-0-0", which
    // ReadDate turns back into zeros.
    std::snprintf(date, sizeof date, "20%d-%d-%d", year, month, day);
    return "##," + id + "," + sender + "," + recipient + ",\"" + taunt + "\"," + numbers + ",\"" +
           map + "\"," + date + ",\"" + race + "\"," + parentId + "\n";
}

void SIM_ChallengeRecord::CopyCounters(const SIM_ChallengeRecord& from)
{
    VLT_ASSERT(from.id == id);
    acceptances = from.acceptances;
    victories = from.victories;
    flag = from.flag;
    difficultyRating = from.difficultyRating;
    enjoymentRating = from.enjoymentRating;
}

bool SIM_ChallengeRecord::HasLocalFile(const std::string& path)
{
    if (localFileState == kNotTested)
    {
        std::error_code ec;
        // The error_code overload does not throw; a failed query counts as no file. The answer is
        // kept, so later calls ignore their path until the state is kNotTested again.
        localFileState = std::filesystem::exists(path, ec) ? kLocalFile : kNoLocalFile;
    }
    return localFileState == kLocalFile;
}
