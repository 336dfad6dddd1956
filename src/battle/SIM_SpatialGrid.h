#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// A uniform grid over the map that finds the items near a point without walking them all.
// Each item keeps a key (its cell and its place in the cell), so moving and removing cost
// O(1), and a move that stays in its cell touches nothing but the key; positions off the
// map (or not finite) fall into the border cells, so every position has a cell.
//
// The grid only narrows a search: a visit reaches every item whose cell was given a position
// in the square asked for, and some more. Callers test each visited item exactly (at its
// live position) and order what they keep by the order number each item carries, so an
// answer never depends on the cells or on the order of items inside a cell.
template <class T> class SIM_SpatialGrid
{
public:
    struct Key
    {
        std::int32_t cell = -1; // -1: not in the grid
        std::uint32_t index = 0;
    };
    struct Entry
    {
        T* item = nullptr;
        std::uint64_t order = 0;
        Key* key = nullptr;
    };

    SIM_SpatialGrid() { Layout(0.0f, 0.0f, 128.0f); }

    // Lays the grid over [0, width) x [0, height) in square cells of cellSize (larger when
    // the map would need too many); the items already in it wait in the first cell until
    // they are moved.
    void Layout(float width, float height, float cellSize)
    {
        std::vector<Entry> entries;
        for (std::vector<Entry>& cell : cells_)
        {
            entries.insert(entries.end(), cell.begin(), cell.end());
        }
        const auto count = [](float extent, float size)
        {
            const float n = std::ceil(extent / size);
            return n >= 1.0f ? static_cast<std::int32_t>(std::min(n, 4096.0f)) : 1;
        };
        cellSize_ = cellSize > 0.0f ? cellSize : 128.0f;
        while (static_cast<std::int64_t>(count(width, cellSize_)) * count(height, cellSize_) >
               kMaxCells)
        {
            cellSize_ *= 2.0f;
        }
        columns_ = count(width, cellSize_);
        rows_ = count(height, cellSize_);
        inverseCell_ = 1.0f / cellSize_;
        cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), {});
        for (Entry& entry : entries)
        {
            Place(entry, 0);
        }
    }

    void Insert(T& item, Key& key, std::uint64_t order, float x, float y)
    {
        Place(Entry{&item, order, &key}, CellOf(x, y));
    }

    // The item is now at (x, y): it changes cells when it left its own.
    void Move(Key& key, float x, float y)
    {
        const std::int32_t cell = CellOf(x, y);
        if (key.cell < 0 || cell == key.cell)
        {
            return;
        }
        const Entry moved = cells_[static_cast<std::size_t>(key.cell)][key.index];
        Remove(key);
        Place(moved, cell);
    }

    void Remove(Key& key)
    {
        if (key.cell < 0)
        {
            return;
        }
        std::vector<Entry>& cell = cells_[static_cast<std::size_t>(key.cell)];
        if (key.index + 1 != cell.size())
        {
            cell[key.index] = cell.back();
            cell[key.index].key->index = key.index;
        }
        cell.pop_back();
        key.cell = -1;
        key.index = 0;
    }

    // Visits (as fn(const Entry&)) every entry in the cells that overlap the square of half
    // side reach around (x, y): at least every item last placed or moved within reach of
    // (x, y) on both axes.
    template <class Fn> void ForEachNear(float x, float y, float reach, Fn&& fn) const
    {
        // A margin, so rounding in the caller's exact test can never lose a border cell.
        const float r = reach + 1.0f + std::abs(reach) * 1e-3f;
        const std::int32_t c0 = Column(x - r);
        const std::int32_t c1 = Column(x + r);
        const std::int32_t r0 = Row(y - r);
        const std::int32_t r1 = Row(y + r);
        for (std::int32_t row = r0; row <= r1; ++row)
        {
            for (std::int32_t column = c0; column <= c1; ++column)
            {
                for (const Entry& entry : cells_[Index(column, row)])
                {
                    fn(entry);
                }
            }
        }
    }

    float CellSize() const { return cellSize_; }
    std::int32_t Columns() const { return columns_; }
    std::int32_t Rows() const { return rows_; }

private:
    static constexpr std::int64_t kMaxCells = 1 << 16;

    void Place(const Entry& entry, std::int32_t cell)
    {
        std::vector<Entry>& list = cells_[static_cast<std::size_t>(cell)];
        entry.key->cell = cell;
        entry.key->index = static_cast<std::uint32_t>(list.size());
        list.push_back(entry);
    }
    static std::int32_t Clamp(float v, std::int32_t count)
    {
        // NaN and everything below the map go to the first cell, everything past it to the last.
        if (!(v >= 0.0f))
        {
            return 0;
        }
        const float last = static_cast<float>(count - 1);
        return v >= last ? count - 1 : static_cast<std::int32_t>(v);
    }
    std::int32_t Column(float x) const { return Clamp(std::floor(x * inverseCell_), columns_); }
    std::int32_t Row(float y) const { return Clamp(std::floor(y * inverseCell_), rows_); }
    std::size_t Index(std::int32_t column, std::int32_t row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }
    std::int32_t CellOf(float x, float y) const
    {
        return static_cast<std::int32_t>(Index(Column(x), Row(y)));
    }

    std::vector<std::vector<Entry>> cells_;
    float cellSize_ = 128.0f;
    float inverseCell_ = 1.0f / 128.0f;
    std::int32_t columns_ = 1;
    std::int32_t rows_ = 1;
};
