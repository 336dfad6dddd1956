/*
 * Lets the player type a name in a modal box and hands it to a callback once it has passed a name
 * check and, where a file would be replaced, an overwrite question. The save button enters
 * OnSaveFileClicked, which goes on to OnSaveFileConfirmed directly or by way of a confirm dialog.
 * These functions get no dialog pointer and look the open box up through Live. TargetPath serves
 * only the overwrite question; the callback receives the bare name and does the saving.
 */
#include "gui/GUI_SaveFileDialog.h"

#include <fstream>

#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_FilePicker.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"

GUI_SaveFileDialog::GUI_SaveFileDialog(const std::string& initialName, const std::string& folder,
                                       const std::string& extension, const std::string& titleKey,
                                       GUI_FileDialogCallback callback)
    : GUI_Dialog(true), callback(callback), folder(folder), extension(extension)
{
    SetSize(600.0f, 300.0f);
    CentreOnScreen();
    titleBar.SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                     static_cast<float>(rect.right), static_cast<float>(rect.bottom));
    SetTitle(titleKey);
    UpdateClientRect();

    picker = MakeChildWindow<GUI_FilePicker>(folder + "*" + extension);
    picker->SetRect(static_cast<float>(clientRect.left), static_cast<float>(clientRect.top),
                    static_cast<float>(clientRect.right), static_cast<float>(clientRect.top + 218));
    picker->Layout();
    picker->SetSelectedPath(folder);

    label = GetString("FILESAVE_FILENAME");
    // The name row hangs from the picker's bottom edge, so the picker must have its rectangle
    // before the button and the field are placed.
    const int below = picker->rect.bottom;
    saveButton = MakeButton<GUI_ButtonText>(&OnSaveFileClicked, "FILE_SAVE", 0);
    saveButton->SetTooltip(GetString("FILE_SAVE_TOOLTIP"), 60);
    saveButton->SetRect(static_cast<float>(clientRect.right - 120), static_cast<float>(below + 5),
                        static_cast<float>(clientRect.right), static_cast<float>(below + 27));

    nameField = MakeChildWindow<GUI_TextEditWindow>(initialName, 999u);
    nameField->SetRect(static_cast<float>(clientRect.left + 100), static_cast<float>(below + 5),
                       static_cast<float>(clientRect.right - 130), static_cast<float>(below + 27));
    nameField->noQuestionMark = true;
    // The initial name is only proposed: the first click into the field selects it, so a name
    // the player types replaces it instead of being tacked on.
    nameField->suggestedText = true;
    // The picker is built before the field exists, so it can be given the pointer only now.
    picker->nameField = nameField;
    MakeModal();
}

GUI_SaveFileDialog::~GUI_SaveFileDialog() = default;

void GUI_SaveFileDialog::Draw()
{
    if (!visible)
        return;
    GUI_Dialog::Draw();
    DrawChildWindows();
    LibTextRenderer& renderer = GetTextRenderer();
    if (!renderer.IsInitialised())
        return;
    renderer.SetFont("zekton16.dds", 16.0f);
    renderer.DrawText(LibTextRenderer::AlignLeft, label, static_cast<float>(clientRect.left + 10),
                      static_cast<float>(nameField->rect.top), 0xFFFFFFFF);
    renderer.Flush();
}

bool GUI_SaveFileDialog::IsAcceptableName(std::string_view name)
{
    // The empty test has to come first, because front() on an empty view is undefined. The length
    // is counted in bytes, so a name in a multi-byte encoding reaches the limit with fewer
    // characters.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.')
        return false;
    if (name.find("..") != std::string_view::npos)
        return false;
    for (const char raw : name)
    {
        // As a signed char, a byte of 0x80 or above would be negative and fail the test against
        // 0x20; unsigned, such bytes are accepted.
        const auto c = static_cast<unsigned char>(raw);
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

std::string GUI_SaveFileDialog::TargetPath() const
{
    // A set targetFor replaces the whole path, so folder and extension are not added to its
    // result.
    if (targetFor)
        return targetFor(nameField->GetText());
    return folder + nameField->GetText() + extension;
}

GUI_SaveFileDialog* ShowSaveFileDialog(const std::string& initialName, const std::string& folder,
                                       const std::string& extension, const std::string& titleKey,
                                       GUI_FileDialogCallback callback)
{
    return GUI_SaveFileDialog::Reopen(initialName, folder, extension, titleKey, callback);
}

bool SaveTargetExists()
{
    const GUI_SaveFileDialog* dialog = GUI_SaveFileDialog::Live();
    if (!dialog)
        return false;
    const std::string path = dialog->TargetPath();
    // An empty path means that the name writes no file, so there is nothing to overwrite.
    if (path.empty())
        return false;
    std::ifstream file(path, std::ios::binary);
    return file.is_open();
}

namespace
{
// A name that would leave the folder or make an odd file is refused with a notice; the
// dialog stays open so the player can change it.
bool RefuseBadName(const GUI_SaveFileDialog& dialog)
{
    const std::string name = dialog.nameField->GetText();
    // The result is inverted for the callers: false means that the name is fine and the save may
    // go on.
    if (GUI_SaveFileDialog::IsAcceptableName(name))
        return false;
    GetDebugLog().WriteLine("Save refused an unusable file name");
    ShowMessage(GetString("FILESAVE_BAD_NAME_TEXT"), "FILESAVE_BAD_NAME_TITLE");
    return true;
}
} // namespace

void OnSaveFileClicked(intptr_t)
{
    GUI_SaveFileDialog* dialog = GUI_SaveFileDialog::Live();
    if (!dialog || RefuseBadName(*dialog))
        return;
    if (!SaveTargetExists())
    {
        OnSaveFileConfirmed(0);
        return;
    }
    // The question is answered later, and a yes arrives in OnSaveFileConfirmed.
    ShowConfirmDialog("OVERWRITE_CONFIRM_TITLE", "OVERWRITE_CONFIRM_TEXT", &OnSaveFileConfirmed,
                      false);
}

void OnSaveFileConfirmed(intptr_t)
{
    // This can run well after the click, from the confirm dialog, so the box is looked up and its
    // name checked again instead of relying on the earlier result.
    GUI_SaveFileDialog* dialog = GUI_SaveFileDialog::Live();
    if (!dialog || RefuseBadName(*dialog))
        return;
    // The callback may close or replace this dialog. The token is taken beforehand because
    // afterwards the pointer itself may be dangling; it tells whether there is still a box to
    // delete.
    auto alive = dialog->AliveToken();
    if (dialog->callback)
    {
        // A local copy stays valid for the callback even if the field is destroyed during the
        // call.
        const std::string name = dialog->nameField->GetText();
        dialog->callback(name);
    }
    if (*alive)
        GetWindowManager().DeleteWindow(dialog);
}
