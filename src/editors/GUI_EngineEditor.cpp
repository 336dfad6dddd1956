/*
 * Edits a hull's engine glows on top of its picture. LoadSection turns the hull's text rows into
 * glows measured in edit-area pixels, and WriteSection turns them back into rows. Clicks, sliders
 * and keys change only the glow's own numbers; DrawOverlay then moves the dragged glow and copies
 * each glow's place and size to its sprite. The selected index ties these steps together and is -1
 * when no glow is picked.
 */
#include "editors/GUI_EngineEditor.h"

#include <cmath>

#include "data/SIM_ShipHull.h"
#include "engine/Colours.h"
#include "engine/ErrorFunctions.h"
#include "engine/GTokenizer.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"
#include "frontend/GUI_OptionsSlider.h"
#include "gui/GUI_ButtonText.h"

// NewGlow uses entry 0, and ChangeType steps through the entries in this order. The length 7 is
// repeated in its modulo. An empty debris name means that no particle config is required.
const GUI_EngineEditor::GlowType GUI_EngineEditor::kTypes[7] = {
    {"engineglow.dds", "engine_debris", false, 1.0f},
    {"allianceengineglow.dds", "alliance_engine_debris", false, 0.5f},
    {"tribe_engineglow.dds", "engine_debris", false, 1.0f},
    {"imperialengineglow.dds", "engine_debris", false, 1.0f},
    {"imperialengineglow.dds", "", true, 1.0f},
    {"swarm_engineglow.dds", "engine_debris", false, 1.0f},
    {"outcasts_engineglow.dds", "engine_debris", false, 1.0f},
};

namespace
{
// The edit area's side in pixels.
float S()
{
    return hulledit::EditSize();
}
// File positions are pixels of a 512 square across the edit area.
float FileScale()
{
    return S() / 512.0f;
}

} // namespace

GUI_EngineEditor::GUI_EngineEditor()
{
    instance = this;
    GUI_ButtonText* create =
        MakeButton<GUI_ButtonText>(&Forward<&GUI_EngineEditor::NewGlow>, "New Engine Glow", 0);
    create->SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top + 10),
                    static_cast<float>(rect.left + 150), static_cast<float>(rect.top + 30));
    GUI_ButtonText* change =
        MakeButton<GUI_ButtonText>(&Forward<&GUI_EngineEditor::ChangeType>, "Change Type", 0);
    change->SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top + 40),
                    static_cast<float>(rect.left + 150), static_cast<float>(rect.top + 60));
    heightSlider = MakeChildWindow<GUI_OptionsSlider>(0.0f, "Height",
                                                      &Forward<&GUI_EngineEditor::SlidersChanged>);
    widthSlider = MakeChildWindow<GUI_OptionsSlider>(0.0f, "Width",
                                                     &Forward<&GUI_EngineEditor::SlidersChanged>);
}

// Glow sizes are stored in the hull's units and multiplied by this on loading. A hull 256 wide in
// an edit area of 512 gives 2, so a stored width of 20 is drawn 40 wide. It falls back to 1
// without a hull or a positive width, which also keeps the division in WriteSection valid.
float GUI_EngineEditor::Scale() const
{
    return hull_ != nullptr && hull_->width > 0.0f ? S() / hull_->width : 1.0f;
}

// Positions are doubled on the way to the screen, so with an edit area of 512 a stored position of
// 128 is drawn 256 pixels in, at the middle.
void GUI_EngineEditor::PlaceSprite(GUI_EngineGlowData& glow)
{
    glow.sprite.width = glow.w;
    glow.sprite.height = glow.h;
    glow.sprite.SetPosition(hulledit::EditLeft() + 2.0f * glow.gx,
                            hulledit::EditTop() + 2.0f * glow.gy);
}

void GUI_EngineEditor::LoadSection(SIM_ShipHull& hull)
{
    // The hull is kept by pointer for Scale, so it has to outlive its use here.
    hull_ = &hull;
    glows.clear();
    // The old index and drag belong to the glows just cleared.
    selected = -1;
    dragging = false;
    const float k = Scale();
    for (const std::string& row : hull.engineglows)
    {
        GTokenizer fields;
        fields.Init(row, ',');
        auto glow = std::make_unique<GUI_EngineGlowData>();
        // The fields are read in the order WriteSection prints them; the two must change together.
        glow->gx = fields.NextFloat() * FileScale();
        glow->gy = fields.NextFloat() * FileScale();
        glow->w = fields.NextFloat() * k;
        glow->h = fields.NextFloat() * k;
        glow->texture = fields.NextString();
        glow->debris = fields.NextString();
        glow->flag = fields.NextInt() != 0;
        glow->factor = fields.NextFloat();
        glow->sprite.ChangeTexture(glow->texture);
        PlaceSprite(*glow);
        glows.push_back(std::move(glow));
    }
}

