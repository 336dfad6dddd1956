#pragma once
#include <array>
#include <optional>
#include <string_view>

// The 22 kinds of explosion a hull's explosion list and the hit effects name.
enum class GUI_ExplosionType : int
{
    FRIGATE = 0,
    FRIGATEBREAKUP = 1,
    FIGHTER_DESTROYED = 2,
    FIGHTER_DESTROYED_LOD = 3,
    SMALL = 4,
    SMALL2 = 5,
    SMALL2LOD = 6,
    SMALL2BLACKSMOKE = 7,
    MEDIUM2 = 8,
    MEDIUM2_LOD = 9,
    STARTBREAKUP = 10,
    CRUISERDEBRIS = 11,
    FRIGATEDEBRIS = 12,
    DESTRUCTION_PLACED = 13,
    PLUMES = 14,
    ANGLED_DEBRIS = 15,
    SMALL_ANGLED_DEBRIS = 16,
    BLASTGLARE = 17,
    BLASTGLARESMALL = 18,
    SHIELDIMPACT_LOD = 19,
    SPARKBURST = 20,
    CRUISER_PLUMECENTER = 21,
};

struct GUI_ExplosionTypeRow
{
    std::string_view name;       // "" for rows no hull can name
    std::string_view configName; // "" for rows that fire no emitter group
};

inline constexpr int kExplosionTypeCount = 22;

const std::array<GUI_ExplosionTypeRow, kExplosionTypeCount>& ExplosionTypeTable();
const GUI_ExplosionTypeRow& ExplosionTypeRow(GUI_ExplosionType type);
// The row of that EXP_ name (an empty name is row 6); an unknown name ends the program.
GUI_ExplosionType GetExplosionTypeByName(std::string_view name);
// The same without ending the program: empty for a name no row carries.
std::optional<GUI_ExplosionType> FindExplosionType(std::string_view name);
