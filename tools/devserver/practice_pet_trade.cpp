/*
 * Runs one pet trade at a time between two sides, and a pet shop that needs no trade. Side 0
 * opened the trade and offers its pet; side 1 offers items and money. Relay reads a request,
 * changes the sides and returns the messages with their receivers. Offers are mere notes in the
 * sides: goods and money move in Finish, which runs when the second confirmation arrives. Closing
 * a trade resets both sides, and this must come after the last message that needs their ids.
 */
#include "devserver/practice_pet_trade.h"

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_pet_skill.h"
#include "devserver/practice_pet_status.h"
#include "devserver/practice_scene.h"

namespace {

constexpr std::array<uint8_t, 14> PtShopCodes{1, 2, 3, 4, 6, 7, 11, 12, 13, 14, 15, 17, 18, 19};

std::string PtMessage(std::initializer_list<uint8_t> head) {
    std::string m(1, char(183));
    for (uint8_t b : head) m.push_back(static_cast<char>(b));
    return m;
}

std::string PtEntries(const std::vector<PracticeTradeItem>& items) {
    std::string s;
    for (const PracticeTradeItem& i : items) {
        bytes::PutU16(s, i.item);
        bytes::PutU16(s, i.value);
        bytes::PutU8(s, i.uses);
        bytes::PutU8(s, 1);
    }
    return s;
}

std::string PtMoneyUpdate(int64_t money) {
    std::string m(1, char(123));
    bytes::PutU8(m, 60);
    bytes::PutU8(m, 1);
    bytes::PutU32(m, static_cast<uint32_t>(money));
    return m;
}

}  // namespace

PracticePetTrade& ThePracticePetTrade() {
    static PracticePetTrade trade;
    return trade;
}

// The bag is copied on the first call for an id, leaving out empty slots. A character who later
// trades everything away keeps an empty list, because the entry then already exists.
std::vector<PracticeTradeItem>& PracticePetTrade::ItemsOf(int32_t id) {
    auto [it, added] = items_.try_emplace(id);
    if (added)
        for (const PracticeRole::Item& i : ThePracticeRole().bag)
            if (i.item != 0) it->second.push_back({i.item, i.value, i.uses});
    return it->second;
}

int32_t PracticePetTrade::PetsOf(int32_t id) const {
    const auto it = boughtPets_.find(id);
    return it == boughtPets_.end() ? 0 : it->second;
}

PracticePetTrade::Side* PracticePetTrade::SideOf(int32_t id) {
    for (Side& s : sides_)
        if (s.id != 0 && s.id == id) return &s;
    return nullptr;
}

// The receivers are read from the sides at the time of the call, so call this before sides_ is
// cleared.
std::vector<PracticeRelay> PracticePetTrade::ToBoth(const std::string& message) const {
    return {{message, false, {sides_[0].id, sides_[1].id}}};
}

std::vector<PracticeRelay> PracticePetTrade::Relay(int32_t senderId, std::string_view request) {
    bytes::Cursor c(request);
    if (c.U8() != 151) return {};
    const uint8_t sub = c.U8();
    if (c.Overrun()) return {};
    if (sub == 7) {
        const uint8_t mode = c.U8(), code = c.U8();
        if (c.Overrun() || mode != 1) return {};
        return Buy(senderId, code);
    }
    if (sub == 21) {
        const int32_t asked = c.I32();
        // An open trade blocks a new one, whoever asks. Refusing the sender's own id keeps the two
        // sides distinct, which SideOf and the transfer in Finish rely on.
        if (c.Overrun() || Open() || asked <= 0 || asked == senderId) return {};
        const PracticePet& pet = PracticePetOf(senderId);
        sides_ = {};
        sides_[0].id = senderId;
        sides_[1].id = asked;
        std::string m = PtMessage({27});
        bytes::PutI32(m, senderId);
        bytes::PutI32(m, asked);
        bytes::PutU8(m, pet.tameness);
        bytes::PutI32(m, pet.growth);
        for (uint8_t b : {pet.satiety, pet.fatigue, pet.learning, pet.strength, pet.stamina, pet.speed, pet.moodValue,
                          pet.sick, pet.growthPoints})
            bytes::PutU8(m, b);
        bytes::PutU16(m, pet.kind);
        m += pet.name;
        return ToBoth(m);
    }
    Side* side = SideOf(senderId);
    if (!side) return {};
    const bool owner = side == &sides_[0];
    Side& other = owner ? sides_[1] : sides_[0];
    // Clears both confirmations after an offer changes, since they were given for the earlier
    // offer, and returns whether one had been standing.
    const auto changed = [&] {
        const bool was = sides_[0].confirmed || sides_[1].confirmed;
        sides_[0].confirmed = sides_[1].confirmed = false;
        return was;
    };
    if (sub == 22) {
        const uint8_t command = c.U8();
        if (c.Overrun()) return {};
        std::string m = PtMessage({31});
        if (command == 0) {
            m.push_back(0);
            bytes::PutI32(m, senderId);
            auto out = ToBoth(m);
            // Clearing the ids is what makes Open false again, so the next request to open a trade
            // can succeed.
            sides_ = {};
            return out;
        }
        if (command == 2) {
            side->confirmed = false;
            m.push_back(3);
            bytes::PutI32(m, senderId);
            return ToBoth(m);
        }
        if (command != 1) return {};
        side->confirmed = true;
        m.push_back(1);
        bytes::PutI32(m, senderId);
        std::vector<PracticeRelay> out = ToBoth(m);
        // The first confirmation stops here; the second runs Finish, whose messages follow the
        // confirmation. Finish leaves the sides cleared, so side and other must not be used for
        // ids afterwards.
        if (other.confirmed)
            for (PracticeRelay& r : Finish()) out.push_back(std::move(r));
        return out;
    }
    if (sub == 23) {
        const uint8_t action = c.U8();
        if (c.Overrun() || (action != 1 && action != 2)) return {};
        std::vector<PracticeTradeItem> moved;
        // An entry takes six bytes: item, value, uses and one byte that is read and dropped. Fewer
        // than six left over are ignored. The braces guarantee that the fields are read from left
        // to right.
        while (c.Remaining() >= 6) {
            PracticeTradeItem i{c.U16(), c.U16(), c.U8()};
            c.U8();
            if (i.item == 0) continue;
            if (owner) {
                // The owner offers its own pet and nothing else.
                if (action == 1 && side->pet == 0 && i.item == PracticePetOf(senderId).kind) {
                    side->pet = i.item;
                    moved.push_back(i);
                }
                continue;
            }
            std::vector<PracticeTradeItem>& held = ItemsOf(senderId);
            if (action == 1) {
                const auto count = [&](const std::vector<PracticeTradeItem>& v) { return std::count(v.begin(), v.end(), i); };
                // Equal items are counted, so duplicates can be offered as often as they are held.
                // With two alike held and one offered, 2 > 1 lets another in; a third attempt
                // finds 2 > 2 and is left out.
                if (count(held) > count(side->offered)) side->offered.push_back(i), moved.push_back(i);
            } else if (auto at = std::find(side->offered.begin(), side->offered.end(), i); at != side->offered.end()) {
                side->offered.erase(at);
                moved.push_back(i);
            }
        }
        // When no entry was accepted, nobody is told and the confirmations stand.
        if (moved.empty()) return {};
        std::string m = PtMessage({28});
        bytes::PutI32(m, senderId);
        bytes::PutU8(m, action);
        m += PtEntries(moved);
        std::vector<PracticeRelay> out = ToBoth(m);
        if (changed()) {
            std::string st = PtMessage({31, 3});
            bytes::PutI32(st, other.id);
            for (PracticeRelay& r : ToBoth(st)) out.push_back(std::move(r));
        }
        return out;
    }
    if (sub == 24) {
        const int32_t amount = c.I32();
        // Only the paying side offers money, and never more than it holds.
        if (c.Overrun() || owner || amount < 0 || amount > PracticePlayerMoney(senderId)) return {};
        // A new amount replaces the earlier one and nothing is deducted yet; Finish compares it
        // with the purse again.
        side->money = amount;
        changed();
        std::string m = PtMessage({29});
        bytes::PutI32(m, senderId);
        bytes::PutI32(m, amount);
        return ToBoth(m);
    }
    return {};
}

