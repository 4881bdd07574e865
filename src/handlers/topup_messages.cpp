#include "handlers/topup_messages.h"

#include "base/bytes.h"
#include "base/global.h"
#include "featurewin/form3.h"
#include "handlers/handler_host.h"
#include "handlers/notices.h"

namespace {
constexpr uint8_t LoginStage = 1, CardTopUpNotice = 12;
}

void HandleCardTopUp(const std::string& body) {
    if (TheHandlerHost().CurrentStage() == LoginStage) return;
    bytes::Cursor in(body);
    const uint8_t result = in.U8();
    in.I32();
    const std::string card(in.Text16());
    in.Require();
    auto* batch = find<TForm4>();
    if (batch && batch->toppingUp) {
        batch->RecordResult(card, result);
        batch->toppingUp = false;  // ready for the next card
        return;
    }
    // The same text as the notice message's card result.
    HandleNoticeMessage(std::string(1, static_cast<char>(CardTopUpNotice)) + body);
}
