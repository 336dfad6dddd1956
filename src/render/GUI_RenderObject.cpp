/*
 * Links drawn objects into a tree and draws children through it. AttachToParent and
 * DetachFromParent change the child list and the parent pointer together, then refresh the layer
 * flags that let RenderLayer skip an empty pass.
 */
#include "render/GUI_RenderObject.h"

#include <algorithm>

#include "render/GUI_Map.h"

GUI_RenderObject::~GUI_RenderObject()
{
    if (parent_ != nullptr)
    {
        DetachFromParent(*this, *parent_);
    }
    for (GUI_RenderObject* child : children_)
    {
        child->parent_ = nullptr;
    }
}

void GUI_RenderObject::Render()
{
    // A smallest zoom of -1 means no lower limit.
    if (smallestZoom != -1.0f && smallestZoom > GetBattleMap().zoom)
    {
        return;
    }
    for (GUI_RenderObject* child : children_)
    {
        child->Render();
    }
}

void GUI_RenderObject::RenderLayer(int layer)
{
    // The range test must come first, as IsLayerEmpty indexes a three-element array unchecked.
    if (layer < 0 || layer > 2 || IsLayerEmpty(layer))
    {
        return;
    }
    for (GUI_RenderObject* child : children_)
    {
        if (child->childLayer == layer)
        {
            child->Render();
        }
    }
}

bool GUI_RenderObject::UpdateZoomAlpha()
{
    return UpdateZoomAlpha(GetBattleMap().zoom);
}

bool GUI_RenderObject::UpdateZoomAlpha(float zoom)
{
    // On this path zoomAlpha keeps its old value, so callers must heed the result.
    if (smallestZoom > zoom)
    {
        return false;
    }
    // For a window of 2 to 5, zoom 2.25 gives 0.25 and zoom 4.75 gives 1 - (4.75 - 4) = 0.25.
    if (largestZoom != -1.0f && zoom > largestZoom - 1.0f)
    {
        zoomAlpha = 1.0f - (zoom - (largestZoom - 1.0f));
    }
    else
    {
        zoomAlpha = zoom - smallestZoom;
    }
    zoomAlpha = std::clamp(zoomAlpha, 0.0f, 1.0f);
    return true;
}

void GUI_RenderObject::AttachToParent(GUI_RenderObject& child, GUI_RenderObject& parent)
{
    // Also runs when the parent is the same, which keeps a child from being listed twice.
    if (child.parent_ != nullptr)
    {
        DetachFromParent(child, *child.parent_);
    }
    parent.children_.push_back(&child);
    child.parent_ = &parent;
    parent.UpdateLayerFlags();
}

void GUI_RenderObject::DetachFromParent(GUI_RenderObject& child, GUI_RenderObject& parent)
{
    std::erase(parent.children_, &child);
    if (child.parent_ == &parent)
    {
        child.parent_ = nullptr;
    }
    parent.UpdateLayerFlags();
}

// The flags are a snapshot: after changing the childLayer of an attached child, call this on the
// parent, or RenderLayer may skip it.
void GUI_RenderObject::UpdateLayerFlags()
{
    layerEmpty_ = {true, true, true};
    for (const GUI_RenderObject* child : children_)
    {
        if (child->childLayer >= 0 && child->childLayer <= 2)
        {
            layerEmpty_[static_cast<std::size_t>(child->childLayer)] = false;
        }
    }
}
