/*
 * Applies the server's child and pregnancy messages to the role, the player marks, the child
 * managers and their windows. HandleChildMessage first offers a sub-code to HandleFamilyCode, and
 * only what that declines reaches the child manager, whose item reader takes the codes without a
 * case of their own. Naming a child spans several calls: the question's key is stored, the input
 * window asks, and ConfirmChildName either sends key and name or asks again. HandleChildDisguise
 * is a separate entry that shares its figure mapping with the characters' disguises. Managers and
 * windows are looked up at the moment of use, and a step whose target is absent is skipped.
 */
#include "handlers/child_messages.h"

#include <bit>
#include <climits>
#include <vector>

#include "account/dask_form.h"
#include "account/feature_choice_child.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "handlers/disguise_figures.h"
#include "handlers/helpers.h"
#include "hud/panel_looks.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "society/windows/dask_viewchild.h"
#include "text/display.h"
#include "ui/zor_button.h"
#include "world/children/child_manager.h"
#include "world/children/kid_manager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// The unsigned 32 bits are reinterpreted as signed, so a value from 0x80000000 up comes out
// negative; callers that must refuse such values test for it themselves.
int32_t IdAt(std::string_view payload, size_t offset) {
    return static_cast<int32_t>(bytes::GetU32(payload, offset));
}

// The eight bytes are the bit pattern of a double, so they are bit-cast. A numeric conversion
// would turn the pattern into a huge, meaningless date.
double DateAt(std::string_view payload, size_t offset) {
    return std::bit_cast<double>(static_cast<uint64_t>(bytes::GetLE(payload, offset, 8)));
}

int32_t OwnPlayerId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

