/*
 * Shows a modal row of segments in which one lit segment travels round while work goes on
 * elsewhere. Each Draw measures the time since the previous one and hands it to Advance, so the
 * light moves only while the box is being drawn. The constructor and destructor maintain the live
 * pointer, through which Current and HidePleaseWait find the box.
 */
#include "gui/GUI_PleaseWait.h"

#include "engine/D3DEngine.h"
#include "gui/GUI_WindowManager.h"

namespace
{
GUI_PleaseWait* live = nullptr;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kLight = 0x802020FFu;
constexpr uint32_t kDark = 0x80202020u;
} // namespace

GUI_PleaseWait::GUI_PleaseWait() : GUI_Dialog(false)
{
    live = this;
    SetRect(0, 0, 400, 94);
    CentreOnScreen();
    UpdateClientRect();
    SetTitle("GUI_PLEASEWAIT");
    MakeModal();
    stepTimer_.Start();
    const int L = clientRect.left;
    const int T = clientRect.top;
    const int R = clientRect.right;
    const int B = clientRect.bottom;
    // Segments are whole pixels wide and the remainder is split to centre the row: a client width
    // of 392 gives W = 13 and a left margin of 1.
    const int W = (R - L) / kSegmentCount;
    const int X = L + ((R - L) % kSegmentCount) / 2;
    for (int i = 0; i < kSegmentCount; ++i)
        segments_[static_cast<size_t>(i)] = GRect{X + i * W + 1, T + 3, X + (i + 1) * W - 1, B - 3};
}

GUI_PleaseWait::~GUI_PleaseWait()
{
    // A box destroyed after a newer one was built must not clear the newer one's pointer.
    if (live == this)
        live = nullptr;
}

GUI_PleaseWait* GUI_PleaseWait::Current()
{
    return live;
}

void GUI_PleaseWait::Advance(float elapsedMilliseconds)
{
    sinceStep_ += elapsedMilliseconds;
    if (sinceStep_ <= kStepMilliseconds)
        return;
    currentSegment_ = (currentSegment_ + 1) % kSegmentCount;
    // Excess time is dropped, not carried over: a 100 ms gap still moves one segment.
    sinceStep_ = 0.0f;
}

void GUI_PleaseWait::Draw()
{
    GUI_Dialog::Draw();
    // The timer caps its per-frame step at 36 ms; its total is not capped, so a slow frame
    // (50 ms) still moves the light every frame.
    const double before = stepTimer_.accumulatedTime;
    stepTimer_.Update();
    Advance(static_cast<float>(stepTimer_.accumulatedTime - before));
    D3DEngine& engine = GetD3DEngine();
    engine.DrawFilledRect(
        kBlack, GRect{clientRect.left, clientRect.top, clientRect.right, clientRect.bottom});
    for (int i = 0; i < kSegmentCount; ++i)
        engine.DrawFilledRect(i == currentSegment_ ? kLight : kDark,
                              segments_[static_cast<size_t>(i)]);
}

GUI_PleaseWait* ShowPleaseWait()
{
    HidePleaseWait();
    return GetWindowManager().Open<GUI_PleaseWait>();
}

void HidePleaseWait()
{
    if (live)
        GetWindowManager().DeleteWindow(live);
}
