#pragma once
#include <string>

// The support address of the error-report mail.
inline constexpr const char* kSupportMailAddress = "support@veltrane.invalid";

// Opens a file or web address with the desktop; failures are logged, not shown.
bool OpenWithShell(const std::string& target);
// Opens a pre-addressed mail with the last assertion report as its body.
void OpenBugReportMail();
// The mail link OpenBugReportMail opens, with every field percent-encoded.
std::string MakeBugReportMailLink(const std::string& body);
