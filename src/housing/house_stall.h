#pragma once
// The rules of the two house stalls that do not depend on a window: who the resident is, which items the
// purchase stall may want and how they are named, the slot ids of wanted items, the numbers typed into
// the stall dialogs, and the buyer's picks at a sales stall. The windows (featurewin/mirv_buystall*,
// mirv_sellstall*) draw and click; what they decide lives here so it can be checked without a screen.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "housing/mirv_homehandle.h"

class Tzor_ItemTable;

namespace housestall {

inline constexpr int32_t WantedLimit = HousePurchaseStall::Entries;  // 12
inline constexpr size_t CatalogueLimit = 2500;
inline constexpr int32_t SaleLimit = HouseSalesStall::Entries;  // 30
inline constexpr int32_t PickLimit = 12;
inline constexpr int32_t ShownRows = 10;
inline constexpr int32_t MaxQuantity = 200;
inline constexpr int64_t MaxMoney = 6'000'000;

// The resident of the house the player stands in: its tenant when it is let, else its owner.
bool IsResident(const Tmirv_homeHandle& home, int32_t ownId);

// Whether the purchase stall may want the item number (the fixed ranges of purchasable goods).
bool IsPurchasableItem(uint16_t item);
// The name a stall list shows: from just after the first ")", else from two characters after the first
// "_" (a start exactly one past the end keeps the whole name), cut at 12 bytes on a whole character.
std::string PurchaseListName(std::string_view name);

// Empties the catalogue and fills it from the item table (records in table order whose number is
// purchasable and whose class is 1 or 2, at most 2500), then joins the wanted entries to it: a matched
// row shows the wanted quantity and money and is flagged, the wanted entry takes the row's name, value,
// uses and price. Finally the slot ids of the flagged rows' wanted entries are marked in use.
void BuildCatalogue(HousePurchaseStall& stall, const Tzor_ItemTable* table);
// Rows whose wanted flag is set.
int32_t CountWanted(const HousePurchaseStall& stall);
// Whether a slot id is one of the table's twelve (1..12).
inline bool IsSlotId(int32_t id) { return id >= 1 && id <= WantedLimit; }
// Takes the first free slot id 1..12 and marks it in use; 0 when all are taken.
uint8_t TakeSlotId(HousePurchaseStall& stall);
// Empties the wanted list, the slot ids, the catalogue and the scroll state (the window went).
void ClearPurchaseStall(HousePurchaseStall& stall);

// The quantity and money typed for a wanted item, each already read as digits (nullopt: not a number).
enum class WantedInput { Ok, NotANumber, OverLimits };
// Not a number first ("请输入正确数字"), then the limits: money above the carried money, a quantity above
// 200 or money above 6,000,000 are refused together.
WantedInput CheckWantedAmounts(std::optional<int32_t> quantity, std::optional<int32_t> money, uint32_t carried);

// One picked item of a buyer.
struct StallPick {
    std::string name;
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    int32_t tablePrice = 0, price = 0;
    uint8_t number = 0;
};

// The buyer's cart at a sales stall. The picked marks live on the stall entries (`selected`), so the
// server's refusal, which clears them, also takes them out of the cart.
struct StallCart {
    std::array<StallPick, PickLimit> picks{};
    int32_t count = 0;
    int64_t total = 0;

    enum class Pick { Added, AlreadyPicked, TooDear, TooMany, NoEntry };
    // A click on stall row `row` (0-based). A row that would make the total exceed the carried money or
    // 6,000,000 is refused before it is marked or counted. A 13th mark is kept and its price counts in
    // the total (TooMany), but it never enters the picks.
    Pick PickRow(HouseSalesStall& stall, int32_t row, uint32_t carried);
    // The total from the prices of every marked entry; the picks again from the marked entries in list
    // order while there are at most twelve, else the picks stay as they were.
    void Rebuild(const HouseSalesStall& stall);
    static int32_t Marked(const HouseSalesStall& stall);
    // The buy request's body (entry number, item, value, uses per pick); empty with nothing picked.
    std::string BuyBody() const;
    // After a buy request: the picks, their marks, the count and the total are emptied, so the same
    // entries are never sent twice; the server's answer closes the window or refuses.
    void Reset(HouseSalesStall& stall);
};

// The first shown row after a page or step move within a list of `count` rows showing ten.
int32_t ShownRowsFor(int32_t count, int32_t first);

}  // namespace housestall
