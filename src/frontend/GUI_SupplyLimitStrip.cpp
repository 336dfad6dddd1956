/*
 * Shows the supply limit of one module type and, in the deployment form, measures it against what
 * the fleet carries. The constructor looks up the type and sets the fixed texts, then UpdateInUse
 * derives the count, the ratio, the usage text and the tooltip. Draw reads these stored results,
 * so a change in the fleet shows only after the next UpdateInUse.
 */
#include "frontend/GUI_SupplyLimitStrip.h"

#include <algorithm>

#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "frontend/GUI_SupplyLimits.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"

namespace
{
constexpr int kUsageTooltipDelay = 20;
}

std::string GUI_SupplyLimitStrip::LimitText(int count)
{
    // Just 1 takes the singular text; 0 takes the plural.
    return std::to_string(count) + " " + GetString(count == 1 ? "SUPPLY_UNIT" : "SUPPLY_UNITS");
}

GUI_SupplyLimitStrip::GUI_SupplyLimitStrip(const std::string& moduleName, int count, int shownForm,
                                           const SIM_DeployedFleet* usedBy)
    : form(shownForm), limit(count), fleet(usedBy)
{
    // Like its dialog, a strip leaves the mouse to the windows and the map below.
    takesMouse = false;
    // The type can still be null after the assertion. The strip then has no name or icon, counts
    // no use, and a click selects no ships.
    moduleType = SIM_ShipModuleType::GetModuleType(moduleName, true);
    ReportAssertFailure(moduleType != nullptr, "GUI_SupplyLimitStrip", 18);
    if (moduleType)
    {
        nameText = moduleType->guiname;
        icon.SetTexture(moduleType->GetIcon());
    }
    limitText = LimitText(limit);
    UpdateInUse();
}

GUI_SupplyLimitStrip::~GUI_SupplyLimitStrip() = default;

void GUI_SupplyLimitStrip::UpdateInUse()
{
    // In the details form the tooltip is never made, which is why Draw and Update test it first.
    if (form != GUI_SupplyLimits::kDeploymentForm)
        return;
    used = fleet && moduleType ? fleet->GetUsage(moduleType->name) : 0;
    // A limit of 0 has no ratio: the strip draws no fill, though any use is too many.
    useRatio = limit > 0 ? static_cast<float>(used) / static_cast<float>(limit) : 0.0f;
    inUseText = std::to_string(used) + " " + GetString("SUPPLIES_INUSE");
    // The tooltip is made anew as its text depends on the count: with a limit of 3, using 3 is
    // still fine and 4 is not enough.
    tooltip = std::make_unique<GUI_Tooltip>(
        GetString(used > limit ? "SUPPLIES_NOTENOUGH_TOOLTIP" : "SUPPLIES_OK_TOOLTIP"),
        kUsageTooltipDelay);
}

void GUI_SupplyLimitStrip::Draw()
{
    const bool deployment = form == GUI_SupplyLimits::kDeploymentForm;
    D3DEngine& engine = GetD3DEngine();
    if (deployment)
    {
        // The clamp keeps the bar inside the strip, while the colour below uses the unclamped
        // ratio. With a limit of 4, using 2 fills half the width; using 6 gives 1.5, a full bar in
        // red.
        const float f = std::clamp(useRatio, 0.0f, 1.0f);
        const int fillRight = rect.left + static_cast<int>(static_cast<float>(width) * f);
        if (fillRight > rect.left)
            engine.DrawFilledRect(useRatio > 1.0f ? 0x30FF4040u : 0x20FFFFFFu,
                                  GRect{rect.left, rect.top, fillRight, rect.bottom});
    }
    engine.DrawRect(deployment && IsMouseOver(*this) ? 0x80FFFFFFu : 0x30FFFFFFu,
                    GRect{rect.left, rect.top, rect.right, rect.bottom});
    // The icon is square and placed by its centre, hence the half sides below. A strip 38 high
    // gets an icon of 32, ending 4 above the bottom edge.
    const float side = static_cast<float>(height - 6);
    icon.width = side;
    icon.height = side;
    icon.SetPosition(static_cast<float>(rect.left + 4) + side / 2.0f,
                     static_cast<float>(rect.bottom - 4) - side / 2.0f);
    icon.Draw();
    const float textX = static_cast<float>(rect.left + 4) + side + 4.0f;
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft, nameText, textX, static_cast<float>(rect.top),
                  0xFFFFFFFF);
    text.DrawText(LibTextRenderer::AlignLeft, limitText, textX, static_cast<float>(rect.top + 16),
                  0xFFFFFFFF);
    if (deployment)
        text.DrawText(LibTextRenderer::AlignRight, inUseText, static_cast<float>(rect.right - 200),
                      static_cast<float>(rect.top + 16), 0xFFFFFFFF, 190.0f);
    text.Flush();
    if (tooltip)
        tooltip->Draw();
}

void GUI_SupplyLimitStrip::Update()
{
    if (!GetInput().mouseTaken && IsMouseOver(*this))
    {
        if (tooltip)
            tooltip->CheckDelay();
        SetHandCursor();
    }
    GUI_WindowBase::Update();
}

bool GUI_SupplyLimitStrip::OnClick(float x, float y)
{
    // In the details form a click is reported as not handled.
    if (form != GUI_SupplyLimits::kDeploymentForm || !IsInside(x, y))
        return false;
    if (moduleType)
        GUI_DeploymentIcon::SelectShipsUsing(moduleType->name);
    GetSoundManager().PlayGuiSound(0);
    return true;
}
