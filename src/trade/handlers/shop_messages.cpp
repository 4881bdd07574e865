/*
 * Turns the NPC shop's replies into changes to the stock, the bag, the money and the shop window.
 * The stock reply fills the store object and the price reply marks bag slots and opens the window,
 * while purchase and sale replies are walked entry by entry, each entry with its own status. Role,
 * store and window are looked up on every call, and the work on a missing one is skipped. Money is
 * taken from the message and not computed here.
 */
#include "trade/handlers/shop_messages.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/vosk_store.h"
#include "trade/windows/npc_shop_form.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

// Bytes per entry, all packed: purchase 1+2+2+4, sale 1+2+2+1+4, price 2+2+1+4, stock 2+2+4. The
// offsets in the loops below depend on these sums.
constexpr size_t BuyEntry = 9, SellEntry = 10, PriceEntry = 9, StockEntry = 8;

void PricesChanging() { notices::Notice("物价更改中,无法交易"_gbk, 0); }

// The money the server reports after a trade; it is the role's 32-bit money, kept unsigned.
void SetMoney(Tzor_Role& role, int32_t money) { role.StoreAttr(60, static_cast<uint32_t>(money)); }

void SendRefresh() {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShopReady();
}

}  // namespace

void HandleShopStock(const std::string& body) {
    const uint8_t status = bytes::At(body, 0);
    if (status == 1) return PricesChanging();
    if (status == 2) return notices::Notice("善恶度不符,无法交易"_gbk, 0);
    auto* store = find<TVosk_Store>();
    if (!store) return;
    // The status byte is left out of the count: bodies of 17 and of 20 bytes both give two
    // entries.
    const size_t entries = (body.size() - 1) / StockEntry;
    for (size_t k = 0; k < entries; ++k) {
        const size_t at = 1 + k * StockEntry;
        store->AddStockEntry(bytes::GetU16(body, at), bytes::GetU16(body, at + 2), bytes::GetI32(body, at + 4), 0);
    }
}

void HandleShopOpen(const std::string& body) {
    if (auto* role = find<Tzor_Role>()) {
        // Cleared first, so that an item missing from this message keeps no mark from an earlier
        // shop.
        role->ClearShopMarks();
        // Whole entries only; a cut last entry ends the message after the ones before it took effect.
        for (size_t at = 0; at < body.size(); at += PriceEntry) {
            // Called for its check alone: a 20-byte body marks the entries at 0 and 9 and ends at
            // 18, before any field of the third is read.
            bytes::Slice(body, at, PriceEntry);
            // The price lies behind the single byte at offset 4 but is passed before it, so the
            // arguments do not follow the order of the bytes.
            role->MarkSlotsForSale(bytes::GetU16(body, at), bytes::GetU16(body, at + 2), bytes::GetU32(body, at + 5),
                                   bytes::At(body, at + 4));
        }
    } else if (body.size() % PriceEntry != 0) {
        // Without a role nothing is marked, but a cut entry still keeps the window from opening,
        // as it does with one.
        throw RangeError();
    }
    TVosk_Store_Form::Open();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendOptionValue(5, 2);
    if (auto* store = find<TVosk_Store>()) store->closable = 1;
}

void HandleShopBuyResult(const std::string& body) {
    auto* role = find<Tzor_Role>();
    const size_t entries = body.size() / BuyEntry;
    for (size_t k = 0; k < entries; ++k) {
        const size_t at = k * BuyEntry;
        const uint8_t status = bytes::At(body, at);
        if (status == 2) {
            PricesChanging();
            continue;
        }
        if (status == 3) {
            notices::Notice("钱不够"_gbk, 0);
            continue;
        }
        // Any status other than 2 and 3 counts as a purchase.
        const uint16_t item = bytes::GetU16(body, at + 1), value = bytes::GetU16(body, at + 3);
        const int32_t money = bytes::GetI32(body, at + 5);
        if (!role) continue;
        const auto* items = find<Tzor_ItemTable>();
        const uint8_t uses = items ? items->UsesMaxOf(item) : 0;
        // The server has taken the money whatever the bag does; a unit with no room is written down so
        // that the loss can be traced.
        if (role->AddItem(item, value, 0, uses) == 0)
            LogError("shop purchase: no room in the bag for item " + std::to_string(item) + " value " +
                     std::to_string(value) + "; money set to " + std::to_string(static_cast<uint32_t>(money)));
        // Each entry overwrites the money, so the last successful one stands: 900 followed by 850
        // leaves 850.
        SetMoney(*role, money);
    }
    // Done once after all entries, refused ones included, so the basket empties whatever the
    // outcome.
    if (auto* store = find<TVosk_Store>()) {
        store->idle = 1;
        store->ClearBuyBasket();
        SendRefresh();
    }
    // Last, so that the rows are drawn from the emptied basket and the new money.
    if (auto* form = find<TVosk_Store_Form>()) form->RefreshRows();
}

void HandleShopSellResult(const std::string& body) {
    auto* role = find<Tzor_Role>();
    // Collects the need for a refresh, so that several status 2 entries lead to one request after
    // the loop.
    bool refreshDue = false;
    const size_t entries = body.size() / SellEntry;
    for (size_t k = 0; k < entries; ++k) {
        const size_t at = k * SellEntry;
        const uint8_t status = bytes::At(body, at);
        if (status == 2) {
            PricesChanging();
            refreshDue = true;
            continue;
        }
        if (status == 3) {
            notices::Notice("东西不足,无法交易"_gbk, 0);
            continue;
        }
        const uint16_t item = bytes::GetU16(body, at + 1), value = bytes::GetU16(body, at + 3);
        const uint8_t uses = bytes::At(body, at + 5);
        const int32_t money = bytes::GetI32(body, at + 6);
        // The nonzero result is the condition for the money: an entry that removes nothing from
        // the sell basket leaves it as it was.
        if (role && role->RemoveItem(item, value, TVosk_Store::InSellBasket, uses) != 0) SetMoney(*role, money);
    }
    if (refreshDue) SendRefresh();
    if (auto* store = find<TVosk_Store>()) store->SellAnswered();
}
