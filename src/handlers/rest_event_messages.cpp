/*
 * Dispatches message 181 on its first byte and hands the remaining bytes to a helper per sub-code:
 * joint practice, resting, organisation fights, quizzes and lanterns, auctions and forced
 * renaming. Payloads that are parsed here go through a bytes::Cursor, with Require ahead of any
 * use of the fixed fields; others are passed on whole to the window concerned. Longer exchanges
 * keep their state elsewhere: the lantern handler lives from sub-code 17 to 18, and renaming runs
 * between AskNewName and ConfirmNewPlayerName until a name is sent or the dialog is cancelled.
 */
#include "handlers/rest_event_messages.h"

#include <cstdio>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "artwin/dask_drillwugon.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/settings.h"
#include "base/texthelpers.h"
#include "events/windows/dask_stitchqa.h"
#include "featurewin/dask_npctalk.h"
#include "society/windows/org_fight_days.h"
#include "handlers/helpers.h"
#include "base/scene_need.h"
#include "hud/zor_commandform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/shows/guess_lights.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"
#include "trade/windows/auction_house.h"

namespace {

// Serves both as the code for no poison and as the offset of the real ones: 20003 stands for
// status value 3.
constexpr uint16_t NoPoison = 20000;

// Null when there is no player manager or it holds no such player; callers then drop the message.
const Tzor_Player* ReKnown(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

// Leaves the cursor just behind the id, so a caller can read on.
int32_t ReId(bytes::Cursor& in) {
    const int32_t id = in.I32();
    in.Require();
    if (id < 0) throw RangeError("message 181: negative id");
    return id;
}

uint8_t ReByte(std::string_view payload) {
    bytes::Cursor in(payload);
    const uint8_t b = in.U8();
    in.Require();
    return b;
}

// Resting and practising: a cursor file into a numbered slot, the pointer in that mode and in action
// mode, and the scene's action started.
void RestPointer(int32_t slot, const char* file) {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(2, slot, file);
}

void AskJointPractice(std::string_view payload) {
    bytes::Cursor in(payload);
    const int32_t id = ReId(in);
    const Tzor_Player* p = ReKnown(id);
    if (!p) return;
    auto* panel = find<Tzor_CommandForm>();
    // The id is noted before the question appears. The callback looks the form up again rather
    // than keeping this pointer, because the form may be gone by the time the player answers.
    if (panel) panel->pendingRequestId = id;
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(id, p->GetName() + "问你现在要一起修练玉女心经吗？"_gbk, [](bool ok, int32_t asker) {
            if (auto* form = find<Tzor_CommandForm>()) form->AnswerJointPractice(ok, asker);
        });
}

void RestEnd(std::string_view payload) {
    bytes::Cursor in(payload);
    const uint16_t essence = in.U16();
    const int32_t qi = in.I32();
    const uint16_t spirit = in.U16(), poison = in.U16(), unconscious = in.U16();
    in.Require();
    // The status is an int16, so the largest code is 20000 + 32767 = 52767. Both range checks
    // stand before the first change to the role, so a bad message leaves it untouched.
    if (poison != NoPoison && poison > 52767) throw RangeError("rest end: poison code out of range");
    // Bit 15 would turn the value negative once it is cast to int16.
    if (unconscious & 0x8000) throw RangeError("rest end: unconsciousness out of range");
    auto& role = NeedForMessage<Tzor_Role>();
    role.SetAttribute(22, essence);
    role.SetAttribute(24, qi);
    role.SetAttribute(26, spirit);
    // No poison and a zero unconsciousness leave the two statuses as they are; they do not clear
    // them.
    if (poison != NoPoison) role.SetStatus(5, static_cast<int16_t>(poison - NoPoison));
    if (unconscious != 0) role.SetStatus(9, static_cast<int16_t>(unconscious));
    // Has to follow both SetStatus calls for the flags to reflect the new values.
    role.UpdateStatusFlags();
    notices::Notice("休息结束，目前的精："_gbk + std::to_string(essence) + "  气："_gbk + std::to_string(qi) +
                    "  神："_gbk + std::to_string(spirit));
    const bool poisoned = poison != NoPoison, fainted = unconscious != 0;
    if (!poisoned && fainted) notices::Notice("刚刚睡觉时受到风寒现在昏迷中"_gbk);
    else if (poisoned && !fainted) notices::Notice("因为被小毒虫咬到以致中毒"_gbk);
    else if (poisoned && fainted) notices::Notice(std::string());
}

void RestFull(std::string_view payload) {
    const uint8_t result = ReByte(payload);
    if (result == 2) return notices::Notice("休息失败"_gbk);
    if (result != 1) return;
    auto& role = NeedForMessage<Tzor_Role>();
    // The server sends only a result byte, so the client refills from its own maxima: 22 from 21,
    // 24 from 23, 26 from 25 and 27 from 28. The maxima must therefore be up to date before this
    // message.
    role.SetAttribute(22, role.Attr(21));
    role.SetAttribute(24, role.Attr(23));
    role.SetAttribute(26, role.Attr(25));
    role.SetAttribute(27, role.Attr(28));
    role.SetAttribute(52, 100);
    role.SetAttribute(54, 100);
    notices::Notice("结束休息,你感到精神饱满."_gbk);
}

void NpcTalk(int32_t kind, std::string_view payload) {
    // One dialogue at a time: a second one is dropped, not queued, while the first exists.
    if (find<TDask_NpcTalk>()) return;
    FormInstance<TDask_NpcTalk>(kind).SetUpDialogue(payload, 0);
}

void SiegeDays(std::string_view payload) {
    const auto* orgs = find<Tzor_OrgManager>();
    // The same payload has two readers: own rank 1 gets it as a dialogue of kind 1, everyone else
    // as the fight schedule.
    if (orgs && orgs->GetOwnRank() == 1) return NpcTalk(1, payload);
    OpenOrgFightSchedule(payload);
}

void Booking(std::string_view payload) {
    bytes::Cursor in(payload);
    const uint8_t slot = in.U8(), result = in.U8();
    in.Require();
    const std::string name = BookingSlotName(slot);
    // BookingSlotName gives an empty name for a slot outside 1 to 10, which doubles as the range
    // check here.
    if (name.empty()) throw RangeError("booking: slot outside 1..10");
    notices::Notice(name + "  " + (result == 1 ? "预定成功"_gbk : "不能预定"_gbk));
}

void MiniGameResult(std::string_view payload) {
    const uint8_t result = ReByte(payload);
    auto& scene = NeedForMessage<Tzor_SceneCtrl>();
    // Set before EndMiniGame so that the outcome is already in the scene when the game is ended.
    scene.miniGameSuccess = result == 1 ? 1 : 0;
    if (result == 1) notices::Notice("成功"_gbk);
    scene.EndMiniGame();
}

bool QuizOpen() { return find<TDask_StitchQA>() != nullptr; }

void EndLanterns() {
    // Closes whichever quiz is open, also one started by sub-code 15 and not by a lantern.
    if (auto* quiz = find<TDask_StitchQA>()) quiz->Close();
    destroy<TDask_GuessLightHandler>();
}

// Sub-codes 19..23 and 25 act only while the lantern handler exists.
void Lanterns(uint8_t sub, std::string_view payload) {
    auto* lanterns = find<TDask_GuessLightHandler>();
    if (!lanterns) return;
    bytes::Cursor in(payload);
    switch (sub) {
        case 19:
        case 25: return lanterns->SetRecords(payload);
        case 20:
            // Every payload byte is one lantern number, so an empty payload switches nothing off.
            for (char lantern : payload) lanterns->Deactivate(static_cast<uint8_t>(lantern));
            return;
        case 21: {
            const uint8_t lantern = in.U8();
            const uint16_t question = in.U16();
            in.Require();
            return lanterns->SetRecord(lantern, question);
        }
        case 22: {
            // Only the lantern the player clicked asks its riddle, and never over an open quiz.
            const uint8_t lantern = in.U8();
            in.Require();
            if (QuizOpen() || lanterns->currentLantern != lantern) return;
            // The riddle is what remains after the lantern byte, and the lantern number goes along
            // with it.
            TDask_StitchQA::Open(2, in.Rest(), lantern);
            return;
        }
        case 23: {
            const uint8_t lantern = in.U8();
            const int32_t winner = in.I32();
            const uint16_t prize = in.U16();
            in.Require();
            return lanterns->SetSolved(lantern, winner, prize);
        }
        default: return;
    }
}

void AuctionQuery(std::string_view payload) {
    static const std::string* const Numerals[10] = {&"一"_gbk, &"二"_gbk, &"三"_gbk, &"四"_gbk, &"五"_gbk,
                                                     &"六"_gbk, &"七"_gbk, &"八"_gbk, &"九"_gbk, &"十"_gbk};
    bytes::Cursor in(payload);
    const uint8_t channel = in.U8();
    in.Require();
    if (channel < 1 || channel > 10) throw RangeError("auction query: channel outside 1..10");
    // Whatever follows the channel byte is the item's name, of any length. Channel 3 picks
    // Numerals[2].
    notices::ChatLine("拍卖讯息：你所查询的「"_gbk + std::string(in.Rest()) + "」物品，目前在第"_gbk +
                          *Numerals[channel - 1] + "频道拍卖"_gbk,
                      14, -1, 1);
}

void AuctionQuerySet(std::string_view payload) {
    bytes::Cursor in(payload);
    const uint8_t result = in.U8();
    in.Require();
    // A failure is reported before the money is read, so that answer needs no more than its result
    // byte.
    if (result != 1) return notices::Notice("设定查询拍卖物品失败"_gbk);
    // This is the new total for attribute 60, not the price paid.
    const int32_t money = in.I32();
    in.Require();
    NeedForMessage<Tzor_Role>().SetAttribute(60, static_cast<uint32_t>(money));
    notices::Notice("设定查询拍卖物品成功，等候系统佳音"_gbk);
}

void AskNewName() {
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    input->AskText("您的姓名跟其他的玩家重复，必须更名"_gbk, ConfirmNewPlayerName);
    // A forced renaming offers no cancel. The text dialog is shared with other questions, so every
    // way out of the renaming has to bring the button back through ShowCancelAgain.
    if (input->cancelButton) input->cancelButton->SetVisible(false);
}

void ShowCancelAgain() {
    if (auto* input = find<Tzor_TextInputForm>())
        if (input->cancelButton) input->cancelButton->SetVisible(true);
}

void NameChanged(std::string_view payload) {
    bytes::Cursor in(payload);
    const int32_t id = in.I32();
    in.Require();
    // Cut once, so the player record and the figure on the scene get the same name. Either may be
    // missing without stopping the other.
    const std::string name = CutGbkWhole(in.Rest(), Tzor_Player::NameBytes);
    if (auto* players = find<Tzor_PlayerManager>())
        if (Tzor_Player* p = players->GetPlayer(players->IndexOfId(id))) p->SetName(name);
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* man = men->FindMan(id)) man->SetName(name);
}

void SalesLists(std::string_view payload) {
    auto* main = find<TQuen_SellsMainForm>();
    if (!main) return;
    std::array<std::vector<std::string>, 4> lists;
    const auto* items = find<Tzor_ItemTable>();
    // Records are four bytes: list u8, item u16, count u8. One to three bytes left at the end are
    // ignored.
    for (bytes::Cursor in(payload); in.Remaining() >= 4;) {
        const uint8_t list = in.U8();
        const uint16_t item = in.U16();
        const uint8_t count = in.U8();
        // Skipped only after the whole record is read, which keeps the next one aligned.
        if (list < 1 || list > 4) continue;
        char line[64];
        // The name is padded on the right to 22 bytes and the count on the left to 3, so a count
        // of 7 ends the line as "  7". Widths count bytes, and snprintf cuts a long name to what
        // the buffer holds.
        std::snprintf(line, sizeof line, "%-22s%3s", (items ? items->NameOf(item) : std::string()).c_str(),
                      std::to_string(count).c_str());
        lists[list - 1].push_back(line);
    }
    main->FillOwnLots(lists);
}

// The server's check of the client after a rest: the shared eight bytes go back at once.
void AnswerCheck() {
    const SharedKeys& k = TheSharedKeys();
    std::string reply;
    // The low half goes first; swapping the two calls would change the order of the eight bytes on
    // the wire.
    bytes::PutLE(reply, k.restReplyLow, 4);
    bytes::PutLE(reply, k.restReplyHigh, 4);
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(reply));
}

}  // namespace

