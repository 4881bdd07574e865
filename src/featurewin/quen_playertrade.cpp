/*
 * Keeps the client's picture of a player trade and moves the own goods between bag, purse and
 * table. Putting something on the own side takes it from the role at once, whereas the partner's
 * side is just recorded until the trade is done. A trade ends in one of two ways: a cancel gives
 * the own goods back and then destroys the controller, while a completed one takes the partner's
 * goods before CloseTrade. The destructor removes the window but returns nothing.
 */
#include "featurewin/quen_playertrade.h"

#include "account/zor_dialogs.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

namespace {

using TradeSlots = std::array<TQuen_PlayerTradeHandle::Slot, TQuen_PlayerTradeHandle::Slots>;

// Item number 0 marks an empty slot, so gaps left by PtrTake are filled again first. The count
// changes together with the slot.
bool PtrPut(TradeSlots& slots, int32_t& count, uint16_t item, uint16_t value, uint8_t uses) {
    for (auto& s : slots)
        if (s.item == 0) {
            s = {item, value, uses, 0};
            ++count;
            return true;
        }
    return false;
}

bool PtrTake(TradeSlots& slots, int32_t& count, uint16_t item, uint16_t value, uint8_t uses) {
    // All three values must match, and of several equal entries just the first is emptied.
    for (auto& s : slots)
        if (s.item != 0 && s.item == item && s.value == value && s.uses == uses) {
            s = {};
            --count;
            return true;
        }
    return false;
}

void PtrAddMoney(uint32_t amount) {
    auto* role = find<Tzor_Role>();
    if (!role || amount == 0) return;
    // Widened before adding, so a large purse plus a large amount cannot wrap at 32 bits.
    role->StoreAttr(60, static_cast<int64_t>(role->Money()) + amount);
}

}  // namespace

TQuen_PlayerTradeItemForm::~TQuen_PlayerTradeItemForm() { forget<TQuen_PlayerTradeItemForm>(this); }

TQuen_PlayerTradeHandle::TQuen_PlayerTradeHandle() {
    if (const auto* role = find<Tzor_Role>()) {
        MoneyAtStart = role->Money();
        OwnName = role->GetName();
    }
    window = new TQuen_PlayerTradeItemForm;
    adopt<TQuen_PlayerTradeItemForm>(window);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->AddForm(window);
        manager->SetFormVisible(window, true);
        manager->SetModal(true, window);
    }
}

TQuen_PlayerTradeHandle::~TQuen_PlayerTradeHandle() {
    if (find<TQuen_PlayerTradeItemForm>() != window) return;  // already freed by the window manager
    // Forgotten before it is queued for freeing, so that a lookup no longer finds a window about
    // to go.
    forget<TQuen_PlayerTradeItemForm>(window);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->RemoveForm(window);
        manager->QueueHide(window);
        manager->QueueFree(window);
    } else {
        delete window;
    }
}

void TQuen_PlayerTradeHandle::SetParties(int32_t askerId, int32_t askedId) {
    auto nameOf = [](int32_t id) -> std::string {
        if (id >= 351 && id <= 360) return "GM" + std::to_string(id);
        auto* players = find<Tzor_PlayerManager>();
        const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
        return p ? p->GetName() : std::string();
    };
    const std::string asker = nameOf(askerId), asked = nameOf(askedId);
    // The sides are told apart by the own name stored in the constructor. If that is "A" and the
    // asker is "B", the asker is the partner; if the asker is "A", the asked player is.
    const bool askerIsPartner = asker != OwnName;
    PartnerName = askerIsPartner ? asker : asked;
    PartnerId = askerIsPartner ? askerId : askedId;
}

void TQuen_PlayerTradeHandle::AddOwnItem(uint16_t item, uint16_t value, uint8_t uses) {
    // The slot is taken first, so a full grid leaves the bag untouched.
    if (!PtrPut(OwnOffer, OwnOfferCount, item, value, uses)) return;
    if (auto* role = find<Tzor_Role>()) role->RemoveItem(item, value, 0, uses);
}

void TQuen_PlayerTradeHandle::RemoveOwnItem(uint16_t item, uint16_t value, uint8_t uses) {
    // An item not on the table stops here, so a repeated removal adds nothing to the bag.
    if (!PtrTake(OwnOffer, OwnOfferCount, item, value, uses)) return;
    if (auto* role = find<Tzor_Role>()) role->AddItem(item, value, 0, uses);
}

void TQuen_PlayerTradeHandle::AddPartnerItem(uint16_t item, uint16_t value, uint8_t uses) {
    PtrPut(PartnerOffer, PartnerOfferCount, item, value, uses);
}

void TQuen_PlayerTradeHandle::RemovePartnerItem(uint16_t item, uint16_t value, uint8_t uses) {
    PtrTake(PartnerOffer, PartnerOfferCount, item, value, uses);
}

void TQuen_PlayerTradeHandle::SetOwnMoney(uint32_t amount) {
    auto& role = the<Tzor_Role>();
    if (amount > OwnMoney) {
        const uint32_t more = amount - OwnMoney;
        // Thrown before anything is stored, so purse and OwnMoney still agree afterwards.
        if (more > role.Money()) throw RangeError();
        role.StoreAttr(60, static_cast<int64_t>(role.Money()) - more);
    } else {
        // After an echo of 150, an echo of 30 puts 120 back; an equal echo changes nothing.
        PtrAddMoney(OwnMoney - amount);
    }
    OwnMoney = amount;
}

void TQuen_PlayerTradeHandle::ReturnOwnItems() {
    auto* role = find<Tzor_Role>();
    for (auto& s : OwnOffer) {
        if (s.item != 0 && role) role->AddItem(s.item, s.value, s.flag, s.uses);
        // Emptied as it is returned, so a second call gives nothing back.
        s = {};
    }
    OwnOfferCount = 0;
}

void TQuen_PlayerTradeHandle::ReturnOwnMoney() {
    PtrAddMoney(OwnMoney);
    OwnMoney = 0;
    PartnerConfirmed = 0;
}

// The partner's offer is not cleared here, so call this once per trade; a second call would add
// the same goods again.
void TQuen_PlayerTradeHandle::TakePartnerGoods() {
    PtrAddMoney(PartnerMoney);
    auto* role = find<Tzor_Role>();
    for (const auto& s : PartnerOffer)
        if (s.item != 0 && role) role->AddItem(s.item, s.value, s.flag, s.uses);
}

void TQuen_PlayerTradeHandle::AskComplete() {
    auto* dialog = find<Tzor_OKCancelForm>();
    if (!dialog) return;
    dialog->AskWithId(CompleteQuestionId, "你确认要完成此交易吗？"_gbk, [](bool ok, int32_t) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendTradeAction(ok ? 3 : 4);
        if (ok) {
            // Looked up again because the trade may have ended while the question was open. A live
            // trade window becomes modal again.
            if (auto* trade = find<TQuen_PlayerTradeHandle>(); trade && trade->window)
                if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(true, trade->window);
            return;
        }
        CancelOpenTrade();
    });
}

void CancelOpenTrade() {
    auto* trade = find<TQuen_PlayerTradeHandle>();
    if (!trade) return;
    // Both returns have to come before the destroy, since they read the amounts and slots the
    // controller holds.
    trade->ReturnOwnMoney();
    trade->ReturnOwnItems();
    destroy<TQuen_PlayerTradeHandle>();
}

void CloseTrade() { destroy<TQuen_PlayerTradeHandle>(); }
