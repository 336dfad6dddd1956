#pragma once
#include <array>
#include <vector>

// The base of drawn battle objects: a zoom window in which the object shows (fading in over
// one zoom unit above its smallest zoom and out over the last unit below its largest), and
// children drawn in one of three passes of their parent. Children are not owned; a child
// leaves its parent when deleted, and a deleted parent clears its children's parent
// pointers, so a ship deleted mid-battle leaves no dangling parent behind.
class GUI_RenderObject
{
public:
    GUI_RenderObject() = default;
    virtual ~GUI_RenderObject();
    GUI_RenderObject(const GUI_RenderObject&) = delete;
    GUI_RenderObject& operator=(const GUI_RenderObject&) = delete;

    // Draws the children in list order, unless the zoom is below the smallest zoom.
    virtual void Render();
    // Draws the children of one child layer (0, 1 or 2).
    void RenderLayer(int layer);
    // False below the smallest zoom; otherwise sets the alpha from the zoom window.
    bool UpdateZoomAlpha(float zoom);
    bool UpdateZoomAlpha();
    static void AttachToParent(GUI_RenderObject& child, GUI_RenderObject& parent);
    static void DetachFromParent(GUI_RenderObject& child, GUI_RenderObject& parent);
    void UpdateLayerFlags();

    GUI_RenderObject* GetParent() const { return parent_; }
    const std::vector<GUI_RenderObject*>& Children() const { return children_; }
    bool IsLayerEmpty(int layer) const { return layerEmpty_[static_cast<std::size_t>(layer)]; }

    int childLayer = 2;
    float smallestZoom = -1.0f;
    float largestZoom = -1.0f;
    float zoomAlpha = 1.0f;

private:
    GUI_RenderObject* parent_ = nullptr;
    std::vector<GUI_RenderObject*> children_;
    std::array<bool, 3> layerEmpty_{true, true, true};
};
