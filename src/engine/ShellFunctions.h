#pragma once
#include <string>

// The support address of the error-report mail.
inline constexpr const char* kSupportMailAddress = "support@veltrane.invalid";

// Opens a pre-addressed mail with the last assertion report as its body; when no mail
// program takes it, a message box says where the report is kept.
void OpenBugReportMail();
// The mail link OpenBugReportMail opens, with every field percent-encoded.
std::string MakeBugReportMailLink(const std::string& body);
