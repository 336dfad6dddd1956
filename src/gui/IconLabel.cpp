#include "gui/IconLabel.h"

#include <vector>

#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"

namespace
{
constexpr float kLabelSize = 11.0f;
constexpr int kLineHeight = 12;
} // namespace

int DrawIconLabel(const std::string& name, int left, int right, int bottom, int maxLines)
{
    LibTextRenderer& text = GetTextRenderer();
    if (name.empty() || maxLines < 1 || !text.IsInitialised())
        return bottom;
    text.SetFont("zekton16.dds", kLabelSize);
    const float width = static_cast<float>(right - left);
    std::vector<std::string> lines;
    std::string rest = name;
    while (!rest.empty() && static_cast<int>(lines.size()) < maxLines)
    {
        std::string line = rest;
        text.SplitLine(rest, width, line);
        lines.push_back(line);
    }
    if (!rest.empty())
    {
        lines.back() += " " + rest;
        text.TruncateText(width, lines.back());
    }
    const int count = static_cast<int>(lines.size());
    const GRect box{left, bottom - kLineHeight * count - 2, right, bottom};
    GetD3DEngine().DrawFilledRect(0xDC000000u, box);
    float y = static_cast<float>(box.top - 3);
    for (const std::string& line : lines)
    {
        text.DrawText(LibTextRenderer::AlignCentre, line, static_cast<float>(box.left), y,
                      0xFFFFFFFFu, width);
        y += static_cast<float>(kLineHeight);
    }
    text.SetFont("zekton16.dds", 16.0f);
    return box.top;
}
