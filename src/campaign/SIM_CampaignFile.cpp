/*
 * Reads one file of a save folder under a size cap and hands out its sections and checked numbers.
 * Read must come first, since the bytes it fetches are parsed once, on the first request for a
 * section, and kept. Lookups go through Find, which joins repeated sections, and FindPair. The
 * number readers report bad text through Damage, which marks the file, or put a value right
 * through Note, which only logs. Callers can therefore read everything and ask Damaged at the end.
 */
#include "campaign/SIM_CampaignFile.h"

#include "engine/GPlayerFile.h"
#include "engine/NumberConversion.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kMiB = 1024 * kKiB;

bool StartsWith(const std::string& text, std::string_view head)
{
    // compare looks at no more characters than the text has, so a text shorter than the head is
    // simply unequal.
    return text.compare(0, head.size(), head.data(), head.size()) == 0;
}

std::string Shown(std::string_view text)
{
    // Enough to recognise the value; a line of the log stays one line.
    std::string shown(text.substr(0, 40));
    // Control characters would break the log line: a tab in "12\t3" is shown as "12?3". The cast
    // keeps bytes above 0x7f from counting as negative and so as below 0x20.
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c)
        { return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7f; },
        '?');
    return shown;
}

std::string Number(float value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}
} // namespace

std::int64_t SIM_CampaignFile::SizeLimit(Kind kind)
{
    switch (kind)
    {
    case Kind::Progress:
        // 200 worlds write about 50 KiB.
        return 4 * kMiB;
    case Kind::Fleet:
        // A fleet of a hundred ships with every module damaged writes well under 1 MiB.
        return 8 * kMiB;
    case Kind::EnemyFleet:
        return 4 * kMiB;
    case Kind::ShipLog:
        return 1 * kMiB;
    case Kind::Opponents:
        return 1 * kMiB;
    case Kind::Journal:
        return 4 * kMiB;
    case Kind::Other:
        break;
    }
    return 8 * kMiB;
}

// Fixed names must match whole, folders by their prefix with a forward slash: "fleets/fleet2.txt"
// gets the fleet cap of 8 MiB, or 8388608 bytes. A path that matches nothing gets the general cap.
// The path must be relative to the save folder, or no rule matches.
std::int64_t SIM_CampaignFile::SizeLimit(const std::string& relativePath)
{
    if (relativePath == "progress.txt")
        return SizeLimit(Kind::Progress);
    if (StartsWith(relativePath, "fleets/"))
        return SizeLimit(Kind::Fleet);
    if (StartsWith(relativePath, "enemyfleets/"))
        return SizeLimit(Kind::EnemyFleet);
    if (StartsWith(relativePath, "logs/"))
        return SizeLimit(Kind::ShipLog);
    if (relativePath == "opponents.ini")
        return SizeLimit(Kind::Opponents);
    return SizeLimit(Kind::Other);
}

const char* SIM_CampaignFile::KindName(Kind kind)
{
    switch (kind)
    {
    case Kind::Progress:
        return "campaign progress";
    case Kind::Fleet:
        return "campaign fleet";
    case Kind::EnemyFleet:
        return "AI fleet";
    case Kind::ShipLog:
        return "ship's log";
    case Kind::Opponents:
        return "opponent log";
    case Kind::Journal:
        return "save journal";
    case Kind::Other:
        break;
    }
    return "campaign";
}

SIM_CampaignFile::SIM_CampaignFile(std::string path, Kind kind)
    : path_(std::move(path)), kind_(kind)
{
}

bool SIM_CampaignFile::Read()
{
    const std::int64_t limit = SizeLimit(kind_);
    switch (platform::ReadPlainFile(path_, limit, bytes_))
    {
    case platform::PlainFileRead::Read:
        return true;
    case platform::PlainFileRead::Missing:
        // A missing file is not counted as damage here; a caller that needs the file reports it
        // itself, as SIM_CampaignFleet::Load does.
        missing_ = true;
        return false;
    case platform::PlainFileRead::NotPlain:
        Damage(FilePosition(), std::string("not a plain file (a link, a FIFO, a device or a "
                                           "folder); this ") +
                                   KindName(kind_) + " file is not read");
        return false;
    case platform::PlainFileRead::TooLarge:
        Damage(FilePosition(), std::string("more than the ") + std::to_string(limit) + " bytes a " +
                                   KindName(kind_) + " file may hold; not read");
        return false;
    case platform::PlainFileRead::Failed:
        break;
    }
    Damage(FilePosition(),
           std::string("cannot be read; this ") + KindName(kind_) + " file is not read");
    return false;
}

