/*
 * Applies the server's pet trade, purchase, give-up, boarded list and devil messages to windows,
 * the role and notices. HandlePetTradeMessage picks a handler by byte 0 and passes it a cursor
 * that starts at byte 1. The trade handlers work on one shared trade window, which the opening
 * message brings up and the later ones look up, doing without it when it is gone. That window's
 * tradePending flag outlives the trade messages: the next purchase or give-up result takes it and
 * words its text as the end of a trade.
 */
#include "pets/handlers/pet_trade_messages.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/client_options.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/errors.h"
#include "pets/handlers/pet_values.h"
#include "pets/windows/fyx_petlistform.h"
#include "pets/windows/fyx_pettradeform.h"
#include "pets/windows/tb_devilform.h"
#include "player/pet_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// The role attribute that StoreAttr keeps the player's money under.
constexpr int32_t MoneyCode = 60;

// An unknown id or a missing player manager gives an empty name, so callers can join the result
// into a text without a check.
std::string NameOf(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return {};
    const int32_t index = players->IndexOfId(id);
    const Tzor_Player* p = index >= 0 ? players->GetPlayer(index) : nullptr;
    return p ? p->GetName() : std::string();
}

int32_t OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

void Box(const std::string& text) {
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(text);
}

// True once: the trade window reports a finished trade's pet transfer instead of a purchase.
bool TakeTradePending() {
    auto* w = find<Tfyx_PetTradeForm>();
    if (!w || !w->tradePending) return false;
    // Cleared as it is read, so one finished trade changes the wording of one result and the next
    // is an ordinary purchase or give-up again.
    w->tradePending = false;
    return true;
}

void TradeOpen(bytes::Cursor& c) {
    if (ClientOption(PetTradeSwitchOption) == 0) return;
    // Declarators run from left to right, so the owner's id is bytes 1 to 4 of the body and the
    // other's is 5 to 8.
    const int32_t ownerId = c.I32(), otherId = c.I32();
    PetTradeInfo info;
    info.tameness = c.U8();
    const int32_t growth = c.I32();
    info.satiety = c.U8();
    info.fatigue = c.U8();
    info.learning = c.U8();
    info.strength = c.U8();
    info.stamina = c.U8();
    info.speed = c.U8();
    info.moodValue = c.U8();
    info.sickCode = c.U8();
    info.growthPoints = c.U8();
    info.kind = c.U16();
    // One check covers the 24 bytes read above; it has to pass before a window is opened or
    // changed.
    c.Require();
    // Growth is tested while still signed, because the cast below would turn -1 into 4294967295.
    if (ownerId < 0 || otherId < 0 || growth < 0) throw RangeError();
    info.growth = static_cast<uint32_t>(growth);
    info.ownerName = NameOf(ownerId);
    info.otherName = NameOf(otherId);
    if (!find<Tzor_MenuHandler>()) return;
    Tfyx_PetTradeForm& w = FormInstance<Tfyx_PetTradeForm>();
    // The same message reaches both sides. If its owner id is the own id, the own pet is offered
    // and the window opens as 1; otherwise it opens as 2.
    const bool owner = ownerId == OwnId();
    if (owner) w.OfferOwnPet();
    w.Open(owner ? 1 : 2);
    w.SetPetInfo(info);
}

void TradeItems(bytes::Cursor& c) {
    const int32_t id = c.I32();
    const uint8_t action = c.U8();
    c.Require();
    if (id < 0) throw RangeError();
    auto* w = find<Tfyx_PetTradeForm>();
    if (!w || (action != 1 && action != 2)) return;
    // A cut entry at the end is dropped; the whole ones before it count.
    while (c.Remaining() >= 6) {
        // An entry takes six bytes: item, value, uses and one skipped byte. With 14 bytes left,
        // two entries are applied and the last two bytes are ignored.
        const uint16_t item = c.U16(), value = c.U16();
        const uint8_t uses = c.U8();
        c.Skip(1);
        if (action == 1) w->AddEntry(item, value, uses, 0, {});
        else w->RemoveEntry(item, value, uses, 0, {});
    }
}

void TradeMoney(bytes::Cursor& c) {
    const int32_t id = c.I32(), money = c.I32();
    c.Require();
    if (id < 0 || money < 0) throw RangeError();
    if (auto* w = find<Tfyx_PetTradeForm>()) w->SetMoney(static_cast<uint32_t>(money));
}

// Reads nothing from the body, and the notice appears even when the trade window is already gone.
void TradeDone() {
    if (auto* w = find<Tfyx_PetTradeForm>()) {
        w->Complete();
        w->Close();
    }
    notices::Notice("完成Q宝交易!"_gbk, 2);
}

