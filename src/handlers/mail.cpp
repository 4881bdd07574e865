/*
 * Turns incoming mail messages into notices on screen and into the state of the pigeon button. A
 * new-mail body gives a sender id and a kind byte, which together choose the notice and the
 * button's state; a result body gives a code and a player name. The button is looked up anew each
 * time, and while its panel is absent the notices still appear.
 */
#include "handlers/mail.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_controlform.h"
#include "net/zor_comm.h"
#include "world/zor_man.h"

namespace {

// Ids above this one are numbered staff senders: 100000007 is announced as GM 7.
constexpr int32_t SystemSender = 100'000'000;

Tzor_BirdButton* MlPigeon() {
    auto* panel = find<Tzor_ControlForm>();
    return panel ? panel->pigeon : nullptr;
}

void MlAnnounce(bool on) {
    if (Tzor_BirdButton* pigeon = MlPigeon()) pigeon->SetMailAnnounced(on ? 1 : 0);
}

}  // namespace

void HandleMailNotice(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t sender = in.I32();
    const uint8_t kind = in.U8();
    in.Require();
    if (sender < 0) throw RangeError();
    // Tested before the sender, so kind 250 queues its reply and shows no notice.
    if (kind == 250) {
        if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(36), char(21)});
        return;
    }
    if (sender == SystemSender) notices::Notice("系统寄信给你"_gbk, 0);
    else if (sender > SystemSender)
        notices::Notice("客服中心 GM"_gbk + std::to_string(sender - SystemSender) + "寄信给你"_gbk, 0);
    // Sender 0 names nobody, so the kind alone switches the announcement: 0 turns it off, 1 turns
    // it on.
    if (sender == 0) return MlAnnounce(kind > 0);
    if (kind == 255) {
        auto* players = find<Tzor_PlayerManager>();
        if (const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(sender)) : nullptr)
            notices::Notice(p->GetName() + "想寄信给你，但信箱已满"_gbk, 0);
        return;
    }
    MlAnnounce(true);
    if (Tzor_BirdButton* pigeon = MlPigeon()) pigeon->allRead = 0;
}

bool IsMailResultCode(uint8_t code) { return (code >= 3 && code <= 5) || (code >= 7 && code <= 9); }

void HandleMailResult(const std::string& body) {
    const uint8_t code = bytes::At(body, 0);
    // A body holding just the code gives an empty name.
    const std::string name = body.size() > 1 ? body.substr(1) : std::string();
    switch (code) {
        case 3: return notices::Notice("信件已成功寄给："_gbk + name, 0);
        case 4: return notices::Notice("对方信箱已满,无法寄信给："_gbk + name, 0);
        case 5:
            notices::Notice("没有新信件"_gbk, 0);
            return MlAnnounce(false);
        case 7: return notices::Notice("钱不够,无法发信"_gbk, 0);
        case 8: return notices::Notice("寄件失败,查无以下玩家："_gbk + name, 0);
        case 9: return notices::Notice("Server空间已满,寄件失败"_gbk, 0);
        default: return;
    }
}
