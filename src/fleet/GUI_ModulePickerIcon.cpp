/*
 * Shows one ship module as an icon that can be hovered and dragged. Build ties the icon to a
 * module type and settles what depends on it: textures, lock state, tooltip and frame shape. After
 * that Update handles the hand cursor and tooltip delay, Draw works out frame colour and sizes
 * afresh, and OnClick starts the drag. Drawing normally goes through the live picker's queues,
 * with direct drawing for a dragged icon or when no picker is open. The static hoveredIcon is
 * shared by the icons so that the mouse-over sound plays once per icon entered.
 */
#include "fleet/GUI_ModulePickerIcon.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/StringTable.h"
#include "fleet/GUI_ModuleDetails.h"
#include "fleet/GUI_ModulePicker.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "tutorial/GUI_Tutorial.h"

GUI_ModulePickerIcon* GUI_ModulePickerIcon::hoveredIcon = nullptr;

GUI_ModulePickerIcon::GUI_ModulePickerIcon()
{
    padlock_.SetTexture("module_locked.dds");
    padlock_.width = 24.0f;
    padlock_.height = 24.0f;
    padlock_.SetColor(0x40, 255, 255, 255);
    // An icon never hides the mouse from its neighbours or the picker.
    takesMouse = false;
    swallowsClicks = false;
    frontOnClick = false;
}

GUI_ModulePickerIcon::~GUI_ModulePickerIcon()
{
    // Left in place, the shared pointer would dangle, and a later icon created at the same address
    // would count as already hovered and stay silent.
    if (hoveredIcon == this)
    {
        hoveredIcon = nullptr;
    }
}

void GUI_ModulePickerIcon::Build(SIM_ShipModuleType& type, bool grow)
{
    // Only the address is kept, so the module type must outlive the icon. Until Build has run,
    // module_ is null and OnClick refuses the press.
    module_ = &type;
    iconSprite_.SetTexture(type.GetIconForDesign(GetShipDesignGUI().CurrentDesign()));
    locked_ = type.GetUnlockable().IsLocked();
    if (locked_)
    {
        tooltip_ = std::make_unique<GUI_Tooltip>(GetString("LOCKED_MODULE_TOOLTIP"), kTooltipDelay);
        iconSprite_.SetColor(0x20, 255, 255, 255);
    }
    else
    {
        // The module file's own name, as the player wrote it for a modded module.
        tooltip_ = std::make_unique<GUI_Tooltip>(type.guiname, kTooltipDelay);
        iconSprite_.SetColor(0xFF, 255, 255, 255);
    }
    hexagonal_ = type.slotType == SIM_SlotType::TURRET;
    frameSprite_.ChangeTexture(hexagonal_ ? "hex_box.dds" : "square_box.dds");
    growing_ = grow;
    if (grow)
    {
        growTimer_.Start();
    }
}

uint32_t GUI_ModulePickerIcon::FrameColour()
{
    // The order of the tests sets the priority: locked beats shown or dragged, which beats
    // hovered. A locked icon therefore keeps its dim frame even under the mouse.
    if (locked_)
    {
        return kLockedColour;
    }
    const GUI_ModuleDetails* details = GUI_ModuleDetails::Live();
    if (dragging || (details != nullptr && details->Module() == module_))
    {
        return kShownColour;
    }
    return IsMouseOver(*this) ? kHoverColour : kRestColour;
}

