/*
 * Edits a hull's running lights as a list of records held in edit-area pixels; only LoadSection
 * and WriteSection convert to and from the file's units. Selecting a light copies its values into
 * the sliders, and moving a slider writes all three values back to the selected light. DrawOverlay
 * does more than draw: each frame it moves grabbed lights with the mouse and advances the
 * blinking. The selection is a raw pointer to a light the list owns, so whatever removes that
 * light must clear the selection first.
 */
#include "editors/GUI_LightEditor.h"

#include <algorithm>
#include <cmath>

#include "data/SIM_ShipHull.h"
#include "engine/Colours.h"
#include "engine/GRandom.h"
#include "engine/GTokenizer.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"
#include "frontend/GUI_OptionsSlider.h"
#include "gui/GUI_ButtonText.h"

namespace
{
// The edit area's side in pixels.
float S()
{
    return hulledit::EditSize();
}
// File units are sprite pixels on a 256 grid across the edit area.
float FileScale()
{
    // With an edit area of 812 pixels this is 3.171875, so file coordinate 128 lands at pixel 406,
    // the middle.
    return S() / 256.0f;
}

} // namespace

GUI_LightEditor::GUI_LightEditor()
{
    instance = this;
    sizeSlider = MakeChildWindow<GUI_OptionsSlider>(0.0f, "Light Size",
                                                    &Forward<&GUI_LightEditor::SlidersChanged>);
    intervalSlider = MakeChildWindow<GUI_OptionsSlider>(0.0f, "Light Interval",
                                                        &Forward<&GUI_LightEditor::SlidersChanged>);
    spriteSlider = MakeChildWindow<GUI_OptionsSlider>(0.0f, "Light Sprite",
                                                      &Forward<&GUI_LightEditor::SlidersChanged>);
    newButton = MakeButton<GUI_ButtonText>(&Forward<&GUI_LightEditor::NewLight>, "New Light", 0);
    frameButton =
        MakeButton<GUI_ButtonText>(&Forward<&GUI_LightEditor::ToggleFrame>, "Frame Lights", 0);
    const float L = static_cast<float>(rect.left);
    const float T = static_cast<float>(rect.top);
    newButton->SetRect(L + 10, T + 10, L + 210, T + 30);
    frameButton->SetRect(L + 10, T + 32, L + 210, T + 52);
    // The sliders get no rectangle here: they stay hidden until a light is selected, and Draw then
    // shows them and lays them out.
    for (GUI_OptionsSlider* slider : {sizeSlider, intervalSlider, spriteSlider})
        slider->visible = false;
}

// Starts the blink at a random share of the interval, so that lights with the same interval do not
// all pulse in step. The interval must be filled in before the call, and the time is set after
// Start so that starting the timer cannot undo it.
void GUI_LightEditor::RandomisePhase(GUI_LightData& light)
{
    light.blink.Start();
    light.blink.accumulatedTime = static_cast<double>(GRandom::Next() * light.interval);
}

void GUI_LightEditor::LoadSection(SIM_ShipHull& hull)
{
    hull_ = &hull;
    // Cleared before the list, since it points at one of the lights about to be freed.
    selected = nullptr;
    lights.clear();
    for (const std::string& row : hull.runninglights)
    {
        GTokenizer fields;
        fields.Init(row, ',');
        auto light = std::make_unique<GUI_LightData>();
        // The fields are read in file order, so these statements cannot be swapped. Position and
        // size are scaled, the interval is not: with an 812 pixel area, the row 128,64,200,8,2
        // gives x 406, y 203, interval 200, size 25.375 and cell 2.
        light->x = fields.NextFloat() * FileScale();
        light->y = fields.NextFloat() * FileScale();
        light->interval = fields.NextFloat();
        light->size = fields.NextFloat() * FileScale();
        light->spriteIndex = fields.NextInt();
        light->sprite.SetTexture("runninglight.dds");
        RandomisePhase(*light);
        lights.push_back(std::move(light));
    }
}

