/*
 * Keeps a screen rectangle for each element and moves attached children along with it. Parent and
 * child links are plain pointers held on both sides, with no ownership, and attaching, removing
 * and destroying must keep the two sides in step. SetRect and SetPosition write the rectangle and
 * then push the move down through the children. Named elements also join a shared registry, which
 * the two finders search.
 */
#include "engine/GUI_BaseElement.h"

#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"

#include <algorithm>

namespace
{
// Elements live in statics (game modes, managers) that are destroyed at exit in any order,
// so the registry itself is never destroyed.
GOrderedRegistry<GUI_BaseElement>& NamedElements()
{
    static auto* registry = new GOrderedRegistry<GUI_BaseElement>();
    return *registry;
}

// Takes out one entry only: an element attached twice to the same parent is listed twice, and each
// removal undoes one attachment.
void EraseFirst(std::vector<GUI_BaseElement*>& list, const GUI_BaseElement* element)
{
    auto it = std::find(list.begin(), list.end(), element);
    if (it != list.end())
    {
        list.erase(it);
    }
}

constexpr int kMinimumTop = 30;
} // namespace

GUI_BaseElement::GUI_BaseElement()
{
    SetRect(0.0f, 0.0f, 0.0f, 0.0f);
}

GUI_BaseElement::~GUI_BaseElement()
{
    nameLink_.Leave();
    // Walks a copy, because each detach erases an entry from parents_ through RemoveChild.
    for (GUI_BaseElement* parent : std::vector<GUI_BaseElement*>(parents_))
    {
        DetachFromParent(parent);
    }
    for (const ChildRecord& child : children_)
    {
        // Children are not destroyed; they only forget this parent, which would otherwise dangle
        // in their lists.
        EraseFirst(child.element->parents_, this);
    }
}

bool GUI_BaseElement::OnClick(float, float)
{
    return false;
}

void GUI_BaseElement::Draw() {}

void GUI_BaseElement::CentreOnScreen()
{
    const ScreenSizeInfo& screen = ScreenSize();
    // Halves are whole numbers: a screen 801 wide and an element 100 wide give left 400 - 50 =
    // 350. The rectangle is written directly, so children are not moved here.
    rect.left = screen.width / 2 - width / 2;
    rect.top = screen.height / 2 - height / 2;
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
}

void GUI_BaseElement::SetRect(float left, float top, float right, float bottom)
{
    rect.left = TruncateToInt(left);
    rect.top = TruncateToInt(top);
    rect.right = TruncateToInt(right);
    rect.bottom = TruncateToInt(bottom);
    // The size comes from the untruncated edges and can differ from the rectangle's: 0.5 to 10.25
    // gives edges 0 and 10 but width 9.
    width = TruncateToInt(right - left);
    height = TruncateToInt(bottom - top);
    UpdateChildPositions();
}

// Changes only the stored size; the rectangle takes it up at the next SetPosition or
// CentreOnScreen.
void GUI_BaseElement::SetSize(float newWidth, float newHeight)
{
    width = TruncateToInt(newWidth);
    height = TruncateToInt(newHeight);
}

bool GUI_BaseElement::IsInside(float x, float y)
{
    int ix = TruncateToInt(x);
    int iy = TruncateToInt(y);
    // Left and top count as inside, right and bottom do not: 10 to 20 accepts 10 up to 19, and an
    // element of zero size contains no point.
    return rect.left <= ix && ix < rect.right && rect.top <= iy && iy < rect.bottom;
}

void GUI_BaseElement::SetPosition(float left, float top)
{
    rect.left = TruncateToInt(left);
    rect.top = TruncateToInt(top);
    rect.right = TruncateToInt(static_cast<float>(width) + left);
    rect.bottom = TruncateToInt(static_cast<float>(height) + top);
    UpdateChildPositions();
}

bool GUI_BaseElement::WouldFormCycle(const GUI_BaseElement* child) const
{
    // The child must not be this element or one of the elements this one follows.
    std::vector<const GUI_BaseElement*> pending{this};
    // Climbs from this element through all its parents. If A is the parent of B, then
    // B.AddChild(A) meets A on the way up and is refused. The climb ends because AddChild never
    // lets a cycle in.
    while (!pending.empty())
    {
        const GUI_BaseElement* element = pending.back();
        pending.pop_back();
        if (element == child)
        {
            return true;
        }
        pending.insert(pending.end(), element->parents_.begin(), element->parents_.end());
    }
    return false;
}

