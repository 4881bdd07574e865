/*
 * Feeds server-sent monster states into the hunter manager, walking the body in fixed steps. A
 * step is taken only when it fits whole: 16 bytes give entries at 0 and 7.
 */
#include "handlers/monsters.h"

#include "base/bytes.h"
#include "base/global.h"
#include "world/monsters.h"
#include "world/zor_manmanager.h"

void HandleMonsterStates(const std::string& body) {
    auto* hunters = find<Tzor_HunterManager>();
    if (!hunters) return;
    for (size_t at = 0; at + 7 <= body.size(); at += 7) {
        bytes::Cursor in(body, at);
        const uint16_t id = in.U16();
        const uint8_t type = in.U8();
        const int32_t character = in.I32();
        hunters->SetHunterState(id, type, character);
    }
}

void HandleMonstersChasing(const std::string& body) {
    auto* hunters = find<Tzor_HunterManager>();
    const auto* men = find<Tzor_ManManager>();
    if (!hunters || !men) return;
    // Chasing is stored as state 1 with the own character's id as target, so both managers are
    // needed.
    for (size_t at = 0; at + 2 <= body.size(); at += 2) hunters->SetHunterState(bytes::GetU16(body, at), 1, men->ownId);
}
