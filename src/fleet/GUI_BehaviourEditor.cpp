/*
 * Opens, lays out and runs the dialog that edits one order's values and target.
 * OpenBehaviourEditor replaces an open editor, picks the kind of dialog for the behaviour and has
 * BuildControls make the buttons and sliders. Each draw then looks the order up again, places the
 * controls and decides whether OK can be pressed. The button callbacks reach the dialog through
 * Live(), and Confirm copies the slider values to the selected ships. Choosing a target is handed
 * over through the shared deployment tools, which hold the behaviour waiting for one.
 */
#include "fleet/GUI_BehaviourEditor.h"

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_ShipOrder.h"
#include "battle/SIM_ShipOrders.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/GUI_BehaviourPicker.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DeploymentTools.h"
#include "fleet/GUI_OrdersSlider.h"
#include "fleet/GUI_RangeBehaviorEditor.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
// The callback's argument is unused; the editor is looked up at the click, and nothing happens
// when none is open.
void OnOk(intptr_t)
{
    if (GUI_BehaviourEditor* editor = GUI_BehaviourEditor::Live())
    {
        editor->Confirm();
    }
}

void OnDelete(intptr_t)
{
    if (GUI_BehaviourEditor* editor = GUI_BehaviourEditor::Live())
    {
        // The name is copied first, so removing the order does not depend on the editor that has
        // just been queued for deletion.
        const std::string name = editor->type->name;
        GetWindowManager().QueueDelete(editor);
        GetDeploymentGUI().RemoveOrderFromSelected(name);
    }
}

void OnSetTarget(intptr_t)
{
    if (GUI_BehaviourEditor* editor = GUI_BehaviourEditor::Live())
    {
        editor->SetTarget();
    }
}
} // namespace

// Sets up the frame and title only. BuildControls is virtual, and a call from this constructor
// would not reach a derived class's override, so whoever opens the editor calls it afterwards.
GUI_BehaviourEditor::GUI_BehaviourEditor(SIM_BehaviourType& behaviour)
    : GUI_Dialog(false), type(&behaviour), description(behaviour.description)
{
    draggable = true;
    SetRect(0, 0, 400, 300);
    CentreOnScreen();
    UpdateClientRect();
    SetTitleText(behaviour.GetDisplayName());
    SetName("BEHAVIOR_EDITOR");
}

GUI_BehaviourEditor::~GUI_BehaviourEditor()
{
    Forget();
    GUI_Tutorial& tutorial = GetTutorial();
    // Closing the editor is itself a tutorial step: the wait is cleared in every mode, but the
    // next tutorial starts only outside the campaign.
    if (tutorial.IsWaitingFor("CLOSEORDERDETAILS"))
    {
        tutorial.SetWaitFor("");
        if (!InCampaignMode())
        {
            tutorial.LaunchTutorial("ADDORDER");
        }
    }
}

// Finds the order by behaviour name on each call instead of keeping a pointer, and gives null when
// no details window is open, it shows no ship, or that ship lacks the order.
SIM_ShipOrder* GUI_BehaviourEditor::EditedOrder() const
{
    const GUI_DeploymentDetails* details = GUI_DeploymentDetails::Live();
    if (details == nullptr || details->ship == nullptr || type == nullptr)
    {
        return nullptr;
    }
    return details->ship->orders->FindOrder(type->name);
}

