#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/GOrderedRegistry.h"

struct GUIRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const GUIRect&) const = default;
};

// Inside the rectangle, right and bottom edges excluded, as elements count it.
inline bool IsInsideRect(const GUIRect& r, float x, float y)
{
    return x >= static_cast<float>(r.left) && x < static_cast<float>(r.right) &&
           y >= static_cast<float>(r.top) && y < static_cast<float>(r.bottom);
}

// The rectangles share a pixel once a is grown by margin on every side.
inline bool Overlaps(const GUIRect& a, const GUIRect& b, int margin = 0)
{
    return a.left - margin < b.right && a.right + margin > b.left && a.top - margin < b.bottom &&
           a.bottom + margin > b.top;
}

// The root of every GUI element: a screen rectangle, a size, a name by which the tutorial
// finds it, and attached elements that follow it when it moves. Attached elements are not
// owned; an element that is destroyed detaches itself from both sides.
class GUI_BaseElement
{
public:
    GUI_BaseElement();
    virtual ~GUI_BaseElement();
    GUI_BaseElement(const GUI_BaseElement&) = delete;
    GUI_BaseElement& operator=(const GUI_BaseElement&) = delete;

    // True when the click was taken.
    virtual bool OnClick(float x, float y);
    virtual void Draw();
    // Centres the rect on the screen; attached elements stay where they are.
    virtual void CentreOnScreen();
    // Sets the rect and the size, then moves the attached elements.
    virtual void SetRect(float left, float top, float right, float bottom);
    // Sets the size only; the rect is unchanged.
    virtual void SetSize(float width, float height);
    // Inside the rect, excluding its right and bottom edges.
    virtual bool IsInside(float x, float y);

    // Moves the rect, keeping the size, then moves the attached elements.
    void SetPosition(float left, float top);
    // Attaches an element at its current offset from this element's top-left corner.
    void AddChild(GUI_BaseElement* child);
    // Detaches the first attachment of that element.
    void RemoveChild(GUI_BaseElement* child);
    void UpdateChildPositions();

    // Names the element and moves it to the end of the named-element registry.
    void SetName(std::string_view name);
    const std::string& GetName() const { return name_; }
    // The first element in the registry with exactly this name, or null.
    static GUI_BaseElement* FindByName(std::string_view name);
    // Every element in the registry with exactly this name, in registry order.
    static std::vector<GUI_BaseElement*> FindAllByName(std::string_view name);

    // Moves the element inside the screen (top at least 30), keeping its size.
    GUI_BaseElement& ClampToScreen();
    float GetCentreX() const;
    float GetCentreY() const;

    struct ChildRecord
    {
        GUI_BaseElement* element = nullptr;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };
    const std::vector<ChildRecord>& Children() const { return children_; }

    GUIRect rect;
    int width = 0;
    int height = 0;

private:
    bool WouldFormCycle(const GUI_BaseElement* child) const;
    void DetachFromParent(GUI_BaseElement* parent);

    std::vector<ChildRecord> children_;
    // Every element this one is attached to (once per attachment), so destruction can
    // leave no dangling child records behind.
    std::vector<GUI_BaseElement*> parents_;
    std::string name_;
    // Membership of the named-element registry, which this element leaves when it dies.
    GOrderedRegistry<GUI_BaseElement>::Link nameLink_;
};
