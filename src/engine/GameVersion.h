#pragma once

// Shown in the debug-log banner, assertion reports, the main menu and campaign logs.
inline constexpr const char* kGameVersionText = "Full 1.61 Preview";
// Sent by the update check.
inline constexpr int kGameVersionNumber = 161;
