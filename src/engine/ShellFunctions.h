#pragma once
#include <string>

#include "engine/GDesktopOpener.h"

// The support address of the error-report mail.
inline constexpr const char* kSupportMailAddress = "support@veltrane.invalid";

// Hands a file, web address or mail link to the desktop (DesktopOpener), which polls its opener
// every frame, calls the outcome when it ends and logs what became of it.
void OpenWithShell(const std::string& target, GDesktopOpener::Outcome outcome);
// Opens a pre-addressed mail with the last assertion report as its body; when no mail
// program takes it, a message box says where the report is kept.
void OpenBugReportMail();
// The mail link OpenBugReportMail opens, with every field percent-encoded.
std::string MakeBugReportMailLink(const std::string& body);
