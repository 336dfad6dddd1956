#include "tutorial/GUI_TutorialWindow.h"

#include <algorithm>
#include <cstdint>

#include "app/APP_UsageMetrics.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_TimedNotice.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialHighlighter.h"
#include "tutorial/SimScript.h"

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
    if (renderer.IsInitialised())
    {
        renderer.SetFont("zekton16.dds", 16.0f);
        bodyHeight = renderer.GetWrappedTextHeight(body, 348.0f);
    }
    bodyHeight = std::max(bodyHeight, 80.0f);
    const int windowHeight = static_cast<int>(bodyHeight) + 42 + 35 + 20;
    SetSize(static_cast<float>(kWidth), static_cast<float>(windowHeight));
    const ScreenSizeInfo& screen = ScreenSize();
    const float x = step->x == -1.0f ? static_cast<float>(screen.width / 2 - kWidth / 2) : step->x;
    const float y =
        step->y == -1.0f ? static_cast<float>(screen.height / 2 - windowHeight / 2) : step->y;
    MoveTo(x, y);
    SetTitleText(step->title);

    if (step->okButton)
    {
        bottomBorder = 40.0f;
        okButton =
            MakeButton<GUI_ButtonText>([this](intptr_t) { Dismiss(); }, "TUTORIAL_WINDOW_OK", 0);
        okButton->SetTooltip(GetString("TUTORIAL_WINDOW_OK_TOOLTIP"), 60);
        PlaceOkButton();
        okButton->SetName("tutorialbutton");
    }
    UpdateClientRect();
    dimsScreen = step->modal;
    GetUsageMetrics().SetFlag("tutwin_" + GetName(), true);
}

GUI_TutorialWindow::~GUI_TutorialWindow()
{
    openLink_.Leave();
}

bool GUI_TutorialWindow::OnClick(float x, float y)
{
    auto alive = AliveToken();
    const bool taken = GUI_WindowBase::OnClick(x, y);
    if (!*alive)
        return true;
    // A modal step takes every click; a step made modal only to be heard over a modal dialog
    // lets the clicks beside it through to that dialog (the summary's OK it talks about).
    return taken || dimsScreen;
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
    PlaceOkButton();
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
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
        input.mouseTaken = true;
        input.windowUnderMouse = this;
    }
}

void GUI_TutorialWindow::Dismiss()
{
    // The window is gone after this line: its script is kept aside first.
    const std::string script = scriptOnOk;
    GetWindowManager().DeleteWindow(this);
    GUI_Tutorial& tutorial = GetTutorial();
    if (tutorial.pausedTheBattle)
    {
        tutorial.pausedTheBattle = false;
        GUI_Tutorial::BattleHooks& battle = GUI_Tutorial::Battle().Get();
        if (battle.BattleIsPaused())
            battle.ResumeBattle();
    }
    if (!script.empty())
        GetSimScript().Run(script);
}

namespace
{
constexpr int kPlaceStep = 8; // the grid of corners tried, in pixels
constexpr int kClearance = 6; // room kept between the window and what it must not cover

std::int64_t OverlapArea(const GRect& a, const GRect& b)
{
    const std::int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const std::int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}
} // namespace

std::vector<GRect> GUI_TutorialWindow::KeepClearAreas(const GUI_TutorialWindow* self)
{
    std::vector<GRect> areas;
    for (const auto& frame : GetTutorialHighlighter().frames)
    {
        // The window itself, and its OK button, move with it.
        const GRect& area = frame->area;
        const auto isRect = [&area](const GUIRect& r)
        {
            return area.left == r.left && area.top == r.top && area.right == r.right &&
                   area.bottom == r.bottom;
        };
        const bool own = self != nullptr &&
                         (isRect(self->rect) || (self->okButton && isRect(self->okButton->rect)));
        if (!own)
            areas.push_back(area);
    }
    // A notice showing says why the player's last move went as it did: the step that came
    // with it is read beside it, not over it.
    for (const GRect& band : GUI_TimedNotice::ShownBands())
        areas.push_back(band);
    const ScreenSizeInfo& screen = ScreenSize();
    const std::int64_t screenArea = static_cast<std::int64_t>(screen.width) * screen.height;
    for (GUI_WindowBase* window : GetWindowManager().ModalWindows())
    {
        if (window == self || dynamic_cast<GUI_TutorialWindow*>(window) != nullptr ||
            !window->visible)
            continue;
        // A modal window over half the screen or more is the screen's own page (the race
        // choice, say), which a step explains from on top; smaller ones are boxes to keep off.
        const std::int64_t area = static_cast<std::int64_t>(window->width) * window->height;
        if (2 * area >= screenArea)
            continue;
        areas.push_back(
            {window->rect.left, window->rect.top, window->rect.right, window->rect.bottom});
        // A dialog's title says what it is: where the step cannot stand clear of the dialog,
        // covering its title counts twice, so the step covers an edge of its body instead.
        if (const auto* dialog = dynamic_cast<const GUI_Dialog*>(window))
        {
            areas.push_back({window->rect.left, window->rect.top, window->rect.right,
                             window->rect.top + static_cast<int>(dialog->topBorder)});
        }
    }
    return areas;
}

