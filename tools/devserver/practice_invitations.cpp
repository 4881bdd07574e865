/*
 * Hands out wedding invitation cards, delivers them to guests and answers the nursery's visit
 * list. The number of cards a player holds lives in cards_: Give and Chat add to it, Invite takes
 * from it. The visit answer uses fixed children and touches no state. A nullopt means the message
 * is not one this handler reads, while an answer with only a log means it was recognised and
 * refused. Nothing is sent here: an answer lists the messages for the sender and for the others.
 */
#include "devserver/practice_invitations.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "base/bytes.h"
#include "base/gbk.h"

namespace {

// One length byte, then the name's bytes, which is the layout ReadPracticeInvitationNames reads:
// "Bao" becomes 3, B, a, o. No count goes in front, so an empty list adds nothing.
std::string PiNameList(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += static_cast<char>(n.size()) + n;
    return out;
}

// The wedding record a guest's card shows: the last quarter of the thirtieth of the twelfth month,
// the sender as the booker, a sword, a hat and a pill to draw.
std::string PiWeddingRecord(const std::string& booker) {
    std::string r;
    // The clock has 96 units to a day and 2880 (30 days) to a month. Elapsed days and months are
    // counted, so the thirtieth gives 29 and the twelfth month 11, and 72 of 96 opens the day's
    // last quarter: 2784 + 31680 + 72 = 34536.
    bytes::PutI32(r, 96 * 29 + 2880 * 11 + 72);
    const std::string name = booker.substr(0, 16);
    r += static_cast<char>(name.size());
    r += name;
    // Fixed width: 4 clock bytes, 1 length byte and 16 for the name make 21, so the items start at
    // offset 21 however short the name is.
    r.resize(21, '\0');
    for (uint16_t item : {11001, 12001, 31001}) {
        bytes::PutU16(r, item);
        bytes::PutU16(r, 0);
        bytes::PutU8(r, 1);
    }
    return r;
}

std::string PiCardsMessage(uint8_t type, int32_t n) {
    std::string m(1, static_cast<char>(type));
    bytes::PutU16(m, PracticeInvitationCard);
    bytes::PutU16(m, 0);
    bytes::PutU8(m, 1);
    bytes::PutU8(m, static_cast<uint8_t>(n));
    return m;
}

std::string PiChild(uint16_t id, uint8_t gender, uint8_t stage, uint8_t fatherIntimacy, uint8_t motherIntimacy,
                    const std::string& name) {
    std::string r;
    bytes::PutU16(r, id);
    bytes::PutU8(r, 1);  // the mother keeps the child
    bytes::PutU8(r, gender);
    bytes::PutU8(r, stage);
    bytes::PutU8(r, 0);
    // One year of 34560 units (12 months of 2880), two months, four days and 17 units, 40721 in
    // all.
    bytes::PutI32(r, 34560 + 2880 * 2 + 96 * 4 + 17);
    for (const std::string& n : {name, std::string("Dad"), std::string("Mum")}) {
        r += static_cast<char>(n.size());
        r += n;
        // Pads the name to 16 bytes. The size already includes the name, so "Bao" gets 13 zeros. A
        // name over 16 bytes would be cut here while its length byte kept the larger value, so
        // callers must pass short ones.
        r.resize(r.size() + 16 - n.size(), '\0');
    }
    bytes::PutU8(r, fatherIntimacy);
    bytes::PutU8(r, motherIntimacy);
    return r;
}

// Shifting writes the lowest byte first whatever the machine's own byte order.
void PiPutDate(std::string& out, double v) {
    const auto bits = std::bit_cast<uint64_t>(v);
    for (int k = 0; k < 8; ++k) out += static_cast<char>((bits >> (8 * k)) & 0xFF);
}

}  // namespace

std::optional<std::vector<std::string>> ReadPracticeInvitationNames(std::string_view text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        const size_t n = static_cast<uint8_t>(text[at]);
        // Checked before the substr, which would silently shorten a cut name. For 3, B, a, o the
        // sum 0 + 1 + 3 equals the size 4 and passes; without the o it fails. One bad entry
        // rejects the whole list, but an empty text gives an empty list.
        if (n > 16 || at + 1 + n > text.size()) return std::nullopt;
        out.emplace_back(text.substr(at + 1, n));
        at += 1 + n;
    }
    return out;
}

int32_t PracticeInvitations::Cards(int32_t id) const {
    const auto it = cards_.find(id);
    return it == cards_.end() ? 0 : it->second;
}

