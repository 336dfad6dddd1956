/*
 * Shows one captured ship as a strip. The constructor takes the hull sprite and formats the
 * integrity text once, so later integrity changes do not show. SetRect places the picture, and
 * Draw paints the panel and picture before any text.
 */
#include "campaignui/GUI_CampaignCaptureStrip.h"

#include "campaign/SIM_CampaignShip.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

GUI_CampaignCaptureStrip::GUI_CampaignCaptureStrip(SIM_CampaignShip* capturedShip)
    : ship(capturedShip)
{
    VLT_ASSERT(ship != nullptr);
    picture.width = kPictureSize;
    picture.height = kPictureSize;
    if (ship && ship->design && ship->design->hull)
        picture.SetTexture(ship->design->hull->GetSprite());
    // A null ship reads as an integrity of 0 here, and the checks above leave the picture without
    // a texture.
    integrityText = IntegrityText(ship ? ship->integrity : 0.0f);
}

std::string GUI_CampaignCaptureStrip::IntegrityText(float integrity)
{
    return FormatText("%s: %.0f%%", GetString("CAMPAIGN_CAPTURE_INTEGRITY").c_str(),
                      static_cast<double>(integrity * 100.0f));
}

void GUI_CampaignCaptureStrip::SetRect(float left, float top, float right, float bottom)
{
    GUI_WindowBase::SetRect(left, top, right, bottom);
    picture.width = kPictureSize;
    picture.height = kPictureSize;
    // The picture's centre sits 25 pixels inside the inner edge, which leaves 5 pixels beside a
    // 40-pixel picture.
    picture.SetPosition(static_cast<float>(rect.left + 2) + 25.0f, (top + bottom) * 0.5f);
}

void GUI_CampaignCaptureStrip::Draw()
{
    const GRect inner{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    GetD3DEngine().DrawFilledRect(0x80FFFFFF, inner);
    picture.Draw();
    DrawButtons();
    LibTextRenderer& text = GetTextRenderer();
    // The reference can turn null during the strip's life, so it is tested on each draw; the plate
    // and picture still appear then.
    if (!text.IsInitialised() || !ship)
        return;
    // Half the picture and a 10-pixel gap put the text 55 pixels from the inner left edge.
    const float textLeft = static_cast<float>(inner.left) + 25.0f + kPictureSize * 0.5f + 10.0f;
    text.DrawText(LibTextRenderer::AlignLeft, ship->name, textLeft, static_cast<float>(inner.top),
                  0xFFFFFFFF, 0.0f);
    text.DrawText(LibTextRenderer::AlignRight, integrityText, static_cast<float>(inner.right - 300),
                  static_cast<float>(inner.top), 0xFFFFFFFF, 290.0f);
    if (ship->design)
    {
        text.DrawText(LibTextRenderer::AlignLeft, ship->design->guiname, textLeft,
                      static_cast<float>(inner.top + 20), 0xFFFFFFFF, 0.0f);
    }
}
