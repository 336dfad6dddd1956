/*
 * Shows one module's shot counts and damage as five text rows beside the ship inspector. The
 * constructor fixes the layout, title and labels, and Refresh turns the module's record into
 * strings and remembers what it saw. Update compares the record with that snapshot and calls
 * Refresh on a difference, so Draw works from finished strings. The window holds a plain pointer
 * to the module and reads it in each Update.
 */
#include "battleui/GUI_BattleModuleStats.h"

#include <cmath>

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_ShipModule.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// Indexed by the Row enum, as are labels and values; only kDrawOrder changes the order on screen.
constexpr const char* kLabelKeys[5] = {"MODSTATS_SHOTSFIRED", "MODSTATS_SHOTSHIT",
                                       "MODSTATS_ARMORDMG", "MODSTATS_SHLDDMG", "MODSTATS_HULLDMG"};
// Drawn top to bottom: fired, hit, shield, armour, hull.
constexpr int kDrawOrder[5] = {0, 1, 3, 2, 4};
} // namespace

GUI_BattleModuleStats::GUI_BattleModuleStats(const SIM_ShipModule& watched,
                                             const GUIRect& inspector)
    : module(&watched)
{
    // Shares its right edge with the inspector's left one: an inspector at left 800 puts the
    // window at 600 to 800.
    SetRect(static_cast<float>(inspector.left - 200), static_cast<float>(inspector.top),
            static_cast<float>(inspector.left), static_cast<float>(inspector.bottom));
    inner_ = {rect.left + 5, rect.top + 5, rect.right - 5, rect.bottom - 5};
    background_.SetTexture("box_background.jpg");
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const std::string name = watched.type != nullptr ? watched.type->guiname : std::string();
    // The inner panel is 190 px wide, which leaves 180 px for the name. A module without a type
    // gets an empty title.
    title = text.GetFirstLine(static_cast<float>(inner_.right - inner_.left - 10), name);
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        labels[i] = GetString(kLabelKeys[i]);
    }
    Refresh();
}

GUI_BattleModuleStats::~GUI_BattleModuleStats() = default;

GUI_BattleModuleStats* GUI_BattleModuleStats::Open(const SIM_ShipModule& watched,
                                                   const GUIRect& inspector)
{
    GUI_BattleModuleStats::CloseLive();
    GetUsageMetrics().SetFlag("battlemodulestats", true);
    return GetWindowManager().Open<GUI_BattleModuleStats>(watched, inspector);
}

void GUI_BattleModuleStats::Refresh()
{
    const SIM_ModuleStats* stats = module != nullptr ? module->stats.get() : nullptr;
    VLT_ASSERT(stats != nullptr);
    // A module without a record shows 0 in each row. The snapshot stays as it was, so Update can
    // still notice a record that turns up later.
    if (stats == nullptr)
    {
        values.fill("0");
        return;
    }
    const int fired = stats->CountEvents(SIM_ModuleStats::SHOT_FIRED);
    const int hits = stats->CountEvents(SIM_ModuleStats::HIT);
    values[SHOTS_FIRED] = FormatText("%d", fired);
    // With 8 shots and 6 hits this reads "6 (75%)". With no shots the plain 0 avoids a division by
    // zero.
    values[SHOTS_HIT] =
        fired <= 0 ? std::string("0")
                   : FormatText("%d (%.0f%%)", hits,
                                static_cast<double>(hits) / static_cast<double>(fired) * 100.0);
    // The cast drops the fraction, so 12.9 points of damage show as 12.
    values[HULL_DAMAGE] = FormatText("%d", static_cast<int>(stats->damage[SIM_ModuleStats::HULL]));
    values[ARMOUR_DAMAGE] =
        FormatText("%d", static_cast<int>(stats->damage[SIM_ModuleStats::ARMOUR]));
    values[SHIELD_DAMAGE] =
        FormatText("%d", static_cast<int>(stats->damage[SIM_ModuleStats::SHIELD]));
    seenEvents_ = stats->eventCodes.size();
    seenDamage_ = stats->damage;
}

void GUI_BattleModuleStats::Update()
{
    const SIM_ModuleStats* stats = module != nullptr ? module->stats.get() : nullptr;
    // Either difference is enough: a new event changes the list's size, and damage is compared by
    // value. The strings are not rebuilt in frames where both stand still.
    if (stats != nullptr &&
        (stats->eventCodes.size() != seenEvents_ || stats->damage != seenDamage_))
    {
        Refresh();
    }
    GUI_WindowBase::Update();
}

void GUI_BattleModuleStats::Draw()
{
    background_.width = static_cast<float>(width);
    background_.height = static_cast<float>(height);
    background_.SetPosition(GetCentreX(), GetCentreY());
    // The coordinates grow with the window, so a larger one shows more of the texture instead of
    // stretching it.
    background_.SetTextureCoords(0.0f, 0.0f, static_cast<float>(width) / 1024.0f,
                                 static_cast<float>(height) / 1024.0f);
    background_.Draw();
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawClientPanel(inner_);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft, title, static_cast<float>(inner_.left + 5),
                  static_cast<float>(inner_.top), 0xFFFFFFFFu);
    for (int row = 0; row < 5; ++row)
    {
        const std::size_t i = static_cast<std::size_t>(kDrawOrder[row]);
        // Rows are 17 px apart below the title: row 2 lies 53 px under the panel's top and shows
        // index 3, shield damage.
        const float y = static_cast<float>(inner_.top + 19 + 17 * row);
        text.DrawText(LibTextRenderer::AlignLeft, labels[i], static_cast<float>(inner_.left + 5), y,
                      0xFFFFFFFFu);
        // The 295 px field starts left of the window, but right alignment makes the text end 5 px
        // inside the panel's edge.
        text.DrawText(LibTextRenderer::AlignRight, values[i],
                      static_cast<float>(inner_.right - 300), y, 0xFFFFFFFFu, 295.0f);
    }
    text.Flush();
}
