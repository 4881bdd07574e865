/*
 * Turns one notice message into queued texts, dialogs, windows or state on the role, the effects
 * and the fight. HandleNoticeMessage reads the kind and, where there is one, the sub-code, then
 * hands the same cursor to a helper that goes on from there; two routes pass the whole body to
 * HandleTimedEffects instead. Numbered and routed notices share the notice parameter records,
 * which are refilled before their values are used. The duel question ends later in
 * AnswerDuelInvitation, which sends the reply.
 */
#include "base/notices.h"
#include "handlers/notices.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/handlers/battle_duels.h"
#include "battle/kesh_fight.h"
#include "trade/quen_backhandle.h"
#include "handlers/bag_answers.h"
#include "handlers/bulletins.h"
#include "handlers/helpers.h"
#include "handlers/party.h"
#include "base/scene_need.h"
#include "hud/notice_table.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "player/effect_tables.h"
#include "player/sect_tables.h"
#include "platform/codepage.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// An empty text queues nothing: a notice without words would only push the line along.
void NtcShow(const std::string& text) {
    if (!text.empty()) notices::Notice(text, 0);
}

// Gives an empty name for item 0, an id above 0xFFFF or an item without a record. The range is
// tested before the cast, or 65537 would be looked up as item 1. Several callers take the empty
// name as the sign to show nothing.
std::string NtcItemName(uint32_t item) {
    const auto* items = find<Tzor_ItemTable>();
    if (!items || item == 0 || item > 0xFFFF || items->GetItemRecordIndex(static_cast<uint16_t>(item)) == 0) return {};
    return items->NameOf(static_cast<uint16_t>(item));
}

const EffectTableRecord* NtcEffect(uint32_t id) {
    const auto* table = find<TEffectTBManager>();
    // Ids above INT32_MAX would turn negative in the cast, so they count as unknown, like a table
    // that is not loaded.
    return table && id <= INT32_MAX ? table->FindEffect(static_cast<int32_t>(id)) : nullptr;
}

void NtcEffectAddResult(bytes::Cursor& in) {
    const uint8_t result = in.U8();
    // The id's meaning follows the result: an effect for 4, an item for 5. Results 1 to 3 ignore
    // it.
    const uint32_t id = in.U32();
    switch (result) {
    case 1:
    case 3: NtcShow("效果添加失败"_gbk); break;
    case 2: NtcShow("条件不足,无法添加效果"_gbk); break;
    case 4: {
        const EffectTableRecord* e = NtcEffect(id);
        NtcShow((e ? e->listName : std::string()) + "效果内无法使用"_gbk);
        break;
    }
    case 5:
        if (id != 0) NtcShow("<"_gbk + NtcItemName(id) + ">"_gbk + "物品已使用"_gbk);
        break;
    default: break;
    }
}

// The negative codes of the item-use result; the others are the effect manager's refusals.
void NtcItemUseResult(const std::string& body, bytes::Cursor& in) {
    // Only the low byte counts, read as signed: 0xFFFE and 0x00FE both give -2.
    const auto code = static_cast<int8_t>(in.U16() & 0xFF);
    const uint32_t effectId = in.U32(), item = in.U32();
    if (item > 0xFFFF) throw RangeError();
    if (code >= 0) {
        // Hands over the body from its first byte rather than the cursor, which has already moved
        // past the code and both ids.
        HandleTimedEffects(body);
        return;
    }
    const EffectTableRecord* effect = effectId > 0 ? NtcEffect(effectId) : nullptr;
    // The item's name wins over the effect's when the message carries both ids.
    const std::string name = item > 0 ? NtcItemName(item) : effect ? effect->listName : std::string();
    const bool named = item > 0 || effect;
    if (code == -2 || code == -1) {
        // With neither id there is nothing to name, so these two codes stay silent; an effect id
        // missing from the table still gets the general refusal below.
        if (item == 0 && effectId == 0) return;
        if (!named) NtcShow("无法使用"_gbk);
        else NtcShow("["_gbk + name + (code == -2 ? "]使用期间，无法自修"_gbk : "]已使用"_gbk));
        return;
    }
    if (item > 0) NtcShow(name + "无法使用"_gbk);
    else if (effectId > 0) NtcShow(name + "效果添加失败"_gbk);
}

// The received-objects list: the list itself, or the object the player took from it.
void NtcReceivedList(bytes::Cursor& in) {
    if (!NeedForMessage<TQuen_BackHandle>().ReadList(in)) NtcShow("您没有任何物品"_gbk);
}

void NtcReceivedTaken(bytes::Cursor& in) {
    const auto taken = NeedForMessage<TQuen_BackHandle>().ReadTaken(in);
    // No result from ReadTaken means there is nothing to announce. The name is looked up
    // afterwards, and an unknown item is taken without a notice.
    if (!taken) return;
    const std::string name = NtcItemName(taken->item);
    if (!name.empty()) NtcShow("恭喜您领取了"_gbk + name + "*" + std::to_string(taken->count));
}

