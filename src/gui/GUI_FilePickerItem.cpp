/*
 * Draws one file row and turns clicks on it into a choice or a delete request. A click is offered
 * to the delete button first, and otherwise the row hands its path and short name to the picker
 * and marks itself. The rows share lastUnderMouse, which lets the hover sound play once on
 * reaching a row instead of every frame.
 */
#include "gui/GUI_FilePickerItem.h"

#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_FilePicker.h"
#include "gui/GUI_IconButton.h"
#include "gui/GUI_SoundManager.h"

GUI_FilePickerItem* GUI_FilePickerItem::lastUnderMouse = nullptr;

GUI_FilePickerItem::GUI_FilePickerItem(const std::string& path, GUI_FilePicker* picker)
    : path(path), name(ShortName(path)), picker(picker)
{
    deleteButton = MakeButton<GUI_IconButton>([this](intptr_t) { OnDeleteFileClicked(*this); },
                                              "gui_file_delete.dds", 0);
    deleteButton->hoverSprite.SetTexture("gui_file_delete_h.dds");
    deleteButton->SetTooltip(GetString("FILEPICKER_DELETE_TOOLTIP"), 60);
}

GUI_FilePickerItem::~GUI_FilePickerItem()
{
    // A later row could be built at the same address and would then be taken for this one, losing
    // its hover sound.
    if (lastUnderMouse == this)
        lastUnderMouse = nullptr;
}

std::string GUI_FilePickerItem::ShortName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched after the folders are cut off, so dots in folder names do no harm:
    // "a.b/fleet.v2.txt" gives "fleet". A name that starts with a dot comes out empty.
    const size_t dot = last.find('.');
    if (dot != std::string::npos)
        last.erase(dot);
    return last;
}

void GUI_FilePickerItem::Update()
{
    CInput& input = GetInput();
    if (IsInside(input.MouseX(), input.MouseY()))
        SetHandCursor();
    GUI_WindowBase::Update();
}

bool GUI_FilePickerItem::OnClick(float x, float y)
{
    CInput& input = GetInput();
    // The test uses the input's mouse position, not the coordinates passed in.
    if (!IsInside(input.MouseX(), input.MouseY()))
        return false;
    (void)x;
    (void)y;
    // The delete button lies inside the row, so it gets the click first; otherwise deleting would
    // also choose the row.
    if (ClickButtons())
        return true;
    ReportAssertFailure(picker != nullptr, "GUI_FilePicker", 86);
    if (!picker)
        return true;
    picker->SetSelectedPath(path);
    picker->SetSelectedName(name);
    // Must follow SetSelectedPath, which clears the mark on every row, this one included.
    selected = true;
    GetSoundManager().PlayGuiSound(0);
    return true;
}

void GUI_FilePickerItem::Draw()
{
    CInput& input = GetInput();
    const bool over = IsInside(input.MouseX(), input.MouseY());
    const int slot =
        (selected || over) ? GUI_BattleTextures::kHighlight : GUI_BattleTextures::kHighlightBlack;
    DrawBox(slot, 8.0f, 0.2f, true, rect.left, rect.top, rect.right, rect.bottom);
    // Placed on every draw, so the button follows the row's rectangle without a separate layout
    // call.
    deleteButton->SetRect(static_cast<float>(rect.right - 22), static_cast<float>(rect.top + 2),
                          static_cast<float>(rect.right - 4), static_cast<float>(rect.bottom + 2));
    DrawButtons();
    // Leaving the list and returning to the same row stays silent, as the row is still the last
    // one.
    if (over && lastUnderMouse != this)
    {
        lastUnderMouse = this;
        GetSoundManager().PlayGuiSound(2);
    }
    LibTextRenderer& renderer = GetTextRenderer();
    if (!renderer.IsInitialised())
        return;
    renderer.SetFont("zekton16.dds", 16.0f);
    renderer.DrawText(LibTextRenderer::AlignLeft, name, static_cast<float>(rect.left + 10),
                      static_cast<float>(rect.top), 0xFFFFFFFF);
    renderer.Flush();
}
