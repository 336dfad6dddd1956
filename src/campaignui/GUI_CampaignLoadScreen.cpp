/*
 * Reads a challenge's history answer into rows and a creator name and draws them as a centred
 * panel. LoadHistory asks the installed source for a file, ReadHistoryFile parses it, and Draw
 * shows what was stored. Texts are filtered and clipped while reading, so Draw uses them as they
 * are. The panel's place is fixed at construction from the screen size of that moment.
 */
#include "campaignui/GUI_CampaignLoadScreen.h"

#include <fstream>

#include "campaignui/GUI_CampaignBackdrop.h"
#include "campaignui/GUI_CampaignHistorySource.h"
#include "engine/Colours.h"
#include "engine/ErrorFunctions.h"
#include "engine/GTokenizer.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"

namespace
{
constexpr float kPanelWidth = 800.0f;
constexpr float kPanelHeight = 512.0f;
} // namespace

GUI_CampaignLoadScreen::GUI_CampaignLoadScreen()
{
    const ScreenSizeInfo screen = ScreenSize();
    const float cx = static_cast<float>(screen.width / 2);
    const float cy = static_cast<float>(screen.height / 2);
    backdrop_.SetTexture("box_background.jpg");
    backdrop_.width = kPanelWidth;
    backdrop_.height = kPanelHeight;
    backdrop_.SetPosition(cx, cy);
    backdrop_.SetTextureCoords(0.0f, 0.0f, 0.78125f, 0.5f);
    border_.SetTexture("border_depth.dds");
    border_.width = kPanelWidth;
    border_.height = kPanelHeight;
    border_.SetPosition(cx, cy);
    // The sprites are placed by their centre, the text area by its corners. On a 1920 by 1080
    // screen the panel starts at 560, 284, and the text area, 20 in from each side, runs from 580,
    // 304 to 1340, 776.
    const int left = static_cast<int>(cx - kPanelWidth / 2);
    const int top = static_cast<int>(cy - kPanelHeight / 2);
    textRect_ = {left + 20, top + 20, left + static_cast<int>(kPanelWidth) - 20,
                 top + static_cast<int>(kPanelHeight) - 20};
    creatorCaption_ = GetString("CAMPAIGN_LOADSCREEN_CREATOR");
    attemptorsCaption_ = GetString("CAMPAIGN_LOADSCREEN_ATTEMPTORS");
    outcomeCaption_ = GetString("CAMPAIGN_LOADSCREEN_OUTCOME");
    historyCaption_ = GetString("CAMPAIGN_LOADSCREEN_HISTORY");
}

std::string GUI_CampaignLoadScreen::CleanText(const std::string& text, std::size_t maxLength)
{
    std::string clean;
    for (const char raw : text)
    {
        // Compared as unsigned: where char is signed, bytes from 0x80 up would be negative and be
        // dropped as control characters.
        const auto c = static_cast<unsigned char>(raw);
        if (c < 0x20 || c == 0x7F)
            continue;
        // The limit counts the bytes kept, so dropped control characters do not use it up.
        if (clean.size() >= maxLength)
            break;
        clean.push_back(raw);
    }
    return clean;
}

void GUI_CampaignLoadScreen::LoadHistory(const std::string& challengeId)
{
    // Cleared before the request, so a failure does not leave the rows of an earlier challenge on
    // the panel.
    ClearHistory();
    std::string answerPath;
    if (!CampaignHistorySourceHook()->FetchCampaignChallengeHistory(challengeId, answerPath))
        return;
    ReadHistoryFile(answerPath);
}

void GUI_CampaignLoadScreen::ReadHistoryFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file.is_open())
    {
        LogWarning("GUI_CampaignLoadScreen", 0, "Failed to open challenge history file");
        return;
    }
    std::string line;
    while (std::getline(file, line))
    {
        // The excess of a long line is discarded and not read as a line of its own.
        if (line.size() > kMaxLine)
            line.resize(kMaxLine);
        if (line.starts_with("##"))
        {
            // Skips the row but goes on reading, because the creator line may come after the last
            // row that fits.
            if (rows_.size() >= kMaxRows)
                continue;
            GTokenizer fields;
            fields.Init(line);
            // Steps over the "##" mark. The outcome comes before the name: "##,won,Ann" gives
            // outcome "won" and attemptor "Ann".
            fields.NextToken();
            Row row;
            row.outcome = CleanText(fields.NextToken(), kMaxOutcome);
            row.attemptor = CleanText(fields.NextToken(), kMaxName);
            rows_.push_back(std::move(row));
        }
        else if (line.find("#creator") != std::string::npos)
        {
            // Reached only by lines that do not start with "##", so a row mentioning "#creator"
            // stays a row. If there are several creator lines, the last one counts.
            GTokenizer fields;
            fields.Init(line);
            fields.NextToken();
            creator_ = CleanText(fields.NextToken(), kMaxName);
        }
    }
}

void GUI_CampaignLoadScreen::DrawCampaignBackdrop()
{
    GetCampaignBackdrop().Draw();
}

void GUI_CampaignLoadScreen::Draw()
{
    DrawCampaignBackdrop();
    backdrop_.Draw();
    border_.Draw();
    const GUIRect& r = textRect_;
    DrawClientPanel(r);
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
        return;
    text.SetFont("zekton16.dds", 16.0f);
    const auto fl = [](int v) { return static_cast<float>(v); };
    text.DrawText(LibTextRenderer::AlignLeft, creatorCaption_, fl(r.left + 10), fl(r.top + 10),
                  kWhite);
    // Starts 200 from the right edge and is 190 wide, so the text ends 10 inside the edge, as the
    // outcome column does.
    text.DrawText(LibTextRenderer::AlignRight, creator_, fl(r.right - 200), fl(r.top + 10), kWhite,
                  190.0f);
    text.DrawText(LibTextRenderer::AlignCentre, historyCaption_, fl(r.left), fl(r.top + 40), kWhite,
                  fl(r.right - r.left));
    text.DrawText(LibTextRenderer::AlignLeft, attemptorsCaption_, fl(r.left + 10), fl(r.top + 70),
                  kWhite);
    text.DrawText(LibTextRenderer::AlignRight, outcomeCaption_, fl(r.right - 200), fl(r.top + 70),
                  kWhite, 190.0f);
    int y = r.top + 90;
    for (const Row& row : rows_)
    {
        // y stops growing once it reaches the limit, so all later rows are skipped too. The area
        // is 472 high and rows start at 90 with a step of 20, so 19 rows are drawn, the last at
        // 450.
        if (y >= r.bottom - 20)
            continue;
        text.DrawText(LibTextRenderer::AlignLeft, row.attemptor, fl(r.left + 10), fl(y), kWhite);
        text.DrawText(LibTextRenderer::AlignRight, row.outcome, fl(r.right - 200), fl(y), kWhite,
                      190.0f);
        y += 20;
    }
    text.Flush();
}

GUI_CampaignLoadScreen& GetCampaignLoadScreen()
{
    // Built at the first call, so the screen size and the string table must be ready by then.
    static GUI_CampaignLoadScreen screen;
    return screen;
}
