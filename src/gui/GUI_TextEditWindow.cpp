/*
 * Runs a text field: clicks give it the keyboard and place the caret, keys edit the text at the
 * caret, and Draw paints box, selection, text and caret. Focus is held in two places, the field's
 * own flag and the current mode's keyboardFocus pointer, and the focus methods change them
 * together. Character positions are found by laying text out in the renderer, reading the result
 * and discarding it undrawn. Such a measurement needs an empty glyph queue and the field's font.
 */
#include "gui/GUI_TextEditWindow.h"

#include <algorithm>
#include <cctype>

#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GameNavigation.h"

namespace
{
const char* const kFont = "zekton16.dds";
constexpr float kFontSize = 16.0f;
constexpr double kBlinkMilliseconds = 200.0;
} // namespace

GUI_TextEditWindow::GUI_TextEditWindow(const std::string& initialText, uint32_t maximumLength)
    : text(initialText), maximumLength(maximumLength), caret(static_cast<int>(initialText.size()))
{
}

GUI_TextEditWindow::~GUI_TextEditWindow()
{
    // The mode keeps a plain pointer to the focused field, which would dangle if it outlived this
    // object.
    ClearModeFocus();
    focused = false;
}

void GUI_TextEditWindow::ClearModeFocus()
{
    // Only our own focus is ours to clear: another field may hold it by now.
    GUI_GameModeBase* mode = Navigation().GetMode();
    if (mode && mode->keyboardFocus == this)
        mode->keyboardFocus = nullptr;
}

// Restarts the blink with the caret shown, so it is visible at once. The field that held the focus
// before loses its flag here, since the mode's pointer to it is about to be overwritten.
void GUI_TextEditWindow::TakeFocus()
{
    focused = true;
    caretShown = true;
    caretTimer.Start();
    if (GUI_GameModeBase* mode = Navigation().GetMode())
    {
        if (mode->keyboardFocus && mode->keyboardFocus != this)
            mode->keyboardFocus->focused = false;
        mode->keyboardFocus = this;
    }
}

// Replaces the text from code, not by typing: edited_ stays as it was, and the maximum length,
// which InsertChar enforces, is not applied here. The field also gives up the focus.
void GUI_TextEditWindow::SetText(const std::string& newText)
{
    text = newText;
    wholeTextSelected = false;
    caret = static_cast<int>(text.size());
    ClearModeFocus();
    focused = false;
}

void GUI_TextEditWindow::DropFocus()
{
    ClearModeFocus();
    focused = false;
}

// Lays the text out as Draw does and tests the point against each glyph's rectangle. In "a b" the
// blank has no glyph, so a hit on the second glyph returns index 2 and the caret lands before the
// b. A point on no glyph gives the text's length, which puts the caret at the end.
int GUI_TextEditWindow::CaretIndexAt(float x, float y)
{
    LibTextRenderer& renderer = GetTextRenderer();
    if (!renderer.IsInitialised() || !renderer.CurrentFont())
        return static_cast<int>(text.size());
    // Glyphs already queued by others would shift the indices below and be lost in the discard, so
    // they are drawn first.
    if (renderer.PendingGlyphs() > 0)
        renderer.Flush();
    renderer.DrawWrappedText(text, static_cast<float>(rect.left + 8),
                             static_cast<float>(rect.top - 2), static_cast<float>(width - 16),
                             0xFFFFFFFF);
    const auto glyphs = renderer.PendingVertices();
    int result = static_cast<int>(text.size());
    size_t glyph = 0;
    for (size_t i = 0; i < text.size() && glyph * 4 + 3 < glyphs.size(); ++i)
    {
        // Blanks lay out no glyph.
        if (text[i] == ' ' || text[i] == '\t')
            continue;
        // Each glyph has four vertices, of which the first and last are opposite corners; glyph 1
        // uses vertices 4 and 7.
        const auto& topLeft = glyphs[glyph * 4];
        const auto& bottomRight = glyphs[glyph * 4 + 3];
        ++glyph;
        if (x >= topLeft.x && x < bottomRight.x && y >= topLeft.y && y < bottomRight.y)
        {
            result = static_cast<int>(i);
            break;
        }
    }
    renderer.DiscardPending();
    return result;
}

// Tests the mouse position from the input, not the coordinates passed in. A click outside drops
// the focus and returns false, so the caller does not take it as handled.
bool GUI_TextEditWindow::OnClick(float x, float y)
{
    if (!active)
        return false;
    CInput& input = GetInput();
    if (IsInside(input.MouseX(), input.MouseY()))
    {
        TakeFocus();
        if (suggestedText && !edited_ && !text.empty())
        {
            wholeTextSelected = true;
            caret = static_cast<int>(text.size());
            return true;
        }
        wholeTextSelected = false;
        // CaretIndexAt measures with whatever font is current, so the field's own must be selected
        // first.
        GetTextRenderer().SetFont(kFont, kFontSize);
        caret = CaretIndexAt(input.MouseX(), input.MouseY());
        return true;
    }
    (void)x;
    (void)y;
    ClearModeFocus();
    focused = false;
    wholeTextSelected = false;
    return false;
}

void GUI_TextEditWindow::OnKey(int keyCode)
{
    const CInput& input = GetInput();
    HandleKey(keyCode, input.IsKeyDown(kKeyLeftShift) || input.IsKeyDown(kKeyRightShift));
}

