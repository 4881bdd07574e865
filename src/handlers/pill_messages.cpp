/*
 * Handles the combination-partner message: one sub-code asks a question, and the others show a
 * notice, some of them also updating the partner, cooperation or rapport in the role. The
 * inviter's id is kept in PendingPartnerInviter while the question is open, and
 * OnPartnerInviteAnswered reads it when the player replies. Texts that name a character go through
 * PpName, which ends the message if he is not on the scene.
 */
#include "handlers/pill_messages.h"

#include <vector>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/scene_need.h"
#include "hud/chat_options.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

std::string PpName(int32_t id) {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    // A character not on the scene names no one: the message ends without a text.
    if (!man) throw RangeError();
    return man->GetName();
}

}  // namespace

int32_t& PendingPartnerInviter() {
    // One id for the whole program, 0 until the first invitation. It is not cleared after an
    // answer, and a new invitation overwrites it.
    static int32_t id = 0;
    return id;
}

void HandleCombinationPartner(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    // Called only by the sub-codes that carry an id, so 4 to 7 are accepted with no further bytes.
    auto readId = [&] {
        const int32_t id = in.I32();
        in.Require();
        return id;
    };
    switch (sub) {
        case 1: {
            // Read before the option is tested, so a short message throws even while invitations
            // are off.
            const int32_t id = readId();
            // Option 70 accepts partner invitations; without the options loaded it counts as off.
            if (TheChatOptions().Option(70, 0) == 0) return;
            PendingPartnerInviter() = id;
            const std::string prompt = PpName(id) + "想要邀你成为合体对象"_gbk;
            // The dialog's own id is unused: 0 goes in and the lambda ignores it, because the
            // answer takes the inviter from PendingPartnerInviter.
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
            // Set before PpName is called, so the partner is recorded even when he is not on the
            // scene and the notice fails.
            NeedForMessage<Tzor_Role>().SetCombinationPartner(id);
            notices::Notice(PpName(id) + "与您成为合体对象"_gbk, 0);
            return;
        }
        case 10: notices::Notice("指定"_gbk + PpName(readId()) + "成为合体对象失败"_gbk, 0); return;
        case 11: {
            const int32_t id = in.I32();
            const uint8_t cooperation = in.U8(), rapport = in.U8();
            in.Require();
            // This case shows no name and so never calls PpName, which would reject an unknown id;
            // the negative id is caught here, before the role is changed.
            if (id < 0) throw RangeError();
            auto& role = NeedForMessage<Tzor_Role>();
            role.SetCombinationPartner(id);
            notices::Notice("目前的配合度:"_gbk + std::to_string(cooperation) + " " + "目前默契值:"_gbk +
                                std::to_string(rapport),
                            0);
            role.SetCooperation(cooperation);
            role.SetRapport(rapport);
            return;
        }
        case 12: {
            const uint8_t cooperation = in.U8();
            in.Require();
            notices::Notice("目前的配合度:"_gbk + std::to_string(cooperation), 0);
            NeedForMessage<Tzor_Role>().SetCooperation(cooperation);
            return;
        }
        default: return;
    }
}

void OnPartnerInviteAnswered(bool accepted) {
    // Cancel is an answer too and goes out as 2.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendPartnerAnswer(PendingPartnerInviter(), accepted ? 1 : 2);
}
