/*
 * Turns the server's wedding and referrer-bonus messages into notices, windows, questions and a
 * show on the map. HandleWeddingMessage takes the first byte as the sub-code and passes on the
 * rest, so the offsets in the routines count from the byte after it. The role, the map, the player
 * list and the dialogs are looked up at the moment of use, and a missing one skips its step.
 * Questions are answered later through callbacks, which look up the window that takes the answer
 * anew. Nothing is remembered here between messages.
 */
#include "handlers/wedding_messages.h"

#include <algorithm>

#include "account/account_hooks.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "hud/zor_commandform.h"
#include "society/windows/dask_askmarry.h"
#include "society/windows/dask_bookwedding.h"
#include "society/windows/dask_invitations.h"
#include "society/windows/dask_readinvit.h"
#include "society/windows/dask_wedgift.h"
#include "player/zor_role.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_mapctrl.h"
#include "world/zor_manmanager.h"
#include "trade/windows/dask_bonus.h"

namespace {

constexpr uint16_t WeddingPet = 52016;

const Tzor_Player* Known(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

int32_t NonNegative(std::string_view payload, size_t at) {
    const int32_t id = bytes::GetI32(payload, at);
    if (id < 0) throw RangeError("wedding message: negative id");
    return id;
}

void BookingResult(std::string_view payload) {
    if (bytes::GetU16(payload, 0) == 0) return notices::Notice("预约失败"_gbk);
    notices::Notice("预约成功"_gbk);
    const auto* panel = find<Tzor_CommandForm>();
    // An open gift window or ownBookingFlag 1 ends the routine after the success notice, so no
    // deposit is taken and no second window opens.
    if (find<TDask_WedGift>() || (panel && panel->ownBookingFlag == 1)) return;
    if (auto* role = find<Tzor_Role>()) {
        // The deposit leaves what is there when the purse holds less; it never wraps.
        const uint32_t money = role->Money();
        // 5000 becomes 3000 and 1500 becomes 0: the smaller of purse and deposit is subtracted,
        // because 1500 - 2000 in unsigned numbers would give a huge sum.
        role->SetAttribute(60, money - std::min(money, WeddingDeposit));
    }
    notices::Notice("请提供三样礼品给婚礼当天的来宾抽奖(身上有喜帖才能抽奖)"_gbk);
    TDask_WedGift::Open(1, {});
}

void Invitations(std::string_view payload) {
    const uint8_t kind = bytes::At(payload, 0);
    const std::string_view data = payload.substr(1);
    // A delivery report while the list is open fills that list anew: there is only ever one.
    if (kind == 1) {
        TDask_RcvInvit::ShowInstance(data);
    } else if (auto* list = find<TDask_RcvInvit>()) {
        list->AddFailedRecipients(data);
    } else {
        notices::Notice("发送喜帖失败"_gbk);
    }
}

// A proposer missing from the player list still opens the window, with an empty question. While a
// proposal window is open a further proposal is dropped, so the first question stays on screen.
void Proposal(std::string_view payload) {
    const int32_t proposer = bytes::GetI32(payload, 0);
    std::string question;
    if (const Tzor_Player* p = Known(proposer)) {
        const auto* role = find<Tzor_Role>();
        question = (role ? role->GetName() : std::string()) + "，你愿意和"_gbk + p->GetName() +
                   "白头偕老，不离不弃，携手共渡一辈子吗？"_gbk;
    }
    if (!find<TDask_AskMarry>()) TDask_AskMarry::Open(proposer, question);
}

// The wedding show on the map: from `step` (0 the start, 65 the closing steps); the second layer when a
// partner walks with the wedding pet.
void StartCelebration(int32_t step, bool secondLayer) {
    if (auto* map = find<Tzor_MapCtrl>()) map->StartCelebration(step, secondLayer);
}

// One partner with the pet is enough for Married; a character that FindMan does not find counts as
// walking without it.
bool WalksWithWeddingPet(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    return man && man->petKind == WeddingPet;
}

void Married(std::string_view payload) {
    const int32_t a = bytes::GetI32(payload, 0), b = bytes::GetI32(payload, 4);
    const Tzor_Player* pa = Known(a);
    const Tzor_Player* pb = Known(b);
    // Both partners must be in the player list; with one unknown neither the show nor the notice
    // appears.
    if (!pa || !pb) return;
    StartCelebration(0, WalksWithWeddingPet(a) || WalksWithWeddingPet(b));
    notices::Notice("恭喜"_gbk + pa->GetName() + "与"_gbk + pb->GetName() + "结婚"_gbk);
}

void Refused(std::string_view payload) {
    const Tzor_Player* pa = Known(bytes::GetI32(payload, 0));
    const Tzor_Player* pb = Known(bytes::GetI32(payload, 4));
    if (pa && pb) notices::Notice(pa->GetName() + "与"_gbk + pb->GetName() + "拒绝结成连理，"_gbk + std::string(payload.substr(8)));
}

void DivorceAsked(std::string_view payload) {
    const int32_t asker = bytes::GetI32(payload, 0);
    const Tzor_Player* p = Known(asker);
    auto* ask = find<Tzor_OKCancelForm>();
    if (!p || !ask) return;
    // The dialog keeps the asker's id and hands it to the callback, which therefore captures
    // nothing. The command form is looked up only when the answer comes, since it may be gone by
    // then.
    ask->AskWithId(asker, p->GetName() + "提出离婚的要求，你答应吗？"_gbk, [](bool ok, int32_t id) {
        if (auto* panel = find<Tzor_CommandForm>()) panel->AnswerDivorce(ok, id);
    });
}

void DivorceResult(std::string_view payload) {
    // Ids and result are read before anything changes, so a negative id throws while the partner's
    // name is still in place.
    const int32_t a = NonNegative(payload, 0), b = NonNegative(payload, 4);
    const uint8_t result = bytes::At(payload, 8);
    // Result 1 clears the spouse name even if one of the two players is unknown; only the notice
    // below needs both names.
    if (result == 1)
        if (auto* role = find<Tzor_Role>()) role->SetPartnerName(true, std::string());
    const Tzor_Player* pa = Known(a);
    const Tzor_Player* pb = Known(b);
    if (pa && pb)
        notices::Notice(pa->GetName() + "与"_gbk + pb->GetName() + (result == 1 ? "同意离婚"_gbk : "不同意离婚"_gbk));
}

void LoveTest(std::string_view payload) {
    if (!Known(bytes::GetI32(payload, 0))) return;
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(0, "你是否肯为了爱你眼前的人而死？"_gbk, [](bool ok, int32_t) {
            if (auto* panel = find<Tzor_CommandForm>()) panel->AnswerDieForLove(ok);
        });
}

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

void PartnerName(std::string_view text, bool spouse) {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    role->SetPartnerName(spouse, CutGbkWhole(text, 16));
    // A text of nothing but spaces, or an empty one, also sets attribute 67 (spouse) or 81 (the
    // other kind) to 0. The test looks at the whole text, not just at the 16 bytes kept as the
    // name.
    if (Blank(text)) {
        role->StoreAttr(spouse ? 67 : 81, 0);
    }
}

void Referred(std::string_view payload) {
    const uint8_t kind = bytes::At(payload, 0);
    const int32_t referrer = NonNegative(payload, 1), newcomer = NonNegative(payload, 5);
    std::string text;
    if (const Tzor_Player* p = Known(referrer)) text = p->GetName() + "推荐优质玩家"_gbk;
    // The else belongs to this test alone: an unknown newcomer replaces the whole line, also the
    // part already begun with the referrer's name. With only the newcomer known, the line starts
    // at the newcomer's name.
    if (const Tzor_Player* q = Known(newcomer)) text += q->GetName() + "，获得回馈红利 1 点"_gbk;
    else text = "推荐介绍人成功，对方获得回馈红利 1 点"_gbk;
    // Kind 1 puts the line in the chat. For other kinds the line is discarded, and the refusal
    // shows only when the referrer is the own character.
    if (kind == 1) return notices::ChatLine(text, 11, -1, 1);
    const auto* men = find<Tzor_ManManager>();
    if (men && referrer == men->ownId) notices::Notice("你不是新玩家或尚未储值或已推荐过"_gbk);
}

void BonusExchanged(std::string_view payload) {
    const uint8_t result = bytes::At(payload, 0);
    const std::string points = std::to_string(bytes::GetU16(payload, 1));
    if (result == 1) {
        notices::Notice("兑换成功，剩余红利点数："_gbk + points);
        notices::Notice("玩家可至灯笼中的装备，点选”其它”查看及核对物品"_gbk);
    } else {
        notices::Notice("红利点数不足，剩余红利点数："_gbk + points);
    }
}

// The referrer account editor starts with the prefix of the server region the login answer announced
// (the main window's server-kind flags 1..4), "GN" when it announced none.
std::string ReferrerPrefill() {
    // Without the hook the four flags are zero and the result is GN. The first set flag wins, so
    // 0, 0, 1, 1 gives SC.
    const auto& kinds = TheAccountHooks().serverKinds;
    const std::array<uint8_t, 4> flags = kinds ? kinds() : std::array<uint8_t, 4>{};
    static constexpr const char* Prefixes[4] = {"TD", "JF", "SC", "HK"};
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i] != 0) return Prefixes[i];
    return "GN";
}

