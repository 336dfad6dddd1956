#include "online/SIM_OnlineMessage.h"

#include "engine/GTokenizer.h"
#include "online/SIM_Server.h"

#include <string>

namespace
{
// Unquoted fields of the cache lose commas, which would split them when read back.
std::string CleanField(const std::string& field, bool quoted = false)
{
    std::string text = SIM_Server::CleanText(field, SIM_OnlineMessage::kMaxTextLength);
    while (!text.empty() && text.back() == ' ')
    {
        text.pop_back();
    }
    // A quote could not be written back inside the quoted message.
    std::erase(text, '"');
    if (!quoted)
    {
        std::erase(text, ',');
    }
    return text;
}
} // namespace

std::optional<SIM_OnlineMessage> SIM_OnlineMessage::Parse(std::string_view line)
{
    if (!line.starts_with("##"))
    {
        return std::nullopt;
    }
    GTokenizer tokens;
    tokens.Init(line);
    tokens.NextToken();
    const std::string id = tokens.NextString();
    // The id is kept as an int, so at most 9 digits.
    if (!SIM_Server::IsValidId(id) || id.size() > 9)
    {
        return std::nullopt;
    }
    SIM_OnlineMessage message;
    message.id = std::stoi(id);
    message.date = CleanField(tokens.NextString());
    message.secondText = CleanField(tokens.NextString());
    message.sender = CleanField(tokens.NextString());
    message.message = CleanField(tokens.NextString(), true);
    return message;
}

std::string SIM_OnlineMessage::FormatLine() const
{
    return "##," + std::to_string(id) + "," + date + "," + secondText + "," + sender + ",\"" +
           message + "\"\n";
}
