/*
 * Turns chat commands into event messages and plays one challenge through from sending to a seated
 * game. Chat stores each challenge under the challenged player; Answer accepts a reply only if it
 * matches that entry, then fills table, which /table needs to find the speaker and the other
 * player. The remaining commands answer the speaker alone and leave no state behind.
 */
#include "devserver/practice_lobby.h"

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_chat.h"

namespace {

constexpr uint8_t EventType = 50;

std::string Ev(uint8_t sub) { return std::string{char(EventType), static_cast<char>(sub)}; }

// A length byte and the text in a field of `width` bytes.
std::string Field(const std::string& text, size_t width) {
    // At most width - 1 bytes of text fit beside the length byte, so "1+1=?" fills a field of 6
    // exactly; the padding keeps later fields at fixed offsets.
    std::string f(1, static_cast<char>(std::min(text.size(), width - 1)));
    f += text.substr(0, width - 1);
    f.resize(width, '\0');
    return f;
}

// The text of a chat request (type, channel, then the text), without trailing zeros.
std::string_view ChatText(std::string_view request) {
    while (!request.empty() && request.back() == '\0') request.remove_suffix(1);
    return request.size() > 2 ? request.substr(2) : std::string_view();
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The game record of 153 bytes: the creator's game with the players in places 1, 2, ... (camps 1, 2).
std::string GameRecord(const std::vector<int32_t>& players) {
    // Needs at least one player, since front() is taken as the creator. Size: 6 bytes of head, 33
    // of names, 2 of counts and 16 places of 7 bytes make 153.
    std::string r{char(0), char(0)};
    bytes::PutI32(r, players.front());
    r += Field("practice", 16) + Field("arena", 17);
    r += static_cast<char>(players.size());
    r += char(16);
    for (size_t k = 0; k < 16; ++k) {
        bytes::PutI32(r, k < players.size() ? players[k] : 0);
        r += static_cast<char>(k % 2 + 1);
        r += std::string(2, '\0');
    }
    return r;
}

}  // namespace

std::vector<PracticeRelay> PracticeLobby::Chat(int32_t senderId, std::string_view chatRequest,
                                               const std::vector<int32_t>& others) {
    const uint8_t type = bytes::At(chatRequest, 0);
    if (type < 2 || type > 4) return {};
    const std::string_view text = ChatText(chatRequest);
    std::vector<PracticeRelay> out;
    if (EndsWith(text, "/challenge")) {
        for (int32_t id : others) {
            // A newer challenge replaces the one a player already had, so only the latest
            // challenger can be answered.
            challenges[id] = senderId;
            out.push_back({PlayerRecordMessage(senderId), false, {id}});
            std::string m = Ev(0);
            bytes::PutI32(m, senderId);
            out.push_back({m, false, {id}});
        }
    } else if (const size_t at = text.find("/table "); at != std::string_view::npos) {
        // A speaker not in table gets nothing; before any accepted challenge that is everybody.
        if (std::find(table.begin(), table.end(), senderId) == table.end()) return {};
        std::string m = Ev(62);
        bytes::PutI32(m, senderId);
        m += char(2);
        m += text.substr(at + 7);
        std::vector<int32_t> to;
        for (int32_t id : table)
            if (id != senderId) to.push_back(id);
        out.push_back({m, false, to});
    } else if (EndsWith(text, "/quiz")) {
        std::string m = Ev(12) + Field("1+1=?", 6);
        for (const char* answer : {"1", "2", "3", "4"}) m += Field(answer, 2);
        out.push_back({m, false, {senderId}});
    } else if (EndsWith(text, "/famous")) {
        std::string m = Ev(33) + char(1);
        bytes::PutU16(m, 300);
        for (int32_t id : others) {
            bytes::PutI32(m, id);
            m += char(1);
        }
        out.push_back({m, false, {senderId}});
    } else if (EndsWith(text, "/topup")) {
        std::string m{char(146), char(0)};
        bytes::PutI32(m, 500);
        // The length of PRACTICE, which must change with the text.
        bytes::PutU16(m, 8);
        m += "PRACTICE";
        out.push_back({m, false, {senderId}});
    }
    return out;
}

std::vector<PracticeRelay> PracticeLobby::Answer(int32_t senderId, std::string_view request) {
    // Its own reader: exactly type 49, the answer byte and the challenger's id.
    if (request.size() != 6 || bytes::At(request, 0) != 49) return {};
    const uint8_t answer = bytes::At(request, 1);
    const int32_t challenger = bytes::GetI32(request, 2);
    const auto it = challenges.find(senderId);
    // A wrong choice or challenger leaves the pending challenge in place; either valid answer
    // removes it, so a repeat finds nothing.
    if ((answer != 1 && answer != 2) || it == challenges.end() || it->second != challenger) return {};
    challenges.erase(it);
    answersRead.emplace_back(request);
    if (answer == 2) return {};
    // Set before the messages are built: GameRecord reads it, and all three go to its players. A
    // new game replaces the old one.
    table = {challenger, senderId};
    std::string list = Ev(57);
    bytes::PutU16(list, 1);
    bytes::PutI32(list, challenger);
    list += Field("practice", 16) + Field("arena", 17) + char(2) + char(16);
    std::string joined = Ev(48);
    bytes::PutI32(joined, senderId);
    joined += char(2);
    return {{list, false, table}, {Ev(47) + GameRecord(table), false, table}, {joined, false, table}};
}
