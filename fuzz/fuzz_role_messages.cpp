// The role messages over any bodies: the first byte picks the reader (30, 29, 159, 123, 114, 118), or
// one of the wear messages (138 kind 1, 20 kind 4, 147) over a bag the body fills first: entries of
// page, slot (16), item (16), uses and state, up to an entry with item 0, then the message's own fields.
// A body that does not hold what it announces raises a ClientError; the bag pages and counts stay within
// their tables whatever the counts say.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "base/bytes.h"
#include "player/item_wear.h"
#include "player/zor_role.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
// Fills the bag from the entries at the front of the body and returns what follows them.
std::string_view FillBag(Tzor_Role& role, std::string_view body) {
    while (body.size() >= 7) {
        const uint16_t item = bytes::GetU16(body, 3);
        if (item == 0) return body.substr(7);
        BagPage& page = role.Page(static_cast<uint8_t>(body[0]) % Tzor_Role::Pages + 1);
        const int32_t slot = bytes::GetU16(body, 1) % BagPage::Slots;
        InventorySlot& s = page.slots[static_cast<size_t>(slot)];
        if (s.item == 0) {
            ++page.count;
            ++role.totalCount;
        }
        s = {item, 0, static_cast<uint8_t>(body[5]), 1, static_cast<uint8_t>(body[6])};
        page.length = std::max(page.length, slot + 1);
        body.remove_prefix(7);
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    Tzor_Role role;
    try {
        switch (data[0] % 9) {
            case 6: {
                FillBag(role, body);
                WearTick(role);
                break;
            }
            case 7: {
                const std::string_view rest = FillBag(role, body);
                DecayTick(role, rest.size() >= 4 ? bytes::GetI32(rest, 0) : 0);
                break;
            }
            case 8: {
                const std::string_view rest = FillBag(role, body);
                if (rest.size() >= 6)
                    ApplyDurability(role, bytes::GetU16(rest, 0), bytes::GetU16(rest, 2), static_cast<uint8_t>(rest[5]),
                                    static_cast<uint8_t>(rest[4]));
                break;
            }
            case 0: role.ReadEnterGame(body); break;
            case 1: role.ReadBagAndStats(body); break;
            case 2: role.ReadStats(body); break;
            case 3: role.ReadAttributeList(body); break;
            case 4: role.ReadStatusList(body); break;
            default: role.ReadSkillList(body); break;
        }
    } catch (const ClientError&) {
    }
    int32_t total = 0;
    for (int32_t p = 1; p <= Tzor_Role::Pages; ++p) {
        Check(role.Page(p).length >= 0 && role.Page(p).length <= BagPage::Slots);
        Check(role.Page(p).count >= 0);
        total += role.Page(p).count;
    }
    Check(total == role.totalCount && total <= 9 * BagPage::Slots);
    return 0;
}
