/*
 * Drives the open and save dialogs by mouse clicks over real files in a folder of the user root,
 * and checks what reaches the callback, which dialog is live and what is left on disk. Each test
 * writes its files first, opens a dialog with Remember as the callback, then clicks on the
 * rectangles of rows and buttons. The callback's answers gather in one static list that SetUp
 * clears. Rows are freed and rebuilt when the list scrolls, so the tests keep the picker and fetch
 * rows from it again, or copy out the paths they need.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GuiTestSupport.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_FilePicker.h"
#include "gui/GUI_FilePickerItem.h"
#include "gui/GUI_IconButton.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_OpenFileDialog.h"
#include "gui/GUI_SaveFileDialog.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"

namespace fs = std::filesystem;
using guitest::GuiFixture;

namespace
{
// Remember is a free function with no test object to write into, so the answers are kept in a
// static here. It outlives a single test, which is why SetUp has to clear it.
std::vector<std::string>& Results()
{
    static std::vector<std::string> results;
    return results;
}
void Remember(const std::string& result)
{
    Results().push_back(result);
}

class FileDialogTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        Results().clear();
        // The slash at the end lets names and masks be appended directly.
        folder = UserRoot() + "/designs/";
        fs::create_directories(folder);
    }
    void MakeFiles(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The leading zero makes alphabetical order equal numerical order up to 99; without it
            // ship10 would sort before ship2 and the row numbers used in the tests would not match
            // the file numbers.
            const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
            testsupport::WriteFile(folder + "ship" + number + ".txt", "x");
        }
    }
    bool ClickCentre(const GUI_BaseElement& element)
    {
        return Click((element.rect.left + element.rect.right) / 2,
                     (element.rect.top + element.rect.bottom) / 2);
    }
    // Aims near the row's top left corner to select the row. The delete button sits on the same
    // row and is clicked through ClickCentre.
    bool ClickRow(const GUI_FilePickerItem& row)
    {
        return Click(row.rect.left + 40, row.rect.top + 10);
    }
    bool Exists(const std::string& name) const { return fs::exists(folder + name); }

    std::string folder;
};
} // namespace

// Follows one choice through the whole open dialog: list, scroll, click on a row, then the open
// button.
TEST_F(FileDialogTest, PickerShowsNineOfTwentyAndRebuildsRowsAfterAScroll)
{
    MakeFiles(20);
    // This file fits the mask by its ending and the next one does not, so each tests a different
    // reason to be left out; the count stays at 20 instead of 22.
    testsupport::WriteFile(folder + ".hidden.txt", "x");
    testsupport::WriteFile(folder + "notes.log", "x");
    GUI_OpenFileDialog* dialog = ShowOpenFileDialog(folder + "*.txt", "LOAD_DESIGN", &Remember);
    GUI_FilePicker& picker = *dialog->picker;
    ASSERT_EQ(picker.fileList.Names().size(), 20u) << "dot files and other masks are left out";
    EXPECT_EQ(picker.height, 218);
    EXPECT_EQ(picker.visibleRows, 9);
    ASSERT_EQ(picker.items.size(), 9u);
    const std::vector<std::string> names = picker.fileList.Names();
    EXPECT_EQ(picker.selectedPath, names[0]);
    EXPECT_TRUE(picker.items[0]->selected);
    // A match of rfind at position 0 means that the path starts with the folder.
    EXPECT_EQ(names[0].rfind(folder, 0), 0u) << "the mask's folder is in front";

    // The bar only notes its new first line; the rows are rebuilt during Render. The choice moves
    // along to the new first row.
    picker.scrollBar->ScrollDown();
    Render();
    ASSERT_EQ(picker.items.size(), 9u);
    EXPECT_EQ(picker.items[0]->path, names[1]);
    EXPECT_EQ(picker.selectedPath, names[1]);
    EXPECT_EQ(picker.selectedName, GUI_FilePickerItem::ShortName(names[1]));

    ASSERT_TRUE(ClickRow(*picker.items[3]));
    EXPECT_EQ(picker.selectedPath, names[4]);
    EXPECT_FALSE(picker.items[0]->selected);
    EXPECT_TRUE(picker.items[3]->selected);

    ASSERT_TRUE(ClickCentre(*dialog->openButton));
    ASSERT_EQ(Results().size(), 1u);
    // The open dialog hands over the full path, and it is gone once it has answered.
    EXPECT_EQ(Results()[0], names[4]);
    EXPECT_EQ(GUI_OpenFileDialog::Live(), nullptr);
}

// The folder part is dropped before the first dot is looked for, so the dot in dir.v2 does not cut
// the name.
TEST_F(FileDialogTest, ShortNamesStopAtTheFirstDot)
{
    EXPECT_EQ(GUI_FilePickerItem::ShortName("a/b/my.design.txt"), "my");
    EXPECT_EQ(GUI_FilePickerItem::ShortName("plain"), "plain");
    EXPECT_EQ(GUI_FilePickerItem::ShortName("dir.v2/name.txt"), "name");
}

TEST_F(FileDialogTest, EmptyFolderCallsBackWithAnEmptyPathAndASecondDialogReplacesTheFirst)
{
    ShowOpenFileDialog(folder + "*.txt", "LOAD_DESIGN", &Remember);
    GUI_OpenFileDialog* second = ShowOpenFileDialog(folder + "*.txt", "LOAD_DESIGN", &Remember);
    EXPECT_EQ(GUI_OpenFileDialog::Live(), second);
    // The lambda's pointer turns into true for an open dialog and false for other windows, so a
    // first dialog that stayed behind would make the count 2.
    EXPECT_EQ(std::count_if(GetWindowManager().Windows().begin(),
                            GetWindowManager().Windows().end(),
                            [](GUI_WindowBase* w) { return dynamic_cast<GUI_OpenFileDialog*>(w); }),
              1);
    EXPECT_TRUE(second->picker->items.empty());
    ClickCentre(*second->openButton);
    ASSERT_EQ(Results().size(), 1u);
    // The callback still runs when there is nothing to choose, so a caller has to handle an empty
    // path.
    EXPECT_EQ(Results()[0], "");
}

TEST_F(FileDialogTest, DeleteQuestionSurvivesAScrollAndDeletesTheAskedFile)
{
    MakeFiles(12);
    GUI_OpenFileDialog* dialog = ShowOpenFileDialog(folder + "*.txt", "LOAD_DESIGN", &Remember);
    GUI_FilePicker& picker = *dialog->picker;
    // Copies of the paths, not row pointers: the scroll below frees the rows these came from.
    const std::string asked = picker.items[0]->path;
    const std::string other = picker.items[1]->path;
    Render();
    ASSERT_TRUE(ClickCentre(*picker.items[0]->deleteButton));
    ASSERT_NE(GUI_ConfirmDialog::Live(), nullptr);
    EXPECT_TRUE(fs::exists(asked)) << "nothing goes before the answer";

    // The wheel still scrolls the list under the question, which frees every row.
    MoveMouse(picker.rect.left + 50, picker.rect.top + 50);
    GetWindowManager().OnWheelDown();
    Render();
    EXPECT_EQ(picker.scrollBar->firstLine, 1);
    EXPECT_EQ(picker.items[0]->path, other);

    // The answer must go to the file that was asked about. Row 0 now shows the other file, so
    // going by row number would delete the wrong one.
    ASSERT_TRUE(ClickCentre(*GUI_ConfirmDialog::Live()->yesButton));
    EXPECT_FALSE(fs::exists(asked));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(picker.fileList.Names().size(), 11u);
    // An answered question deletes nothing more, even a file of the same name made since.
    testsupport::WriteFile(asked, "again");
    // Calls the confirm handler directly, as a second answer would. The first answer used up the
    // pending path, so the new file stays.
    OnDeleteFileConfirmed(0);
    EXPECT_TRUE(fs::exists(asked));
}

TEST_F(FileDialogTest, DeletingTheOnlyFileLeavesAnEmptyListAndNoChoice)
{
    MakeFiles(1);
    GUI_OpenFileDialog* dialog = ShowOpenFileDialog(folder + "*.txt", "LOAD_DESIGN", &Remember);
    Render();
    ClickCentre(*dialog->picker->items[0]->deleteButton);
    ClickCentre(*GUI_ConfirmDialog::Live()->yesButton);
    EXPECT_TRUE(dialog->picker->items.empty());
    // The choice has to be emptied along with the list, or the open button could hand over a
    // deleted file.
    EXPECT_TRUE(dialog->picker->selectedPath.empty());
    EXPECT_FALSE(Exists("ship00.txt"));
}

// The pending path must not live in the dialog or its rows, because both are gone when the answer
// arrives.
TEST_F(FileDialogTest, DeleteQuestionAnsweredAfterTheDialogClosedTouchesOnlyTheFile)
{
    MakeFiles(2);
    GUI_OpenFileDialog* dialog = ShowOpenFileDialog(folder + "*.txt", "LOAD_DESIGN", &Remember);
    Render();
    const std::string asked = dialog->picker->items[0]->path;
    ClickCentre(*dialog->picker->items[0]->deleteButton);
    GetWindowManager().DeleteWindow(dialog);
    OnDeleteFileConfirmed(0);
    EXPECT_FALSE(fs::exists(asked));
}

// Takes the save dialog through a no and then a yes to the overwrite question.
TEST_F(FileDialogTest, SaveDialogWritesChosenNamesAndAsksBeforeOverwriting)
{
    MakeFiles(3);
    GUI_SaveFileDialog* dialog =
        ShowSaveFileDialog("fresh", folder, ".txt", "SAVE_DESIGN", &Remember);
    EXPECT_EQ(dialog->picker->selectedPath, folder) << "no row is the choice at first";
    EXPECT_FALSE(dialog->picker->items[0]->selected);
    EXPECT_TRUE(dialog->nameField->noQuestionMark);

    Render();
    ClickRow(*dialog->picker->items[1]);
    // Clicking a row puts its short name into the field, and the target is built from the field.
    // That makes it folder + "ship01" + ".txt", which exists.
    EXPECT_EQ(dialog->nameField->GetText(), "ship01");
    EXPECT_TRUE(SaveTargetExists());

    ClickCentre(*dialog->saveButton);
    GUI_ConfirmDialog* question = GUI_ConfirmDialog::Live();
    ASSERT_NE(question, nullptr);
    ClickCentre(*question->noButton);
    EXPECT_TRUE(Results().empty());
    EXPECT_EQ(GUI_SaveFileDialog::Live(), dialog) << "no keeps the dialog open";

    // The no settled only that question, so saving again asks afresh.
    ClickCentre(*dialog->saveButton);
    ClickCentre(*GUI_ConfirmDialog::Live()->yesButton);
    ASSERT_EQ(Results().size(), 1u);
    // Unlike the open dialog, the callback gets the bare name, without folder or ending.
    EXPECT_EQ(Results()[0], "ship01");
    EXPECT_EQ(GUI_SaveFileDialog::Live(), nullptr);
}

TEST_F(FileDialogTest, SaveUnderANewNameGoesAheadWithoutAQuestion)
{
    MakeFiles(1);
    GUI_SaveFileDialog* dialog =
        ShowSaveFileDialog("fresh", folder, ".txt", "SAVE_DESIGN", &Remember);
    // The target is the folder, the name in the field and the ending joined together; no such file
    // exists, so the save needs no question.
    EXPECT_EQ(dialog->TargetPath(), folder + "fresh.txt");
    EXPECT_FALSE(SaveTargetExists());
    ClickCentre(*dialog->saveButton);
    EXPECT_EQ(GUI_ConfirmDialog::Live(), nullptr);
    ASSERT_EQ(Results().size(), 1u);
    EXPECT_EQ(Results()[0], "fresh");
}

TEST_F(FileDialogTest, UnsafeNamesAreRefusedAndTheDialogStays)
{
    MakeFiles(1);
    // Covers the empty name, both kinds of slash, a leading dot, control characters including
    // 0x7F, and 65 characters, one more than the longest accepted name. A dot further in, as in
    // a.b below, is accepted.
    const std::string unsafe[] = {
        "",          "../escape",          "a/b",    "a\\b", "..", ".hidden", "tab\tname",
        "new\nline", std::string(65, 'x'), "del\x7f"};
    for (const std::string& name : unsafe)
        EXPECT_FALSE(GUI_SaveFileDialog::IsAcceptableName(name)) << name;
    const std::string fine[] = {"ship01", "My Fleet 2", "a.b", std::string(64, 'y')};
    for (const std::string& name : fine)
        EXPECT_TRUE(GUI_SaveFileDialog::IsAcceptableName(name)) << name;

    // The starting name comes from the caller and is checked when save is clicked. The refusal
    // shows a message, calls nothing back and leaves the dialog open for another name.
    GUI_SaveFileDialog* dialog =
        ShowSaveFileDialog("../../outside", folder, ".txt", "SAVE_DESIGN", &Remember);
    ClickCentre(*dialog->saveButton);
    EXPECT_TRUE(Results().empty());
    EXPECT_NE(GUI_Message::Live(), nullptr);
    EXPECT_EQ(GUI_SaveFileDialog::Live(), dialog);
}
