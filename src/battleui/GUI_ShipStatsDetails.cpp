/*
 * Shows the record of one ship: picture, names, fate, ten shot ratios, module figures, integrity
 * and targets. The constructor lays out the whole panel from its own rect and makes the child
 * windows; SetShip then fills them, and may be called again to show another ship. Names and ratios
 * are copied at that moment, so Draw does not recompute them. Create opens the panel and shows the
 * browser's first icon, which is why the browser has to be open before it.
 */
#include "battleui/GUI_ShipStatsDetails.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_Ship.h"
#include "battleui/GUI_BattleStatsScreen.h"
#include "battleui/GUI_ModuleStats.h"
#include "battleui/GUI_ShipIntegrity.h"
#include "battleui/GUI_ShipStatStrip.h"
#include "battleui/GUI_ShipStatsBrowser.h"
#include "battleui/GUI_StatsShipIcon.h"
#include "battleui/GUI_TargetStats.h"
#include "battleui/ShipStatsFigures.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_SimpleProgressBar.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// The first five belong to the attack panel and the last five to the defence panel. The order must
// match that of ShipStatsFigures::Ratios, as strips and ratios are paired by index.
constexpr const char* kStripKeys[10] = {
    "SHIPSTATS_SHOTS_HIT",
    "SHIPSTATS_SHOTS_REFLECTED_ARMOUR",
    "SHIPSTATS_SHOTS_REFLCTED_SHIELDS",
    "SHIPSTATS_SHOTS_ABSORBED_ARMOUR",
    "SHIPSTATS_SHOTS_ABSORBED_SHIELDS",
    "SHIPSTATS_DEFENCE_SHOTS_HIT",
    "SHIPSTATS_DEFENCE_SHOTS_REFLECTED_ARMOUR",
    "SHIPSTATS_DEFENCE_SHOTS_REFLCTED_SHIELDS",
    "SHIPSTATS_DEFENCE_SHOTS_ABSORBED_ARMOUR",
    "SHIPSTATS_DEFENCE_SHOTS_ABSORBED_SHIELDS",
};

void Place(GUI_BaseElement& element, int left, int top, int right, int bottom)
{
    element.SetRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                    static_cast<float>(bottom));
}
} // namespace

GUI_ShipStatsDetails::GUI_ShipStatsDetails() : GUI_Dialog(false)
{
    const ScreenSizeInfo& screen = ScreenSize();
    // Starts at the browser's right edge. The fallback is the same column, since the browser
    // begins at width / 2 - 512 and is 450 px wide.
    const int left = GUI_ShipStatsBrowser::Live() != nullptr
                         ? GUI_ShipStatsBrowser::Live()->rect.right
                         : screen.width / 2 - 62;
    Place(*this, left, screen.height / 2 - 384, screen.width / 2 + 512, screen.height / 2 + 384);
    UpdateClientRect();
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int centre = (rect.left + rect.right) / 2;
    picture_.width = 204.0f;
    picture_.height = 204.0f;
    // The centre of pictureRect_: its edges at 14 and 218 have their middle at 116, and the 204 px
    // picture fills it exactly.
    picture_.SetPosition(static_cast<float>(l + 116), static_cast<float>(t + 116));
    pictureRect_ = {l + 14, t + 14, l + 218, t + 218};
    // The other areas hang off pictureRect_ and attackRect_, so the order of these assignments
    // matters. With the top at 0, the attack and defence panels run from 238 to 448, the module
    // figures from 453 to 608 and the targets from 613 to 753.
    attackRect_ = {l + 15, pictureRect_.bottom + 20, centre - 2, pictureRect_.bottom + 230};
    defenceRect_ = {centre + 2, pictureRect_.bottom + 20, r - 15, pictureRect_.bottom + 230};
    infoRect_ = {pictureRect_.right + 10, t + 14, r - 14, pictureRect_.bottom};
    Place(attackTitle_, attackRect_.left, attackRect_.top, attackRect_.right, attackRect_.top + 34);
    attackTitle_.SetTitle(GetString("SHIPSTATS_ATTACK_TITLE"));
    Place(defenceTitle_, defenceRect_.left, defenceRect_.top, defenceRect_.right,
          defenceRect_.top + 34);
    defenceTitle_.SetTitle(GetString("SHIPSTATS_DEFENCE_TITLE"));
    for (int i = 0; i < 10; ++i)
    {
        const GUIRect& panel = i < 5 ? attackRect_ : defenceRect_;
        const int k = i % 5;
        GUI_ShipStatStrip* strip = MakeChildWindow<GUI_ShipStatStrip>();
        // Row 0 is left to the 34 px title, hence k + 1. The fifth strip runs from 175 to 208
        // inside a panel 210 px high.
        Place(*strip, panel.left + 2, panel.top + 35 * (k + 1), panel.right - 2,
              panel.top + 35 * (k + 1) + 33);
        strip->caption = GetString(kStripKeys[i]);
        strips[static_cast<std::size_t>(i)] = strip;
    }
    moduleStats = MakeChildWindow<GUI_ModuleStats>();
    Place(*moduleStats, l + 15, attackRect_.bottom + 5, r - 15, attackRect_.bottom + 160);
    targets = MakeChildWindow<GUI_TargetStats>();
    Place(*targets, l + 15, moduleStats->rect.bottom + 5, r - 15, rect.bottom - 15);
    integrity = MakeChildWindow<GUI_ShipIntegrity>();
    Place(*integrity, infoRect_.left, infoRect_.bottom - 80, infoRect_.right,
          infoRect_.bottom - 10);
    // Four rows of 20 px behind the name, type, class and fate; Draw places its texts by the same
    // 10 + 20 * k.
    for (int k = 0; k < 4; ++k)
    {
        infoRows_[static_cast<std::size_t>(k)] = {infoRect_.left + 10, infoRect_.top + 10 + 20 * k,
                                                  infoRect_.right - 10,
                                                  infoRect_.top + 30 + 20 * k};
    }
}