void TradeState(bytes::Cursor& c) {
    const uint8_t state = c.U8();
    c.Require();
    int32_t id = 0;
    // States 0 to 3 carry a player id after the state byte. For the others a one-byte body is
    // complete and the id stays 0.
    if (state <= 3) {
        id = c.I32();
        c.Require();
    }
    auto* w = find<Tfyx_PetTradeForm>();
    const std::string name = NameOf(id);
    switch (state) {
        case 0:
            if (w) {
                w->Cancel();
                w->Close();
            }
            notices::Notice("交易取消"_gbk, 0);
            break;
        case 1:
            // The own confirmation coming back is ignored; the other player's closes the offer
            // until state 3 opens it again.
            if (w && id != OwnId()) {
                w->offerOpen = false;
                notices::Notice(name + "已经确认交易"_gbk, 0);
            }
            break;
        case 2:
            // Unlike state 0, this cancels the trade without calling Close.
            if (w) w->Cancel();
            notices::Notice("Server取消交易"_gbk, 0);
            break;
        case 3:
            if (w) {
                w->offerOpen = true;
                notices::Notice(name + "已经取消交易"_gbk, 0);
            }
            break;
        case 4: notices::Notice("对方可拥有的Q宝数量已满,无法进行Q宝交易"_gbk, 0); break;
        default: break;
    }
}

void PetBought(Tzor_Role& role, bytes::Cursor& c) {
    c.Skip(1);
    const uint8_t result = c.U8();
    const int32_t money = c.I32();
    c.Require();
    // Taken after the length check, so a cut message leaves the flag for the next result, but
    // before the result is looked at, so a failure uses it up too.
    const bool trade = TakeTradePending();
    if (result == 1) {
        role.TakeFreePet();
        // A failed purchase also brings the money, and a negative value leaves the stored amount
        // as it is.
        if (money >= 0) role.StoreAttr(MoneyCode, money);
        notices::Notice(trade ? "完成Q宝交易!"_gbk : "购买Q宝成功!"_gbk, 2);
    } else if (result == 2) {
        if (money >= 0) role.StoreAttr(MoneyCode, money);
        notices::Notice(trade ? "Q宝交易失败!"_gbk : "购买Q宝失败!"_gbk, 1);
    } else {
        notices::Notice(std::string(), 0);
    }
}

void PetGivenUp(Tzor_Role& role, bytes::Cursor& c) {
    // An empty message returns before the pending flag is taken.
    if (c.AtEnd()) return;
    const uint8_t result = c.U8();
    const bool trade = TakeTradePending();
    if (result == 1) {
        // The pet is removed while currentPet still names its record; the reset to 0 must follow.
        // Numbers outside 1 to 5 name no record and remove nothing.
        if (role.currentPet >= 1 && role.currentPet <= 5) role.RemovePet(role.currentPet);
        role.SetCurrentPet(0);
        ThePetItemStore().Clear();
        Box(trade ? "完成Q宝交易!"_gbk : "抛弃Q宝成功!"_gbk);
    } else if (result == 2) {
        Box(trade ? "Q宝交易失败!"_gbk : "抛弃Q宝失败!"_gbk);
    } else {
        Box(std::string());
    }
}

// The list itself is the quiet list's; only the window is this sub-code's own.
void BoardedList(const std::string& body) {
    bytes::Cursor c(body, 1);
    const uint8_t count = c.U8();
    c.Require();
    // An empty list neither touches the stored pets nor opens the window.
    if (count == 0) return;
    std::string quiet = body;
    // HandlePetValues chooses by byte 0, so the copy gets 22 in place of 12 and the rest is read
    // as the quiet list. The records are then filled before the window is shown.
    quiet[0] = 22;
    HandlePetValues(quiet);
    if (find<Tzor_MenuHandler>()) FormInstance<Tfyx_PetListForm>().Show();
}

void Devil(uint8_t sub, bytes::Cursor& c) {
    TB_DevilForm& w = TB_DevilForm::Open();
    // The name is all that is left of the body, with no length byte before it.
    if (sub == 51) return w.SetName(std::string(c.Rest()));
    const uint8_t selector = c.U8();
    c.Require();
    switch (selector) {
        case 1: {
            const uint16_t growth = c.U16();
            c.Require();
            w.SetGrowth(growth);
            break;
        }
        // Selectors are grouped by the width of their value: these three carry an i32, 3 and 4 a
        // single byte, and 1 a u16.
        case 2: case 5: case 6: {
            const int32_t v = c.I32();
            c.Require();
            if (selector == 2) w.SetHealth(v);
            else if (selector == 5) w.SetExperience(v);
            else w.SetMaxHealth(v);
            break;
        }
        case 3: case 4: {
            const uint8_t v = c.U8();
            c.Require();
            if (selector == 3) w.SetHunger(v);
            else w.SetSpecialSkill(v);
            break;
        }
        default: break;
    }
}

}  // namespace

bool IsPetTradeSubCode(uint8_t sub) {
    return sub == 10 || sub == 12 || sub == 15 || (sub >= 27 && sub <= 31) || sub == 50 || sub == 51;
}

void HandlePetTradeMessage(const std::string& body) {
    if (body.empty()) return;
    const auto sub = static_cast<uint8_t>(body[0]);
    bytes::Cursor c(body, 1);
    switch (sub) {
        case 27: TradeOpen(c); break;
        case 28: TradeItems(c); break;
        case 29: TradeMoney(c); break;
        case 30: TradeDone(); break;
        case 31: TradeState(c); break;
        case 12: BoardedList(body); break;
        case 50: case 51: Devil(sub, c); break;
        // Just 10 and 15 need the role, so it is looked up here and the trade messages work
        // without one. Other sub-codes fall through with no effect.
        default:
            if (auto* role = find<Tzor_Role>()) {
                if (sub == 10) PetBought(*role, c);
                else if (sub == 15) PetGivenUp(*role, c);
            }
    }
}
