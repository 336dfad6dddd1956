#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_FilePicker;
class GUI_IconButton;

// One row of a file picker: the file's short name, a highlight when chosen or hovered, and
// a delete button. Rows are rebuilt whenever the list scrolls, so nothing may keep one.
class GUI_FilePickerItem : public GUI_WindowBase
{
public:
    GUI_FilePickerItem(const std::string& path, GUI_FilePicker* picker);
    ~GUI_FilePickerItem() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;

    // The part of the path after the last "/", cut before its first ".".
    static std::string ShortName(const std::string& path);

    bool selected = false;
    std::string path;
    std::string name;
    GUI_FilePicker* picker = nullptr;
    GUI_IconButton* deleteButton = nullptr;

    // The row last under the mouse, for the hover sound.
    static GUI_FilePickerItem* lastUnderMouse;
};
