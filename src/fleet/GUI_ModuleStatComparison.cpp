/*
 * Ranks the module types of one size class by a single config figure and lists them as bars in a
 * scrolling dialog. The constructor builds the full list of rows once, derives the window height
 * from it and scrolls to the compared module. Strip windows exist only for the rows in view, and
 * BuildStrips recreates them whenever the scroll position changes. OpenModuleComparison replaces a
 * comparison that is already open and keeps its place on the screen.
 */
#include "fleet/GUI_ModuleStatComparison.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_ModuleStatStrip.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_CloseButton.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_TutorialHooks.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"

GUI_ModuleStatComparison::GUI_ModuleStatComparison(const SIM_ShipModuleType& type,
                                                   const std::string& key,
                                                   SIM_ModuleDataType dataType, float multiplier)
    : GUI_Dialog(true), sizeClass_(type.size), moduleType_(&type), key_(key), dataType_(dataType),
      multiplier_(multiplier)
{
    scrollBar_ = MakeChildWindow<GUI_ScrollingWindow>();
    ReportAssertFailure(rows_.empty(), "GUI_ModuleStatComparison", 226);
    rows_ = BuildRows(sizeClass_, key_, dataType_, multiplier_);
    for (std::size_t i = 0; i < rows_.size(); ++i)
    {
        // The match is by address, so the type passed in must be the registered object and not a
        // copy. The search has to follow BuildRows because sorting decides the index.
        if (rows_[i].moduleType == moduleType_)
        {
            comparedIndex_ = static_cast<int>(i);
        }
    }

    // The 4 extra pixels cover the 2-pixel inset above the first strip and leave a little below
    // the last one.
    const int borders = static_cast<int>(topBorder + bottomBorder) + 4;
    const int rowCount = static_cast<int>(rows_.size());
    visibleRows_ = VisibleRowCount(rowCount, borders);
    SetRect(0.0f, 0.0f, static_cast<float>(kWidth),
            static_cast<float>(borders + kRowHeight * visibleRows_));
    CentreOnScreen();
    UpdateClientRect();

    scrollBar_->SetRect(static_cast<float>(clientRect.right - 15),
                        static_cast<float>(clientRect.top), static_cast<float>(clientRect.right),
                        static_cast<float>(clientRect.bottom));
    AddChild(scrollBar_);
    scrollBar_->SetLines(static_cast<float>(rowCount), static_cast<float>(visibleRows_));
    maxFirstLine_ = scrollBar_->maxFirstLine;
    BuildStrips();
    // When all rows fit, the strips just built stand. Otherwise the view is moved to the compared
    // row and the strips are built again, because they reflect firstLine only as it was when they
    // were made.
    if (maxFirstLine_ > 0)
    {
        scrollBar_->firstLine = FirstLineFor(comparedIndex_, visibleRows_, maxFirstLine_);
        BuildStrips();
    }
    // The title is looked up by the upper-cased key, so a key "range" needs the string
    // MODULE_DATA_RANGE.
    SetTitleText(GetString("MODULE_DATA_" + ToUpperCase(key_)));
    BringToFront();
    draggable = true;
    // GUI_ModulePickerIcon reads this key to decide whether to offer the comparison tutorial.
    GetUsageMetrics().SetFlag("modstatcompare", true);
    if (closeButton != nullptr)
    {
        closeButton->SetName("MODULECOMPARISON_CLOSE");
    }
    GUI_Tutorial& tutorial = GetTutorial();
    if (tutorial.IsWaitingFor("SHOWMODULECOMPARISON"))
    {
        tutorial.SetWaitFor("");
        tutorial.LaunchTutorial("SHIPDESIGN6");
    }
}

GUI_ModuleStatComparison::~GUI_ModuleStatComparison()
{
    // At exit the tutorial may be gone already; it has left its hook then.
    if (TutorialHooks().IsInstalled())
    {
        GUI_Tutorial& tutorial = GetTutorial();
        if (tutorial.IsWaitingFor("CLOSEMODULECOMPARISON"))
        {
            tutorial.SetWaitFor("");
            tutorial.LaunchTutorial("SHIPDESIGN7");
        }
    }
    Forget();
}