RestEventHooks& TheRestEventHooks() {
    static RestEventHooks hooks;
    return hooks;
}

std::string BookingSlotName(uint8_t slot) {
    if (slot < 1 || slot > 10) return {};
    // Slots 1 to 5 and 6 to 10 share the same five times: slot 7 gives 6 % 5 + 1 = 2, as slot 2
    // does.
    return OrgFightSlotTime((slot - 1) % 5 + 1);
}

void ConfirmNewPlayerName(bool accepted, const std::string& text) {
    if (!accepted) return ShowCancelAgain();
    // Cut before the checks, so that they judge exactly the text that is sent.
    const std::string name = CutGbkWhole(text, Tzor_Player::NameBytes);
    const size_t first = name.find_first_not_of(' '), last = name.find_last_not_of(' ');
    // The trimmed copy only serves the comparison with the reserved name; the request carries the
    // name itself. A text of blanks alone trims to an empty string.
    const std::string trimmed = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    if (TextHasNoBlanks(name) && trimmed != "系统"_gbk && TheHelperHost().IsValidNameText(name) &&
        !HasForbiddenWord(name)) {
        // Sending does not rename anything locally. The server replies with its own sub-codes: 28
        // reports success, 29 asks for another name.
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendMiscRequest(18, 0, 0, name);
        return ShowCancelAgain();
    }
    notices::Notice("请输入正确玩家姓名"_gbk);
    // Reopens the dialog with this function as its answer, so a refused name repeats the question.
    AskNewName();
}

