/*
 * Shows the ship designs found by a set of file patterns in a modal, sortable list and opens or
 * deletes the chosen one. The constructor sizes the window from the files found, and Fill then
 * loads the rows and resets the selection and scroll position. Update finds the hovered row,
 * OnClick chooses one, and Draw derives the delete button's state and the campaign notice from
 * that choice each frame. Button callbacks are static and reach the window through Live(). Rows
 * hold plain pointers to registered designs, so they are rebuilt after each attempt to delete.
 */
#include "fleet/GUI_DesignLoader.h"

#include <algorithm>
#include <map>

#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "app/UserFolderTable.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/GFileList.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DesignerCampaignHooks.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_SubtleTextButton.h"
#include "gui/GUI_WindowManager.h"

namespace
{
constexpr int kRowHeight = GUI_DesignLoader::kRowHeight;
// From the client top to the first row: the sort buttons.
constexpr int kRowsTop = 26;
constexpr int kMinimumHeight = 304;
// The open and delete buttons end 30 px below the client area, so this border holds them with 6 px
// to spare.
constexpr int kBottomBorder = 36;
// The campaign's notice under the name box, when the loader lists a design a campaign keeps.
constexpr int kNoticeLineHeight = 22;
constexpr uint32_t kNameBoxFill = 0xFF202020u;
// Where each column starts, from the client's left edge.
constexpr int kClassColumn = 310;
constexpr int kHullColumn = 410;
constexpr int kRaceColumn = 610;

// Counts matching files, not loaded designs, so the result can exceed the number of rows. It only
// serves for the window's height, where too large a count costs just some empty space.
std::size_t CountFiles(const std::vector<std::string>& patterns)
{
    std::size_t count = 0;
    for (const std::string& pattern : patterns)
    {
        GFileList files;
        files.FindFiles(pattern);
        count += files.Names().size();
    }
    return count;
}
constexpr uint32_t kNoticeColour = 0xFFFFC8C8u;

// Keys follow the order of the sort buttons made in the constructor, with 0 falling to the
// default, the name. The result refers into the row, so it must not outlive it.
const std::string& SortText(const GUI_DesignLoader::Row& row, int key)
{
    switch (key)
    {
    case 1:
        return row.sizeClass;
    case 2:
        return row.hull;
    case 3:
        return row.race;
    default:
        return row.name;
    }
}

std::string ClassText(const SIM_ShipHull* hull)
{
    // A design without a hull is listed under the fighter text, like every class other than 0 and
    // 1.
    const int sizeClass = hull != nullptr ? static_cast<int>(hull->GetClass()) : 2;
    return GetString(sizeClass == 0   ? "SUPPLY_FILTER_CRUISER"
                     : sizeClass == 1 ? "SUPPLY_FILTER_FRIGATE"
                                      : "SUPPLY_FILTER_FIGHTER");
}
} // namespace

