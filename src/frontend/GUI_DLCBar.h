#pragma once
#include <string>
#include <vector>

#include "frontend/DLCEntry.h"
#include "gui/GUI_WindowBase.h"

// The main menu's row of content packs from data/dlc.txt, at the right screen edge above
// the buttons. Built on every main-menu activation, so an installed pack shows at once.
class GUI_DLCBar : public GUI_WindowBase
{
public:
    static constexpr int kIconSize = 90;

    // Reads the rows from the file and builds one icon per row.
    explicit GUI_DLCBar(const std::string& dlcFile = "data/dlc.txt");

    void Draw() override;

    // The rows of a dlc file, in file order; none when the file or its section is missing.
    static std::vector<DLCEntry> ReadEntries(const std::string& dlcFile);

    const std::vector<DLCEntry>& Entries() const { return entries_; }

private:
    std::vector<DLCEntry> entries_;
};
