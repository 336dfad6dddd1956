#include "render/GUI_ShipNameOverlay.h"

#include "battle/SIM_Ship.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibFont.h"
#include "engine/LibTextRenderer.h"
#include "gui/BoxDrawing.h"

namespace
{
GOrderedRegistry<GUI_ShipNameOverlay>& Labels()
{
    static GOrderedRegistry<GUI_ShipNameOverlay> labels;
    return labels;
}

// The name's width in the label's font. Ships are built in the middle of frames (decoys,
// survival waves), so whatever font the frame had selected is put back.
int NameWidth(const std::string& name)
{
    LibTextRenderer& text = GetTextRenderer();
    const LibFont* previous = text.CurrentFont();
    const std::string previousName = previous != nullptr ? previous->Name() : std::string();
    const float previousSize = text.CurrentSize();
    text.SetFont("zekton16.dds", 16.0f);
    const int width = text.GetTextWidth(name);
    if (!previousName.empty())
    {
        text.SetFont(previousName, previousSize);
    }
    return width;
}
} // namespace

const GOrderedRegistry<GUI_ShipNameOverlay>& GUI_ShipNameOverlay::All()
{
    return Labels();
}

GUI_ShipNameOverlay::GUI_ShipNameOverlay(SIM_Ship& named) : ship(named), link_(Labels(), this)
{
    Measure();
}

void GUI_ShipNameOverlay::Measure()
{
    const int nameWidth = NameWidth(ship.name) + kPadding;
    VLT_ASSERT(nameWidth >= 0);
    SetSize(static_cast<float>(nameWidth), static_cast<float>(kHeight));
    measuredName_ = ship.name;
}

GUI_ShipNameOverlay::~GUI_ShipNameOverlay() = default;

void GUI_ShipNameOverlay::SetScreenPosition(float x, float y)
{
    // A ship without a name (an enemy from an old challenge file, say) has nothing to label.
    if (ship.name.empty())
    {
        show = false;
        return;
    }
    // A ship may be named (a capture, a campaign ship) after its label was made, or made while
    // no font could be measured: the box then fits the name it shows.
    if (ship.name != measuredName_ || width <= kPadding)
    {
        Measure();
    }
    show = true;
    VLT_ASSERT(width > kPadding);
    VLT_ASSERT(height > 0);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    SetRect(x - w / 2.0f, y - h / 2.0f, x + w / 2.0f, y + h / 2.0f);
}

void GUI_ShipNameOverlay::Draw()
{
    DrawBoxTextured("tooltip.dds", 8.0f, 1.0f, rect.left, rect.top, rect.right, rect.bottom);
    LibTextRenderer& text = GetTextRenderer();
    text.DrawText(LibTextRenderer::AlignCentre, ship.name, static_cast<float>(rect.left),
                  static_cast<float>(rect.top), 0xFFFFFFFFu, static_cast<float>(width));
    text.Flush();
    show = false;
}

void DrawShipNameOverlays()
{
    bool fontChosen = false;
    for (GUI_ShipNameOverlay* label : Labels())
    {
        if (!label->show)
        {
            continue;
        }
        if (!fontChosen)
        {
            GetTextRenderer().SetFont("zekton16.dds", 16.0f);
            fontChosen = true;
        }
        label->Draw();
    }
}
