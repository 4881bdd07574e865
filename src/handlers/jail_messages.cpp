/*
 * Takes the jail messages apart and turns them into windows, notices, a battle request or changed
 * looks. HandleJail strips the sub-code byte and passes the rest to one handler; sub-codes it does
 * not know are ignored. The prison list is the centre of it: its entries live in the shared list
 * window, and that window's mode decides whether an arriving list is displayed or used to check an
 * escape. A rescue result ends by asking for the list again, so one answer leads to the next.
 * Names come from the player directory and may be empty.
 */
#include "battle/battle_prep.h"
#include "battle/entry_requests.h"
#include "handlers/jail_messages.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "features/world/pick_actions.h"
#include "featurewin/fyx_purelistform.h"
#include "base/scene_need.h"
#include "net/msgsender.h"
#include "player/sect_names.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

std::string RecordPointNpcName() { return "客栈掌柜"_gbk; }

namespace {

// An entry is two 4-byte numbers, the id and the time value, so 20 bytes hold two entries and a
// remainder of 4. Names are cut to 16 bytes.
constexpr size_t PrisonEntryBytes = 8, PrisonNameBytes = 16;

// Ids and time values share this reader. Require comes before the sign test, so a value is judged
// only after the read itself has been checked.
int32_t JlId(bytes::Cursor& in) {
    const int32_t v = in.I32();
    in.Require();
    if (v < 0) throw RangeError("jail message with a negative value");
    return v;
}

// The name of a known player; empty when the directory does not list the id.
std::string JlKnownName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return {};
    const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
    return p ? p->GetName() : std::string();
}

void JlMessageBox(const std::string& text) {
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(text);
}

// The escape: the battle request against the NPC under the pointer (ids 10000 and more), the own
// character stopped where it stands.
void JlStartEscapeBattle() {
    // Only an NPC passes the cast; another character, or nothing under the pointer, ends the
    // attempt without a message.
    auto* windows = find<Tzor_MenuHandler>();
    const auto* npc = windows ? dynamic_cast<const Tzor_NPC*>(windows->UnderPointer()) : nullptr;
    if (!npc || npc->FKind < 10000) return;
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* own = men->OwnCharacter()) own->StopAndSnap();
    auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return;
    int32_t id = npc->FKind;
    FillBattleSetup(*scene, id, 1, 1, 0, 0, 1);
    SendRequestedBattle(id, static_cast<uint16_t>(npc->FNumber), 0);
}

// Mode 3: the own entry's time value decides whether the escape battle may start.
void JlEscapeCheck(const Tfyx_PureListForm& list) {
    // Without a character manager the own id is -1. Entry ids are never negative, so nothing
    // matches and the search ends at the log line.
    const auto* men = find<Tzor_ManManager>();
    const int32_t own = men ? men->ownId : -1;
    for (const PrisonEntry& e : list.entries) {
        if (e.id != own) continue;
        // The limit is inclusive: a time value of 96 still starts the battle, 97 gives the
        // refusal.
        if (e.timeValue <= EscapeTimeLimit) return JlStartEscapeBattle();
        return notices::Notice("玩家监禁时间大于三天不能逃狱"_gbk, 0);
    }
    LogInfo("prison list: the own character is not in it, no escape");
}

}  // namespace

void HandleJail(const std::string& body) {
    if (body.empty()) throw RangeError("jail message without a sub-code");
    const std::string rest = body.substr(1);
    switch (static_cast<uint8_t>(body[0])) {
        case 1: return HandlePrisonList(rest);
        case 2: return HandleRescueResult(rest);
        case 3: return HandleArrestAnswer(rest);
        case 4: return HandleRescued(rest);
        case 5: return HandleLookChange(rest);
        default: return;
    }
}

