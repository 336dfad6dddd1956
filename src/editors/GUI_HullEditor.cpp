/*
 * Runs the screen on which one registered hull is edited. EditHull points the three pictures, the
 * edit scale, the battle map's view and the six section editors at a hull, and Render then shows
 * one picture with the current section's overlay. Buttons carry plain functions that reach the
 * mode through GetHullEditor, with an integer that picks the section or the picture. The mode owns
 * the section editors for its whole life, but they are in the window manager only between Activate
 * and Deactivate. A save hands all six to HullFileWriter and, when it succeeds, reads the file
 * back into the same hull object.
 */
#include "editors/GUI_HullEditor.h"

#include "data/SIM_ShipHull.h"
#include "editors/GUI_DamageEditor.h"
#include "editors/GUI_EngineEditor.h"
#include "editors/GUI_ExplosionEditor.h"
#include "editors/GUI_HulkEditor.h"
#include "editors/GUI_LightEditor.h"
#include "editors/GUI_ModuleEditor.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_HullPicker.h"
#include "fleet/HullPickerList.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"
#include "render/GUI_Map.h"

namespace
{
// Has to stay in the order of the Section enum, because a button's index here is what
// SelectSection receives: entry 2, the damage key, opens Targets.
constexpr std::array<const char*, 6> kSectionKeys = {
    "HULLEDITOR_HULKEMMITER", "HULLEDITOR_MODULES",     "HULLEDITOR_DAMAGE",
    "HULLEDITOR_EDITLIGHTS",  "HULLEDITOR_EDITENGINES", "HULLEDITOR_EXPLOSIONS"};

void OnHullEditorMainMenu(intptr_t)
{
    Navigation().SetMode(MODE_MAINMENU);
}

// Only the file name is passed on, not the pointer, so whichever object the picker hands over, it
// is the registered hull of that name that gets edited.
void OnHullPicked(SIM_ShipHull* hull)
{
    if (hull != nullptr)
        GetHullEditor().LoadHullFromPicker(hull->GetFileName());
}

void OnHullEditorLoadHull(intptr_t)
{
    OpenHullPicker(true, OnHullPicked);
}

void OnHullEditorSave(intptr_t)
{
    GetHullEditor().SaveHull();
}

void OnHullEditorDisplay(intptr_t mode)
{
    GetHullEditor().SetDisplayMode(static_cast<int>(mode));
}

void OnHullEditorSection(intptr_t index)
{
    GetHullEditor().SelectSection(static_cast<int>(index));
}

void Place(GUI_ButtonBase* button, int left, int top, int right, int bottom)
{
    button->SetRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                    static_cast<float>(bottom));
}
} // namespace

GUI_HullEditor::GUI_HullEditor()
{
    backdrop_.SetTexture("menu_backdrop.jpg");
    const int H = ScreenSize().height;
    Place(MakeButton<GUI_ButtonText>(OnHullEditorMainMenu, "CHOOSESCENARIO_MAINMENU", 0), 32,
          H - 32, 232, H - 12);
    Place(MakeButton<GUI_ButtonText>(OnHullEditorLoadHull, "HULLEDITOR_LOADHULL", 0), 32, 32, 232,
          54);
    Place(MakeButton<GUI_ButtonText>(OnHullEditorSave, "HULLEDITOR_SAVE", 0), 242, 32, 442, 54);
    BuildEditors();
    // The last argument comes back as the mode in OnHullEditorDisplay: 0 for the hull sprite, 1
    // for the damage texture, 2 for the hulk texture, as Render reads it.
    Place(MakeButton<GUI_ButtonText>(OnHullEditorDisplay, "HULLEDITOR_SPRITE", 0), 10, 200, 180,
          220);
    Place(MakeButton<GUI_ButtonText>(OnHullEditorDisplay, "HULLEDITOR_DAMAGE", 1), 10, 230, 180,
          250);
    Place(MakeButton<GUI_ButtonText>(OnHullEditorDisplay, "HULLEDITOR_HULK", 2), 10, 260, 180, 280);
    for (int i = 0; i < 6; ++i)
    {
        // Buttons are 20 pixels high and 30 apart, so the six run from y = 350 down to 520 (i = 5
        // gives 500 to 520).
        const int y = 350 + 30 * i;
        Place(MakeButton<GUI_ButtonText>(OnHullEditorSection, kSectionKeys[static_cast<size_t>(i)],
                                         i),
              10, y, 180, y + 20);
    }
}

