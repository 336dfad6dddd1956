#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/GUI_WindowBase.h"

// A legend under the statistics graph for what the key's damage kinds do not name: the
// fleets of the strength view, the weapons of the weapon view. Swatch, text and value per
// entry in equal cells of at least 160 pixels where its rows allow; a text too long for its
// cell ends in "..." and the value stays whole.
class GUI_GraphLegend : public GUI_WindowBase
{
public:
    struct Entry
    {
        std::string text;
        std::string value; // right-aligned in the cell, may be empty
        uint32_t colour = 0;
    };

    void SetEntries(std::vector<Entry> shown) { entries = std::move(shown); }
    static constexpr int kRowHeight = 20;

    void Draw() override;
    int Columns() const;

    std::vector<Entry> entries;
};
