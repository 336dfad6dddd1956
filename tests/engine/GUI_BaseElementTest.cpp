/*
 * Checks GUI_BaseElement: its rectangle and size, hit testing, attached elements that move along,
 * lookup by name and placement on the screen. Elements keep absolute coordinates, and a move hands
 * its offset down to the attached ones. Attachments don't own: either side may be destroyed first
 * and must then vanish from the other's view. Names live in a registry shared by all elements,
 * ordered by when each was last named.
 */
#include "TestSupport.h"

#include "engine/GUI_BaseElement.h"
#include "engine/ScreenSize.h"

#include <memory>
#include <vector>

namespace
{
// Sets the shared screen size to 800 by 600, on which the numbers of the centring and clamping
// tests rest, and puts the old size back so that other tests are not affected.
class GUI_BaseElementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedScreen_ = ScreenSize();
        ScreenSize() = {800, 600};
    }
    void TearDown() override { ScreenSize() = savedScreen_; }

private:
    ScreenSizeInfo savedScreen_{};
};

TEST_F(GUI_BaseElementTest, NewElementIsEmptyAndAtTheOrigin)
{
    GUI_BaseElement element;
    EXPECT_EQ(element.rect.left, 0);
    EXPECT_EQ(element.rect.bottom, 0);
    EXPECT_EQ(element.width, 0);
    EXPECT_EQ(element.GetName(), "");
    EXPECT_FALSE(element.OnClick(0, 0));
}

TEST_F(GUI_BaseElementTest, SetRectTruncatesAndSetSizeKeepsTheEdges)
{
    GUI_BaseElement element;
    // Each edge loses its fraction: 110.9 becomes 110 and 70.5 becomes 70.
    element.SetRect(10.7f, 20.2f, 110.9f, 70.5f);
    EXPECT_EQ(element.rect.left, 10);
    EXPECT_EQ(element.rect.top, 20);
    EXPECT_EQ(element.rect.right, 110);
    EXPECT_EQ(element.rect.bottom, 70);
    EXPECT_EQ(element.width, 100); // 110.9 - 10.7 = 100.2
    EXPECT_EQ(element.height, 50); // 70.5 - 20.2 = 50.3

    // From here until the next move the size and the rectangle disagree: width is 300 while the
    // edges are still 100 apart. Code that changes the size has to set a position before it relies
    // on the right and bottom edges.
    element.SetSize(300, 200);
    EXPECT_EQ(element.width, 300);
    EXPECT_EQ(element.height, 200);
    EXPECT_EQ(element.rect.right, 110);
    EXPECT_EQ(element.rect.bottom, 70);

    // The next move uses the new size.
    element.SetPosition(5.9f, 6.1f);
    EXPECT_EQ(element.rect.left, 5);
    EXPECT_EQ(element.rect.top, 6);
    EXPECT_EQ(element.rect.right, 305);
    EXPECT_EQ(element.rect.bottom, 206);
}

TEST_F(GUI_BaseElementTest, IsInsideExcludesRightAndBottomEdges)
{
    GUI_BaseElement element;
    element.SetRect(10, 20, 30, 40);
    EXPECT_TRUE(element.IsInside(10, 20));
    // The point is truncated before it is compared, so 29.9 counts as 29 and lies inside, while 30
    // is already the excluded edge.
    EXPECT_TRUE(element.IsInside(29.9f, 39.9f));
    EXPECT_FALSE(element.IsInside(30, 25));
    EXPECT_FALSE(element.IsInside(15, 40));
    EXPECT_FALSE(element.IsInside(9.5f, 25)); // truncates to 9
    // The centre lies halfway between the edges: (10 + 30) / 2 = 20 across and (20 + 40) / 2 = 30
    // down.
    EXPECT_EQ(element.GetCentreX(), 20.0f);
    EXPECT_EQ(element.GetCentreY(), 30.0f);
}

