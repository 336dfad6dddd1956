#include "fleet/GUI_ShipDesignGUI.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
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
#include "fleet/GUI_DesignStats.h"
#include "fleet/GUI_DesignerCampaignHooks.h"
#include "fleet/GUI_HullPicker.h"
#include "fleet/GUI_ModuleDetails.h"
#include "fleet/GUI_ModulePicker.h"
#include "fleet/GUI_ModuleStatComparison.h"
#include "fleet/GUI_ShipBlueprint.h"
#include "fleet/GUI_ShipDesignSummary.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
constexpr float kSummaryWidth = 584.0f;
constexpr float kSummaryHeight = 206.0f;

// The back button's label and tooltip for each way into the designer.
struct EntryLabel
{
    const char* label;
    const char* tooltip;
};
EntryLabel LabelFor(DesignerEntry from)
{
    switch (from)
    {
    case DesignerEntry::Deployment:
        return {"SHIPDESIGN_DEPLOYMENT", "SHIPDESIGN_DEPLOYMENT_TOOLTIP"};
    case DesignerEntry::Campaign:
        return {"CAMPAIGN_RETURN_MAP", "CAMPAIGN_RETURN_MAP_TOOLTIP"};
    case DesignerEntry::MainMenu:
        break;
    }
    return {"SHIPDESIGN_MAIN_MENU", "SHIPDESIGN_MAIN_MENU_TOOLTIP"};
}
} // namespace