GUI_DesignLoader::GUI_DesignLoader(std::vector<std::string> patterns)
    : GUI_Dialog(true), patterns_(std::move(patterns))
{
    // A line under the name box for the notice of a design a campaign keeps, when some is.
    const std::vector<Row> found = FindRows();
    const bool noticeLine = std::any_of(found.begin(), found.end(),
                                        [](const Row& row) { return !row.campaign.empty(); });
    // The window grows by the same 22 px as its bottom border, so the notice line takes no room
    // from the rows.
    const int extra = noticeLine ? kNoticeLineHeight : 0;
    bottomBorder = static_cast<float>(kBottomBorder + extra);
    // Rows of 24 px over a base of the top border + 38, as many as the screen holds; the rest
    // scroll. The sort buttons' line takes one of those rows, so a list that fits is given one
    // row more, or its last row would lie below the client area.
    const int base = static_cast<int>(topBorder) + 38;
    // With a screen height of 768 and a base of 68, (768 - 100 - 68) / 24 allows 25 rows. Ten
    // files then ask for 11 rows, or 332 px; seven would give 260 px and are raised to the minimum
    // of 304. A very low screen still gets one row.
    const int fit = std::max(1, (ScreenSize().height - 100 - base) / kRowHeight);
    const int rowsTall = std::min(fit, static_cast<int>(CountFiles(patterns_)) + 1);
    // Wide enough for the longest shipped design names in whole.
    SetRect(0, 0, 860,
            static_cast<float>(std::max(rowsTall * kRowHeight + base, kMinimumHeight) + extra));
    // The window must be sized and centred before UpdateClientRect, because the buttons, name box
    // and scroll bar below are placed at absolute positions taken from clientRect.
    CentreOnScreen();
    SetTitle("SHIPDESIGN_LOADDESIGN");
    UpdateClientRect();
    GUI_ButtonText* open = MakeButton<GUI_ButtonText>(&OnOpen, "FILE_OPEN", 0);
    open->SetTooltip(GetString("FILE_OPEN_TOOLTIP"), 60);
    open->SetRect(static_cast<float>(clientRect.right - 120),
                  static_cast<float>(clientRect.bottom + 8), static_cast<float>(clientRect.right),
                  static_cast<float>(clientRect.bottom + 30));
    // The file pickers' delete sentence is its tooltip; the button carries a word that fits.
    deleteButton_ = MakeButton<GUI_ButtonText>(&OnDelete, "FILE_DELETE", 0);
    deleteTooltip_ = GetString("FILEPICKER_DELETE_TOOLTIP");
    deleteButton_->SetTooltip(deleteTooltip_, 60);
    deleteButton_->SetRect(
        static_cast<float>(clientRect.right - 250), static_cast<float>(clientRect.bottom + 8),
        static_cast<float>(clientRect.right - 130), static_cast<float>(clientRect.bottom + 30));
    // The name box ends short of the delete button beside it.
    nameBox = {clientRect.left + 100, clientRect.bottom + 6, clientRect.right - 260,
               clientRect.bottom + 28};
    caption = GetString("FILEOPEN_FILENAME");
    const char* sortKeys[] = {"DESIGN_SORT_NAME", "DESIGN_SORT_CLASS", "DESIGN_SORT_HULL",
                              "DESIGN_SORT_RACE"};
    // Each button starts 8 px before its column and ends 4 px before the next button: the class
    // button spans 302 to 398 and the hull button starts at 402. The last one stops 25 px from the
    // right, clear of the scroll bar.
    const int sortLeft[] = {2, kClassColumn - 8, kHullColumn - 8, kRaceColumn - 8};
    const int sortRight[] = {kClassColumn - 12, kHullColumn - 12, kRaceColumn - 12,
                             clientRect.right - clientRect.left - 25};
    for (int i = 0; i < 4; ++i)
    {
        GUI_SubtleTextButton* button =
            MakeButton<GUI_SubtleTextButton>(&OnSortButton, sortKeys[i], i);
        sortButtons_.push_back(button);
        button->SetRect(static_cast<float>(clientRect.left + sortLeft[i]),
                        static_cast<float>(clientRect.top + 4),
                        static_cast<float>(clientRect.left + sortRight[i]),
                        static_cast<float>(clientRect.top + 20));
    }
    scrollBar_ = MakeChildWindow<GUI_ScrollingWindow>();
    scrollBar_->SetRect(
        static_cast<float>(clientRect.right - 15), static_cast<float>(clientRect.top + kRowsTop),
        static_cast<float>(clientRect.right - 2), static_cast<float>(clientRect.bottom - 2));
    MakeModal();
    // Fill comes last since it writes to the scroll bar and counts the visible rows from the
    // finished client area.
    Fill();
}

int GUI_DesignLoader::VisibleRows() const
{
    // Counts the rows that fit whole, by the same limit as the loop in Draw. For a client height
    // of 266, (266 - 24 - 26) / 24 + 1 gives 10, the tenth row ending exactly at the bottom.
    return std::max(0,
                    (clientRect.bottom - kRowHeight - clientRect.top - kRowsTop) / kRowHeight + 1);
}

void GUI_DesignLoader::Scroll(int lines)
{
    // Stops at both ends of the list; the bar is marked as changed only when the first line really
    // moves.
    const int next = std::clamp(scrollBar_->firstLine + lines, 0, scrollBar_->maxFirstLine);
    if (next != scrollBar_->firstLine)
    {
        scrollBar_->firstLine = next;
        scrollBar_->changed = true;
    }
}

void GUI_DesignLoader::OnWheelUp()
{
    Scroll(-1);
}

void GUI_DesignLoader::OnWheelDown()
{
    Scroll(1);
}

