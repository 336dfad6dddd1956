/*
 * Switches the colour inputs of texture stage 0 for the lifetime of an object and does nothing
 * while there is no device.
 */
#include "engine/FlatColourScope.h"

#include "engine/D3DEngine.h"
#include "platform/GfxDevice.h"

FlatColourScope::FlatColourScope()
{
    if (platform::GfxDevice* device = GetD3DEngine().Device())
    {
        device->SetStageOp(0, platform::StageOp::Color, platform::TextureOp::SelectArg1);
        device->SetStageArg(0, platform::StageArg::Color1, platform::TextureArg::Diffuse);
    }
}

// Writes fixed values rather than saved ones, so when scopes are nested the normal stage returns
// as the inner one ends.
FlatColourScope::~FlatColourScope()
{
    if (platform::GfxDevice* device = GetD3DEngine().Device())
    {
        device->SetStageOp(0, platform::StageOp::Color, platform::TextureOp::Modulate);
        device->SetStageArg(0, platform::StageArg::Color1, platform::TextureArg::Texture);
        device->SetStageArg(0, platform::StageArg::Color2, platform::TextureArg::Diffuse);
    }
}
