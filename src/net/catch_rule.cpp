#include "net/catch_rule.h"

uint8_t CatchManCheck(int32_t roleA, int32_t roleB) {
    const uint32_t a = static_cast<uint32_t>(roleA);
    const uint32_t b = static_cast<uint32_t>(roleB);
    // Every byte of the first value counts, so two characters seldom share a check byte.
    const uint32_t mixed = (a ^ (a >> 8) ^ (a >> 16) ^ (a >> 24)) + b * 37u + 0x5Bu;
    return static_cast<uint8_t>(mixed);
}

namespace {
uint16_t CatchRuleSpread(uint8_t check, uint16_t mask) {
    return static_cast<uint16_t>(mask ^ (static_cast<uint16_t>(check) * 0x0101u));
}
}  // namespace

CatchManWire DisguiseCatchScore(uint16_t score, int32_t roleA, int32_t roleB, uint16_t mask) {
    CatchManWire w;
    w.check = CatchManCheck(roleA, roleB);
    w.disguised = static_cast<uint16_t>(score ^ CatchRuleSpread(w.check, mask));
    return w;
}
