/*
 * Judges a rename or a check reply, and builds a fixed run of scripted messages. AnswerRestRequest
 * tries the check reply first, by length and first byte, and then the rename; anything else
 * returns an empty log. Replies are handed back to the caller, and nothing here remembers a name
 * that was accepted.
 */
#include "devserver/practice_rest.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/settings.h"
#include "platform/codepage.h"

namespace {

std::string RestCheckReply() {
    const SharedKeys& k = TheSharedKeys();
    std::string reply;
    bytes::PutLE(reply, k.restReplyLow, 4);
    bytes::PutLE(reply, k.restReplyHigh, 4);
    return reply;
}

// A name the server takes: 1..16 bytes, no control bytes or blanks, double-byte characters whole, not
// the system's own name.
bool NameAcceptable(std::string_view name) {
    if (name.empty() || name.size() > 16) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto b = static_cast<uint8_t>(name[i]);
        if (b <= 32) return false;
        // A byte from 0x80 up takes the next one with it unjudged, so a name ending in half a
        // character is refused.
        if (b >= 0x80 && ++i >= name.size()) return false;
    }
    return name != platform::Utf8ToGbk("系统");
}

std::string Message181(uint8_t sub, std::string_view rest = {}) {
    return std::string{char(181), static_cast<char>(sub)} + std::string(rest);
}

}  // namespace

PracticeRestAnswer AnswerRestRequest(int32_t ownId, std::string_view request) {
    PracticeRestAnswer a;
    // Length and first byte decide that this is a check reply, so one that goes wrong further on
    // is still logged as differing.
    if (request.size() == 8 && request.substr(0, 1) == RestCheckReply().substr(0, 1)) {
        a.log = request == RestCheckReply() ? "rest check reply: matched" : "rest check reply: differs";
        return a;
    }
    if (request.size() < 2 || bytes::At(request, 0) != 148 || bytes::At(request, 1) != 18) return a;
    const std::string_view name = request.substr(2);
    if (!NameAcceptable(name) || name == PracticeTakenName) {
        a.log = "rename refused, " + std::to_string(name.size()) + " bytes";
        a.replies = {Message181(29)};
        return a;
    }
    a.log = "rename accepted, " + std::to_string(name.size()) + " bytes";
    std::string id;
    bytes::PutI32(id, ownId);
    a.replies = {Message181(28), Message181(30, id + std::string(name))};
    return a;
}

std::vector<std::string> PracticeRestScript(int32_t otherId) {
    std::string guest{char(199), 0};
    bytes::PutI32(guest, 0);
    guest += platform::Utf8ToGbk("欢迎来到练习场");
    std::string search{char(190), 17};
    bytes::PutI32(search, otherId);
    bytes::PutU16(search, 9520);
    bytes::PutI32(search, 120);
    bytes::PutI32(search, 80);
    // Braces make {7, 1} the two bytes 7 and 1, not a run of seven characters.
    return {guest, Message181(12, std::string{7, 1}), search, Message181(33), Message181(31)};
}
