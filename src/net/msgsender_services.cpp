// Service requests the item, work and invitation handlers send.
#include "base/errors.h"
#include "net/msgsender.h"

namespace {
std::string Lead2(uint8_t type, uint8_t sub) {
    return std::string{static_cast<char>(type), static_cast<char>(sub)};
}
} // namespace

void Tzor_MsgSender::SendServiceRequest55(uint8_t value) {
    Queue(Lead2(158, 55) + static_cast<char>(value));
}

void Tzor_MsgSender::SendMartialArtCommand(uint8_t subCode, std::string_view payload) {
    std::string m = Lead2(150, subCode);
    m.append(payload);
    Queue(std::move(m));
}