void GUI_BaseElement::AddChild(GUI_BaseElement* child)
{
    VLT_ASSERT(child);
    if (!child)
    {
        return;
    }
    // Attaching an element to itself or to its own follower would move the pair forever.
    bool cycle = WouldFormCycle(child);
    VLT_ASSERT(!cycle);
    if (cycle)
    {
        return;
    }
    // The offset is fixed at the moment of attaching: a child at 130 under a parent at 100 keeps
    // 30, so moving the parent to 200 puts it at 230. Place both elements before attaching them.
    children_.push_back({child,
                         static_cast<float>(static_cast<double>(child->rect.left) - rect.left),
                         static_cast<float>(static_cast<double>(child->rect.top) - rect.top)});
    child->parents_.push_back(this);
}

void GUI_BaseElement::RemoveChild(GUI_BaseElement* child)
{
    // Drops the first matching record; an element that is not a child here is left untouched.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const ChildRecord& record) { return record.element == child; });
    if (it == children_.end())
    {
        return;
    }
    children_.erase(it);
    EraseFirst(child->parents_, this);
}

void GUI_BaseElement::DetachFromParent(GUI_BaseElement* parent)
{
    parent->RemoveChild(this);
}

void GUI_BaseElement::UpdateChildPositions()
{
    // By index: a child's SetPosition may be overridden and attach or detach elements.
    for (std::size_t i = 0; i < children_.size(); ++i)
    {
        // A copy, since an override that attaches a child can make children_ reallocate and leave
        // a reference dangling.
        ChildRecord record = children_[i];
        record.element->SetPosition(static_cast<float>(rect.left) + record.offsetX,
                                    static_cast<float>(rect.top) + record.offsetY);
        // The base SetPosition already passes the move on; this call reaches the grandchildren
        // even when an override does not.
        record.element->UpdateChildPositions();
    }
}

void GUI_BaseElement::SetName(std::string_view name)
{
    name_ = name;
    // Joining again moves the element to the back.
    NamedElements().Join(nameLink_, this);
}

GUI_BaseElement* GUI_BaseElement::FindByName(std::string_view name)
{
    GUI_BaseElement* found = nullptr;
    NamedElements().ForEach(
        [&](GUI_BaseElement* element)
        {
            if (element->name_ == name)
            {
                found = element;
            }
            return found != nullptr;
        });
    return found;
}

std::vector<GUI_BaseElement*> GUI_BaseElement::FindAllByName(std::string_view name)
{
    std::vector<GUI_BaseElement*> found;
    NamedElements().ForEach(
        [&](GUI_BaseElement* element)
        {
            if (element->name_ == name)
            {
                found.push_back(element);
            }
        });
    return found;
}

// The order of the checks decides which edge wins when the element does not fit. An element 900
// wide on a screen 800 wide first gets left -100, then left 0 and right 900. Vertically the bottom
// check comes last, so the bottom edge wins over the minimum top.
GUI_BaseElement& GUI_BaseElement::ClampToScreen()
{
    const ScreenSizeInfo& screen = ScreenSize();
    if (rect.top < kMinimumTop)
    {
        rect.top = kMinimumTop;
        rect.bottom = height + kMinimumTop;
    }
    if (rect.bottom > screen.height)
    {
        rect.bottom = screen.height;
        rect.top = screen.height - height;
    }
    if (rect.right > screen.width)
    {
        rect.right = screen.width;
        rect.left = screen.width - width;
    }
    if (rect.left < 0)
    {
        rect.left = 0;
        rect.right = width;
    }
    return *this;
}

float GUI_BaseElement::GetCentreX() const
{
    // Adding as doubles avoids integer overflow and keeps the half: edges 0 and 25 give 12.5.
    return static_cast<float>((static_cast<double>(rect.left) + rect.right) * 0.5);
}

float GUI_BaseElement::GetCentreY() const
{
    return static_cast<float>((static_cast<double>(rect.top) + rect.bottom) * 0.5);
}
