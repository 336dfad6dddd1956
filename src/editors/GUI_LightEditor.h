#pragma once
#include <memory>
#include <string>
#include <vector>

#include "editors/GUI_LightData.h"
#include "editors/GUI_SectionEditor.h"

class GUI_ButtonText;
class GUI_OptionsSlider;

// Section editor 3 of the hull editor: the hull's running lights ("runninglights"), small
// blinking lights that blink here as a preview. Lights are added, grabbed and dragged, nudged
// with the arrow keys, tuned with three sliders and removed with a right click.
class GUI_LightEditor : public GUI_SectionEditor<GUI_LightEditor>
{
public:
    GUI_LightEditor();

    bool OnClick(float x, float y) override;
    bool OnRightClick(float x, float y) override;
    void NudgeSelected(float dx, float dy) override;
    void AfterKey() override;
    void Draw() override;
    void DrawOverlay() override;
    void WriteSection(std::string& out) const override;
    void LoadSection(SIM_ShipHull& hull) override;

    void NewLight();
    void ToggleFrame();
    void SlidersChanged();
    bool HitTest(GUI_LightData& light, float x, float y);

    bool frame = true;
    std::vector<std::unique_ptr<GUI_LightData>> lights;
    GUI_OptionsSlider* sizeSlider = nullptr;
    GUI_OptionsSlider* intervalSlider = nullptr;
    GUI_OptionsSlider* spriteSlider = nullptr;
    GUI_ButtonText* newButton = nullptr;
    GUI_ButtonText* frameButton = nullptr;
    GUI_LightData* selected = nullptr;

private:
    void SetSlidersFrom(const GUI_LightData& light);
    static void RandomisePhase(GUI_LightData& light);
};
