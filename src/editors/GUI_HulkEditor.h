#pragma once
#include <array>
#include <string>
#include <vector>

#include "editors/GUI_HulkPiece.h"
#include "editors/GUI_SectionEditor.h"

// Section editor 0 of the hull editor, the one shown when a hull is taken up: the hull's
// hulks ("hulks"), the pieces of the hulk texture a destroyed ship breaks into, and the
// particle emitters on each piece. The Hulks tool draws pieces (a right click removes one);
// the other three tools place emitters of their kind on every piece under the click.
class GUI_HulkEditor : public GUI_SectionEditor<GUI_HulkEditor>
{
public:
    static constexpr int kHulksTool = 3;
    static constexpr std::array<const char*, 4> kToolNames = {"Standard", "Smoke", "Blue Sparks",
                                                              "Hulks"};
    static constexpr std::array<const char*, 3> kToolEmitters = {
        "hulk_emmiter", "hulk_smoke_emmiter", "hulk_emmiter_bluesparks"};

    GUI_HulkEditor();

    bool OnClick(float x, float y) override;
    bool OnRightClick(float x, float y) override;
    void Draw() override;
    void DrawOverlay() override;
    void WriteSection(std::string& out) const override;
    void LoadSection(SIM_ShipHull& hull) override;

    void SetTool(int newTool);
    // Ends a piece drag with the mouse at (x, y).
    void FinishDrag(float x, float y);

    std::vector<GUI_HulkPiece> pieces;
    int tool = 0;
    bool dragging = false;
    float dragStartX = 0.0f; // screen pixels
    float dragStartY = 0.0f;
};
