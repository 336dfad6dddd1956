/*
 * Shows the battle's comms messages in a strip along the top of the screen. Each Draw first runs
 * Type, which takes messages off the comms queue, types the current one out letter by letter and
 * later moves it into a two-line history. A line keeps the sender's handle and a copy of its name,
 * so it stays readable after the ship is gone. Clicking a name box looks the handle up again and,
 * if the ship is still in play, centres the map on it and opens its inspector.
 */
#include "battleui/GUI_Comms.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_CommsManager.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_ShipInspector.h"
#include "data/SIM_Scenario.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"
#include "render/GUI_Map.h"

namespace
{
bool Inside(const GUIRect& r, float x, float y)
{
    // The right and bottom edges are outside, so boxes that touch never both claim a point.
    return x >= static_cast<float>(r.left) && x < static_cast<float>(r.right) &&
           y >= static_cast<float>(r.top) && y < static_cast<float>(r.bottom);
}
} // namespace

GUI_Comms* GUI_Comms::Create(SIM_Battle& battle)
{
    CloseLive();
    // With comms switched off the old window is closed all the same and the result is null, which
    // callers have to allow for.
    if (!GetBattleGUI().options.comms)
    {
        return nullptr;
    }
    return GetWindowManager().Open<GUI_Comms>(battle);
}

GUI_Comms::GUI_Comms(SIM_Battle& battle) : battle_(battle)
{
    const float screenWidth = static_cast<float>(ScreenSize().width);
    const bool survival =
        battle.survival || (battle.GetScenario() != nullptr &&
                            battle.GetScenario()->GetType() == SIM_ScenarioType::SURVIVAL);
    // On a 1024 pixel wide screen this gives 724, or 624 in a survival battle, centred.
    const float width = screenWidth - (survival ? 400.0f : 300.0f);
    const float left = screenWidth / 2.0f - width / 2.0f;
    SetRect(left, 0.0f, left + width, 44.0f);
    inner = {rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4};
    background.SetTexture("box_background.jpg");
    background.width = width;
    background.height = 44.0f;
    // Maps the 1024 pixel texture one to one: a width of 724 uses 724 / 1024, about 0.71 of it,
    // instead of squeezing the whole picture in.
    background.SetTextureCoords(0.0f, 0.0f, width / 1024.0f, 44.0f / 1024.0f);
    background.SetPosition(left + width / 2.0f, 22.0f);
    interlace.Start(inner.left, inner.top, inner.right, inner.bottom);
    AddToWindowManager();
}

GUI_Comms::~GUI_Comms() = default;

GUIRect GUI_Comms::HistoryBox(int i) const
{
    // Row 0 is the newest history line, just above the current one; each older row sits 18 pixels
    // higher.
    return {inner.left, inner.bottom - 33 - 18 * i, inner.left + kNameColumn,
            inner.bottom - 20 - 18 * i};
}

GUIRect GUI_Comms::CurrentBox() const
{
    return {inner.left, inner.bottom - 16, inner.left + kNameColumn, inner.bottom - 2};
}

void GUI_Comms::Type(float frameTime, SIM_CommsManager& comms)
{
    typeClock += frameTime;
    // One step per 6 ms, with the remainder kept for the next frame. A 20 ms frame gives three
    // steps and leaves 2 ms, so typing speed does not depend on the frame rate.
    while (typeClock > 6.0f)
    {
        typeClock -= 6.0f;
        ++shownCharacters;
        if (hasCurrent)
        {
            // A line stays at least 200 steps (1.2 s) in the bottom row before it moves up.
            const int length = static_cast<int>(current.message.text.size());
            // A 30 letter line is complete after 30 steps but moves up at step 201; one of 250
            // letters moves at step 251.
            if (shownCharacters > length && shownCharacters > 200)
            {
                history.push_front(std::move(current));
                // The newest line is at the front, so dropping the back keeps the latest two.
                if (history.size() > 2)
                {
                    history.pop_back();
                }
                // Clearing this lets the next step fetch a new message, as a step either types or
                // fetches, not both.
                hasCurrent = false;
                current = Line{};
            }
        }
        else if (comms.QueueSize() > 0)
        {
            std::unique_ptr<SIM_CommsMessage> message = comms.PopMessage();
            if (message)
            {
                current = Line{};
                current.message = *message;
                if (message->ship != nullptr)
                {
                    current.ship = message->ship->GetHandle();
                    current.shipName = message->ship->name;
                }
                // The line outlives this frame and the ship may not, so the raw pointer is dropped
                // once handle and name are copied.
                current.message.ship = nullptr;
                hasCurrent = true;
                shownCharacters = 0;
            }
        }
    }
}

