#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/GUI_WindowBase.h"

// A legend under the statistics graph for what the key's damage kinds do not name: the
// fleets of the strength view, the weapons of the weapon view. Swatch and text per entry, in
// two rows of equal cells; a text too long for its cell ends in "...".
class GUI_GraphLegend : public GUI_WindowBase
{
public:
    struct Entry
    {
        std::string text;
        uint32_t colour = 0;
    };

    void SetEntries(std::vector<Entry> shown) { entries = std::move(shown); }
    void Draw() override;

    std::vector<Entry> entries;
};