GUI_DesignLoader* OpenDesignLoader(std::vector<std::string> patterns)
{
    return GUI_DesignLoader::Reopen(std::move(patterns));
}

void GUI_DesignLoader::Fill()
{
    rows = FindRows();
    // The first row is chosen to begin with, and -1 stands for an empty list. An earlier choice
    // isn't carried over.
    selected = rows.empty() ? -1 : 0;
    hoveredRow = -1;
    // This points at a design from the old rows, which may be gone after a deletion.
    lastHovered_ = nullptr;
    scrollBar_->firstLine = 0;
    scrollBar_->SetLines(static_cast<float>(rows.size()), static_cast<float>(VisibleRows()));
}

std::vector<GUI_DesignLoader::Row> GUI_DesignLoader::FindRows() const
{
    std::vector<Row> found;
    const std::string ships = UserFolders().GetDirectory(USERFOLDER_SHIPS);
    // Maps a design's internal name to the campaign that uses it. It is fetched once for the whole
    // search.
    const std::map<std::string, std::string> users = DesignerCampaignHooks()->CampaignDesignUsers();
    for (const std::string& pattern : patterns_)
    {
        GFileList files;
        files.FindFiles(pattern);
        for (const std::string& path : files.Names())
        {
            SIM_ShipDesign* design = SIM_ShipDesign::GetDesignByFile(path);
            // A file without a design in the registry gets no row, so the list can be shorter than
            // the file count.
            if (design == nullptr)
            {
                continue;
            }
            Row row;
            row.design = design;
            row.name = design->guiname;
            row.sizeClass = ClassText(design->hull);
            row.hull = design->hull != nullptr ? design->hull->GetGuiName() : std::string();
            row.race = design->hull != nullptr ? design->hull->GetRaceName() : std::string();
            // Only files directly in the player's ships folder may be deleted; designs found
            // elsewhere can just be opened.
            row.deletable = SIM_ShipDesign::IsFileDirectlyIn(path, ships);
            // The lookup uses the design's name, not the guiname shown in the list.
            if (const auto user = users.find(design->name); user != users.end())
            {
                row.campaign = user->second;
            }
            found.push_back(std::move(row));
        }
    }
    return found;
}

void GUI_DesignLoader::SetSort(int key)
{
    // Sorting only reorders the rows: the chosen design stays chosen wherever it moves.
    const SIM_ShipDesign* chosen = selected >= 0 && selected < static_cast<int>(rows.size())
                                       ? rows[static_cast<std::size_t>(selected)].design
                                       : nullptr;
    // A second click on the same column turns the present order round instead of sorting again.
    if (key == sortKey)
    {
        std::reverse(rows.begin(), rows.end());
    }
    else
    {
        sortKey = key;
        // Stability keeps equal rows in their former order, so sorting by name and then by race
        // lists each race by name. The comparison is by character code, which puts capitals before
        // small letters.
        std::stable_sort(rows.begin(), rows.end(),
                         [key](const Row& a, const Row& b)
                         { return SortText(a, key) < SortText(b, key); });
    }
    const auto at = std::find_if(rows.begin(), rows.end(),
                                 [chosen](const Row& row) { return row.design == chosen; });
    // The chosen design is found again by its pointer; without an earlier choice the selection
    // stays at -1.
    selected = chosen != nullptr && at != rows.end() ? static_cast<int>(at - rows.begin()) : -1;
}

bool GUI_DesignLoader::DeleteSelected()
{
    if (selected < 0 || selected >= static_cast<int>(rows.size()))
    {
        return false;
    }
    // An empty reason means the design was deleted. The campaign list is asked for anew here, as
    // the row's own campaign text dates from the last Fill.
    const std::string reason =
        SIM_ShipDesign::DeletePlayersDesign(rows[static_cast<std::size_t>(selected)].design,
                                            DesignerCampaignHooks()->CampaignDesignUsers());
    // The rows point at the designs: they follow the registry either way.
    Fill();
    // By now the list has been refilled, so the first row is selected even after a refusal.
    if (!reason.empty())
    {
        ShowMessage(reason, "DESIGN_NOT_DELETED_TITLE");
        return false;
    }
    return true;
}

