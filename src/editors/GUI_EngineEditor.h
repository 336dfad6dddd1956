#pragma once
#include <memory>
#include <string>
#include <vector>

#include "editors/GUI_EngineGlowData.h"
#include "editors/GUI_SectionEditor.h"

class GUI_OptionsSlider;

// Section editor 4 of the hull editor: the hull's engine glows ("engineglows"), drawn under
// the hull sprite. Glows are created, picked and dragged, nudged with the arrow keys, sized
// with two sliders, cycled through the seven glow types and deleted with a right click.
class GUI_EngineEditor : public GUI_SectionEditor<GUI_EngineEditor>
{
public:
    struct GlowType
    {
        const char* texture;
        const char* debris;
        bool flag;
        float factor;
    };
    static const GlowType kTypes[7];

    GUI_EngineEditor();

    bool OnClick(float x, float y) override;
    bool OnRightClick(float x, float y) override;
    void NudgeSelected(float dx, float dy) override;
    void AfterKey() override;
    void Draw() override;
    void BeginDrag() override;
    void DrawOverlay() override;
    void WriteSection(std::string& out) const override;
    void LoadSection(SIM_ShipHull& hull) override;

    void NewGlow();
    void ChangeType();
    void SlidersChanged();
    // The first glow whose sprite (as last drawn) holds the point, or -1.
    int GlowAt(float x, float y);
    // Edit scale: edit-area pixels per world unit.
    float Scale() const;

    std::vector<std::unique_ptr<GUI_EngineGlowData>> glows;
    int selected = -1;
    float grabX = 0.0f;
    float grabY = 0.0f;
    bool dragging = false;
    GUI_OptionsSlider* heightSlider = nullptr;
    GUI_OptionsSlider* widthSlider = nullptr;
    float dw = 20.0f;
    float dh = 20.0f;

private:
    void PlaceSprite(GUI_EngineGlowData& glow);
    void SetSlidersFrom(const GUI_EngineGlowData& glow);
};