std::vector<ModuleStatRow> GUI_ModuleStatComparison::BuildRows(SIM_ShipClass sizeClass,
                                                               const std::string& key,
                                                               SIM_ModuleDataType dataType,
                                                               float multiplier)
{
    std::vector<ModuleStatRow> rows;
    float largest = 0.0f;
    for (const SIM_ShipModuleType* type : SIM_ShipModuleType::AllModuleTypes.Items())
    {
        // A type lacking the key is left out, whereas one that has it with a figure of 0 stays in
        // the list with an empty bar.
        if (type->size != sizeClass || !type->GetConfig().HasKey(key))
        {
            continue;
        }
        ModuleStatRow row;
        row.name = type->guiname;
        row.value = type->GetConfig().GetFloat(key, 0.0f);
        row.key = key;
        row.dataType = dataType;
        row.multiplier = multiplier;
        row.moduleType = type;
        largest = std::max(largest, row.value);
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ModuleStatRow& a, const ModuleStatRow& b)
                     { return a.value > b.value; });
    for (ModuleStatRow& row : rows)
    {
        // Figures of 50 and 20 give 1.0 and 0.4. The raw figures are enough here, since the
        // multiplier is the same for each row and would cancel out. The test avoids dividing by
        // zero when the largest figure is 0.
        row.fraction = largest != 0.0f ? row.value / largest : 0.0f;
    }
    return rows;
}

int GUI_ModuleStatComparison::VisibleRowCount(int rowCount, int borders)
{
    // With borders of 40, 30 rows would need 760 pixels; capped at 700, that leaves 660, or 27
    // whole rows. The constructor then sizes the window from this count, so no part of a row is
    // left over.
    const int height = std::min(rowCount * kRowHeight + borders, kMaxHeight);
    return (height - borders) / kRowHeight;
}

int GUI_ModuleStatComparison::FirstLineFor(int comparedIndex, int visibleRows, int maxFirstLine)
{
    return std::clamp(comparedIndex - visibleRows / 2, 0, std::max(0, maxFirstLine));
}

void GUI_ModuleStatComparison::BuildStrips()
{
    // The old strips are removed first, so pointers taken earlier from Strips() must not be used
    // after a rebuild.
    DeleteWindowRows(strips_);
    int y = clientRect.top + 2;
    const int first = scrollBar_->firstLine;
    for (std::size_t i = 0; i < rows_.size(); ++i)
    {
        // Skipped rows do not advance y, so the first visible row starts at the top. In a client
        // area 244 pixels high the tenth strip starts at 218 and is kept, being above 220; an
        // eleventh at 242 is dropped.
        if (static_cast<int>(i) < first || clientRect.bottom - kRowHeight <= y)
        {
            continue;
        }
        GUI_ModuleStatStrip* strip =
            MakeChildWindow<GUI_ModuleStatStrip>(rows_[i], static_cast<int>(i) == comparedIndex_);
        strip->SetRect(static_cast<float>(clientRect.left + 2), static_cast<float>(y),
                       static_cast<float>(scrollBar_->rect.left - 5),
                       static_cast<float>(y + kRowHeight));
        AddChild(strip);
        strips_.push_back(strip);
        y += kRowHeight;
    }
}

void GUI_ModuleStatComparison::Draw()
{
    // Rebuilding before anything is drawn shows the new scroll position in this same draw.
    // Clearing the flag prevents another rebuild until the bar changes again.
    if (scrollBar_->changed)
    {
        scrollBar_->changed = false;
        BuildStrips();
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    LibTextRenderer& text = GetTextRenderer();
    // The strips choose no font themselves, so the one selected here must be in place before the
    // child windows draw.
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    DrawChildWindows();
    text.Flush();
}

GUI_ModuleStatComparison* OpenModuleComparison(const SIM_ShipModuleType& type,
                                               const std::string& key, SIM_ModuleDataType dataType,
                                               float multiplier)
{
    bool wasOpen = false;
    float left = 0.0f;
    float top = 0.0f;
    if (GUI_ModuleStatComparison::Live() != nullptr)
    {
        wasOpen = true;
        // The position must be read before the old window is deleted, and applied after the new
        // one is built, because its constructor centres it. The key must not refer into the old
        // comparison, such as its Key(), since that window goes first.
        left = static_cast<float>(GUI_ModuleStatComparison::Live()->rect.left);
        top = static_cast<float>(GUI_ModuleStatComparison::Live()->rect.top);
        GetWindowManager().DeleteWindow(GUI_ModuleStatComparison::Live());
    }
    auto* comparison =
        GetWindowManager().Open<GUI_ModuleStatComparison>(type, key, dataType, multiplier);
    if (wasOpen)
    {
        comparison->MoveTo(left, top);
    }
    return comparison;
}
