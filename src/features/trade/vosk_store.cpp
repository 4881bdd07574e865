/*
 * Fills the shop's stock, empties its two baskets and sends the buy basket as one request.
 */
#include "features/trade/vosk_store.h"

#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "player/zor_role.h"

void TVosk_Store::AddStockEntry(uint16_t item, uint16_t value, int32_t price, uint8_t uses) {
    if (price < 0 || stockCount >= StockCapacity) throw RangeError();
    stock[static_cast<size_t>(stockCount)] = {item, value, uses, price};
    // An entry with price 0 stays uncounted, so the next call overwrites it.
    if (price != 0) ++stockCount;
}

void TVosk_Store::ClearGoodsBasket() {
    buyBasket.fill(0);
    buyCount = 0;
}

void TVosk_Store::ClearSellBasket() {
    if (auto* role = find<Tzor_Role>(); role && shopPage >= 0 && shopPage <= 3) {
        for (int32_t n : sellBasket) {
            if (n < 1 || n > BagPage::Slots) continue;
            // The marks come off before the basket is emptied, because its numbers are the only
            // way back to the slots; page and slot bases differ, so shopPage 0 with entry 1 is
            // Slot(1, 0).
            InventorySlot& s = role->Slot(shopPage + 1, n - 1);
            // Keeps the top bit: state 144 becomes 128, state 16 becomes 0.
            if (s.item != 0 && s.Code() == InSellBasket) s.state = static_cast<uint8_t>(s.state & 0x80);
        }
    }
    sellBasket.fill(0);
    sellCount = 0;
}

void TVosk_Store::SendGoodsBasket() {
    if (idle != 1) return;
    std::string lines;
    for (int32_t n : buyBasket) {
        if (n < 1 || n > stockCount) continue;
        const ShopStockEntry& e = stock[static_cast<size_t>(n - 1)];
        bytes::PutU16(lines, e.item);
        bytes::PutU16(lines, e.value);
        bytes::PutI32(lines, e.price);
    }
    closable = 0;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShopBuy(lines);
}
