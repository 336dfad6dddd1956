#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/SIM_GridLayout.h"

class SIM_Ship;

// Where a fleet's listed ships stand, sorted into a grid over the map, so that a target
// search looks at the ships near it instead of walking the whole enemy fleet for every
// weapon and every AI.
//
// The index is a snapshot: it is built from the ships' live positions while the battle
// guarantees that no ship moves (after every ship's per-frame update, until the drawing pass
// is over; see SIM_Battle::PositionsSettled), and built again when the fleet's list changes.
// Decoys follow their projector during the module passes, so they are never placed in a cell:
// they, and ships at positions that are not finite, are visited by every search. Each entry
// carries the ship's place in the list, so searches break ties the way a walk of the list
// does and their answers never depend on the cells.
class SIM_FleetPositionIndex
{
public:
    struct Entry
    {
        SIM_Ship* ship = nullptr;
        std::uint32_t order = 0; // place in the fleet's list
    };

    static constexpr float kCellSize = 128.0f;

    // Makes the index match the listed ships, unless it already does for this settled
    // stretch and list version.
    void Prepare(const std::vector<SIM_Ship*>& listed, std::uint64_t listVersion,
                 std::uint64_t settledStretch, float mapWidth, float mapHeight);
    // Forgets the snapshot (the ships it points at may go).
    void Clear();

    // Visits every entry that may lie within reach of (x, y) on both axes, and more.
    template <class Fn> void ForEachNear(float x, float y, float reach, Fn&& fn) const
    {
        for (const Entry& entry : loose_)
        {
            fn(entry);
        }
        const SIM_GridLayout::Block block = layout_.Near(x, y, reach);
        for (std::int32_t row = block.r0; row <= block.r1; ++row)
        {
            VisitCells(row, block.c0, block.c1, fn);
        }
    }

    // Visits the entries from (x, y) outward, ring of cells by ring of cells. After each ring
    // that leaves cells unvisited, done(beyond) is asked whether to stop; beyond is at most
    // the squared distance from (x, y) of every ship not visited yet. (x, y) must be finite.
    template <class Visit, class Done>
    void ForEachOutward(float x, float y, Visit&& visit, Done&& done) const
    {
        for (const Entry& entry : loose_)
        {
            visit(entry);
        }
        const std::int32_t qc = layout_.Column(x);
        const std::int32_t qr = layout_.Row(y);
        const std::int32_t columns = layout_.Columns();
        const std::int32_t rows = layout_.Rows();
        const double cellSize = layout_.CellSize();
        for (std::int32_t ring = 0;; ++ring)
        {
            const std::int32_t c0 = qc - ring;
            const std::int32_t c1 = qc + ring;
            const std::int32_t r0 = qr - ring;
            const std::int32_t r1 = qr + ring;
            for (std::int32_t row = std::max(r0, 0); row <= std::min(r1, rows - 1); ++row)
            {
                if (row == r0 || row == r1)
                {
                    VisitCells(row, c0, c1, visit);
                    continue;
                }
                if (c0 >= 0)
                {
                    VisitCells(row, c0, c0, visit);
                }
                if (c1 < columns)
                {
                    VisitCells(row, c1, c1, visit);
                }
            }
            // The nearest a ship outside the visited block can be: its cell lies beyond one
            // of the block's sides that are not the map's border.
            double gap = -1.0;
            const auto side = [&gap](double distance)
            { gap = gap < 0.0 ? distance : std::min(gap, distance); };
            if (c0 > 0)
            {
                side(static_cast<double>(x) - static_cast<double>(c0) * cellSize);
            }
            if (c1 < columns - 1)
            {
                side(static_cast<double>(c1 + 1) * cellSize - static_cast<double>(x));
            }
            if (r0 > 0)
            {
                side(static_cast<double>(y) - static_cast<double>(r0) * cellSize);
            }
            if (r1 < rows - 1)
            {
                side(static_cast<double>(r1 + 1) * cellSize - static_cast<double>(y));
            }
            if (gap < 0.0)
            {
                return; // every cell visited
            }
            // Less a margin for the rounding of cells and of the callers' squared distances.
            const double margin =
                1.0 + (std::abs(static_cast<double>(x)) + std::abs(static_cast<double>(y))) * 1e-4;
            const double near = std::max(0.0, gap - margin);
            if (done(static_cast<float>(near * near * (1.0 - 1e-5))))
            {
                return;
            }
        }
    }

    // How many listed ships have a hull of that class (cruiser 0, frigate 1, fighter 2).
    std::uint32_t CountOfClass(std::size_t shipClass) const
    {
        return shipClass < classCounts_.size() ? classCounts_[shipClass] : 0;
    }
    std::size_t LooseCount() const { return loose_.size(); }

private:
    template <class Fn>
    void VisitCells(std::int32_t row, std::int32_t c0, std::int32_t c1, Fn& fn) const
    {
        if (row < 0 || row >= layout_.Rows() || cellStart_.empty())
        {
            return;
        }
        c0 = std::max(c0, 0);
        c1 = std::min(c1, layout_.Columns() - 1);
        if (c0 > c1)
        {
            return;
        }
        // The cells of a row lie side by side: one run of entries.
        const std::uint32_t first = cellStart_[layout_.Index(c0, row)];
        const std::uint32_t last = cellStart_[layout_.Index(c1, row) + 1];
        for (std::uint32_t i = first; i < last; ++i)
        {
            fn(entries_[i]);
        }
    }

    std::vector<std::uint32_t> cellStart_; // entries of cell i: [cellStart_[i], cellStart_[i+1])
    std::vector<Entry> entries_;
    std::vector<Entry> loose_;
    std::vector<std::uint32_t> cellOf_; // scratch of the build
    std::array<std::uint32_t, 3> classCounts_{};
    SIM_GridLayout layout_;
    std::uint64_t builtVersion_ = 0;
    std::uint64_t builtStretch_ = 0;
    std::size_t builtCount_ = 0;
    bool built_ = false;
};
