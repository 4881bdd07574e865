#pragma once
// The conversions between the system's code page and the GBK the client keeps inside, for the
// system's own boxes and captions.
#include <cstdint>
#include <string>
#include <string_view>

// 1 when the system locale is Chinese simplified (or names no language); set at start, settable.
extern uint8_t IsSimplifiedSystem;

// GBK unchanged on a simplified system; else traditional characters in Big5, for the system's own
// boxes and captions.
std::string ToDisplayText(std::string_view gbk);
inline std::string ToDisplayPChar(std::string_view gbk) { return ToDisplayText(gbk); }
// A date-time (days since 1899-12-30, time of day as the fraction) as the system's short date and
// time ("2026-3-2 9:05:03"; the time is left out at midnight), always GBK.
std::string DateTimeToDisplayText(double dateTime);
// A plain message box with the text.
void ShowMessageText(std::string_view gbk);
