#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_ScrollingWindow;
class GUI_SubtleTextButton;
class SIM_ShipDesign;

// The design loader: the sample designs and the player's own, one row each with name, class,
// hull and race, sortable by each. Open shows the chosen design in the designer. Delete is
// offered only for files in the player's ships folder that no campaign's ships use (the loader
// names the campaign), and checks both again first.
class GUI_DesignLoader : public GUI_Dialog, public GUI_OneOpen<GUI_DesignLoader>
{
public:
    struct Row
    {
        SIM_ShipDesign* design = nullptr;
        std::string name, sizeClass, hull, race;
        bool deletable = false;
        // A campaign whose ships use the design; such a design is never deleted.
        std::string campaign;
    };

    explicit GUI_DesignLoader(std::vector<std::string> patterns);

    void Draw() override;
    void Update() override;
    bool OnClick(float x, float y) override;
    void OnWheelUp() override;
    void OnWheelDown() override;

    // The loaded designs of the files the patterns find, in file order; first one selected.
    void Fill();
    // A new key sorts stably ascending; the current key again reverses the order. The chosen
    // design stays chosen.
    void SetSort(int key);
    // Deletes the selected row's file when it may be deleted; false otherwise.
    bool DeleteSelected();
    // What the loader says of the selected design's campaign; empty when none uses it.
    std::string CampaignNotice() const;

    static void OnOpen(intptr_t unused);
    static void OnDelete(intptr_t unused);
    static void OnDeleteConfirmed(intptr_t unused);
    static void OnSortButton(intptr_t key);

    // The dialog is as tall as its rows need, up to the screen; more rows scroll.
    static constexpr int kRowHeight = 24;
    GUI_ScrollingWindow& ScrollBar() { return *scrollBar_; }
    // The rows that fit between the sort buttons and the client bottom.
    int VisibleRows() const;
    // The row shown at that screen point, or -1.
    int RowAt(float x, float y) const;

    std::vector<Row> rows;
    int selected = -1;
    // The row under the mouse, lit as the selected one is; -1 when none.
    int hoveredRow = -1;
    int sortKey = 0;
    // The chosen design's name under its caption, in the bottom border left of the buttons.
    GUIRect nameBox;
    std::string caption;

private:
    void Scroll(int lines);
    // The loaded designs of the files the patterns find, in file order.
    std::vector<Row> FindRows() const;

    std::vector<std::string> patterns_;
    GUI_ButtonText* deleteButton_ = nullptr;
    // The delete button's tooltip text now shown, replaced when the selection's changes.
    std::string deleteTooltip_;
    GUI_ScrollingWindow* scrollBar_ = nullptr;
    std::vector<GUI_SubtleTextButton*> sortButtons_;
    // The row the mouse came onto last: moving onto another one sounds.
    const SIM_ShipDesign* lastHovered_ = nullptr;
};

GUI_DesignLoader* OpenDesignLoader(std::vector<std::string> patterns);
