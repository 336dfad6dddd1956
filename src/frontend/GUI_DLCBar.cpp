/*
 * Reads the pack list into entries and builds a row of square icons that ends at the right screen
 * edge. Both happen in the constructor, so the entries, the installed marks and the screen
 * position are fixed for the life of the bar.
 */
#include "frontend/GUI_DLCBar.h"

#include "engine/FileFunctions.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/ScreenSize.h"
#include "frontend/GUI_DLC_Icon.h"

namespace
{
constexpr std::size_t kMaxRowLength = 2047;
}

std::vector<DLCEntry> GUI_DLCBar::ReadEntries(const std::string& dlcFile)
{
    std::vector<DLCEntry> entries;
    // A build without packs ships no list; that is no error worth a log line.
    if (!FileExists(dlcFile))
        return entries;
    GIniSection section;
    section.Load(dlcFile, "dlc");
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        // Anything past the limit is dropped before splitting, so an overlong row loses its last
        // fields.
        std::string row = pair.value.substr(0, kMaxRowLength);
        GTokenizer fields;
        fields.Init(row);
        DLCEntry entry;
        // The fields are read by position, so these calls must keep the file's order: name,
        // tooltip, icon, web link, store link.
        entry.name = fields.NextString();
        entry.tooltipText = fields.NextString();
        entry.icon = fields.NextString();
        entry.webLink = fields.NextString();
        entry.storeLink = fields.NextString();
        entry.installed = FileExists("data/installs/" + entry.name + ".txt");
        entries.push_back(std::move(entry));
    }
    return entries;
}

GUI_DLCBar::GUI_DLCBar(const std::string& dlcFile) : entries_(ReadEntries(dlcFile))
{
    GUI_DLC_Icon::StoreBuild() = FileExists("storeversion.txt");
    const int width = kIconSize * static_cast<int>(entries_.size());
    const int screenWidth = ScreenSize().width;
    const int screenHeight = ScreenSize().height;
    // Three packs on a screen 1280 wide take 270 pixels, with icons starting at 1010, 1100 and
    // 1190.
    SetRect(static_cast<float>(screenWidth - width), static_cast<float>(screenHeight - 140),
            static_cast<float>(screenWidth), static_cast<float>(screenHeight - 140 + kIconSize));
    int x = rect.left;
    for (const DLCEntry& entry : entries_)
    {
        auto* icon = MakeChildWindow<GUI_DLC_Icon>(entry);
        icon->SetRect(static_cast<float>(x), static_cast<float>(rect.top),
                      static_cast<float>(x + kIconSize), static_cast<float>(rect.bottom));
        // Sizes the sprites from the icon's rectangle, so it has to follow SetRect.
        icon->Layout();
        x += kIconSize;
    }
    swallowsClicks = false;
    frontOnClick = false;
}

void GUI_DLCBar::Draw()
{
    DrawChildWindows();
}
