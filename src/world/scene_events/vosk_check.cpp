// Event conditions: the client's test of one condition against the own character, the scene clock and
// the managers. Kinds only the server can judge pass here; the server decides them on the event request.
#include <algorithm>

#include "base/global.h"
#include "player/zor_role.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_directory.h"
#include "world/zor_scene.h"

namespace {

// Record comparisons count from 1 (at least, below, equal, not equal); the role's from 0.
bool CheckCompare(int64_t stored, int32_t comparison, int64_t value) {
    // The range test comes first, so a comparison of 0 or 5 fails instead of reaching the role as
    // an unknown code. Record comparison 3 (equal) is passed on as 2.
    return comparison >= 1 && comparison <= 4 && Tzor_Role::CompareValues(stored, comparison - 1, value);
}

// Every entry of all three lists must hold, so a condition with empty lists passes. Here cmp is
// already in the role's numbering from 0.
bool CheckAllLists(const Tzor_Role& role, const TVosk_Condition& c, int32_t cmp) {
    for (const CodeValue& a : c.attributes)
        if (!role.CompareAttribute(a.code, cmp, a.value)) return false;
    for (const CodeValue2& s : c.skills)
        if (!role.CompareSkillLevel(s.code, cmp, s.value)) return false;
    for (const CodeValue& i : c.items)
        if (!role.CompareItemCount(i.code, cmp, i.value)) return false;
    return true;
}

// One holding entry in any list is enough. Unlike CheckAllLists, empty lists make this fail.
bool CheckAnyList(const Tzor_Role& role, const TVosk_Condition& c, int32_t cmp) {
    for (const CodeValue& a : c.attributes)
        if (role.CompareAttribute(a.code, cmp, a.value)) return true;
    for (const CodeValue2& s : c.skills)
        if (role.CompareSkillLevel(s.code, cmp, s.value)) return true;
    for (const CodeValue& i : c.items)
        if (role.CompareItemCount(i.code, cmp, i.value)) return true;
    return false;
}

bool CheckWorn(Tzor_Role& role, TVosk_Condition& c) {
    // File position (0-based) of the value for each slot, in the order the slots are tested.
    static constexpr std::pair<int32_t, int32_t> Order[] = {{1, 0}, {2, 6}, {3, 3}, {4, 4}, {6, 1},
                                                            {5, 2}, {8, 7}, {7, 8}, {9, 5}};
    // The slot and the file position differ: the pair {2, 6} compares equipment slot 2 with
    // worn[6].
    for (auto [slot, position] : Order) {
        int16_t& v = c.worn[position];
        const uint16_t item = role.Equipment(slot).item;
        // A value of 0 leaves the slot untested, 1 requires it to be empty, and anything else is
        // the item number that must be worn there.
        if (v == 0) continue;
        if (v == 1) {
            v = 0;
            if (item != 0) return false;
        } else if (uint16_t(v) != item) {
            return false;
        }
    }
    return true;
}

// Tests each of the five fields against its own bounds, not the date as one combined value.
// Without a scene there is no clock, and the condition fails.
bool CheckDate(const TVosk_Condition& c) {
    const auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return false;
    const int32_t now[5] = {scene->Year, scene->Month, scene->Day, scene->Shichen, scene->Ke};
    for (int i = 0; i < 5; ++i) {
        // Year, month and day bounds count from 1; hour and quarter bounds from 0.
        const int32_t shift = i < 3 ? 1 : 0;
        // A bound of 255 is open. A lower month of 3 is shifted to 2, so a scene month of 1 fails
        // and 2 passes.
        if (c.lower[i] != 255 && now[i] < c.lower[i] - shift) return false;
        if (c.upper[i] != 255 && now[i] > c.upper[i] - shift) return false;
    }
    return true;
}

int32_t CheckFigure() {
    auto& h = TheEventWorldHooks();
    return h.ownFigure ? h.ownFigure() : 0;
}

// One listed skill at level 300 or more is enough. The gaps in the ranges matter: 5506 and 5511 to
// 5520 do not count.
bool CheckLearntMasterSkill(const Tzor_Role& role) {
    for (const SkillSlot& s : role.skills) {
        const bool listed = (s.skill >= 5500 && s.skill <= 5505) || (s.skill >= 5507 && s.skill <= 5510) ||
                            (s.skill >= 5521 && s.skill <= 5529);
        if (listed && s.level >= 300) return true;
    }
    return false;
}

// An absent entry reads as level 0, so the caller can compare it like a real level.
int64_t CheckLifeSkillValue(const Tzor_Role& role, int32_t group, int32_t skill) {
    for (const LifeSkillEntry& e : role.lifeSkills)
        if (e.group == group && e.skill == skill) return e.level;
    return 0;
}

// A hook that is not installed makes its condition fail, while a subKind not listed here passes.
bool CheckKind31(const Tzor_Role& role, const TVosk_Condition& c) {
    auto& h = TheEventWorldHooks();
    switch (c.subKind) {
    case 2: return role.Attr(180) == 50;
    case 13: return CheckLearntMasterSkill(role);
    case 14: return h.isSectMaster && h.isSectMaster();
    case 15: return h.mazeMarksComplete && h.mazeMarksComplete();
    case 16: return IsMerchantFigure(CheckFigure());
    default: return true;
    }
}

bool CheckKind32(const Tzor_Role& role, const TVosk_Condition& c) {
    if (c.subKind == 1) {
        const int32_t s = role.GetSect(), r = c.secondValue;
        // The sect test is optional: a first comparison outside 1 to 4 skips it, and the position
        // test below still runs.
        if (c.firstComparison >= 1 && c.firstComparison <= 4 && !CheckCompare(s, c.firstComparison, c.firstValue))
            return false;
        // A role with sect 0 can hold no position, so it fails whichever comparison is asked for,
        // "not equal" included.
        if (s == 0 || r < 1 || r > 7) return false;
        // A position in the main sects' table is its first recorded holder whatever the position asked for.
        const auto* sects = find<Tzor_FactionManager>();
        auto holds = [&](int32_t) { return sects && sects->IsFirstPlace(s, role.id); };
        auto holdsAny = [&](int32_t from, int32_t to) {
            for (int32_t p = from; p <= to; ++p)
                if (holds(p)) return true;
            return false;
        };
        switch (c.secondComparison) {
        case 1: return holdsAny(r, 7);
        case 2: return holdsAny(1, r);
        case 3: return holds(r);
        case 4: return !holds(r);
        default: return true;
        }
    }
    if (c.subKind == 4) {
        const int32_t v = c.firstValue;
        if (v < 20000) return false;
        // The number packs group and skill: 22003 splits into 220 and 3, which is group 2 and
        // skill 4. Remainders 0 to 10 give skills 1 to 11.
        const int32_t hundred = v / 100, rest = v % 100;
        const int32_t group = hundred == 210 ? 1 : hundred == 220 ? 2 : hundred == 230 ? 3 : 0;
        if (rest > 10) return false;
        return CheckCompare(CheckLifeSkillValue(role, group, rest + 1), c.secondComparison, c.secondValue);
    }
    return true;
}

}  // namespace

