/*
 * Presents a single module type in a fixed-size dialog. The constructor computes the layout and
 * the supply text once, while Draw reads the description and data values from the module again
 * each time and reveals the description according to the typing timer. OpenModulePopup closes the
 * current popup before it opens another, and CloseModulePopup can be called on its own. Opening
 * and closing can each move the tutorial forward when it is waiting for that step.
 */
#include "fleet/GUI_ModulePopup.h"

#include <algorithm>

#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/ModuleCard.h"
#include "fleet/ModuleDataValue.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "tutorial/GUI_Tutorial.h"

// The type is kept by pointer and read on each Draw, so it must outlive the popup. The design is
// needed only here, to choose the picture.
GUI_ModulePopup::GUI_ModulePopup(GUI_WindowBase* openedBy, SIM_ShipModuleType& type,
                                 const SIM_ShipDesign& design)
    : GUI_Dialog(true), opener(openedBy), module(&type)
{
    // Size, centring and client rectangle come in this order because the rectangles below are
    // absolute positions derived from clientRect.
    SetRect(0, 0, 500, 380);
    CentreOnScreen();
    UpdateClientRect();
    SetTitleText(type.guiname);
    supplyShown = Navigation().GetModeId() == MODE_DEPLOYMENT;
    picture.SetTexture(type.GetIconForDesign(&design));
    picture.width = 56;
    picture.height = 56;
    // The picture is placed by its centre. Being 56 pixels wide and high, it spans 9 to 65 pixels
    // from the client area's left edge and 14 to 70 from its top, which is why 28 is added to find
    // its bottom.
    const float px = static_cast<float>(clientRect.left + 37);
    const float py = static_cast<float>(clientRect.top + 42);
    picture.SetPosition(px, py);
    const int pictureBottom = static_cast<int>(py + 28);
    headerRect = {clientRect.left + 8, clientRect.top + 8, clientRect.right - 8,
                  pictureBottom + 15};
    supplyRect = {clientRect.left + 20, clientRect.bottom - 27, clientRect.right - 20,
                  clientRect.bottom - 7};
    if (supplyShown)
    {
        supplyCaption = GetString("MODULE_POPUP_SUPPLY");
        const GUI_DeploymentGUI& screen = GetDeploymentGUI();
        const int limit =
            screen.scenario != nullptr ? screen.scenario->GetSupplyLimit(type.name) : -1;
        // A limit of -1 stands for no limit and leads to the unlimited text, as does a scenario
        // without supply limits. A limit of 0 is a real limit and is shown as a number.
        if (screen.scenario != nullptr && !screen.scenario->supplyLimits.empty() && limit != -1)
        {
            // Usage is read once, when the popup opens, and counts as 0 without a player fleet.
            // With 12 used of 40 the text starts "12 / 40", followed by the unit name.
            const int used =
                screen.PlayerFleet() != nullptr ? screen.PlayerFleet()->GetUsage(type.name) : 0;
            supplyText = FormatText("%d / %d %s", used, limit, GetString("SUPPLY_UNITS").c_str());
        }
        else
        {
            supplyText = GetString("MODULE_POPUP_SUPPLY_UNLIMITED");
        }
    }
    // Rows fill the space between the header and the supply line, which stays reserved even when
    // no supply is shown. The returned count must not exceed the 10 entries of rowRects, since
    // Draw takes that many from it.
    rowCount = LayOutModuleCardRows(rowRects, clientRect.left + 5, clientRect.right - 5,
                                    pictureBottom + 16, clientRect.bottom - 38);
    typingTimer.Start();
    GUI_Tutorial& tutorial = GetTutorial();
    if (tutorial.IsWaitingFor("MODULEPOPUP"))
    {
        tutorial.LaunchTutorial("MODULEPOPUP");
    }
}

GUI_ModulePopup::~GUI_ModulePopup()
{
    Forget();
    GUI_Tutorial& tutorial = GetTutorial();
    if (tutorial.IsWaitingFor("CLOSEMODULEPOPUP"))
    {
        // The wait is cleared before the launch, so a wait set by the launched tutorial is not
        // wiped out.
        tutorial.SetWaitFor("");
        tutorial.LaunchTutorial("SHIPORDERS");
    }
}