GUI_ShipStatsDetails::~GUI_ShipStatsDetails() = default;

GUI_ShipStatsDetails* GUI_ShipStatsDetails::Create()
{
    // With no icon to take a ship from, the panel opens blank: ship stays null and Draw leaves the
    // picture out.
    GUI_ShipStatsDetails* details = GUI_ShipStatsDetails::Reopen();
    if (GUI_StatsShipIcon* first = GUI_ShipStatsBrowser::GetFirstIcon();
        first != nullptr && first->ship != nullptr)
    {
        details->SetShip(*first->ship);
    }
    return details;
}

void GUI_ShipStatsDetails::SetShip(const SIM_Ship& shown)
{
    // Set before UpdatePercentages, which reads the combat figures through this member and does
    // not check it for null.
    ship = &shown;
    const SIM_ShipDesign* design = shown.design;
    const SIM_ShipHull* hull = design != nullptr ? design->hull : nullptr;
    picture_.SetTexture(hull != nullptr ? hull->GetSprite() : std::string());
    shipName = shown.name;
    className = design != nullptr ? design->guiname : std::string();
    typeName = GetString(ShipStatsFigures::TypeKey(shown));
    fate = GetString(ShipStatsFigures::FateKey(shown));
    UpdatePercentages();
    moduleStats->SetShip(shown);
    integrity->SetShip(shown);
    // Static, so a reference to the empty list stays valid after this call returns.
    static const std::vector<SIM_DamageEvent> kNoEvents;
    SIM_Battle* battle = GetBattleStatsScreen().Battle();
    targets->SetShip(shown,
                     battle != nullptr ? battle->GetStatsDatabase().DamageEvents() : kNoEvents);
}

// Gives strip i ratio i, as rounded text and as the unrounded bar fraction: 0.256 reads 26% while
// the bar gets 0.256.
void GUI_ShipStatsDetails::UpdatePercentages()
{
    ratios = ShipStatsFigures::Ratios(ship->combatStats);
    for (std::size_t i = 0; i < strips.size(); ++i)
    {
        strips[i]->value = FormatText("%.0f%%", ratios[i] * 100.0f);
        strips[i]->bar->fraction = ratios[i];
    }
}

void GUI_ShipStatsDetails::Draw()
{
    GUI_Dialog::Draw();
    for (const GUIRect* box : {&infoRect_, &attackRect_, &defenceRect_})
    {
        DrawClientPanel(*box);
    }
    for (std::size_t k = 0; k < infoRows_.size(); ++k)
    {
        const GUIRect& row = infoRows_[k];
        // Even and odd rows take different textures to make stripes.
        DrawBox(k % 2 == 0 ? GUI_BattleTextures::kHighlight : GUI_BattleTextures::kHighlightBlack,
                8, 0.2f, true, row.left, row.top, row.right, row.bottom);
    }
    attackTitle_.Draw();
    defenceTitle_.Draw();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    // Pointers to the members, which saves copying four strings per frame. The order fixes which
    // row each text lands on.
    const std::pair<const char*, const std::string*> rows[4] = {
        {"SHIPSTATS_SHIPNAME", &shipName},
        {"SHIPSTATS_TYPENAME", &typeName},
        {"SHIPSTATS_CLASSNAME", &className},
        {"SHIPSTATS_FINALFATE", &fate},
    };
    for (int k = 0; k < 4; ++k)
    {
        const float y = static_cast<float>(infoRect_.top + 10 + 20 * k);
        text.DrawText(LibTextRenderer::AlignLeft, GetString(rows[k].first),
                      static_cast<float>(infoRect_.left + 15), y, 0xFFFFFFFFu);
        // The width ends the text 15 px inside the info panel, which is 5 px inside the row's box.
        text.DrawText(LibTextRenderer::AlignRight, *rows[k].second,
                      static_cast<float>(infoRect_.left), y, 0xFFFFFFFFu,
                      static_cast<float>(infoRect_.right - 15 - infoRect_.left));
    }
    // Flushed before the picture panel and the child windows are drawn; the second flush at the
    // end follows the child windows.
    text.Flush();
    DrawClientPanel(pictureRect_);
    if (ship != nullptr)
    {
        picture_.Draw();
    }
    DrawChildWindows();
    text.Flush();
}
