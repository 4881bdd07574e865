// Chests thrown open, fireworks and a marriage notice on the practice server.
#include "devserver/practice_shows.h"

#include <algorithm>
#include <cstdio>

#include "base/bytes.h"
#include "devserver/practice_festival.h"

namespace {

std::string PshHex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace

// The chat request's text ends with the command; the first byte is the channel (2..4: say, team, all).
bool PracticeSaidCommand(std::string_view request, std::string_view command) {
    while (!request.empty() && request.back() == '\0') request.remove_suffix(1);
    if (request.empty()) return false;
    const auto channel = static_cast<uint8_t>(request[0]);
    return channel >= 2 && channel <= 4 && request.size() > command.size() && request.ends_with(command);
}

const std::vector<PracticeChestItem>& PracticeChestItems() {
    // the mineral water, a bread and a lamp of the data kit's item table
    static const std::vector<PracticeChestItem> items = {
        {31129, 1, 0, 40, 0}, {31128, 1, 0, -40, 20}, {31129, 2, 0, 0, 40}};
    return items;
}

PracticeShowAnswer AnswerShowCommand(std::string_view request, int32_t ownId, int32_t partnerId, uint16_t x,
                                     uint16_t y) {
    PracticeShowAnswer a;
    if (PracticeSaidCommand(request, PracticeChestCommand)) {
        const std::string m = PracticeChestThrown(x, y);
        a.messages.push_back(m);
    } else if (PracticeSaidCommand(request, PracticeFireworksCommand)) {
        // a single burst 60 pixels right of the speaker (burst kind 2, colour kind 3), then a full show
        std::string burst{char(177), char(1)};
        bytes::PutU32(burst, static_cast<uint32_t>(x + 60));
        bytes::PutU32(burst, y);
        bytes::PutU8(burst, 2);
        bytes::PutU8(burst, 3);
        a.messages.push_back(burst);
        a.messages.push_back(std::string{char(177), char(4)});
    } else if (PracticeSaidCommand(request, PracticeWeddingCommand)) {
        std::string m{char(174), char(6)};
        bytes::PutU32(m, static_cast<uint32_t>(ownId));
        bytes::PutU32(m, static_cast<uint32_t>(partnerId));
        a.messages.push_back(m);
    } else {
        return a;
    }
    for (const std::string& m : a.messages) a.log += (a.log.empty() ? "show sent: " : " | ") + PshHex(m);
    return a;
}
