/*
 * Fills, draws and hit-tests a caption and value row. SetTexts makes a plain row and SetModuleData
 * one tied to a module type; the moduleType pointer later decides whether the row gets the hand
 * cursor and answers clicks. Update settles the hover state and runs the tooltip delay that Draw
 * then shows. The two free functions at the end build a row and hand its ownership to the caller.
 */
#include "fleet/GUI_DataItem.h"

#include "data/SIM_ShipModuleType.h"
#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/GUI_ModuleStatComparison.h"
#include "fleet/ModuleDataValue.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_Tooltip.h"

GUI_DataItem::GUI_DataItem()
{
    SetName("GUI_DATAITEM");
    // A row never hides the mouse from its panel's other rows.
    takesMouse = false;
    swallowsClicks = false;
    frontOnClick = false;
}

GUI_DataItem::~GUI_DataItem() = default;

void GUI_DataItem::SetTexts(const std::string& captionText, const std::string& valueText,
                            const std::string& tooltipText)
{
    caption = captionText;
    value = valueText;
    // Dropped first, so that a row reused with an empty tooltip text does not keep the old
    // tooltip.
    tooltip_.reset();
    if (!tooltipText.empty())
    {
        tooltip_ = std::make_unique<GUI_Tooltip>(tooltipText, kTooltipDelay);
    }
}

void GUI_DataItem::SetModuleData(SIM_ShipModuleType& type, const std::string& key,
                                 SIM_ModuleDataType itemType, float itemMultiplier)
{
    // Only the pointer is kept, so the module type has to outlive the row. The key, data type and
    // multiplier are stored for OnClick, while the value text is formatted once here and does not
    // follow later changes.
    moduleType = &type;
    dataKey = key;
    dataType = itemType;
    multiplier = itemMultiplier;
    value = ModuleDataValue::Text(type, key, itemType, itemMultiplier);
    caption = GetString(ModuleDataValue::CaptionKey(key));
    tooltip_ =
        std::make_unique<GUI_Tooltip>(GetString(ModuleDataValue::TooltipKey(key)), kTooltipDelay);
}

void GUI_DataItem::Draw()
{
    if (hovered_)
    {
        GetD3DEngine().DrawFilledRect(kHoverFill,
                                      GRect{rect.left, rect.top, rect.right, rect.bottom});
    }
    // The owning panel selected the font.
    LibTextRenderer& text = GetTextRenderer();
    text.DrawText(LibTextRenderer::AlignLeft, caption, static_cast<float>(rect.left + 10),
                  static_cast<float>(rect.top - 3), kWhite);
    // The value is right-aligned to end 5 short of the row's right edge: a row from 100 to 300
    // starts the text area at 100 with a width of 195, so it ends at 295.
    text.DrawText(LibTextRenderer::AlignRight, value, static_cast<float>(rect.left),
                  static_cast<float>(rect.top - 3), kWhite,
                  static_cast<float>(rect.right - 5 - rect.left));
    if (tooltip_ != nullptr)
    {
        tooltip_->Draw();
    }
}

void GUI_DataItem::Update()
{
    CInput& input = GetInput();
    // Cleared on each update, so the highlight goes as soon as the mouse leaves or something else
    // has taken it.
    hovered_ = false;
    if (!input.mouseTaken && IsInside(input.MouseX(), input.MouseY()))
    {
        hovered_ = true;
        if (tooltip_ != nullptr)
        {
            tooltip_->CheckDelay();
        }
        if (moduleType != nullptr)
        {
            SetHandCursor();
        }
    }
    GUI_WindowBase::Update();
}

bool GUI_DataItem::OnClick(float x, float y)
{
    // A plain row has nothing to compare, so it reports the click as not handled even when it was
    // hit.
    if (moduleType == nullptr || !IsInside(x, y))
    {
        return false;
    }
    OpenModuleComparison(*moduleType, dataKey, dataType, multiplier);
    return true;
}

std::unique_ptr<GUI_DataItem> AddDataItem(SIM_ShipModuleType& type, const SIM_ModuleDataItem& item)
{
    auto row = std::make_unique<GUI_DataItem>();
    row->SetModuleData(type, item.name, item.type, item.multiplier);
    return row;
}

std::unique_ptr<GUI_DataItem> AddTextDataItem(const std::string& caption, const std::string& value,
                                              const std::string& tooltip)
{
    auto row = std::make_unique<GUI_DataItem>();
    row->SetTexts(caption, value, tooltip);
    return row;
}