const std::vector<GIniSection>& SIM_CampaignFile::Sections()
{
    if (!parsed_)
    {
        // The parse happens once, even when it finds no sections. Pointers into the list stay good
        // afterwards because it is not filled again.
        parsed_ = true;
        sections_ = GIniSection::ParseAllSections(bytes_, path_, &strayLines_);
    }
    return sections_;
}

const std::vector<std::int32_t>& SIM_CampaignFile::StrayLines()
{
    // The stray lines are a by-product of the parse, so it has to have run before they are
    // returned.
    Sections();
    return strayLines_;
}

// Joins all sections of one name into a copy and caches it. With [config] holding a, and a later
// [config] holding b, the result has a, then b. Since FindPair takes the first match, a key given
// in both keeps the value of the earlier section. A name that is not found is not cached.
const GIniSection* SIM_CampaignFile::Find(const std::string& name)
{
    if (auto found = merged_.find(name); found != merged_.end())
    {
        return &found->second;
    }
    const GIniSection* first = nullptr;
    GIniSection merged;
    for (const GIniSection& section : Sections())
    {
        if (section.SectionName() != name)
        {
            continue;
        }
        if (!first)
        {
            first = &section;
            // Merging works on a copy, so Sections still shows each repeat separately.
            merged = section;
        }
        else
        {
            merged.AppendPairs(section);
        }
    }
    if (!first)
    {
        return nullptr;
    }
    // Map entries do not move when others are added, so the returned pointer stays good as long as
    // this object lives.
    return &merged_.emplace(name, std::move(merged)).first->second;
}

const GIniSection& SIM_CampaignFile::FindOrEmpty(const std::string& name)
{
    // One empty section is shared by all files; it is const, so no caller can fill it.
    static const GIniSection none;
    const GIniSection* found = Find(name);
    return found ? *found : none;
}

void SIM_CampaignFile::Damage(const GConfigPosition& where, std::string_view what)
{
    // The count only goes up, so a file once damaged stays so, whatever is read from it later.
    ++damageCount_;
    GPlayerFile::LogDamage(where, what);
}

void SIM_CampaignFile::Note(const GConfigPosition& where, std::string_view what) const
{
    GPlayerFile::LogDamage(where, what);
}

const GIniSection::Pair* SIM_CampaignFile::FindPair(const GIniSection& section,
                                                    std::string_view key)
{
    // With a repeated key the first pair wins.
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        if (pair.key == key)
        {
            return &pair;
        }
    }
    return nullptr;
}

int SIM_CampaignFile::Whole(const GIniSection& section, std::string_view key, int fallback)
{
    const GIniSection::Pair* pair = FindPair(section, key);
    if (!pair || pair->value.empty())
    {
        return fallback;
    }
    // The text is checked before it is parsed, so the parser sees only text that passed as a whole
    // number.
    if (!GPlayerFile::IsWholeNumber(pair->value))
    {
        Damage(section.PositionOf(*pair),
               "[" + std::string(key) + "] is not a whole number: " + Shown(pair->value));
        return fallback;
    }
    return ParseDecimalInt(pair->value);
}

int SIM_CampaignFile::WholeWithin(const GIniSection& section, std::string_view key, int lo, int hi,
                                  int fallback)
{
    // The fallback goes through the clamp as well: a missing key with fallback 0 and a range of
    // 1..5 gives 1, with a line. lo must not exceed hi, as std::clamp requires.
    const int value = Whole(section, key, fallback);
    const int kept = std::clamp(value, lo, hi);
    if (kept != value)
    {
        Note(section.PositionOfKey(key), "[" + std::string(key) + "] = " + std::to_string(value) +
                                             " is outside " + std::to_string(lo) + ".." +
                                             std::to_string(hi) + "; taken as " +
                                             std::to_string(kept));
    }
    return kept;
}

