// The event-script engine's reports (107 for a finished event, 111 for one step) and the four
// confirmations of message 87. Each carries a sequence value and a check byte; 107 and 111 also carry
// the byte sum of what follows their checksum, so the server can tell a genuine step.
#include <cstdint>
#include <string>

#include "net/msgsender.h"
#include "net/netcommon.h"

namespace {
uint32_t EventsByteSum(std::string_view body) {
    uint32_t sum = 0;
    for (char c : body) sum += static_cast<uint8_t>(c);
    return sum;
}

bool EventsListFits(const std::vector<int32_t>& list) {
    for (int32_t v : list)
        if (v < 0 || v > 0xFFFF) return false;
    return true;
}
}  // namespace

// The body starts with the own map number and the sequence value; the check byte is taken over the
// message as it stands with its type byte, before the checksum is known.
void Tzor_MsgSender::SendEventReport(int32_t eventIndex, const std::vector<int32_t>& firstList,
                                     const std::vector<int32_t>& secondList, int64_t total) {
    if (!WordFits(eventIndex, "107")) return;
    if (firstList.size() > 255) return Refuse("107: first list above 255 entries");
    if (!EventsListFits(firstList) || !EventsListFits(secondList)) return Refuse("107: list entry does not fit 16 bits");
    if (total < INT32_MIN || total > INT32_MAX) return Refuse("107: total outside 32 bits");
    std::string body = PackWord(Own().map);
    body += PackDWord(NextSequence());
    body += PackWord(static_cast<uint16_t>(eventIndex));
    body.push_back(static_cast<char>(CheckByte(std::string(1, char(107)) + body)));
    body += PackFlaggedInt(total);
    body.push_back(static_cast<char>(firstList.size()));
    for (int32_t v : firstList) body += PackWord(static_cast<uint16_t>(v));
    for (int32_t v : secondList) body += PackWord(static_cast<uint16_t>(v));
    Queue(std::string(1, char(107)) + PackDWord(EventsByteSum(body)) + body);
}

void Tzor_MsgSender::SendEventStep(int32_t eventIndex, int32_t stepValue) {
    if (!WordFits(eventIndex, "111") || !WordFits(stepValue, "111")) return;
    std::string body = PackWord(Own().map);
    body += PackDWord(NextSequence());
    body += PackWord(static_cast<uint16_t>(eventIndex));
    body.push_back(static_cast<char>(CheckByte(std::string(1, char(111)) + body)));
    body += PackWord(static_cast<uint16_t>(stepValue));
    Queue(std::string(1, char(111)) + PackDWord(EventsByteSum(body)) + body);
}

namespace {
std::string EventsConfirm(uint8_t subCode, uint32_t sequence) {
    std::string m{char(87), static_cast<char>(subCode)};
    m += PackDWord(sequence);
    m.push_back(static_cast<char>(Tzor_MsgSender::CheckByte(m)));
    return m;
}
}  // namespace

void Tzor_MsgSender::SendNpcTalkConfirm() { Queue(EventsConfirm(3, NextSequence())); }
void Tzor_MsgSender::SendRestAcknowledge() { Queue(EventsConfirm(4, NextSequence())); }
void Tzor_MsgSender::SendItemAction() { Queue(EventsConfirm(5, NextSequence())); }
void Tzor_MsgSender::SendItemActionChecked() { Queue(EventsConfirm(6, NextSequence())); }
