/*
 * Runs one shop visit: the stock on offer, a buy and a sell basket, and the requests made from
 * them. Buy entries are stock positions and sell entries are slot numbers on the bag page shopPage
 * selects, both counted from 1, with 0 for a free entry. Confirm sends the sale first, and
 * SellAnswered sends the purchase once the answer is in. The quantity methods trade many units of
 * one item without the baskets, with quantitySlots remembering the slots being sold. idle is 1
 * unless a sale awaits its answer.
 */
#include "trade/vosk_store.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

void TVosk_Store::AddStockEntry(uint16_t item, uint16_t value, int32_t price, uint8_t uses) {
    if (price < 0 || stockCount >= StockCapacity) throw RangeError();
    stock[static_cast<size_t>(stockCount)] = {item, value, uses, price};
    // An entry with price 0 is written but not counted, so StockAt can't reach it at this position
    // and the next entry overwrites it.
    if (price != 0) ++stockCount;
}

void TVosk_Store::ClearGoodsBasket() {
    buyBasket.fill(0);
    buyCount = 0;
}

// The basket holds slot numbers of the current shopPage, so this must run before shopPage changes;
// otherwise the marks on the old page would stay.
void TVosk_Store::ClearSellBasket() {
    if (auto* role = find<Tzor_Role>(); role && shopPage >= 0 && shopPage <= 3) {
        for (int32_t n : sellBasket) {
            if (n < 1 || n > BagPage::Slots) continue;
            InventorySlot& s = role->Slot(shopPage + 1, n - 1);
            // Keeping only the top bit returns the unit to the state Offered tests for, ready to
            // be picked again. Slots with another code are left alone.
            if (s.item != 0 && s.Code() == InSellBasket) s.state = static_cast<uint8_t>(s.state & 0x80);
        }
    }
    sellBasket.fill(0);
    sellCount = 0;
}

void TVosk_Store::SendGoodsBasket() {
    // A purchase may not overtake a sale that is still unanswered.
    if (idle != 1) return;
    std::string lines;
    for (int32_t n : buyBasket) {
        // Skips free entries and positions beyond the current stock.
        if (n < 1 || n > stockCount) continue;
        const ShopStockEntry& e = stock[static_cast<size_t>(n - 1)];
        bytes::PutU16(lines, e.item);
        bytes::PutU16(lines, e.value);
        bytes::PutI32(lines, e.price);
    }
    // The basket itself stays filled; emptying it is a separate step.
    closable = 0;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShopBuy(lines);
}

// --- the shop's operations on the bag, the baskets and the requests ---

namespace {

const Tzor_ItemTable* Items() { return find<Tzor_ItemTable>(); }

// Eight bytes for one unit. There is no count field, so several units mean repeated lines.
std::string BuyLine(const ShopStockEntry& e) {
    std::string s;
    bytes::PutU16(s, e.item);
    bytes::PutU16(s, e.value);
    bytes::PutI32(s, e.price);
    return s;
}

// Nine bytes: unlike a buy line, it also carries the uses.
std::string SellLine(const InventorySlot& s) {
    std::string out;
    bytes::PutU16(out, s.item);
    bytes::PutU16(out, s.value);
    bytes::PutU8(out, s.uses);
    bytes::PutI32(out, static_cast<int32_t>(s.price));
    return out;
}

// Offered by the shop, with a price, and neither in a basket nor busy otherwise.
bool Offered(const InventorySlot& s) { return s.item != 0 && s.price != 0 && s.state == 0x80; }

void LoadNotice() { notices::Notice("空间或负重不足"_gbk, 0); }

// Saturates, so a sum past 32 bits shows as the maximum instead of wrapping to a small total.
uint32_t Clamp32(uint64_t v) { return v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v); }

}  // namespace

int32_t TVosk_Store::PageOfKind(uint8_t kind) {
    const int32_t page = Tzor_Role::PageOfKind(kind);
    // Role pages 1 to 3 become shop pages 0 to 2, and everything else falls on shop page 3.
    // RolePage is the way back to the role's numbering.
    return page >= 1 && page <= 3 ? page - 1 : 3;
}

int32_t TVosk_Store::PageLength() const {
    const auto* role = find<Tzor_Role>();
    return role && shopPage >= 0 && shopPage <= 3 ? role->Page(RolePage()).length : 0;
}

// Takes a slot number from 1 and gives a pointer into the role's own bag, so writing through it
// changes the bag. Null means no role, no valid page or a number out of range.
InventorySlot* TVosk_Store::ReadSlot(int32_t s) const {
    auto* role = find<Tzor_Role>();
    if (!role || shopPage < 0 || shopPage > 3 || s < 1 || s > BagPage::Slots) return nullptr;
    return &role->Slot(RolePage(), s - 1);
}

