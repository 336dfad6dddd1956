#include "gui/GUI_TextBatch.h"

#include "engine/LibTextRenderer.h"

void GUI_TextBatch::AddText(const std::string& text, float x, float y, int alignment, float width,
                            bool wrapped)
{
    entries.push_back({text, x, y, alignment, width, wrapped});
}

void GUI_TextBatch::Draw()
{
    if (restart)
    {
        restart = false;
        revealTimer.Start();
        revealCount = 0;
    }
    else
    {
        revealTimer.Update();
        revealCount = static_cast<int>(revealTimer.accumulatedTime / kMillisecondsPerGlyph);
    }
    LibTextRenderer& text = GetTextRenderer();
    for (const Entry& entry : entries)
    {
        // A text typed out whole (no more glyphs than letters) needs no cut of its own, so the
        // texts already typed go to the device together.
        const bool typedOut = revealCount >= static_cast<int>(entry.text.size());
        if (!typedOut)
            text.Flush();
        if (entry.wrapped)
            text.DrawWrappedTextStr(entry.text, entry.x, entry.y, entry.width, 0xFFFFFFFFu);
        else
            text.DrawText(entry.alignment, entry.text, entry.x, entry.y, 0xFFFFFFFFu, entry.width);
        if (!typedOut)
            text.Flush(revealCount);
    }
    text.Flush();
    entries.clear();
}
