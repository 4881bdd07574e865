/*
 * Turns the auction's server messages into channel records, money and bag changes, and notices to
 * the player. The channel, bid and counter handlers write the record that TQuen_SellsHandle keeps
 * under a channel number, and they return early while that controller does not exist. The result
 * handler does not need the controller: it releases or removes the pieces on offer, adds bought
 * ones and stores the new money. Its final results for the player's own offers, kinds 4 to 7, end
 * in BattleClose, which shares the closed-by-fight flag with the counter handler.
 */
#include "trade/handlers/auction_messages.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/quen_sells.h"
#include "trade/windows/auction_house.h"
#include "world/own_character.h"
#include "itemwin/zor_itemform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "world/zor_man.h"

namespace {

// An offer is item (2), value (2), uses (1), flag (1), leader id (4), counter (1) and price (4),
// together 15 bytes after the channel number. An extra item is item (2), value (2), uses (1) and
// flag (1).
constexpr size_t OfferBytes = 15, ExtraBytes = 6;

// Reads a signed 32-bit value and raises RangeError when its top bit is set: FF FF FF FF reads as
// -1. Callers fetch such values before they change any state, so a refused message leaves things
// as they were.
int32_t NonNegative(std::string_view body, size_t at) {
    const int32_t v = bytes::GetI32(body, at);
    if (v < 0) throw RangeError();
    return v;
}

std::string ItemName(uint16_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items ? items->NameOf(item) : std::string();
}

// The name of a player in the directory; false when absent.
bool PlayerName(int32_t id, std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
    if (!p) return false;
    name = p->GetName();
    return true;
}

// The auction's main window with its own-lots panel showing, or null.
TQuen_SellsMainForm* QueueShowing() {
    auto* main = find<TQuen_SellsMainForm>();
    return main && main->OwnLotsShowing() ? main : nullptr;
}

void Release(uint16_t item, uint16_t value, uint8_t uses, uint8_t count) {
    for (uint32_t k = 0; k < count; ++k) TQuen_SellsHandle::ReleaseItem(item, value, uses);
}

// Works piece by piece and asks for pieces in the Offered state, the ones the player put up for
// sale. A count of 0 removes nothing.
void RemoveOffered(uint16_t item, uint16_t value, uint8_t uses, uint8_t count) {
    if (auto* role = find<Tzor_Role>())
        for (uint32_t k = 0; k < count; ++k) role->RemoveItem(item, value, TQuen_SellsHandle::Offered, uses);
}

// Attribute 60 is the money carried. The messages bring the new total, so it replaces the old
// value and is not added to it.
void SetMoney(int32_t money) {
    if (auto* role = find<Tzor_Role>()) role->StoreAttr(60, money);
}

// After a battle closed the auction window, the next final result frees a controller left without its
// window; one whose window the player opened again since stays with it.
void BattleClose() {
    // A reference to the shared flag: clearing it below also makes HandleAuctionCounter accept
    // counters again. It is cleared before the window is looked for, so one battle leads to at
    // most one clean-up.
    bool& closed = AuctionClosedByFight();
    if (!closed) return;
    closed = false;
    if (find<TQuen_SellsMainForm>()) return;
    if (find<TQuen_SellsHandle>()) destroy<TQuen_SellsHandle>();
}

void ShortBeltBagLayout() {
    auto* bag = find<Tzor_ItemForm>();
    if (!bag) return;
    bag->background = Painter().FindPic("Nfrm004");
    bag->ArrangeLayout(1);
}

}  // namespace

void HandleAuctionChannel(const std::string& body) {
    auto* sells = find<TQuen_SellsHandle>();
    if (!sells || body.empty()) return;
    const uint8_t number = bytes::At(body, 0);
    bytes::Slice(body, 1, OfferBytes);
    AuctionChannel& c = sells->Channel(number);
    // Leader and price are checked before the record is reset, so a negative one leaves the
    // channel's previous offer in place.
    const int32_t leader = NonNegative(body, 7);
    const int32_t price = NonNegative(body, 12);
    // The whole record starts afresh; otherwise extra items or a leader's name from the previous
    // offer would remain when this one has fewer or none.
    c = AuctionChannel{};
    c.ItemNumber = bytes::GetU16(body, 1);
    c.ItemValue = bytes::GetU16(body, 3);
    c.Uses = bytes::At(body, 5);
    c.OfferFlag = bytes::At(body, 6);
    c.Counter = bytes::At(body, 11);
    c.Price = price;
    c.ItemName = ItemName(c.ItemNumber);
    // The result is ignored on purpose of the reset above: a leader missing from the directory
    // leaves the fresh record's name.
    PlayerName(leader, c.LeaderName);
    TQuen_SellsMainForm* queue = c.OfferFlag == 0 ? QueueShowing() : nullptr;
    size_t extra = 0;
    // The extras fill the rest of the body. With 28 bytes they start at 16 and 22, and the loop
    // ends at 28.
    for (size_t at = 1 + OfferBytes; at < body.size(); at += ExtraBytes) {
        // One entry more than the record has room for ends the message; the offer and the extras
        // read so far stay stored, but the own-lots list is not refreshed.
        if (extra >= c.ExtraItems.size()) throw RangeError();
        bytes::Slice(body, at, ExtraBytes);
        AuctionExtraItem& x = c.ExtraItems[extra++];
        x.item = bytes::GetU16(body, at);
        x.value = bytes::GetU16(body, at + 2);
        x.uses = bytes::At(body, at + 4);
        x.flag = bytes::At(body, at + 5);
        x.name = ItemName(x.item);
    }
    if (queue) queue->UpdateOwnLots(number, std::string());
}

