/*
 * Builds the grid snapshot with a counting sort: one pass counts ships per cell, a running sum
 * turns counts into start positions, and a second pass drops each ship into its cell's run. The
 * searches in the header read the result through cellStart_ and loose_.
 */
#include "battle/SIM_FleetPositionIndex.h"

#include "battle/SIM_Ship.h"

void SIM_FleetPositionIndex::Prepare(const std::vector<SIM_Ship*>& listed,
                                     std::uint64_t listVersion, std::uint64_t settledStretch,
                                     float mapWidth, float mapHeight)
{
    // The map size is not compared, so it must not change while the list and the settled stretch
    // stay the same.
    if (built_ && builtVersion_ == listVersion && builtStretch_ == settledStretch &&
        builtCount_ == listed.size())
    {
        return;
    }
    // A larger map gets larger cells.
    layout_.Lay(mapWidth, mapHeight, kCellSize);
    const std::size_t cells = layout_.CellCount();

    // Counting sort by cell, keeping list order inside each cell.
    loose_.clear();
    classCounts_ = {};
    cellOf_.assign(listed.size(), 0);
    cellStart_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < listed.size(); ++i)
    {
        const SIM_Ship& ship = *listed[i];
        const auto shipClass = static_cast<std::size_t>(ship.GetHullClass());
        if (shipClass < classCounts_.size())
        {
            // Counted before the sorting below, so decoys and ships without a finite position are
            // included.
            ++classCounts_[shipClass];
        }
        if (ship.IsDecoy() || !std::isfinite(ship.x) || !std::isfinite(ship.y))
        {
            cellOf_[i] = static_cast<std::uint32_t>(cells); // not in a cell
            loose_.push_back(Entry{listed[i], static_cast<std::uint32_t>(i)});
            continue;
        }
        const std::size_t c = layout_.CellOf(ship.x, ship.y);
        cellOf_[i] = static_cast<std::uint32_t>(c);
        // Counted one slot ahead, so the sum below yields starts: cells with 2, 0 and 1 ships give
        // 0, 2, 2, 3.
        ++cellStart_[c + 1];
    }
    for (std::size_t c = 0; c < cells; ++c)
    {
        cellStart_[c + 1] += cellStart_[c];
    }
    entries_.assign(cellStart_[cells], Entry{});
    // A moving copy of the starts, since cellStart_ itself must stay intact for the searches.
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < listed.size(); ++i)
    {
        const std::uint32_t c = cellOf_[i];
        if (c < cells)
        {
            entries_[fill[c]++] = Entry{listed[i], static_cast<std::uint32_t>(i)};
        }
    }
    builtVersion_ = listVersion;
    builtStretch_ = settledStretch;
    builtCount_ = listed.size();
    built_ = true;
}

void SIM_FleetPositionIndex::Clear()
{
    entries_.clear();
    loose_.clear();
    cellStart_.clear();
    classCounts_ = {};
    // Forces the next Prepare to rebuild even if version, stretch and count still match.
    built_ = false;
}