// Tests a fixed 8 by 8 square around the light, because the drawn size changes with the blink and
// can be zero at the moment of the click. This overwrites the sprite's size and position, which
// DrawOverlay sets again before it draws.
bool GUI_LightEditor::HitTest(GUI_LightData& light, float x, float y)
{
    light.sprite.width = 8.0f;
    light.sprite.height = 8.0f;
    light.sprite.SetPosition(hulledit::EditLeft() + light.x, hulledit::EditTop() + light.y);
    return light.sprite.IsInside(x, y);
}

// The inverse of SlidersChanged: a slider at 1 stands for a size of 24 or an interval of 400. Cell
// 2 puts the third slider at 0.5, which reads back as 4 * 0.5 = 2.
void GUI_LightEditor::SetSlidersFrom(const GUI_LightData& light)
{
    sizeSlider->value = light.size / 24.0f;
    intervalSlider->value = light.interval / 400.0f;
    spriteSlider->value = static_cast<float>(light.spriteIndex) * 0.25f;
}

// One handler serves all three sliders and rewrites all three values, so the sliders must already
// match the selected light. OnClick sees to that by calling SetSlidersFrom whenever it selects.
void GUI_LightEditor::SlidersChanged()
{
    if (selected == nullptr)
        return;
    selected->size = 24.0f * sizeSlider->value;
    selected->interval = 400.0f * intervalSlider->value;
    // Each quarter of the slider picks one cell: 0.8 gives 3.2, cut to 3. The far end gives 4,
    // which min holds to the last cell.
    selected->spriteIndex = std::min(3, static_cast<int>(4.0f * spriteSlider->value));
}

bool GUI_LightEditor::OnClick(float x, float y)
{
    if (!visible)
        return false;
    // Every light under the mouse is grabbed; the last one hit ends up selected.
    for (const auto& light : lights)
    {
        if (HitTest(*light, x, y))
        {
            selected = light.get();
            SetSlidersFrom(*light);
            light->dragging = true;
        }
    }
    GUI_WindowBase::OnClick(x, y);
    return false;
}

// The new light appears near the top left corner of the edit area and takes over the selected
// light's interval, size and cell. It does not become selected itself.
void GUI_LightEditor::NewLight()
{
    auto light = std::make_unique<GUI_LightData>();
    light->x = 8.0f;
    light->y = 8.0f;
    if (selected != nullptr)
    {
        light->interval = selected->interval;
        light->size = selected->size;
        light->spriteIndex = selected->spriteIndex;
    }
    else
    {
        // An interval of 0 means a steady light, which DrawOverlay draws at full size all the
        // time.
        light->interval = 0.0f;
        light->size = 4.0f;
        light->spriteIndex = 0;
    }
    light->sprite.SetTexture("runninglight.dds");
    RandomisePhase(*light);
    // The list holds pointers, so growing it does not move the lights and the selection stays
    // valid.
    lights.push_back(std::move(light));
}

void GUI_LightEditor::DrawOverlay()
{
    // Full-size factor for the preview: a hull 256 wide gives 2, so a light of size 4 is 8 pixels
    // across at its brightest.
    const float scale = hull_ != nullptr && hull_->width > 0.0f ? 512.0f / hull_->width : 1.0f;
    for (const auto& owned : lights)
    {
        GUI_LightData& light = *owned;
        if (light.dragging)
        {
            // The drag ends here, on the first frame that finds the button up, not through a
            // release event. While it is held, the light's centre sits right on the mouse.
            if (LeftHeld())
            {
                light.x = MouseX() - hulledit::EditLeft();
                light.y = MouseY() - hulledit::EditTop();
            }
            else
            {
                light.dragging = false;
            }
        }
        light.blink.Update();
        float f = 1.0f;
        if (light.interval > 0.0f)
        {
            // The light grows from nothing to full size and starts over. With interval 200, a time
            // of 250 gives t = 100 and half size; a time of 510 gives t = 204, drawn at full size
            // after the clamp, and the next round starts from 4.
            const float t = 0.4f * static_cast<float>(light.blink.accumulatedTime);
            f = t / light.interval;
            if (t >= light.interval)
                light.blink.accumulatedTime = static_cast<double>(t - light.interval);
            f = std::clamp(f, 0.0f, 1.0f);
        }
        const float side = f * light.size * scale;
        light.sprite.width = side;
        light.sprite.height = side;
        BaseSprite::SetFrame(light.spriteIndex, light.sprite, 4);
        light.sprite.SetPosition(hulledit::EditLeft() + light.x, hulledit::EditTop() + light.y);
        light.sprite.Draw();
        if (frame)
            light.sprite.DrawBoundsOutline(&light == selected ? 0x80FFFFFFu : 0x40FFFFFFu);
    }
}