// Inverse of the mapping in SlidersChanged: a height of 155 gives (155 - 10) / 290 = 0.5.
void GUI_EngineEditor::SetSlidersFrom(const GUI_EngineGlowData& glow)
{
    heightSlider->value = (glow.h - 10.0f) / 290.0f;
    widthSlider->value = (glow.w - 10.0f) / 290.0f;
}

void GUI_EngineEditor::NewGlow()
{
    const GlowType& type = kTypes[0];
    // Checks both assets before anything is created, so a refusal leaves the list and the
    // selection as they were.
    if (!hulledit::HasTextureFile(type.texture) || !hulledit::HasParticleConfig(type.debris))
    {
        hulledit::ShowRefusal(std::string("The glow needs ") + type.texture + " and " +
                              type.debris);
        return;
    }
    const float k = Scale();
    auto glow = std::make_unique<GUI_EngineGlowData>();
    glow->gx = 250.0f * FileScale();
    glow->gy = 250.0f * FileScale();
    // dw and dh are half the size of the glow last selected when the overlay was drawn, or 20
    // before that. With a scale of 2, a dw of 20 gives a width of 20.
    glow->w = dw * k / 2.0f;
    glow->h = dh * k / 2.0f;
    glow->texture = type.texture;
    glow->debris = type.debris;
    glow->flag = type.flag;
    glow->factor = type.factor;
    glow->sprite.ChangeTexture(glow->texture);
    PlaceSprite(*glow);
    SetSlidersFrom(*glow);
    glows.push_back(std::move(glow));
    selected = static_cast<int>(glows.size()) - 1;
}

void GUI_EngineEditor::ChangeType()
{
    if (selected < 0)
        return;
    GUI_EngineGlowData& glow = *glows[static_cast<std::size_t>(selected)];
    // Wraps from type 6 back to 0.
    const int next = (glow.type + 1) % 7;
    const GlowType& type = kTypes[next];
    // Type 4 has no debris, so the particle check is skipped for an empty name. The glow is
    // changed only once the new type has passed.
    if (!hulledit::HasTextureFile(type.texture) ||
        (type.debris[0] != '\0' && !hulledit::HasParticleConfig(type.debris)))
    {
        hulledit::ShowRefusal(std::string("Glow type ") + std::to_string(next) + " needs " +
                              type.texture + " and " + type.debris);
        return;
    }
    glow.type = next;
    glow.texture = type.texture;
    glow.debris = type.debris;
    glow.flag = type.flag;
    glow.factor = type.factor;
    glow.sprite.ChangeTexture(glow.texture);
}

// Maps 0..1 to 10..300 pixels. Moving either slider rewrites both sizes, so both sliders must
// already match the selected glow; OnClick and NewGlow see to that through SetSlidersFrom.
void GUI_EngineEditor::SlidersChanged()
{
    if (selected < 0)
        return;
    GUI_EngineGlowData& glow = *glows[static_cast<std::size_t>(selected)];
    glow.w = widthSlider->value * 290.0f + 10.0f;
    glow.h = heightSlider->value * 290.0f + 10.0f;
}

int GUI_EngineEditor::GlowAt(float x, float y)
{
    for (std::size_t i = 0; i < glows.size(); ++i)
    {
        if (glows[i]->sprite.IsInside(x, y))
            return static_cast<int>(i);
    }
    return -1;
}

bool GUI_EngineEditor::OnClick(float x, float y)
{
    if (!visible)
        return false;
    // Runs before the hit test, because a button pressed here can add a glow.
    GUI_WindowBase::OnClick(x, y);
    const int hit = GlowAt(x, y);
    // A click that misses every glow keeps the selection, so using a slider or button does not
    // lose it.
    if (hit < 0)
        return false;
    selected = hit;
    SetSlidersFrom(*glows[static_cast<std::size_t>(hit)]);
    BeginDrag();
    return true;
}

void GUI_EngineEditor::BeginDrag()
{
    VLT_ASSERT(selected >= 0);
    if (selected < 0)
        return;
    dragging = true;
    const GUI_EngineGlowData& glow = *glows[static_cast<std::size_t>(selected)];
    // Keeps the distance from the glow's drawn place to the mouse, so it does not jump when
    // grabbed. With the area at 200 and gx 50 the glow is at 300; a grab at 305 stores 5, and
    // moving to 325 gives (325 - 200 - 5) / 2 = 60.
    grabX = MouseX() - hulledit::EditLeft() - 2.0f * glow.gx;
    grabY = MouseY() - hulledit::EditTop() - 2.0f * glow.gy;
}

