#pragma once
#include <string>
#include <vector>

#include "engine/GTimer.h"

// Texts typed out one character every 20 ms. Owners queue their texts every frame and set
// restart when a new text should be typed again from its beginning.
struct GUI_TextBatch
{
    static constexpr double kMillisecondsPerGlyph = 20.0;

    struct Entry
    {
        std::string text;
        float x = 0.0f;
        float y = 0.0f;
        int alignment = 0; // the text renderer's: 0 left, 1 right, 2 centred within the width
        float width = 0.0f;
        bool wrapped = false;
    };

    void AddText(const std::string& text, float x, float y, int alignment, float width,
                 bool wrapped);
    // Draws and removes every queued text.
    void Draw();
    void Release() { entries.clear(); }

    GTimer revealTimer;
    bool restart = false;
    // Glyphs shown of each text in the last Draw.
    int revealCount = 0;
    std::vector<Entry> entries;
};