void NtcMoveRefusal(bytes::Cursor& in) {
    // Indexed by the reason byte. A null entry, or a reason past the end, shows nothing. The
    // entries are UTF-8 literals, unlike the _gbk texts elsewhere, so the chosen one is converted
    // on its way out.
    static const std::array<const char*, 16> texts{nullptr, nullptr, "移动失败", "战斗中，不能移动",
                                                   "运镖中，不能移动", "坐船中，不能移动", "搭车中，不能移动",
                                                   nullptr, nullptr, nullptr, "不是队长，不能移动",
                                                   "队友在战斗中，不能移动", "队友在运镖中，不能移动",
                                                   "队友在坐船中，不能移动", "队友在搭车中，不能移动",
                                                   "监狱中，不能移动"};
    const uint8_t reason = in.U8();
    if (reason < texts.size() && texts[reason]) NtcShow(platform::Utf8ToGbk(texts[reason]));
}

void NtcDailyLogin(bytes::Cursor& in) {
    auto& role = NeedForMessage<Tzor_Role>();
    const uint16_t state = in.U16();
    const uint16_t date = in.U16();
    // Stored first, because the test below reads the state back from the role. The gift window
    // opens when the state's high byte is 0: a role state of 0x0005 opens it, 0x0105 does not.
    role.SetDailyLogin(state, date);
    if ((role.DailyLoginState >> 8) == 0 && !role.DailyGiftShown)
        OpenDailyGiftWindow();
    // Runs for every daily login message, whether or not the window was opened by it.
    role.MarkDailyGiftShown();
}

// u8 count, then count entries of i32 value and a u16-length text, into records 1..5.
void NtcParameters(bytes::Cursor& in) {
    // Clearing first keeps values of an earlier notice out of this one when it brings fewer
    // entries.
    ClearNoticeParameters();
    const uint8_t count = in.U8();
    for (int32_t n = 1; n <= count; ++n) {
        // Tested inside the loop, so a count that is too high fills the records it can before the
        // message ends.
        if (n > static_cast<int32_t>(NoticeParameterCount)) throw RangeError();
        TNetSimpleMessage& r = NoticeParameter(n);
        r.value = in.I32();
        r.text = std::string(in.Text16());
    }
}

void NtcNumbered(bytes::Cursor& in) {
    const uint16_t number = in.U16();
    // Has to come before the branches: number 20 takes its item id from record 1.
    NtcParameters(in);
    if (number == 20) {
        const int32_t item = NoticeParameter(1).value;
        if (item < 0 || item > 0xFFFF) throw RangeError();
        const std::string name = NtcItemName(static_cast<uint32_t>(item));
        // The item's name goes in front of the numbered text; an unknown item shows nothing at
        // all.
        if (!name.empty()) NtcShow(name + NoticeText(20));
        return;
    }
    if (number == 21) return;  // its text needs a name the message does not carry
    NtcShow(NoticeText(number));
}

void NtcProficiency(bytes::Cursor& in) {
    const int32_t art = in.I32(), amount = in.I32();
    const auto* kf = find<TQuen_KFManager>();
    // A zero or negative art or amount is dropped quietly, as is the message before the martial
    // arts manager exists.
    if (art <= 0 || amount <= 0 || !kf) return;
    const std::string name = kf->GetSkillName(art);
    if (!name.empty()) NtcShow("武功<"_gbk + name + ">获得熟练度"_gbk + std::to_string(amount));
}

void NtcRouted(bytes::Cursor& in) {
    const uint8_t kind = in.U8();
    const uint16_t number = in.U16();
    // Kind 4 leaves before the parameters are read, so the records keep their former contents.
    if (kind == 4) return;
    NtcParameters(in);
    std::string text = NoticeText(number);
    // Number 22 is prefixed with the sect named by record 1 and is shown even if its own text is
    // empty. Other numbers without a text are dropped.
    if (number == 22) text = "<"_gbk + GetSectName(NoticeParameter(1).value) + ">"_gbk + text;
    else if (text.empty()) return;
    ShowServerNotice(kind, text, 0, 0, 0);
}

// Both rankings share the index and value; after them a sect entry has a one-byte code and a
// player entry a length-prefixed name. The unused field is passed on as 0 or empty.
void NtcRanking(bytes::Cursor& in, bool sects) {
    auto& role = NeedForMessage<Tzor_Role>();
    const uint8_t count = in.U8();
    for (uint8_t n = 0; n < count; ++n) {
        const uint8_t index = in.U8();
        const uint32_t value = in.U32();
        // An entry cut inside its index or value ends the list here, keeping the ranks already
        // stored. The test stands ahead of the range check, so a cut entry is not treated as a bad
        // value.
        if (in.Overrun()) return;
        if (index < 1 || index > 5 || value > 0xFFFF) throw RangeError();
        const uint8_t sectCode = sects ? in.U8() : 0;
        const std::string rankName = sects ? std::string() : std::string(in.Text16());
        // The wire counts ranks 1 to 5, the role 0 to 4.
        role.SetSlayingRank(sects, index - 1u, static_cast<uint16_t>(value), sectCode, rankName);
    }
}