void GUI_Comms::DrawNameBox(const GUIRect& box)
{
    D3DEngine& engine = GetD3DEngine();
    const GRect r{box.left, box.top, box.right, box.bottom};
    engine.DrawFilledRect(0x20FFFFFFu, r);
    const CInput& input = GetInput();
    engine.DrawRect(Inside(box, input.MouseX(), input.MouseY()) ? 0x80FFFFFFu : 0x40FFFFFFu, r);
}

void GUI_Comms::Draw()
{
    // Messages advance only while the window is drawn, at the pace of the battle's scaled frame
    // time.
    Type(GetBattleGUI().scaledFrameTime, battle_.GetCommsManager());
    background.Draw();
    DrawBox(GUI_BattleTextures::kBorderDepth, 32.0f, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawClientPanel(inner, interlace, 4.0f);
    DrawNameBox(CurrentBox());
    for (int i = 0; i < 2; ++i)
    {
        // Skips rows that would start above the panel. With inner from 4 to 40, row 0 gives 2 > 0
        // and is drawn, while row 1 gives -16 and is not.
        if (inner.bottom - 38 - 18 * i > inner.top - 4)
        {
            DrawNameBox(HistoryBox(i));
        }
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const float textWidth = static_cast<float>(inner.right - inner.left - kNameColumn - 14);
    const float nameX = static_cast<float>(inner.left);
    const float textX = static_cast<float>(inner.left + kNameColumn + 4);
    const float nameWidth = static_cast<float>(kNameColumn - 6);
    float y = static_cast<float>(inner.bottom - 38);
    for (const Line& line : history)
    {
        // The same limit as for the name boxes, so text and boxes stop at the same row.
        if (y <= static_cast<float>(inner.top - 4))
        {
            break;
        }
        // Truncation changes the string it is given, so it works on copies and the stored line
        // keeps its full text.
        std::string name = line.shipName;
        text.TruncateText(nameWidth, name);
        std::string body = line.message.text;
        text.TruncateText(textWidth, body);
        text.DrawText(LibTextRenderer::AlignLeft, name, nameX, y, 0xFFFFFFFFu);
        text.DrawText(LibTextRenderer::AlignLeft, body, textX, y, 0xFFFFFFFFu);
        y -= 18.0f;
    }
    if (hasCurrent)
    {
        const float cy = static_cast<float>(inner.bottom - 22);
        std::string name = current.shipName;
        text.TruncateText(nameWidth, name);
        // The step count may run well past a short text while the line waits; substr stops at the
        // end. The max keeps a negative count from turning into a huge size.
        std::string body =
            current.message.text.substr(0, static_cast<std::size_t>(std::max(shownCharacters, 0)));
        text.TruncateText(textWidth, body);
        text.DrawText(LibTextRenderer::AlignLeft, name, nameX, cy, 0xFFFFFFFFu);
        text.DrawText(LibTextRenderer::AlignLeft, body, textX, cy, 0xFFFFFFFFu);
    }
    text.Flush();
}

void GUI_Comms::ZoomTo(SIM_Ship::Handle handle)
{
    SIM_Ship* ship = battle_.GetShip(handle);
    // The sender may have been destroyed or have left since it spoke; the click then does nothing,
    // not even a sound.
    if (ship == nullptr || ship->outOfPlay)
    {
        return;
    }
    GetBattleMap().CentreOn(ship->x, ship->y);
    GUI_ShipInspector::Create(*ship);
    GetSoundManager().PlayGuiSound(4);
}

bool GUI_Comms::OnClick(float x, float y)
{
    if (!IsInside(x, y))
    {
        return false;
    }
    if (Inside(CurrentBox(), x, y))
    {
        // Between messages the box is still drawn but there is no ship behind it.
        if (hasCurrent)
        {
            ZoomTo(current.ship);
        }
        return true;
    }
    for (int i = 0; i < 2; ++i)
    {
        // The size check comes before the index below, since the history can hold fewer lines than
        // there are boxes.
        if (Inside(HistoryBox(i), x, y) && static_cast<int>(history.size()) > i)
        {
            ZoomTo(history[static_cast<std::size_t>(i)].ship);
            return true;
        }
    }
    // A click elsewhere on the panel still counts as handled, so the caller can keep it from
    // reaching the map beneath.
    return true;
}
