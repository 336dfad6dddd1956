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
        if (entry.wrapped)
            text.DrawWrappedTextStr(entry.text, entry.x, entry.y, entry.width, 0xFFFFFFFFu);
        else
            text.DrawText(entry.alignment, entry.text, entry.x, entry.y, 0xFFFFFFFFu, entry.width);
        text.Flush(revealCount);
    }
    entries.clear();
}
