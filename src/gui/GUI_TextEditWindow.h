#pragma once
#include <cstdint>
#include <string>

#include "engine/GTimer.h"
#include "gui/GUI_WindowBase.h"

// A one-line text entry field with a blinking caret and a maximum length. It takes the
// keyboard through the current game mode, which sends typed keys to the focused field.
class GUI_TextEditWindow : public GUI_WindowBase
{
public:
    static constexpr int kKeyBackspace = 14;
    static constexpr int kKeyEnter = 28;
    static constexpr int kKeyLeftShift = 42;
    static constexpr int kKeyRightShift = 54;
    static constexpr int kKeyHome = 199;
    static constexpr int kKeyLeft = 203;
    static constexpr int kKeyRight = 205;
    static constexpr int kKeyEnd = 207;

    GUI_TextEditWindow(const std::string& initialText, uint32_t maximumLength);
    ~GUI_TextEditWindow() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    // Reads Shift from the keyboard and handles the key.
    void OnKey(int keyCode) override;
    // The key with Shift given, so callers and tests need no keyboard state.
    void HandleKey(int keyCode, bool shift);

    void SetText(const std::string& newText);
    std::string GetText() const { return text; }
    void DropFocus();
    void DeleteBeforeCaret();
    void InsertChar(char c);

    bool focused = false;
    bool caretShown = false;
    GTimer caretTimer;
    std::string text;
    bool active = true;
    bool noLeadingUnderscore = false;
    uint32_t maximumLength = 0;
    int caret = 0;
    bool noQuestionMark = false;
    // The initial text is a suggestion: the first click into the field selects all of it, so
    // what the player types replaces it (Backspace clears it); once edited, clicks place the
    // caret as usual.
    bool suggestedText = false;
    // The whole text is selected: the next character or Backspace replaces it.
    bool wholeTextSelected = false;

private:
    void TakeFocus();
    void ClearModeFocus();
    // The character index whose glyph lies under the point, or the text's length.
    int CaretIndexAt(float x, float y);
    // The right end of the text drawn from the field's text position.
    float TextEndX();

    bool edited_ = false;
};
