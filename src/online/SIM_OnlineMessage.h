#pragma once
#include <optional>
#include <string>
#include <string_view>

// One message from another player: "##,id,date,second text,sender,message" in the
// server's answer and in the cache, the message in double quotes so it may hold commas.
struct SIM_OnlineMessage
{
    static constexpr std::size_t kMaxTextLength = 500;

    // Empty unless the line begins "##" and carries an id of 1 to 9 digits. Texts come back
    // free of control characters and within kMaxTextLength.
    static std::optional<SIM_OnlineMessage> Parse(std::string_view line);
    // The line as the cache holds it, line break included; Parse reads it back the same.
    std::string FormatLine() const;

    int id = 0;
    std::string sender;
    std::string secondText;
    std::string message;
    std::string date;
};
