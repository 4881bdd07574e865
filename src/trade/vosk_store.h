#pragma once
// The NPC shop's data: the stock the server lists, the buy basket (stock positions) and the sell basket
// (bag slots of the shop's page, marked with state 16 while they lie in it), and the two flags that pace
// the requests. The shop's opener makes the one global instance; the shop window frees it.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct InventorySlot;

struct ShopStockEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    int32_t price = 0;
};

class TVosk_Store {
public:
    static constexpr int32_t StockCapacity = 200;
    static constexpr int32_t BasketSize = 12;
    static constexpr uint8_t InSellBasket = 16;  // the low state bits of a bag slot in the sell basket

    // Appends at the first uncounted place; a price of 0 is written and not counted. RangeError when the
    // stock already counts StockCapacity entries or for a negative price.
    void AddStockEntry(uint16_t item, uint16_t value, int32_t price, uint8_t uses);
    void ClearGoodsBasket();
    // Also takes the state-16 mark off the basket's bag slots (the shop's purchase mark stays).
    void ClearSellBasket();
    // Only while idle: the buy basket (one 8-byte entry per position) leaves as the buy request, even
    // when empty, and the window may not close until the answer comes.
    void SendGoodsBasket();

    std::array<ShopStockEntry, StockCapacity> stock{};
    int32_t stockCount = 0;
    std::array<int32_t, BasketSize> buyBasket{};   // 1-based stock positions, 0 empty
    std::array<int32_t, BasketSize> sellBasket{};  // 1-based slots of the shop page, 0 empty
    int32_t buyCount = 0, sellCount = 0;
    int32_t shopPage = 0;  // 0..3: bag pages 1..4
    uint8_t mode = 0;      // 0 buy, 1 sell
    // Set when a buy or sell answer has arrived: the next request may leave.
    uint8_t idle = 1;
    // Set when the shop opened or the server answered that room or load ran out: the window may close.
    uint8_t closable = 1;

    // --- the shop's operations on the bag, the baskets and the requests ---
    static constexpr uint32_t ConfirmGapMs = 2500;
    static constexpr int32_t CarriedItemLimit = 300;
    // The shop page (0..3) of an item kind: the first three bag pages by their kinds, the fourth for
    // every other kind.
    static int32_t PageOfKind(uint8_t kind);
    // The role's page (1..4) that the shop deals with.
    int32_t RolePage() const { return shopPage + 1; }
    // Slots of the shop page in use (one past the highest filled); 0 without a role.
    int32_t PageLength() const;
    // Slot s (1-based) of the shop page; null outside the page or without a role.
    InventorySlot* ReadSlot(int32_t s) const;
    // The stock entry at a 1-based position that holds an item; null otherwise.
    const ShopStockEntry* StockAt(int32_t position) const;
    // The shop page follows the kind of the first stock entry.
    void RecomputeShopPage();

    // One unit of stock position p (1-based) unless the basket is full, the entry is empty or the load
    // would be too much.
    bool AddToBuyBasket(int32_t p);
    // Bag slot s (1-based) of the shop page, when it holds an offered item with a price that is not yet
    // in the basket (state exactly 0x80); the slot's state gets the basket mark.
    bool AddToSellBasket(int32_t s);
    void RemoveFromBuyBasket(int32_t index);
    void RemoveFromSellBasket(int32_t index);
    void ClearBuyBasket();
    uint32_t BuyTotal();
    uint32_t SellTotal();
    // The weight of the basket's units and of stock position p, added to the carried weight, must fit
    // the role's capacity; else the notice and false.
    bool CheckBuyLoad(int32_t p) const;

    // The trade button: the request quota, idle, something in a basket and 2,500 ms since the last
    // accepted confirmation; then the sell basket goes out (the buy basket follows the sell result) or,
    // with nothing to sell, the buy basket. False when nothing left.
    bool Confirm();
    // The sale result arrived: idle again and the sell marks released; after a basket sale the buy
    // basket goes out, after a quantity sale the baskets stay as they are.
    void SellAnswered();

    // Quantity purchase of stock position p (1-based): the most units the money, the load and the
    // 300-item limit allow; nullopt when the good weighs nothing or the entry is empty.
    std::optional<int32_t> QuantityBuyMax(int32_t p) const;
    // The buy request of n units of stock position p.
    void SendQuantityBuy(int32_t p, int32_t n);
    // Quantity sale of bag slot s (1-based): the number of slots of the shop page that hold the same item
    // in state exactly 0x80 with a price; nullopt when slot s itself is not such a slot.
    std::optional<int32_t> QuantitySellMax(int32_t s) const;
    // Marks and sells the first n such slots, each with its own value, uses and price; the shop waits for
    // the result. False when fewer than n are there.
    bool SendQuantitySell(int32_t s, int32_t n);

    uint32_t lastConfirm = 0;
    uint32_t buyTotal = 0, sellTotal = 0;
    int32_t selected = 0;      // the cell a quantity question is about (0-based)
    int32_t quantityMax = 0;
    std::vector<int32_t> quantitySlots;  // 1-based slots of a quantity sale in flight
};