bool SIM_CampaignFile::CountWithin(const GIniSection& section, std::string_view key, int& count)
{
    // count is written even when the result is false, so a caller must not loop on it then. A
    // missing key gives 0, which passes. A count of 5 in a section of 3 pairs fails, which keeps a
    // damaged count from driving a huge loop or allocation.
    count = Whole(section, key);
    const std::size_t lines = section.Pairs().size();
    // The sign is tested first because a negative count cast to size_t would become a huge number.
    if (count >= 0 && static_cast<std::size_t>(count) <= lines)
    {
        return true;
    }
    Damage(section.PositionOfKey(key), "[" + std::string(key) + "] = " + std::to_string(count) +
                                           ", but the section holds " + std::to_string(lines) +
                                           " lines");
    return false;
}

std::optional<std::uint32_t> SIM_CampaignFile::Unsigned32(const GIniSection& section,
                                                          std::string_view key) const
{
    const GIniSection::Pair* pair = FindPair(section, key);
    if (!pair || pair->value.empty())
    {
        return std::nullopt;
    }
    const std::string& text = pair->value;
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Ten characters are the length of 4294967295, so longer text is refused, even with leading
    // zeros. "4294967296" fits the 64-bit value and falls to the range test; "12x" stops before
    // the end and is refused too.
    if (text.size() > 10 || text.front() < '0' || text.front() > '9' || error != std::errc() ||
        stop != end || value > 0xFFFFFFFFull)
    {
        Note(section.PositionOf(*pair),
             "[" + std::string(key) + "] is not a number 0..4294967295: " + Shown(text));
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

float SIM_CampaignFile::Decimal(const GIniSection& section, std::string_view key, float fallback)
{
    const GIniSection::Pair* pair = FindPair(section, key);
    if (!pair || pair->value.empty())
    {
        return fallback;
    }
    float value = fallback;
    // The result can be ignored: DecimalField writes value only on success, so the fallback stands
    // otherwise.
    DecimalField(section, *pair, pair->value, value);
    return value;
}

float SIM_CampaignFile::DecimalWithin(const GIniSection& section, std::string_view key, float lo,
                                      float hi, float fallback)
{
    float value = Decimal(section, key, fallback);
    // A fallback outside lo..hi is clamped too, with a line.
    Clamp(section.PositionOfKey(key), key, value, lo, hi);
    return value;
}

bool SIM_CampaignFile::Clamp(const GConfigPosition& where, std::string_view key, float& value,
                             float lo, float hi) const
{
    // Gives true when the value was changed. The equality test relies on a value that is not NaN,
    // which never equals itself; DecimalField stores no NaN from the file.
    const float kept = std::clamp(value, lo, hi);
    if (kept == value)
    {
        return false;
    }
    Note(where, "[" + std::string(key) + "] = " + Number(value) + " is outside " + Number(lo) +
                    ".." + Number(hi) + "; taken as " + Number(kept));
    value = kept;
    return true;
}

bool SIM_CampaignFile::WholeField(const GIniSection& section, const GIniSection::Pair& pair,
                                  std::string_view field, int& value)
{
    if (!GPlayerFile::IsWholeNumber(field))
    {
        // The line shows the pair's whole value, not just the field, so the bad part can be seen
        // among its neighbours. value keeps what the caller put in it.
        Damage(section.PositionOf(pair),
               "[" + pair.key + "] holds no whole number where one belongs: " + Shown(pair.value));
        return false;
    }
    value = ParseDecimalInt(field);
    return true;
}

bool SIM_CampaignFile::DecimalField(const GIniSection& section, const GIniSection::Pair& pair,
                                    std::string_view field, float& value)
{
    // Eight characters are enough to spot forms such as "-nan(ind)" or "-inf" in either case.
    // tolower gets an unsigned char because a negative argument is undefined.
    std::string lower(field.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos)
    {
        // What a float gone wrong prints; the game goes on with the fallback.
        Note(section.PositionOf(pair), "[" + pair.key + "] is not a finite number: " +
                                           Shown(pair.value) + "; taken as " + Number(value));
        // This counts as success: value still holds the caller's fallback, and the file is not
        // damaged.
        return true;
    }
    const float read = ParseDecimalFloat(field);
    // The finite test catches text that is well formed but reads as infinity. value is assigned
    // only after both tests pass.
    if (!GPlayerFile::IsDecimalNumber(field) || !std::isfinite(read))
    {
        Damage(section.PositionOf(pair),
               "[" + pair.key +
                   "] holds no decimal number where one belongs: " + Shown(pair.value));
        return false;
    }
    value = read;
    return true;
}