const ShopStockEntry* TVosk_Store::StockAt(int32_t position) const {
    if (position < 1 || position > stockCount) return nullptr;
    const ShopStockEntry& e = stock[static_cast<size_t>(position - 1)];
    return e.item != 0 ? &e : nullptr;
}

void TVosk_Store::RecomputeShopPage() {
    const auto* items = Items();
    // The first stock entry decides the page for the whole shop, so the stock has to be filled
    // before this is called.
    shopPage = PageOfKind(items && stock[0].item != 0 ? items->KindOf(stock[0].item) : 0);
}

bool TVosk_Store::CheckBuyLoad(int32_t p) const {
    const auto* role = find<Tzor_Role>();
    const auto* items = Items();
    const ShopStockEntry* e = StockAt(p);
    if (!role || !e) return false;
    // Units already in the basket weigh too, since they will all arrive together: 90 carried, two
    // basket units of 4 and a new one of 4 make 102, too much for a limit of 100. Reaching the
    // limit exactly is allowed. Without an item table only the carried weight counts.
    int64_t weight = role->GetCarriedWeight() + (items ? items->WeightOf(e->item) : 0);
    for (int32_t n : buyBasket)
        if (const ShopStockEntry* b = StockAt(n); b && items) weight += items->WeightOf(b->item);
    if (weight > role->GetMaxLoad()) {
        LoadNotice();
        return false;
    }
    return true;
}

bool TVosk_Store::AddToBuyBasket(int32_t p) {
    // The load check comes last because it shows the player a notice, which a full basket or an
    // empty stock line should not trigger. The same position may be added repeatedly, once per
    // unit.
    if (buyCount >= BasketSize || buyCount < 0 || !StockAt(p) || !CheckBuyLoad(p)) return false;
    buyBasket[static_cast<size_t>(buyCount++)] = p;
    return true;
}

bool TVosk_Store::AddToSellBasket(int32_t s) {
    if (sellCount >= BasketSize || sellCount < 0) return false;
    InventorySlot* slot = ReadSlot(s);
    if (!slot || !Offered(*slot)) return false;
    // The mark makes the slot fail Offered, so one slot can't enter the basket twice or also be
    // taken by a quantity sale.
    slot->state = static_cast<uint8_t>(slot->state | InSellBasket);
    sellBasket[static_cast<size_t>(sellCount++)] = s;
    return true;
}

namespace {
// Drops entry `index`; the later ones move down. The dropped value, 0 when there was none.
int32_t DropEntry(std::array<int32_t, TVosk_Store::BasketSize>& basket, int32_t& count, int32_t index) {
    if (count <= 0 || index < 0 || index >= TVosk_Store::BasketSize || basket[static_cast<size_t>(index)] == 0) return 0;
    const int32_t dropped = basket[static_cast<size_t>(index)];
    // Closing the gap keeps the used entries at the front, where the add methods write at index
    // count: dropping index 1 from 5, 7, 9 leaves 5, 9, 0 and returns 7.
    for (int32_t k = index; k + 1 < TVosk_Store::BasketSize; ++k) basket[static_cast<size_t>(k)] = basket[static_cast<size_t>(k + 1)];
    basket[TVosk_Store::BasketSize - 1] = 0;
    count = count > 0 ? count - 1 : 0;
    return dropped;
}
}  // namespace

void TVosk_Store::RemoveFromBuyBasket(int32_t index) { DropEntry(buyBasket, buyCount, index); }

void TVosk_Store::RemoveFromSellBasket(int32_t index) {
    const int32_t s = DropEntry(sellBasket, sellCount, index);
    // The slot number comes from the dropped entry, as the basket no longer holds it. Clearing the
    // mark puts the unit back on offer.
    if (InventorySlot* slot = s ? ReadSlot(s) : nullptr)
        slot->state = static_cast<uint8_t>(slot->state & ~InSellBasket);
}

void TVosk_Store::ClearBuyBasket() {
    ClearGoodsBasket();
    buyTotal = 0;
}

uint32_t TVosk_Store::BuyTotal() {
    // The 64-bit sum can't overflow while adding; the result is clamped only when stored.
    uint64_t sum = 0;
    for (int32_t n : buyBasket)
        if (const ShopStockEntry* e = StockAt(n)) sum += static_cast<uint32_t>(e->price);
    return buyTotal = Clamp32(sum);
}

uint32_t TVosk_Store::SellTotal() {
    uint64_t sum = 0;
    for (int32_t s : sellBasket)
        if (const InventorySlot* slot = s ? ReadSlot(s) : nullptr) sum += slot->price;
    return sellTotal = Clamp32(sum);
}

