/*
 * Each row settles once, in its constructor, whether its race is locked, but asks the options in
 * every Draw whether it is the chosen one. That way a choice made in one row brings back the
 * button of the row chosen before, with no message between them. SetRect creates the description
 * window and Draw uses it without a check, so a row must be given its rectangle before it is
 * drawn.
 */
#include "frontend/GUI_RaceDetails.h"

#include "app/SIM_Options.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Race.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GUI_ChooseScenario.h"
#include "frontend/GUI_RaceSelector.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_TextContainer.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"

namespace
{
constexpr float kPictureSize = 165.0f;
} // namespace

bool GUI_RaceDetails::IsLocked(const SIM_Race& shown)
{
    // A cost of zero or less means the race is free, and the high scores are not asked about it.
    return shown.GetUnlockable().GetUnlockCost() > 0 && !GetHighScores().IsUnlocked(shown.name);
}

GUI_RaceDetails::GUI_RaceDetails(SIM_Race* shown) : race(shown)
{
    ReportAssertFailure(race != nullptr, "..\\src\\GUI_RaceSelector", __LINE__);
    selectButton = MakeButton<GUI_ButtonText>([this](intptr_t) { Select(); }, "RACE_SELECT", 0);
    selectButton->SetTooltip(GetString("RACE_SELECT_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    // Select plays the accept sound itself.
    selectButton->muted = true;
    if (race && IsLocked(*race))
    {
        selectButton->enabled = false;
        selectButton->SetText("RACE_LOCKED");
        selectButton->SetTooltip(GetString("RACE_LOCKED_TOOLTIP"), GUI_Tooltip::kButtonDelay);
        // Draw sets the button's enabled flag anew every time, so the lock has to be remembered
        // separately. It is not worked out again during the row's life: a race unlocked meanwhile
        // stays greyed out until the row is rebuilt.
        selectable = false;
    }
    currentCaption = GetString("RACE_CURRENTLY_SELECTED");
    if (race)
        picture.SetTexture(race->logo);
    picture.width = kPictureSize;
    picture.height = kPictureSize;
    background.SetTexture("box_background.jpg");
}

GUI_RaceDetails::~GUI_RaceDetails() = default;

void GUI_RaceDetails::SetRect(float left, float top, float right, float bottom)
{
    // The base call comes first because everything below is placed from rect.
    GUI_WindowBase::SetRect(left, top, right, bottom);
    picture.SetPosition(static_cast<float>(rect.right - 105),
                        static_cast<float>((rect.top + rect.bottom) / 2));
    inner = {rect.left + 10, rect.top + 10, rect.right - 10, rect.bottom - 10};
    if (description)
    {
        // RemoveChildWindow hands over ownership, so the old text window is destroyed at the end
        // of this block, before its replacement is made for the new rectangle.
        std::unique_ptr<GUI_WindowBase> gone = RemoveChildWindow(description);
    }
    description = MakeChildWindow<GUI_TextContainer>();
    // The picture's centre lies 105 from the right edge and half its size is cut to 82. With a
    // right edge of 870 the picture starts at 683, and the text ends 10 before it, at 673.
    const int pictureLeft = rect.right - 105 - static_cast<int>(kPictureSize / 2.0f);
    description->SetText(race ? race->description : std::string(), rect.left + 15, inner.top + 25,
                         pictureLeft - 10, rect.bottom - 40);
}

void GUI_RaceDetails::Select()
{
    // Select is public, so it checks the lock itself and does not count on the button being
    // disabled.
    if (!race || !selectable)
        return;
    SIM_Options& options = GetOptions();
    options.SetChosenRace(race, race->name);
    options.Save();
    // The chooser shows the race too; it reads it again when it is next entered anyway.
    if (GUI_ChooseScenario* chooser = GUI_ChooseScenario::Existing())
        chooser->SetRaceTitle(race->guiname);
    GUI_SoundManager& sound = GetSoundManager();
    sound.PlaySound("data/sounds/gui_accepted.ogg", GUI_SoundManager::kInterfaceBank,
                    sound.GetInterfaceVolume() * sound.GetMasterVolume(), false);
    // This stays the last step: the selector owns this row as a child window, so the row's members
    // must not be used once it is deleted. Only the campaign form closes on a choice; on the race
    // screen the selector stays open.
    GUI_RaceSelector* selector = GUI_RaceSelector::Live();
    if (selector && selector->campaign)
        GetWindowManager().DeleteWindow(selector);
}

void GUI_RaceDetails::Draw()
{
    const float w = static_cast<float>(rect.right - rect.left);
    const float h = static_cast<float>(rect.bottom - rect.top);
    background.width = w;
    background.height = h;
    // Dividing by a fixed 1024 keeps the texture's scale the same for every row size. A row 512
    // wide and 200 high shows half the texture's width and about a fifth of its height, instead of
    // squeezing in the whole image.
    background.SetTextureCoords(0.0f, 0.0f, w / 1024.0f, h / 1024.0f);
    background.SetPosition(GetCentreX(), GetCentreY());
    background.Draw();
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawClientPanel(inner);

    LibTextRenderer& text = GetTextRenderer();
    uint32_t colour = 0xFFC0C0C0;
    if (race && GetOptions().GetChosenRace() == race)
    {
        selectButton->visible = false;
        selectButton->enabled = false;
        text.SetFont("cwfont20.dds", 20.0f);
        text.DrawText(LibTextRenderer::AlignCentre, currentCaption, static_cast<float>(rect.left),
                      static_cast<float>(rect.bottom - 45), 0xFFFFFFFF, w);
        colour = 0xFFFFFFFF;
    }
    else
    {
        // Undoes the hiding above once another race has been chosen, while a locked race stays
        // disabled.
        selectButton->visible = true;
        selectButton->enabled = selectable;
    }
    PlaceElement(*selectButton, rect.left + 20, rect.bottom - 40, rect.left + 180,
                 rect.bottom - 20);
    picture.Draw();
    picture.DrawBoundsOutline(0xFF808080);
    // Has to be set before DrawChildWindows below, which draws the description.
    description->colour = colour;
    DrawButtons();
    text.SetFont("cwfont20.dds", 20.0f);
    text.DrawText(LibTextRenderer::AlignLeft, race ? race->guiname : std::string(),
                  static_cast<float>(rect.left + 15), static_cast<float>(inner.top + 5), colour);
    text.SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    text.Flush();
}
