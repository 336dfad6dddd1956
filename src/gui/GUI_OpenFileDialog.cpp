/*
 * Lets the player pick a file from a list and hands its path to a callback. The constructor stacks
 * the picker, name box and open button inside the client rectangle, and Draw reads the picker's
 * choice each frame, so a clicked row needs no notification. The open button's handler is a free
 * function that finds the dialog through Live.
 */
#include "gui/GUI_OpenFileDialog.h"

#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_FilePicker.h"
#include "gui/GUI_WindowManager.h"

GUI_OpenFileDialog::GUI_OpenFileDialog(const std::string& mask, const std::string& titleKey,
                                       GUI_FileDialogCallback callback)
    : GUI_Dialog(true), callback(callback)
{
    SetSize(600.0f, 304.0f);
    CentreOnScreen();
    SetTitle(titleKey);
    // The client rectangle must be current before the children are placed, as all their positions
    // come from it.
    UpdateClientRect();

    auto* list = MakeChildWindow<GUI_FilePicker>(mask);
    picker = list;
    picker->SetRect(static_cast<float>(clientRect.left), static_cast<float>(clientRect.top),
                    static_cast<float>(clientRect.right), static_cast<float>(clientRect.top + 218));
    // Needs the rectangle set just above: its 218 pixels hold nine rows.
    picker->Layout();

    const int below = picker->rect.bottom;
    nameBox = {clientRect.left + 100, below + 12, clientRect.right - 130, below + 34};
    label = GetString("FILEOPEN_FILENAME");

    openButton = MakeButton<GUI_ButtonText>(&OnOpenFileConfirmed, "FILE_OPEN", 0);
    openButton->SetTooltip(GetString("FILE_OPEN_TOOLTIP"), 60);
    openButton->SetRect(static_cast<float>(clientRect.right - 120), static_cast<float>(below + 12),
                        static_cast<float>(clientRect.right), static_cast<float>(below + 34));
    MakeModal();
}

GUI_OpenFileDialog::~GUI_OpenFileDialog() = default;

void GUI_OpenFileDialog::Draw()
{
    if (!visible)
        return;
    GUI_Dialog::Draw();
    DrawChildWindows();
    // Painted after the dialog and its children so that they cannot cover the name box.
    GetD3DEngine().DrawFilledRect(0xFF202020,
                                  GRect{nameBox.left, nameBox.top, nameBox.right, nameBox.bottom});
    LibTextRenderer& renderer = GetTextRenderer();
    if (!renderer.IsInitialised())
        return;
    renderer.SetFont("zekton16.dds", 16.0f);
    renderer.DrawText(LibTextRenderer::AlignLeft, label, static_cast<float>(clientRect.left + 10),
                      static_cast<float>(nameBox.top), 0xFFFFFFFF);
    // Empty when the mask matched no files, and then the box stays blank.
    if (!picker->selectedName.empty())
        renderer.DrawText(LibTextRenderer::AlignLeft, picker->selectedName,
                          static_cast<float>(nameBox.left + 10), static_cast<float>(nameBox.top),
                          0xFFFFFFFF);
    renderer.Flush();
}

GUI_OpenFileDialog* ShowOpenFileDialog(const std::string& mask, const std::string& titleKey,
                                       GUI_FileDialogCallback callback)
{
    // Closes a file dialog that is still open before making the new one.
    return GUI_OpenFileDialog::Reopen(mask, titleKey, callback);
}

void OnOpenFileConfirmed(intptr_t)
{
    GUI_OpenFileDialog* dialog = GUI_OpenFileDialog::Live();
    if (!dialog)
        return;
    // Taken before the callback, because afterwards the dialog may no longer exist to be asked.
    auto alive = dialog->AliveToken();
    if (dialog->callback)
    {
        // A copy, since the callback receives a reference and may destroy the picker that owns the
        // string. With nothing listed, the callback gets an empty path.
        const std::string path = dialog->picker->selectedPath;
        dialog->callback(path);
    }
    // The callback may have closed or replaced the dialog itself.
    if (*alive)
        GetWindowManager().DeleteWindow(dialog);
}