std::string PracticeInvitations::Give(int32_t id, int32_t n) {
    // The clamped number goes into both the count and the message, so the two agree: 0 becomes 1
    // and 80 becomes 50.
    n = std::clamp(n, 1, 50);
    cards_[id] += n;
    return PiCardsMessage(119, n);
}

std::optional<PracticeInvitationAnswer> PracticeInvitations::Chat(int32_t ownId, std::string_view message) {
    const size_t at = message.find("/invitecards");
    if (at == std::string_view::npos) return std::nullopt;
    const std::string line(message.substr(at));
    unsigned n = 0;
    char tail = 0;
    PracticeInvitationAnswer a;
    // The %c must find nothing, so a result of 1 means the number ended the line. "/invitecards
    // 5x" gives 2 and is refused, as is the bare command, which reads no number.
    if (std::sscanf(line.c_str(), "/invitecards %u%c", &n, &tail) != 1 || n < 1 || n > 50) {
        a.log = "invitation cards refused: /invitecards <1..50>";
        return a;
    }
    a.toSender.push_back(Give(ownId, static_cast<int32_t>(n)));
    a.log = "invitation cards given: " + std::to_string(n) + " -> " + bytes::Hex(a.toSender.back());
    return a;
}

std::optional<PracticeInvitationAnswer> PracticeInvitations::Invite(const Player& sender, const std::string& message,
                                                                   const std::vector<Player>& online) {
    if (message.size() < 2 || static_cast<uint8_t>(message[0]) != 138 || message[1] != 4) return std::nullopt;
    PracticeInvitationAnswer a;
    a.log = "invitations " + bytes::Hex(message);
    const auto names = ReadPracticeInvitationNames(std::string_view(message).substr(2));
    if (!names) {
        a.log += ": refused, a name cut short or longer than 16 bytes";
        return a;
    }
    std::vector<std::string> delivered, failed;
    int32_t& cards = cards_[sender.id];
    for (const std::string& name : *names) {
        const auto to = std::find_if(online.begin(), online.end(), [&](const Player& p) { return p.name == name; });
        // The count falls inside the loop, so names are served in order: with 2 cards and three
        // guests online, the third name fails. A name listed twice costs two cards.
        if (to == online.end() || to->id == sender.id || cards <= 0) {
            failed.push_back(name);
            continue;
        }
        --cards;
        delivered.push_back(name);
        a.toOthers.emplace_back(to->id, std::string{char(174), char(10)} + PiWeddingRecord(sender.name));
    }
    if (!delivered.empty()) {
        a.toSender.push_back(PiCardsMessage(11, static_cast<int32_t>(delivered.size())));
        a.toSender.push_back(std::string{char(174), char(4), char(1)} + PiNameList(delivered));
    }
    // Also sent when nothing was delivered and nothing failed, so a request without names still
    // gets a 174/4 reply.
    if (!failed.empty() || delivered.empty()) a.toSender.push_back(std::string{char(174), char(4), char(0)} + PiNameList(failed));
    a.log += ": " + std::to_string(delivered.size()) + " delivered, " + std::to_string(failed.size()) +
             " not, cards left " + std::to_string(cards);
    for (const std::string& m : a.toSender) a.log += "; to sender " + bytes::Hex(m);
    for (const auto& [id, m] : a.toOthers) a.log += "; to " + std::to_string(id) + " " + bytes::Hex(m);
    return a;
}

std::optional<PracticeInvitationAnswer> AnswerPracticeVisitRequest(const std::string& message) {
    if (message.size() < 2 || static_cast<uint8_t>(message[0]) != 164 || message[1] != 6) return std::nullopt;
    PracticeInvitationAnswer a;
    std::string list{char(191), char(67), char(3)};
    list += PiChild(11, 1, 1, 8, 12, "Bao");
    list += PiChild(12, 2, 3, 16, 16, "Mei");
    list += PiChild(13, 1, 5, 16, 16, "Long");
    std::string times{char(191), char(84), char(1)};
    // The id must be that of a child in the list above; 11 is the first.
    bytes::PutU16(times, 11);
    PiPutDate(times, 46082.5);  // 2026-03-01 12:00
    PiPutDate(times, 0);
    a.toSender = {list, times};
    a.log = "visit list " + bytes::Hex(message);
    for (const std::string& m : a.toSender) a.log += "; answer " + bytes::Hex(m);
    return a;
}
