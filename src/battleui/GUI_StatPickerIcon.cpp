/*
 * Draws one framed filter picture and turns a click on it into a change of its picker's selection.
 * The picker that makes the icon sets ship or moduleType afterwards, and reads that field back in
 * OnIconToggled. Update runs the tooltip's delay while the mouse is over the icon.
 */
#include "battleui/GUI_StatPickerIcon.h"

#include "battleui/GUI_StatPicker.h"
#include "gui/CInput.h"
#include "gui/GUI_Tooltip.h"

GUI_StatPickerIcon::GUI_StatPickerIcon(GUI_StatPicker& owner, const std::string& picture,
                                       const std::string& tooltipLine1,
                                       const std::string& tooltipLine2)
    : picker(owner), tooltip_(std::make_unique<GUI_Tooltip>(tooltipLine1, 0))
{
    tooltip_->AddLine(tooltipLine2);
    picture_.SetTexture(picture);
    selectedFrame_.SetTexture("square_box.dds");
    unselectedFrame_.SetTexture("square_box_brown.dds");
}

GUI_StatPickerIcon::~GUI_StatPickerIcon() = default;

bool GUI_StatPickerIcon::OnClick(float x, float y)
{
    if (!IsInside(x, y))
    {
        return false;
    }
    // Flipped before the call, because the pickers read selected as the new state.
    selected = !selected;
    picker.OnIconToggled(*this);
    return true;
}

void GUI_StatPickerIcon::Update()
{
    CInput& input = GetInput();
    if (IsInside(input.MouseX(), input.MouseY()))
    {
        tooltip_->CheckDelay();
    }
}

void GUI_StatPickerIcon::Draw()
{
    const float s = static_cast<float>(width);
    const float x = GetCentreX();
    const float y = GetCentreY();
    // The picture leaves 3 px of frame on each side: a 60 px icon gets a 54 px picture.
    picture_.width = s - 6.0f;
    picture_.height = s - 6.0f;
    picture_.SetPosition(x, y);
    picture_.Draw();
    CTexturedSprite& frame = selected ? selectedFrame_ : unselectedFrame_;
    frame.width = s;
    frame.height = s;
    frame.SetPosition(x, y);
    frame.Draw();
    tooltip_->Draw();
}
