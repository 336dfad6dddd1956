/*
 * Offers the backdrop images found on disk as a scrolled list with a large preview beside it. The
 * constructor collects the file names, Layout divides the panel and picks the first preview, and
 * Draw rebuilds the visible rows when the scroll bar has moved.
 */
#include "editors/GUI_MapPicker.h"

#include "app/ModSupport.h"
#include "data/SIM_Scenario.h"
#include "editors/GUI_MapPickerStrip.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GFileList.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_ScrollingWindow.h"

GUI_MapPicker::GUI_MapPicker(SIM_Scenario* edited)
    : GUI_EditorPanel("GUI_MAPPICKER_TITLE"), scenario(edited)
{
    GFileList files;
    files.FindFiles("data/bitmaps/backdrops/*.jpg");
    GetModSupport().FindFilesInInstallPaths(&files, "data/bitmaps/backdrops/*.jpg");
    for (const std::string& path : files.Names())
    {
        // Only the part after the last slash is kept, so a file is known by its bare name
        // whichever folder it was found in.
        const std::size_t slash = path.find_last_of('/');
        names.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
    }
    VLT_ASSERT(!names.empty());
    scroll = MakeChildWindow<GUI_ScrollingWindow>();
}

std::vector<std::string> GUI_MapPicker::ListedNames() const
{
    std::vector<std::string> listed;
    for (const std::string& name : names)
    {
        // Files with "_icon" in the name are left out of the rows but stay in names.
        if (name.find("_icon") == std::string::npos)
            listed.push_back(name);
    }
    return listed;
}

void GUI_MapPicker::Layout()
{
    const int h = rect.bottom - rect.top;
    // The preview is a square taken from the panel's height, and the list gets the width that is
    // left: a panel 800 by 400 has a 390 pixel preview and a list area 400 wide.
    preview.width = static_cast<float>(h - 10);
    preview.height = static_cast<float>(h - 10);
    area = GUIRect{rect.left, rect.top + 30, rect.right - h, rect.bottom};
    scroll->SetRect(static_cast<float>(area.right - 20), static_cast<float>(area.top),
                    static_cast<float>(area.right - 5), static_cast<float>(area.bottom));
    RebuildStrips();
    // The scenario's own backdrop is shown first, otherwise the first file found. With neither,
    // the selection stays as it was, and Draw skips the preview while it is empty.
    if (scenario != nullptr && !scenario->backdrop.empty())
        SelectBackdrop(scenario->backdrop);
    else if (!names.empty())
        SelectBackdrop(names.front());
}

void GUI_MapPicker::SelectBackdrop(const std::string& name)
{
    selected = name;
    preview.ChangeTexture(name);
}

void GUI_MapPicker::RebuildStrips()
{
    DeleteWindowRows(rows);
    const std::vector<std::string> listed = ListedNames();
    int y = area.top;
    for (std::size_t k = 0; k < listed.size(); ++k)
    {
        // Skips the lines scrolled past and stops adding rows near the bottom: an area 260 high
        // takes rows at 0 to 208, nine in all, since 234 already fails the test.
        if (static_cast<int>(k) < scroll->firstLine || y >= area.bottom - 26)
            continue;
        GUI_MapPickerStrip* row = MakeChildWindow<GUI_MapPickerStrip>(listed[k]);
        row->SetRect(static_cast<float>(area.left), static_cast<float>(y),
                     static_cast<float>(area.right - 25), static_cast<float>(y + 26));
        rows.push_back(row);
        y += 26;
    }
    // The scroll bar is told the length of the filtered list and the number of rows that fitted.
    scroll->SetLines(static_cast<float>(listed.size()), static_cast<float>(rows.size()));
}

void GUI_MapPicker::Draw()
{
    if (scroll->changed)
    {
        // Reset before the rebuild, so that one scroll movement does not recreate the rows on
        // every frame.
        scroll->changed = false;
        RebuildStrips();
    }
    D3DEngine& engine = GetD3DEngine();
    const float cx = static_cast<float>(area.right + 100);
    const float cy = static_cast<float>(rect.top + rect.bottom) / 2.0f;
    preview.SetPosition(cx, cy);
    if (!selected.empty())
        preview.Draw();
    engine.DrawRect(0x40FFFFFFu, GRect{static_cast<int>(cx - preview.width / 2),
                                       static_cast<int>(cy - preview.height / 2),
                                       static_cast<int>(cx + preview.width / 2),
                                       static_cast<int>(cy + preview.height / 2)});
    DrawChildWindows();
    DrawOutlineAndTitle();
}