std::string GUI_DesignLoader::CampaignNotice() const
{
    // An empty result covers both no selection and a design no campaign uses. Draw relies on that
    // to enable the button, choose its tooltip and leave out the notice line.
    if (selected < 0 || selected >= static_cast<int>(rows.size()))
    {
        return {};
    }
    const std::string& campaign = rows[static_cast<std::size_t>(selected)].campaign;
    if (campaign.empty())
    {
        return {};
    }
    std::string notice = GetString("DESIGN_USED_BY_CAMPAIGN");
    ReplaceTextToken("<CAMPAIGN>", campaign, notice);
    return notice;
}

void GUI_DesignLoader::Draw()
{
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    const std::string notice = CampaignNotice();
    // Fill, SetSort and OnClick leave selected at -1 or at a valid row, which the unchecked
    // indexing here and below depends on. The state is set before DrawButtons so that the button
    // shows it in the same frame.
    deleteButton_->enabled =
        selected >= 0 && rows[static_cast<std::size_t>(selected)].deletable && notice.empty();
    // The greyed button says why when a campaign holds the design.
    const std::string tooltip = notice.empty() ? GetString("FILEPICKER_DELETE_TOOLTIP") : notice;
    // The last tooltip is remembered so that SetTooltip runs only when the text changes, not every
    // frame.
    if (tooltip != deleteTooltip_)
    {
        deleteTooltip_ = tooltip;
        deleteButton_->SetTooltip(deleteTooltip_, 60);
    }
    GetD3DEngine().DrawFilledRect(kNameBoxFill,
                                  {nameBox.left, nameBox.top, nameBox.right, nameBox.bottom});
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    DrawButtons();
    text.DrawText(0, caption, static_cast<float>(clientRect.left + 10),
                  static_cast<float>(nameBox.top), kWhite);
    if (selected >= 0 && !rows[static_cast<std::size_t>(selected)].design->guiname.empty())
    {
        std::string name = rows[static_cast<std::size_t>(selected)].design->guiname;
        text.TruncateText(static_cast<float>(nameBox.right - nameBox.left - 20), name);
        text.DrawText(0, name, static_cast<float>(nameBox.left + 10),
                      static_cast<float>(nameBox.top), kWhite);
    }
    // On its own line under the name box, so that both read whole.
    if (!notice.empty())
    {
        std::string fitted = notice;
        text.TruncateText(static_cast<float>(clientRect.right - clientRect.left - 20), fitted);
        text.DrawText(0, fitted, static_cast<float>(clientRect.left + 10),
                      static_cast<float>(nameBox.bottom + 4), kNoticeColour);
    }
    for (GUI_SubtleTextButton* button : sortButtons_)
    {
        button->DrawLabel();
    }
    scrollBar_->changed = false;
    // The line counts are passed on again before the rows are drawn, so the loop below starts from
    // the bar's current first line.
    scrollBar_->SetLines(static_cast<float>(rows.size()), static_cast<float>(VisibleRows()));
    int y = clientRect.top + kRowsTop;
    // The max matters because a negative first line would turn into a huge index in the unsigned
    // cast. Only rows that fit whole are drawn, as VisibleRows counts them.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, scrollBar_->firstLine));
         i < rows.size() && y <= clientRect.bottom - kRowHeight; ++i)
    {
        const Row& row = rows[i];
        const int l = clientRect.left + 2;
        const bool lit = static_cast<int>(i) == selected || static_cast<int>(i) == hoveredRow;
        // The box is 22 px high in a row of 24, which leaves a 2 px gap between rows.
        DrawBox(lit ? GUI_BattleTextures::kHighlight : GUI_BattleTextures::kHighlightBlack, 8, 0.2f,
                true, l, y, clientRect.right - 20, y + 22);
        // A text longer than its column ends in "..." rather than losing words unseen.
        const auto cell = [&](const std::string& shown, int from, int to)
        {
            std::string fitted = shown;
            text.TruncateText(static_cast<float>(to - from - 14), fitted);
            text.DrawText(0, fitted, static_cast<float>(l + from), static_cast<float>(y), kWhite);
        };
        // Each text is cut 14 px short of the next column, so the name gets 310 - 10 - 14 = 286
        // px.
        cell(row.name, 10, kClassColumn);
        cell(row.sizeClass, kClassColumn, kHullColumn);
        cell(row.hull, kHullColumn, kRaceColumn);
        // Column positions count from l, so the right end is converted to match the edge of the
        // row's box.
        cell(row.race, kRaceColumn, clientRect.right - 20 - l);
        y += kRowHeight;
    }
    // Text still queued is put out before the child windows, so that they are drawn over it.
    text.Flush();
    DrawChildWindows();
}