void HandlePrisonList(const std::string& rest) {
    // Two bytes stand between the sub-code and the entries; they must be present but are not read.
    if (rest.size() < 2) throw RangeError();
    auto& list = FormInstance<Tfyx_PureListForm>();
    const std::string_view entries = std::string_view(rest).substr(2);
    // Less than one entry means an empty prison. This returns before the mode is looked at, so an
    // escape check also ends here.
    if (entries.size() < PrisonEntryBytes) {
        if (auto* m = find<Tzor_MenuHandler>()) m->QueueHide(&list);
        return notices::Notice("目前无任何人在监狱里..."_gbk, 0);
    }
    // A cut last entry is left out.
    const size_t count = entries.size() / PrisonEntryBytes;
    // The previous answer's entries are replaced as a whole, so the window never mixes two lists.
    list.entries.assign(count, PrisonEntry{});
    for (size_t i = 0; i < count; ++i) {
        bytes::Cursor in(entries.substr(i * PrisonEntryBytes, PrisonEntryBytes));
        PrisonEntry& e = list.entries[i];
        e.id = JlId(in);
        e.timeValue = JlId(in);
        e.name = CutGbkWhole(JlKnownName(e.id), PrisonNameBytes);
    }
    // Modes up to 2 display the list again in the same mode. Mode 3 displays nothing: the list was
    // only needed for the time value.
    if (list.mode <= 2) return list.ShowList(list.mode);
    if (list.mode == 3) JlEscapeCheck(list);
}

void HandleRescueResult(const std::string& rest) {
    bytes::Cursor in(rest);
    in.Skip(2);
    const int32_t prisoner = JlId(in);
    const uint8_t result = in.U8();
    in.Require();
    auto* list = find<Tfyx_PureListForm>();
    std::string name = JlKnownName(prisoner);
    // A prisoner missing from the directory goes by the name kept in the list window, if there is
    // one.
    if (name.empty() && list) name = list->chosenName;
    std::string text;
    switch (result) {
        case 1:
            text = "救人成功_"_gbk + name + "已被传送至"_gbk + RecordPointNpcName() + "处(游戏记录点)"_gbk;
            break;
        case 2: text = "银两不足，救人失败！"_gbk; break;
        case 3: text = name + "不在线上"_gbk + "，"_gbk + "救人"_gbk + "失败"_gbk + "！"_gbk; break;
        default: break;
    }
    notices::Notice(text, 0);
    // The list is asked for again whatever the result.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendRescuePlayer(list ? list->prisonNumber : 0);
}

// Answer 1 starts the battle. Otherwise the own sect decides: below 10 nothing is said, 10 to 41
// are named in the message box, and higher numbers throw before the name lookup.
void HandleArrestAnswer(const std::string& rest) {
    bytes::Cursor in(rest);
    in.Skip(4);
    const uint8_t answer = in.U8();
    in.Require();
    // The battle against the character chosen in the command panel, when it may be attacked.
    if (answer == 1) return pick::StartCaptureBattle();
    const uint16_t sect = NeedForMessage<Tzor_Role>().GetSect();
    if (sect < 10) return;
    if (sect > 41) throw RangeError("sect number outside the sect names");
    JlMessageBox("该玩家非"_gbk + TournamentSectName(sect) + "公敌"_gbk);
}

void HandleRescued(const std::string& rest) {
    bytes::Cursor in(rest);
    // Read without the sign test of JlId: an unknown rescuer only leaves the name in the message
    // empty.
    const int32_t rescuer = in.I32();
    in.Require();
    JlMessageBox("你被"_gbk + JlKnownName(rescuer) + "搭救出来了"_gbk + "，"_gbk + "好好谢谢他吧"_gbk + "。"_gbk);
}

void HandleLookChange(const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t id = in.I32();
    const uint8_t figure = in.U8(), face = in.U8();
    in.Require();
    auto* men = find<Tzor_ManManager>();
    if (Tzor_Man* man = men ? men->FindMan(id) : nullptr) {
        man->SetFigure(figure);
        man->SetFace(face);
    }
    // The own role is updated even when the character was not found above. The message carries the
    // figure first, while attribute 230 takes the face and 231 the figure.
    if (men && id == men->ownId)
        if (auto* role = find<Tzor_Role>()) {
            role->StoreAttr(230, face);
            role->StoreAttr(231, figure);
        }
}

void HandleCharacterItemEffect(const std::string& body) {
    bytes::Cursor in(body);
    const uint16_t item = in.U16();
    // The item fills bytes 0 and 1, bytes 2 to 4 are passed over, and the character id starts at
    // byte 5.
    in.Skip(3);
    const int32_t id = JlId(in);
    auto* men = find<Tzor_ManManager>();
    if (Tzor_Man* man = men ? men->FindMan(id) : nullptr) man->StartItemEffect(item);
}
