// Message 160: street and portable stalls, advanced life-skill work, the resource radar, the furnace
// and the repair of advanced equipment.
#include <string>

#include "net/msgsender.h"

// Builds type 160 messages, mostly as a sub-code plus a payload the caller has laid out, joined
// and queued by QueueFixed. This general method accepts sub-codes 1..50, while the named ones fix
// theirs and skip the range test. The work request is put together field by field instead, because
// it needs a sequence number and a closing check byte.
void Tzor_MsgSender::SendStallCommand(uint8_t subCode, std::string_view payload) {
    if (subCode < 1 || subCode > 50) return Refuse("160: sub-code " + std::to_string(subCode) + " outside 1..50");
    QueueFixed({160, subCode}, payload);
}

void Tzor_MsgSender::SendWorkRequest(uint8_t action, uint8_t kind, int32_t a, int32_t b, int32_t c, uint8_t d,
                                     uint8_t subCode) {
    // All three values are tested before NextSequence is called, so a refused request does not ask
    // for a number.
    if (!WordFits(a, "160/4") || !WordFits(b, "160/4") || !WordFits(c, "160/4")) return;
    // Sub-code 0 stands for the usual 4; any other value is sent as given, so 9 gives the lead
    // 160, 9.
    std::string m{char(160), static_cast<char>(subCode == 0 ? 4 : subCode)};
    m += PackDWord(NextSequence());
    m.push_back(static_cast<char>(action));
    m.push_back(static_cast<char>(kind));
    m += PackWord(static_cast<uint16_t>(a));
    m += PackWord(static_cast<uint16_t>(b));
    m += PackWord(static_cast<uint16_t>(c));
    m.push_back(static_cast<char>(d));
    // Has to be added last, as it is computed over everything before it, from the type byte to d.
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}

// Produces the same bytes as SendStallCommand with sub-code 1; the named methods below match it in
// the same way for their own numbers.
void Tzor_MsgSender::SendLifeSkillRequest1(std::string_view payload) { QueueFixed({160, 1}, payload); }
void Tzor_MsgSender::SendRadarRequest(std::string_view payload) { QueueFixed({160, 2}, payload); }
void Tzor_MsgSender::SendLifeSkillRequest3(std::string_view payload) { QueueFixed({160, 3}, payload); }
void Tzor_MsgSender::SendLifeSkillRequest6(std::string_view payload) { QueueFixed({160, 6}, payload); }
void Tzor_MsgSender::SendWorkSiteRequest(std::string_view payload) { QueueFixed({160, 7}, payload); }
void Tzor_MsgSender::SendLifeSkillRequest11(std::string_view payload) { QueueFixed({160, 11}, payload); }
void Tzor_MsgSender::SendRepairRequest12(std::string_view payload) { QueueFixed({160, 12}, payload); }
void Tzor_MsgSender::SendRepairRequest13(std::string_view payload) { QueueFixed({160, 13}, payload); }
void Tzor_MsgSender::SendRepairRequest14(std::string_view payload) { QueueFixed({160, 14}, payload); }
void Tzor_MsgSender::SendRepairRequest15(std::string_view payload) { QueueFixed({160, 15}, payload); }
void Tzor_MsgSender::SendRepairRequest16(std::string_view payload) { QueueFixed({160, 16}, payload); }
void Tzor_MsgSender::SendRepairRequest17(std::string_view payload) { QueueFixed({160, 17}, payload); }
void Tzor_MsgSender::SendFurnaceRequest(int32_t value) {
    // WordFits has already reported the refusal when it returns false, so there is no other
    // branch.
    if (WordFits(value, "160/29")) QueueFixed({160, 29}, PackWord(static_cast<uint16_t>(value)));
}
void Tzor_MsgSender::SendFurnaceOpen() { QueueFixed({160, 30}); }
void Tzor_MsgSender::SendComposeInterrupt() { QueueFixed({160, 31}); }
