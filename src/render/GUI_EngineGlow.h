#pragma once
#include <memory>
#include <string>

#include "engine/CTexturedSprite.h"
#include "render/GUI_RenderObject.h"
#include "render/GUI_TwoTextureQuad.h"

class SIM_Ship;

// The glow of one engine nozzle, drawn under the hull: as bright as the ship is fast (none
// at rest, half alpha at half speed) and wandering between 90 and 100 percent of its size.
// Its place comes from the hull's engine-glow row on the 0..256 hull grid.
class GUI_EngineGlow : public GUI_RenderObject
{
public:
    GUI_EngineGlow(SIM_Ship& ship, const std::string& texture, float factor, float x, float y,
                   float width, float height);
    // Parses one engine-glow row (x, y, width, height, texture, particles, flag, factor);
    // null for a row whose texture is no ".dds".
    static std::unique_ptr<GUI_EngineGlow> FromRow(SIM_Ship& ship, const std::string& row);

    // Drawn at once, or handed to the layer's light batch while it gathers.
    void Render() override;
    // Places the glow for this frame; false while the ship stands still.
    bool UpdatePlacement();
    void UpdateFlicker(float dt);

    float LocalX() const { return localX_; }
    float LocalY() const { return localY_; }
    float Intensity() const { return intensity_; }
    const CTexturedSprite& Sprite() const { return sprite_; }
    // The glow drawn in one pass with the scrolling band of "engine_colors.dds" over its
    // alpha: half the band's height, two heights a second of battle time, mirrored.
    void DrawColourQuad(float dt);
    // The flicker and the band moved on by dt and the quad placed, without drawing it.
    void PrepareColourQuad(float dt);
    const GUI_TwoTextureQuad& ColourQuad() const { return colourQuad_; }
    float ColourScroll() const { return colourScroll_; }

private:
    SIM_Ship& ship_;
    CTexturedSprite sprite_;
    float factor_ = 0.0f;
    float localX_ = 0.0f;
    float localY_ = 0.0f;
    float width_ = 0.0f;
    float height_ = 0.0f;
    float flickerTimer_ = 0.0f;
    float flickerTarget_ = 1.0f;
    float flickerPrevious_ = 1.0f;
    float intensity_ = 0.0f;
    GUI_TwoTextureQuad colourQuad_;
    CLoadedTexture* colours_ = nullptr;
    float colourScroll_ = 0.0f;
};
