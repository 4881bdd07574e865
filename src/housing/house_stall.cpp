/*
 * Joins the item table to a purchase stall's wanted list, and keeps a sales stall's marks, total
 * and picks in step. Both stalls belong to the caller and are changed in place; only the cart
 * holds state of its own. On the buying side BuildCatalogue filters and names the rows, links the
 * wanted entries to them and marks their slot ids, which TakeSlotId then skips. On the selling
 * side PickRow marks an entry and Rebuild derives the total and the picks from the marks. BuyBody
 * reads those picks, so it has to run before Reset empties them.
 */
#include "housing/house_stall.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/texthelpers.h"
#include "player/zor_items.h"

namespace housestall {

namespace {

struct StallItemRange {
    uint16_t first, last;
};

// The goods a purchase stall may want, inclusive.
constexpr StallItemRange PurchasableRanges[] = {
    {11001, 11126}, {12001, 12121}, {13001, 13033}, {13035, 13058}, {13061, 13061}, {14001, 14049},
    {15001, 15072}, {16001, 16033}, {18001, 18022}, {18024, 18047}, {18049, 18055}, {20001, 20028},
    {20030, 20044}, {20046, 20046}, {22001, 22019}, {22021, 22028}, {22030, 22031}, {22033, 22051},
    {22053, 22053}, {23001, 23030}, {24001, 24017}, {24019, 24024}, {25001, 25026}, {25028, 25041},
    {25043, 25043}, {26001, 26034}, {26036, 26059}, {26061, 26061}, {27001, 27058}, {27068, 27078},
    {27080, 27113}, {27115, 27122}, {28001, 28041}, {28043, 28051}, {28053, 28143}, {29001, 29016},
    {30001, 34006}, {35052, 35053}, {37001, 37012}, {38001, 38004}, {38101, 38105}, {40295, 40306},
    {40331, 40333}, {40478, 40481}, {40497, 40499}, {40515, 40515}, {40788, 40797}, {40805, 40813},
    {40822, 40826}, {40917, 40917}, {42001, 42020}, {43001, 43020}, {44001, 44356}, {45001, 45017},
    {46001, 46012}, {48004, 48009}, {52001, 52019}, {54001, 54010}, {54012, 54012}, {54014, 54017},
    {55001, 55048}, {55601, 55605}, {55701, 55717},
};
static_assert(std::size(PurchasableRanges) == 63);

// The record's name: a length byte and the bytes after it, never past the record.
std::string StallRecordName(const std::string& record) {
    // An empty record must leave here, since size() - 1 below would wrap round. The cast keeps a
    // length byte above 127 from turning negative. A length of 20 in an 11-byte record gives the
    // 10 bytes that are there.
    if (record.empty()) return {};
    const size_t n = std::min<size_t>(static_cast<uint8_t>(record[0]), record.size() - 1);
    return record.substr(1, n);
}

int32_t StallRecordPrice(const std::string& record) {
    // All four price bytes must lie inside the record; a shorter one counts as price 0.
    return record.size() >= itemrec::Price + 4 ? bytes::GetI32(record, itemrec::Price) : 0;
}

uint8_t StallRecordByte(const std::string& record, size_t at) {
    return record.size() > at ? static_cast<uint8_t>(record[at]) : 0;
}

}  // namespace

bool IsResident(const Tmirv_homeHandle& home, int32_t ownId) {
    // With tenant 7 and owner 5 only 7 is the resident; once the tenant is 0, 5 is.
    return home.tenantId == ownId || (home.tenantId == 0 && home.ownerId == ownId);
}

bool IsPurchasableItem(uint16_t item) {
    // Both ends count, and the gaps between ranges are refused: 13033 and 13035 pass, 13034 does
    // not.
    for (const StallItemRange& r : PurchasableRanges)
        if (item >= r.first && item <= r.last) return true;
    return false;
}

std::string PurchaseListName(std::string_view name) {
    size_t start = 0;
    // A ")" wins over a "_": "(x)a_bc" gives "a_bc". Without one, "A_1Wood" has its "_" at 1, so
    // the start is 3 and "Wood" remains.
    if (const size_t paren = name.find(')'); paren != std::string_view::npos) start = paren + 1;
    else if (const size_t bar = name.find('_'); bar != std::string_view::npos) start = bar + 2;
    // A start one past the end (the name ends in ")" or in "_" plus one character) keeps the whole name;
    // a start further on cannot happen for ")" and leaves nothing for "_" at the very end.
    if (start == name.size()) start = 0;
    const std::string_view shown = start < name.size() ? name.substr(start) : std::string_view{};
    return CutGbkWhole(shown, 12);
}

void BuildCatalogue(HousePurchaseStall& stall, const Tzor_ItemTable* table) {
    stall.catalogue.clear();
    if (table) {
        // Rows are numbered from 1, and the same number indexes the records.
        for (int32_t row = 1; row <= table->count && stall.catalogue.size() < CatalogueLimit; ++row) {
            const uint16_t item = table->ItemNumberAt(row);
            if (item == 0 || !IsPurchasableItem(item)) continue;
            const uint8_t cls = table->ClassAt(row);
            if (cls != 1 && cls != 2) continue;
            const std::string& record = table->records[static_cast<size_t>(row)];
            Rmirv_BeRegraterType entry;
            entry.name = PurchaseListName(StallRecordName(record));
            entry.item = item;
            entry.valueB = StallRecordByte(record, itemrec::UsesMax);
            entry.valueC = StallRecordPrice(record);
            stall.catalogue.push_back(std::move(entry));
        }
    }
    const int32_t wantedCount = std::min<int32_t>(stall.wantedCount, WantedLimit);
    // All twelve entries are joined here, whatever wantedCount says; the slot id pass further down
    // looks only at the first wantedCount.
    for (int32_t w = 0; w < WantedLimit; ++w) {
        WantedEntry& want = stall.wanted[static_cast<size_t>(w)];
        if (want.item == 0) continue;
        for (Rmirv_BeRegraterType& row : stall.catalogue) {
            // The first catalogue row with the item takes the join; a later row with the same
            // number stays unflagged.
            if (row.item != want.item) continue;
            row.wantedCount = want.count;
            row.setAside = want.price;
            row.set = 1;
            want.name = CutGbkWhole(row.name, 10);
            want.valueA = row.valueA;
            want.valueB = row.valueB;
            want.valueC = row.valueC;
            break;
        }
    }
    for (const Rmirv_BeRegraterType& row : stall.catalogue) {
        if (!row.set) continue;
        for (int32_t w = 0; w < wantedCount; ++w) {
            const WantedEntry& want = stall.wanted[static_cast<size_t>(w)];
            if (want.item == row.item) {
                // The flags are indexed by the id itself, so the range check guards the array.
                // Flags already set are left alone.
                if (IsSlotId(want.marker)) stall.markerFlags[want.marker] = want.marker;
                break;
            }
        }
    }
}

int32_t CountWanted(const HousePurchaseStall& stall) {
    // Counts catalogue rows, so a wanted item that found no row is not included.
    return static_cast<int32_t>(std::count_if(stall.catalogue.begin(), stall.catalogue.end(),
                                              [](const Rmirv_BeRegraterType& r) { return r.set != 0; }));
}

uint8_t TakeSlotId(HousePurchaseStall& stall) {
    // The lowest free id is taken: with 1, 2 and 4 in use the result is 3. A flag holds its own
    // id, and 0 means free.
    for (int32_t id = 1; id <= WantedLimit; ++id)
        if (stall.markerFlags[static_cast<size_t>(id)] == 0) {
            stall.markerFlags[static_cast<size_t>(id)] = static_cast<uint8_t>(id);
            return static_cast<uint8_t>(id);
        }
    return 0;
}

void ClearPurchaseStall(HousePurchaseStall& stall) { stall = HousePurchaseStall{}; }

WantedInput CheckWantedAmounts(std::optional<int32_t> quantity, std::optional<int32_t> money, uint32_t carried) {
    // Negatives must go before the unsigned cast below, where -1 would become 4294967295. Zero is
    // accepted for both.
    if (!quantity || !money || *quantity < 0 || *money < 0) return WantedInput::NotANumber;
    const bool over = static_cast<uint32_t>(*money) > carried || *quantity > MaxQuantity || *money > MaxMoney;
    return over ? WantedInput::OverLimits : WantedInput::Ok;
}

StallCart::Pick StallCart::PickRow(HouseSalesStall& stall, int32_t row, uint32_t carried) {
    if (row < 0 || row >= SaleLimit) return Pick::NoEntry;
    SalesEntry& e = stall.entries[static_cast<size_t>(row)];
    if (!e.occupied) return Pick::NoEntry;
    if (e.selected) return Pick::AlreadyPicked;
    // The sum starts from the stored total, so marks changed elsewhere count only after a Rebuild.
    // It is 64-bit and cannot overflow. With 9,000,000 carried and a total of 5,900,000, a price
    // of 100,000 just fits and 100,001 is TooDear.
    const int64_t next = total + e.price;
    if (e.price < 0 || next > static_cast<int64_t>(carried) || next > MaxMoney) return Pick::TooDear;
    e.selected = 1;
    const bool tooMany = Marked(stall) > PickLimit;
    Rebuild(stall);
    return tooMany ? Pick::TooMany : Pick::Added;
}

int32_t StallCart::Marked(const HouseSalesStall& stall) {
    return static_cast<int32_t>(std::count_if(stall.entries.begin(), stall.entries.end(),
                                              [](const SalesEntry& e) { return e.occupied && e.selected; }));
}

void StallCart::Rebuild(const HouseSalesStall& stall) {
    // Summed before the early return, so the total also covers marks beyond the twelfth.
    total = 0;
    for (const SalesEntry& e : stall.entries)
        if (e.occupied && e.selected) total += e.price;
    // Past twelve marks the picks stay what they were: the slots keep showing the first twelve picked.
    if (Marked(stall) > PickLimit) return;
    picks.fill(StallPick{});
    count = 0;
    for (const SalesEntry& e : stall.entries) {
        if (!e.occupied || !e.selected) continue;
        // The return above leaves at most twelve marked entries, so count stays inside picks.
        picks[static_cast<size_t>(count++)] = {e.name, e.item, e.value, e.uses, e.tablePrice, e.price, e.number};
    }
}

std::string StallCart::BuyBody() const {
    std::string body;
    for (int32_t i = 0; i < count; ++i) {
        // Only the entry number, item, value and uses are written; the prices stay out of the
        // body.
        const StallPick& p = picks[static_cast<size_t>(i)];
        bytes::PutU8(body, p.number);
        bytes::PutU16(body, p.item);
        bytes::PutU16(body, p.value);
        bytes::PutU8(body, p.uses);
    }
    return body;
}

void StallCart::Reset(HouseSalesStall& stall) {
    // The marks go together with the picks, otherwise the next Rebuild would bring the same
    // entries back.
    for (SalesEntry& e : stall.entries) e.selected = 0;
    picks.fill(StallPick{});
    count = 0;
    total = 0;
}

int32_t ShownRowsFor(int32_t count, int32_t first) { return count < first + ShownRows ? count : ShownRows; }

}  // namespace housestall