// The window manager is given raw pointers to the editors, so they are taken out here before the
// unique_ptrs free them, for the case that the mode ends without a Deactivate.
GUI_HullEditor::~GUI_HullEditor()
{
    for (auto& editor : editors_)
    {
        if (editor)
            GetWindowManager().RemoveWindow(editor.get());
    }
}

void GUI_HullEditor::BuildEditors()
{
    // Made in their drawing order (last on top), stored by section index.
    editors_[Targets] = std::make_unique<GUI_DamageEditor>();
    editors_[Lights] = std::make_unique<GUI_LightEditor>();
    editors_[Slots] = std::make_unique<GUI_ModuleEditor>();
    editors_[Hulks] = std::make_unique<GUI_HulkEditor>();
    editors_[Engines] = std::make_unique<GUI_EngineEditor>();
    editors_[Explosions] = std::make_unique<GUI_ExplosionEditor>();
    for (auto& editor : editors_)
        editor->visible = false;
}

// Looks for the exact default name among the registered hulls first and only then walks the
// picker's list, logging which hull it fell back to. A null result means that no cruiser was
// found, which can happen even when hulls of other classes exist, so callers have to check for it.
SIM_ShipHull* GUI_HullEditor::DefaultHull()
{
    for (SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
    {
        if (hull->GetName() == kDefaultHull)
            return hull;
    }
    for (SIM_ShipHull* hull : HullPickerList::FromGame(true, true))
    {
        if (hull->GetClass() == SIM_ShipClass::CRUISER)
        {
            GetDebugLog().WriteLine(std::string("Hull editor: no ") + kDefaultHull + ", opening " +
                                    hull->GetName());
            return hull;
        }
    }
    GetDebugLog().WriteLine("Hull editor: no cruiser hull to open");
    return nullptr;
}

// Keeps a pointer to the hull without owning it. Section and picture both go back to 0, so a
// caller that wants to keep them must save them first, as TakeUpSavedHull does. All six editors
// are loaded, not just the visible one, because SaveHull passes all six to the writer.
void GUI_HullEditor::EditHull(SIM_ShipHull* hull)
{
    VLT_ASSERT(hull != nullptr);
    if (hull == nullptr)
        return;
    hull_ = hull;
    hullSprite_.ChangeTexture(hull->GetSprite());
    damageSprite_.ChangeTexture(hull->GetDamageTexture());
    hulkSprite_.ChangeTexture(hull->GetHulkTexture());
    // Screen pixels per hull unit: a hull 406 wide in an 812 pixel area gives 2. A width of zero
    // or less falls back to 1, which avoids the division.
    editScale_ = hull->width > 0.0f ? hulledit::EditSize() / hull->width : 1.0f;
    // Particle effects made at (screen position / edit scale) then show at that position.
    GUI_Map& map = GetBattleMap();
    map.zoom = editScale_;
    map.viewLeft = 0.0f;
    map.viewTop = 0.0f;
    displayMode_ = 0;
    SelectSection(Hulks);
    for (auto& editor : editors_)
        editor->LoadSection(*hull);
}

void GUI_HullEditor::LoadHullFromPicker(const std::string& path)
{
    // The editors always work on the registered hull of that name, which the game uses too.
    SIM_ShipHull probe;
    // The file is read into a temporary hull only to learn the name it declares; that name, not
    // the path, is matched against the registered hulls.
    probe.Load(path);
    SIM_ShipHull* registered = nullptr;
    for (SIM_ShipHull* hull : SIM_ShipHull::AllHulls.Items())
    {
        // Should the probe itself be listed in AllHulls, it would match its own name, and the
        // editors would be left with a pointer to a local that is gone on return.
        if (hull != &probe && hull->GetName() == probe.GetName())
        {
            registered = hull;
            break;
        }
    }
    VLT_ASSERT(registered != nullptr);
    if (registered != nullptr)
        EditHull(registered);
}

// Hides all editors before showing one, so a single section is visible afterwards. An index
// outside 0 to 5 changes nothing and leaves the current section in place.
void GUI_HullEditor::SelectSection(int index)
{
    if (index < 0 || index >= 6)
        return;
    current_ = index;
    for (auto& editor : editors_)
        editor->visible = false;
    editors_[static_cast<std::size_t>(index)]->visible = true;
}

// Without a hull there is no path to write or to name, so this returns Unreadable and shows no
// message.
HullFileWriter::Result GUI_HullEditor::SaveHull()
{
    if (hull_ == nullptr)
        return HullFileWriter::Result::Unreadable;
    HullFileWriter::Editors editors{};
    for (std::size_t i = 0; i < editors.size(); ++i)
        editors[i] = editors_[i].get();
    const HullFileWriter::Result result = HullFileWriter::Save(hull_->GetFileName(), editors);
    // The hull is read again only after a successful save. After any other result the editors keep
    // their items, so the edits are still there for another try.
    if (result == HullFileWriter::Result::Saved)
        TakeUpSavedHull();
    ShowMessage(SaveMessage(result, hull_->GetFileName()), "HULLEDITOR_TITLE");
    return result;
}

void GUI_HullEditor::TakeUpSavedHull()
{
    // The game goes on with the hull as saved, as it would after a restart: the registered
    // hull reads its file again, so Load Hull and every other screen see the change. The
    // editors then rebuild their items from it (the damage editor's points are the hull's own
    // records, which the reading replaces), staying on the section and picture shown.
    const int section = current_;
    // EditHull sets both values to 0, so they are read before it runs. The section goes back
    // through SelectSection, which also sets the visible flags; the picture is just a number.
    const int display = displayMode_;
    hull_->Load(hull_->GetFileName());
    EditHull(hull_);
    SelectSection(section);
    displayMode_ = display;
}

std::string GUI_HullEditor::SaveMessage(HullFileWriter::Result result, const std::string& path)
{
    const char* key = result == HullFileWriter::Result::Saved        ? "HULLEDITOR_SAVED"
                      : result == HullFileWriter::Result::Unreadable ? "HULLEDITOR_SAVE_UNREADABLE"
                                                                     : "HULLEDITOR_SAVE_FAILED";
    return GetString(key) + " " + NoBreakSpaces(path);
}

// The side is cut to whole pixels. With a side of 812 at (200, 100) the rectangle is 200, 100,
// 1012, 912.
GRect GUI_HullEditor::EditArea()
{
    const int size = static_cast<int>(hulledit::EditSize());
    return {hulledit::EditLeft(), hulledit::EditTop(), hulledit::EditLeft() + size,
            hulledit::EditTop() + size};
}

void GUI_HullEditor::Activate()
{
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    backdrop_.width = static_cast<float>(W);
    backdrop_.height = static_cast<float>(H);
    backdrop_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H / 2));
    const GRect area = EditArea();
    // All three pictures get the same rectangle, so changing the display mode swaps the image
    // without moving anything. SetPosition takes the centre: an area from 200 to 1012 puts it at x
    // = 606.
    for (CTexturedSprite* sprite : {&hullSprite_, &hulkSprite_, &damageSprite_})
    {
        sprite->width = static_cast<float>(area.right - area.left);
        sprite->height = static_cast<float>(area.bottom - area.top);
        sprite->SetPosition(static_cast<float>(area.left + area.right) / 2.0f,
                            static_cast<float>(area.top + area.bottom) / 2.0f);
    }
    for (auto& editor : editors_)
        GetWindowManager().AddWindow(editor.get());
    // The hull taken up last is kept from one visit to the next, while the game's hulls hold
    // it; otherwise (the first visit, or hulls loaded anew) the default is taken up.
    if (!triedDefault_ || (hull_ != nullptr && !SIM_ShipHull::AllHulls.Contains(hull_)))
    {
        // Set before the search, so when no default exists the search and its log line are not
        // repeated on every visit. Clearing hull_ next makes sure that a hull no longer registered
        // is not kept if DefaultHull finds nothing.
        triedDefault_ = true;
        hull_ = nullptr;
        if (SIM_ShipHull* hull = DefaultHull())
            EditHull(hull);
    }
    else if (hull_ != nullptr)
    {
        // The battle map is shared with the rest of the game and may have been changed since the
        // last visit, so the editor's view is put back. On the other path EditHull does this.
        GUI_Map& map = GetBattleMap();
        map.zoom = editScale_;
        map.viewLeft = 0.0f;
        map.viewTop = 0.0f;
    }
}

