/*
 * Opens a sample dialog in a window manager, hovers one of its buttons, renders one picture and
 * judges it by the brightness of chosen pixels. The dialog paints back to front: frame, client
 * panel, scan lines, then buttons. The mouse has to move and frames have to run before rendering,
 * because the hover state decides how the lit button looks. Finally the picture is saved as a BMP
 * file and its size checked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GuiTestSupport.h"
#include "engine/D3DEngine.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "platform/ImageFile.h"

using guitest::GuiFixture;

namespace
{
// A dialog as screens build them: frame, title, a client panel with scan lines, buttons.
class SampleDialog : public GUI_Dialog
{
public:
    SampleDialog() : GUI_Dialog(true)
    {
        SetRect(262, 184, 762, 584);
        SetTitleText("Fleet orders");
        // The lower buttons stand at 536 to 570, within the last 64 pixels of a dialog that ends
        // at 584.
        bottomBorder = 64;
        normal = MakeButton<GUI_ButtonText>(nullptr, "Cancel", 0);
        normal->SetRect(282, 536, 432, 570);
        hovered = MakeButton<GUI_ButtonText>(nullptr, "Accept", 0);
        hovered->SetRect(442, 536, 592, 570);
        hovered->SetTooltip("Send the fleet on its way", GUI_Tooltip::kButtonDelay);
        disabled = MakeButton<GUI_ButtonText>(nullptr, "Retreat", 0);
        disabled->SetRect(602, 536, 742, 570);
        disabled->enabled = false;
        check = MakeButton<GUI_CheckButton>(nullptr, "Hold position", 0);
        check->SetRect(290, 250, 600, 292);
        check->ticked = true;
    }
    void Draw() override
    {
        GUI_Dialog::Draw();
        DrawBox(GUI_BattleTextures::kDialogClient, 32, 1, true, clientRect.left, clientRect.top,
                clientRect.right, clientRect.bottom);
        interlace.Draw(clientRect.left, clientRect.top, clientRect.right, clientRect.bottom);
        // The check button stands in the area of the client panel, so the buttons have to be
        // painted after the panel and its scan lines or they would lie under them.
        DrawButtons();
    }
    GUI_ButtonText* normal = nullptr;
    GUI_ButtonText* hovered = nullptr;
    GUI_ButtonText* disabled = nullptr;
    GUI_CheckButton* check = nullptr;
    GUI_Interlace interlace;
};

struct Rgb
{
    int r, g, b;
    int Sum() const { return r + g + b; }
};

// Drops the alpha: 0xFF203048 gives {32, 48, 72}.
Rgb Split(uint32_t argb)
{
    return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
}
} // namespace

class DialogScreenshotTest : public GuiFixture
{
};

TEST_F(DialogScreenshotTest, ADialogWithButtonsLooksRight)
{
    auto* dialog = GetWindowManager().Open<SampleDialog>();
    MoveMouse(520, 552);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    ASSERT_EQ(dialog->hovered->hover, 1);
    Render(0xFF203048);

    // Probes: the screen around the dialog, the frame, the title bar, the client panel,
    // and the three buttons at the same place of their frames.
    const Rgb outside = Split(Pixel(100, 100));
    EXPECT_EQ(outside.Sum(), 0x20 + 0x30 + 0x48);
    const Rgb title = Split(Pixel(262 + 150, 184 + 10));
    EXPECT_GT(title.b, title.r + 40) << "the accent title bar";
    const Rgb body = Split(Pixel(700, 480));
    EXPECT_LT(body.Sum(), 120) << "dark panel";
    const Rgb rim = Split(Pixel(262, 400));
    EXPECT_GT(rim.Sum(), body.Sum() + 150) << "thin light border";
    // Each probe is 8 pixels right of its button's left edge and 4 below its top, so only the
    // state of the button differs.
    const Rgb normal = Split(Pixel(290, 540));
    const Rgb lit = Split(Pixel(450, 540));
    const Rgb dim = Split(Pixel(610, 540));
    EXPECT_GT(lit.Sum(), normal.Sum() + 120) << "hover is clearly brighter";
    EXPECT_LT(dim.Sum(), normal.Sum()) << "disabled is greyed";
    // Samples a square of 34 by 34 pixels at the left of the check button. The comparison adds 0
    // or 1, so this counts pixels whose sum exceeds 500 of a possible 765.
    int tickPixels = 0;
    for (int x = 290 + 20; x < 290 + 54; ++x)
        for (int y = 250 + 4; y < 250 + 38; ++y)
            tickPixels += Split(Pixel(x, y)).Sum() > 500;
    EXPECT_GT(tickPixels, 20) << "the tick shows";
    const Rgb closeButton = Split(Pixel(762 - 22, 184 + 22));
    EXPECT_GT(closeButton.Sum(), body.Sum());
    // The label is drawn in white over the hovered frame.
    int whiteInLabel = 0;
    for (int x = 442; x < 592; ++x)
        for (int y = 545; y < 562; ++y)
            whiteInLabel += Split(Pixel(x, y)).Sum() > 700;
    EXPECT_GT(whiteInLabel, 20);

    const std::string shot = home_ / "dialog.bmp";
    GetD3DEngine().SaveScreenshot(shot);
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1024u * 768u * 3u);
    // The variable holds a destination path. Without overwrite_existing, copy_file would throw
    // when a picture from an earlier run is already there.
    if (const char* keep = std::getenv("VELTRANE_KEEP_GUI_SHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
}