// Can be called again on an open editor: old children and buttons are deleted first, and the
// optional pointers are nulled because a behaviour without that value or target leaves them unset,
// which later code tests for.
void GUI_BehaviourEditor::BuildControls()
{
    UpdateClientRect();
    DeleteChildWindows();
    DeleteButtons();
    float1Slider = nullptr;
    float2Slider = nullptr;
    setTargetButton = nullptr;
    okButton = MakeButton<GUI_ButtonText>(&OnOk, "BEHAVIOUR_OK", 0);
    okButton->SetTooltip(GetString("BEHAVIOUR_OK_TOOLTIP"), 60);
    deleteButton = MakeButton<GUI_ButtonText>(&OnDelete, "BEHAVIOUR_DELETE", 0);
    deleteButton->SetTooltip(GetString("BEHAVIOUR_DELETE_TOOLTIP"), 60);
    const SIM_ShipOrder* order = EditedOrder();
    // Remembered so that drawing can tell an order that has disappeared from one that was not
    // there when the controls were built; only the former closes the editor.
    hadOrder = order != nullptr;
    if (type->usesFloat1)
    {
        float1Slider = MakeChildWindow<GUI_OrdersSlider>(type->float1Label, type->float1Min,
                                                         type->float1Max, type->float1Unit);
        // A slider starts at the order's present value, or at 0 when the ship has no such order.
        float1Slider->SetValue(order != nullptr ? order->float1 : 0.0f);
    }
    if (type->usesFloat2)
    {
        float2Slider = MakeChildWindow<GUI_OrdersSlider>(type->float2Label, type->float2Min,
                                                         type->float2Max, type->float2Unit);
        float2Slider->SetValue(order != nullptr ? order->float2 : 0.0f);
    }
    if (type->needsTarget)
    {
        setTargetButton = MakeButton<GUI_ButtonText>(&OnSetTarget, "BEHAVIOR_SETTARGET", 0);
        setTargetButton->SetTooltip(GetString("BEHAVIOR_SETTARGET_TOOLTIP"), 60);
        const int centre = (rect.left + rect.right) / 2;
        targetBox = {centre + 10, clientRect.bottom - 50, clientRect.right - 10,
                     clientRect.bottom - 30};
    }
    targetName.clear();
    LayoutControls();
}

// Runs before each draw as well as after building, so the controls stay in place when the window
// is dragged. It uses the OK and DELETE buttons unchecked, so BuildControls must have run before.
void GUI_BehaviourEditor::LayoutControls()
{
    UpdateClientRect();
    const float centre = static_cast<float>(rect.left + rect.right) / 2.0f;
    const float l = static_cast<float>(clientRect.left);
    const float t = static_cast<float>(clientRect.top);
    const float r = static_cast<float>(clientRect.right);
    const float b = static_cast<float>(clientRect.bottom);
    okButton->SetRect(centre + 10, b - 24, r - 10, b - 4);
    deleteButton->SetRect(l + 10, b - 24, centre - 10, b - 4);
    if (setTargetButton != nullptr)
    {
        setTargetButton->SetRect(l + 10, b - 50, centre - 10, b - 30);
        targetBox = {static_cast<int>(centre) + 10, clientRect.bottom - 50, clientRect.right - 10,
                     clientRect.bottom - 30};
    }
    // The first slider sits 70 pixels below the client top, leaving room for the description, and
    // a second one 50 lower, at 120. If only the second value is used, its slider takes the place
    // at 70.
    float y = t + 70;
    if (float1Slider != nullptr)
    {
        float1Slider->SetRect(l + 10, y, r - 10, y + 40);
        y += 50;
    }
    if (float2Slider != nullptr)
    {
        float2Slider->SetRect(l + 10, y, r - 10, y + 40);
    }
}