void GUI_HullEditor::Deactivate()
{
    // The section editors leave the window manager with the mode, so no other screen
    // draws or clicks them.
    for (auto& editor : editors_)
        GetWindowManager().RemoveWindow(editor.get());
    GUI_HullPicker::CloseLive();
}

void GUI_HullEditor::Update()
{
    GUIButtonList::Update();
    GetWindowManager().UpdateWindows();
}

// Draws from back to front: backdrop, status text, buttons, dark frame, picture, outline, overlay,
// then windows. The section's overlay also does per-frame work in some editors (the light editor
// drags and blinks there), so it has to be called once per frame, on one side of the picture or
// the other.
void GUI_HullEditor::Render()
{
    backdrop_.Draw();
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("cwfont20.dds");
    text.SetSize(20);
    const GRect area = EditArea();
    text.DrawText(LibTextRenderer::AlignCentre, kStatusTexts[static_cast<std::size_t>(current_)],
                  static_cast<float>(area.left), static_cast<float>(area.top - 30), 0xFFFFFFFFu,
                  512.0f);
    text.Flush();
    DrawButtons();
    D3DEngine& engine = GetD3DEngine();
    const GRect widened{area.left - hulledit::kFrame, area.top - hulledit::kFrame,
                        area.right + hulledit::kFrame, area.bottom + hulledit::kFrame};
    engine.DrawFilledRect(0xFF200000u, widened);
    GUI_EditorBase& editor = Editor(current_);
    // The glows lie under the hull; every other editor draws over it.
    if (current_ == Engines && hull_ != nullptr)
        editor.DrawOverlay();
    if (hull_ != nullptr)
    {
        // Any mode other than 1 or 2 shows the hull sprite.
        CTexturedSprite& shown =
            displayMode_ == 1 ? damageSprite_ : (displayMode_ == 2 ? hulkSprite_ : hullSprite_);
        shown.Draw();
    }
    engine.DrawRect(0xFFFFFFFFu, widened);
    if (current_ != Engines && hull_ != nullptr)
        editor.DrawOverlay();
    DrawWindowsAndTransition();
}

