#pragma once
// The battle the message cases of this program share: the one battle state the message intake reaches,
// the own role, and a scene of 2,800 characters whose players the rosters look up.
#include <cstdint>

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace benchbattle {

inline constexpr int32_t SceneMen = 2800, FirstPlayerId = 1001, OwnId = 1;
// Each case's battle carries its own tag in the set-up block's spare value (nothing in a battle reads it):
// a battle made again may sit where the earlier one did, so the address alone does not tell them apart.
inline constexpr int32_t MessageTag = 0x4D534753, UnitStepTag = 0x55535450;

inline int32_t UnitId(int32_t slot, int32_t kind) { return 100'000'000 + slot * 100'000 + kind; }

// The battle state is the program's one global battle: when another case of this program made its own in
// its place, this one is made again (the scene and the role stay) the next time a message case asks.
inline TKesh_Fight& Battle() {
    if (TKesh_Fight* f = find<TKesh_Fight>(); f && f->setup.extra == MessageTag) return *f;
    if (!find<Tzor_Role>()) make<Tzor_Role>();
    if (!find<Tzor_ManManager>()) {
        auto& players = make<Tzor_PlayerManager>();
        auto& men = make<Tzor_ManManager>();
        men.ownId = OwnId;
        for (int32_t k = 0; k < SceneMen; ++k) {
            const int32_t id = FirstPlayerId + k;
            players.AddPlayer(id);
            men.AddMan(id);
        }
    }
    TKesh_Fight& f = make<TKesh_Fight>();
    f.setup.extra = MessageTag;
    return f;
}

}  // namespace benchbattle
