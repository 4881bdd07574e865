/*
 * Builds type 49 requests: two that take a stored item out of a box, sharing one item layout, and
 * four short ones made of constant bytes and at most one argument.
 */
#include "net/msgsender.h"

namespace {
std::string MlItemFields(const Tzor_MsgSender::StoredItem& item) {
    return Tzor_MsgSender::PackWord(item.number) + Tzor_MsgSender::PackWord(item.value) +
           static_cast<char>(item.uses);
}
}  // namespace

// The amount is a single byte 1 here but a word in SendStorageBoxTake, so the messages have 9 and
// 10 bytes even when both ask for one.
void Tzor_MsgSender::SendStorageBoxTakeOne(uint8_t boxKind, const StoredItem& item) {
    QueueFixed({49, 120, boxKind}, MlItemFields(item) + '\1');
}

void Tzor_MsgSender::SendStorageBoxTake(uint8_t boxKind, const StoredItem& item, uint16_t amount) {
    QueueFixed({49, 120, boxKind}, MlItemFields(item) + PackWord(amount));
}

void Tzor_MsgSender::SendPlayTimeQuery() { QueueFixed({49, 133}); }
void Tzor_MsgSender::SendOfflineStudyQuery() { QueueFixed({49, 181}); }
void Tzor_MsgSender::SendCancelRoleDeletion() { QueueFixed({49, 195}); }
void Tzor_MsgSender::SendPeaceStance(uint8_t stance) { QueueFixed({49, 151, stance}); }
