/*
 * Answers questions about the running battle for code that doesn't hold the battle objects. Each
 * call looks up TKesh_Fight or TKesh afresh and keeps no pointer, so it can be made with no battle
 * open. A missing object gives 0, false or an empty optional.
 */
#include "player/fight_state.h"

#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"

namespace fightstate {

bool Running() { return find<TKesh_Fight>() != nullptr; }

uint8_t Kind() {
    const TKesh_Fight* f = find<TKesh_Fight>();
    return f ? f->battleKind : 0;
}

int32_t Number() {
    const TKesh_Fight* f = find<TKesh_Fight>();
    return f ? f->setup.battleNumber : 0;
}

int32_t Battleground() {
    const TKesh_Fight* f = find<TKesh_Fight>();
    return f ? f->setup.map : 0;
}

int32_t OwnInnerPower() {
    const TKesh_Fight* f = find<TKesh_Fight>();
    return f ? f->fighters[0].innerPower : 0;
}

int32_t OwnColumn() {
    const TKesh_Fight* f = find<TKesh_Fight>();
    return f ? f->fighters[0].column : 0;
}

int32_t OwnArtInUse() {
    const TKesh_Fight* f = find<TKesh_Fight>();
    return f ? f->ownArtInUse : 0;
}

// Empty means no battle, which keeps it apart from a real level of 0.
std::optional<int32_t> OwnArtLevel() {
    const TKesh_Fight* f = find<TKesh_Fight>();
    if (!f) return std::nullopt;
    return f->ownArtLevel;
}

bool OwnWeaponFits(uint16_t item) {
    const TKesh_Fight* f = find<TKesh_Fight>();
    return f && f->ItemFitsWeapon(item);
}

// Reads the screen object, not the fight, so it can differ from Kind().
uint8_t ScreenKind() {
    const TKesh* s = find<TKesh>();
    return s ? s->battleKind : 0;
}

int32_t ScreenBattlefield() {
    const TKesh* s = find<TKesh>();
    return s ? s->warBattlefield : 0;
}

std::optional<int32_t> LastWatchedId() {
    const TKesh* s = find<TKesh>();
    if (!s) return std::nullopt;
    return s->lastWatchedId;
}

// Without a screen the id is dropped, not kept for later.
void SetLastWatchedId(int32_t id) {
    if (TKesh* s = find<TKesh>()) s->lastWatchedId = id;
}

}  // namespace fightstate