void GUI_ModulePopup::Draw()
{
    GUI_Dialog::Draw();
    DrawModuleCard(clientRect, headerRect, interlace, picture,
                   std::span<const GUIRect>(rowRects).first(static_cast<std::size_t>(rowCount)));
    if (supplyShown)
    {
        DrawBox(GUI_BattleTextures::kHighlight, 8, 0.2f, true, supplyRect.left, supplyRect.top,
                supplyRect.right, supplyRect.bottom);
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    typingTimer.Update();
    const float pictureRight = picture.vertices[3].x;
    const float pictureTop = picture.vertices[0].y;
    const std::string description = module->GetDescription();
    // The typed length grows with the timer, so more of the text appears on later draws. Text
    // starts 10 pixels right of the picture and wraps 10 pixels short of the client area's right
    // edge.
    text.DrawWrappedText(description.substr(0, ModuleCardTypedLength(description.size(),
                                                                     typingTimer.accumulatedTime)),
                         pictureRight + 10, pictureTop,
                         static_cast<float>(clientRect.right - 20) - pictureRight, 0xFFFFFFFFu);
    // Data rows: caption on the left, value on the right, in the module's own order.
    const auto& items = module->GetDataItems();
    const int centre = (rect.left + rect.right) / 2;
    // Items fill the left column first, then the right. With 7 rows, item 9 lands in the right
    // column on row 2, and items from 14 on are not drawn. With no rows the loop never starts,
    // which also keeps the modulo below from dividing by zero.
    for (std::size_t i = 0; i < items.size() && i < 2 * static_cast<std::size_t>(rowCount); ++i)
    {
        const bool second = i >= static_cast<std::size_t>(rowCount);
        const GUIRect& row = rowRects[i % static_cast<std::size_t>(rowCount)];
        const float left = static_cast<float>(second ? centre + 2 : clientRect.left + 2);
        const float right = static_cast<float>(second ? clientRect.right - 2 : centre - 2);
        const std::string value =
            ModuleDataValue::Text(*module, items[i].name, items[i].type, items[i].multiplier);
        // The caption gives way to the value on a narrow column.
        const float captionWidth = right - left - 15 - static_cast<float>(text.GetTextWidth(value));
        // In a column 240 pixels wide with a 60-pixel value, the caption gets 165 pixels. Whatever
        // the value's width, 5 pixels remain between the two.
        text.DrawText(LibTextRenderer::AlignLeft,
                      text.ClipTextToWidth(captionWidth,
                                           GetString(ModuleDataValue::CaptionKey(items[i].name))),
                      left + 5, static_cast<float>(row.top), 0xFFFFFFFFu);
        text.DrawText(LibTextRenderer::AlignRight, value, left, static_cast<float>(row.top),
                      0xFFFFFFFFu, right - left - 5);
    }
    if (supplyShown)
    {
        text.DrawText(LibTextRenderer::AlignLeft, supplyCaption,
                      static_cast<float>(supplyRect.left + 10), static_cast<float>(supplyRect.top),
                      0xFFFFFFFFu);
        text.DrawText(LibTextRenderer::AlignRight, supplyText,
                      static_cast<float>(supplyRect.right - 200),
                      static_cast<float>(supplyRect.top), 0xFFFFFFFFu, 190.0f);
    }
    // Text is flushed before the buttons and child windows are drawn, so that they lie over it and
    // not under it.
    text.Flush();
    DrawButtons();
    DrawChildWindows();
}

void OpenModulePopup(GUI_WindowBase* opener, SIM_ShipModuleType* type, const SIM_ShipDesign* design)
{
    VLT_ASSERT(opener != nullptr);
    VLT_ASSERT(design != nullptr);
    // The old popup is closed before the type is checked, so a null type simply closes what is
    // open. Opener and design are asserted in either case.
    CloseModulePopup();
    if (type != nullptr && design != nullptr)
    {
        GetWindowManager().Open<GUI_ModulePopup>(opener, *type, *design);
    }
}

void CloseModulePopup()
{
    GUI_ModulePopup::ForgetAndCloseLive();
}
