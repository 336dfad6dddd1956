/*
 * Draws the loading frames while a battle is being set up, then waits for input before going on to
 * the next mode. During set-up, DrawProgress builds and presents a whole frame by itself, since no
 * frame loop is running. DrawFinished does the same once with the key prompt in place of the bar,
 * and after that Render and the input handlers serve the screen as an ordinary mode. The driver
 * fills the public fields beforehand: campaignLayout chooses between the campaign's panel and the
 * title with a tip, and finished holds back input until the set-up is over.
 */
#include "frontend/GUI_LoadingScreen.h"

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

#include "app/APP_Tips.h"
#include "app/ModSupport.h"
#include "data/SIM_Scenario.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GFileList.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/SpriteFunctions.h"
#include "engine/StringTable.h"
#include "frontend/GUI_FrontendHooks.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Transition.h"
#include "gui/GameNavigation.h"
#include "platform/RuntimeRandom.h"

namespace
{
constexpr const char* kPicturePattern = "data/bitmaps/ui/loadscreens/*.bmp";
}

GUI_LoadingScreen::GUI_LoadingScreen()
{
    backdrop_.width = 1024.0f;
    backdrop_.height = 1024.0f;
    remainder_.SetTexture("progress_bar.jpg");
    done_.SetTexture("progress_bar.jpg");
    pressAnyKeyText = GetString("PROBAR_PRESSANYKEY");
    GFileList files;
    files.FindFiles(kPicturePattern);
    GetModSupport().FindFilesInInstallPaths(&files, kPicturePattern);
    // Only the bare file names are kept, so pictures from the game's own folder and from the mods
    // are picked and loaded in the same way.
    for (const std::string& file : files.Names())
        pictureNames_.push_back(std::filesystem::path(file).filename().string());
    ReportAssertFailure(!pictureNames_.empty(), "GUI_LoadingScreen", 31);
}

void GUI_LoadingScreen::PickBackdropAndTip()
{
    // With no tips or no pictures that part is left empty rather than picked from nothing.
    APP_Tips& tips = GetTips();
    // An empty tip draws nothing: DrawTip then measures no lines.
    tipText = tips.Tips().empty() ? std::string() : tips.GetNextTip();
    if (pictureNames_.empty())
        return;
    // The cast comes before the modulo, so the index stays below the number of pictures even for a
    // negative number. With 5 pictures, 17 picks index 2.
    const size_t index = static_cast<size_t>(platform::RuntimeRandom()) % pictureNames_.size();
    backdrop_.ChangeTexture(pictureNames_[index]);
}

// Needs an open scene, which the caller begins. A failed clear is logged and drawing goes on.
void GUI_LoadingScreen::DrawBackdrop()
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxResult cleared = engine.Device()->Clear(0xFF000000);
    if (cleared != platform::GfxResult::Ok)
        engine.LogError("ClearScreen()", cleared);
    // The picture fills the screen, whatever its shape: no black bands beside it.
    CoverScreen(backdrop_, ScreenSize().width, ScreenSize().height);
    // With no texture loaded, the opaque black of the clear remains as the backdrop.
    if (backdrop_.texture)
        backdrop_.Draw();
}

void GUI_LoadingScreen::DrawTip()
{
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    // Measure first, so the last line ends 60 px above the bottom.
    const float width = static_cast<float>(W - 80);
    std::string remainder = tipText;
    int lines = 0;
    // SplitLine moves one line at a time out of the remainder, so the loop counts the lines the
    // tip will wrap to. The limit ends the loop if the remainder never runs out, for example when
    // a word cannot be split to fit.
    while (!remainder.empty())
    {
        std::string line;
        text.SplitLine(remainder, width, line);
        ++lines;
        if (lines > 64)
            break;
    }
    const float lineHeight = 16.0f;
    // The width must be the one used for measuring, or the line count would not match what is
    // drawn. On a screen 1080 high, three lines start at 1020 - 48 = 972 and end at 1020.
    text.DrawWrappedText(tipText, 40.0f, static_cast<float>(H - 60) - lines * lineHeight, width,
                         0xFFFFFFFF);
    text.Flush();
}

std::string GUI_LoadingScreen::TitleFor(const SIM_Scenario& scenario)
{
    if (scenario.GetType() != SIM_ScenarioType::SKIRMISH)
        return scenario.guiname;
    const char* const keys[] = {"SCENARIO_DIFFICULTY_EASY", "SCENARIO_DIFFICULTY_MEDIUM",
                                "SCENARIO_DIFFICULTY_HARD"};
    // The unsigned cast turns a negative difficulty into a huge number, so the one comparison
    // below rejects values on both sides of the table, and the plain name is used.
    const auto level = static_cast<std::size_t>(scenario.difficulty);
    if (level >= std::size(keys))
        return scenario.guiname;
    return scenario.guiname + " - " + GetString(keys[level]);
}

