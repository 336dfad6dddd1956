#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/GUI_GameModeBase.h"

class GUI_ModulePicker;
class GUI_ShipBlueprint;
class GUI_ShipDesignSummary;
class SIM_ShipDesign;
class SIM_ShipHull;
class SIM_ShipModuleType;

// Where the designer was entered from, and so where it returns.
enum class DesignerEntry : std::int32_t
{
    MainMenu = 0,
    Deployment = 1,
    Campaign = 2,
};

// The ship designer (game mode 1). It edits a private copy of one design on the blueprint;
// saving is the only way a change reaches the registered designs.
class GUI_ShipDesignGUI : public GUI_GameModeBase
{
public:
    GUI_ShipDesignGUI();
    ~GUI_ShipDesignGUI() override;

    void Render() override;
    void LeftClick() override;
    void RightClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;

    // Makes a fresh copy (loaded from the design's file) the current design.
    void SetDesign(const SIM_ShipDesign* design);
    void ChangeHull(SIM_ShipHull* hull);
    // After a save: every design is read again and the saved one is shown, unmodified.
    void ReloadDesignsAndShow(const std::string& savedPath);
    // The blueprint's modules go into the design and its totals are recomputed.
    void OnBlueprintChanged();

    // A module picked up from the picker or from a slot follows the mouse until released.
    void BeginModuleDrag(SIM_ShipModuleType& module, std::optional<std::size_t> sourceSlot,
                         bool fromPicker);
    const SIM_ShipModuleType* DraggedPickerModule() const;

    SIM_ShipDesign* CurrentDesign() const { return currentDesign_.get(); }
    GUI_ShipBlueprint* Blueprint() const { return blueprint_; }

    DesignerEntry enteredFrom = DesignerEntry::MainMenu;
    bool modified = false;
    float originX = 0.0f;
    float originY = 0.0f;

private:
    void EndModuleDrag();
    void DrawDraggedModule();
    void ShowCopyOfFile(const std::string& filePath);

    std::unique_ptr<SIM_ShipDesign> currentDesign_;
    GUI_ShipBlueprint* blueprint_ = nullptr;
    GUI_ModulePicker* picker_ = nullptr;
    GUI_ShipDesignSummary* summary_ = nullptr;
    SIM_ShipModuleType* dragModule_ = nullptr;
    std::optional<std::size_t> dragSource_;
    bool dragFromPicker_ = false;
    float grabOffsetX_ = 0.0f;
    float grabOffsetY_ = 0.0f;
};

GUI_ShipDesignGUI& GetShipDesignGUI();
