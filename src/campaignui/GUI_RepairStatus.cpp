/*
 * Draws one integrity bar: a dark backing, a black trough, a row of coloured segments, a grey
 * outline and a label. The constructor picks label and colour from the kind, while Draw reads
 * value afresh each time, so whoever owns the window just sets that field. The window takes no
 * mouse input.
 */
#include "campaignui/GUI_RepairStatus.h"

#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"

GUI_RepairStatus::GUI_RepairStatus(int statusKind) : kind(statusKind)
{
    takesMouse = false;
    swallowsClicks = false;
    // Another kind would keep the white default colour and an empty label.
    if (kind == kHull)
    {
        label = GetString("REPAIRSTATUS_HULL");
        red = 33;
        green = 147;
        blue = 33;
    }
    else if (kind == kArmour)
    {
        label = GetString("REPAIRSTATUS_ARMOR");
        red = 197;
        green = 99;
        blue = 3;
    }
    segment.SetTexture("campaign_repair_status.dds");
    segment.width = 6.0f;
}

void GUI_RepairStatus::Draw()
{
    D3DEngine& engine = GetD3DEngine();
    engine.DrawFilledRect(0x80000000u, GRect{rect.left, rect.top, rect.right, rect.bottom});
    const GRect bar{rect.right - 357, rect.top + 5, rect.right - 5, rect.bottom - 2};
    engine.DrawFilledRect(0xFF000000u, bar);
    const GRect fill{bar.left, bar.top,
                     bar.left + static_cast<int>(static_cast<float>(bar.right - bar.left) * value),
                     bar.bottom};
    segment.height = static_cast<float>(fill.bottom - fill.top - 3);
    segment.SetColor(alpha, red, green, blue);
    // Fractions of a segment are dropped: 0.75 gives 37 of 50.
    const int count = SegmentCount(value);
    for (int i = 0; i < count; ++i)
    {
        // Positions are centres. Segments 6 px wide at a 7 px step leave 1 px gaps, and the
        // fiftieth, centred 348 px in, still fits the 352 px trough.
        segment.SetPosition(static_cast<float>(fill.left + 5 + 7 * i),
                            static_cast<float>((fill.top + fill.bottom) / 2));
        segment.Draw();
    }
    engine.DrawRect(0xFFC8C8C8u, bar);
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
        return;
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft, label, static_cast<float>(rect.left + 5),
                  static_cast<float>(rect.top), 0xFFFFFFFFu);
}
