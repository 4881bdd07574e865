/*
 * Builds short requests byte by byte and queues them on the transport without a Tzor_MsgSender
 * object. The two card-use requests share CardTexts for their texts, and input that cannot be sent
 * ends in Refuse before anything is queued.
 */
#include "net/card_requests.h"

#include <utility>

#include "base/global.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "net/wire_keys.h"
#include "net/zor_comm.h"

namespace {
constexpr uint8_t CardType = 193;

void QueueCard(std::string message) { the<Tzor_Commute>().QueueMessage(std::move(message)); }

// Card texts carry a 16-bit length; a longer text cannot be written, so the request is refused whole.
bool CardTexts(std::string& m, std::string_view number, std::string_view password) {
    // Both lengths are checked before the first append, so a refusal leaves m as it was. A text of
    // 65535 bytes still fits; one more would wrap its length to 0.
    if (number.size() > 0xFFFF || password.size() > 0xFFFF) return false;
    m += PackWord(static_cast<uint16_t>(number.size()));
    m.append(number);
    m += PackWord(static_cast<uint16_t>(password.size()));
    m.append(password);
    return true;
}
} // namespace

void SendPointCardUse(std::string_view cardNumber, std::string_view cardPassword, uint8_t kind) {
    std::string m(1, char(120));
    if (!CardTexts(m, cardNumber, cardPassword)) return Tzor_MsgSender::Refuse("120: text does not fit");
    m.push_back(static_cast<char>(kind));
    QueueCard(std::move(m));
}

void SendMonthCardUse(std::string_view cardNumber, std::string_view cardPassword, uint8_t kind) {
    std::string m{char(CardType), char(8)};
    if (!CardTexts(m, cardNumber, cardPassword)) return Tzor_MsgSender::Refuse("193/8: text does not fit");
    m.push_back(static_cast<char>(kind));
    QueueCard(std::move(m));
}

void SendCardRefresh() { QueueCard(std::string{char(CardType), char(5)}); }
void SendDailyReward() { QueueCard(std::string{char(CardType), char(4), char(2)}); }

void SendDuelInvitation(int32_t targetId) {
    // Zero is refused along with negative ids, so the cast to unsigned below only sees positive
    // values.
    if (targetId <= 0) return Tzor_MsgSender::Refuse("193/7: id 0 or negative");
    QueueCard(std::string{char(CardType), char(7), char(1)} + PackDWord(static_cast<uint32_t>(targetId)));
}

