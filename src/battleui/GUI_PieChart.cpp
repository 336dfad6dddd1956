/*
 * Draws a pie as triangle fans around a centre in screen coordinates. SetUp places it and starts
 * the opening sweep, and AddSegment stores wedges in whole degrees, each with its tooltip text
 * already made. Draw, not Update, advances the opening time; only once open_ is set do the
 * segments appear and does Update test the mouse against them. Restart closes the pie again but
 * keeps its segments.
 */
#include "battleui/GUI_PieChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GVertex.h"
#include "engine/LibTextRenderer.h"
#include "engine/MathFunctions.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_Tooltip.h"
#include "platform/GfxDevice.h"

namespace
{
constexpr float kOpeningMs = 800.0f;
constexpr uint32_t kDiscColour = 0x78B4B4B4u;

} // namespace

GUI_PieChart::GUI_PieChart() = default;
// The segments own GUI_Tooltip objects, which the header only declares, so the destructor has to
// be compiled here.
GUI_PieChart::~GUI_PieChart() = default;

void GUI_PieChart::SetUp(float radius, const std::string& titleKey, float centreX, float centreY)
{
    radius_ = radius;
    centreX_ = centreX;
    centreY_ = centreY;
    title_ = GetString(titleKey);
    // The square around the disc, with 30 pixels more at the top for the title.
    SetRect(centreX - radius, centreY - radius - 30.0f, centreX + radius, centreY + radius);
    Restart();
}

void GUI_PieChart::AddSegment(int series, int start, int end, uint32_t colour,
                              const std::string& name)
{
    VLT_ASSERT(start < 361 && end < 361);
    auto segment = std::make_unique<Segment>();
    segment->series = series;
    segment->start = start;
    segment->end = end;
    // The caller's alpha is dropped for a fixed one: 0x80FF0000 becomes 0xF5FF0000.
    segment->colour = (colour & 0x00FFFFFFu) | 0xF5000000u;
    // The part of the full circle in percent: 90 to 180 gives 25.00.
    const float share = static_cast<float>(end - start) / 360.0f * 100.0f;
    segment->tooltip =
        std::make_unique<GUI_Tooltip>(FormatText("%s (%.2f%%)", name.c_str(), share), 60);
    segments_.push_back(std::move(segment));
}

void GUI_PieChart::ClearSegments()
{
    segments_.clear();
}

void GUI_PieChart::Restart()
{
    open_ = false;
    openingTimer_.Start();
    openingMs_ = 0.0f;
}

void GUI_PieChart::Update()
{
    CInput& input = GetInput();
    const float dx = input.MouseX() - centreX_;
    const float dy = input.MouseY() - centreY_;
    if (open_ && dx * dx + dy * dy <= radius_ * radius_)
    {
        // The arguments are swapped and dy negated so that 0 is up and angles grow clockwise, as
        // in DrawFan. A mouse straight left of the centre gives -90, which becomes 270 below.
        float bearing = std::atan2(dx, -dy) * 180.0f / std::numbers::pi_v<float>;
        if (bearing < 0.0f)
        {
            bearing += 360.0f;
        }
        for (const auto& segment : segments_)
        {
            // Both ends are excluded, so a mouse exactly on the border of two adjoining segments
            // raises neither tooltip.
            if (bearing > static_cast<float>(segment->start) &&
                bearing < static_cast<float>(segment->end))
            {
                segment->tooltip->CheckDelay();
            }
        }
    }
    GUI_WindowBase::Update();
}

void GUI_PieChart::DrawFan(int start, int end, uint32_t colour)
{
    std::vector<GVertex> vertices;
    // The centre plus one rim point per degree, both ends included: 0 to 90 makes 92 vertices,
    // drawn as 90 triangles.
    vertices.reserve(static_cast<std::size_t>(end - start + 2));
    vertices.push_back({centreX_, centreY_, 0.0f, 1.0f, colour, 0.0f, 0.0f});
    for (int a = start; a <= end; ++a)
    {
        const float r = DegreesToRadians(static_cast<float>(a));
        // Screen y grows downwards, hence the minus: 0 degrees lies straight above the centre and
        // 90 to its right.
        vertices.push_back({centreX_ + radius_ * std::sin(r), centreY_ - radius_ * std::cos(r),
                            0.0f, 1.0f, colour, 0.0f, 0.0f});
    }
    // A segment with equal start and end has just the centre and one rim point, which makes no
    // triangle.
    if (vertices.size() < 3)
    {
        return;
    }
    D3DEngine& engine = GetD3DEngine();
    engine.SetTexture(nullptr);
    platform::GfxDevice* device = engine.Device();
    if (device == nullptr)
    {
        return;
    }
    device->SetVertexFormat(platform::VertexFormat::Textured);
    device->DrawPrimitiveUP(platform::PrimitiveType::TriangleFan,
                            static_cast<int>(vertices.size()) - 2, vertices.data(),
                            sizeof(GVertex));
}

void GUI_PieChart::Draw()
{
    // The draw that passes the limit already shows the segments, because open_ is tested again
    // below.
    if (!open_)
    {
        openingTimer_.Update();
        openingMs_ += openingTimer_.elapsed;
        if (openingMs_ > kOpeningMs)
        {
            open_ = true;
        }
    }
    if (!open_)
    {
        // At 400 ms the sweep is 180 and the fan ends at 177 degrees. Skipping sweeps up to 4
        // keeps the fan's end at 1 or more.
        const float sweep = std::clamp(openingMs_ / kOpeningMs, 0.0f, 1.0f) * 360.0f;
        if (sweep > 4.0f)
        {
            platform::GfxDevice* device = GetD3DEngine().Device();
            if (device != nullptr)
            {
                // The fill mode stays set on the device, so it goes back to solid at once;
                // otherwise whatever is drawn next would be wireframe too.
                device->SetFillMode(platform::FillMode::Wireframe);
                DrawFan(0, static_cast<int>(sweep) - 3, kDiscColour);
                device->SetFillMode(platform::FillMode::Solid);
            }
        }
    }
    else
    {
        if (segments_.empty())
        {
            // An empty pie says so rather than leaving a blank.
            LibTextRenderer& text = GetTextRenderer();
            text.SetFont("zekton16.dds", 16.0f);
            text.DrawText(LibTextRenderer::AlignCentre, GetString("PIE_CHART_EMPTY"),
                          centreX_ - radius_, centreY_ - 8.0f, 0xFFA0A0A0u, 2.0f * radius_);
            text.Flush();
        }
        for (const auto& segment : segments_)
        {
            DrawFan(segment->start, segment->end, segment->colour);
        }
        // A second pass, so that no later wedge is painted over a tooltip.
        for (const auto& segment : segments_)
        {
            segment->tooltip->Draw();
        }
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignCentre, title_, centreX_ - radius_,
                  centreY_ - radius_ - 30.0f, 0xFFFFFFFFu, 2.0f * radius_);
    text.Flush();
}
