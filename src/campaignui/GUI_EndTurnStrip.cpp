/*
 * Draws one world's entry in the end-of-turn log: picture, name and coloured change lines. The
 * constructor reads the lines and works out the strip's height, which the log needs for stacking.
 * The log then sets the rectangle and calls Layout before the strip is shown. When drawn, the name
 * goes through the live log's text batch, while the lines go straight to the renderer.
 */
#include "campaignui/GUI_EndTurnStrip.h"

#include <algorithm>

#include "campaign/SIM_CampaignAIManager.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFigures.h"
#include "campaign/SIM_CampaignTrackedValue.h"
#include "campaignui/GUI_EndTurnLog.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

GUI_EndTurnStrip::GUI_EndTurnStrip(SIM_CampaignEncounter* encounter) : world(encounter)
{
    VLT_ASSERT(world != nullptr);
    picture.width = 48.0f;
    picture.height = 48.0f;
    if (world)
    {
        picture.SetTexture(world->icon);
        VLT_ASSERT(world->aiManager != nullptr);
        // These pointers lead into the world's own data, so the world must outlive the strip.
        if (world->aiManager)
            threat = &world->aiManager->threat;
        loyalty = &world->loyalty;
    }
    threatLabel = GetString("ENDTURN_THREAT");
    loyaltyLabel = GetString("ENDTURN_LOYALTY");
    LibTextRenderer& text = GetTextRenderer();
    // BuildLines measures wrapped text in the current font, so the font is chosen first.
    if (text.IsInitialised())
        text.SetFont("zekton16.dds", 16.0f);
    BuildLines();
    // 20 px lie above the first line and 7 below the last. A text height of 48 gives 75, while 32
    // gives 59 and is raised to 62, the room the 48 px picture needs with its margins.
    stripHeight = std::max(static_cast<int>(27.0f + textHeight), kMinHeight);
}

void GUI_EndTurnStrip::BuildLines()
{
    lines.clear();
    colours.clear();
    textHeight = 0.0f;
    if (!world)
        return;
    const LibTextRenderer& text = GetTextRenderer();
    // The model's own lines: its loyalty and threat changes, then the world's change of hands.
    for (const SIM_CampaignFigures::LogLine& line : SIM_CampaignFigures::ReadLogEntry(*world).lines)
    {
        lines.push_back(line.text);
        // Each line gets exactly one colour at the same index; DrawLines relies on the two lists
        // having equal length.
        colours.push_back(line.good ? kGoodColour : kBadColour);
        if (text.IsInitialised())
            textHeight += text.GetWrappedTextHeight(lines.back(), kLineWidth);
    }
}

void GUI_EndTurnStrip::Layout()
{
    inner = {rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    picture.width = 48.0f;
    picture.height = 48.0f;
    // SetPosition takes the centre, hence the added 24, half the picture's size. With rect.left at
    // 100 the picture covers 107 to 155 and the text starts at 165.
    picture.SetPosition(static_cast<float>(inner.left + 5) + 24.0f,
                        static_cast<float>(inner.top + 5) + 24.0f);
    textLeft = static_cast<float>(inner.left + 5) + 48.0f + 10.0f;
}

void GUI_EndTurnStrip::DrawLines()
{
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
        return;
    float y = static_cast<float>(inner.top + 18);
    for (std::size_t i = 0; i < lines.size(); ++i)
        y = text.DrawWrappedTextStr(lines[i], textLeft, y, kLineWidth, colours[i]);
}

void GUI_EndTurnStrip::Draw()
{
    GetD3DEngine().DrawFilledRect(0x40FFFFFF,
                                  GRect{inner.left, inner.top, inner.right, inner.bottom});
    picture.Draw();
    if (GUI_EndTurnLog* log = GUI_EndTurnLog::Live(); log && world)
        log->textBatch.AddText(world->DisplayName(), textLeft, static_cast<float>(inner.top), 0,
                               0.0f, false);
    DrawLines();
}
