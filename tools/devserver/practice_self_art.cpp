/*
 * Turns one player's request into a log line and a list of addressed messages; nothing is sent
 * from here. Answer picks the family by the type byte and passes on the message without it, so
 * Creation and Teaching both start reading at the sub-code. Joint moves are the only conversation
 * with memory: the pairs map holds a copy of the same Pair under each player's id, the invitation
 * writes both copies, acceptance marks both, and a decline, a creation or a cancel removes them
 * through EndPair. Teaching keeps no state and only reports sizes or sends fixed data.
 */
#include "devserver/practice_self_art.h"

#include "base/bytes.h"

namespace {

std::string Msg(uint8_t type, uint8_t sub, std::string_view body = {}) {
    std::string m{static_cast<char>(type), static_cast<char>(sub)};
    m.append(body);
    return m;
}

PracticeRelay To(std::string message, std::vector<int32_t> ids) { return {std::move(message), false, std::move(ids)}; }

std::string I32(int32_t v) {
    std::string s;
    bytes::PutU32(s, static_cast<uint32_t>(v));
    return s;
}

std::string U16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}

// A positive character id at the offset; 0 when the body is short or the id is not one.
int32_t IdAt(std::string_view body, size_t at) {
    if (body.size() < at + 4) return 0;
    // The u32 is reinterpreted as signed, so a value with the top bit set turns negative and
    // counts as no id: four 0xFF bytes give -1 and return 0.
    const auto id = static_cast<int32_t>(bytes::GetU32(body, at));
    return id > 0 ? id : 0;
}

}  // namespace

std::string PracticeSelfArt::OpenCreation(uint8_t set) { return Msg(182, 18, std::string(1, static_cast<char>(set))); }

std::vector<std::string> PracticeSelfArt::TeachingData() {
    // Two entries of four bytes, each a pair of u16 values; Teaching counts the saved list in the
    // same entry size.
    std::string list = U16(8001) + U16(30) + U16(8006) + U16(40);
    std::string strengths = U16(10001) + std::string(1, char(22));
    std::string features;
    for (int v : {105, 100, 110, 98, 100, 100, 103, 100, 100, 101}) features.push_back(static_cast<char>(v));
    return {Msg(185, 12, list), Msg(185, 15, "practice master"), Msg(185, 27, strengths), Msg(185, 28, features)};
}

void PracticeSelfArt::EndPair(int32_t id) {
    const auto it = pairs.find(id);
    if (it == pairs.end()) return;
    // The pair has to be copied: the first erase destroys the map node that the iterator points
    // to, and the second erase still needs the partner's id.
    const Pair p = it->second;
    pairs.erase(p.initiator);
    pairs.erase(p.partner);
}

PracticeSelfArtAnswer PracticeSelfArt::Answer(int32_t from, std::string_view message) {
    const uint8_t type = bytes::At(message, 0);
    // Two bytes are the least that works, because Creation and Teaching drop the sub-code with
    // substr(1), which throws on an empty view.
    if (message.size() < 2) return {};
    if (type == 150) return Creation(from, message.substr(1));
    if (type == 153) return Teaching(from, message.substr(1));
    return {};
}

