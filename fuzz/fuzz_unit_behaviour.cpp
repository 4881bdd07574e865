// Any bytes as a profile entry of rol\Beh.mrg: the profiles are read into the battle state's table and
// drive units whose kind, orders, cell and life come from the profiles' reserved tail, and whose NPC
// record is the entry's first 237 bytes. Recomputing a profile keeps its bytes 13..31, and neither the
// reader, the recomputation nor the unit step reads or writes outside the battle tables.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/global.h"
#include "battle/battle_files.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_behaviour.h"
#include "battle/unit_step.h"
#include "player/npc_data.h"

namespace {

// Kinds with rules of their own, picked by a profile byte.
constexpr int32_t Kinds[] = {1234,  38179, 38286, 38520, 39035, 40117, 42102, 44001, 44005, 44008, 47001,
                             50001, 50002, 50003, 58066, 58120, 60236, 60442, 60443, 60444, 60445, 60725,
                             60730, 60736, 60991, 22074, 22091, 58189, 58143, 60720};
constexpr uint8_t Modes[] = {0, 3, 5, 8, 13, 14, 19, 20, 21, 23, 27, 29, 31};
constexpr int32_t Maps[] = {0, 136, 9606, 9613, 19002, 127501, 211600, 380200, 645500, 990200, 990300,
                            1713200, 1713400, 1733400, 1739900};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static Tzor_NpcData& npcs = make<Tzor_NpcData>();
    static TKesh_Fight& fight = make<TKesh_Fight>();

    fight.units = {};
    fight.fighters = {};
    for (auto& p : fight.behaviourProfiles) p.fill(0);
    npcs.base[1] = std::string(bytes.substr(0, std::min(bytes.size(), NpcRecordSize)));
    npcs.base[1].resize(NpcRecordSize, '\0');

    battlefiles::ReadEventBehaviours(bytes, fight);
    const size_t records = std::min<size_t>(bytes.size() / battlefiles::BehaviourRecordBytes, TKesh_Fight::UnitCount);
    const uint8_t first = bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]);
    fight.battleKind = Modes[first % std::size(Modes)];
    fight.setup.map = Maps[(first / 16) % std::size(Maps)];
    fight.computingClient = true;
    fight.targetingPhase = static_cast<uint8_t>(first % 3);
    fight.random = WireRandom(static_cast<uint32_t>(size));

    Human& own = fight.fighters[0];
    own.inUse = own.present = 1;
    own.id = own.kind = 1001;
    own.life = own.maxLife = 100;
    own.camp = 1;
    own.row = own.column = 60;

    for (size_t n = 0; n < records; ++n) {
        const UnitBehaviour& p = fight.behaviourProfiles[n];
        Human& u = fight.units[n];
        u.inUse = u.present = 1;
        u.kind = Kinds[p[13] % std::size(Kinds)];
        u.id = 100000001 + static_cast<int32_t>(n);
        u.behaviourClass = static_cast<uint8_t>(p[14] % 11);
        u.row = p[15];
        u.column = p[16];
        u.camp = static_cast<uint8_t>(p[17] % 3);
        u.life = static_cast<int8_t>(p[18]);
        u.maxLife = p[19];
        u.npcRecord = p[20] < 250 ? 1 : 9000 + p[20] * 10;  // some records past the table
        u.moveRange = p[21];
        u.gauge = p[22];
        u.areaShape = p[23] % 13;
        u.targetIndex = p[24] < 200 ? static_cast<int8_t>(p[25]) : -1;
        u.targetTable = static_cast<uint8_t>(p[26] % 5);
        u.ownerId = p[27] & 1 ? 1001 : 0;
        u.ownerIndex = p[27] & 2 ? 0 : -1;
        u.behaviour = p;
        // Half the units get their profile recomputed: the reserved tail must come through untouched.
        if (p[28] & 1) {
            UnitBehaviour before = p;
            if (BattleSetUnitBehaviour(fight, static_cast<int32_t>(n)) &&
                std::memcmp(before.data() + beh::Computed, fight.behaviourProfiles[n].data() + beh::Computed,
                            32 - beh::Computed) != 0)
                __builtin_trap();
            u.behaviour = fight.behaviourProfiles[n];
        }
    }
    fight.UpdateUnitCounts();
    fight.MergeUnitTables();
    for (int32_t n = 0; n < static_cast<int32_t>(records); ++n) BattleUnitStep(fight, n, BattleCandidates(fight));
    return 0;
}