GRect GUI_TutorialWindow::ChoosePlace(int wantedLeft, int wantedTop, int windowWidth,
                                      int windowHeight, int screenWidth, int screenHeight,
                                      const std::vector<GRect>& areas)
{
    const int maxLeft = std::max(0, screenWidth - windowWidth);
    const int maxTop = std::max(0, screenHeight - windowHeight);
    const int left0 = std::clamp(wantedLeft, 0, maxLeft);
    const int top0 = std::clamp(wantedTop, 0, maxTop);
    // A place is clear when the window, with some room around it, covers no area; places
    // that are not are ranked by how much of the areas the window itself covers.
    const auto covered = [&](int left, int top)
    {
        const GRect box{left, top, left + windowWidth, top + windowHeight};
        const GRect roomy{left - kClearance, top - kClearance, left + windowWidth + kClearance,
                          top + windowHeight + kClearance};
        std::int64_t total = 0;
        bool clear = true;
        for (const GRect& area : areas)
        {
            total += OverlapArea(box, area);
            clear = clear && OverlapArea(roomy, area) == 0;
        }
        return clear ? std::int64_t{0} : total + 1;
    };
    GRect best{left0, top0, left0 + windowWidth, top0 + windowHeight};
    std::int64_t bestCover = covered(left0, top0);
    if (bestCover == 0)
        return best;
    std::int64_t bestDistance = 0;
    // The corners tried, judged by what they cover first and by their distance from the
    // wanted corner next: the wanted corner's own lines and the lines just clear of each
    // area's edges (so that a window moved off an area stands right beside it), then a grid
    // over the whole screen, its far edges included.
    std::vector<int> lefts{left0};
    std::vector<int> tops{top0};
    for (const GRect& area : areas)
    {
        lefts.push_back(area.right + kClearance);
        lefts.push_back(area.left - kClearance - windowWidth);
        tops.push_back(area.bottom + kClearance);
        tops.push_back(area.top - kClearance - windowHeight);
    }
    for (int left = 0; left < maxLeft; left += kPlaceStep)
        lefts.push_back(left);
    lefts.push_back(maxLeft);
    for (int top = 0; top < maxTop; top += kPlaceStep)
        tops.push_back(top);
    tops.push_back(maxTop);
    const auto onScreen = [](std::vector<int>& lines, int highest)
    { std::erase_if(lines, [highest](int line) { return line < 0 || line > highest; }); };
    onScreen(lefts, maxLeft);
    onScreen(tops, maxTop);
    for (int top : tops)
    {
        for (int left : lefts)
        {
            const std::int64_t cover = covered(left, top);
            const std::int64_t dx = left - left0;
            const std::int64_t dy = top - top0;
            const std::int64_t distance = dx * dx + dy * dy;
            if (cover < bestCover || (cover == bestCover && distance < bestDistance))
            {
                best = {left, top, left + windowWidth, top + windowHeight};
                bestCover = cover;
                bestDistance = distance;
            }
        }
    }
    return best;
}

void GUI_TutorialWindow::PlaceClear()
{
    const ScreenSizeInfo& screen = ScreenSize();
    const GRect place = ChoosePlace(rect.left, rect.top, width, height, screen.width, screen.height,
                                    KeepClearAreas(this));
    if (place.left != rect.left || place.top != rect.top)
    {
        MoveTo(static_cast<float>(place.left), static_cast<float>(place.top));
        UpdateClientRect();
        PlaceOkButton();
    }
}

void GUI_TutorialWindow::PlaceOkButton()
{
    if (!okButton)
        return;
    okButton->SetRect(static_cast<float>(rect.left + 20), static_cast<float>(rect.bottom - 30),
                      static_cast<float>(rect.right - 20), static_cast<float>(rect.bottom - 10));
}

GUI_TutorialWindow* OpenTutorialWindow(GUI_TutorialStep* step)
{
    if (!step)
        return nullptr;
    step->opened = true;
    CloseTutorialWindows();
    GUI_TutorialWindow* window = GetWindowManager().Open<GUI_TutorialWindow>(step);
    // The open script runs once the manager owns the window, so a script that closes or
    // replaces it finds it in place.
    if (!step->scriptOnOpen.empty())
        GetSimScript().Run(step->scriptOnOpen);
    // The script may have closed the window (it replaced it by another step's).
    if (OpenList().Contains(window))
        window->PlaceClear();
    return window;
}

void CloseTutorialWindows()
{
    // A window deleted meanwhile (a child of another, say) is skipped by the walk.
    OpenList().ForEach([](GUI_TutorialWindow* window) { GetWindowManager().DeleteWindow(window); });
}

bool PressTutorialOk()
{
    if (OpenList().empty())
        return false;
    OpenList().front()->Dismiss();
    return true;
}
