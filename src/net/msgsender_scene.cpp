// Walking-group places, scene services and confirmations, the option switch, mail and small panel
// requests.
#include <utility>

#include "net/msgsender.h"
#include "net/netcommon.h"

namespace {
// A group holds up to six members besides its leader, who is not listed among them.
constexpr size_t MaxGroupMembers = 6;

// Appends entry by entry, so when a negative id is met m already holds the members before it; both
// callers then drop the string. The count is tested first, so a list of seven returns false with m
// untouched. An empty list returns true and adds nothing.
bool PutMembers(std::string& m, const std::vector<Tzor_MsgSender::GroupMember>& members) {
    if (members.size() > MaxGroupMembers) return false;
    for (const auto& g : members) {
        if (g.id < 0) return false;
        m += PackDWord(static_cast<uint32_t>(g.id)) + PackWord(g.x) + PackWord(g.y);
    }
    return true;
}

// Puts the entries behind the type byte as they are, with no count in front: type 66 with entries
// 3 and 7 gives the bytes 66, 3, 7, and an empty list gives the type byte alone.
std::string Bytes(uint8_t type, const std::vector<uint8_t>& entries) {
    std::string m(1, static_cast<char>(type));
    m.append(entries.begin(), entries.end());
    return m;
}
} // namespace

void Tzor_MsgSender::SendGroupFormation(const std::vector<GroupMember>& members) {
    std::string m(1, char(46));
    if (!PutMembers(m, members)) return Refuse("46: member does not fit");
    Queue(std::move(m));
}

void Tzor_MsgSender::SendGroupSceneChange(uint16_t map, uint8_t direction, const std::vector<GroupMember>& members) {
    // The members are packed into their own string first, so that a refusal comes before
    // NextSequence is called for a message that is never queued.
    std::string entries;
    if (!PutMembers(entries, members)) return Refuse("47: member does not fit");
    std::string m(1, char(47));
    m += PackDWord(NextSequence()) + PackWord(map);
    m.push_back(static_cast<char>(direction));
    // The check byte covers type, sequence, map and direction. The member entries are joined on
    // afterwards and stay outside it.
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(m + entries);
}

void Tzor_MsgSender::SendOptionValue(uint8_t code, uint8_t value) {
    Queue(std::string{char(36), static_cast<char>(code), static_cast<char>(value)});
}

void Tzor_MsgSender::SendNpcAction(uint16_t actionCode) {
    std::string m = char(9) + PackWord(actionCode) + PackDWord(NextSequence());
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendSceneConfirm() {
    // The braces make a string of the two bytes 87 and 1; round brackets would make 87 copies of
    // the second byte.
    std::string m{char(87), char(1)};
    m += PackDWord(NextSequence());
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendRestEnd() {
    std::string m{char(87), char(2)};
    m += PackDWord(NextSequence());
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendBillboardOpen() { Queue(std::string{char(86), char(1)}); }
void Tzor_MsgSender::SendBillboardRequest(uint8_t code) { Queue(std::string{char(86), static_cast<char>(code)}); }
void Tzor_MsgSender::SendService59() { Queue(std::string(1, char(59))); }
void Tzor_MsgSender::SendShopReady() { Queue(std::string(1, char(43))); }
void Tzor_MsgSender::SendActionResultAck() { Queue(std::string(1, char(114))); }

void Tzor_MsgSender::SendChallengeAnswer(uint8_t answer, int32_t challengerId) {
    if (challengerId < 0) return Refuse("49: negative id");
    Queue(std::string{char(49), static_cast<char>(answer)} + PackDWord(static_cast<uint32_t>(challengerId)));
}

void Tzor_MsgSender::SendEvaluate(int32_t target) {
    if (target < 0) return Refuse("102: negative id");
    Queue(char(102) + PackDWord(static_cast<uint32_t>(target)));
}

void Tzor_MsgSender::SendMail(const std::vector<std::string>& recipients, std::string_view text) {
    if (recipients.size() > 255) return Refuse("55/255: too many recipients");
    // The recipient count travels in one byte, hence the limit of 255 above.
    std::string m{char(55), char(255), static_cast<char>(recipients.size())};
    for (const std::string& name : recipients) {
        // The length is counted in bytes, not characters. A name that is too long refuses the
        // whole mail, since nothing has been queued yet.
        if (name.size() > 255) return Refuse("55/255: name does not fit");
        m.push_back(static_cast<char>(name.size()));
        m += name;
    }
    // The text carries no length of its own, so it has to come last and runs to the end of the
    // message.
    m.append(text);
    Queue(std::move(m));
}

void Tzor_MsgSender::SendOrgMail(std::string_view text) { Queue(std::string(1, char(85)).append(text)); }
void Tzor_MsgSender::SendMailMarks(const std::vector<uint8_t>& marked) { Queue(Bytes(66, marked)); }
void Tzor_MsgSender::SendListChoice(const std::vector<uint8_t>& entries) { Queue(Bytes(58, entries)); }
void Tzor_MsgSender::SendBirdRequest() { Queue(std::string(1, char(56))); }
