#include "handlers/type185.h"

#include <string_view>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "handlers/apprentice_messages.h"
#include "handlers/effect_timers.h"
#include "handlers/events.h"
#include "handlers/lists.h"
#include "handlers/rule_messages.h"
#include "trade/handlers/safebox_messages.h"
#include "player/zor_role.h"
#include "sea/transport/cart_manager.h"
#include "world/zor_man.h"

namespace {

void AntiPoison(std::string_view payload) {
    const uint8_t level = bytes::At(payload, 0), action = bytes::At(payload, 1);
    auto* role = find<Tzor_Role>();
    if (!role) return;
    const std::string& text = level > 0 ? role->itemPoisonText : role->commonPoisonText;
    if (action == 1) {
        if (text.empty()) notices::Notice(level > 0 ? "抗物品毒药效状态"_gbk : "抗一般毒药效状态"_gbk);
        role->SetPoisonText(level > 0, level > 0 ? "抗"_gbk + std::to_string(level) + "等级物品毒"_gbk : "抗一般毒"_gbk);
    } else if (action == 2 && !text.empty()) {
        notices::Notice(level > 0 ? "抗物品毒药效结束"_gbk : "抗一般毒药效结束"_gbk);
        role->SetPoisonText(level > 0, std::string());
    }
}

void TraineeExpelled(std::string_view payload) {
    const int32_t id = bytes::GetI32(payload, 0);
    if (id < 0) throw RangeError("trainee expelled: negative id");
    const uint8_t result = bytes::At(payload, 4);
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
    const std::string name = p ? p->GetName() : std::string();
    if (result == 1) notices::Notice("开除"_gbk + name + "成功"_gbk);
    else if (result == 2) notices::Notice("开除失败"_gbk);
    else if (result == 3) notices::Notice(name + "不是见习生"_gbk);
}

}  // namespace

void HandleApprenticeAndCartMessage(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    if (sub <= 11) {
        // The carriages and boats of this map take the whole body, sub-code first.
        if (auto* carts = find<TDask_CartManager>()) carts->HandleMessage(body);
        return;
    }
    const std::string_view payload = std::string_view(body).substr(1);
    if (HandleApprenticeMessage(sub, payload)) return;
    switch (sub) {
        case 29: HandleCharacterFlags(body); break;
        case 36: HandleSectMemberList(body); break;  // the strong box's list
        case 41: case 42: case 43: case 44: HandleServerNpc(body); break;
        case 45: AntiPoison(payload); break;
        case 46: HandleSectMemberList(body); break;
        case 47: TraineeExpelled(payload); break;
        case 34: case 35: case 37: case 38: case 39: case 40: HandleSafeBoxMessage(sub, body); break;
        case 31: case 32: case 33: case 48: HandleMemoryPoint(body); break;
        default: break;  // 49 and above
    }
}
