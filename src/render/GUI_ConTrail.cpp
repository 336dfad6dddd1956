/*
 * Draws the ribbon trailing from a fixed point on a ship. FromRow reads a trail's settings from a
 * text row, and each Render turns the ship-relative point into world coordinates, feeds it to the
 * ribbon and sends the quads to the shared light batch or draws them itself.
 */
#include "render/GUI_ConTrail.h"

#include "battle/SIM_Ship.h"
#include "engine/CLoadedTexture.h"
#include "engine/GTokenizer.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_EffectSettings.h"
#include "render/GUI_ShipLightBatch.h"

GUI_ConTrail::GUI_ConTrail(SIM_Ship& ship, int band, int pointCount, float lifetime, float width,
                           float minimumSegment, float xFraction, float yFraction)
    : ship_(ship), localX_(ship.width * xFraction), localY_(ship.height * yFraction)
{
    childLayer = 0;
    ribbon_.Setup(band, static_cast<float>(pointCount), width, minimumSegment);
    ribbon_.lifetime = lifetime;
}

// Each call takes the next token, so the reading order is the row's format. Positions are on a
// 256-unit picture centred at 128: x = 192 becomes 0.25 of the ship's width.
std::unique_ptr<GUI_ConTrail> GUI_ConTrail::FromRow(SIM_Ship& ship, int band,
                                                    const std::string& row)
{
    GTokenizer tokens;
    tokens.Init(row);
    const float x = tokens.NextFloat();
    const float y = tokens.NextFloat();
    const int points = tokens.NextInt();
    const float lifetime = tokens.NextFloat();
    const float width = tokens.NextFloat();
    const float segment = tokens.NextFloat();
    return std::make_unique<GUI_ConTrail>(ship, band, points, lifetime, width, segment,
                                          (x - 128.0f) / 256.0f, (y - 128.0f) / 256.0f);
}

void GUI_ConTrail::Render()
{
    const GUI_EffectSettings& settings = GetEffectSettings();
    // With trails switched off the ribbon neither ages nor gains points.
    if (!settings.contrails)
    {
        return;
    }
    float wx = 0.0f;
    float wy = 0.0f;
    ship_.LocalToWorld(localX_, localY_, wx, wy);
    // The first frame only notes the position and draws nothing.
    if (firstFrame_)
    {
        firstFrame_ = false;
        lastX_ = wx;
        lastY_ = wy;
        return;
    }
    ribbon_.MoveHead(wx, wy);
    ribbon_.AgePoints(settings.frameTime);
    ribbon_.AddPoint(ship_.heading, wx, wy);
    if (texture_ == nullptr)
    {
        LoadTexture("contrails.dds", texture_);
    }
    GUI_ShipLightBatch& lights = GetShipLightBatch();
    // While the batch is gathering, the quads are built but not drawn here; the count passed is in
    // vertices, four a quad.
    if (lights.IsGathering())
    {
        ribbon_.Build();
        lights.AddTrail(texture_, ribbon_.Quads(), ribbon_.QuadsDrawn() * 4);
    }
    else
    {
        GVertexBuffer& batch = GlobalVertexBuffer();
        SetBatchTexture(&texture_);
        ribbon_.Render();
        batch.FlushWith(0);
    }
    lastX_ = wx;
    lastY_ = wy;
}
