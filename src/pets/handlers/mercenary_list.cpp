/*
 * Turns the server's answers about the role's own mercenaries into changes of the role's slots,
 * the mercenary window and the message box. HandleMercenaryList is the way in: it reads the stored
 * list itself and passes the attribute sub-code and the single answers on to the other two
 * handlers. Role, box and scene are looked up on each call, and a missing one is skipped. For a
 * requested list, the window's pendingMode at that moment decides how the window opens or which
 * notice explains an empty list.
 */
#include "pets/handlers/mercenary_list.h"

#include <vector>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "pets/windows/fyx_mercenaryform.h"
#include "player/zor_role.h"
#include "world/zor_scene.h"

namespace {

// An empty stored list: the collect and dismiss openers say why nothing opens; the scene effect that
// asked for the list is over either way.
void NoMercenaries(uint8_t sub) {
    // An empty refresh (sub-code 7) leaves the window, the notices and the scene effect as they
    // are.
    if (sub != MercenaryListSubCode) return;
    if (const auto* w = find<Tfyx_MercenaryForm>()) {
        if (w->pendingMode == 2) notices::Notice("目前无多余佣兵可供领取..."_gbk, 0);
        else if (w->pendingMode == 3) notices::Notice("目前无佣兵可解雇"_gbk, 0);
    }
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
}

}  // namespace

void HandleMercenaryAnswer(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    auto* role = find<Tzor_Role>();
    auto* box = find<Tzor_MessageForm>();
    auto show = [box](const std::string& text) {
        if (box) box->ShowMessage(text);
    };
    switch (sub) {
        case 1: {  // hired: the money left and a slot waiting at the merchant
            const uint8_t result = bytes::At(body, 2);
            const int32_t money = bytes::GetI32(body, 3);
            // The money fills bytes 3 to 6, so the name is everything from 7 on; substr throws
            // std::out_of_range for a body shorter than 7 bytes.
            const std::string name = body.substr(7);
            if (result != 1 && result != 2) return show({});
            // Results 1 and 2 both carry the money as a total that replaces the old one, so a
            // failed hire updates it too.
            if (role) role->SetAttribute(60, static_cast<uint32_t>(money));
            if (result == 2) return show("雇用佣兵"_gbk + name + "失败"_gbk + "!");
            if (role) role->HireMercenary();
            return show("雇用佣兵"_gbk + name + "成功"_gbk + "," + "欲使用佣兵请至佣兵商人处领取"_gbk);
        }
        case 2: {  // stored with the merchant
            const uint8_t result = bytes::At(body, 1);
            if (result == 1 && role) role->SetCurrentMercenary(0);
            else if (result == 2) show("存放佣兵失败"_gbk);
            // The scene effect ends whether the mercenary was stored or not.
            if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
            return;
        }
        case 4: {  // the mercenary that follows; a number past the four slots changes nothing
            const uint8_t number = bytes::At(body, 1);
            if (role && number <= 4) role->SetCurrentMercenary(number);
            return;
        }
        case 5: {  // dismissed: the slots above move down, and the follower's number with them
            const uint8_t slot = bytes::At(body, 1);
            const uint8_t result = bytes::At(body, 2);
            if (result == 2) return show("解雇佣兵失败"_gbk);
            if (result != 1) return show({});
            if (role) role->DismissMercenary(slot);
            return show("解雇佣兵成功"_gbk);
        }
        default: return;
    }
}

void HandleMercenaryList(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    if (sub == MercenaryAttributesSubCode) return HandleMercenaryAttributes(body);
    // Past this line the sub-code is 3 or 7: both share one body layout and differ in what happens
    // to the window.
    if (sub != MercenaryListSubCode && sub != MercenaryListRefreshSubCode) return HandleMercenaryAnswer(body);
    if (body.size() < 2) return NoMercenaries(sub);
    Tfyx_MercenaryForm& window = MercenaryFormInstance();
    bytes::Cursor in(body, 1);
    const uint8_t count = in.U8();
    if (count == 0) return NoMercenaries(sub);
    std::vector<Tfyx_Mercenary> records;
    auto* role = find<Tzor_Role>();
    // The role has four slots: entries past them are not read, and a cut entry ends the list.
    for (uint8_t i = 0; i < count && i < 4; ++i) {
        const uint8_t type = in.U8();
        const std::string name{in.Text8()};
        Tfyx_Mercenary m;
        m.level = in.U8();
        const int32_t experience = in.I32(), qi = in.I32(), maxQi = in.I32();
        m.mode = in.U8();
        // One check covers all reads of the entry, so a cut entry is dropped before its values
        // reach the role or the window.
        if (in.Overrun()) break;
        if (type < 1 || type > 10 || experience < 0 || maxQi < 0) throw RangeError();
        // Type 1 gives FirstMercenaryKind itself, type 10 gives FirstMercenaryKind + 9.
        m.kind = FirstMercenaryKind + type - 1;
        m.name = name.substr(0, 10);
        m.experience = static_cast<uint32_t>(experience);
        m.qi = static_cast<uint32_t>(qi);
        m.maxQi = static_cast<uint32_t>(maxQi);
        if (role) {
            // Slots count from 1, so entry 0 fills slot 1. Starting from a copy of the present
            // record keeps the fields that the message does not carry.
            MercenaryRecord slot = role->mercenaries[i + 1u];
            slot.kind = static_cast<int32_t>(m.kind);
            slot.name = m.name;
            slot.level = m.level;
            slot.experience = experience;
            slot.qi = qi;
            slot.maxQi = maxQi;
            slot.mode = m.mode;
            slot.state = 1;
            role->SetMercenaryRecord(i + 1u, slot);
        }
        records.push_back(m);
        // Copied after each entry instead of after the loop: a range error in the third entry
        // still leaves the first two in the window, in step with the role's slots.
        window.records = records;
    }
    if (sub == MercenaryListSubCode) window.ShowMode(window.pendingMode);
    else window.Hide();
}

void HandleMercenaryAttributes(const std::string& body) {
    if (body.size() < 2) return;
    bytes::Cursor in(body, 1);
    const uint8_t level = in.U8();
    const int32_t experience = in.I32(), qi = in.I32(), maxQi = in.I32();
    // Checked before the first setter runs, so a short body cannot change half of the attributes.
    in.Require();
    auto* role = find<Tzor_Role>();
    if (!role || !role->CurrentMercenary()) return;
    role->SetMercenaryLevel(level);
    role->SetMercenaryExp(experience);
    role->SetMercenaryQi(qi);
    role->SetMercenaryMaxQi(maxQi);
    // The window's first record mirrors the following mercenary; an empty window has nothing to refresh.
    if (auto* w = find<Tfyx_MercenaryForm>(); w && !w->records.empty()) {
        Tfyx_Mercenary& first = w->records.front();
        first.level = level;
        first.experience = static_cast<uint32_t>(experience);
        first.qi = static_cast<uint32_t>(qi);
        first.maxQi = static_cast<uint32_t>(maxQi);
    }
}
