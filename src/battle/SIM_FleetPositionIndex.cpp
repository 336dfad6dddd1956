#include "battle/SIM_FleetPositionIndex.h"

#include "battle/SIM_Ship.h"

namespace
{
// Cells enough for a large map at the usual size; a larger map gets larger cells.
constexpr std::int64_t kMaxCells = 1 << 16;

std::int32_t CellsAlong(float extent, float size)
{
    const float n = std::ceil(extent / size);
    return n >= 1.0f ? static_cast<std::int32_t>(std::min(n, 4096.0f)) : 1;
}
} // namespace

void SIM_FleetPositionIndex::Prepare(const std::vector<SIM_Ship*>& listed,
                                     std::uint64_t listVersion, std::uint64_t settledStretch,
                                     float mapWidth, float mapHeight)
{
    if (built_ && builtVersion_ == listVersion && builtStretch_ == settledStretch &&
        builtCount_ == listed.size())
    {
        return;
    }
    float cell = kCellSize;
    while (static_cast<std::int64_t>(CellsAlong(mapWidth, cell)) * CellsAlong(mapHeight, cell) >
           kMaxCells)
    {
        cell *= 2.0f;
    }
    cellSize_ = cell;
    inverseCell_ = 1.0f / cell;
    columns_ = CellsAlong(mapWidth, cell);
    rows_ = CellsAlong(mapHeight, cell);
    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);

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
            ++classCounts_[shipClass];
        }
        if (ship.IsDecoy() || !std::isfinite(ship.x) || !std::isfinite(ship.y))
        {
            cellOf_[i] = static_cast<std::uint32_t>(cells); // not in a cell
            loose_.push_back(Entry{listed[i], static_cast<std::uint32_t>(i)});
            continue;
        }
        const std::size_t c =
            static_cast<std::size_t>(Row(ship.y)) * static_cast<std::size_t>(columns_) +
            static_cast<std::size_t>(Column(ship.x));
        cellOf_[i] = static_cast<std::uint32_t>(c);
        ++cellStart_[c + 1];
    }
    for (std::size_t c = 0; c < cells; ++c)
    {
        cellStart_[c + 1] += cellStart_[c];
    }
    entries_.assign(cellStart_[cells], Entry{});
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
    built_ = false;
}
