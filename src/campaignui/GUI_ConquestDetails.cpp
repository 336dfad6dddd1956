/*
 * Builds the modal conquest notice for a pending battle and hands that battle to the turn driver
 * when the player continues. The constructor draws the casualty figure once and stores it in the
 * message, so redraws show the same number. The button and Escape both go through OnContinue,
 * which concludes the battle, ends the moves manager's step, restores the map zoom and closes the
 * window.
 */
#include "campaignui/GUI_ConquestDetails.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"
#include "platform/RuntimeRandom.h"

int GUI_ConquestDetails::Casualties(float r1, float r2)
{
    // r2 picks the thousands, 211 to 894, and r1 the last three digits, 0 to 933. With both at 0.5
    // that is (342 + 211) * 1000 + 467 = 553,467.
    return (static_cast<int>(684.0f * r2) + 211) * 1000 + static_cast<int>(934.0f * r1);
}

int GUI_ConquestDetails::DrawCasualties()
{
    // The 15-bit generator: each draw stays below 1, so the figure stays in its range.
    const float scale = static_cast<float>(platform::kRuntimeRandomMax) + 1.0f;
    // Separate statements fix the order of the draws; as arguments of one call their order would
    // be unspecified.
    const float r1 = static_cast<float>(platform::RuntimeRandom()) / scale;
    const float r2 = static_cast<float>(platform::RuntimeRandom()) / scale;
    return Casualties(r1, r2);
}

std::string GUI_ConquestDetails::Message(const std::string& worldName, int casualties)
{
    std::string text = GetString("CONQUEST_MESSAGE");
    ReplaceTextToken("<PLANETNAME>", worldName, text);
    ReplaceTextToken("<CASUALTIES>", FormatThousands(casualties), text);
    return text;
}

GUI_ConquestDetails::GUI_ConquestDetails(SIM_CampaignPendingBattle& pending)
    : GUI_Dialog(false), battle(&pending), world(pending.target)
{
    VLT_ASSERT(world != nullptr);
    bottomBorder = 40.0f;
    SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
    CentreOnScreen();
    // The picture and button are placed from clientRect, so the border, size and centring have to
    // be settled before this.
    UpdateClientRect();
    SetTitle("CONQUEST_TITLE");
    message = Message(world ? world->DisplayName() : std::string(), DrawCasualties());
    picture.width = 200.0f;
    picture.height = 200.0f;
    if (world)
        picture.ChangeTexture(world->icon);
    // The position is the sprite's centre: half of 200 puts the picture flush with the client
    // area's top left corner.
    picture.SetPosition(static_cast<float>(clientRect.left + 100),
                        static_cast<float>(clientRect.top + 100));
    MakeModal();
    continueButton = MakeButton<GUI_ButtonText>(OnContinue, "CONQUEST_CONTINUE", 0);
    continueButton->SetTooltip(GetString("CONQUEST_CONTINUE_TOOLTIP"), 60);
    continueButton->SetRect(
        static_cast<float>(clientRect.left), static_cast<float>(rect.bottom - 20),
        static_cast<float>(clientRect.right), static_cast<float>(rect.bottom - 10));
}

GUI_ConquestDetails::~GUI_ConquestDetails() = default;

GUI_ConquestDetails* GUI_ConquestDetails::Open(SIM_CampaignPendingBattle& battle)
{
    return GUI_ConquestDetails::Reopen(battle);
}

void GUI_ConquestDetails::OnContinue(intptr_t)
{
    // With no live dialog there is nothing to conclude, so a repeated call does nothing.
    GUI_ConquestDetails* dialog = Live();
    if (!dialog)
        return;
    if (dialog->battle)
    {
        // The AI's pause after a world lost without a fight began when the map arrived there
        // (the turn's own step); here the battle leaves the list for the turn's battle list.
        const SIM_CampaignPendingBattle key = *dialog->battle;
        // The driver gets a copy, because the list entry this pointer refers to goes away when the
        // battle is concluded. Clearing the pointer first keeps the dialog from holding on to it.
        dialog->battle = nullptr;
        GetAIMovesManager().Driver().ConcludeConquest(key);
    }
    // The markers are refreshed and the sequence takes its next battle on its next frame.
    GetAIMovesManager().EndStep();
    GetCampaignUIMemory().LoadZoom(GetAIMovesManager().Driver().State());
    CloseLive();
}

bool GUI_ConquestDetails::CloseByEscape()
{
    OnContinue(0);
    return true;
}

void GUI_ConquestDetails::Draw()
{
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    picture.Draw();
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
        return;
    text.SetFont("zekton16.dds", 16.0f);
    // Matches the 200-wide picture; the text wraps in what remains, with a margin of 10 on both
    // sides.
    const float pictureRight = static_cast<float>(clientRect.left + 200);
    text.DrawWrappedTextStr(message, pictureRight + 10.0f, static_cast<float>(clientRect.top + 20),
                            static_cast<float>(clientRect.right - 10) - (pictureRight + 10.0f),
                            0xFFFFFFFF);
    text.Flush();
}
