#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_FileDialogCallback.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_FilePicker;
class GUI_TextEditWindow;

// The modal "save as" box: a file picker of the folder, a name field and a save button. It
// asks before overwriting, calls back with the bare name (the caller adds folder and
// extension) and closes itself.
class GUI_SaveFileDialog : public GUI_Dialog, public GUI_OneOpen<GUI_SaveFileDialog>
{
public:
    static constexpr size_t kMaxNameLength = 64;

    GUI_SaveFileDialog(const std::string& initialName, const std::string& folder,
                       const std::string& extension, const std::string& titleKey,
                       GUI_FileDialogCallback callback);
    ~GUI_SaveFileDialog() override;

    void Draw() override;

    // A name that stays inside the folder as one plain file name: not empty, at most
    // kMaxNameLength characters, no path separator, no "..", no leading "." and no control
    // characters.
    static bool IsAcceptableName(std::string_view name);
    // The file the caller will write for the typed name: folder + name + extension, unless
    // targetFor says otherwise.
    std::string TargetPath() const;

    GUI_FilePicker* picker = nullptr;
    std::string label;
    GUI_ButtonText* saveButton = nullptr;
    GUI_FileDialogCallback callback = nullptr;
    GUI_TextEditWindow* nameField = nullptr;
    std::string folder;
    std::string extension;
    // For a caller that does not always add the extension: the file a name writes (empty
    // when it writes none), so that the overwrite question looks at that file.
    std::function<std::string(const std::string& name)> targetFor;
};

GUI_SaveFileDialog* ShowSaveFileDialog(const std::string& initialName, const std::string& folder,
                                       const std::string& extension, const std::string& titleKey,
                                       GUI_FileDialogCallback callback);
// True when the file the open save dialog would write exists already.
bool SaveTargetExists();
void OnSaveFileClicked(intptr_t unused);
void OnSaveFileConfirmed(intptr_t unused);
