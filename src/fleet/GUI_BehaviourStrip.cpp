/*
 * Shows one ship order as a row with a caption and up to two value gauges, or an add-new row when
 * it has no order. The order pointer decides the caption, whether gauges can exist, and whether a
 * left click opens the editor or the picker. CreateGauges builds the child sliders, and Draw
 * places them anew from the strip's current rectangle. A right click removes the order, which ends
 * the strip's life as well.
 */
#include "fleet/GUI_BehaviourStrip.h"

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_ShipOrder.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/GUI_BehaviourEditor.h"
#include "fleet/GUI_BehaviourMiniSlider.h"
#include "fleet/GUI_BehaviourPicker.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "gui/HoverTracking.h"
#include "tutorial/GUI_Tutorial.h"

GUI_BehaviourStrip::GUI_BehaviourStrip(SIM_ShipOrder* shown) : order(shown)
{
    if (order != nullptr)
    {
        caption = order->displayName;
        SetName("BEHAVIOR_STRIP");
    }
    else
    {
        caption = GetString("BEHAVIOUR_ADDNEW");
    }
    CreateGauges();
}

// Drops the old gauges before building new ones, so it can be called again when the order's values
// have changed. The raw pointers are cleared together with the children, so HasGauges and Draw do
// not see a removed slider.
void GUI_BehaviourStrip::CreateGauges()
{
    if (float1Gauge != nullptr)
    {
        std::unique_ptr<GUI_WindowBase> gone = RemoveChildWindow(float1Gauge);
        float1Gauge = nullptr;
    }
    if (float2Gauge != nullptr)
    {
        std::unique_ptr<GUI_WindowBase> gone = RemoveChildWindow(float2Gauge);
        float2Gauge = nullptr;
    }
    if (order == nullptr || order->type == nullptr)
    {
        return;
    }
    if (order->type->usesFloat1)
    {
        float1Gauge = MakeChildWindow<GUI_BehaviourMiniSlider>(order->GetFloat1Fraction());
    }
    if (order->type->usesFloat2)
    {
        float2Gauge = MakeChildWindow<GUI_BehaviourMiniSlider>(order->GetFloat2Fraction());
    }
}

void GUI_BehaviourStrip::Update()
{
    TrackHover(*this, hovered);
    GUI_WindowBase::Update();
}

void GUI_BehaviourStrip::Draw()
{
    DrawBox(hovered ? GUI_BattleTextures::kHighlight : GUI_BattleTextures::kHighlightBlack, 8, 0.2f,
            true, rect.left, rect.top, rect.right, rect.bottom);
    const float centre = GetCentreX();
    // The gauges share the row with a gap of 20 around its centre and must be placed before
    // DrawChildWindows. In a strip from 100 to 300 the first spans 110 to 190 and the second 210
    // to 290; both start 18 below the top, under the caption.
    if (float1Gauge != nullptr)
    {
        float1Gauge->SetRect(static_cast<float>(rect.left + 10), static_cast<float>(rect.top + 18),
                             centre - 10, static_cast<float>(rect.bottom));
    }
    if (float2Gauge != nullptr)
    {
        float2Gauge->SetRect(centre + 10, static_cast<float>(rect.top + 18),
                             static_cast<float>(rect.right - 10), static_cast<float>(rect.bottom));
    }
    DrawButtons();
    DrawChildWindows();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignCentre, caption, static_cast<float>(rect.left),
                  static_cast<float>(rect.top), 0xFFFFFFFFu, static_cast<float>(width));
    text.Flush();
}

bool GUI_BehaviourStrip::OnClick(float x, float y)
{
    if (!IsInside(x, y))
    {
        return false;
    }
    GetSoundManager().PlayGuiSound(0);
    if (order != nullptr)
    {
        SIM_BehaviourType* type = order->type;
        OpenBehaviourEditor(type);
        GUI_Tutorial& tutorial = GetTutorial();
        if (tutorial.IsWaitingFor("ORDERDETAILS"))
        {
            tutorial.SetWaitFor("");
            if (Navigation().GetModeId() != MODE_CAMPAIGN)
            {
                tutorial.LaunchTutorial("ORDERDETAILS");
            }
        }
    }
    else if (GUI_DeploymentDetails::Live() != nullptr &&
             GUI_DeploymentDetails::Live()->ship != nullptr)
    {
        OpenBehaviourPicker(GUI_DeploymentDetails::Live()->ship->orders.get());
    }
    // A click inside the strip counts as handled even when no ship is selected and nothing opens.
    return true;
}

bool GUI_BehaviourStrip::OnRightClick(float x, float y)
{
    if (order == nullptr || !IsInside(x, y))
    {
        return false;
    }
    GetSoundManager().PlayGuiSound(4);
    // Removing the order rebuilds the column, this strip with it: nothing here is touched
    // afterwards.
    const std::string name = order->behaviourName;
    GetDeploymentGUI().RemoveOrderFromSelected(name);
    return true;
}
