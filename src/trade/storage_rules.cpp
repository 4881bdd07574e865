/*
 * Works out unit counts, request entries, fees and list choices purely from the values passed in;
 * only LineChoice keeps state between calls. CountUnits builds a table from a bag page,
 * StrongBoxStoreEntries or LogisticsStoreEntries turns such a table into entries, and
 * StoreEntryBytes packs them for sending. InsertByUses keeps a consignment list sorted as it
 * grows.
 */
#include "trade/storage_rules.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/texthelpers.h"
#include "player/zor_role.h"

UnitCount CountUnits(const BagPage& page, uint16_t item) {
    UnitCount out;
    if (item == 0) return out;
    // The clamp keeps the loop inside the slot array whatever length the page reports.
    const int32_t length = std::clamp(page.length, 0, BagPage::Slots);
    for (int32_t i = 0; i < length; ++i) {
        const InventorySlot& s = page.slots[static_cast<size_t>(i)];
        if (s.item != item) continue;
        out.smallestUses = std::min(out.smallestUses, s.uses);
        // Slots with uses 7, 3, 7 give two lines, 7 with count 2 and then 3 with count 1, and
        // units 3. Each line keeps the value of its first slot.
        auto it = std::find_if(out.table.begin(), out.table.end(), [&](const SavingStuff& e) { return e.uses == s.uses; });
        if (it == out.table.end()) it = out.table.insert(out.table.end(), SavingStuff{s.item, s.value, s.uses, 0});
        ++it->count;
        ++out.units;
    }
    return out;
}

// Counts of 300 and 40 with 320 units asked give entries of 255, 45 and 20. Asking for more than
// the table holds yields just what it holds, and zero or less yields nothing.
std::vector<SavingStuff> StrongBoxStoreEntries(const std::vector<SavingStuff>& table, int32_t units) {
    std::vector<SavingStuff> out;
    int32_t left = units;
    for (const SavingStuff& e : table) {
        if (left <= 0) break;
        int32_t take = std::min<int32_t>(e.count, left);
        left -= take;
        while (take > 0) {
            const int32_t piece = std::min(take, 255);
            out.push_back({e.item, e.value, e.uses, static_cast<uint16_t>(piece)});
            take -= piece;
        }
    }
    return out;
}

std::vector<SavingStuff> LogisticsStoreEntries(const std::vector<SavingStuff>& table, int32_t typed) {
    std::vector<SavingStuff> out;
    if (typed <= 0) return out;
    // The cap stops 70000 from wrapping to 4464.
    const auto count = static_cast<uint16_t>(std::min<int32_t>(typed, 0xFFFF));
    for (const SavingStuff& e : table) out.push_back({e.item, e.value, e.uses, count});
    return out;
}

std::string StoreEntryBytes(const std::vector<SavingStuff>& entries, bool wideCount) {
    std::string s;
    for (const SavingStuff& e : entries) {
        bytes::PutU16(s, e.item);
        bytes::PutU16(s, e.value);
        bytes::PutU8(s, e.uses);
        // An entry takes 7 bytes with the wide count and 6 without. The narrow form cuts a larger
        // count to 255, so such entries must be split beforehand, as StrongBoxStoreEntries does.
        if (wideCount) bytes::PutU16(s, e.count);
        else bytes::PutU8(s, static_cast<uint8_t>(std::min<uint16_t>(e.count, 255)));
    }
    return s;
}

// Integer division drops the remainder: 130 becomes 100, while 49 stays 49.
int32_t PorterQuantity(int32_t quantity) { return quantity > 50 ? quantity / 50 * 50 : quantity; }

int64_t EscortFeePerUnit(int32_t tablePrice) {
    // Multiplying before dividing keeps the precision: 2050 gives 102. A price of 1999 gives 99,
    // which the minimum lifts to 100, and a negative price counts as 0.
    const int64_t fee = int64_t{std::max(tablePrice, 0)} * 5 / 100;
    return std::max<int64_t>(fee, 100);
}

void InsertByUses(std::vector<ConsignUnit>& units, const ConsignUnit& unit) {
    // Stopping at the first strictly greater uses keeps equal units in order of arrival; when
    // there is none, the unit is appended.
    const auto at = std::find_if(units.begin(), units.end(), [&](const ConsignUnit& u) { return u.uses > unit.uses; });
    units.insert(at, unit);
}

namespace {
struct SrSpan {
    uint16_t from, to;
};
// Both ends of a span belong to it, so a single item is written as a span with equal ends.
bool SrInSpans(uint16_t item, std::initializer_list<SrSpan> spans) {
    return std::any_of(spans.begin(), spans.end(), [&](const SrSpan& s) { return item >= s.from && item <= s.to; });
}
}  // namespace

bool IsEscortJobItem(uint16_t item) {
    return SrInSpans(item, {{47001, 47072}, {47085, 47138}, {47147, 47162}, {51019, 51054}, {51204, 51209},
                            {51283, 51320}, {51501, 51501}});
}

// 47162 passes here and in IsEscortJobItem as well, so the two tests do not exclude each other.
bool IsPostOfficeJobItem(uint16_t item) { return SrInSpans(item, {{47073, 47084}, {47139, 47146}, {47162, 47162}}); }

std::string ReceivedObjectLine(const std::string& itemName, const std::string& sender) {
    std::string line = itemName;
    // A 24-byte name gets one blank; a name of 25 bytes or more runs straight into the sender.
    if (line.size() <= 24) line.resize(25, ' ');
    line += sender.size() >= 11 ? CutGbkWhole(sender, 10) + ".." : sender;
    return line;
}

void LineChoice::LeftClick(int32_t line, bool shift, bool ctrl) {
    if (line < 0 || line >= Capacity) return;
    if (shift && anchor >= 0 && line != anchor) {
        for (int32_t i = std::min(anchor, line); i <= std::max(anchor, line); ++i) chosen[static_cast<size_t>(i)] = true;
    } else if (ctrl && anchor >= 0) {
        chosen[static_cast<size_t>(line)] = true;
    } else {
        std::fill(chosen.begin(), chosen.end(), false);
        chosen[static_cast<size_t>(line)] = true;
    }
    anchor = line;
}

void LineChoice::RightClick(int32_t line) {
    if (line < 0 || line >= Capacity) return;
    chosen[static_cast<size_t>(line)] = false;
    // The anchor moves only when its own line is dropped: with 2, 5 and 9 chosen and the anchor at
    // 5, dropping 5 moves it to 9.
    if (line != anchor) return;
    anchor = -1;
    for (int32_t i = Capacity - 1; i >= 0; --i)
        if (chosen[static_cast<size_t>(i)]) {
            anchor = i;
            break;
        }
}

void LineChoice::Clear() {
    std::fill(chosen.begin(), chosen.end(), false);
    anchor = -1;
}

bool LineChoice::IsChosen(int32_t line) const { return line >= 0 && line < Capacity && chosen[static_cast<size_t>(line)]; }

// The highest number is 240, so each fits in one byte.
std::vector<uint8_t> LineChoice::ChosenNumbers() const {
    std::vector<uint8_t> out;
    for (int32_t i = 0; i < Capacity; ++i)
        if (chosen[static_cast<size_t>(i)]) out.push_back(static_cast<uint8_t>(i + 1));
    return out;
}
