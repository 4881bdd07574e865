// The single-purpose requests (group talk, world map, yes/no, roaming monsters, flowers, jail rescue,
// appearance, learning points, mail, the caller-built message) and the helpers the second catalogue's
// builders share.
#include <string>

#include "base/gbk.h"
#include "net/msgsender.h"
#include "net/netcommon.h"

// Supplies the building blocks for the catalogue's messages and the requests that need little more
// than them. A typical builder tests its numbers with WordFits or NotNegative, packs them, and
// lets QueueFixed join lead and tail and pass the result to Queue. Both tests report the refusal
// themselves, so a builder simply returns when one fails. Reads() gives access to one shared set
// of hooks, which other builders consult before or after sending.
Tzor_MsgSender::CatalogueReads& Tzor_MsgSender::Reads() {
    // The static local is created on the first call and kept for the whole run, so hooks set
    // through the returned reference are seen by every later caller.
    static CatalogueReads reads;
    return reads;
}

void Tzor_MsgSender::QueueFixed(std::initializer_list<uint8_t> lead, std::string_view tail) {
    std::string m;
    m.reserve(lead.size() + tail.size());
    for (uint8_t b : lead) m.push_back(static_cast<char>(b));
    m.append(tail);
    Queue(std::move(m));
}

// The first payload byte serves as the sub-code, which is why an empty payload is refused.
void Tzor_MsgSender::QueueLedBy(uint8_t type, std::string_view payload) {
    if (payload.empty()) return Refuse(std::to_string(type) + ": no sub-code in the payload");
    QueueFixed({type}, payload);
}

// Has to run before the cast to uint16_t, which would silently turn 65536 into 0.
bool Tzor_MsgSender::WordFits(int32_t value, std::string_view what) {
    if (value >= 0 && value <= 0xFFFF) return true;
    Refuse(std::string(what) + ": value does not fit 16 bits");
    return false;
}

bool Tzor_MsgSender::NotNegative(int32_t value, std::string_view what) {
    if (value >= 0) return true;
    Refuse(std::string(what) + ": negative value");
    return false;
}

namespace {
// Checks only the first count values; later ones are neither tested nor sent. The size test also
// keeps the indexing in SingleContactBody within the vector, so that function must not be called
// before this one has returned true.
bool SingleContactFits(size_t count, const std::vector<int32_t>& values) {
    if (count > values.size()) return false;
    for (size_t i = 0; i < count; ++i)
        if (values[i] < 0 || values[i] > 0xFFFF) return false;
    return true;
}
std::string SingleContactBody(uint8_t type, size_t count, const std::vector<int32_t>& values) {
    std::string m(1, static_cast<char>(type));
    for (size_t i = 0; i < count; ++i) m += PackWord(static_cast<uint16_t>(values[i]));
    return m;
}
}  // namespace

void Tzor_MsgSender::SendMonsterContact130(size_t count, const std::vector<int32_t>& values) {
    if (!SingleContactFits(count, values)) return Refuse("130: count or value does not fit");
    Queue(SingleContactBody(130, count, values));
}

void Tzor_MsgSender::SendMonsterContact131(size_t count, const std::vector<int32_t>& values) {
    if (!SingleContactFits(count, values)) return Refuse("131: count or value does not fit");
    Queue(SingleContactBody(131, count, values));
}

void Tzor_MsgSender::SendFlowerToPlayer(int32_t flowerItem, int32_t valueA, uint8_t byteB, int32_t targetId) {
    // The tests stop at the first failure, so one bad request gives one refusal.
    if (!WordFits(flowerItem, "128") || !WordFits(valueA, "128") || !NotNegative(targetId, "128")) return;
    QueueFixed({128}, PackWord(static_cast<uint16_t>(flowerItem)) + PackWord(static_cast<uint16_t>(valueA)) +
                          ByteOf(byteB) + PackDWord(static_cast<uint32_t>(targetId)));
}

void Tzor_MsgSender::SendRescueListChoice(int32_t playerIndex, int32_t value) {
    if (!WordFits(playerIndex, "139/2") || !NotNegative(value, "139/2")) return;
    QueueFixed({139, 2}, PackWord(static_cast<uint16_t>(playerIndex)) + PackDWord(static_cast<uint32_t>(value)));
}

void Tzor_MsgSender::SendAppearanceChange(uint8_t a, uint8_t b, uint8_t mode) {
    std::string m{char(145), static_cast<char>(a), static_cast<char>(b)};
    m += PackDWord(NextSequence());
    m.push_back(static_cast<char>(CheckByte(m)));
    // The mode follows the check byte and is not covered by it. Any value outside 1..3 is left out
    // rather than refused, which makes the message one byte shorter.
    if (mode >= 1 && mode <= 3) m.push_back(static_cast<char>(mode));
    Queue(std::move(m));
}

void Tzor_MsgSender::SendLearnPointCommand(uint8_t subCode, std::string_view payload) {
    QueueFixed({165, subCode}, payload);
}

// Nothing is added, so the caller must already have put in the type byte and any sequence or check
// byte.
void Tzor_MsgSender::SendRawMessage(std::string_view message) {
    if (message.empty()) return Refuse("raw message: empty");
    Queue(std::string(message));
}

void Tzor_MsgSender::SendWorldMapOpen() { QueueFixed({122}); }
void Tzor_MsgSender::SendYesNoText(std::string_view payload) { QueueFixed({127}, payload); }
void Tzor_MsgSender::SendRescuePlayer(int32_t value) {
    if (WordFits(value, "139/1")) QueueFixed({139, 1}, PackWord(static_cast<uint16_t>(value)));
}
void Tzor_MsgSender::SendRescueConfirm(int32_t value) {
    if (NotNegative(value, "139/3")) QueueFixed({139, 3}, PackDWord(static_cast<uint32_t>(value)));
}
void Tzor_MsgSender::SendMailListRequest(std::string_view payload) { QueueFixed({199, 3}, payload); }
// Has a fixed 2 before the value, which SendMailRequest lacks: a value of 5 gives 49, 170, 2, 5
// here and 49, 170, 5 there.
void Tzor_MsgSender::SendMailBoxCommand(uint8_t value) { QueueFixed({49, 170, 2}, ByteOf(value)); }
void Tzor_MsgSender::SendMailRequest(uint8_t value) { QueueFixed({49, 170}, ByteOf(value)); }
