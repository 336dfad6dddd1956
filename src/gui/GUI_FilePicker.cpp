/*
 * Shows the files matching a mask as rows of child windows and keeps the current choice. Refresh
 * reads the names, Layout fits the scroll bar and row count to the rectangle, and BuildItems makes
 * just the rows in view, so new files need Refresh and then Layout. Deleting takes two callbacks
 * with a question between them, and the request waits in one static PendingDelete.
 */
#include "gui/GUI_FilePicker.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "gui/BoxDrawing.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_FilePickerItem.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_TextEditWindow.h"

namespace
{
// Holds copies rather than the row, which a scroll may destroy while the question is open.
struct PendingDelete
{
    std::string path;
    GUI_FilePicker* picker = nullptr;
    std::shared_ptr<const bool> pickerAlive;
};

PendingDelete& Pending()
{
    static PendingDelete pending;
    return pending;
}
} // namespace

GUI_FilePicker::GUI_FilePicker(const std::string& mask) : mask(mask)
{
    scrollBar = MakeChildWindow<GUI_ScrollingWindow>();
    Refresh();
}

void GUI_FilePicker::Refresh()
{
    fileList = GFileList{};
    fileList.FindFiles(mask);
}

void GUI_FilePicker::Layout()
{
    scrollBar->SetRect(static_cast<float>(rect.right - kScrollBarWidth),
                       static_cast<float>(rect.top), static_cast<float>(rect.right),
                       static_cast<float>(rect.bottom));
    // A height of 218 gives 216 / 24 = 9 rows; the clamp covers a picker not yet given a height.
    visibleRows = std::max(0, (height - 2) / kRowPitch);
    scrollBar->SetLines(static_cast<float>(fileList.Names().size()),
                        static_cast<float>(visibleRows));
    BuildItems();
}

void GUI_FilePicker::BuildItems()
{
    // The items are plain pointers to rows owned as child windows, so the list is emptied as soon
    // as the rows are destroyed.
    for (GUI_FilePickerItem* item : items)
    {
        std::unique_ptr<GUI_WindowBase> row = RemoveChildWindow(item);
        row.reset();
    }
    items.clear();

    const auto& names = fileList.Names();
    const size_t first = static_cast<size_t>(std::max(0, scrollBar->firstLine));
    const size_t end = std::min(names.size(), first + static_cast<size_t>(visibleRows));
    int y = rect.top + 2;
    for (size_t i = first; i < end; ++i)
    {
        auto* item = MakeChildWindow<GUI_FilePickerItem>(names[i], this);
        item->SetRect(static_cast<float>(rect.left + 2), static_cast<float>(y),
                      static_cast<float>(scrollBar->rect.left - 2), static_cast<float>(y + 22));
        items.push_back(item);
        y += kRowPitch;
    }
    if (items.empty())
    {
        // Nothing listed: no choice is left pointing at a file that is gone.
        selectedPath.clear();
        selectedName.clear();
        return;
    }
    // Each rebuild, a scroll included, moves the choice to the top row in view.
    selectedPath = items.front()->path;
    selectedName = items.front()->name;
    items.front()->selected = true;
}

void GUI_FilePicker::SetSelectedPath(const std::string& path)
{
    // Unmarks all rows, so a clicked row has to mark itself after this call.
    selectedPath = path;
    for (GUI_FilePickerItem* item : items)
        item->selected = false;
}

void GUI_FilePicker::SetSelectedName(const std::string& name)
{
    selectedName = name;
    if (nameField)
        nameField->SetText(name);
}

void GUI_FilePicker::Draw()
{
    if (!visible)
        return;
    // Rebuilt here, before the children are drawn, so the rows match the scroll position in the
    // same frame.
    if (scrollBar->changed)
    {
        scrollBar->changed = false;
        BuildItems();
    }
    DrawClientPanel(rect);
    DrawChildWindows();
}

void OnDeleteFileClicked(const GUI_FilePickerItem& item)
{
    PendingDelete& pending = Pending();
    pending.path = item.path;
    pending.picker = item.picker;
    pending.pickerAlive = item.picker ? item.picker->AliveToken() : nullptr;
    ShowConfirmDialog("FILEPICKER_CONFIRM_DELETE_TITLE", "FILEPICKER_CONFIRM_DELETE_TEXT",
                      &OnDeleteFileConfirmed, false);
}

void OnDeleteFileConfirmed(intptr_t)
{
    // Taken out and reset first, so a second confirmation finds an empty path and does nothing.
    PendingDelete pending = std::move(Pending());
    Pending() = PendingDelete{};
    if (pending.path.empty())
        return;
    // A file that cannot be deleted simply stays in the list.
    std::error_code error;
    // The check matters because remove would also delete an empty folder. Both calls report
    // through the error code instead of throwing.
    if (!std::filesystem::is_directory(pending.path, error))
        std::filesystem::remove(pending.path, error);
    // The picker may have closed while the question was open; the file is deleted all the same,
    // and just the list update is skipped.
    if (pending.picker && pending.pickerAlive && *pending.pickerAlive)
    {
        pending.picker->Refresh();
        pending.picker->Layout();
    }
}
