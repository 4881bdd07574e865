/*
 * Applies the child commands about items, names, skills and the nanny to the book and writes the
 * 191 replies. Item stacks travel as five bytes, two for the item, two for the value and one for
 * the uses, and a stack is found by matching all three. Moves go between the player's bag, the
 * child's list and the nine worn places, and a stack must be found at its source before it is
 * added to its target. Malformed payloads return no reply and change nothing.
 */
#include "devserver/practice_child_items.h"

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_children.h"
#include "devserver/practice_shop.h"

namespace {

std::string Head(uint8_t sub) { return std::string{char(191), static_cast<char>(sub)}; }

// Bytes at the end too few for a whole entry are dropped, so callers check the length first: 12
// bytes from 0 would give two entries.
std::vector<PracticeChildItem> ReadEntries(const std::string& p, size_t from) {
    std::vector<PracticeChildItem> out;
    for (size_t at = from; at + 5 <= p.size(); at += 5)
        out.push_back({bytes::GetU16(p, at), bytes::GetU16(p, at + 2), static_cast<uint8_t>(p[at + 4])});
    return out;
}

void PutItem(std::string& m, const PracticeChildItem& e) {
    bytes::PutLE(m, e.item, 2);
    bytes::PutLE(m, e.value, 2);
    m.push_back(static_cast<char>(e.uses));
}

// Takes one matching stack out of a list; false when it holds none.
bool TakeOne(std::vector<PracticeChildItem>& list, const PracticeChildItem& e) {
    const auto at = std::find(list.begin(), list.end(), e);
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

bool TakeFromBag(std::vector<PracticeShopItem>& bag, const PracticeChildItem& e) {
    const auto at = std::find_if(bag.begin(), bag.end(), [&e](const PracticeShopItem& b) {
        return b.item == e.item && b.value == e.value && b.uses == e.uses;
    });
    if (at == bag.end()) return false;
    bag.erase(at);
    return true;
}

}  // namespace

std::vector<std::string> PracticeChildBook::Answer(const PracticeChildCommand& c, std::vector<PracticeShopItem>& bag) {
    const std::string& p = c.payload;
    const int32_t childId = ownId_ + PracticeChildIdOffset;
    switch (c.subCode) {
        case 8:
        case 9: {
            const bool putOn = c.subCode == 8;
            if (p.empty() || p.size() % 5 != 0) return {};
            std::string moved;
            bool full = false;
            for (const PracticeChildItem& e : ReadEntries(p, 0)) {
                // The limit counts stacks, not uses. With 299 carried and three sent, the first
                // moves, the second stops the loop, and the client gets 69 for the one moved and
                // then 97.
                if (putOn && child.size() >= ChildRoom) {
                    full = true;
                    break;
                }
                if (putOn) {
                    // A stack the bag lacks is skipped and left out of the reply, while the rest
                    // still go through.
                    if (!TakeFromBag(bag, e)) continue;
                    child.push_back(e);
                } else {
                    if (!TakeOne(child, e)) continue;
                    bag.push_back({e.item, e.value, e.uses});
                }
                PutItem(moved, e);
            }
            std::vector<std::string> out;
            if (!moved.empty()) out.push_back(Head(putOn ? 69 : 70) + moved);
            if (full) out.push_back(Head(97));
            return out;
        }
        case 10:
        case 11: {
            if (p.size() != 6) return {};
            const PracticeChildItem e{bytes::GetU16(p, 0), bytes::GetU16(p, 2), static_cast<uint8_t>(p[4])};
            const uint8_t position = static_cast<uint8_t>(p[5]);
            if (position < 1 || position > 9) return {};
            PracticeChildItem& slot = worn[position - 1];
            if (c.subCode == 10) {
                if (!TakeOne(child, e)) return {};
                // The worn item returns after the new one has left the list, so a swap at 300 goes
                // to 299 and back and needs no room check.
                if (slot.item != 0) child.push_back(slot);
                slot = e;
            } else {
                if (slot != e || child.size() >= ChildRoom) return {};
                child.push_back(e);
                slot = {};
            }
            std::string m = Head(c.subCode == 10 ? 71 : 72);
            bytes::PutLE(m, static_cast<uint32_t>(childId), 4);
            PutItem(m, e);
            m.push_back(static_cast<char>(position));
            return {m};
        }
        case 15: {
            // Byte 2 holds the number of stacks and must agree with the length: 13 bytes need a
            // count of 2.
            if (p.size() < 3 || (p.size() - 3) % 5 != 0 || static_cast<uint8_t>(p[2]) != (p.size() - 3) / 5) return {};
            std::string sold;
            for (const PracticeChildItem& e : ReadEntries(p, 3)) {
                if (!TakeOne(child, e)) continue;
                money += SalePrice;
                PutItem(sold, e);
            }
            std::string m = Head(75);
            // This is the running total, not this sale's gain: two stacks sold from 0 give 20, one
            // more gives 30.
            bytes::PutLE(m, money, 4);
            m.push_back('\0');
            return {m + sold};
        }
        case 12: {
            if (p.empty() || p.size() > 16) return {};
            name = p;
            std::string m = Head(65);
            bytes::PutLE(m, static_cast<uint32_t>(childId), 4);
            return {m + name};
        }
        case 13: return {Head(73) + std::string(skills.begin(), skills.end())};
        case 22:
            if (p.size() == 4) nanny = static_cast<int32_t>(bytes::GetU32(p, 0));
            return {};
        default: return {};
    }
}
