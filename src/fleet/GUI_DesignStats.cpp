/*
 * Shows the current design's four combat figures and its hull's bonus lines, either docked among
 * the designer's windows or floating. The constructor settles the mode, lays out the strips and
 * the bonus box from the client rectangle, and ends by filling them through RefreshValues. That
 * method reads the design from the designer screen and keeps the bonus texts in bonusLines_, which
 * Draw shows from the scroll bar's first line on. A change of design therefore appears after
 * Refresh, not merely by drawing again.
 */
#include "fleet/GUI_DesignStats.h"

#include <algorithm>

#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/Colours.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_ModuleDetails.h"
#include "fleet/GUI_ShipBlueprint.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "fleet/GUI_ShipDesignSummaryStrip.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_CloseButton.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// Kept in the order of the Row enum, since one index picks both the strip and its caption. The
// tooltip key is the same text with _TOOLTIP appended.
constexpr const char* kCaptionKeys[GUI_DesignStats::kRowCount] = {
    "DESIGN_STATS_ARMOR", "DESIGN_STATS_SHIELD", "DESIGN_STATS_RESIST", "DESIGN_STATS_HITPOINTS"};
} // namespace

GUI_DesignStats::GUI_DesignStats(bool floating) : GUI_Dialog(true), floating_(floating)
{
    const GUI_ModuleDetails* details = GUI_ModuleDetails::Live();
    const GUI_ShipBlueprint* blueprint = GetShipDesignGUI().Blueprint();
    // Docking needs both neighbours, as the left and top edges come from the module details and
    // the right edge from the blueprint. If either is absent, floating_ is set even when docking
    // was asked for, so Floating and IsDialog report the mode really in use.
    if (!floating_ && details != nullptr && blueprint != nullptr)
    {
        SetRect(static_cast<float>(details->rect.left), static_cast<float>(details->rect.bottom),
                static_cast<float>(blueprint->rect.right),
                static_cast<float>(details->rect.bottom + 140));
    }
    else
    {
        // Without the windows to dock under, the window floats.
        floating_ = true;
        SetRect(0.0f, 0.0f, 600.0f, 170.0f);
        CentreOnScreen();
    }
    if (!floating_)
    {
        // Docked: nothing to close, and one framed box instead of the tiled background.
        ReportAssertFailure(closeButton != nullptr, "GUIButtonsList", 23);
        auto found =
            std::find_if(buttons_.begin(), buttons_.end(),
                         [this](const auto& button) { return button.get() == closeButton; });
        if (found != buttons_.end())
        {
            // The list holds the button through a smart pointer while closeButton is a plain one,
            // so closeButton is cleared along with the entry and cannot be left dangling.
            buttons_.erase(found);
        }
        closeButton = nullptr;
        boxTexture = "border_depth.dds";
    }
    else
    {
        draggable = true;
    }
    SetTitle("SHIP_DESIGN_STATS_TITLE");
    // The layout below is computed from clientRect, so it has to be brought up to date first.
    UpdateClientRect();
    for (int k = 0; k < kRowCount; ++k)
    {
        rows_[static_cast<std::size_t>(k)] =
            MakeChildWindow<GUI_ShipDesignSummaryStrip>(kCaptionKeys[k]);
        rows_[static_cast<std::size_t>(k)]->SetTooltip(std::string(kCaptionKeys[k]) + "_TOOLTIP");
    }
    scrollBar_ = MakeChildWindow<GUI_ScrollingWindow>();

    const int cl = clientRect.left;
    const int ct = clientRect.top;
    const int cb = clientRect.bottom;
    const int w = clientRect.right - clientRect.left;
    auto place = [](GUI_ShipDesignSummaryStrip* row, int left, int top, int right)
    {
        row->SetRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                     static_cast<float>(top + 18));
    };
    if (floating_)
    {
        // One column in the right half, a strip every 20 pixels, with the bonus box filling the
        // left half.
        for (int k = 0; k < kRowCount; ++k)
        {
            place(rows_[static_cast<std::size_t>(k)], cl + w / 2, ct + 13 + 20 * k, cl + w - 5);
        }
        bonusRect_ = {cl + 5, ct + 13, cl + w / 2 - 5, cb - 5};
    }
    else
    {
        // Three columns: bonuses, then armour over shield, then resistance over hit points. With a
        // client width of 900 they start 0, 300 and 600 pixels in.
        place(rows_[Armour], cl + w / 3, ct + 13, cl + 2 * w / 3 - 5);
        place(rows_[Shield], cl + w / 3, ct + 33, cl + 2 * w / 3 - 5);
        place(rows_[Resistance], cl + 2 * w / 3, ct + 13, cl + w - 5);
        place(rows_[Hitpoints], cl + 2 * w / 3, ct + 33, cl + w - 5);
        bonusRect_ = {cl + 5, ct + 13, cl + w / 3 - 5, ct + 71};
    }
    // Stored relative to the window's corner so that Draw can rebuild the box after a drag. A box
    // at 110 in a window at 100 has offset 10, and lands at 260 once the window is at 250.
    bonusOffset_ = {bonusRect_.left - rect.left, bonusRect_.top - rect.top,
                    bonusRect_.right - rect.left, bonusRect_.bottom - rect.top};
    scrollBar_->SetRect(
        static_cast<float>(bonusRect_.right - 15), static_cast<float>(bonusRect_.top + 2),
        static_cast<float>(bonusRect_.right - 3), static_cast<float>(bonusRect_.bottom - 2));
    // The rows and the scroll bar follow the floating window when it is dragged.
    for (GUI_ShipDesignSummaryStrip* row : rows_)
    {
        AddChild(row);
    }
    AddChild(scrollBar_);
    // Comes last because it writes to the strips and the scroll bar, which must exist by then.
    RefreshValues();
}