void GUI_ModulePickerIcon::Draw()
{
    CInput& input = GetInput();
    const bool over = IsInside(input.MouseX(), input.MouseY());
    uint32_t frame = FrameColour();
    if (!locked_ && !dragging && !input.IsLeftButtonHeld() && over)
    {
        // The pointer is not reset when the mouse leaves, so coming back to the same icon from
        // empty space plays no second sound, while moving to another icon does.
        if (hoveredIcon != this)
        {
            GetSoundManager().PlayGuiSound(kGuiSoundMouseOver);
        }
        hoveredIcon = this;
    }
    float grown = 1.0f;
    if (growing_)
    {
        growTimer_.Update();
        // The cast comes before the division to keep the fraction: 50 ms gives 0.25. From 200 ms
        // on the clamp holds the factor at 1, so growing_ can stay set.
        grown = std::clamp(static_cast<float>(growTimer_.accumulatedTime) / kGrowMilliseconds, 0.0f,
                           1.0f);
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float cx = static_cast<float>(rect.left) + w / 2.0f;
    const float cy = static_cast<float>(rect.top) + h / 2.0f;
    // A turret module's hexagon overhangs its cell; a square frame sits just inside it.
    frameSprite_.width = hexagonal_ ? w + 6.0f : w - 2.0f;
    // For a cell 64 pixels high the hexagon is 70 and its icon 52, while a square frame is 62 and
    // its icon 56.
    frameSprite_.height = hexagonal_ ? h + 6.0f : h - 2.0f;
    frameSprite_.SetColor(frame);
    frameSprite_.SetPosition(cx, cy);
    // Only the icon is scaled by the growth factor. Both sprites are placed by their centre, so it
    // swells from the middle of a full-size frame.
    iconSprite_.width = grown * (hexagonal_ ? w - 12.0f : w - 8.0f);
    iconSprite_.height = grown * (hexagonal_ ? h - 12.0f : h - 8.0f);
    iconSprite_.SetPosition(cx, cy);
    if (locked_)
    {
        padlock_.SetPosition(static_cast<float>(rect.right - 18),
                             static_cast<float>(rect.bottom - 20));
    }
    GUI_ModulePicker* picker = GUI_ModulePicker::Live();
    if (dragging || picker == nullptr)
    {
        frameSprite_.Draw();
        iconSprite_.Draw();
    }
    else
    {
        // Each sprite is queued under the batch of its kind, so the picker decides when it is
        // drawn, not this call.
        picker->Queue(hexagonal_ ? PickerBatch::HexFrames : PickerBatch::SquareFrames,
                      frameSprite_);
        picker->Queue(PickerBatch::ModuleIcons, iconSprite_);
        if (locked_)
        {
            picker->Queue(PickerBatch::Padlocks, padlock_);
        }
    }
    if (tooltip_ != nullptr)
    {
        tooltip_->Draw();
    }
}

void GUI_ModulePickerIcon::Update()
{
    CInput& input = GetInput();
    // With the left button held, as during a drag, neither the cursor nor the tooltip reacts. The
    // base class update below runs in either case.
    if (!locked_ && !input.mouseTaken && !input.IsLeftButtonHeld() &&
        IsInside(input.MouseX(), input.MouseY()))
    {
        SetHandCursor();
        if (tooltip_ != nullptr)
        {
            tooltip_->CheckDelay();
        }
    }
    GUI_WindowBase::Update();
}

bool GUI_ModulePickerIcon::OnClick(float x, float y)
{
    if (locked_ || module_ == nullptr || !IsInside(x, y))
    {
        return false;
    }
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    designer.BeginModuleDrag(*module_, std::nullopt, true);
    GetSoundManager().PlayGuiSound(kGuiSoundButton);
    if (GUI_ModuleDetails::Live() != nullptr)
    {
        // An open details window follows the pick, but a closed one is not opened by it.
        GUI_ModuleDetails::Live()->SetModule(*module_);
    }
    APP_UsageMetrics& usage = GetUsageMetrics();
    // The press is counted before the test below, so the ninth one is the first to exceed 8. The
    // other key, modstatcompare, is set by the constructor of GUI_ModuleStatComparison.
    usage.AddCount("modpickiconclick", 1);
    // A player who keeps picking modules without comparing them is shown how.
    if (usage.GetCount("modpickiconclick") > 8 && usage.GetCount("modstatcompare") == 0)
    {
        GetTutorial().LaunchTutorial("MODULE_STAT_COMPARE");
    }
    return true;
}
