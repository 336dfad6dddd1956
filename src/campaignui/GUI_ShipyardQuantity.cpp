#include "campaignui/GUI_ShipyardQuantity.h"

#include "campaignui/GUI_CampaignDesignPicker.h"
#include "campaignui/GUI_Shipyard.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "frontend/GUI_OptionsSlider.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"

GUI_ShipyardQuantity::GUI_ShipyardQuantity()
{
    slider = MakeChildWindow<GUI_OptionsSlider>(1.0f, "", &GUI_ShipyardQuantity::OnSliderChange);
    tooltip = std::make_unique<GUI_Tooltip>(GetString("SHIPYARD_QUANTITY_TOOLTIP"), 20);
    caption = GetString("GUI_SQUADRON_SLIDER");
    count = CountFor(slider->value);
    RefreshCaption();
}

GUI_ShipyardQuantity::~GUI_ShipyardQuantity() = default;

int GUI_ShipyardQuantity::CountFor(float value)
{
    return 1 + static_cast<int>(15.0f * value);
}

void GUI_ShipyardQuantity::RefreshCaption()
{
    if (slider != nullptr)
        slider->caption = FormatText("%s (%d)", caption.c_str(), count);
}

void GUI_ShipyardQuantity::SetValue(float value)
{
    if (slider != nullptr)
        slider->value = value;
    count = CountFor(value);
    RefreshCaption();
}

void GUI_ShipyardQuantity::OnSliderChange(intptr_t)
{
    GUI_ShipyardQuantity* selector = Live();
    if (selector == nullptr || selector->slider == nullptr)
        return;
    selector->count = CountFor(selector->slider->value);
    selector->RefreshCaption();
    if (GUI_Shipyard* yard = GUI_Shipyard::Live())
        yard->RefreshBuildState();
    GUI_CampaignDesignPicker::RefreshAllBuildability();
}

void GUI_ShipyardQuantity::Update()
{
    CInput& input = GetInput();
    if (!input.mouseTaken && IsInside(input.MouseX(), input.MouseY()))
        tooltip->CheckDelay();
    GUI_WindowBase::Update();
}

void GUI_ShipyardQuantity::Draw()
{
    if (slider != nullptr)
        slider->SetRect(static_cast<float>(rect.left + 10), static_cast<float>(rect.top + 8),
                        static_cast<float>(rect.right - 10), static_cast<float>(rect.bottom - 8));
    DrawClientPanel(rect, 4.0f);
    DrawChildWindows();
    tooltip->Draw();
}
