#include "gui/GUI_DialogBackground.h"

#include "engine/D3DEngine.h"
#include "engine/GUI_BaseElement.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "platform/GfxDevice.h"

GUI_DialogBackground::GUI_DialogBackground()
{
    sprite.SetTexture("box_background.jpg");
}

bool GUI_DialogBackground::Draw(const GUI_BaseElement& box)
{
    const float width = static_cast<float>(box.width);
    const float height = static_cast<float>(box.height);
    sprite.width = width;
    sprite.height = height;
    sprite.SetTextureCoords(0.0f, 0.0f, width / 1024.0f, height / 1024.0f);
    sprite.SetColor(0xFF, 255, 255, 255);
    sprite.SetPosition(static_cast<float>(box.rect.left) + width / 2.0f,
                       static_cast<float>(box.rect.top) + height / 2.0f);
    sprite.Draw();
    const platform::GfxDevice* device = GetD3DEngine().Device();
    const bool opaque = sprite.texture != nullptr && device != nullptr && device->LastDrawOpaque();
    DrawBox(GUI_BattleTextures::kBorderDepth, 32.0f, 1.0f, true, box.rect.left, box.rect.top,
            box.rect.right, box.rect.bottom);
    return opaque;
}
