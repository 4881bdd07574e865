#include "handlers/colour_ball_messages.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/role_lookups.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint8_t CbExchangeAsked = 15;

// 15, the asker's id: asked only while the asker stands on the scene, under the name shown there.
void CbExchangeRequest(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t asker = in.I32();
    in.Require();
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(asker) : nullptr;
    if (!man) return;
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    ask->AskWithId(asker, man->GetName() + "想与你换彩球卡，是否同意？"_gbk,
                   [](bool ok, int32_t id) { ColourBallExchangeAnswer(ok, id); });
}

}  // namespace

void HandleColourBallCard(const std::string& body) {
    if (bytes::At(body, 0) == CbExchangeAsked) CbExchangeRequest(body);
}
