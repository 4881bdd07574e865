#pragma once
// The practice server's reader of the client's channel switches (42): thirteen pairs, channel 1 to 13 in
// turn, each followed by its state, 1 on and 0 off (channel 9 also 2: the server keeps its own state).
#include <optional>
#include <string>
#include <string_view>

// The log line of a message 42 (which channels are off, or why it is refused); nothing for another type.
std::optional<std::string> ReadChannelSwitches(std::string_view request);
