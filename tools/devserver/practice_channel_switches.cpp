#include "devserver/practice_channel_switches.h"

std::optional<std::string> ReadChannelSwitches(std::string_view request) {
    if (request.empty() || static_cast<uint8_t>(request[0]) != 42) return std::nullopt;
    constexpr size_t Channels = 13;
    if (request.size() != 1 + 2 * Channels)
        return "channel switches refused: " + std::to_string(request.size()) + " bytes, not 27";
    std::string off;
    for (size_t c = 1; c <= Channels; ++c) {
        const auto channel = static_cast<uint8_t>(request[2 * c - 1]), state = static_cast<uint8_t>(request[2 * c]);
        // Channel 9 may come as 2 after the options load: the server keeps that one in a state of its own.
        if (channel != c || state > (c == 9 ? 2 : 1)) return "channel switches refused: pair " + std::to_string(c) + " reads " +
                                              std::to_string(channel) + "/" + std::to_string(state);
        if (state == 0) off += (off.empty() ? "" : ",") + std::to_string(c);
    }
    return "channel switches: off " + (off.empty() ? std::string("none") : off);
}