TEST_F(GUI_BaseElementTest, AttachedElementsFollowTwoLevelsDeep)
{
    GUI_BaseElement parent, child, grandchild;
    parent.SetRect(100, 100, 300, 300);
    child.SetRect(110, 105, 150, 125);
    grandchild.SetRect(115, 130, 120, 135);
    parent.AddChild(&child);
    child.AddChild(&grandchild);

    // The parent moves by +300 and -50, and the same offset goes to both levels: the child from
    // 110, 105 to 410, 55 and the grandchild from 115, 130 to 415, 80.
    parent.SetPosition(400, 50);
    EXPECT_EQ(child.rect.left, 410);
    EXPECT_EQ(child.rect.top, 55);
    EXPECT_EQ(child.rect.right, 450);
    EXPECT_EQ(grandchild.rect.left, 415);
    EXPECT_EQ(grandchild.rect.top, 80);
    EXPECT_EQ(grandchild.rect.bottom, 85);

    // SetRect carries the attached elements along as well, by the shift of the top left corner:
    // 400 to 0 takes the child from 410 to 10. The parent's new size doesn't change theirs.
    parent.SetRect(0, 0, 10, 10);
    EXPECT_EQ(child.rect.left, 10);
    EXPECT_EQ(grandchild.rect.left, 15);

    // Detached elements stay put; the detached element still takes its own followers.
    parent.RemoveChild(&child);
    parent.SetPosition(500, 500);
    EXPECT_EQ(child.rect.left, 10);
    // The child goes from 10 to 0, and its follower by the same 10 from 15 to 5.
    child.SetPosition(0, 0);
    EXPECT_EQ(grandchild.rect.left, 5);
}

TEST_F(GUI_BaseElementTest, RemoveChildTakesTheFirstAttachmentOnly)
{
    GUI_BaseElement parent, child;
    // Attaching the same element twice makes two entries, and each needs a RemoveChild of its own.
    parent.AddChild(&child);
    parent.AddChild(&child);
    ASSERT_EQ(parent.Children().size(), 2u);
    parent.RemoveChild(&child);
    EXPECT_EQ(parent.Children().size(), 1u);
    GUI_BaseElement stranger;
    // Removing an element that was never attached changes nothing.
    parent.RemoveChild(&stranger);
    EXPECT_EQ(parent.Children().size(), 1u);
}

TEST_F(GUI_BaseElementTest, DestroyedElementsLeaveNoAttachmentsBehind)
{
    GUI_BaseElement parent;
    {
        // Dies at the end of the block while attached twice; its destruction has to take out both
        // entries, not just the first.
        GUI_BaseElement child;
        parent.AddChild(&child);
        parent.AddChild(&child);
    }
    EXPECT_TRUE(parent.Children().empty());
    parent.SetPosition(10, 10); // would touch the dead child otherwise

    GUI_BaseElement child;
    {
        // The other way round: the owner dies first and the attached element lives on, so the
        // child may keep no link to it.
        auto owner = std::make_unique<GUI_BaseElement>();
        owner->AddChild(&child);
    }
    // Moving and destroying the child must not reach back to the dead owner.
    child.SetPosition(1, 1);
    EXPECT_EQ(child.rect.left, 1);
}

// Uses the home fixture because the refusals are looked up in the error log.
class GUI_BaseElementAssertTest : public testsupport::HomeFixture
{
};

TEST_F(GUI_BaseElementAssertTest, CyclesAndNullAreRefused)
{
    GUI_BaseElement a, b, c;
    a.AddChild(&b);
    b.AddChild(&c);
    // The chain is a, b, c, so this would close a ring, and the next line would make the shortest
    // one. Both are refused, as is null, which leaves b as the only element attached to a.
    c.AddChild(&a);
    a.AddChild(&a);
    a.AddChild(nullptr);
    EXPECT_TRUE(c.Children().empty());
    EXPECT_EQ(a.Children().size(), 1u);
    // A move is passed down through the attached elements, so with a ring in place it would go
    // round for ever.
    a.SetPosition(50, 50); // must end
    EXPECT_NE(testsupport::ReadFile(ErrorLog()).find("Assertion failure"), std::string::npos);
}

TEST_F(GUI_BaseElementTest, FindByNameFollowsTheOrderOfLastNaming)
{
    EXPECT_EQ(GUI_BaseElement::FindByName("BUTTON_TEST"), nullptr);
    GUI_BaseElement first, second;
    first.SetName("BUTTON_TEST");
    second.SetName("BUTTON_TEST");
    // Of two elements with the same name the one named earlier is found; upper and lower case are
    // told apart.
    EXPECT_EQ(GUI_BaseElement::FindByName("BUTTON_TEST"), &first);
    EXPECT_EQ(GUI_BaseElement::FindByName("button_test"), nullptr);

    // Renaming moves an element to the end.
    first.SetName("OTHER");
    // Taking the old name back doesn't bring back the old place: the element now stands behind
    // second.
    first.SetName("BUTTON_TEST");
    EXPECT_EQ(GUI_BaseElement::FindByName("BUTTON_TEST"), &second);
    EXPECT_EQ(GUI_BaseElement::FindByName("OTHER"), nullptr);

    {
        // Lives only in this block, so that the lookup after it shows the name leaving the
        // registry together with its element.
        GUI_BaseElement third;
        third.SetName("THIRD");
        EXPECT_EQ(GUI_BaseElement::FindByName("THIRD"), &third);
    }
    EXPECT_EQ(GUI_BaseElement::FindByName("THIRD"), nullptr);
}

