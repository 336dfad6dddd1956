#pragma once
#include <cstdint>
#include <vector>

#include "battle/SIM_GridLayout.h"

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
        layout_.Lay(width, height, cellSize);
        cells_.assign(layout_.CellCount(), {});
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
        const SIM_GridLayout::Block block = layout_.Near(x, y, reach);
        for (std::int32_t row = block.r0; row <= block.r1; ++row)
        {
            for (std::int32_t column = block.c0; column <= block.c1; ++column)
            {
                for (const Entry& entry : cells_[layout_.Index(column, row)])
                {
                    fn(entry);
                }
            }
        }
    }

private:
    void Place(const Entry& entry, std::int32_t cell)
    {
        std::vector<Entry>& list = cells_[static_cast<std::size_t>(cell)];
        entry.key->cell = cell;
        entry.key->index = static_cast<std::uint32_t>(list.size());
        list.push_back(entry);
    }
    std::int32_t CellOf(float x, float y) const
    {
        return static_cast<std::int32_t>(layout_.CellOf(x, y));
    }

    std::vector<std::vector<Entry>> cells_;
    SIM_GridLayout layout_;
};
