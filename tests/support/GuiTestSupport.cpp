/*
 * Drives the game's GUI from tests: it sets up the engine, fonts and input, plays mouse and
 * keyboard actions, draws the windows and reads back pixels, sounds and draw counts. Input and
 * sound are started once a run, while the state that windows share is reset around each case.
 * Mouse moves travel through SDL's event queue, but button presses are set on the input object
 * directly.
 */
#include "GuiTestSupport.h"

#include "GfxTestSupport.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/CLoadedTexture.h"
#include "engine/CTexturedSprite.h"
#include "engine/D3DEngine.h"
#include "engine/GDebugLog.h"
#include "engine/GVertexBuffer.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_ScreenFader.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "platform/Window.h"

namespace guitest
{
namespace
{
void EnsureEngine()
{
    // Asked for on every call, ahead of the once-only part: another fixture in the same binary may
    // have left a device of a different size.
    testsupport::EnsureHeadlessEngine(kScreenWidth, kScreenHeight);
    static bool ready = false;
    if (ready)
        return;
    GetInput().Init();
    GetSoundManager().Init();
    ready = true;
}
} // namespace

std::vector<std::string>& CallLog()
{
    // Made on first use and shared by the whole binary; SetUp empties it so that a case sees only
    // its own calls.
    static std::vector<std::string> log;
    return log;
}

void TypeInto(GUI_TextEditWindow& field, const std::string& typed)
{
    for (const char c : typed)
    {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        int code = 0;
        // Looks the key up backwards, by trying each scan code until one gives the lower-case
        // character. 'A' is found as 'a' and then sent with the second argument true.
        while (code < 256 && ScanCodeToChar(code) != lower)
            ++code;
        // A fatal assertion leaves only this function: the rest of the text is not typed, but the
        // calling test goes on.
        ASSERT_LT(code, 256) << c;
        field.HandleKey(code, c != lower);
    }
}

void CountCall(intptr_t userData)
{
    // userData carries the address of the caller's int, which must outlive whatever may still make
    // this call.
    ++*reinterpret_cast<int*>(userData);
}

void GuiFixture::SetUp()
{
    UserRootFixture::SetUp();
    EnsureEngine();
    ScreenSize() = {kScreenWidth, kScreenHeight};
    // The folder must be known before the handles are reloaded below, since a texture looked up
    // earlier comes out empty.
    GetD3DEngine().ScanTextureFolder("data/bitmaps");
    // Handles live for the whole run, as in the game: the screens made in an earlier case
    // (the main menu, the campaign mode) keep theirs. Every handle, an empty one left by a
    // test without this fixture too, gets this case's texture.
    ReloadAllTextures();
    GlobalVertexBuffer().Init(5000, true);
    LibTextRenderer& text = GetTextRenderer();
    text.Init();
    text.AddFont("data/fonts/cwfont20.dds.dat", "cwfont20.dds", 20, 32).SetLetterSpacing(2);
    text.AddFont("data/fonts/zekton16.dds.dat", "zekton16.dds", 16, 24).SetLetterSpacing(1);
    LoadBattleTextures();
    CallLog().clear();
    CInput& input = GetInput();
    // The input object outlives a case, so a button left down, a block or an old mouse position
    // would otherwise reach the next one.
    input.inputBlocked = false;
    input.OnLeftButtonUp();
    MoveMouse(1, 1);
    GetCursors() = {};
    GetScreenFader() = {};
    GUI_ConfirmDialog::BattleQuestion() = false;
}

void GuiFixture::TearDown()
{
    GetWindowManager().DeleteAllWindows();
    DrawQueuedTooltips();
    GetCursors() = {};
    GetScreenFader() = {};
    GetInput().inputBlocked = false;
    GetTextRenderer().Release();
    auto& engine = GetD3DEngine();
    GlobalVertexBuffer().Release();
    engine.ReleaseTextures();
    engine.ResetTextureFolders();
    GetBattleTextures() = {};
    // The engine's release above emptied the handles; they stay, for the screens that hold
    // them, and the next case fills them again.
    GlobalVertexBuffer().SetBatchTexture(nullptr);
    engine.SetNormalBlending();
    UserRootFixture::TearDown();
}

void GuiFixture::MoveMouse(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
    // The event has to be pumped before Update, so that the input works with the new position when
    // this returns.
    platform::PumpEvents();
    GetInput().Update();
}

void GuiFixture::Frame()
{
    // Input goes first, so the windows react to this frame's mouse and not to the last one's.
    GetInput().Update();
    GetWindowManager().UpdateWindows();
}

void GuiFixture::PressLeft()
{
    GetInput().OnLeftButtonDown();
}

void GuiFixture::ReleaseLeft()
{
    GetInput().OnLeftButtonUp();
}

bool GuiFixture::Click(int x, int y)
{
    MoveMouse(x, y);
    PressLeft();
    // The button is still down while the windows handle the click and comes up only afterwards, as
    // with a real press.
    const bool taken = GetWindowManager().OnLeftClick();
    ReleaseLeft();
    return taken;
}

bool GuiFixture::RightClick(int x, int y)
{
    MoveMouse(x, y);
    return GetWindowManager().OnRightClick();
}

void GuiFixture::Render(uint32_t clearColour)
{
    platform::GfxDevice& device = *GetD3DEngine().Device();
    device.SetRenderTarget(nullptr);
    device.Clear(clearColour);
    // The order sets what covers what: tooltips lie over the windows and a dragged window over
    // both. Pixels that nothing covers keep the clear colour.
    GetWindowManager().DrawWindows();
    DrawQueuedTooltips();
    GetWindowManager().DrawDraggedWindow();
}

uint32_t GuiFixture::Pixel(int x, int y)
{
    std::vector<uint8_t> rgba;
    if (GetD3DEngine().Device()->ReadPixels(nullptr, {x, y, x + 1, y + 1}, rgba) !=
        platform::GfxResult::Ok)
        return 0xDEADBEEF;
    return uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
}

int GuiFixture::ClickSounds()
{
    // Counts the channels the interface bank's group holds at this moment, not the clicks since
    // the case began; use StopSounds first to tell one action's sound from an earlier one.
    return GetSoundManager()
        .GetBank(GUI_SoundManager::kInterfaceBank)
        .ChannelGroup()
        .CountChannels();
}

void GuiFixture::StopSounds()
{
    GetSoundManager().GetBank(GUI_SoundManager::kInterfaceBank).Stop();
}

uint64_t GuiFixture::DrawCalls() const
{
    // The total since the device's statistics were last reset, so call ResetDrawCalls just before
    // the drawing to be measured.
    return GetD3DEngine().Device()->Stats().drawCalls;
}

void GuiFixture::ResetDrawCalls()
{
    GetD3DEngine().Device()->ResetStats();
}
void ExpectCoversTheScreen(const CTexturedSprite& picture, int width, int height)
{
    ASSERT_NE(picture.texture, nullptr);
    // The bounds start inside out, so a picture without vertices fails the checks below.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const GVertex& v : picture.vertices)
    {
        left = std::min(left, v.x);
        top = std::min(top, v.y);
        right = std::max(right, v.x);
        bottom = std::max(bottom, v.y);
    }
    // Half a pixel of slack at each edge lets a picture shifted by that much pass: at a width of
    // 1024, one from -0.5 to 1023.5 covers the screen. Only the outer bounds are compared, so a
    // gap in the middle goes unnoticed.
    EXPECT_LE(left, 0.5f);
    EXPECT_LE(top, 0.5f);
    EXPECT_GE(right, width - 0.5f);
    EXPECT_GE(bottom, height - 0.5f);
}
} // namespace guitest