void GUI_TextEditWindow::HandleKey(int keyCode, bool shift)
{
    if (!active)
        return;
    if (wholeTextSelected)
    {
        // A caret key keeps the text and leaves the selection; a character or Backspace
        // replaces the whole text.
        const bool caretKey = keyCode == kKeyEnter || keyCode == kKeyHome || keyCode == kKeyLeft ||
                              keyCode == kKeyRight || keyCode == kKeyEnd;
        const bool typed = keyCode == kKeyBackspace || ScanCodeToChar(keyCode) != '\0';
        if (caretKey || typed)
            wholeTextSelected = false;
        if (typed)
        {
            // After a character the code runs on to insert it into the now empty text: with "Name"
            // selected, typing x leaves "x" and the caret at 1.
            text.clear();
            caret = 0;
            edited_ = true;
            if (keyCode == kKeyBackspace)
                return;
        }
    }
    const int length = static_cast<int>(text.size());
    switch (keyCode)
    {
    case kKeyBackspace:
        DeleteBeforeCaret();
        return;
    case kKeyEnter:
        DropFocus();
        return;
    case kKeyHome:
        if (focused)
            caret = 0;
        return;
    case kKeyLeft:
        if (caret > 0)
            --caret;
        return;
    case kKeyRight:
        if (caret < length)
            ++caret;
        return;
    case kKeyEnd:
        if (focused)
            caret = length;
        return;
    default:
        break;
    }
    char c = ScanCodeToChar(keyCode);
    if (shift)
    {
        // These keys have their own shifted characters. Otherwise Shift only turns lower-case
        // letters into capitals and leaves other characters unchanged.
        switch (keyCode)
        {
        case 2:
            c = '!';
            break;
        case 10:
            c = '(';
            break;
        case 11:
            c = ')';
            break;
        case 12:
            c = '_';
            break;
        case 53:
            c = noQuestionMark ? '\0' : '?';
            break;
        default:
            // The casts matter because the character functions are undefined for negative char
            // values.
            if (std::islower(static_cast<unsigned char>(c)))
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            break;
        }
    }
    if (c != '\0')
        InsertChar(c);
}

// Characters over the maximum length, or a leading underscore where that is barred, are dropped
// silently and leave edited_ unchanged.
void GUI_TextEditWindow::InsertChar(char c)
{
    if (text.size() >= maximumLength)
        return;
    if (noLeadingUnderscore && c == '_' && caret == 0)
        return;
    // Caret and text are public and can be set apart from each other; an insert position outside
    // the text would be undefined behaviour.
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    text.insert(text.begin() + caret, c);
    ++caret;
    edited_ = true;
}

// With "abc" and the caret at 2 this leaves "ac" and the caret at 1. At the start of the text it
// does nothing and does not count as an edit.
void GUI_TextEditWindow::DeleteBeforeCaret()
{
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    if (caret <= 0)
        return;
    text.erase(text.begin() + (caret - 1));
    --caret;
    edited_ = true;
}

// Lays the text out, reads where the pen stopped and discards the glyphs. An empty text, or a
// renderer not yet initialised, gives the text's left edge.
float GUI_TextEditWindow::TextEndX()
{
    LibTextRenderer& renderer = GetTextRenderer();
    const float textX = static_cast<float>(rect.left + 8);
    if (text.empty() || !renderer.IsInitialised())
        return textX;
    renderer.SetFont(kFont, kFontSize);
    if (renderer.PendingGlyphs() > 0)
        renderer.Flush();
    renderer.DrawWrappedText(text, textX, static_cast<float>(rect.top - 2),
                             static_cast<float>(width - 16), 0xFFFFFFFF);
    const float end = renderer.PenX();
    renderer.DiscardPending();
    return end;
}

void GUI_TextEditWindow::Draw()
{
    D3DEngine& engine = GetD3DEngine();
    const GRect box{rect.left, rect.top, rect.right, rect.bottom};
    engine.DrawFilledRect(0xFF202020, box);
    engine.DrawRect(0xFF808080, box);

    LibTextRenderer& renderer = GetTextRenderer();
    const float textX = static_cast<float>(rect.left + 8);
    const float textY = static_cast<float>(rect.top - 2);
    const float wrapWidth = static_cast<float>(width - 16);
    const bool canWrite = renderer.IsInitialised();
    if (active && focused && wholeTextSelected)
    {
        // Painted before the text so that the letters stay on top of the highlight.
        engine.DrawFilledRect(0xFF2E5F8A, GRect{rect.left + 6, rect.top + 2,
                                                static_cast<int>(TextEndX()) + 2, rect.bottom - 2});
    }
    if (active && canWrite)
    {
        renderer.SetFont(kFont, kFontSize);
        renderer.DrawWrappedText(text, textX, textY, wrapWidth, 0xFFFFFFFF);
        // Sent to the device now, because measuring the caret further down ends in DiscardPending,
        // which would throw this text away too.
        renderer.Flush();
    }
    if (!focused)
        return;
    caretTimer.Update();
    if (caretTimer.accumulatedTime > kBlinkMilliseconds)
    {
        caretTimer.Start();
        caretShown = !caretShown;
    }
    if (!caretShown)
        return;
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    float x = textX;
    float y = textY;
    if (text.empty())
        y = static_cast<float>(rect.top);
    else if (caret > 0 && canWrite)
    {
        // The caret stands where the pen stops after the characters before it, so only that part
        // is laid out. At index 0 it stays at the text's left edge.
        renderer.SetFont(kFont, kFontSize);
        renderer.DrawWrappedText(std::string_view(text).substr(0, static_cast<size_t>(caret)),
                                 textX, textY, wrapWidth, 0xFFFFFFFF);
        x = renderer.PenX();
        y = renderer.PenY();
        renderer.DiscardPending();
    }
    engine.DrawFilledRect(0xFFFFFFFF, GRect{static_cast<int>(x + 2), static_cast<int>(y + 2),
                                            static_cast<int>(x + 4), static_cast<int>(y + 18)});
}
