#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"

class CTexturedSprite;
class GUI_TextEditWindow;

namespace guitest
{
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// A temp home, the headless device at 1024 x 768 with the install's textures and fonts,
// the input manager and an empty window manager. Input is synthetic: mouse motion goes
// through the window's event pump, buttons through the input manager.
class GuiFixture : public testsupport::UserRootFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the mouse and runs the input update of one frame.
    void MoveMouse(int x, int y);
    // One frame's input update and the window manager's update.
    void Frame();
    // Moves there, presses the left button and routes the click as a game mode does.
    bool Click(int x, int y);
    bool RightClick(int x, int y);
    void PressLeft();
    void ReleaseLeft();
    // Draws the floating windows and the tooltips into a cleared back buffer.
    void Render(uint32_t clearColour = 0xFF000000);
    uint32_t Pixel(int x, int y);
    // The sum of a pixel's red, green and blue.
    static int Brightness(uint32_t argb)
    {
        return static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF));
    }
    uint64_t DrawCalls() const;
    // Interface sounds playing now, and a way to silence them between checks.
    static int ClickSounds();
    static void StopSounds();
    void ResetDrawCalls();
};

// Types the text into the field as a player does, Shift for the capitals.
void TypeInto(GUI_TextEditWindow& field, const std::string& typed);

// Appends names to a shared log, so tests can see the order of calls.
std::vector<std::string>& CallLog();

// A plain click counter callback: the user word points at an int.
void CountCall(intptr_t userData);

// Checks that a drawn picture covers a screen of this size (half a pixel of rasteriser
// offset aside).
void ExpectCoversTheScreen(const CTexturedSprite& picture, int width, int height);
} // namespace guitest
