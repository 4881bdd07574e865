/*
 * Gathers what the scene and the player directory know of a player and writes it into a
 * combatant's record. BattlePlacePlayer builds on BattleLooksOf, which cuts names through
 * BattleCutName.
 */
#include "handlers/battle_players.h"

#include "base/global.h"
#include "battle/field_codec.h"
#include "battle/kesh_fight.h"
#include "handlers/helpers.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {
// The role's attribute that holds the own maximum life.
constexpr int32_t MaxLifeAttribute = 23;
}  // namespace

// Steps over whole characters so that a two-byte one is never split: three such characters with n
// = 5 stop at 4 bytes, because 4 + 2 passes the limit.
std::string BattleCutName(std::string name, size_t n) {
    if (name.size() <= n) return name;
    size_t at = 0;
    while (at < n) {
        const size_t step = static_cast<uint8_t>(name[at]) >= 0x81 ? 2 : 1;
        if (at + step > n) break;
        at += step;
    }
    name.resize(at);
    return name;
}

BattlePlayerLooks BattleLooksOf(int32_t id) {
    BattlePlayerLooks looks;
    auto* men = find<Tzor_ManManager>();
    const int32_t index = men ? men->IndexOfId(id) : -1;
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* record = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
    if (record) looks.organisation = record->orgId;
    if (Tzor_Man* man = men ? men->GetMan(index) : nullptr) {
        looks.man = man;
        looks.sceneIndex = index;
        looks.figure = man->GetFigure();
        looks.face = man->GetFace();
        std::string name = man->GetName();
        const ManManagerHooks& h = Tzor_ManManager::Hooks();
        // The server name is added before the cut, so it uses up part of the permitted length.
        if (h.crossServer && h.crossServer()) name = ShortenName(man->homeServer) + " " + name;
        looks.name = BattleCutName(name);
        // The directory keeps no life of the others; the own maximum is the role's.
        const auto* role = find<Tzor_Role>();
        // men cannot be null here, since man was obtained through it.
        if (role && man->id == men->ownId) looks.maxLife = static_cast<int32_t>(role->Attr(MaxLifeAttribute));
        return looks;
    }
    // Without a figure on the scene the directory's name serves, and failing that the id in
    // digits.
    looks.name = BattleCutName(record && !record->name.empty() ? record->name : std::to_string(id));
    return looks;
}

// The looks are returned as well because organisation and maxLife are not stored in the combatant.
BattlePlayerLooks BattlePlacePlayer(TKesh_Fight& fight, Human& h, int32_t id, uint8_t camp, int32_t life,
                                    uint8_t listIndex) {
    BattlePlayerLooks looks = BattleLooksOf(id);
    h.id = id;
    h.listIndex = listIndex;
    h.sceneIndex = looks.sceneIndex;
    h.figure = looks.figure;
    h.face = looks.face;
    h.name = looks.name;
    h.inUse = 1;
    h.camp = camp;
    fight.NoteCampNumber(camp);
    h.life = life;
    return looks;
}

void BattleSetStatuses(Human& h, uint16_t mask) {
    // Slots 1 to 27 are all rewritten, so a status not set is cleared; slot 0 is left alone.
    for (uint32_t t = 1; t <= 27; ++t) h.statusSlots[t] = BattleIsStatusSet(t, mask) ? 1 : 0;
}