void GUI_LoadingScreen::DrawTitle()
{
    if (titleText.empty())
        return;
    const int W = ScreenSize().width;
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("cwfont20.dds", 20.0f);
    // Half the text plus a 24 px margin on each side: a title 200 px wide gives 124, so on a
    // screen 1920 wide the box runs from 836 to 1084.
    const int half = text.GetTextWidth(titleText) / 2 + 24;
    GetD3DEngine().DrawFilledRect(0xA0000000u, GRect{W / 2 - half, 24, W / 2 + half, 60});
    text.DrawText(LibTextRenderer::AlignCentre, titleText, 0.0f, 30.0f, 0xFFFFFFFF,
                  static_cast<float>(W));
    text.Flush();
}

void GUI_LoadingScreen::DrawPressAnyKey()
{
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("cwfont20.dds", 20.0f);
    text.DrawText(LibTextRenderer::AlignCentre, pressAnyKeyText, 0.0f,
                  static_cast<float>(ScreenSize().height - 40), 0xFFFFFFFF,
                  static_cast<float>(ScreenSize().width));
    text.Flush();
}

// Draws the bar as two pieces that meet at p, which must lie between 0 and 1. The done piece takes
// the lower half of the texture and the remainder the upper half, each cut at p, so the picture is
// not squeezed as the bar grows.
void GUI_LoadingScreen::DrawProgressBar(float p)
{
    const float W = static_cast<float>(ScreenSize().width);
    const float y = static_cast<float>(ScreenSize().height - 36);
    done_.width = p * 512.0f;
    done_.height = 32.0f;
    done_.SetTextureCoords(0.0f, 0.5f, p, 1.0f);
    // Positions are sprite centres, so half the width is added to hold the left end still. At p =
    // 0.25 the done piece is 128 px wide and ends at W/2 - 128, exactly where the remainder, 384
    // px wide, begins.
    done_.SetPosition(W / 2 - 256.0f + done_.width / 2, y);
    remainder_.width = (1.0f - p) * 512.0f;
    remainder_.height = 32.0f;
    remainder_.SetTextureCoords(p, 0.0f, 1.0f, 0.5f);
    remainder_.SetPosition(W / 2 + 256.0f - remainder_.width / 2, y);
    if (done_.width > 0.0f)
        done_.Draw();
    if (remainder_.width > 0.0f)
        remainder_.Draw();
}

// Presents the frame and does the sound update that must go on while the set-up keeps the frame
// loop from running. Each call also gives up at least a millisecond.
void GUI_LoadingScreen::EndFrame()
{
    D3DEngine& engine = GetD3DEngine();
    engine.EndScene();
    engine.Flip();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    GetSoundManager().Update();
}

void GUI_LoadingScreen::DrawProgress()
{
    GetD3DEngine().BeginScene();
    DrawBackdrop();
    // The campaign's opponent panel belongs to the campaign screens.
    if (campaignLayout)
        FrontendHooks()->DrawCampaignLoadingPanel();
    DrawProgressBar(progress);
    if (!campaignLayout)
    {
        DrawTitle();
        DrawTip();
    }
    EndFrame();
}

// Opens and presents no scene itself, so it can serve both DrawFinished and the frame loop.
void GUI_LoadingScreen::Render()
{
    DrawBackdrop();
    if (campaignLayout)
        FrontendHooks()->DrawCampaignLoadingPanel();
    if (!campaignLayout)
    {
        DrawTitle();
        DrawTip();
    }
    DrawPressAnyKey();
}

void GUI_LoadingScreen::DrawFinished()
{
    GetD3DEngine().BeginScene();
    Render();
    // The capture is taken after a full draw, so the transition's picture already holds the key
    // prompt. The screen is then drawn again for the frame that is presented.
    GetTransition().CaptureScreen();
    Render();
    EndFrame();
}

void GUI_LoadingScreen::OnKey(int keyCode)
{
    // Input during the set-up is ignored, as the next mode is not ready to be entered.
    if (finished == 1)
        Navigation().SetMode(nextMode);
}

void GUI_LoadingScreen::LeftClick()
{
    if (finished == 1)
        Navigation().SetMode(nextMode);
}

GUI_LoadingScreen& GetLoadingScreen()
{
    static GUI_LoadingScreen mode;
    return mode;
}
