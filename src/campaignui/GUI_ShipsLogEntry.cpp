/*
 * Draws one row of the ship's log. The constructor uses the entry's kind to choose a title and a
 * cell of the shared icon sheet. Draw paints the background and icon itself but only queues its
 * texts in the owner's batch, so they appear when the owner draws that batch.
 */
#include "campaignui/GUI_ShipsLogEntry.h"

#include "campaign/SIM_CampaignShipsLog.h"
#include "campaignui/GUI_ShipsLog.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"

namespace
{
// What a kind of entry looks like: the string key of its title and its icon's texture coordinates,
// as fractions of the sheet.
struct Kind
{
    const char* title;
    float u0, v0, u1, v1;
};

// Indexed by the numeric value of entry.kind, so the order must match that enumeration. The sheet
// is a grid of four columns by two rows: index 4 wraps to the first cell of the second row.
constexpr Kind kKinds[] = {
    {"CAMP_LOGTITLE_CONSTRUCTION", 0.0f, 0.0f, 0.25f, 0.5f},
    {"CAMP_LOGTITLE_REPAIR", 0.25f, 0.0f, 0.5f, 0.5f},
    {"CAMP_LOGTITLE_HYPERSPACEJUMP", 0.5f, 0.0f, 0.75f, 0.5f},
    {"CAMP_LOGTITLE_BATTLE", 0.75f, 0.0f, 1.0f, 0.5f},
    {"CAMP_LOGTITLE_CAPTURED", 0.0f, 0.5f, 0.25f, 1.0f},
};
constexpr int kKindCount = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));
} // namespace

GUI_ShipsLogEntry::GUI_ShipsLogEntry(const SIM_CampaignShipLogEntry& entry, GUI_ShipsLog& owner)
    : entry(entry), owner(owner)
{
    takesMouse = false;
    swallowsClicks = false;
    frontOnClick = false;
    icon.SetTexture("logicons.dds");
    icon.width = icon.height = 50.0f;
    const int kind = static_cast<int>(entry.kind);
    // A kind outside the table keeps an empty title and shows the whole sheet instead of reading
    // past the array.
    if (kind >= 0 && kind < kKindCount)
    {
        const Kind& k = kKinds[kind];
        title = GetString(k.title);
        icon.SetTextureCoords(k.u0, k.v0, k.u1, k.v1);
    }
    else
    {
        icon.SetTextureCoords(0.0f, 0.0f, 1.0f, 1.0f);
    }
    icon.SetColor(255, 255, 255, 255);
}

void GUI_ShipsLogEntry::Draw()
{
    const GRect inset{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    GetD3DEngine().DrawFilledRect(0x20FFFFFFu, inset);
    icon.SetPosition(static_cast<float>(inset.left) + 27.0f,
                     static_cast<float>(rect.top + rect.bottom) / 2.0f);
    icon.Draw();
    icon.DrawBoundsOutline(0xFFC8C8C8u);
    // The icon is centred 27 px into the inset, so its 50 px width leaves 2 px on the left. In a
    // row starting at x = 0 it ends at 54 and the text begins at 64.
    const float iconRight = static_cast<float>(inset.left) + 27.0f + icon.width / 2.0f;
    const float top = static_cast<float>(rect.top);
    GUI_TextBatch& batch = owner.textBatch;
    batch.AddText(entry.turnText, iconRight + 10.0f, top, LibTextRenderer::AlignLeft, 0.0f, false);
    batch.AddText(title, static_cast<float>(rect.right) - 200.0f, top, LibTextRenderer::AlignRight,
                  190.0f, false);
    // The entry's text gets the width from its start to 10 px short of the row's right edge: in a
    // row from 0 to 455 that is 455 - 64 - 10 = 381 px.
    batch.AddText(entry.text, iconRight + 10.0f, top + 20.0f, LibTextRenderer::AlignLeft,
                  static_cast<float>(rect.right) - (iconRight + 10.0f) - 10.0f, true);
}
