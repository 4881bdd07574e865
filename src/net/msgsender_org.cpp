// Organisation requests: founding, leadership, members, ranks, funds, rules, diplomacy and the
// headquarters bidding.
#include <utility>

#include "net/msgsender.h"
#include "net/netcommon.h"

namespace {
// Lays out the type, the id in four bytes and then the text, which has no length and so runs to
// the end of the message. The cast would turn -1 into 0xFFFFFFFF, so callers must refuse negative
// ids first.
std::string OrgIdMessage(uint8_t type, int32_t id, std::string_view text = {}) {
    std::string m(1, static_cast<char>(type));
    m += PackDWord(static_cast<uint32_t>(id));
    m.append(text);
    return m;
}
} // namespace

void Tzor_MsgSender::SendNominateLeader(int32_t playerId) {
    if (playerId < 0) return Refuse("68: negative id");
    Queue(OrgIdMessage(68, playerId));
}

// The name is everything after the type byte, with no length and no limit tested here.
void Tzor_MsgSender::SendFoundOrg(std::string_view name) {
    std::string m(1, char(69));
    m.append(name);
    Queue(std::move(m));
}

void Tzor_MsgSender::SendAbdicate(int32_t playerId) {
    if (playerId < 0) return Refuse("71: negative id");
    Queue(OrgIdMessage(71, playerId));
}

// Differs from SendOrgDonate just in the sub-code, 1 against 2, so swapping them would reverse the
// direction of the money. An amount of 0 passes both.
void Tzor_MsgSender::SendOrgWithdraw(int32_t amount) {
    if (amount < 0) return Refuse("73/1: negative amount");
    Queue(std::string{char(73), char(1)} + PackDWord(static_cast<uint32_t>(amount)));
}

void Tzor_MsgSender::SendOrgDonate(int32_t amount) {
    if (amount < 0) return Refuse("73/2: negative amount");
    Queue(std::string{char(73), char(2)} + PackDWord(static_cast<uint32_t>(amount)));
}

void Tzor_MsgSender::SendRecruitMember(int32_t playerId) {
    if (playerId < 0) return Refuse("78: negative id");
    Queue(OrgIdMessage(78, playerId));
}

void Tzor_MsgSender::SendExpelMember(int32_t playerId, std::string_view name) {
    if (playerId < 0) return Refuse("80: negative id");
    Queue(OrgIdMessage(80, playerId, name));
}

void Tzor_MsgSender::SendOrgRuleRequest(uint8_t code) {
    if (code < 1 || code > 4) return Refuse("81: code outside 1..4");
    Queue(std::string{char(81), static_cast<char>(code)});
}

void Tzor_MsgSender::SendLeaderRecall(uint8_t code) {
    if (code < 1 || code > 2) return Refuse("82: code outside 1..2");
    Queue(std::string{char(82), static_cast<char>(code)});
}

// The rank stands between the id and the name, so the name is appended here and not handed to
// OrgIdMessage, which would put it before the rank.
void Tzor_MsgSender::SendAppointRank(int32_t playerId, uint8_t rank, std::string_view name) {
    if (playerId < 0) return Refuse("72: negative id");
    std::string m = OrgIdMessage(72, playerId);
    m.push_back(static_cast<char>(rank));
    m.append(name);
    Queue(std::move(m));
}

void Tzor_MsgSender::SendGrantTitle(int32_t playerId, std::string_view title) {
    if (playerId < 0) return Refuse("77: negative id");
    Queue(OrgIdMessage(77, playerId, title));
}

// Here the answer comes before the id, the reverse of the OrgIdMessage layout, so the message is
// built by hand.
void Tzor_MsgSender::SendJoinOrgAnswer(uint8_t answer, int32_t inviterId) {
    if (inviterId < 0) return Refuse("79: negative id");
    std::string m{char(79), static_cast<char>(answer)};
    m += PackDWord(static_cast<uint32_t>(inviterId));
    Queue(std::move(m));
}

// Sends all 15 entries, empty ones included, each as number, length and text. With "ab" as the
// first entry, the message starts 70, 1, 2, 'a', 'b'. An empty entry takes two bytes, so 15 empty
// ones make 31 bytes.
void Tzor_MsgSender::SendOrgRules(const std::array<std::string, 15>& entries) {
    // All lengths are tested before building, since each must fit its one length byte.
    for (const std::string& e : entries)
        if (e.size() > 255) return Refuse("70: rule text does not fit");
    std::string m(1, char(70));
    for (size_t i = 0; i < entries.size(); ++i) {
        // Numbers on the wire start at 1, while the array starts at 0.
        m.push_back(static_cast<char>(i + 1));
        m.push_back(static_cast<char>(entries[i].size()));
        m += entries[i];
    }
    Queue(std::move(m));
}

void Tzor_MsgSender::SendOrgInfoRequest() { Queue(std::string(1, char(140))); }

void Tzor_MsgSender::SendOrgDiplomacy(uint8_t action, std::string_view orgName) {
    if (action < 1 || action > 5) return Refuse("136: action outside 1..5");
    std::string m{char(136), static_cast<char>(action)};
    m.append(orgName);
    Queue(std::move(m));
}

void Tzor_MsgSender::SendOrgMailAll() { Queue(std::string(1, char(84))); }

// Sub-code 1 sends just the value and ignores the amount. Sub-code 2 takes a slot from 0 to 9 and
// a bid above zero.
void Tzor_MsgSender::SendOrgRequest(uint8_t subCode, uint8_t value, int32_t amount) {
    if (subCode == 1) return Queue(std::string{char(146), char(1), static_cast<char>(value)});
    if (subCode != 2) return Refuse("146: sub-code outside 1..2");
    if (value > 9 || amount <= 0) return Refuse("146/2: slot or bid out of range");
    std::string m{char(146), char(2), static_cast<char>(value)};
    // The bid travels in 64 bits, low half first. As amount is a positive 32-bit number, the high
    // half is 0 here: a bid of 500 goes out as the two values 500 and 0.
    const uint64_t bid = static_cast<uint64_t>(static_cast<int64_t>(amount));
    m += PackDWord(static_cast<uint32_t>(bid)) + PackDWord(static_cast<uint32_t>(bid >> 32));
    Queue(std::move(m));
}