void GUI_EngineEditor::DrawOverlay()
{
    // The drag follows the mouse as polled on each draw, and ends on the first draw with the
    // button up.
    if (!LeftHeld())
    {
        dragging = false;
    }
    else if (dragging)
    {
        VLT_ASSERT(selected >= 0);
        if (selected >= 0)
        {
            GUI_EngineGlowData& glow = *glows[static_cast<std::size_t>(selected)];
            glow.gx = (MouseX() - hulledit::EditLeft() - grabX) / 2.0f;
            glow.gy = (MouseY() - hulledit::EditTop() - grabY) / 2.0f;
        }
    }
    if (selected >= 0)
    {
        const GUI_EngineGlowData& glow = *glows[static_cast<std::size_t>(selected)];
        // Remembered for NewGlow, and kept after the selection is gone.
        dw = glow.w / 2.0f;
        dh = glow.h / 2.0f;
    }
    for (std::size_t i = 0; i < glows.size(); ++i)
    {
        GUI_EngineGlowData& glow = *glows[i];
        // Edits to position and size reach the sprite here, and GlowAt tests against the result.
        PlaceSprite(glow);
        glow.sprite.Draw();
        if (static_cast<int>(i) == selected)
            glow.sprite.DrawBoundsOutline(0x80FFFFFFu);
    }
}

bool GUI_EngineEditor::OnRightClick(float x, float y)
{
    if (!visible)
        return false;
    const int hit = GlowAt(x, y);
    if (hit < 0)
        return false;
    glows.erase(glows.begin() + hit);
    // Removing a glow shifts the later ones down: with 3 selected, deleting 1 makes the selection
    // 2.
    if (selected == hit)
        selected = -1;
    else if (selected > hit)
        --selected;
    // The selection may now be -1, and DrawOverlay asserts that a drag has a selected glow.
    dragging = false;
    return true;
}

// The steps are in stored units, so a step of 1 moves the glow two pixels on screen.
void GUI_EngineEditor::NudgeSelected(float dx, float dy)
{
    if (selected < 0)
        return;
    GUI_EngineGlowData& glow = *glows[static_cast<std::size_t>(selected)];
    glow.gx += dx;
    glow.gy += dy;
}

void GUI_EngineEditor::AfterKey()
{
    // Any key, not only an arrow, squares a dragged glow to whole steps where it lies.
    if (selected < 0)
        return;
    GUI_EngineGlowData& glow = *glows[static_cast<std::size_t>(selected)];
    // Cuts toward zero, so 12.7 becomes 12.
    glow.gx = std::trunc(glow.gx);
    glow.gy = std::trunc(glow.gy);
}

void GUI_EngineEditor::Draw()
{
    GUI_EditorBase::Draw();
    const float L = static_cast<float>(rect.left);
    const float T = static_cast<float>(rect.top);
    widthSlider->SetRect(L + 10, T + 70, L + 210, T + 115);
    heightSlider->SetRect(L + 10, T + 120, L + 210, T + 165);
    DrawChildWindows();
    DrawButtons();
    if (selected >= 0)
    {
        const GUI_EngineGlowData& glow = *glows[static_cast<std::size_t>(selected)];
        LibTextRenderer& text = GetTextRenderer();
        text.DrawText(0, FormatText("Wid: %.2f, Hei: %.2f", glow.w, glow.h), L + 10, T + 160,
                      kWhite);
        text.DrawText(0, FormatText("%.2f , %.2f ", glow.gx, glow.gy), L + 10, T + 180, kWhite);
        text.DrawText(0, FormatText("%.2f , %.2f ", 256.0f - glow.gx, 256.0f - glow.gy), L + 10,
                      T + 220, kWhite);
        text.Flush();
    }
}

// Undoes the scaling of LoadSection, which is exact only while the edit area keeps its size. Rows
// are numbered by their place in the list, so deletions leave no gaps.
void GUI_EngineEditor::WriteSection(std::string& out) const
{
    out += "[engineglows]\n";
    const float k = Scale();
    for (std::size_t i = 0; i < glows.size(); ++i)
    {
        const GUI_EngineGlowData& glow = *glows[i];
        out +=
            FormatText("%d = %.2f,%.2f,%.2f,%.2f,%s,%s,%d,%.2f\n", static_cast<int>(i),
                       glow.gx / FileScale(), glow.gy / FileScale(), glow.w / k, glow.h / k,
                       glow.texture.c_str(), glow.debris.c_str(), glow.flag ? 1 : 0, glow.factor);
    }
    out += "\n";
}
