#include "net/battle_mask.h"

#include "net/wire_keys.h"

BattleMasks MakeBattleMasks(int32_t ownId, int32_t randomOffset) {
    WireRandom r(static_cast<uint32_t>(ownId) + static_cast<uint32_t>(randomOffset));
    BattleMasks m;
    m.cell = static_cast<uint8_t>(r.Draw(256));
    // Two 16-bit halves: a single draw below 2^32 cannot be asked of the generator.
    const uint32_t high = r.Draw(65536);
    m.id = (high << 16) | r.Draw(65536);
    m.count = static_cast<uint8_t>(r.Draw(256));
    m.result = static_cast<uint8_t>(r.Draw(256));
    m.tag = static_cast<uint8_t>(r.Draw(256));
    m.spectatorExit = static_cast<int32_t>(r.Draw(0x7FFFFFFFu));
    return m;
}
