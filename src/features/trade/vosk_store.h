#pragma once
// The NPC shop's data: the stock the server lists, the buy basket (stock positions) and the sell basket
// (bag slots of the shop's page, marked with state 16 while they lie in it), and the two flags that pace
// the requests. The shop's opener makes the one global instance; the shop window frees it.
#include <array>
#include <cstdint>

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
};
