#pragma once
#include <string>
#include <vector>

#include "engine/GFileList.h"
#include "gui/GUI_WindowBase.h"

class GUI_FilePickerItem;
class GUI_ScrollingWindow;
class GUI_TextEditWindow;

// A scrolling list of the files that match a mask ("folder/*.txt"), one row per visible
// file, each with a delete button. The first row shown is the default choice.
class GUI_FilePicker : public GUI_WindowBase
{
public:
    static constexpr int kRowPitch = 24;
    static constexpr int kScrollBarWidth = 22;

    explicit GUI_FilePicker(const std::string& mask);

    void Draw() override;

    void Refresh();
    void Layout();
    void BuildItems();
    void SetSelectedPath(const std::string& path);
    void SetSelectedName(const std::string& name);

    std::string selectedPath;
    std::string selectedName;
    GFileList fileList;
    std::vector<GUI_FilePickerItem*> items;
    GUI_ScrollingWindow* scrollBar = nullptr;
    int visibleRows = 0;
    GUI_TextEditWindow* nameField = nullptr;
    std::string mask;
};

// The delete button of a row and the answer to its question. The question keeps the file's
// path and a weak hold on the picker, not the row: the rows are rebuilt by every scroll.
void OnDeleteFileClicked(const GUI_FilePickerItem& item);
void OnDeleteFileConfirmed(intptr_t unused);
