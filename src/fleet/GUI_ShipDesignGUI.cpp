#include "fleet/GUI_ShipDesignGUI.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "app/CInput.h"
#include "app/Game.h"
#include "app/SIM_Options.h"
#include "app/UserFolderTable.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DesignLoader.h"
#include "fleet/GUI_HullPicker.h"
#include "fleet/GUI_ModulePicker.h"
#include "fleet/GUI_ShipBlueprint.h"
#include "fleet/GUI_ShipDesignSummary.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"

namespace
{
constexpr int kGuiSoundAccepted = 3;
constexpr int kGuiSoundError = 7;
constexpr uint32_t kBackdropColour = 0xFF0A1020u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kSummaryWidth = 584.0f;
constexpr float kSummaryHeight = 206.0f;
} // namespace

GUI_ShipDesignGUI::GUI_ShipDesignGUI() = default;
GUI_ShipDesignGUI::~GUI_ShipDesignGUI() = default;

GUI_ShipDesignGUI& GetShipDesignGUI()
{
    static GUI_ShipDesignGUI mode;
    return mode;
}

void GUI_ShipDesignGUI::Activate()
{
    const int w = ScreenSize().width;
    const int h = ScreenSize().height;
    const int panelHeight = h >= 1024 ? 908 : 768;
    originX = std::max(0.0f, static_cast<float>(w / 2 - 512));
    originY = std::max(0.0f, static_cast<float>(h / 2 - panelHeight / 2));
    GetUsageMetrics().SetFlag("shipdesign", true);

    GUI_WindowManager& windows = GetWindowManager();
    summary_ = windows.Open<GUI_ShipDesignSummary>(originX + 440.0f, originY);
    picker_ = windows.Open<GUI_ModulePicker>(originX, originY);

    SIM_ShipDesign::LoadAllDesigns();
    SIM_ShipDesign* chosen = nullptr;
    if (enteredFrom == DesignerEntry::Deployment)
    {
        chosen = SIM_ShipDesign::PickPlayerDesignForRace(
            SIM_Race::GetRace(GetOptions().GetChosenRaceName(), false));
    }
    else
    {
        chosen = SIM_ShipDesign::PickRandomPlayerDesign();
    }
    if (chosen == nullptr)
    {
        chosen = SIM_ShipDesign::CreateDefaultDesign();
    }

    blueprint_ = windows.Open<GUI_ShipBlueprint>();
    const float left = originX + 440.0f;
    const float top = originY + kSummaryHeight;
    const float bottom = std::min(top + 768.0f - kSummaryHeight, static_cast<float>(h - 45));
    blueprint_->SetRect(left, top, left + kSummaryWidth, bottom);
    SetDesign(chosen);
}

void GUI_ShipDesignGUI::Deactivate()
{
    EndModuleDrag();
    GUI_WindowManager& windows = GetWindowManager();
    if (blueprint_ != nullptr)
    {
        windows.DeleteWindow(blueprint_);
        blueprint_ = nullptr;
    }
    if (picker_ != nullptr)
    {
        windows.DeleteWindow(picker_);
        picker_ = nullptr;
    }
    if (GUI_HullPicker::instance != nullptr)
    {
        windows.DeleteWindow(GUI_HullPicker::instance);
    }
    if (GUI_DesignLoader::instance != nullptr)
    {
        windows.DeleteWindow(GUI_DesignLoader::instance);
    }
    if (summary_ != nullptr)
    {
        windows.DeleteWindow(summary_);
        summary_ = nullptr;
    }
    currentDesign_.reset();
}

void GUI_ShipDesignGUI::SetDesign(const SIM_ShipDesign* design)
{
    if (design == nullptr || design == currentDesign_.get())
    {
        return;
    }
    // The private copy is read from the design's file, so the registered design is never
    // edited in place.
    ShowCopyOfFile(design->filePath);
}

void GUI_ShipDesignGUI::ShowCopyOfFile(const std::string& filePath)
{
    auto copy = std::make_unique<SIM_ShipDesign>();
    copy->Load(filePath);
    copy->filePath = filePath;
    currentDesign_ = std::move(copy);
    if (picker_ != nullptr)
    {
        picker_->Refill(*currentDesign_);
    }
    if (blueprint_ != nullptr)
    {
        blueprint_->ShowDesign(*currentDesign_);
    }
    modified = false;
}