PracticeSelfArtAnswer PracticeSelfArt::Creation(int32_t from, std::string_view body) {
    const uint8_t sub = bytes::At(body, 0);
    const std::string_view rest = body.substr(1);
    PracticeSelfArtAnswer a;
    // Captures the answer by reference and returns a copy. It is called before any relay is filled
    // in, so a refusal carries a log line and no messages.
    auto refused = [&](const char* why) {
        a.log = "self-created art 150/" + std::to_string(sub) + " refused: " + why;
        return a;
    };
    switch (sub) {
    case 4: {  // art u16, group, 4 layers, sound, name
        // Eight fixed bytes (2 + 1 + 4 + 1) and at least one byte of name. A name longer than 14
        // bytes is cut, not refused.
        if (rest.size() < 9) return refused("shorter than 9 bytes");
        const std::string name(rest.substr(8, 14));
        // Taken only after the length check, so a refused request uses up no number. The counter
        // is shared by all players: the first art is 10001, whoever makes it.
        const uint16_t number = nextArt++;
        std::string record = U16(number);
        record.push_back(rest[2]);  // the group is the art's base
        record.push_back(0);
        record.append(rest.substr(3, 5));
        record.append(name);
        a.relays = {To(Msg(182, 4, std::string(1, char(1))), {from}), To(Msg(182, 16, record), {from})};
        a.log = "self-created art " + std::to_string(number) + " made from art " + std::to_string(bytes::GetU16(rest, 0));
        return a;
    }
    case 5: {  // partner u32, basic-art code
        const int32_t partner = IdAt(rest, 0);
        if (partner == 0 || rest.size() < 5 || partner == from) return refused("no partner");
        // Both ids get their own copy, so either player's later request finds the pair by its
        // sender alone.
        pairs[from] = pairs[partner] = Pair{from, partner, bytes::At(rest, 4), false};
        a.relays = {To(Msg(182, 5, I32(from) + std::string(1, char(1))), {partner})};
        a.log = "joint move: " + std::to_string(from) + " invites " + std::to_string(partner);
        return a;
    }
    case 6: {  // inviter u32, answer
        const int32_t inviter = IdAt(rest, 0);
        const auto it = pairs.find(from);
        // The pair is looked up under the answering player, and the inviter named in the request
        // must be the one stored there; an answer to an invitation that has since been replaced is
        // refused.
        if (inviter == 0 || rest.size() < 5 || it == pairs.end() || it->second.initiator != inviter)
            return refused("no invitation from that player");
        // Anything but 1 declines. The pair is dropped and only the inviter is told, with 2 as the
        // result.
        if (bytes::At(rest, 4) != 1) {
            EndPair(from);
            a.relays = {To(Msg(182, 6, I32(from) + std::string(1, char(2))), {inviter})};
            a.log = "joint move declined";
            return a;
        }
        // The practice partner passes both self-challenges at once.
        pairs[inviter].accepted = pairs[from].accepted = true;
        // The inviter's id comes before the accepting player's, and both players receive the
        // identical message. Acceptance was set in both copies above because 150/7 checks the copy
        // of whoever sends it.
        a.relays = {To(Msg(182, 7, std::string{char(2), char(1)} + I32(inviter) + I32(from)), {inviter, from})};
        a.log = "joint move accepted";
        return a;
    }
    case 7: {  // the other side's id, reference art [, name]
        const int32_t other = IdAt(rest, 0);
        const auto it = pairs.find(from);
        // Six bytes cover the id and the u16 reference; whatever follows is the optional name and
        // is forwarded with the reference.
        if (other == 0 || rest.size() < 6 || it == pairs.end() || !it->second.accepted) return refused("no joint move");
        if (other != it->second.initiator && other != it->second.partner) return refused("not the partner");
        a.relays = {To(Msg(182, 8, std::string(rest.substr(4))), {other})};
        a.log = "joint move reference " + std::to_string(bytes::GetU16(rest, 4));
        return a;
    }
    case 8: {  // partner u32, 4 layers, sound
        const int32_t partner = IdAt(rest, 0);
        if (partner == 0 || rest.size() < 9) return refused("shorter than 9 bytes");
        a.relays = {To(Msg(182, 9, I32(from) + I32(partner) + std::string(rest.substr(4, 5))), {from, partner})};
        a.log = "joint preview";
        return a;
    }
    case 9: {
        const auto it = pairs.find(from);
        if (rest.size() < 10 || it == pairs.end()) return refused("no joint move");
        // A copy again, since EndPair removes the entry and the two recipients are read from it
        // afterwards.
        const Pair p = it->second;
        EndPair(from);
        a.relays = {To(Msg(182, 10, std::string(1, char(1))), {p.initiator, p.partner})};
        // The name begins after ten fixed bytes. A request of exactly ten is accepted with an
        // empty name, as substr at the very end is valid.
        a.log = "joint move created: " + std::string(rest.substr(10));
        return a;
    }
    case 10: {
        const auto it = pairs.find(from);
        // Logged before the lookup, so cancelling a creation without a partner is still reported,
        // only with no message to send.
        a.log = "self-created art cancelled";
        if (it == pairs.end()) return a;
        const Pair p = it->second;
        EndPair(from);
        a.relays = {To(Msg(182, 11, std::string(1, char(1))), {p.initiator == from ? p.partner : p.initiator})};
        return a;
    }
    case 12:
        if (rest.size() < 7) return refused("shorter than 7 bytes");
        a.relays = {To(Msg(182, 13, std::string(1, char(1))), {from})};
        a.log = "light of art " + std::to_string(bytes::GetU16(rest, 0)) + " changed";
        return a;
    case 13:
        if (rest.size() != 1 || bytes::At(rest, 0) > 14) return refused("not one basic-art code");
        a.relays = {To(Msg(182, 7, std::string{char(1), char(1)}), {from})};
        a.log = "self-challenge with basic art " + std::to_string(bytes::At(rest, 0)) + " won";
        return a;
    default: return {};
    }
}

PracticeSelfArtAnswer PracticeSelfArt::Teaching(int32_t from, std::string_view body) {
    const uint8_t sub = bytes::At(body, 0);
    const std::string_view rest = body.substr(1);
    PracticeSelfArtAnswer a;
    switch (sub) {
    case 12:
        if (rest.empty() || rest.size() % 4 != 0) a.log = "teaching list malformed: " + std::to_string(rest.size()) + " bytes";
        else a.log = "teaching list: " + std::to_string(rest.size() / 4) + " entries";
        return a;
    case 13: a.log = "teaching introduction: " + std::to_string(rest.size()) + " bytes"; return a;
    case 14:
        // A four-byte art id, then five bytes for each condition: 14 bytes log 2 conditions, and 4
        // bytes alone are well formed with 0.
        if (rest.size() < 4 || (rest.size() - 4) % 5 != 0) a.log = "learning conditions malformed";
        else a.log = "learning conditions of art " + std::to_string(bytes::GetU32(rest, 0)) + ": " + std::to_string((rest.size() - 4) / 5);
        return a;
    case 15:
        for (std::string& m : TeachingData()) a.relays.push_back(To(std::move(m), {from}));
        a.log = "teaching data sent";
        return a;
    case 17:
        a.log = rest.size() == 5 ? "apprentice answer " + std::to_string(bytes::At(rest, 4)) : "apprentice answer malformed";
        return a;
    default: return {};
    }
}
