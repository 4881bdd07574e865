// The role messages over any bodies: the first byte picks the reader (30, 29, 159, 123, 114, 118), the
// rest is the body. A body that does not hold what it announces raises a ClientError; the bag pages and
// counts stay within their tables whatever the counts say.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "player/zor_role.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    Tzor_Role role;
    try {
        switch (data[0] % 6) {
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
        total += role.Page(p).count;
    }
    Check(total == role.totalCount && total <= 9 * BagPage::Slots);
    return 0;
}
