#include "handlers/guest_chat.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/scene_need.h"
#include "player/item_use_frame.h"
#include "player/zor_role.h"

void HandleGuestChat(const std::string& body) {
    bytes::Cursor in(body);
    in.U8();
    const int32_t sender = in.I32();
    in.Require();
    if (sender < 0) throw RangeError("guest chat: negative sender");
    const std::string text(in.Rest());
    const std::string who = sender == 0 ? "系统"_gbk : std::to_string(sender);
    notices::ChatLine("<客>"_gbk + who + ": " + text, 7, sender, 1);
}

void HandleProficiencyBoost(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    // The flags are the ones the bread, the water and the doubling pills set when used: ending them
    // lets the doubling pills be used again and the hunger and thirst fall once more.
    ItemUseState& used = Tzor_ItemUse::State();
    if (sub == 27) {
        used.breadFlag = 0;
        notices::Notice("法国面包饱食度时效已过"_gbk);
    } else if (sub == 28) {
        used.waterFlag = 0;
        notices::Notice("矿泉水饮水度时效已过"_gbk);
    } else if (sub >= 24 && sub <= 29) {
        used.doubling = 0;
        notices::Notice("你的熟练度加倍加成状态 已经结束了"_gbk);
    }
}

void HandleInlayResult(const std::string& body) {
    bytes::Cursor in(body);
    in.U8();
    const uint16_t item = in.U16(), value = in.U16();
    const uint8_t state = in.U8();
    in.Require();
    NeedForMessage<Tzor_Role>().AddItem(item, value, state, 0);
    notices::Notice("武防镶嵌成功"_gbk);
}
