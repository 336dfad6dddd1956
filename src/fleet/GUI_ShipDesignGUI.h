#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GUI_TimedNotice.h"

class GUI_ButtonText;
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
// saving is the only way a change reaches the registered designs. It goes back to the screen
// it was entered from: the main menu, the deployment screen or the campaign.
class GUI_ShipDesignGUI : public GUI_GameModeBase, public GUIButtonList
{
public:
    GUI_ShipDesignGUI();
    ~GUI_ShipDesignGUI() override;

    void Render() override;
    void OnKey(int keyCode) override;
    void LeftClick() override;
    void RightClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;

    bool OnClick(float x, float y) override { return false; }

    // Called by the screen that opens the designer: the back button is labelled for the way
    // home, the designer becomes the game mode and, when a design is given, a copy of it is
    // shown at once (after the activation's own choice).
    void Enter(DesignerEntry from, const SIM_ShipDesign* design = nullptr);
    // Only the label and tooltip of the back button and the way home.
    void PrepareEntry(DesignerEntry from);
    // Leaves at once when nothing changed, else asks first.
    static void OnBackButton(intptr_t unused);
    // The screen transition, then the mode the designer was entered from.
    void ReturnToCaller();
    static void OnReturnConfirmed(intptr_t unused);

    // Makes a fresh copy (loaded from the design's file) the current design.
    void SetDesign(const SIM_ShipDesign* design);
    void ChangeHull(SIM_ShipHull* hull);
    // After a save: every design is read again and the saved one is shown, unmodified.
    void ReloadDesignsAndShow(const std::string& savedPath);
    // The typed name and the blueprint's modules go into the design and its totals are
    // recomputed (the summary's refresh).
    void OnBlueprintChanged();

    // A module picked up from the picker or from a slot follows the mouse until released.
    void BeginModuleDrag(SIM_ShipModuleType& module, std::optional<std::size_t> sourceSlot,
                         bool fromPicker);
    const SIM_ShipModuleType* DraggedPickerModule() const;

    SIM_ShipDesign* CurrentDesign() const { return currentDesign_.get(); }
    GUI_ShipBlueprint* Blueprint() const { return blueprint_; }
    GUI_ModulePicker* Picker() const { return picker_; }
    GUI_ButtonText* BackButton() const { return backButton_; }

    DesignerEntry enteredFrom = DesignerEntry::MainMenu;
    bool modified = false;
    float originX = 0.0f;
    float originY = 0.0f;
    // Why the last module dropped on the blueprint was refused, for a few seconds.
    GUI_TimedNotice refusalNotice;

private:
    void EndModuleDrag();
    void DrawDraggedModule();
    void ShowCopyOfFile(const std::string& filePath);
    void DeleteDesignerWindows();
    void LoadTextures();

    GUI_ButtonText* backButton_ = nullptr;
    CTexturedSprite backdrop_;
    CTexturedSprite panel_;
    CTexturedSprite bottomBar_;
    int panelHeight_ = 768;
    bool tallScreen_ = false;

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
