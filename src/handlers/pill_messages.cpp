#include "handlers/pill_messages.h"

#include <vector>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "handlers/scene_need.h"
#include "handlers/work_notice_hooks.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

struct PillOpening {
    uint8_t subCode, pillKind;
    int32_t freePoints;
};
constexpr PillOpening Openings[] = {{1, 1, 0},  {4, 2, 0},   {5, 5, 1},   {7, 3, 0},   {9, 4, 0},   {11, 6, 1},
                                    {13, 7, 1}, {15, 8, 0},  {17, 9, 1},  {19, 10, 0}, {21, 11, 0}, {23, 12, 0}};

// The refusal of result 1 for each result sub-code; empty: no text. Sub-codes 2 and 3 keep the window
// open on an unknown result, the others close it.
const std::string* PpRefusal(uint8_t sub) {
    static const std::string none;
    switch (sub) {
        case 2: return &"您已经使用过脱胎换骨丹"_gbk;
        case 3: return &"您已经使用过易筋洗髓丹"_gbk;
        case 6: return &"吃红蛋的数量太多"_gbk;
        case 8: return &"一生最多吃10颗"_gbk;
        case 10: case 12: case 14: case 18: case 20: return &"使用超过次数"_gbk;
        case 16: case 22: case 24: return &none;
        default: return nullptr;
    }
}

std::string PpName(int32_t id) {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    // A character not on the scene names no one: the message ends without a text.
    if (!man) throw RangeError();
    return man->GetName();
}

}  // namespace

int32_t& PendingPartnerInviter() {
    static int32_t id = 0;
    return id;
}

void HandleAttributePill(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    auto& hooks = TheWorkNoticeHooks();
    for (const PillOpening& o : Openings) {
        if (o.subCode != sub) continue;
        std::vector<uint8_t> values;
        while (values.size() < 7 && !in.AtEnd()) values.push_back(in.U8());
        const bool whole = values.size() == 7;
        values.resize(7, 0);
        hooks.openAttributeWindow(o.pillKind, o.freePoints, values);
        if (!whole) throw RangeError();
        return;
    }
    if (sub == 25) {
        const uint8_t result = in.U8();
        in.Require();
        static const std::string* const Texts[] = {&"已使用过完美属性丹"_gbk, &"已拥有基本武功，无法使用此物品"_gbk,
                                                   &"初始属性错误，不能使用"_gbk, &"已佩戴用于属性的装备，无法使用此物品"_gbk};
        if (result >= 1 && result <= 4) notices::Notice(*Texts[result - 1], 0);
        hooks.closeAttributeWindow();
        return;
    }
    const std::string* refusal = PpRefusal(sub);
    if (!refusal) return;
    const uint8_t result = in.U8();
    in.Require();
    if (result == 1) {
        if (!refusal->empty()) notices::Notice(*refusal, 0);
    } else if (result == 2) {
        notices::Notice("您所设定的属性值不符合规定"_gbk, 0);
    } else if (result == 3) {
        notices::Notice("设定属性成功"_gbk, 0);
    } else if (sub == 2 || sub == 3) {
        return;
    }
    hooks.closeAttributeWindow();
}

void HandleCombinationPartner(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    auto readId = [&] {
        const int32_t id = in.I32();
        in.Require();
        return id;
    };
    switch (sub) {
        case 1: {
            const int32_t id = readId();
            if (!TheWorkNoticeHooks().optionOn(70)) return;
            PendingPartnerInviter() = id;
            const std::string prompt = PpName(id) + "想要邀你成为合体对象"_gbk;
            if (auto* ask = find<Tzor_OKCancelForm>())
                ask->AskWithId(0, prompt, [](bool ok, int32_t) { OnPartnerInviteAnswered(ok); });
            return;
        }
        case 2: notices::Notice(PpName(readId()) + "对你使用感情培养指令"_gbk, 0); return;
        case 3: notices::Notice(PpName(readId()) + "与你取消合体关系"_gbk, 0); return;
        case 4: notices::Notice("使用感情培养指令成功"_gbk, 0); return;
        case 5: notices::Notice("合体对象不在线上"_gbk, 0); return;
        case 6: notices::Notice("配合度不足"_gbk, 0); return;
        case 7: notices::Notice("您没有合体对象"_gbk, 0); return;
        case 8: notices::Notice(PpName(readId()) + "已有其他合体对象"_gbk, 0); return;
        case 9: {
            const int32_t id = readId();
            NeedForMessage<Tzor_Role>().combinationPartner = id;
            notices::Notice(PpName(id) + "与您成为合体对象"_gbk, 0);
            return;
        }
        case 10: notices::Notice("指定"_gbk + PpName(readId()) + "成为合体对象失败"_gbk, 0); return;
        case 11: {
            const int32_t id = in.I32();
            const uint8_t cooperation = in.U8(), rapport = in.U8();
            in.Require();
            if (id < 0) throw RangeError();
            auto& role = NeedForMessage<Tzor_Role>();
            role.combinationPartner = id;
            notices::Notice("目前的配合度:"_gbk + std::to_string(cooperation) + " " + "目前默契值:"_gbk +
                                std::to_string(rapport),
                            0);
            role.cooperation = cooperation;
            role.rapport = rapport;
            return;
        }
        case 12: {
            const uint8_t cooperation = in.U8();
            in.Require();
            notices::Notice("目前的配合度:"_gbk + std::to_string(cooperation), 0);
            NeedForMessage<Tzor_Role>().cooperation = cooperation;
            return;
        }
        default: return;
    }
}

void OnPartnerInviteAnswered(bool accepted) {
    std::string m = bytes::Of({144, 2});
    bytes::PutI32(m, PendingPartnerInviter());
    bytes::PutU8(m, accepted ? 1 : 2);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendRawMessage(m);
}
