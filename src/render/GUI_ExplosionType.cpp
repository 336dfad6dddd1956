/*
 * Translates between explosion types, their names and their emitter configs through one constant
 * table. ExplosionTypeRow goes from type to row by index, while FindExplosionType scans the names
 * and turns the row index back into a type. Both directions depend on the rows standing in the
 * order of the enum values.
 */
#include "render/GUI_ExplosionType.h"

#include "engine/ErrorFunctions.h"

const std::array<GUI_ExplosionTypeRow, kExplosionTypeCount>& ExplosionTypeTable()
{
    // Too few rows would still compile and leave empty ones at the end, so add a row, its enum
    // value and the count together.
    static constexpr std::array<GUI_ExplosionTypeRow, kExplosionTypeCount> table{{
        {"EXP_FRIGATE", "exp_frigate"},
        {"EXP_FRIGATEBREAKUP", "exp_frigatebreakup"},
        {"EXP_FIGHTER_DESTROYED", "exp_fighter"},
        {"EXP_FIGHTER_DESTROYED_LOD", "exp_fighter_lod"},
        {"EXP_SMALL", "exp_small"},
        {"EXP_SMALL2", "exp_small2"},
        {"", "exp_small2lod"},
        {"", "exp_small2blacksmoke"},
        {"EXP_MEDIUM2", "exp_medium2"},
        {"", "exp_medium2_lod"},
        {"EXP_STARTBREAKUP", ""},
        {"EXP_CRUISERDEBRIS", ""},
        {"EXP_FRIGATEDEBRIS", ""},
        {"EXP_DESTRUCTION_PLACED", "exp_small"},
        {"EXP_PLUMES", ""},
        {"EXP_ANGLED_DEBRIS", "exp_angleddebris"},
        {"EXP_SMALL_ANGLED_DEBRIS", "exp_smallangleddebris"},
        {"EXP_BLASTGLARE", ""},
        {"EXP_BLASTGLARESMALL", ""},
        {"", "exp_shieldimpact_lod"},
        {"EXP_SPARKBURST", "exp_sparkburst"},
        {"EXP_CRUISER_PLUMECENTER", "exp_cruiser_plumecenter"},
    }};
    return table;
}

const GUI_ExplosionTypeRow& ExplosionTypeRow(GUI_ExplosionType type)
{
    // The index is not checked: type must be 0 to 21.
    return ExplosionTypeTable()[static_cast<std::size_t>(type)];
}

std::optional<GUI_ExplosionType> FindExplosionType(std::string_view name)
{
    const auto& table = ExplosionTypeTable();
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        // Exact, case-sensitive match, first row wins. Rows 7, 9 and 19 also have empty names and
        // cannot be reached from here.
        if (table[i].name == name)
        {
            return static_cast<GUI_ExplosionType>(i);
        }
    }
    return std::nullopt;
}

GUI_ExplosionType GetExplosionTypeByName(std::string_view name)
{
    if (const auto type = FindExplosionType(name))
    {
        return *type;
    }
    // No value is returned after this call, so the function relies on FatalError not returning.
    FatalError("GUI_Explosion", 228, "unknown explosion type");
}
