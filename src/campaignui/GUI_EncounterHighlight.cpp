/*
 * Draws a small coloured warning box with text below a world on the campaign map. The constructor
 * loads both texts once, and whoever sets state picks which one Draw shows. Draw measures the box
 * on its first visible pass, then places it through BoxAt around the owner's current centre.
 */
#include "campaignui/GUI_EncounterHighlight.h"

#include "campaignui/GUI_Encounter.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"

GUI_EncounterHighlight::GUI_EncounterHighlight(GUI_Encounter* encounter) : owner(encounter)
{
    VLT_ASSERT(owner != nullptr);
    noShipsText = GetString("WARP_WARNING_NOSHIPSVIABLE");
    someShipsText = GetString("WARP_WARNING_SOMESHIPSVIABLE");
    visible = false;
}

GUIRect GUI_EncounterHighlight::BoxAt(float cx, float cy) const
{
    // With boxWidth 120 and a centre of (100, 200) the box runs from 40 to 160 across and from 220
    // to 240 down.
    return {static_cast<int>(cx - boxWidth / 2.0f), static_cast<int>(cy + 20.0f),
            static_cast<int>(cx + boxWidth / 2.0f), static_cast<int>(cy + 40.0f)};
}

void GUI_EncounterHighlight::Draw()
{
    if (state == Warning::Off || state == Warning::AllShips || owner == nullptr)
        return;
    const std::string& text = state == Warning::SomeShips ? someShipsText : noShipsText;
    fillColour = state == Warning::SomeShips ? 0xFF804000u : 0xFF800000u;
    LibTextRenderer& renderer = GetTextRenderer();
    renderer.SetFont("zekton16.dds", 16.0f);
    // A negative width means not measured yet. SetFont has to come first, because the text is
    // measured in the current font.
    if (boxWidth < 0.0f)
        boxWidth = static_cast<float>(renderer.GetTextWidth(text) + 20);
    const GUIRect box = BoxAt(owner->GetCentreX(), owner->GetCentreY());
    D3DEngine& engine = GetD3DEngine();
    engine.SetNormalBlending();
    const GRect area{box.left, box.top, box.right, box.bottom};
    engine.DrawFilledRect(fillColour, area);
    engine.DrawRect(0xFFC8C8C8u, area);
    renderer.DrawText(2, text, static_cast<float>(box.left), static_cast<float>(box.top - 2),
                      0xFFFFFFFFu, boxWidth);
    renderer.Flush();
}