// The referrer question leaves the game running underneath: the dialog is not modal.
void AskReferrer(const std::string& prompt, bool account) {
    OpenBonusWindow(1, {}, false);
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    // The account flag is captured by value because the answer comes after this function has
    // returned. If the bonus window is closed in the meantime, the answer is dropped.
    input->AskText(prompt, [account](bool ok, const std::string& text) {
        auto* bonus = find<TDask_Bonus>();
        if (!bonus) return;
        if (account) bonus->OnReferrerAccount(ok, text);
        else bonus->OnReferrerName(ok, text);
    });
    if (account && input->editor) input->editor->SetText(ReferrerPrefill());
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, input);
}

}  // namespace

void HandleWeddingMessage(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    const std::string_view payload = std::string_view(body).substr(1);
    switch (sub) {
        case 1: case 16:
            // Sub-codes 1 and 16 share one window and differ in its mode, 1 or 2; while it is open
            // both are ignored.
            if (!find<TDask_BookWedding>()) TDask_BookWedding::Open(sub == 1 ? 1 : 2, payload);
            break;
        case 2: BookingResult(payload); break;
        case 3: {
            static constexpr const char* Texts[] = {"设定抽奖礼品成功", "设定抽奖礼品失败", "没预约", "婚礼已经结束"};
            const uint8_t result = bytes::At(payload, 0);
            // Results count from 1, so 2 picks Texts[1], the failure notice; 0 or 5 shows nothing.
            // These literals lack the _gbk suffix and are converted here.
            if (result >= 1 && result <= 4) notices::Notice(platform::Utf8ToGbk(Texts[result - 1]));
            break;
        }
        case 4: Invitations(payload); break;
        case 5: Proposal(payload); break;
        case 6: Married(payload); break;
        case 7: Refused(payload); break;
        case 8: {
            const int32_t sender = bytes::GetI32(payload, 0);
            (void)bytes::GetU16(payload, 4), (void)bytes::GetU16(payload, 6);
            if (const Tzor_Player* p = Known(sender)) notices::Notice(p->GetName() + "寄喜帖给你"_gbk);
            break;
        }
        case 9:
            if (!find<TDask_WedGift>()) TDask_WedGift::Open(2, payload);
            break;
        case 10:
            if (!find<TDask_ReadInvit>()) TDask_ReadInvit::ShowInstance(payload);
            break;
        case 11: DivorceAsked(payload); break;
        case 12: DivorceResult(payload); break;
        case 13:
            StartCelebration(65, false);
            break;
        case 14: PartnerName(payload, true); break;
        case 15: PartnerName(payload, false); break;
        case 17: LoveTest(payload); break;
        case 18: Referred(payload); break;
        case 19: BonusExchanged(payload); break;
        case 20: AskReferrer("请输入介绍人游戏帐号(※请填完整十码)"_gbk, true); break;
        case 21: AskReferrer("请输入介绍人游戏中「名称」"_gbk, false); break;
        default: break;
    }
}