GUI_ShipDesignGUI::GUI_ShipDesignGUI()
{
    backButton_ = MakeButton<GUI_ButtonText>(&OnBackButton, "SHIPDESIGN_MAIN_MENU", 0);
    backButton_->SetTooltip(GetString("SHIPDESIGN_MAIN_MENU_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    LoadTextures();
    bottomBar_.SetTextureCoords(0.0f, 0.0f, 1.0f, 45.0f / 1024.0f);
}

void GUI_ShipDesignGUI::LoadTextures()
{
    backdrop_.SetTexture("menu_backdrop.jpg");
    panel_.SetTexture("box_background.jpg");
    bottomBar_.SetTexture("box_background.jpg");
    backButton_->SetDefaultTextures();
}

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
    // The mode lives for the whole run; its textures are looked up again on every visit so
    // that a texture table emptied meanwhile leaves nothing dangling.
    LoadTextures();
    backdrop_.width = static_cast<float>(w);
    backdrop_.height = static_cast<float>(h);
    tallScreen_ = h >= 1024;
    panelHeight_ = tallScreen_ ? 908 : 768;
    panel_.width = 1024.0f;
    panel_.height = static_cast<float>(panelHeight_);
    panel_.SetTextureCoords(0.0f, 0.0f, 1.0f, static_cast<float>(panelHeight_) / 1024.0f);
    panel_.SetPosition(static_cast<float>(w / 2), static_cast<float>(h / 2));
    originX = std::max(0.0f, static_cast<float>(w / 2 - 512));
    originY = std::max(0.0f, static_cast<float>(h / 2 - panelHeight_ / 2));
    GetUsageMetrics().SetFlag("shipdesign", true);

    GUI_WindowManager& windows = GetWindowManager();
    summary_ = windows.Open<GUI_ShipDesignSummary>(originX + 440.0f, originY);
    picker_ = windows.Open<GUI_ModulePicker>(originX, originY);

    SIM_ShipDesign::LoadAllDesigns();
    // Whatever the way in, a design of the race the player flies (the campaign's while in
    // one): another race's design could not join his fleets.
    const SIM_Race* race = SIM_Race::GetRace(GetOptions().GetChosenRaceName(), false);
    SIM_ShipDesign* chosen = race != nullptr ? SIM_ShipDesign::PickPlayerDesignForRace(race)
                                             : SIM_ShipDesign::PickRandomPlayerDesign();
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

    GUI_ModuleDetails::Create();
    // A tall screen has room for the statistics under the module details for good; a
    // shorter one opens them from the blueprint's button.
    if (tallScreen_)
    {
        GUI_DesignStats::Create(false);
        GUI_DesignStats::Refresh();
    }
    blueprint_->PlaceButtons(!tallScreen_);

    backButton_->SetRect(32.0f, static_cast<float>(h - 32), 172.0f, static_cast<float>(h - 12));
    bottomBar_.width = static_cast<float>(w);
    bottomBar_.height = 45.0f;
    bottomBar_.SetPosition(static_cast<float>(w / 2), static_cast<float>(h - 22));
    GetTutorial().LaunchTutorial("SHIPDESIGN");
}

void GUI_ShipDesignGUI::PrepareEntry(DesignerEntry from)
{
    enteredFrom = from;
    const EntryLabel label = LabelFor(from);
    backButton_->SetText(label.label);
    backButton_->SetTooltip(GetString(label.tooltip), GUI_Tooltip::kButtonDelay);
}

void GUI_ShipDesignGUI::Enter(DesignerEntry from, const SIM_ShipDesign* design)
{
    PrepareEntry(from);
    Navigation().SetMode(MODE_SHIPDESIGN);
    // The activation has shown a design of its own choosing; the caller's comes after it.
    if (design != nullptr)
    {
        SetDesign(design);
    }
}

void GUI_ShipDesignGUI::OnBackButton(intptr_t)
{
    GUI_ShipDesignGUI& designer = GetShipDesignGUI();
    if (!designer.modified)
    {
        designer.ReturnToCaller();
        return;
    }
    ShowConfirmDialog("SHIP_DESIGN_CONFIRM_TITLE", "SHIP_DESIGN_CONFIRM_TEXT", &OnReturnConfirmed,
                      true);
}

void GUI_ShipDesignGUI::OnReturnConfirmed(intptr_t)
{
    GetShipDesignGUI().ReturnToCaller();
}

void GUI_ShipDesignGUI::ReturnToCaller()
{
    GetTransition().Begin();
    switch (enteredFrom)
    {
    case DesignerEntry::MainMenu:
        Navigation().SetMode(MODE_MAINMENU);
        break;
    case DesignerEntry::Deployment:
        // The deployment screen takes back the fleet it put aside for the visit as it opens.
        Navigation().SetMode(MODE_DEPLOYMENT);
        break;
    case DesignerEntry::Campaign:
        Navigation().SetMode(MODE_CAMPAIGN);
        DesignerCampaignHooks()->ReturnedToCampaign();
        break;
    }
}

void GUI_ShipDesignGUI::OnKey(int keyCode)
{
    if (keyboardFocus != nullptr)
    {
        GUI_GameModeBase::OnKey(keyCode);
        return;
    }
    if (keyCode != keycode::Escape)
    {
        // The arrows scroll an open hull picker's list.
        if (GUI_HullPicker* picker = GUI_HullPicker::Live())
            picker->OnKey(keyCode);
        return;
    }
    if (!GetWindowManager().CloseTopDialog())
        OnBackButton(0);
}

void GUI_ShipDesignGUI::Deactivate()
{
    // A refusal belongs to this screen: no other screen's tutorial steps keep clear of it.
    refusalNotice.Show("");
    EndModuleDrag();
    DeleteDesignerWindows();
    currentDesign_.reset();
}

void GUI_ShipDesignGUI::DeleteDesignerWindows()
{
    GUI_WindowManager& windows = GetWindowManager();
    GUI_ModuleStatComparison::CloseLive();
    GUI_DesignStats::CloseLive();
    GUI_ModuleDetails::CloseLive();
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
    GUI_HullPicker::CloseLive();
    GUI_DesignLoader::CloseLive();
    if (summary_ != nullptr)
    {
        windows.DeleteWindow(summary_);
        summary_ = nullptr;
    }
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
    if (summary_ != nullptr)
    {
        summary_->ShowTotals();
    }
    GUI_DesignStats::Refresh();
    if (GUI_ModuleDetails::Live() != nullptr)
    {
        GUI_ModuleDetails::Live()->FollowDesign(*currentDesign_);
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
    // The campaign's ships held the designs just released.
    if (enteredFrom == DesignerEntry::Campaign)
    {
        DesignerCampaignHooks()->DesignsReloaded();
    }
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
    // An empty new hull is a new design: it is named after the hull, as a fresh design is,
    // not after the design it replaced.
    currentDesign_->guiname = hull->GetGuiName();
    currentDesign_->name = hull->name;
    currentDesign_->CalculateStats();
    modified = true;
    if (blueprint_ != nullptr)
    {
        blueprint_->ShowDesign(*currentDesign_);
    }
    // The name entry takes the hull's name with the rest.
    if (summary_ != nullptr)
    {
        summary_->ShowTotals();
    }
    GUI_DesignStats::Refresh();
    if (picker_ != nullptr)
    {
        picker_->Refill(*currentDesign_);
    }
    if (GUI_ModuleDetails::Live() != nullptr)
    {
        GUI_ModuleDetails::Live()->FollowDesign(*currentDesign_);
    }
}

void GUI_ShipDesignGUI::OnBlueprintChanged()
{
    if (summary_ != nullptr)
    {
        summary_->Refresh();
    }
    else if (currentDesign_ != nullptr && blueprint_ != nullptr)
    {
        blueprint_->Slots().WriteInto(*currentDesign_);
    }
    GUI_DesignStats::Refresh();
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
        // The first weakened module of a kind explains stacking.
        if (module->stack_effectiveness < 1.0f)
        {
            GetTutorial().LaunchTutorial("MODULEEFFECTIVENESS");
        }
        break;
    case DesignBlueprintSlots::DropOutcome::Refused:
    {
        GetSoundManager().PlayGuiSound(kGuiSoundError);
        GetUsageMetrics().AddCount("modulebaddrop", 1);
        // The one rule a drop can break: a turret needs a hardpoint.
        std::string why = GetString("SHIPDESIGN_REFUSED_TURRET");
        ReplaceTextToken("<MODULE>", module->guiname, why);
        refusalNotice.Show(why);
        break;
    }
    case DesignBlueprintSlots::DropOutcome::Discarded:
        break;
    }
    OnBlueprintChanged();
}

void GUI_ShipDesignGUI::Render()
{
    const int w = ScreenSize().width;
    const int h = ScreenSize().height;
    backdrop_.SetPosition(static_cast<float>(w / 2), static_cast<float>(h / 2));
    backdrop_.Draw();
    panel_.Draw();
    GUIButtonList::Update();
    GUI_WindowManager& windows = GetWindowManager();
    windows.UpdateWindows();
    windows.DrawWindows();
    bottomBar_.Draw();
    DrawButtons();
    // Over the bottom bar, beside the back button.
    refusalNotice.Draw(190, h - 44, w - 20);
    DrawQueuedTooltips();
    DrawDraggedModule();
    if (dragModule_ != nullptr && !GetInput().IsLeftButtonHeld())
    {
        EndModuleDrag();
    }
    GetTransition().Draw();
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
    if (!GetWindowManager().OnLeftClick())
    {
        ClickButtons();
    }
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