TEST_F(GUI_BaseElementTest, DestructionUnregisters)
{
    auto element = std::make_unique<GUI_BaseElement>();
    element->SetName("GONE");
    GUI_BaseElement survivor;
    survivor.SetName("GONE");
    // The survivor was named second and is found only once the dead element's entry is gone; a
    // stale entry would give a dangling pointer here.
    element.reset();
    EXPECT_EQ(GUI_BaseElement::FindByName("GONE"), &survivor);
}

TEST_F(GUI_BaseElementTest, DeathsAndRenamesKeepTheOtherNamedElementsInOrder)
{
    std::vector<std::unique_ptr<GUI_BaseElement>> elements;
    for (int i = 0; i < 12; ++i)
    {
        elements.push_back(std::make_unique<GUI_BaseElement>());
        elements.back()->SetName("MANY");
    }
    // Most die, from both ends and the middle; one survivor is renamed to the end.
    for (int i : {0, 1, 3, 4, 6, 7, 9, 11})
        elements[static_cast<std::size_t>(i)].reset();
    // Setting the name it already has still counts as a new naming. The survivors 2, 5, 8 and 10
    // are therefore found in the order 5, 8, 10, 2.
    elements[2]->SetName("MANY");
    const std::vector<GUI_BaseElement*> expected = {elements[5].get(), elements[8].get(),
                                                    elements[10].get(), elements[2].get()};
    EXPECT_EQ(GUI_BaseElement::FindAllByName("MANY"), expected);
    EXPECT_EQ(GUI_BaseElement::FindByName("MANY"), elements[5].get());
    elements.clear();
    EXPECT_EQ(GUI_BaseElement::FindByName("MANY"), nullptr);
}

TEST_F(GUI_BaseElementTest, CentreOnScreenUsesIntegerHalvesAndLeavesChildren)
{
    GUI_BaseElement element, child;
    element.SetRect(0, 0, 201, 101);
    child.SetRect(5, 5, 10, 10);
    element.AddChild(&child);
    // Half of 201 is cut to 100, so left is 400 - 100 = 300 and right is 300 + 201 = 501: the odd
    // pixel goes to the right and bottom, and the size is kept.
    element.CentreOnScreen();
    EXPECT_EQ(element.rect.left, 300); // 400 - 100
    EXPECT_EQ(element.rect.top, 250);  // 300 - 50
    EXPECT_EQ(element.rect.right, 501);
    EXPECT_EQ(element.rect.bottom, 351);
    // Centring moves the element alone, unlike SetPosition and SetRect, which take the attached
    // elements along.
    EXPECT_EQ(child.rect.left, 5);
}

// A rectangle given by corner and size, and the corner expected after clamping. The size is not
// listed again because clamping must not change it.
struct ClampCase
{
    int left, top, width, height;
    int wantLeft, wantTop;
};

class ClampToScreenTest : public GUI_BaseElementTest,
                          public ::testing::WithParamInterface<ClampCase>
{
};

TEST_P(ClampToScreenTest, KeepsTheSizeAndMovesInside)
{
    const ClampCase& c = GetParam();
    GUI_BaseElement element;
    element.SetRect(static_cast<float>(c.left), static_cast<float>(c.top),
                    static_cast<float>(c.left + c.width), static_cast<float>(c.top + c.height));
    // Clamps against the 800 by 600 screen set by the base fixture.
    element.ClampToScreen();
    EXPECT_EQ(element.rect.left, c.wantLeft);
    EXPECT_EQ(element.rect.top, c.wantTop);
    EXPECT_EQ(element.rect.right, c.wantLeft + c.width);
    EXPECT_EQ(element.rect.bottom, c.wantTop + c.height);
}

// The top limit is 30, not 0, as the second case shows. Off the corner, left becomes 800 - 200 =
// 600 and top 600 - 100 = 500. An element of height 700 can't meet both limits, and its top ends
// at 600 - 700 = -100; one of width 900 keeps its left edge at 0 and runs over on the right.
INSTANTIATE_TEST_SUITE_P(Cases, ClampToScreenTest,
                         ::testing::Values(ClampCase{100, 100, 200, 100, 100, 100}, // inside
                                           ClampCase{100, 10, 200, 100, 100, 30},   // too high
                                           ClampCase{700, 550, 200, 100, 600, 500}, // off corner
                                           ClampCase{-50, 40, 200, 100, 0, 40},     // off left
                                           // Taller than the screen: the bottom wins.
                                           ClampCase{0, 0, 100, 700, 0, -100},
                                           // Wider than the screen: the left edge wins.
                                           ClampCase{0, 50, 900, 100, 0, 50}));
} // namespace