std::string ItemNameOf(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

// Holds the key of the naming question between the message that asks and the player's answer.
// There is room for one, so a second question replaces the key of an unanswered first.
uint16_t& NameKey() {
    static uint16_t key = 0;
    return key;
}

// The button stays as set until the next call, so whoever hides it for the naming question must
// show it again when the question ends.
void ShowCancel(bool on) {
    if (auto* input = find<Tzor_TextInputForm>(); input && input->cancelButton) input->cancelButton->SetVisible(on);
}

// The name has to be given: the question comes without its Cancel button.
void AskChildName() {
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return LogInfo("child name: no text input window");
    input->AskText("请为小孩取名"_gbk, ConfirmChildName);
    ShowCancel(false);
}

// i32 ids behind a u16 count; the whole ids before a cut one are applied, then the cut ends the message.
void ApplyMarks(std::string_view payload, bool mark) {
    bytes::Cursor in(payload);
    const uint16_t count = in.U16();
    std::vector<int32_t> ids;
    // Reading stops at the count or when fewer than four bytes remain. A count of 3 followed by
    // ten bytes yields two ids, which are applied before the check below throws.
    for (uint16_t i = 0; i < count && in.Remaining() >= 4; ++i) ids.push_back(in.I32());
    if (auto* players = find<Tzor_PlayerManager>()) {
        if (mark) players->SetPregnant(ids);
        else players->ClearPregnant(ids);
    }
    // The overrun test is needed for a payload too short for the count itself, which the size
    // comparison alone might not notice.
    if (in.Overrun() || ids.size() < count) throw RangeError("pregnancy marks: fewer ids than counted");
}

void Birth(std::string_view payload) {
    const uint8_t sex = bytes::At(payload, 0);
    if (sex == 2) notices::Notice("恭喜你生了一个漂亮的女儿"_gbk);
    else if (sex == 1) notices::Notice("恭喜你生了一个胖嘟嘟的儿子"_gbk);
    auto* role = find<Tzor_Role>();
    if (!role) return;
    int32_t mother = 0;
    // A pending due time means the own player is the mother; otherwise her id is taken from
    // attribute 67. The time is cleared only after this choice, because the choice depends on it.
    // A mother id of 0 clears no mark.
    if (role->dueTime != 0) {
        mother = OwnPlayerId();
        role->ClearDueTime();
    } else {
        mother = static_cast<int32_t>(role->Attr(67));
    }
    if (auto* players = find<Tzor_PlayerManager>(); players && mother != 0) players->ClearPregnant({mother});
}

// The pregnancy, marking and naming codes, and the settings notices; false for the codes of the child
// model.
bool HandleFamilyCode(uint8_t sub, std::string_view payload) {
    auto* role = find<Tzor_Role>();
    switch (sub) {
        case 61: Birth(payload); return true;
        case 62: {
            const double date = DateAt(payload, 0);
            notices::Notice(DateTimeToDisplayText(date) + "之后,才能再怀孕"_gbk);
            if (role) role->SetPregnancy(date, 0);
            if (auto* players = find<Tzor_PlayerManager>()) players->ClearPregnant({OwnPlayerId()});
            return true;
        }
        case 95: {
            const double start = DateAt(payload, 0), due = DateAt(payload, 8);
            if (role) role->SetPregnancy(start, due);
            // A due date of 0 still stores both dates but leaves the own character unmarked.
            if (due != 0)
                if (auto* men = find<Tzor_ManManager>()) men->MarkMan(OwnPlayerId());
            return true;
        }
        case 99: ApplyMarks(payload, true); return true;
        case 100: ApplyMarks(payload, false); return true;
        case 66: {
            const int32_t reputation = IdAt(payload, 0), money = IdAt(payload, 4);
            // Both values are checked before either is stored, so a refused message changes no
            // attribute.
            if (reputation < 0 || money < 0) throw RangeError("child given away: negative value");
            if (role) {
                role->SetAttribute(61, reputation);
                role->SetAttribute(60, money);
                // The message has no field of its own for 69: the low half of the reputation carries it.
                role->StoreAttr(69, static_cast<int16_t>(bytes::GetU16(payload, 0) - 2000));
            }
            notices::Notice("已成功将小孩送给系统"_gbk);
            return true;
        }
        case 67: {
            // The shared list window remembers whether the player asked to visit (1) or to take back (2).
            if (!find<TDask_ViewChild>()) TDask_ViewChild::ShowInstance(NurseryAction(), payload);
            return true;
        }
        case 84: {
            if (auto* view = find<TDask_ViewChild>()) view->SetVisitTimes(payload);
            return true;
        }
        case 85:
            // The key must be stored before asking, since ConfirmChildName reads it when the
            // answer comes.
            NameKey() = bytes::GetU16(payload, 0);
            AskChildName();
            return true;
        case 86: notices::Notice("设定技能要保留的资源 完成"_gbk); return true;
        case 87: notices::Notice("设定战斗时要捡的物品 完成"_gbk); return true;
        case 96:
            if (auto* list = find<TDask_Form>(); list && list->visible) list->Close();
            return true;
        case 97: notices::Notice("小孩空间或负重不足"_gbk); return true;
        case 102: notices::Notice("输入密码或暗码错误"_gbk); return true;
        case 103: {
            const uint8_t place = bytes::At(payload, 0);
            if (place == 0) notices::Notice("设定资源放置小孩身上 完成"_gbk);
            else if (place == 1) notices::Notice("设定资源放置钱庄 完成"_gbk);
            else if (place == 2) notices::Notice("设定资源放置保险箱 完成"_gbk);
            return true;
        }
        case 81: notices::Notice(ItemNameOf(bytes::GetU16(payload, 0)) + "掉落地上"_gbk); return true;
        // Claimed here so that these two do not fall through to the child manager's item reader.
        case 88: case 89: return true;
        // Codes outside 61..103 count as handled, which ends them. Those inside the range without
        // a case above, such as 65 or 82, return false and go on to the child model.
        default: return sub < 61 || sub > 103;
    }
}

// The notices that go with the child model's item and settings codes.
void ItemNotice(uint8_t sub, std::string_view payload) {
    switch (sub) {
        case 69: if (payload.size() >= 5) notices::Notice("放置物品成功"_gbk); break;
        case 70: if (payload.size() >= 5) notices::Notice("取出物品成功"_gbk); break;
        case 80: notices::Notice("小孩捡到"_gbk + ItemNameOf(bytes::GetU16(payload, 0))); break;
        case 90: if (bytes::At(payload, 0) == 1) notices::Notice("设定技能要保留的资源 完成"_gbk); break;
        default: break;
    }
}

}  // namespace


