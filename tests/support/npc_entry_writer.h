#pragma once
// Writes the scene's NPC entries in their 94-byte form, for tests, seeds and the data kit.
#include <string>

#include "base/bytes.h"
#include "world/zor_npc.h"

namespace fixtures {

inline std::string NpcEntryBytes(const Tzor_NpcEntry& e) {
    std::string b;
    bytes::PutU16(b, static_cast<uint16_t>(e.number));
    bytes::PutU16(b, e.kind);
    const std::string name = e.name.substr(0, 20);
    bytes::PutU8(b, static_cast<uint8_t>(name.size()));
    b += name;
    b.resize(25, '\0');
    bytes::PutI32(b, e.cellX);
    bytes::PutI32(b, e.cellY);
    bytes::PutU8(b, e.direction);
    bytes::PutU8(b, 0);
    bytes::PutU8(b, e.wanderType);
    bytes::PutI32(b, e.secondX);
    bytes::PutI32(b, e.secondY);
    for (uint8_t t : e.timeBytes) bytes::PutU8(b, t);
    bytes::PutI32(b, e.textNo);
    b.resize(Tzor_NpcEntry::Size, '\0');
    return b;
}

}  // namespace fixtures
