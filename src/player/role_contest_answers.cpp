// The role's answers to a ring offer and a summons, queued as raw contest commands (type 155).
#include <string>

#include "base/bytes.h"
#include "base/global.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"

namespace {

// Layout: type, sub-command, 32-bit id, answer byte (1 yes, 2 no), then any extra data. Without a
// connection the answer is dropped.
void QueueAnswer(uint8_t sub, int32_t id, bool yes, const std::string& rest = {}) {
    std::string m{char(155), static_cast<char>(sub)};
    bytes::PutI32(m, id);
    bytes::PutU8(m, yes ? 1 : 2);
    m += rest;
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(m));
}

}  // namespace

void Tzor_Role::AnswerRingOffer(bool accepted, int32_t inviterId) {
    const auto* cursor = find<Tzor_Cursor>();
    // No cursor gives 0, which fails the test below, so nothing is queued.
    const uint16_t ring = cursor ? cursor->PendingItemNumber : 0;
    if (ring != 23045 && ring != 23046) return;
    std::string item;
    // Sent after the answer byte, for a refusal as well.
    bytes::PutU16(item, ring);
    QueueAnswer(52, inviterId, accepted, item);
}

void Tzor_Role::AnswerSummons(bool accepted, int32_t summonerId) { QueueAnswer(54, summonerId, accepted); }