// Sends the u16 key followed by the bare name, which has no length field and runs to the end. The
// key is reset only once it is in the payload; after a refused name it is kept, so the repeated
// question still belongs to the same child. When accepted is false, nothing is sent and only the
// Cancel button is restored.
void ConfirmChildName(bool accepted, const std::string& text) {
    if (accepted && !text.empty() && IsAcceptableName(text)) {
        ShowCancel(true);
        std::string payload;
        bytes::PutU16(payload, NameKey());
        payload += text;
        NameKey() = 0;
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendChildCommand(23, payload);
        return;
    }
    if (accepted) {
        notices::Notice("请输入适当的名字"_gbk);
        return AskChildName();
    }
    ShowCancel(true);
}

void HandleChildMessage(uint8_t sub, std::string_view payload) {
    if (HandleFamilyCode(sub, payload)) return;
    auto* kids = find<TDask_ChildManager>();
    // This also ends the travel codes 83 and 101 and the item notices, although those don't use
    // this manager.
    if (!kids) return;
    switch (sub) {
        case 65: {
            const int32_t id = IdAt(payload, 0);
            kids->RenameChild(id, payload.substr(4));
            break;
        }
        case 68: kids->ReadOwnChild(payload); break;
        case 76: kids->SetChildState(IdAt(payload, 0), bytes::At(payload, 4)); break;
        case 77: kids->ChildReturned(IdAt(payload, 0)); break;
        case 78: kids->ChildRemoved(IdAt(payload, 0)); break;
        case 79: kids->ChildStopped(IdAt(payload, 0)); break;
        // The leading count is not needed: the entries run to the end of the payload.
        case 82:
            // Checked first so that a short payload raises RangeError rather than the
            // std::out_of_range of substr.
            if (payload.size() < 2) throw RangeError();
            kids->ReadChildList(payload.substr(2));
            break;
        case 94: kids->SetOwnState(bytes::At(payload, 0)); break;
        // --- inventory sub-codes and travellers ---
        case 83:
            if (auto* travel = find<TDask_KidManager>())
                travel->TravelUpdate(IdAt(payload, 0), bytes::GetU16(payload, 4));
            break;
        case 101:
            if (auto* travel = find<TDask_KidManager>()) travel->ReadTravelList(payload);
            break;
        default:
            // The item data is read before the notice, so a read that throws shows no success
            // message.
            kids->ReadItemMessage(sub, payload);
            ItemNotice(sub, payload);
            break;
    }
}

void HandleChildDisguise(const std::string& body) {
    auto* kids = find<TDask_ChildManager>();
    const std::string_view entries = std::string_view(body).substr(1);
    const int32_t own = OwnPlayerId();
    // Only whole six-byte entries are read; a shorter remainder is ignored without an error. For
    // 13 bytes after the sub-code, two entries apply and one byte is left over.
    for (size_t at = 0; at + 6 <= entries.size(); at += 6) {
        // The id is the parent's: the child is the one whose id is the parent's plus the child offset.
        const int32_t id = IdAt(entries, at);
        if (id < 0) throw RangeError();
        const uint16_t figure = DisguiseFigure(bytes::GetU16(entries, at + 4));
        if (id == own) {
            ThePanelLooks().disguiseFigure = figure;
            ThePanelLooks().disguised = figure != 0;
        }
        // The bound is tested before adding, because signed overflow is undefined; a parent id too
        // close to INT32_MAX changes no child.
        if (kids && id <= INT32_MAX - TDask_ChildMan::IdOffset)
            kids->SetChildMount(id + TDask_ChildMan::IdOffset, figure);
    }
}
