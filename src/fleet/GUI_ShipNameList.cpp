/*
 * Draws one selectable row of the rename dialog and handles its click. The selection lives in the
 * dialog, as a pointer to the chosen row, while the last hovered row is shared by all rows so that
 * the hover sound plays once on entry.
 */
#include "fleet/GUI_ShipNameList.h"

#include "engine/LibTextRenderer.h"
#include "fleet/GUI_RandomShipName.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_SoundManager.h"

GUI_ShipNameList::GUI_ShipNameList(const std::string& listName) : name(listName) {}

GUI_ShipNameList::~GUI_ShipNameList()
{
    // Without this the shared pointer would dangle, and a new row at the same address would miss
    // its hover sound.
    if (LastHovered() == this)
    {
        LastHovered() = nullptr;
    }
}

GUI_ShipNameList*& GUI_ShipNameList::LastHovered()
{
    static GUI_ShipNameList* hovered = nullptr;
    return hovered;
}

void GUI_ShipNameList::Draw()
{
    const bool chosen =
        GUI_RandomShipName::Live() != nullptr && GUI_RandomShipName::Live()->selectedRow == this;
    const bool hovered = IsMouseOver(*this);
    // Leaving a row does not clear the pointer, so coming straight back to the same row is silent.
    if (hovered && LastHovered() != this)
    {
        LastHovered() = this;
        GetSoundManager().PlayGuiSound(2);
    }
    if (chosen)
        DrawBox(GUI_BattleTextures::kHighlight, 8, 0.2f, true, rect.left, rect.top, rect.right,
                rect.bottom);
    else
        DrawBox(GUI_BattleTextures::kHighlightBlack, 8, hovered ? 0.4f : 0.2f, true, rect.left,
                rect.top, rect.right, rect.bottom);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft, name, static_cast<float>(rect.left + 10),
                  static_cast<float>(rect.top), 0xFFFFFFFFu);
    text.Flush();
}

bool GUI_ShipNameList::OnClick(float x, float y)
{
    if (!IsInside(x, y) || GUI_RandomShipName::Live() == nullptr)
    {
        return false;
    }
    GUI_RandomShipName::Live()->selectedRow = this;
    GetSoundManager().PlayGuiSound(5);
    return true;
}
