#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class SIM_Ship;
class SIM_TargetedModule;

// What each of a ship's targeted modules is, worked out once a ship rather than by a cast for
// every module in every pass of every frame (those casts grew with the fleets and took a large
// part of a big battle's frame). Kept in the ship's own order, so the passes that read it draw
// what they drew before in the order they drew it.
class GUI_ShipModuleKinds
{
public:
    enum Kind : std::uint16_t
    {
        BEAM = 1U << 0U,
        POINT_DEFENCE = 1U << 1U,
        SHIELD_SUPPORT = 1U << 2U,
        LIGHTNING = 1U << 3U,
        TARGET_PAINTER = 1U << 4U,
        ECM_SHOCK = 1U << 5U,
        ECM_BEAM = 1U << 6U,
        TRACTOR = 1U << 7U,
        LIMPET_LAUNCHER = 1U << 8U,
        KINETIC = 1U << 9U,
        BULLET = 1U << 10U,
    };

    struct Entry
    {
        SIM_TargetedModule* module = nullptr;
        std::uint16_t kinds = 0;

        bool Is(Kind kind) const { return (kinds & kind) != 0; }
        // The module as the class its kind names; only for a kind Is() holds.
        template <class Module> Module& As() const { return static_cast<Module&>(*module); }
    };

    // The ship's modules, looked at again only when it has gained one since the last call.
    const std::vector<Entry>& Of(const SIM_Ship& ship);
    // Whether any module of the ship (as last looked at) is of one of the kinds in the mask.
    bool HasAny(std::uint16_t mask) const { return (all_ & mask) != 0; }

    // The kinds kept by the ship's drawn ship, or null when it is drawn by something else.
    static GUI_ShipModuleKinds* Kept(const SIM_Ship& ship);
    // The kinds kept by the ship's drawn ship, else a list worked out now that lasts only
    // until the next call.
    static GUI_ShipModuleKinds& For(const SIM_Ship& ship);

private:
    std::vector<Entry> entries_;
    std::size_t seen_ = 0;
    bool looked_ = false;
    std::uint16_t all_ = 0;
};