bool TVosk_Store::Confirm() {
    auto* role = find<Tzor_Role>();
    if (!role || !role->TakeRequestQuota()) return false;
    if (idle != 1 || (buyCount <= 0 && sellCount <= 0)) return false;
    if (lastConfirm != 0 && FrameTick - lastConfirm < ConfirmGapMs) return false;
    // 0 means no confirmation yet, so a press at tick 0 is stored as 1 to keep the gap check
    // working.
    lastConfirm = FrameTick == 0 ? 1 : FrameTick;
    // With both baskets filled only the sale goes out now; the purchase waits for SellAnswered, so
    // money from the sale can count towards it.
    if (sellCount > 0) {
        std::string lines;
        for (int32_t s : sellBasket)
            if (const InventorySlot* slot = s ? ReadSlot(s) : nullptr) lines += SellLine(*slot);
        // An empty quantitySlots is how SellAnswered recognises a basket sale, so leftovers would
        // send it down the wrong branch.
        quantitySlots.clear();
        idle = 0;
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendShopSell(lines);
        return true;
    }
    ClearSellBasket();
    SendGoodsBasket();
    return true;
}

void TVosk_Store::SellAnswered() {
    // This must come before SendGoodsBasket, which does nothing unless idle is 1.
    idle = 1;
    // After a basket sale the marks are dropped and the purchase follows, sent even if the buy
    // basket is empty. A quantity sale leaves both baskets alone and sends no purchase.
    if (quantitySlots.empty()) {
        ClearSellBasket();
        SendGoodsBasket();
        return;
    }
    // Units the server refused keep their place in the bag and become sellable again.
    for (int32_t s : quantitySlots)
        if (InventorySlot* slot = ReadSlot(s); slot && slot->item != 0 && slot->Code() == InSellBasket)
            slot->state = static_cast<uint8_t>(slot->state & 0x80);
    quantitySlots.clear();
}

std::optional<int32_t> TVosk_Store::QuantityBuyMax(int32_t p) const {
    const auto* role = find<Tzor_Role>();
    const auto* items = Items();
    const ShopStockEntry* e = StockAt(p);
    const int32_t weight = e && items ? items->WeightOf(e->item) : 0;
    // A weight of 0 also ends here, because the load is divided by it below.
    if (!role || !e || weight == 0) return std::nullopt;
    // Money compares as the unsigned 32-bit value it is.
    const int64_t byMoney = e->price > 0 ? int64_t{role->Money()} / e->price : int64_t{CarriedItemLimit};
    const int64_t byLoad = (int64_t{role->GetMaxLoad()} - role->GetCarriedWeight()) / weight;
    const int64_t byCount = CarriedItemLimit - role->CountCarriedItems(true);
    // The tightest of the three limits wins: money for 3, load for 5 and room for 2 gives 2. An
    // overloaded role makes a limit negative, which becomes 0.
    return static_cast<int32_t>(std::max<int64_t>(0, std::min({byMoney, byLoad, byCount})));
}

void TVosk_Store::SendQuantityBuy(int32_t p, int32_t n) {
    const ShopStockEntry* e = StockAt(p);
    if (!e || n <= 0 || n > CarriedItemLimit) return;
    std::string lines;
    // The whole quantity is one request with the same line repeated n times.
    for (int32_t k = 0; k < n; ++k) lines += BuyLine(*e);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShopBuy(lines);
}

std::optional<int32_t> TVosk_Store::QuantitySellMax(int32_t s) const {
    const InventorySlot* slot = ReadSlot(s);
    if (!slot || !Offered(*slot)) return std::nullopt;
    int32_t n = 0;
    const int32_t length = PageLength();
    // Counts the pressed slot along with every other offered slot of the same item on the page,
    // whatever its value or uses; units already marked for a sale don't count.
    for (int32_t k = 1; k <= length; ++k)
        if (const InventorySlot* other = ReadSlot(k); other->item == slot->item && Offered(*other)) ++n;
    return n;
}

bool TVosk_Store::SendQuantitySell(int32_t s, int32_t n) {
    const InventorySlot* first = ReadSlot(s);
    if (idle != 1 || !first || !Offered(*first) || n <= 0) return false;
    const uint16_t item = first->item;
    std::vector<int32_t> picked;
    const int32_t length = PageLength();
    // Slot s only names the item; units are taken from the lowest slot up. With offers in 2, 5 and
    // 9, asking for 2 units from slot 9 sells 2 and 5.
    for (int32_t k = 1; k <= length && static_cast<int32_t>(picked.size()) < n; ++k)
        if (const InventorySlot* other = ReadSlot(k); other->item == item && Offered(*other)) picked.push_back(k);
    // Nothing is marked before this point, so a shortfall leaves the bag unchanged.
    if (static_cast<int32_t>(picked.size()) < n) return false;
    std::string lines;
    for (int32_t k : picked) {
        InventorySlot* slot = ReadSlot(k);
        slot->state = static_cast<uint8_t>(slot->state | InSellBasket);
        lines += SellLine(*slot);
    }
    // Never empty here, as n is at least 1, which sends SellAnswered to the branch that restores
    // refused units.
    quantitySlots = std::move(picked);
    idle = 0;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendShopSell(lines);
    return true;
}
