#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GConfigPosition.h"
#include "engine/GIniSection.h"

// A file of a campaign's save folder, read as outside data: a careless tool, a full disk or a
// copied folder may have damaged it. It is read whole in one go, never through a link, never
// from a FIFO or a device and never past its kind's cap. Every fault is one debug-log line
// naming the file and, where it can, the section and line. A value that cannot be a number
// damages the file (its campaign does not load, so nothing of it is saved back half read); a
// number out of its range is put at the nearest possible value with a line.
class SIM_CampaignFile
{
public:
    enum class Kind
    {
        Progress,
        Fleet,
        EnemyFleet,
        ShipLog,
        Opponents,
        Journal,
        Other,
    };

    // About a hundred times the largest file of the kind a long campaign writes.
    static std::int64_t SizeLimit(Kind kind);
    // The cap of a file by its place in the save folder ("fleets/fleet2.txt").
    static std::int64_t SizeLimit(const std::string& relativePath);
    static const char* KindName(Kind kind);

    SIM_CampaignFile(std::string path, Kind kind);

    // Reads the file. False when it is missing (no line: the caller knows whether that is
    // damage) or refused (a link, a FIFO, a device, a folder, oversized, unreadable: a line,
    // and the file counts as damaged).
    bool Read();
    bool Missing() const { return missing_; }
    const std::string& Bytes() const { return bytes_; }

    // Every section in file order, parsed once.
    const std::vector<GIniSection>& Sections();
    // The numbers of the lines with text before the first section, which no section reads.
    const std::vector<std::int32_t>& StrayLines();
    // The section of that name, with the pairs of any repeat of it after its own; null when
    // the file has none.
    const GIniSection* Find(const std::string& name);
    // The same, as a section with no pairs when the file has none: read, it gives every
    // key's fallback.
    const GIniSection& FindOrEmpty(const std::string& name);

    // One line naming the place; the file is damaged.
    void Damage(const GConfigPosition& where, std::string_view what);
    // One line naming the place; a value was put right and the file stays whole.
    void Note(const GConfigPosition& where, std::string_view what) const;
    bool Damaged() const { return damageCount_ > 0; }
    // How many faults were found so far: a part read whole adds none.
    int DamageCount() const { return damageCount_; }
    GConfigPosition FilePosition() const { return {path_, "", 0}; }

    // A whole number as the game writes one. Missing or empty: the fallback, no line. Any
    // other text: damage, and the fallback.
    int Whole(const GIniSection& section, std::string_view key, int fallback = 0);
    // The same, then put into lo..hi with a line.
    int WholeWithin(const GIniSection& section, std::string_view key, int lo, int hi,
                    int fallback = 0);
    // A count of records that each have a line of the section: read as Whole; a count below
    // 0 or beyond the section's lines is damage (false, with a line).
    bool CountWithin(const GIniSection& section, std::string_view key, int& count);
    // A number 0..4294967295 that the game can do without (a random seed). Missing or empty:
    // none, no line. Any other text: none, with a line; the file stays whole, and the caller
    // goes on without the number.
    std::optional<std::uint32_t> Unsigned32(const GIniSection& section, std::string_view key) const;
    // A decimal number as the game writes one ("%.2f"). Missing or empty: the fallback, no
    // line. "nan" or "inf": the fallback with a line. Any other text: damage.
    float Decimal(const GIniSection& section, std::string_view key, float fallback = 0.0f);
    // The same, then put into lo..hi with a line.
    float DecimalWithin(const GIniSection& section, std::string_view key, float lo, float hi,
                        float fallback = 0.0f);

    // The same rules for a field of a value (the parts between commas): the value's pair
    // names the place. False (damage) when the text is no such number.
    bool WholeField(const GIniSection& section, const GIniSection::Pair& pair,
                    std::string_view field, int& value);
    bool DecimalField(const GIniSection& section, const GIniSection::Pair& pair,
                      std::string_view field, float& value);

    // The pair with exactly this key, or null.
    static const GIniSection::Pair* FindPair(const GIniSection& section, std::string_view key);

private:
    bool Clamp(const GConfigPosition& where, std::string_view key, float& value, float lo,
               float hi) const;

    std::string path_;
    Kind kind_;
    std::string bytes_;
    std::vector<GIniSection> sections_;
    std::vector<std::int32_t> strayLines_;
    std::map<std::string, GIniSection, std::less<>> merged_;
    bool parsed_ = false;
    bool missing_ = false;
    int damageCount_ = 0;
};