// Sorts the current condition by kind, from the cheapest test to those that need the role. Kinds
// with no test here return true, so a pass does not prove that the condition holds.
bool TVosk_EventPack::CheckCondition() {
    TVosk_Condition& c = currentCondition;
    const uint8_t k = c.kind;
    if (k == 0 || (k >= 7 && k <= 10) || (k >= 15 && k <= 19) || k == 27 || k == 28 || k >= 33) return true;
    if (k == 6) return CheckDate(c);
    // These two kinds are exact opposites and need no role. Without the hook the character counts
    // as not aboard, so 29 fails and 30 passes.
    if (k == 29 || k == 30) {
        auto& h = TheEventWorldHooks();
        const bool aboard = h.aboardShip && h.aboardShip();
        return k == 29 ? aboard : !aboard;
    }
    Tzor_Role* role = find<Tzor_Role>();
    // Without the own character's record nothing about it can be shown to hold.
    if (!role) return false;
    switch (k) {
    // The kind itself carries the comparison: kinds 1 to 4 become 0 to 3, in the role's numbering.
    // Kinds 11 to 14 do the same for the any-list test, so 13 asks for equal.
    case 1: case 2: case 3: case 4: return CheckAllLists(*role, c, k - 1);
    case 5: return CheckWorn(*role, c);
    case 11: case 12: case 13: case 14: return CheckAnyList(*role, c, k - 11);
    // A subKind of 1 accepts any pet; another value must match the pet's kind exactly.
    case 20: return c.subKind == 1 ? role->GetPetKind() != 0 : role->GetPetKind() == c.subKind;
    case 21: {
        const int32_t n = c.firstValue;
        // Keeps the index into statuses within 1 to 20, since the number comes straight from the
        // condition record.
        if (n < 1 || n > 20) return false;
        // A secondValue of 0 asks for the status to be clear, and any other value asks for it to
        // be set, whatever its strength.
        return c.secondValue == 0 ? role->statuses[size_t(n)] == 0 : role->statuses[size_t(n)] != 0;
    }
    case 22: {
        // As with kind 20, subKind 1 counts pets of every kind. The comparison is in the record's
        // numbering from 1, which CheckCompare shifts.
        const int32_t a = c.subKind == 1 ? role->CountActivePets() : role->CountActivePetsOfKind(c.subKind);
        return CheckCompare(a, c.comparison, c.firstValue);
    }
    case 23: case 24: case 25: case 26:
        for (const CodeValue& a : c.attributes)
            if (!role->ComparePetValue(a.code, k - 22, a.value)) return false;
        return true;
    case 31: return CheckKind31(*role, c);
    case 32: return CheckKind32(*role, c);
    default: return true;
    }
}
