/*
 * Handles a handful of unrelated messages about the player's state: text-message results,
 * character effects, the monthly fee question, NPC talk and removed skills. Each handler reads its
 * sub-code or kind first, apart from the NPC talk, which is plain text. Results go to the role, to
 * a character on the scene or to an open window, mostly with a notice. Objects fetched with find
 * may be absent, and the step that needs them is then skipped.
 */
#include "handlers/player_state_messages.h"

#include "account/zor_dialogs.h"
#include "account/zor_talkform.h"
#include "artwin/quen_delskillform.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "handlers/helpers.h"
#include "base/scene_need.h"
#include "handlers/work_notice_hooks.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

void HandleSmsResult(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    const int32_t points = in.I32();
    in.Require();
    // The points are read and checked for every sub-code, so a bad value throws even where no
    // notice would follow. 0 is valid.
    if (points < 0) throw RangeError();
    const std::string left = "  剩余点数:"_gbk + std::to_string(points) + "点"_gbk;
    if (sub == 1) notices::Notice("简讯发送成功"_gbk + left, 0);
    else if (sub == 2) notices::Notice("简讯发送失败"_gbk + left, 0);
}

void HandleCharacterEffects(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    auto* role = find<Tzor_Role>();
    switch (sub) {
        case 1:
            if (role) role->SetGuardianSmoke(true);
            notices::Notice("使用守护者之烟"_gbk, 0);
            break;
        case 2:
            if (role) role->SetGuardianSmoke(false);
            notices::Notice("守护者之烟失效了"_gbk, 0);
            break;
        case 3: TheWorkNoticeHooks().setContestFlag(1); break;
        case 4:
            // The builder's light-foot step sends nothing; the case only passes through it.
            if (auto* sender = find<Tzor_MsgSender>()) sender->LightFootHook();
            return;
        case 5:
        case 6: {
            const int32_t id = in.I32();
            const uint8_t level = in.U8();
            in.Require();
            if (id < 0) throw RangeError();
            // Only sub-code 5 speaks, and only to the own player. Level 20 is the dividing value:
            // 21 announces the effect, 20 its end, and 19 shows nothing.
            if (sub == 5 && id == OwnCharacterId()) {
                if (level > 20) notices::Notice("你感到身轻如燕..."_gbk, 1);
                else if (level == 20) notices::Notice("轻功效果已结束"_gbk, 1);
            }
            auto* men = find<Tzor_ManManager>();
            if (Tzor_Man* man = men ? men->FindMan(id) : nullptr) {
                // RebaseMove runs while the old speed level is still set, so keep it ahead of
                // SetSpeedLevel.
                man->RebaseMove();
                man->SetSpeedLevel(level);
            }
            return;
        }
        default: break;
    }
    // Reached by sub-codes 1 to 3 and by unknown ones; 4, 5 and 6 have returned before this.
    if (role && find<Tzor_ManManager>()) role->UpdateStatusFlags();
}

void HandleMonthlyFee(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    if (sub == 1) {
        // The question exists since the exchange opened (2003-06-01); every clock of today is past it.
        if (auto* ask = find<Tzor_OKCancelForm>())
            ask->AskWithKey("", "点数确定要转成月费吗？"_gbk, [](bool ok, const std::string&) {
                // Cancel sends nothing to the server. The sender is looked up when the answer
                // comes, not when the question is asked.
                if (!ok) return;
                if (auto* sender = find<Tzor_MsgSender>()) sender->SendYesNoCommand(2);
            });
    } else if (sub == 2) {
        if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage("剩余点数不足以转成月费"_gbk);
    } else if (sub == 5) {
        notices::Notice("你已服用过千年灵蛇胆"_gbk, 0);
    }
}

void HandleNpcTalkText(const std::string& body) {
    // The body has no sub-code: all of it is the text, even when it is empty.
    if (auto* talk = find<Tzor_TalkForm>()) talk->SetText(body);
}

void HandleSkillsRemoved(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t kind = in.U8();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    // Entries are 3 bytes for kind 3 (number and level) and 2 bytes otherwise; kinds other than 2
    // and 3 are read through without effect. Each entry is applied at once, so a bad one leaves
    // the earlier ones in force and skips the refresh and the notice below.
    while (!in.AtEnd()) {
        const uint16_t number = in.U16();
        in.Require();
        if (kind == 3) {
            const uint8_t level = in.U8();
            in.Require();
            // Entries 1..10 of the advanced-skill table; 0 names none and ends the message.
            if (number < 1 || number > 10) throw RangeError();
            // Message numbers start at 1 and the role's index at 0, so 1 becomes 0 and 10 becomes
            // 9.
            role.SetLifeSkillProgress(number - 1u, level, 0);
        } else if (kind == 2) {
            role.RemoveSkill(number);
        }
    }
    // An open forget-skill window shows the life-skill tab anew.
    if (auto* w = find<TQuen_DelSKillForm>()) {
        // The tab is chosen before Refresh, so that the redraw already uses it.
        w->mode = TQuen_DelSKillForm::LifeTab;
        w->Refresh();
    }
    notices::Notice("删除成功"_gbk, 0);
}
