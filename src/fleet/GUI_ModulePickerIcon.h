#pragma once
#include <memory>

#include "engine/CTexturedSprite.h"
#include "engine/GTimer.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;
class SIM_ShipModuleType;

// One module of the picker: its icon in a square frame, or a hexagonal one for a turret
// module; locked modules dimmed with a padlock. Pressing an unlocked icon shows the module in
// the details window and starts dragging it towards the blueprint.
class GUI_ModulePickerIcon : public GUI_WindowBase
{
public:
    static constexpr int kTooltipDelay = 3;
    static constexpr float kGrowMilliseconds = 200.0f;
    // Frame colours: locked, shown or dragged, hovered, at rest.
    static constexpr uint32_t kLockedColour = 0x20FFFFFFu;
    static constexpr uint32_t kShownColour = 0xFFFFFFFFu;
    static constexpr uint32_t kHoverColour = 0xDEFFFFFFu;
    static constexpr uint32_t kRestColour = 0x80FFFFFFu;

    GUI_ModulePickerIcon();
    ~GUI_ModulePickerIcon() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;

    void Build(SIM_ShipModuleType& type, bool grow);
    // The frame colour for the current mouse and details window.
    uint32_t FrameColour();

    SIM_ShipModuleType* Module() const { return module_; }
    const CTexturedSprite& FrameSprite() const { return frameSprite_; }
    GUI_Tooltip* Tooltip() const { return tooltip_.get(); }
    bool Locked() const { return locked_; }
    bool Hexagonal() const { return hexagonal_; }

    // The icon the mouse-over sound was played for last.
    static GUI_ModulePickerIcon* hoveredIcon;

private:
    CTexturedSprite iconSprite_;
    CTexturedSprite frameSprite_;
    CTexturedSprite padlock_;
    SIM_ShipModuleType* module_ = nullptr;
    std::unique_ptr<GUI_Tooltip> tooltip_;
    bool hexagonal_ = false;
    bool locked_ = false;
    GTimer growTimer_;
    bool growing_ = false;
};
