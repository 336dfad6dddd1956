/*
 * Takes a typed name, asks the server for it and stores it once it is accepted. SubmittableName is
 * the one test of a typed name: Draw uses it to enable the button and Submit to decide what is
 * sent. Submit records the answer in accepted, refused and statusText, which StatusColour and Draw
 * read on the next frame.
 */
#include "online/GUI_LoginNameWindow.h"

#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "online/SIM_Server.h"
#include "online/StatusColours.h"

namespace
{
constexpr uint32_t kWaitingColour = 0x80FFFFFFu;
} // namespace

GUI_LoginNameWindow::GUI_LoginNameWindow(SIM_Server& server) : GUI_Dialog(false), server_(server)
{
    const float left = static_cast<float>(ScreenSize().width / 2 - 350);
    SetRect(left, 240.0f, left + 700.0f, 400.0f);
    UpdateClientRect();
    // A name stored earlier counts as accepted at once, without a request to the server.
    accepted = server_.IsUserNameStored() ? 1 : 0;
    SetTitle("INTERNET_USERNAME");
    nameField = MakeChildWindow<GUI_TextEditWindow>(server_.ReadUserName(),
                                                    static_cast<uint32_t>(kMaxNameLength));
    nameField->SetRect(static_cast<float>(rect.left + 20), static_cast<float>(rect.bottom - 97),
                       static_cast<float>(rect.right - 200), static_cast<float>(rect.bottom - 74));
    submitButton = MakeButton<GUI_ButtonText>(
        [this](intptr_t)
        {
            // The callback holds a bare pointer to this window, so it acts only while this window
            // is the open one.
            if (Live() == this)
                Submit();
        },
        "INTERNET_SUBMIT_NAME", 0);
    submitButton->SetTooltip(GetString("TOOLTIP_SUBMIT_USERNAME"), GUI_Tooltip::kButtonDelay);
    submitButton->SetRect(
        static_cast<float>(nameField->rect.right + 10), static_cast<float>(nameField->rect.top),
        static_cast<float>(rect.right - 20), static_cast<float>(nameField->rect.top + 20));
    // The dialog draws its buttons before the frame box; ours come after it.
    drawButtons = false;
    UpdateStatusText();
}

// Blanks inside the name stay: "  Ann Lee " gives "Ann Lee". The length is tested after trimming
// and counts bytes, so a character stored in several bytes uses up several of the 128.
std::optional<std::string> GUI_LoginNameWindow::SubmittableName(const std::string& typed)
{
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const std::size_t last = typed.find_last_not_of(' ');
    std::string name = typed.substr(first, last - first + 1);
    if (name.size() > kMaxNameLength)
        return std::nullopt;
    // Read as unsigned, since bytes from 0x80 up would be negative in a signed char and fail the
    // test for control characters.
    for (unsigned char c : name)
    {
        if (c < 0x20 || c == 0x7F)
            return std::nullopt;
    }
    return name;
}

void GUI_LoginNameWindow::UpdateStatusText()
{
    statusText =
        GetString(accepted == 1 ? "INTERNET_USERNAME_ACCEPTED" : "INTERNET_USERNAME_NOTSET");
}

uint32_t GUI_LoginNameWindow::StatusColour() const
{
    if (accepted == 1)
        return kAnswerTakenColour;
    // A name the server refused, or a server that could not be reached, is an error to read;
    // the invitation to choose a name is not.
    return refused ? kAnswerRefusedColour : kWaitingColour;
}

// Returns without touching the status when the text isn't submittable. The request is made in this
// call, so the outcome is known when it returns.
void GUI_LoginNameWindow::Submit()
{
    const std::optional<std::string> name = SubmittableName(nameField->GetText());
    if (!name)
        return;
    // A refusal must show this answer's words, never an earlier request's.
    server_.ClearServerMessage();
    if (server_.ApplyUserName(*name))
    {
        accepted = 1;
        refused = false;
        server_.WriteUserName(*name);
        // Shows the trimmed name, which is what was sent and stored.
        nameField->SetText(*name);
        UpdateStatusText();
        return;
    }
    // A refusal withdraws an earlier acceptance in this window, though the name stored before
    // isn't overwritten here. GUI_LoginScreen reads accepted to enable its challenges button.
    accepted = 0;
    refused = true;
    // An empty message is taken to mean that no answer came; the server's own words are cleaned
    // and limited to kMaxStatusLength.
    const std::string message = server_.GetServerMessage();
    statusText = message.empty() ? GetString("INTERNET_USERNAME_NOSERVER")
                                 : SIM_Server::CleanText(message, kMaxStatusLength);
}

void GUI_LoginNameWindow::Draw()
{
    if (!visible)
        return;
    // Worked out afresh each frame, so the button follows the typing without a change event from
    // the field.
    submitButton->enabled = SubmittableName(nameField->GetText()).has_value();
    GUI_Dialog::Draw();
    UpdateClientRect();
    DrawClientPanel(clientRect);
    DrawButtons();
    DrawChildWindows();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignCentre, statusText, static_cast<float>(rect.left),
                  static_cast<float>(nameField->rect.bottom + 5), StatusColour(),
                  static_cast<float>(width));
    text.Flush();
}