GUI_DesignStats* GUI_DesignStats::Create(bool floating)
{
    return GUI_DesignStats::Reopen(floating);
}

void GUI_DesignStats::Refresh()
{
    if (Live() != nullptr)
    {
        Live()->RefreshValues();
    }
}

void GUI_DesignStats::RefreshValues()
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    if (designer.Blueprint() == nullptr)
    {
        // Without a blueprint the strips and bonus lines keep what they last showed.
        return;
    }
    const SIM_ShipDesign* design = designer.CurrentDesign();
    ReportAssertFailure(design != nullptr, "GUI_DesignStats", 194);
    if (design == nullptr)
    {
        return;
    }
    rows_[Armour]->SetValue(FormatText("%.2f", design->GetAverageArmour()));
    rows_[Shield]->SetValue(FormatText("%.2f", design->GetShieldPoints()));
    rows_[Resistance]->SetValue(FormatText("%.2f", design->GetShieldResistance()));
    rows_[Hitpoints]->SetValue(FormatText("%.2f", design->GetTotalHitpoints()));
    // Cleared before the hull is looked at, so a design without a hull shows no bonuses rather
    // than the previous design's.
    bonusLines_.clear();
    if (design->hull != nullptr)
    {
        for (const SIM_HullBonus& bonus : design->hull->bonuses)
        {
            bonusLines_.push_back(SIM_ShipHull::GetBonusDescription(bonus));
        }
    }
    const int lines = static_cast<int>(bonusLines_.size());
    // Three bonuses or fewer fit in the box and need no bar; a fourth brings it up.
    scrollBar_->visible = lines > kVisibleBonusLines;
    scrollBar_->SetLines(static_cast<float>(lines), static_cast<float>(kVisibleBonusLines));
}

void GUI_DesignStats::Draw()
{
    GUI_Dialog::Draw();
    // The floating window may have been dragged since the layout.
    bonusRect_ = {rect.left + bonusOffset_.left, rect.top + bonusOffset_.top,
                  rect.left + bonusOffset_.right, rect.top + bonusOffset_.bottom};
    const int cl = clientRect.left;
    DrawClientPanel(clientRect, interlace_);
    auto highlight = [](int slot, const GUI_ShipDesignSummaryStrip* row) {
        DrawBox(slot, 8, 0.2f, true, row->rect.left, row->rect.top, row->rect.right,
                row->rect.bottom);
    };
    highlight(GUI_BattleTextures::kHighlight, rows_[Armour]);
    highlight(GUI_BattleTextures::kHighlight, rows_[Hitpoints]);
    highlight(GUI_BattleTextures::kHighlightBlack, rows_[Shield]);
    DrawBox(GUI_BattleTextures::kHighlight, 8, 0.2f, true, bonusRect_.left, bonusRect_.top,
            bonusRect_.right, bonusRect_.bottom);
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    // Clamped before the cast, because a negative line number would turn into a huge unsigned
    // index.
    const std::size_t first = static_cast<std::size_t>(std::max(0, scrollBar_->firstLine));
    for (std::size_t n = 0; n < static_cast<std::size_t>(kVisibleBonusLines); ++n)
    {
        // A hull with two bonuses stops here at n = 2, leaving the third line of the box blank.
        if (first + n >= bonusLines_.size())
        {
            break;
        }
        text.DrawText(0, bonusLines_[first + n], static_cast<float>(cl + 10),
                      static_cast<float>(bonusRect_.top + 20 * static_cast<int>(n)), kWhite);
    }
    text.Flush();
    DrawChildWindows();
}