// Settles the trade or fails it as a whole, and closes it in both cases. The checks work on a copy
// of the buyer's items, so a failure leaves goods and money as they were.
std::vector<PracticeRelay> PracticePetTrade::Finish() {
    Side& owner = sides_[0];
    Side& buyer = sides_[1];
    std::vector<PracticeRelay> out;
    // The goods are checked again: what a side no longer holds fails the trade for both.
    std::vector<PracticeTradeItem>& held = ItemsOf(buyer.id);
    std::vector<PracticeTradeItem> left = held;
    bool whole = owner.pet != 0 && buyer.money <= PracticePlayerMoney(buyer.id);
    for (const PracticeTradeItem& i : buyer.offered) {
        // Each offered item is struck from the copy, so two equal offers need two equal items
        // held. Whatever remains becomes the buyer's new list.
        auto at = std::find(left.begin(), left.end(), i);
        if (at == left.end()) whole = false;
        else left.erase(at);
    }
    if (!whole) {
        std::string m = PtMessage({31, 0});
        bytes::PutI32(m, 0);
        out = ToBoth(m);
        sides_ = {};
        return out;
    }
    held = left;
    std::vector<PracticeTradeItem>& got = ItemsOf(owner.id);
    got.insert(got.end(), buyer.offered.begin(), buyer.offered.end());
    PracticePlayerMoney(buyer.id) -= buyer.money;
    PracticePlayerMoney(owner.id) += buyer.money;
    boughtPets_[buyer.id] += 1;
    out = ToBoth(PtMessage({30}));
    out.push_back({PtMessage({15, 1}), false, {owner.id}});
    out.push_back({PtMoneyUpdate(PracticePlayerMoney(owner.id)), false, {owner.id}});
    std::string bought = PtMessage({10, 0, 1});
    bytes::PutI32(bought, static_cast<int32_t>(PracticePlayerMoney(buyer.id)));
    out.push_back({bought, false, {buyer.id}});
    // owner and buyer refer into sides_, so the reset has to wait until the last message has taken
    // its id and money.
    sides_ = {};
    return out;
}

std::vector<PracticeRelay> PracticePetTrade::Buy(int32_t id, uint8_t code) {
    int64_t& money = PracticePlayerMoney(id);
    const bool sold = std::find(PtShopCodes.begin(), PtShopCodes.end(), code) != PtShopCodes.end();
    // A purchase needs a listed code, 1,000 in money and fewer than five pets bought. From
    // 100,000, five purchases leave 95,000, and a sixth is refused with that unchanged amount.
    // Pets gained by trade count towards the five as well.
    const bool ok = sold && money >= PetPrice && PetsOf(id) < 5;
    if (ok) {
        money -= PetPrice;
        boughtPets_[id] += 1;
    }
    std::string m = PtMessage({10, 0, static_cast<uint8_t>(ok ? 1 : 2)});
    bytes::PutI32(m, static_cast<int32_t>(money));
    return {{m, false, {id}}};
}
