/*
 * Shows one tutorial step as a dialog and carries out what its OK button triggers.
 * OpenTutorialWindow closes the earlier tutorial windows, builds the new one from the step and
 * then runs the step's opening script. Each window joins a shared list on construction and leaves
 * it on destruction, and Dismiss checks that list before it follows the address a button hands it.
 * Dismiss deletes the window, resumes a battle the tutorial paused and runs the OK script, in that
 * order.
 */
#include "app/GUI_TutorialWindow.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "app/CInput.h"
#include "app/GUI_Tutorial.h"
#include "app/GUI_TutorialHighlighter.h"
#include "app/SimScript.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"

namespace
{
GOrderedRegistry<GUI_TutorialWindow>& OpenList()
{
    static GOrderedRegistry<GUI_TutorialWindow> windows;
    return windows;
}
} // namespace

const GOrderedRegistry<GUI_TutorialWindow>& GUI_TutorialWindow::OpenWindows()
{
    return OpenList();
}

GUI_TutorialWindow::GUI_TutorialWindow(GUI_TutorialStep* step) : GUI_Dialog(false), step(step)
{
    ReportAssertFailure(step != nullptr, "..\\src\\GUI_Tutorial", 22);
    OpenList().Join(openLink_, this);
    GetTutorial().PauseBattle();
    if (!step)
        return;
    // Over a modal dialog only modal windows hear clicks: the step must be one too, or its OK
    // could never be pressed.
    if (step->modal || !GetWindowManager().ModalWindows().empty())
        MakeModal();
    AddToWindowManager();
    body = step->body;
    scriptOnOk = step->scriptOnOk;
    SetName(step->id);

    float bodyHeight = 0.0f;
    LibTextRenderer& renderer = GetTextRenderer();
    // Measured in the font and size Draw uses. Without a renderer the height stays 0 and the
    // minimum below applies.
    if (renderer.IsInitialised())
    {
        renderer.SetFont("zekton16.dds", 16.0f);
        bodyHeight = renderer.GetWrappedTextHeight(body, 348.0f);
    }
    bodyHeight = std::max(bodyHeight, 80.0f);
    // A body 60 high is raised to 80, which gives a window of 80 + 42 + 35 + 20 = 177.
    const int windowHeight = static_cast<int>(bodyHeight) + 42 + 35 + 20;
    SetSize(static_cast<float>(kWidth), static_cast<float>(windowHeight));
    const ScreenSizeInfo& screen = ScreenSize();
    // A coordinate of -1 centres the window on that axis alone. On a screen 768 high, a window of
    // 177 gets y = 384 - 88 = 296.
    const float x = step->x == -1.0f ? static_cast<float>(screen.width / 2 - kWidth / 2) : step->x;
    const float y =
        step->y == -1.0f ? static_cast<float>(screen.height / 2 - windowHeight / 2) : step->y;
    MoveTo(x, y);
    SetTitleText(step->title);

    if (step->okButton)
    {
        bottomBorder = 40.0f;
        // The button carries this window's address as a plain number, which Dismiss gets back when
        // it is pressed.
        okButton = MakeButton<GUI_ButtonText>(&GUI_TutorialWindow::Dismiss, "TUTORIAL_WINDOW_OK",
                                              reinterpret_cast<intptr_t>(this));
        okButton->SetTooltip(GetString("TUTORIAL_WINDOW_OK_TOOLTIP"), 60);
        okButton->SetRect(static_cast<float>(rect.left + 20), static_cast<float>(rect.bottom - 30),
                          static_cast<float>(rect.right - 20),
                          static_cast<float>(rect.bottom - 10));
        okButton->SetName("tutorialbutton");
    }
    UpdateClientRect();
    // Follows the step, not the window's own modal state: a window made modal only because another
    // modal one is open does not dim the screen.
    dimsScreen = step->modal;
    // The name is the step's id, so a step "intro" sets the flag "tutwin_intro".
    GetUsageMetrics().SetFlag("tutwin_" + GetName(), true);
}

GUI_TutorialWindow::~GUI_TutorialWindow()
{
    // From here on Dismiss no longer finds this address in the list and ignores it.
    openLink_.Leave();
}