void HandleRestAndEventMessage(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    const std::string_view payload = std::string_view(body).substr(1);
    RestEventHooks& h = TheRestEventHooks();
    switch (sub) {
        case 1: return AskJointPractice(payload);
        case 2: return RestPointer(78, "cursor\\cur31_02.ani");
        case 3: {
            bytes::Cursor in(payload);
            // The refusal is mentioned only when the asker's id belongs to a known player, since
            // the notice needs the name.
            if (const Tzor_Player* p = ReKnown(ReId(in))) notices::Notice(p->GetName() + "拒绝与你修练玉女心经"_gbk);
            return;
        }
        case 4: return TDask_DrillWugon::CloseInstance();
        case 5: {
            const uint8_t result = ReByte(payload);
            if (result == 1) {
                RestPointer(66, "cursor\\cur40_02.ani");
                notices::Notice("休息中..."_gbk);
            } else if (result == 2) {
                notices::Notice("要隔30分钟"_gbk);
            }
            return;
        }
        case 6: return RestEnd(payload);
        case 7: {
            const uint8_t result = ReByte(payload);
            if (result == 1) {
                RestPointer(60, "cursor\\cur40_02.ani");
                notices::Notice("过夜休息..."_gbk);
            } else if (result == 2) {
                notices::Notice("休息失败"_gbk);
            }
            return;
        }
        case 8: return RestFull(payload);
        case 9: return SiegeDays(payload);
        case 10: return NpcTalk(2, payload);
        case 11: return OpenOrgFightBooking(payload);
        case 12: return Booking(payload);
        case 15:
            // A quiz already open, a lantern riddle included, is not replaced; the new one is
            // dropped.
            if (!QuizOpen()) TDask_StitchQA::Open(1, payload);
            return;
        case 16: return MiniGameResult(payload);
        case 17:
            // A repeated 17 keeps the existing handler and the records it holds.
            if (!find<TDask_GuessLightHandler>()) make<TDask_GuessLightHandler>();
            return;
        case 18: return EndLanterns();
        case 19: case 20: case 21: case 22: case 23: case 25: return Lanterns(sub, payload);
        case 24:
            if (ReByte(payload) == 1) {
                if (auto* map = find<Tzor_MapCtrl>()) map->StartCelebration(70, false);
            } else {
                notices::Notice("你猜错了！"_gbk);
            }
            return;
        case 26: return AuctionQuery(payload);
        case 27: return AuctionQuerySet(payload);
        case 28: return notices::Notice("更名成功"_gbk);
        case 29:
            notices::Notice("此名字已有人使用"_gbk);
            return AskNewName();
        case 30: return NameChanged(payload);
        case 31: return AskNewName();
        case 32: return SalesLists(payload);
        case 33: return AnswerCheck();
        case 34: return OpenOrgRanking(payload);
        case 35:
            // Does nothing until someone has set the hook.
            if (h.applyRanking) h.applyRanking(payload);
            return;
        default: return;
    }
}
