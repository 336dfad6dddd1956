/*
 * Lays four bars along the edges of an element and draws them at a given alpha. PlaceAround copies
 * the geometry, so it must be called again when the element moves or changes size.
 */
#include "tutorial/GUI_HighlightFrame.h"

#include "engine/D3DEngine.h"
#include "engine/GUI_BaseElement.h"

void GUI_HighlightFrame::PlaceAround(const GUI_BaseElement& element)
{
    const float l = static_cast<float>(element.rect.left);
    const float t = static_cast<float>(element.rect.top);
    const float r = static_cast<float>(element.rect.right);
    const float b = static_cast<float>(element.rect.bottom);
    const float w = static_cast<float>(element.width);
    const float h = static_cast<float>(element.height);
    area = {element.rect.left, element.rect.top, element.rect.right, element.rect.bottom};
    for (BaseSprite* bar : {&top, &bottom})
    {
        bar->width = w;
        bar->height = kThickness;
    }
    for (BaseSprite* bar : {&left, &right})
    {
        bar->width = kThickness;
        // At height 100 the side bars run from 4 to 96 and stay clear of the top and bottom bars,
        // so no corner is blended twice.
        bar->height = h - 8.0f;
    }
    top.SetPosition((l + r) / 2.0f, t);
    bottom.SetPosition((l + r) / 2.0f, b);
    left.SetPosition(l, (t + b) / 2.0f);
    right.SetPosition(r, (t + b) / 2.0f);
}

void GUI_HighlightFrame::Pulse(int alpha)
{
    // Unbinds the texture left by earlier drawing, so the bars come out plain.
    GetD3DEngine().SetTexture(nullptr);
    for (BaseSprite* bar : {&top, &bottom, &left, &right})
    {
        bar->SetColor(alpha, 255, 255, 255);
        bar->Draw();
    }
}
