#pragma once
#include <array>
#include <memory>
#include <string>

#include "editors/HullFileWriter.h"
#include "engine/CTexturedSprite.h"
#include "engine/GRect.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_GameModeBase.h"

class GUI_EditorBase;
class SIM_ShipHull;

// The hull editor (game mode 8, offered by the main menu when the game was started with
// "-editor"): one hull enlarged on a square edit area, its sprite, damage texture or hulk
// texture, and six section editors that edit the sections of its file. The save writes the
// edited sections back into the hull's own file and copies every other section.
class GUI_HullEditor : public GUI_GameModeBase, public GUIButtonList
{
public:
    // Section editors by index, which is also the order of their buttons.
    enum Section
    {
        Hulks = 0,
        Slots = 1,
        Targets = 2,
        Lights = 3,
        Engines = 4,
        Explosions = 5,
    };
    static constexpr std::array<const char*, 6> kStatusTexts = {
        "Placing Hulk Emitters", "Editing Modules", "Editing Damage",
        "Editing Lights",        "Editing Engines", "Editing Explosions"};
    static constexpr const char* kDefaultHull = "Imperial Imperator Cruiser hull";

    GUI_HullEditor();
    ~GUI_HullEditor() override;

    void Render() override;
    void Update() override;
    void OnKey(int keyCode) override;
    void LeftClick() override;
    void RightClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;
    bool OnClick(float, float) override { return false; }

    // Takes a registered hull for editing: textures, edit scale, every editor's items.
    void EditHull(SIM_ShipHull* hull);
    // The hull picker's OK in editor mode: the registered hull of the picked file's name.
    void LoadHullFromPicker(const std::string& path);
    void SelectSection(int index);
    // Writes the edited sections into the hull's file and tells the player how it went.
    HullFileWriter::Result SaveHull();
    // What the player is told after a save of the file at that path.
    static std::string SaveMessage(HullFileWriter::Result result, const std::string& path);
    // The hull the editor opens first: the named default when the data has it, else the
    // first cruiser of the hull picker's order (logged); null without hulls.
    static SIM_ShipHull* DefaultHull();

    GUI_EditorBase& Editor(int index) { return *editors_[static_cast<std::size_t>(index)]; }
    SIM_ShipHull* EditedHull() const { return hull_; }
    void SetDisplayMode(int mode) { displayMode_ = mode; }

    // The edit area on this screen (812 pixels square at (200, 100) where there is room).
    static GRect EditArea();

private:
    void BuildEditors();
    // After a save: the registered hull and the editors take up the file as written.
    void TakeUpSavedHull();

    CTexturedSprite backdrop_;
    CTexturedSprite hullSprite_;
    CTexturedSprite hulkSprite_;
    CTexturedSprite damageSprite_;
    SIM_ShipHull* hull_ = nullptr;
    int displayMode_ = 0;
    int current_ = 0;
    std::array<std::unique_ptr<GUI_EditorBase>, 6> editors_;
    float editScale_ = 1.0f;
    bool triedDefault_ = false;
};

GUI_HullEditor& GetHullEditor();
