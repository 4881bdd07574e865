#pragma once
// The practice server's reader of a board-game table being left: [152][190] with the table number and 3,
// and the closing notice [152][22] with 5 and 0. It reads them itself, so the client's faults show.
#include <optional>
#include <string>

// A log line for either message, nothing for any other.
std::optional<std::string> ReadTableLeave(const std::string& message);
