#pragma once
// The practice server's side of the rest and rename messages: the scripted messages it sends a player
// (a guest chat line, a booking answer, a player search answer, the forced rename prompt and the check
// after a rest), its own reader of the rename request (148/18 and the name) and of the client's check
// reply, which must be the eight bytes of the shared [Codes] RestReplyLow / RestReplyHigh setting. Logs
// name what was judged, never the reply's bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PracticeRestAnswer {
    std::string log;  // empty: not a request of these features
    std::vector<std::string> replies;
};

// The rename (the new name in 181/28 and 181/30 for the player's id, or 181/29 for a taken or bad name)
// and the check reply.
PracticeRestAnswer AnswerRestRequest(int32_t ownId, std::string_view request);
// The scripted messages, in the order they are sent.
std::vector<std::string> PracticeRestScript(int32_t otherId);
// The name the practice world holds taken.
inline constexpr std::string_view PracticeTakenName = "taken";
