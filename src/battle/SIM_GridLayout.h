#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

// How the battle's grids cut the map into square cells, and which cell holds a position.
// Positions off the map (or not finite) fall into the border cells, so every position has a
// cell. Shared, so that every grid agrees on cells and on the blocks a search visits.
class SIM_GridLayout
{
public:
    // The cells a search around a point walks: columns c0..c1 and rows r0..r1, inclusive.
    struct Block
    {
        std::int32_t c0 = 0;
        std::int32_t c1 = 0;
        std::int32_t r0 = 0;
        std::int32_t r1 = 0;
    };

    // Lays the cells over [0, width) x [0, height), of cellSize (128 when not positive), larger
    // when the map would need too many.
    void Lay(float width, float height, float cellSize)
    {
        cellSize_ = cellSize > 0.0f ? cellSize : 128.0f;
        while (static_cast<std::int64_t>(CellsAlong(width, cellSize_)) *
                   CellsAlong(height, cellSize_) >
               kMaxCells)
        {
            cellSize_ *= 2.0f;
        }
        columns_ = CellsAlong(width, cellSize_);
        rows_ = CellsAlong(height, cellSize_);
        inverseCell_ = 1.0f / cellSize_;
    }

    std::int32_t Column(float x) const { return Clamp(std::floor(x * inverseCell_), columns_); }
    std::int32_t Row(float y) const { return Clamp(std::floor(y * inverseCell_), rows_); }
    std::size_t Index(std::int32_t column, std::int32_t row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }
    std::size_t CellOf(float x, float y) const { return Index(Column(x), Row(y)); }
    std::size_t CellCount() const
    {
        return static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    }

    // The cells that overlap the square of half side reach around (x, y): at least the cell
    // of every position within reach of (x, y) on both axes.
    Block Near(float x, float y, float reach) const
    {
        // A margin, so rounding in the caller's exact test can never lose a border cell.
        const float r = reach + 1.0f + std::abs(reach) * 1e-3f;
        return Block{Column(x - r), Column(x + r), Row(y - r), Row(y + r)};
    }

    float CellSize() const { return cellSize_; }
    std::int32_t Columns() const { return columns_; }
    std::int32_t Rows() const { return rows_; }

private:
    // Cells enough for a large map at the usual size.
    static constexpr std::int64_t kMaxCells = 1 << 16;

    static std::int32_t CellsAlong(float extent, float size)
    {
        const float n = std::ceil(extent / size);
        return n >= 1.0f ? static_cast<std::int32_t>(std::min(n, 4096.0f)) : 1;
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

    float cellSize_ = 128.0f;
    float inverseCell_ = 1.0f / 128.0f;
    std::int32_t columns_ = 1;
    std::int32_t rows_ = 1;
};
