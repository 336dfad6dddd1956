/*
 * Sends key codes and mouse clicks to a text field and checks its text, caret and focus after each
 * step. Every test gets a new field from the fixture, opened under a mode with the base behaviour
 * only. Keys reach the field in two ways: Type and HandleKey go straight to it, focused or not,
 * while OnKey on the mode goes by keyboardFocus, which a click on the field sets.
 */
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

using guitest::GuiFixture;

namespace
{
// Key codes as HandleKey takes them, not characters: 30 types "a", or "A" with shift.
constexpr int kA = 30;
constexpr int kS = 31;
constexpr int kOne = 2;
constexpr int kNine = 10;
constexpr int kZero = 11;
constexpr int kMinus = 12;
constexpr int kSlash = 53;

class TextEditTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // A mode with the base behaviour only: keys go to the focused field, clicks to the
        // fixture. The real screens route clicks and keys their own way.
        static GUI_GameModeBase neutralMode;
        // The mode is static, so it outlives the test and may still be current when the next one
        // starts; the switch is then skipped.
        if (Navigation().GetMode() != &neutralMode)
            Navigation().SwitchMode(MODE_OPTIONS, &neutralMode);
        field = GetWindowManager().Open<GUI_TextEditWindow>("", 8u);
        field->SetRect(100.0f, 100.0f, 400.0f, 122.0f);
    }
    void Type(std::initializer_list<int> keys, bool shift = false)
    {
        for (int key : keys)
            field->HandleKey(key, shift);
    }
    GUI_TextEditWindow* field = nullptr;
};
} // namespace

TEST_F(TextEditTest, ShiftTable)
{
    struct Case
    {
        int key;
        bool shift;
        bool noQuestionMark;
        const char* typed;
    };
    const Case cases[] = {
        {kA, false, false, "a"},    {kA, true, false, "A"},      {kOne, false, false, "1"},
        {kOne, true, false, "!"},   {kNine, true, false, "("},   {kZero, true, false, ")"},
        {kMinus, true, false, "_"}, {kSlash, false, false, ""},  {kSlash, true, false, "?"},
        {kSlash, true, true, ""},   {kS, true, true, "S"},       {3, true, false, "2"},
        {1, false, false, ""}, // Escape types nothing
        {57, true, false, " "},     {kMinus, false, false, "-"},
    };
    for (const Case& c : cases)
    {
        // Text and flag are set again for each case, so neither a typed letter nor the question
        // mark setting carries over into the next.
        field->SetText("");
        field->noQuestionMark = c.noQuestionMark;
        field->HandleKey(c.key, c.shift);
        EXPECT_EQ(field->GetText(), c.typed) << "key " << c.key << " shift " << c.shift;
    }
}

TEST_F(TextEditTest, FullFieldRefusesLettersButEditsAndMoves)
{
    Type({kA, kA, kA, kA, kA, kA, kA, kA});
    ASSERT_EQ(field->GetText(), "aaaaaaaa");
    Type({kS});
    EXPECT_EQ(field->GetText(), "aaaaaaaa");
    // Left moves the caret from 8 to 7, Backspace removes the letter before it, and the s then
    // goes in at 6, ahead of the last a.
    field->HandleKey(GUI_TextEditWindow::kKeyLeft, false);
    field->HandleKey(GUI_TextEditWindow::kKeyBackspace, false);
    EXPECT_EQ(field->GetText(), "aaaaaaa");
    EXPECT_EQ(field->caret, 6);
    Type({kS});
    EXPECT_EQ(field->GetText(), "aaaaaasa");
}

TEST_F(TextEditTest, HomeAndEndNeedFocusLeftAndRightDoNot)
{
    field->SetText("abcd");
    // SetText left the caret at the end, 4, and Home without focus does not move it.
    field->HandleKey(GUI_TextEditWindow::kKeyHome, false);
    EXPECT_EQ(field->caret, 4);
    field->HandleKey(GUI_TextEditWindow::kKeyLeft, false);
    EXPECT_EQ(field->caret, 3);
    field->HandleKey(GUI_TextEditWindow::kKeyRight, false);
    // The second Right has nowhere to go: the caret stops at the text length.
    field->HandleKey(GUI_TextEditWindow::kKeyRight, false);
    EXPECT_EQ(field->caret, 4);

    EXPECT_TRUE(Click(300, 110));
    EXPECT_TRUE(field->focused);
    EXPECT_EQ(Navigation().GetMode()->keyboardFocus, field);
    field->HandleKey(GUI_TextEditWindow::kKeyHome, false);
    EXPECT_EQ(field->caret, 0);
    // With the caret at 0 there is no letter before it to remove.
    field->HandleKey(GUI_TextEditWindow::kKeyBackspace, false);
    EXPECT_EQ(field->GetText(), "abcd");
    field->HandleKey(GUI_TextEditWindow::kKeyEnd, false);
    EXPECT_EQ(field->caret, 4);

    field->HandleKey(GUI_TextEditWindow::kKeyEnter, false);
    EXPECT_FALSE(field->focused);
    EXPECT_EQ(Navigation().GetMode()->keyboardFocus, nullptr);
}

TEST_F(TextEditTest, TypedKeysReachTheFocusedFieldThroughTheMode)
{
    Click(300, 110);
    Navigation().GetMode()->OnKey(kS);
    EXPECT_EQ(field->GetText(), "s");
    Click(600, 600); // outside drops the focus
    EXPECT_FALSE(field->focused);
    Navigation().GetMode()->OnKey(kS);
    EXPECT_EQ(field->GetText(), "s");
}

TEST_F(TextEditTest, DeletedFieldLeavesNoFocusBehind)
{
    Click(300, 110);
    ASSERT_EQ(Navigation().GetMode()->keyboardFocus, field);
    // The mode holds a plain pointer to the field, which would dangle if the deletion did not
    // clear it.
    GetWindowManager().DeleteWindow(field);
    EXPECT_EQ(Navigation().GetMode()->keyboardFocus, nullptr);
}

TEST_F(TextEditTest, ClickPlacesTheCaretOnTheGlyphOrAtTheEnd)
{
    field->SetText("ab cd");
    Click(110, 110); // over the first glyph
    EXPECT_EQ(field->caret, 0);
    Click(390, 110); // past the text
    EXPECT_EQ(field->caret, 5);
}

TEST_F(TextEditTest, LeadingUnderscoreCanBeRefusedAndInactiveFieldsIgnoreKeys)
{
    field->noLeadingUnderscore = true;
    Type({kMinus}, true);
    EXPECT_EQ(field->GetText(), "");
    // Only the first position is refused: after the A the same key adds its underscore.
    Type({kA, kMinus}, true);
    EXPECT_EQ(field->GetText(), "A_");
    field->active = false;
    Type({kA});
    EXPECT_EQ(field->GetText(), "A_");
    EXPECT_FALSE(Click(300, 110));
}