void GUI_ShipDesignGUI::ReloadDesignsAndShow(const std::string& savedPath)
{
    const std::string path = savedPath;
    // The copy and the blueprint's view of it go first: the reload must not find the old
    // copy, and nothing may keep pointing at it.
    if (blueprint_ != nullptr)
    {
        blueprint_->ForgetDesign();
    }
    currentDesign_.reset();
    SIM_ShipDesign::ReleaseFileDesigns();
    SIM_ShipDesign::LoadAllDesigns();
    const SIM_ShipDesign* saved = SIM_ShipDesign::GetDesignByFile(path);
    VLT_ASSERT(saved != nullptr);
    // A saved design the loader dropped is still shown from its file.
    ShowCopyOfFile(saved != nullptr ? saved->filePath : path);
}

void GUI_ShipDesignGUI::ChangeHull(SIM_ShipHull* hull)
{
    if (currentDesign_ == nullptr || hull == nullptr)
    {
        return;
    }
    currentDesign_->slots.clear();
    currentDesign_->hull = hull;
    currentDesign_->CalculateStats();
    modified = true;
    if (blueprint_ != nullptr)
    {
        blueprint_->ShowDesign(*currentDesign_);
    }
    if (picker_ != nullptr)
    {
        picker_->Refill(*currentDesign_);
    }
}

void GUI_ShipDesignGUI::OnBlueprintChanged()
{
    if (currentDesign_ != nullptr && blueprint_ != nullptr)
    {
        blueprint_->Slots().WriteInto(*currentDesign_);
    }
}

void GUI_ShipDesignGUI::BeginModuleDrag(SIM_ShipModuleType& module,
                                        std::optional<std::size_t> sourceSlot, bool fromPicker)
{
    dragModule_ = &module;
    dragSource_ = sourceSlot;
    dragFromPicker_ = fromPicker;
}

const SIM_ShipModuleType* GUI_ShipDesignGUI::DraggedPickerModule() const
{
    return dragFromPicker_ ? dragModule_ : nullptr;
}

void GUI_ShipDesignGUI::EndModuleDrag()
{
    SIM_ShipModuleType* module = dragModule_;
    const std::optional<std::size_t> source = dragSource_;
    dragModule_ = nullptr;
    dragSource_.reset();
    dragFromPicker_ = false;
    if (module == nullptr || blueprint_ == nullptr)
    {
        return;
    }
    const float x = GetInput().MouseX();
    const float y = GetInput().MouseY();
    const DesignBlueprintSlots::DropResult result =
        blueprint_->Slots().Drop(*module, source, x, y, x, y);
    switch (result.outcome)
    {
    case DesignBlueprintSlots::DropOutcome::Placed:
        GetSoundManager().PlayGuiSound(kGuiSoundAccepted);
        GetUsageMetrics().AddCount("modulegooddrop", 1);
        modified = true;
        break;
    case DesignBlueprintSlots::DropOutcome::Refused:
        GetSoundManager().PlayGuiSound(kGuiSoundError);
        GetUsageMetrics().AddCount("modulebaddrop", 1);
        break;
    case DesignBlueprintSlots::DropOutcome::Discarded:
        break;
    }
    OnBlueprintChanged();
}

void GUI_ShipDesignGUI::Render()
{
    const int w = ScreenSize().width;
    const int h = ScreenSize().height;
    D3DEngine& engine = GetD3DEngine();
    engine.DrawFilledRect(kBackdropColour, GRect{0, 0, w, h});
    GUI_WindowManager& windows = GetWindowManager();
    windows.UpdateWindows();
    windows.DrawWindows();
    DrawDraggedModule();
    DrawQueuedTooltips();
    if (dragModule_ != nullptr && !GetInput().IsLeftButtonHeld())
    {
        EndModuleDrag();
    }
}

void GUI_ShipDesignGUI::DrawDraggedModule()
{
    if (dragModule_ == nullptr)
    {
        return;
    }
    CTexturedSprite icon;
    icon.width = 54.0f;
    icon.height = 54.0f;
    icon.SetTexture(dragModule_->GetIconForDesign(currentDesign_.get()));
    icon.SetPosition(GetInput().MouseX(), GetInput().MouseY());
    icon.Draw();
}

void GUI_ShipDesignGUI::LeftClick()
{
    GetWindowManager().OnLeftClick();
}

void GUI_ShipDesignGUI::RightClick()
{
    GetWindowManager().OnRightClick();
}

void GUI_ShipDesignGUI::WheelUp()
{
    GetWindowManager().OnWheelUp();
}

void GUI_ShipDesignGUI::WheelDown()
{
    GetWindowManager().OnWheelDown();
}