void NtcDuelInvitation(bytes::Cursor& in) {
    const int32_t inviter = in.I32();
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(inviter)) : nullptr;
    // An inviter who is not among the known players has no name for the prompt, so the message
    // ends before anything is changed.
    if (!p) return;
    const std::string prompt = p->GetName() + "邀请你单人切磋"_gbk + "，需扣除一张比武帖"_gbk;
    // The command panel's duel mode goes back to the single duel, as the panel's own duel commands
    // leave it, also when no dialog follows.
    if (auto* panel = find<Tzor_CommandForm>()) panel->DuelKind = 0;
    const auto* men = find<Tzor_ManManager>();
    // An own character with a merchant figure is not asked, and no answer is sent from here.
    if (const Tzor_Man* own = men ? men->OwnCharacter() : nullptr; own && IsMerchantFigure(own->GetFigure())) return;
    auto* dialog = find<TDask_OKCancelForm>();
    if (!dialog) return;
    // Set only once a dialog is there to carry the question.
    DuelDialogAsked() = true;
    if (dialog->okButton) dialog->okButton->SetLeft(100);
    // The inviter's id travels with the dialog and comes back as the second argument of the
    // callback.
    dialog->AskWithId(inviter, prompt, &AnswerDuelInvitation, 60);
    if (auto* list = find<TDask_Form>()) list->Close();
}

void NtcCountdown(bytes::Cursor& in) {
    const uint8_t kind = in.U8();
    const int32_t seconds = in.I32();
    if (auto* fight = find<TKesh_Fight>()) fight->countdownText.Start(kind, seconds);
}

void NtcCardTopUp(bytes::Cursor& in) {
    const uint8_t result = in.U8();
    const int32_t points = in.I32();
    const std::string card(in.Text16());
    std::string text;
    switch (result) {
    case 0: text = "卡片<"_gbk + card + ">充值完成！共充值了"_gbk + std::to_string(points) + "点"_gbk; break;
    case 1:
    case 4: text = "卡片资料错误，请重新输入"_gbk; break;
    case 2: text = "卡号或密码错误"_gbk; break;
    case 3: text = "卡已使用过"_gbk; break;
    case 5: text = "充值失败"_gbk; break;
    case 6: text = "非指定卡号"_gbk; break;
    case 7: text = "卡号类别错误"_gbk; break;
    case 8: text = "操作太快"_gbk; break;
    // An unknown result shows no box.
    default: return;
    }
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(text);
}

}  // namespace

// Returns a reference to the one flag, so callers both read and set it through this call. It
// starts false.
bool& DuelDialogAsked() {
    static bool asked = false;
    return asked;
}

void AnswerDuelInvitation(bool accepted, int32_t inviterId) {
    bool yes = accepted;
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // The id test limits this refusal to an invitation from oneself; a merchant invited by another
    // player is not caught here.
    if (own && inviterId == own->id && IsMerchantFigure(own->GetFigure())) yes = false;
    if (men && IsDuelFreeMap(men->OwnMapNumber())) yes = false;
    // A refusal is sent too, as 2 against 1 for yes, so an overruled yes still reaches the server
    // as an answer.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendInvitationAnswer(inviterId, yes ? 1 : 2);
}

void HandleNoticeMessage(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t kind = in.U8();
    in.Require();
    // Kinds 5 to 7 and 12 have no sub-code: their next byte already belongs to the helper, and
    // reading it here would shift every field after it.
    const bool hasSub = kind <= 4 || (kind >= 8 && kind <= 11);
    const uint8_t sub = hasSub ? in.U8() : 0;
    // Kind and sub-code form one key: kind 8 with sub-code 2 is 2050. Kinds without a sub-code use
    // 0 in its place, and pairs not listed are ignored.
    switch (kind * 256 + sub) {
    case 1 * 256 + 1: NtcReceivedList(in); break;
    case 1 * 256 + 2: NtcShow("还未到刷新时间"_gbk); break;
    case 1 * 256 + 3: NtcReceivedTaken(in); break;
    case 2 * 256 + 1: NtcEffectAddResult(in); break;
    case 2 * 256 + 2:
    case 2 * 256 + 4: HandleTimedEffects(body); break;
    case 2 * 256 + 3: NtcItemUseResult(body, in); break;
    case 3 * 256 + 2: NtcMoveRefusal(in); break;
    case 4 * 256 + 1: NtcDailyLogin(in); break;
    case 4 * 256 + 2: {
        const uint8_t r = in.U8();
        if (r <= 1) NtcShow(r == 0 ? "领取每日奖励成功"_gbk : "领取每日奖励失败"_gbk);
        break;
    }
    case 5 * 256: NtcNumbered(in); break;
    case 6 * 256: NtcProficiency(in); break;
    case 7 * 256: NtcRouted(in); break;
    case 8 * 256 + 1: NeedForMessage<Tzor_Role>().SetSlayingValue(in.U16()); break;
    case 8 * 256 + 2: NtcRanking(in, false); break;
    case 8 * 256 + 3: NtcRanking(in, true); break;
    case 10 * 256 + 1: NtcDuelInvitation(in); break;
    case 11 * 256 + 1: NtcCountdown(in); break;
    case 12 * 256: NtcCardTopUp(in); break;
    default: break;
    }
}