// The body holds kind (0), channel (1), item (2), value (4), uses (6), count (7) and money (8), 12
// bytes in full. Kinds 2 to 7 concern the player's own offer, kinds 9 to 11 a purchase; 0 and
// anything above 11 are ignored.
void HandleAuctionResult(const std::string& body) {
    const uint8_t kind = bytes::At(body, 0);
    if (kind == 0 || kind > 11) return;
    const uint8_t channel = bytes::At(body, 1);
    const uint16_t item = bytes::GetU16(body, 2);
    const uint16_t value = bytes::GetU16(body, 4);
    const std::string name = ItemName(item);
    auto notice = [](const std::string& text) { notices::Notice(text, 0); };
    // The listing and queueing notices need only the channel and the item: whatever the server puts
    // after them is not read, so a shorter body still tells the player.
    if (kind == 1)
        return notice("您的"_gbk + name + "已经列入"_gbk + "第"_gbk + std::to_string(channel) + "拍卖"_gbk + "频道"_gbk);
    if (kind == 8) {
        notice("您的"_gbk + name + "将在"_gbk + "第"_gbk + std::to_string(channel) + "频道"_gbk + "拍卖"_gbk);
        if (auto* main = QueueShowing()) main->UpdateOwnLots(channel, name);
        return;
    }
    const uint8_t uses = bytes::At(body, 6), count = bytes::At(body, 7);
    // Read for every remaining kind, also those that do not use it, so a negative amount ends the
    // message before any notice or item change.
    const int32_t money = NonNegative(body, 8);
    switch (kind) {
        case 2:
            notice("该频道的拍卖物品已满"_gbk);
            return Release(item, value, uses, count);
        // Kinds 2 and 3 turn the offer down before any sale, so the pieces are released again and
        // BattleClose is not called.
        case 3:
            Release(item, value, uses, count);
            return notice("您的钱不够喔"_gbk);
        case 4:
            notice("您的"_gbk + name + "已经"_gbk + "拍卖成功"_gbk);
            SetMoney(money);
            RemoveOffered(item, value, uses, count);
            return BattleClose();
        // Of the failed sales only this kind gives the pieces back. Kinds 6 and 7 remove them from
        // the bag, and for 6 the notice says the escort agency keeps them.
        case 5:
            notice("拍卖失败"_gbk);
            Release(item, value, uses, count);
            if (item == Tzor_ItemForm::BeltBagItem) ShortBeltBagLayout();
            return BattleClose();
        case 6:
            notice("拍卖失败您的物品将存放于镖局"_gbk);
            RemoveOffered(item, value, uses, count);
            return BattleClose();
        case 7:
            notice("拍卖失败"_gbk);
            RemoveOffered(item, value, uses, count);
            return BattleClose();
        case 9:
            SetMoney(money);
            notice("您已经成功买到"_gbk + name);
            if (auto* role = find<Tzor_Role>())
                for (uint32_t k = 0; k < count; ++k) role->AddItem(item, value, 0, uses);
            return;
        // The goods wait at the escort agency, so unlike kind 9 nothing is added to the bag here.
        case 10:
            SetMoney(money);
            return notice("您已经成功买到"_gbk + name + "您的物品将存放于镖局"_gbk);
        case 11:
            SetMoney(money);
            return notice("您已经成功买到"_gbk);
        default: return;
    }
}

void HandleAuctionBid(const std::string& body) {
    auto* sells = find<TQuen_SellsHandle>();
    if (!sells) return;
    const int32_t bidder = NonNegative(body, 0);
    const uint8_t number = bytes::At(body, 4);
    const int32_t price = NonNegative(body, 5);
    // A bidder the directory does not know still moves the price (the holder's name is then empty): a
    // channel kept at the old price would show a price the server has passed, and a bid at it is refused.
    std::string name;
    PlayerName(bidder, name);
    AuctionChannel& c = sells->Channel(number);
    c.LeaderName = name;
    c.Price = price;
    // A new highest bid starts the channel's counter again from 0; later counter messages move it
    // on.
    c.Counter = 0;
}

// Counters are dropped while the closed-by-fight flag is set, even if the controller still exists.
// BattleClose lifts this with the next final result.
void HandleAuctionCounter(const std::string& body) {
    if (AuctionClosedByFight()) return;
    auto* sells = find<TQuen_SellsHandle>();
    if (!sells) return;
    const uint8_t number = bytes::At(body, 0), counter = bytes::At(body, 1);
    sells->Channel(number).Counter = counter;
}