bool GUI_TutorialWindow::OnClick(float x, float y)
{
    // The click may press OK, which deletes this window inside the call below. The token outlives
    // the window, so it is asked before any member is read again.
    auto alive = AliveToken();
    const bool taken = GUI_WindowBase::OnClick(x, y);
    if (!*alive)
        return true;
    // A modal window also takes clicks that hit nothing in it, so they go no further.
    return taken || modal;
}

void GUI_TutorialWindow::Draw()
{
    if (!visible)
        return;
    D3DEngine& engine = GetD3DEngine();
    if (dimsScreen)
    {
        engine.SetTexture(nullptr);
        const ScreenSizeInfo& screen = ScreenSize();
        engine.DrawFilledRect(kDimColour, GRect{0, 0, screen.width, screen.height});
    }
    GetTutorialHighlighter().Update();
    if (okButton)
    {
        // Placed anew on each draw, so the button follows the window when its rectangle changes.
        okButton->SetRect(static_cast<float>(rect.left + 20), static_cast<float>(rect.bottom - 30),
                          static_cast<float>(rect.right - 20),
                          static_cast<float>(rect.bottom - 10));
    }
    GUI_Dialog::Draw();
    DrawBox(GUI_BattleTextures::kDialogClient, 32.0f, 1.0f, true, clientRect.left, clientRect.top,
            clientRect.right, clientRect.bottom);
    DrawInterlace(clientRect.left, clientRect.top, clientRect.right, clientRect.bottom);
    LibTextRenderer& renderer = GetTextRenderer();
    if (renderer.IsInitialised())
    {
        renderer.SetFont("zekton16.dds", 16.0f);
        renderer.DrawWrappedText(
            body, static_cast<float>(clientRect.left + 10), static_cast<float>(clientRect.top),
            static_cast<float>(clientRect.right - clientRect.left - 20), 0xFFFFFFFF);
        renderer.Flush();
    }
    if (dimsScreen)
    {
        CInput& input = GetInput();
        // CInput::Update clears both fields, so the claim is renewed with each draw.
        input.mouseTaken = true;
        input.windowUnderMouse = this;
    }
}

void GUI_TutorialWindow::Dismiss(intptr_t windowWord)
{
    auto* window = reinterpret_cast<GUI_TutorialWindow*>(windowWord);
    // The word may name a window that is gone: compare it, never follow it.
    if (!OpenList().Contains(window))
        return;
    // Copied first, because the window that holds it is deleted on the next line.
    const std::string script = window->scriptOnOk;
    GetWindowManager().DeleteWindow(window);
    GUI_Tutorial& tutorial = GetTutorial();
    // Only a pause the tutorial made itself is lifted, and only if the battle is still paused.
    if (tutorial.pausedTheBattle)
    {
        tutorial.pausedTheBattle = false;
        GUI_Tutorial::BattleHooks& battle = GUI_Tutorial::Battle().Get();
        if (battle.BattleIsPaused())
            battle.ResumeBattle();
    }
    // Runs last, so a pause caused by a window the script opens is not undone by the resume above.
    if (!script.empty())
        GetSimScript().Run(script);
}

GUI_TutorialWindow* OpenTutorialWindow(GUI_TutorialStep* step)
{
    if (!step)
        return nullptr;
    step->opened = true;
    // Windows closed this way do not pass through Dismiss: their OK scripts do not run and the
    // battle is not resumed here.
    CloseTutorialWindows();
    GUI_TutorialWindow* window = GetWindowManager().Open<GUI_TutorialWindow>(step);
    // The open script runs once the manager owns the window, so a script that closes or
    // replaces it finds it in place.
    if (!step->scriptOnOpen.empty())
        GetSimScript().Run(step->scriptOnOpen);
    return window;
}

void CloseTutorialWindows()
{
    // A window deleted meanwhile (a child of another, say) is skipped by the walk.
    OpenList().ForEach([](GUI_TutorialWindow* window) { GetWindowManager().DeleteWindow(window); });
}

bool PressTutorialOk()
{
    // The result tells the caller whether there was a window to dismiss.
    if (OpenList().empty())
        return false;
    GUI_TutorialWindow::Dismiss(reinterpret_cast<intptr_t>(OpenList().front()));
    return true;
}