void GUI_BehaviourEditor::DrawEditor()
{
    const SIM_ShipOrder* order = EditedOrder();
    if (hadOrder && order == nullptr)
    {
        // The order went while the editor was open: nothing is left to edit.
        GetWindowManager().QueueDelete(this);
        return;
    }
    // Reached only while the editor stays open; a vanished order has already returned above.
    LayoutControls();
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    if (type->needsTarget)
    {
        GetD3DEngine().DrawRect(
            0xFFFFFFFFu, GRect{targetBox.left, targetBox.top, targetBox.right, targetBox.bottom});
        // Rebuilt on each draw, so a target that was cleared leaves no old name in the box.
        targetName.clear();
        // An id of -1 means that no target is chosen. OK is then disabled, so an order that needs
        // a target cannot be confirmed without one.
        if (order != nullptr && order->targetId != -1)
        {
            const GUI_DeploymentIcon* target = GUI_DeploymentIcon::FindByShipId(order->targetId);
            VLT_ASSERT(target != nullptr);
            if (target != nullptr && target->ship != nullptr)
            {
                targetName = target->ship->name;
                // The 10 pixels taken off match a margin of 5 on each side; the text is drawn 5 in
                // from the left.
                text.TruncateText(static_cast<float>(targetBox.right - targetBox.left - 10),
                                  targetName);
            }
            okButton->enabled = true;
        }
        else
        {
            okButton->enabled = false;
        }
        text.DrawText(LibTextRenderer::AlignLeft, targetName,
                      static_cast<float>(targetBox.left + 5), static_cast<float>(targetBox.top),
                      0xFFFFFFFFu);
    }
    DrawButtons();
    DrawChildWindows();
    // Buttons and sliders have drawn since the font was last set, so it is set again for the
    // description.
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawWrappedText(description, static_cast<float>(clientRect.left + 10),
                         static_cast<float>(clientRect.top + 10),
                         static_cast<float>(clientRect.right - clientRect.left - 20), 0xFFFFFFFFu);
    text.Flush();
}

void GUI_BehaviourEditor::Draw()
{
    DrawEditor();
}

// Writes both values into this behaviour's order on each selected ship and leaves ships without
// that order alone; none is added. A value without a slider is written as 0: with only the first
// slider, at 500, the orders get 500 and 0.
void GUI_BehaviourEditor::Confirm()
{
    const float value1 = float1Slider != nullptr ? float1Slider->GetValue() : 0.0f;
    const float value2 = float2Slider != nullptr ? float2Slider->GetValue() : 0.0f;
    for (const auto& icon : GUI_DeploymentIcon::All())
    {
        if (!icon->selected || icon->ship == nullptr)
        {
            continue;
        }
        if (SIM_ShipOrder* order = icon->ship->orders->FindOrder(type->name))
        {
            order->float1 = value1;
            order->float2 = value2;
        }
    }
    RefreshDeploymentDetails();
    GetWindowManager().QueueDelete(this);
}

// Records which behaviour waits for a target, then moves the window to the right edge, halfway
// down, to uncover the map. On a 1024 by 768 screen a 400 by 300 window goes to x 624, y 234.
void GUI_BehaviourEditor::SetTarget()
{
    GUI_DeploymentTools& tools = GetDeploymentTools();
    tools.pendingOrderType = type;
    tools.awaitingTarget = 1;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float x = static_cast<float>(ScreenSize().width) - w;
    const float y = static_cast<float>(ScreenSize().height / 2 - height / 2);
    SetRect(x, y, x + w, y + h);
    BuildControls();
}

void OpenBehaviourEditor(SIM_BehaviourType* type)
{
    VLT_ASSERT(type != nullptr);
    // The old editor goes before the null check, so a null type still closes whatever was open.
    CloseBehaviourEditor();
    if (type == nullptr)
    {
        return;
    }
    // Opening an editor already marks the deployment as changed, whether or not anything is
    // confirmed.
    GetDeploymentTools().deploymentChanged = true;
    if (Navigation().GetModeId() == MODE_DEPLOYMENT)
    {
        GetDeploymentGUI().RefreshAfterChange();
    }
    // These three behaviours are edited in the range editor; every other one gets the plain
    // dialog.
    if (type->name == "ATTACK_FIGHTERS" || type->name == "ATTACK_FRIGATES" ||
        type->name == "ATTACK_CRUISERS")
    {
        OpenRangeBehaviorEditor(type);
    }
    else
    {
        // The controls have to exist before the first draw, which lays them out without checking
        // for OK and DELETE.
        GetWindowManager().Open<GUI_BehaviourEditor>(*type)->BuildControls();
    }
    if (!InCampaignMode())
    {
        GetTutorial().LaunchTutorial("BEHAVIOR_EDITOR");
    }
}

void CloseBehaviourEditor()
{
    GUI_BehaviourEditor::ForgetAndCloseLive();
}

void CloseBehaviourDialogs()
{
    CloseBehaviourEditor();
    CloseBehaviourPicker();
}
