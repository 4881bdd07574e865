/*
 * Keeps what each character's pet carries and answers request 151 with sub-types 28 to 30: put
 * items on the pet, take them off, or send it on an errand. Entries are read as five-byte records,
 * checked against the carried list and echoed in the reply. Item lists live here in memory, while
 * the money belongs to the pet record from PracticePetOf.
 */
#include "devserver/practice_pet_pack.h"

#include <algorithm>
#include <map>

#include "base/bytes.h"
#include "devserver/practice_pet_status.h"

namespace {

constexpr size_t PkCapacity = 100;
constexpr int64_t PkPetMoneyLimit = 1'000'000;

std::string PkHead(uint8_t sub) { return {static_cast<char>(183), static_cast<char>(sub)}; }

// Five bytes an entry, the same layout and size PkRead expects.
void PkPut(std::string& m, const PracticePetItem& e) {
    bytes::PutU16(m, e.item);
    bytes::PutU16(m, e.value);
    bytes::PutU8(m, e.uses);
}

// The whole list to the end of the request; nothing when an entry is cut.
bool PkRead(bytes::Cursor& in, std::vector<PracticePetItem>& out) {
    while (in.Remaining() >= 5) out.push_back({in.U16(), in.U16(), in.U8()});
    // Leftover bytes fail the request: seven bytes give one entry and two spare, so the answer is
    // false.
    return in.AtEnd() && !in.Overrun();
}

// Takes every entry off the pet, or none when one is not carried.
bool PkTakeAll(std::vector<PracticePetItem>& carried, const std::vector<PracticePetItem>& entries) {
    // Works on a copy, so a missing entry leaves the pet's list as it was. Each match is erased,
    // so an entry named twice must be carried twice.
    std::vector<PracticePetItem> left = carried;
    for (const PracticePetItem& e : entries) {
        auto it = std::find(left.begin(), left.end(), e);
        if (it == left.end()) return false;
        left.erase(it);
    }
    carried = std::move(left);
    return true;
}

std::string PkList(uint8_t sub, const std::vector<PracticePetItem>& entries) {
    std::string m = PkHead(sub);
    for (const PracticePetItem& e : entries) PkPut(m, e);
    return m;
}

std::string PkErrand(uint8_t errand, uint8_t outcome) {
    std::string m = PkHead(38);
    bytes::PutU8(m, errand);
    bytes::PutU8(m, outcome);
    return m;
}

}  // namespace

std::vector<PracticePetItem>& PracticePetItems(int32_t ownId) {
    static std::map<int32_t, std::vector<PracticePetItem>> items;
    auto [it, made] = items.try_emplace(ownId);
    // Only on the first call for a character; a pack emptied later stays empty.
    if (made) it->second = {{54002, 0, 1}, {11001, 3, 20}};
    return it->second;
}

std::vector<std::string> PracticePetPackGreeting(int32_t ownId, const std::string& account) {
    // No pet greeting means no pack list either.
    if (PracticePetGreeting(ownId, account).empty()) return {};
    return {PkList(35, PracticePetItems(ownId))};
}

std::vector<std::string> AnswerPetPackRequest(int32_t ownId, const std::string& request) {
    bytes::Cursor in(request);
    if (in.U8() != 151) return {};
    const uint8_t sub = in.U8();
    if (in.Overrun() || sub < 28 || sub > 30) return {};
    std::vector<PracticePetItem>& carried = PracticePetItems(ownId);
    PracticePet& pet = PracticePetOf(ownId);
    std::vector<PracticePetItem> entries;
    if (sub == 28) {
        // The pack may reach exactly 100 entries: 98 carried and 2 added pass, 3 added are
        // refused. A refusal is the bare head, which can't be mistaken for success because an
        // empty list is refused too.
        if (!PkRead(in, entries) || entries.empty() || carried.size() + entries.size() > PkCapacity)
            return {PkHead(36)};
        carried.insert(carried.end(), entries.begin(), entries.end());
        return {PkList(36, entries)};
    }
    if (sub == 29) {
        if (!PkRead(in, entries) || entries.empty() || !PkTakeAll(carried, entries)) return {PkHead(37)};
        return {PkList(37, entries)};
    }
    const uint8_t errand = in.U8();
    if (in.Overrun() || errand < 1 || errand > 6) return {};
    // Errands 5 and 6 have a friend's id before the entries, so it must be read first. Errand 6
    // ends here with outcome 3, its entries unread and nothing moved.
    if (errand >= 5) {
        const int32_t friendId = in.I32();
        if (in.Overrun() || friendId < 0) return {PkErrand(errand, 0)};
        if (errand == 6) return {PkErrand(6, 3)};
    }
    if (!PkRead(in, entries) || entries.empty()) return {PkErrand(errand, 0)};
    std::string answer = PkErrand(errand, 1);
    // Worked on as a 64-bit copy and stored only after the switch, so a refused errand leaves the
    // pet's money alone.
    int64_t money = pet.money;
    switch (errand) {
        case 1:  // sell
            if (!PkTakeAll(carried, entries)) return {PkErrand(errand, 0)};
            // Each entry brings 7, whatever its uses: three add 21. A pet with 999,990 stops at
            // the limit of 1,000,000.
            money = std::min<int64_t>(PkPetMoneyLimit, money + 7 * static_cast<int64_t>(entries.size()));
            break;
        case 2:  // buy
            // Each entry costs 11, so three need 33. Money and space are both checked before
            // either changes.
            if (money < 11 * static_cast<int64_t>(entries.size()) || carried.size() + entries.size() > PkCapacity)
                return {PkErrand(errand, 0)};
            money -= 11 * static_cast<int64_t>(entries.size());
            carried.insert(carried.end(), entries.begin(), entries.end());
            break;
        case 3:  // deposit
        case 5:  // deliver
            if (!PkTakeAll(carried, entries)) return {PkErrand(errand, 0)};
            break;
        case 4:  // repair
            for (PracticePetItem& e : entries) {
                auto it = std::find(carried.begin(), carried.end(), e);
                if (it == carried.end()) return {PkErrand(errand, 0)};
                // Sets the carried item and the request's entry together, so the reply shows the
                // new count of 10.
                it->uses = e.uses = 10;
            }
            break;
        default: break;
    }
    pet.money = static_cast<int32_t>(money);
    // Errands 1 to 4 put the balance before the entries; a delivery has the entries alone.
    if (errand <= 4) bytes::PutI32(answer, pet.money);
    for (const PracticePetItem& e : entries) PkPut(answer, e);
    return {answer};
}