bool GUI_LightEditor::OnRightClick(float x, float y)
{
    if (!visible)
        return false;
    // Removes only the first light hit in list order, while a left click grabs all of them. The
    // loop must stop after the erase, which makes the iterator invalid, and the selection is
    // cleared before its light is freed.
    for (auto it = lights.begin(); it != lights.end(); ++it)
    {
        if (HitTest(**it, x, y))
        {
            if (it->get() == selected)
                selected = nullptr;
            lights.erase(it);
            break;
        }
    }
    return false;
}

void GUI_LightEditor::NudgeSelected(float dx, float dy)
{
    if (selected == nullptr)
        return;
    selected->x += dx;
    selected->y += dy;
}

void GUI_LightEditor::AfterKey()
{
    // Any key, not only an arrow, squares a dragged light to whole pixels where it lies.
    if (selected == nullptr)
        return;
    // Cuts toward zero, so 101.75 becomes 101.
    selected->x = std::trunc(selected->x);
    selected->y = std::trunc(selected->y);
}

void GUI_LightEditor::ToggleFrame()
{
    frame = !frame;
}

void GUI_LightEditor::Draw()
{
    GUI_EditorBase::Draw();
    const float L = static_cast<float>(rect.left);
    const float T = static_cast<float>(rect.top);
    // Slider visibility follows the selection on every frame, so code that changes the selection
    // need not touch the sliders.
    const bool shown = selected != nullptr;
    for (GUI_OptionsSlider* slider : {sizeSlider, intervalSlider, spriteSlider})
        slider->visible = shown;
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    if (shown)
    {
        sizeSlider->SetRect(L + 10, T + 10, L + 210, T + 55);
        intervalSlider->SetRect(L + 10, T + 60, L + 210, T + 105);
        spriteSlider->SetRect(L + 10, T + 110, L + 210, T + 155);
        text.DrawText(0, FormatText("%.2f", selected->size), L + 230, T + 10, kWhite);
        text.DrawText(0, FormatText("%.2f", selected->interval), L + 230, T + 60, kWhite);
        text.DrawText(0, FormatText("%d", selected->spriteIndex), L + 230, T + 110, kWhite);
        text.DrawText(0, FormatText("%.2f , %.2f ", selected->x, selected->y), L + 10, T + 220,
                      kWhite);
        text.DrawText(0,
                      FormatText("%.2f , %.2f ", hulledit::Mirrored(selected->x),
                                 hulledit::Mirrored(selected->y)),
                      L + 10, T + 250, kWhite);
    }
    // The two buttons move below the sliders, which end at T + 155, and return to the top when
    // nothing is selected.
    const float Y = shown ? T + 160 : T + 10;
    newButton->SetRect(L + 10, Y, L + 210, Y + 20);
    frameButton->SetRect(L + 10, Y + 22, L + 210, Y + 42);
    DrawButtons();
    text.Flush();
    DrawChildWindows();
}

// Mirrors LoadSection's field order and scaling, and numbers the rows from 0 in list order, so
// removed lights leave no gaps. With an 812 pixel area, a first light at (406, 203) with interval
// 200, size 25.375 and cell 2 becomes "0 = 128.00,64.00,200.00,8.00,2".
void GUI_LightEditor::WriteSection(std::string& out) const
{
    out += "[runninglights]\n";
    for (std::size_t i = 0; i < lights.size(); ++i)
    {
        const GUI_LightData& light = *lights[i];
        out += FormatText("%d = %.2f,%.2f,%.2f,%.2f,%d\n", static_cast<int>(i),
                          light.x / FileScale(), light.y / FileScale(), light.interval,
                          light.size / FileScale(), light.spriteIndex);
    }
    out += "\n";
}