int GUI_DesignLoader::RowAt(float x, float y) const
{
    const float top = static_cast<float>(clientRect.top + kRowsTop);
    // The right limit of 20 px keeps clicks on the scroll bar, which starts 15 px from the edge,
    // from choosing a row.
    if (x < static_cast<float>(clientRect.left) || x >= static_cast<float>(clientRect.right - 20) ||
        y < top || y >= static_cast<float>(clientRect.bottom))
    {
        return -1;
    }
    const int line = static_cast<int>((y - top) / kRowHeight);
    const int index = scrollBar_->firstLine + line;
    return line < VisibleRows() && index >= 0 && index < static_cast<int>(rows.size()) ? index : -1;
}

void GUI_DesignLoader::Update()
{
    // A window in front that holds the mouse leaves every row dark; the dialog's own update
    // marks the mouse as its own.
    CInput& input = GetInput();
    const bool mouseFree = !input.mouseTaken || input.windowUnderMouse == this;
    // Hidden or covered, the window has no hovered row, and Draw then lights just the selected
    // one.
    hoveredRow = visible && mouseFree ? RowAt(input.MouseX(), input.MouseY()) : -1;
    if (hoveredRow >= 0)
    {
        SetHandCursor();
        const SIM_ShipDesign* design = rows[static_cast<std::size_t>(hoveredRow)].design;
        // The sound plays once per design, not every frame. lastHovered_ is kept when the mouse
        // leaves the rows, so coming back to the same one is silent.
        if (design != lastHovered_)
        {
            lastHovered_ = design;
            GetSoundManager().PlayGuiSound(kGuiSoundMouseOver);
        }
    }
    GUI_Dialog::Update();
}

bool GUI_DesignLoader::OnClick(float x, float y)
{
    // A click on a row only chooses it, and opening takes the button. Clicks elsewhere go to the
    // dialog, which handles its own controls.
    if (const int index = RowAt(x, y); index >= 0)
    {
        selected = index;
        GetSoundManager().PlayGuiSound(kGuiSoundButton);
        return true;
    }
    return GUI_Dialog::OnClick(x, y);
}

void GUI_DesignLoader::OnOpen(intptr_t)
{
    GUI_DesignLoader* loader = Live();
    if (loader == nullptr)
    {
        return;
    }
    std::string path;
    if (loader->selected >= 0)
    {
        // The path is copied out before the window is deleted, because the rows go with it.
        path = loader->rows[static_cast<std::size_t>(loader->selected)].design->filePath;
    }
    GetWindowManager().DeleteWindow(loader);
    // With nothing selected, the button just closes the loader.
    if (path.empty())
    {
        return;
    }
    // The design is looked up again by its path, so a design no longer registered ends in a
    // message and the designer keeps what it shows.
    const SIM_ShipDesign* design = SIM_ShipDesign::GetDesignByFile(path);
    if (design == nullptr)
    {
        GetSoundManager().PlayGuiSound(kGuiSoundError);
        ShowMessage(GetString("DESIGN_NOTLOADED_TEXT"), "DESIGN_NOTLOADED_TITLE");
        return;
    }
    GetShipDesignGUI().SetDesign(design);
}

void GUI_DesignLoader::OnDelete(intptr_t)
{
    // Nothing is deleted yet: the work is left to OnDeleteConfirmed, which the dialog calls.
    ShowConfirmDialog("FILEPICKER_CONFIRM_DELETE_TITLE", "FILEPICKER_CONFIRM_DELETE_TEXT",
                      &OnDeleteConfirmed, false);
}

void GUI_DesignLoader::OnDeleteConfirmed(intptr_t)
{
    // The answer comes later, when the loader may already be closed, so it is fetched again. The
    // row selected at that moment is the one deleted.
    if (Live() != nullptr)
    {
        Live()->DeleteSelected();
    }
}

void GUI_DesignLoader::OnSortButton(intptr_t key)
{
    if (Live() != nullptr)
    {
        // The key is the button's index from 0 to 3, as given in the constructor.
        Live()->SetSort(static_cast<int>(key));
    }
}
