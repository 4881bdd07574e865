/*
 * Builds the money shower and the thrown chest as ready messages and times them for one player.
 * Entered sets both times and remembers where the player came in, and Due hands out whatever has
 * come due. Nothing fires by itself: the caller has to keep asking Due, on the same millisecond
 * clock it gave to Entered.
 */
#include "devserver/practice_festival.h"

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_fireworks.h"

bool IsPracticeFestivalAccount(std::string_view account) {
    return account.find(PracticeFestivalAccountMark) != std::string_view::npos;
}

const std::vector<PracticeChestItem>& PracticeFestivalChestItems() {
    static const std::vector<PracticeChestItem> items = {{20002, 1, 0, 40, 0}, {21001, 1, 0, -40, 20}, {22003, 2, 0, 0, 40}};
    return items;
}

std::string PracticeMoneyShower(uint16_t x, uint16_t y, uint16_t firstBag, uint16_t secondBag) {
    std::string m{char(184), char(4), char(2)};
    for (int i = 0; i < 12; ++i) {
        bytes::PutU16(m, i % 2 == 0 ? firstBag : secondBag);
        // Four columns by three rows, 40 apart: around x 1000 the bags lie at 920, 960, 1000 and
        // 1040. The clamp keeps a place near the edge from wrapping in 16 bits, so x 20 gives 0
        // rather than 65476.
        bytes::PutU16(m, static_cast<uint16_t>(std::clamp(x + (i % 4 - 2) * 40, 0, 65535)));
        bytes::PutU16(m, static_cast<uint16_t>(std::clamp(y + (i / 4 - 1) * 40, 0, 65535)));
    }
    return m;
}

std::string PracticeChestThrown(uint16_t x, uint16_t y, const std::vector<PracticeChestItem>& items) {
    std::string m{char(169), char(211), char(0)};
    bytes::PutU16(m, x);
    bytes::PutU16(m, y);
    for (const PracticeChestItem& it : items) {
        bytes::PutU16(m, it.item);
        bytes::PutU16(m, it.amount);
        bytes::PutU8(m, it.kind);
        bytes::PutU16(m, static_cast<uint16_t>(std::clamp(x + it.dx, 0, 65535)));
        bytes::PutU16(m, static_cast<uint16_t>(std::clamp(y + it.dy, 0, 65535)));
    }
    return m;
}

void PracticeFestival::Entered(uint16_t map, uint16_t x, uint16_t y, int64_t now) {
    const bool hall = map == PracticeLanternFestivalMap;
    // -1 means nothing is pending. Entering again overwrites both times, so a festival under way
    // starts over.
    showerAt_ = hall ? now + ShowerAfterMs : -1;
    chestAt_ = hall ? now + ChestAfterMs : -1;
    x_ = x;
    y_ = y;
}

std::vector<std::string> PracticeFestival::Due(int64_t now) {
    std::vector<std::string> out;
    if (showerAt_ >= 0 && now >= showerAt_) {
        // Cleared as it is handed out, so each message goes once. A call that comes late returns
        // both, the shower first.
        showerAt_ = -1;
        out.push_back(PracticeMoneyShower(x_, y_, PracticeFestivalBags[0], PracticeFestivalBags[1]));
    }
    if (chestAt_ >= 0 && now >= chestAt_) {
        chestAt_ = -1;
        // The chest stands two steps east of where the player came in, so its items fly past him.
        out.push_back(PracticeChestThrown(static_cast<uint16_t>(std::min(x_ + 80, 65535)), y_, PracticeFestivalChestItems()));
    }
    return out;
}
