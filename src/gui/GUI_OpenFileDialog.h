#pragma once
#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_FileDialogCallback.h"
#include "gui/GUI_OneOpen.h"

class GUI_FilePicker;
class GUI_ButtonText;

// The modal "open a file" box: a file picker, the chosen name and an open button. One at a
// time; it calls back with the chosen path and closes itself.
class GUI_OpenFileDialog : public GUI_Dialog, public GUI_OneOpen<GUI_OpenFileDialog>
{
public:
    GUI_OpenFileDialog(const std::string& mask, const std::string& titleKey,
                       GUI_FileDialogCallback callback);
    ~GUI_OpenFileDialog() override;

    void Draw() override;

    GUI_FilePicker* picker = nullptr;
    GUIRect nameBox;
    std::string label;
    GUI_ButtonText* openButton = nullptr;
    GUI_FileDialogCallback callback = nullptr;
};

GUI_OpenFileDialog* ShowOpenFileDialog(const std::string& mask, const std::string& titleKey,
                                       GUI_FileDialogCallback callback);
void OnOpenFileConfirmed(intptr_t unused);
