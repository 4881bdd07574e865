#pragma once
// Hands a web address to the desktop's own browser. The game process never shows remote pages itself.
#include <string>
#include <string_view>

namespace platform {

// Starts the desktop's opener with the address as its one argument (no shell sees it). Only https
// addresses without blanks or control bytes are handed over; false, with the reason in error, when the
// address is refused or the opener cannot be started.
bool OpenInSystemBrowser(std::string_view url, std::string* error = nullptr);

}  // namespace platform
