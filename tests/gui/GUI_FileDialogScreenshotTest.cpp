/*
 * Draws the save dialog over fifteen files and reads single pixels and small rectangles of the
 * back buffer to see that the scroll bar, the name field and the first row are painted. The files
 * are written before the dialog opens, so its list has more lines than rows to show them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "GuiTestSupport.h"
#include "engine/D3DEngine.h"
#include "gui/GUI_FilePicker.h"
#include "gui/GUI_FilePickerItem.h"
#include "gui/GUI_SaveFileDialog.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_TextEditWindow.h"

namespace fs = std::filesystem;
using guitest::GuiFixture;

namespace
{
void Ignore(const std::string&) {}

class FileDialogPictureTest : public GuiFixture
{
protected:
    // The brightest channel value in a rectangle of the back buffer.
    int Brightest(int left, int top, int right, int bottom)
    {
        int best = 0;
        // The right and bottom edges are left out, so an empty rectangle gives 0.
        for (int y = top; y < bottom; y += 1)
        {
            for (int x = left; x < right; x += 1)
            {
                const uint32_t p = Pixel(x, y);
                // The shift binds tighter than the mask, so this reads bits 16 to 23, then the two
                // bytes below. The top byte is left out, or opaque black would count as 255.
                best = std::max({best, int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)});
            }
        }
        return best;
    }
};
} // namespace

// The save dialog over fifteen designs: a scrolling list, a name field and a save button.
TEST_F(FileDialogPictureTest, SaveDialogWithAScrollingListAndANameField)
{
    const std::string folder = UserRoot() + "/designs/";
    fs::create_directories(folder);
    for (int i = 0; i < 15; ++i)
        testsupport::WriteFile(folder + "Cruiser " + std::to_string(i + 1) + ".txt", "x");
    GUI_SaveFileDialog* dialog =
        ShowSaveFileDialog("fleet", folder, ".txt", "SAVE_DESIGN", &Ignore);
    Render();
    Render();
    // The picture is written to disk only when the variable is set; the checks below read the back
    // buffer and do not need it.
    if (const char* keep = std::getenv("VELTRANE_SHOT_DIR"))
        GetD3DEngine().SaveScreenshot(std::string(keep) + "/save_dialog.bmp");

    const GUI_ScrollingWindow& bar = *dialog->picker->scrollBar;
    // The probes below use fixed y positions, so a moved bar has to stop the test here instead of
    // failing as a wrong colour.
    ASSERT_EQ(bar.rect.left, 774);
    ASSERT_EQ(bar.rect.top, 280);
    ASSERT_EQ(bar.rect.bottom, 498);
    const int middle = (bar.rect.left + bar.rect.right) / 2;
    // The thumb covers 9 of 15 lines of the 174-pixel track, from its top.
    EXPECT_EQ(Pixel(middle, 330), 0xFF969696u) << "thumb";
    // With 22-pixel arrows the track runs from 302 to 476. Nine fifteenths of 174 is about 104, so
    // the thumb ends near 406 and 450 is bare track.
    EXPECT_EQ(Pixel(middle, 450), 0xFF0C0C0Cu) << "track below the thumb";
    EXPECT_EQ(Pixel(middle, 303), 0xFF0C0C0Cu) << "track gap above the thumb";

    const GUIRect& field = dialog->nameField->rect;
    EXPECT_EQ(Pixel(field.right - 10, (field.top + field.bottom) / 2), 0xFF202020u) << "field";
    // One bright pixel anywhere in the rectangle is enough, so the check does not hang on where
    // the strokes of the letters fall.
    EXPECT_GE(Brightest(field.left + 8, field.top + 2, field.left + 60, field.bottom - 2), 0xC0)
        << "typed name";
    const GUIRect& row = dialog->picker->items[0]->rect;
    EXPECT_GE(Brightest(row.left + 10, row.top + 2, row.left + 90, row.bottom - 2), 0xC0)
        << "the first row's name";
    EXPECT_EQ(dialog->picker->items.size(), 9u);
}
