/*
 * Runs the bounty posting and licence services and sends the hunt item's request. Posting goes
 * through two prompts, name then amount, with both answers kept in the controller until the
 * request is sent. The callbacks hold no pointer to it but look it up, and do nothing once it is
 * freed. HuntNameEntered stands apart and uses no controller.
 */
#include "trade/windows/bounty_hunter.h"

#include <cstdint>

#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

TQuen_PrizeHunterHandle::TQuen_PrizeHunterHandle() {
    numberDialog = new Tzor_TextInputForm();
    // The menu handler gets the dialog's pointer while the controller stays its owner and deletes
    // it.
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(numberDialog);
}

TQuen_PrizeHunterHandle::~TQuen_PrizeHunterHandle() {
    if (!numberDialog) return;
    if (auto* m = find<Tzor_MenuHandler>()) {
        // Modality and registration are given up before the delete, so the handler is not left
        // with a pointer to a freed form.
        m->SetModal(false, numberDialog);
        m->RemoveForm(numberDialog);
    }
    delete numberDialog;
}

void TQuen_PrizeHunterHandle::AskTarget() {
    // The name is asked in the shared dialog, which outlives the controller; only the amount uses
    // the controller's own.
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskText("请输入悬赏对象姓名"_gbk, [](bool ok, const std::string& name) {
            if (auto* h = find<TQuen_PrizeHunterHandle>()) h->TargetEntered(ok, name);
        });
}

void TQuen_PrizeHunterHandle::TargetEntered(bool ok, const std::string& name) {
    if (!ok) return;
    target = name;
    // The callback looks the controller up again: the licence answer may have freed it meanwhile.
    if (numberDialog)
        numberDialog->AskNumber("请输入悬赏金额"_gbk, 0, [](bool yes, int32_t n) {
            if (auto* h = find<TQuen_PrizeHunterHandle>()) h->AmountEntered(yes, n);
        });
}

void TQuen_PrizeHunterHandle::AmountEntered(bool ok, int32_t typed) {
    if (!ok) return;
    amount = typed;
    const auto* role = find<Tzor_Role>();
    // Held in 64 bits, a purse of 3000000000 stays positive; as a signed 32-bit number it would
    // turn negative and fail the test.
    const int64_t money = role ? role->Money() : 0;
    // A negative amount is not the player's to pay: the server reads it as it comes and decides.
    if (typed >= 0 && money < typed) return notices::Notice("您的钱不够喔"_gbk, 0);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendBountyPost(target, amount);
}

void TQuen_PrizeHunterHandle::ApplyForLicence() {
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    // Both conditions are checked here before asking the server: attribute 56 must not be above
    // zero, and page 3 must not already hold a licence.
    if (role->Attr(56) > 0) return notices::Notice("您的PK值需为零"_gbk, 0);
    for (const InventorySlot& s : role->Page(3).slots)
        if (s.item == LicenceItem) return notices::Notice("您身上已经有赏金猎人执照了"_gbk, 0);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendBountyLicence();
}

namespace {
// Both services share one controller, so starting the second keeps the target and amount of the
// first.
TQuen_PrizeHunterHandle& BhController() {
    if (auto* h = find<TQuen_PrizeHunterHandle>()) return *h;
    return make<TQuen_PrizeHunterHandle>();
}
}  // namespace

void OpenBountyPosting() { BhController().AskTarget(); }
void OpenBountyLicence() { BhController().ApplyForLicence(); }

void FreeBountyController() {
    if (find<TQuen_PrizeHunterHandle>()) destroy<TQuen_PrizeHunterHandle>();
}

void HuntNameEntered(bool ok, const std::string& name, uint16_t item, uint16_t value, uint8_t uses) {
    const auto* role = find<Tzor_Role>();
    // The player's own name ends the step without a notice, as a cancel does.
    if (!ok || !role || name == role->GetName()) return;
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfName(name)) : nullptr;
    if (!p) return notices::Notice(name + "不在线上..."_gbk, 0);
    std::string payload;
    const auto id = static_cast<uint32_t>(p->id);
    // The payload is 9 bytes, low byte first: four of the id, two of the item, two of the value,
    // one of the uses. An id of 0x01020304 goes out as 04 03 02 01, an item of 0x9CD3 as D3 9C.
    for (int k = 0; k < 4; ++k) payload.push_back(static_cast<char>(id >> (8 * k)));
    payload += {static_cast<char>(item & 0xFF), static_cast<char>(item >> 8), static_cast<char>(value & 0xFF),
                static_cast<char>(value >> 8), static_cast<char>(uses)};
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendServiceCommand(87, payload);
}
