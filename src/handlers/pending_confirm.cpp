#include "handlers/pending_confirm.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "net/msgsender.h"

namespace {

PendingConfirmation& Kept() {
    static PendingConfirmation kept;
    return kept;
}

}  // namespace

void HandlePendingConfirm(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    if (sub == 1) {
        const int32_t id = in.I32();
        in.Require();
        // An id is never negative; one with its top bit set ends the message with nothing kept.
        if (id < 0) throw RangeError();
        Kept() = {id, FrameTick};
    } else if (sub == 2) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendPendingConfirm(Kept().id);
    }
}