// A focused text field takes every key, Escape included, and nothing else sees it. Otherwise the
// key goes to the open picker or to the current section editor, and Escape is then looked at as
// well.
void GUI_HullEditor::OnKey(int keyCode)
{
    if (keyboardFocus)
    {
        keyboardFocus->OnKey(keyCode);
        return;
    }
    // While the hull picker is open its list takes the keys (the arrows scroll it); the
    // section editor's selection stays where it is.
    if (GUI_HullPicker* picker = GUI_HullPicker::Live())
        picker->OnKey(keyCode);
    else
        Editor(current_).OnKey(keyCode);
    // Escape closes one dialog at a time; the mode is left only when CloseTopDialog reports that
    // there was none to close. The order of the test matters, since other keys must not reach
    // CloseTopDialog.
    if (keyCode == keycode::Escape && !GetWindowManager().CloseTopDialog())
        Navigation().SetMode(MODE_MAINMENU);
}

// Windows come first, and the screen's own buttons get the click only if no window claims it.
void GUI_HullEditor::LeftClick()
{
    if (GetWindowManager().OnLeftClick())
        return;
    ClickButtons();
}

// Goes straight to the current editor without asking the window manager, with the mouse in screen
// pixels.
void GUI_HullEditor::RightClick()
{
    Editor(current_).OnRightClick(GetInput().MouseX(), GetInput().MouseY());
}

void GUI_HullEditor::WheelUp()
{
    GetWindowManager().OnWheelUp();
}

void GUI_HullEditor::WheelDown()
{
    GetWindowManager().OnWheelDown();
}

// The mode is built on the first call, and its constructor places buttons by the screen height, so
// the screen size has to be known by then.
GUI_HullEditor& GetHullEditor()
{
    static GUI_HullEditor mode;
    return mode;
}
