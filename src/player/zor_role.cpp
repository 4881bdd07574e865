/*
 * Keeps the own character's attributes in one array by code and applies the server's changes to
 * them. A table gives each code its width and the setters or comparison that may use it, and the
 * code-based writes here end in StoreAttr, which checks the width before storing. SetAttribute
 * adds the game reactions, such as auto-eating and storing learning points, while the extended
 * setter and the comparison first remap the code. Status and skill entries go to their own arrays
 * or back through StoreAttr, and a status change rebuilds the flags shown on the map character.
 * Effects outside the role go through the installed RoleHost, except the skill probe replies,
 * which are queued on the network link.
 */
#include "player/zor_role.h"

#include <algorithm>
#include <iterator>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/hook.h"
#include "base/random.h"
#include "base/settings.h"
#include "net/zor_comm.h"

namespace {

using Width = Tzor_Role::Width;

// Columns of an attribute code: S plain setter, X extended setter, C comparison.
enum Column : uint8_t { S = 1, X = 2, C = 4, All = S | X | C };

// Both ends are inclusive. The rows do not overlap, so the order of the table does not matter to
// the lookup.
struct CodeRun {
    int32_t first, last;
    Width width;
    uint8_t columns;
};

// The code space, one row per run of codes that share a width and columns.
constexpr CodeRun CodeRuns[] = {
    {21, 22, Width::U16, All}, {23, 24, Width::I32, All}, {25, 26, Width::U16, All}, {27, 28, Width::I32, All},
    {30, 37, Width::U8, All},  {40, 40, Width::U16, All}, {41, 42, Width::I32, All}, {43, 43, Width::U32, All},
    {44, 48, Width::I32, All}, {50, 51, Width::U16, All}, {52, 52, Width::U8, All},  {53, 53, Width::U16, X | C},
    {54, 54, Width::U8, All},  {55, 55, Width::I32, All}, {56, 56, Width::U8, All},  {57, 58, Width::I32, All},
    {60, 61, Width::U32, All}, {64, 64, Width::U8, All},  {65, 65, Width::U16, All}, {66, 67, Width::I32, All},
    {68, 68, Width::U32, All}, {69, 69, Width::I16, All}, {70, 70, Width::U16, All}, {73, 73, Width::U8, All},
    {74, 74, Width::I32, All}, {75, 75, Width::U16, All}, {80, 80, Width::I16, All}, {81, 81, Width::I32, All},
    {82, 82, Width::U8, All},  {83, 83, Width::I32, All}, {84, 84, Width::U8, All},  {85, 99, Width::U16, X | C},
    {170, 170, Width::U16, All}, {171, 171, Width::I32, All}, {172, 172, Width::U16, All},
    {173, 173, Width::I32, All}, {175, 175, Width::U8, All}, {180, 180, Width::U8, All},
    {230, 231, Width::U8, S | X}, {238, 239, Width::U8, All}, {245, 245, Width::U8, All},
    {246, 246, Width::I32, All}, {247, 249, Width::U32, All}, {250, 251, Width::U8, All},
    {252, 255, Width::U32, All},
};

// The defaults describe an unknown code: no column admits it, and width None makes StoreAttr throw
// for it.
struct CodeInfo {
    Width width = Width::None;
    uint8_t columns = 0;
};

// Codes 100..129 and 190..211 hold pairs, the even code a level and the odd one its experience, so
// parity picks the width. They lack the S column, so SetAttribute ignores them. Codes in neither
// block are looked up in the table.
CodeInfo InfoOf(int32_t code) {
    if (code >= 100 && code <= 129) return {(code % 2 == 0) ? Width::U16 : Width::I32, X | C};
    if (code >= 190 && code <= 211) return {(code % 2 == 0) ? Width::U8 : Width::I32, X | C};
    for (const CodeRun& r : CodeRuns)
        if (code >= r.first && code <= r.last) return {r.width, r.columns};
    return {};
}

// The value arrives as 64 bits, so 4,294,967,295 for U32 and a negative I32 are both tested before
// any narrowing could wrap them.
bool Fits(Width w, int64_t v) {
    switch (w) {
        case Width::U8: return v >= 0 && v <= 0xFF;
        case Width::U16: return v >= 0 && v <= 0xFFFF;
        case Width::I16: return v >= INT16_MIN && v <= INT16_MAX;
        case Width::I32: return v >= INT32_MIN && v <= INT32_MAX;
        case Width::U32: return v >= 0 && v <= UINT32_MAX;
        case Width::None: return false;
    }
    return false;
}

}  // namespace

Tzor_Role::Tzor_Role() = default;

Tzor_Role::~Tzor_Role() { forget<Tzor_Role>(this); }

namespace {
HostSlot<RoleHost>& RoleHostSlot() {
    // Declared before the slot because the slot is built from it. Being local statics, both exist
    // by the first call, however early that comes.
    static NullRoleHost none;
    static HostSlot<RoleHost> slot{"RoleHost", none};
    return slot;
}
}  // namespace

RoleHost& Tzor_Role::Host() { return RoleHostSlot().Get(); }

void Tzor_Role::InstallHost(RoleHost* host) { RoleHostSlot().Install(host); }

RoleHost* Tzor_Role::InstalledHost() { return RoleHostSlot().Installed(); }

void Tzor_Role::MarkBattleChanged() {
    RoleHost& h = Host();
    if (h.InBattle()) h.MarkBattleChanged();
}

// ---- attributes ----

Width Tzor_Role::WidthOf(int32_t code) { return InfoOf(code).width; }

// A code from 0 to 255 without a table entry does not throw; it reads its array entry, which
// starts at 0.
int64_t Tzor_Role::Attr(int32_t code) const {
    if (code < 0 || code > 255) throw RangeError();
    return attrs[static_cast<size_t>(code)];
}

void Tzor_Role::StoreAttr(int32_t code, int64_t value) {
    const Width w = WidthOf(code);
    // The check comes before the write, so a refused value leaves the old one in place. It also
    // guards the index: codes that have a width lie within 21..255, and others fail here.
    if (!Fits(w, value)) throw RangeError();
    attrs[static_cast<size_t>(code)] = value;
    if (code != 65 && code != 70 && code != 75) return;
    // Sect, organisation and party belong to the own character's player record.
    Host().SetOwnAffiliation(code, value);
}

void Tzor_Role::SetAttribute(int32_t code, int64_t value) {
    // A code outside the plain column, such as 53, is dropped silently, whereas an accepted code
    // with a value too wide throws before any side effect runs.
    if (!(InfoOf(code).columns & S)) return;
    StoreAttr(code, value);
    RoleHost& h = Host();
    const bool battle = h.InBattle();
    if (code == 56) h.SetOwnPkValue(static_cast<uint8_t>(value));
    // The wait counts from the last request actually sent, because StoreLearningPoints moves the
    // mark only then. An update that finds no fitting item does not start a new wait.
    if (code == 40 && battle && h.AutoStoreLearningPoints() &&
        FrameTick - lastLearningStore > 7000)
        StoreLearningPoints(value);
    // Essence that runs low is topped up from the shortcut pages; the updates the eating itself brings
    // are skipped. Eating on every update would use an item each time, full or not.
    if (code == 22) {
        // The count falls on each essence update in any mode, and the update that brings it to 0
        // is itself skipped. With 2 left, two updates pass and the third is tested.
        if (autoEatSkip > 0) --autoEatSkip;
        else if ((autoEatMode == 1 || autoEatMode == 2) && IsEssenceLow(value)) h.AutoEat();
    }
    if (code == 27 && battle) {
        // The child out with the player helps with inner power, except in these battle kinds.
        static constexpr int32_t NoChildHelp[] = {6, 10, 11, 13, 15, 18, 19, 32};
        const int32_t kind = h.BattleMode();
        if (std::find(std::begin(NoChildHelp), std::end(NoChildHelp), kind) == std::end(NoChildHelp))
            h.ChildRecoverInnerPower(value);
    }
    MarkBattleChanged();
}

// At most one item is used per call. With 26,000 points and no 58264 in the bag, a 63523 is used
// and 1,000 points remain.
void Tzor_Role::StoreLearningPoints(int64_t points) {
    // The first rule whose amount is reached and whose item is in the bag (page 3, then page 4).
    static constexpr std::pair<int64_t, uint16_t> Rules[] = {{10'000, 58264}, {25'000, 63523}, {65'200, 58181}, {65'200, 48026}};
    for (auto [amount, item] : Rules) {
        if (points < amount) continue;
        for (int32_t page : {3, 4}) {
            const BagPage& p = Page(page);
            for (int32_t i = 0; i < p.length; ++i) {
                const InventorySlot& s = p.slots[static_cast<size_t>(i)];
                if (s.item != item || s.Code() != 0) continue;
                Host().SendUseRequest(item, s.value, s.uses, 1, 0);
                // Stored directly, since SetAttribute would come back here before the time mark
                // below is set. The result cannot be negative, as the amount was reached.
                StoreAttr(40, points - amount);
                lastLearningStore = FrameTick;
                return;
            }
        }
    }
}

void Tzor_Role::RandomPointNearSelf(int32_t& x, int32_t& y) const {
    const auto [ownX, ownY] = Host().OwnPosition();
    x = ownX + static_cast<int32_t>(ClientRandom(20)) - 10;
    y = ownY + static_cast<int32_t>(ClientRandom(20)) - 10;
}

// Folds scattered codes into 110..129: 120 becomes 110, 133 becomes 119, 145 becomes 121 and 162
// becomes 129. Apply it exactly once, because 144 becomes 120 and a second pass would turn that
// into 110.
int32_t Tzor_Role::RemapAttributeCode(int32_t code) {
    if (code >= 120 && code <= 125) return code - 10;
    if (code >= 130 && code <= 133) return code - 14;
    if (code == 144 || code == 145) return code - 24;
    if (code >= 155 && code <= 162) return code - 33;
    return code;
}

void Tzor_Role::SetAttributeExtended(int32_t code, int64_t value) {
    // Remapping comes first because columns and width belong to the resulting code: 155 is stored
    // as 122, a U16. Codes 65, 70 and 75 still reach the host through StoreAttr.
    code = RemapAttributeCode(code);
    if (!(InfoOf(code).columns & X)) return;
    StoreAttr(code, value);
}

bool Tzor_Role::CompareValues(int64_t stored, int32_t comparison, int64_t value) {
    switch (comparison) {
        case 0: return stored >= value;
        case 1: return stored < value;
        case 2: return stored == value;
        case 3: return stored != value;
        default: return false;
    }
}

bool Tzor_Role::CompareAttribute(int32_t code, int32_t comparison, int64_t value) const {
    code = RemapAttributeCode(code);
    if (!(InfoOf(code).columns & C)) return false;
    // The stored 53 is only the base load, so the comparison takes the computed maximum instead.
    const int64_t stored = code == 53 ? static_cast<int64_t>(GetMaxLoad()) : Attr(code);
    return CompareValues(stored, comparison, value);
}

bool Tzor_Role::CompareSkillLevel(uint16_t skill, int32_t comparison, int64_t level) const {
    // Attribute 180 can hold up to 255, so it is capped at the 50 entries of the table.
    const int32_t learnt = std::min<int32_t>(static_cast<int32_t>(Attr(180)), SkillSlots);
    for (int32_t i = 0; i < learnt; ++i)
        if (skills[static_cast<size_t>(i)].skill == skill)
            return CompareValues(skills[static_cast<size_t>(i)].level, comparison, level);
    // A skill not learnt counts as below and unequal to every level, even 0, and meets no other
    // comparison.
    return comparison == 1 || comparison == 3;
}

void Tzor_Role::SetStatusOrSkill(uint8_t kind, uint8_t index, int64_t value) {
    if (kind == 62) {
        if (index >= StatusCount || !Fits(Width::I16, value)) throw RangeError();
        statuses[index] = static_cast<int16_t>(value);
        UpdateStatusFlags();
    } else if (kind == 85) {
        // Index 14 gives code 99, the last of the equipped-skill codes; 15 would run into the
        // skill-group pairs at 100.
        if (index > 14) throw RangeError();
        StoreAttr(85 + index, value);
    } else {
        return;
    }
    MarkBattleChanged();
}

namespace {
// Queues one of the fixed probe replies (0: group 100, 1: learnt skill, 2: life skill); the bytes are
// agreed with the server through the shared settings.
void AnswerSkillProbe(int32_t which) {
    const SharedKeys& k = TheSharedKeys();
    const uint16_t reply = which == 0 ? k.skillGroupProbeReply : which == 1 ? k.learntSkillProbeReply : k.lifeSkillProbeReply;
    // Low byte first, and a zero byte is kept because the string is built from a list of
    // characters. Without a link object the reply is dropped.
    if (auto* link = find<Tzor_Commute>())
        link->QueueMessage(std::string{static_cast<char>(reply & 0xFF), static_cast<char>(reply >> 8)});
}
}  // namespace

// Groups 100 and 190 map to attribute pairs: group 100, index 3, field 2 is code 107. A probe
// field returns without changing the role or marking the battle, but its index is checked first.
void Tzor_Role::SetSkillField(uint8_t group, uint8_t index, uint8_t field, int64_t value) {
    switch (group) {
        case 100:
            if (index > 14) throw RangeError();
            if (field == 3) return AnswerSkillProbe(0);
            if (field == 1 || field == 2) StoreAttr(100 + 2 * index + (field - 1), value);
            break;
        case 181: {
            if (index >= SkillSlots) throw RangeError();
            if (field == 5) return AnswerSkillProbe(1);
            SkillSlot& s = skills[index];
            if (field == 1) {
                if (!Fits(Width::U8, value)) throw RangeError();
                s.first = static_cast<uint8_t>(value);
            } else if (field == 2 || field == 4) {
                // Checked before the cast, which would turn 65,536 into 0.
                if (!Fits(Width::U16, value)) throw RangeError();
                (field == 2 ? s.level : s.skill) = static_cast<uint16_t>(value);
            } else if (field == 3) {
                if (!Fits(Width::I32, value)) throw RangeError();
                s.experience = static_cast<int32_t>(value);
            }
            break;
        }
        case 190:
            if (index > 10) throw RangeError();
            if (field == 3) return AnswerSkillProbe(2);
            if (field == 1 || field == 2) StoreAttr(190 + 2 * index + (field - 1), value);
            break;
        default: return;
    }
    MarkBattleChanged();
}

// ---- status mirrors ----

void Tzor_Role::UpdateStatusFlags() {
    // Bit i is set when status i is 0, so status 15 at 0 gives 0x8000.
    uint32_t clearMarks = 0;
    for (int32_t i : {15, 19, 21, 22, 23, 24, 25, 26, 27})
        if (statuses[static_cast<size_t>(i)] == 0) clearMarks |= uint32_t{1} << i;
    auto on = [&](int32_t i) { return statuses[static_cast<size_t>(i)] != 0; };
    // One flag stands for statuses 11, 12, 13, 14, 16, 18 and 20 together.
    bool poisons = false;
    for (int32_t i = 11; i <= 20; ++i)
        if (i != 15 && i != 17 && i != 19 && on(i)) poisons = true;
    // Statuses 3, 6 and 9 share bit 1. With only 4, 5 and 12 active and statusFlag6 at 0, the byte
    // is 8 + 1 + 128 = 137.
    const auto first = static_cast<uint8_t>(on(5) | (on(9) || on(3) || on(6)) << 1 | on(7) << 2 | on(4) << 3 |
                                            on(1) << 4 | on(8) << 5 | (statusFlag6 != 0) << 6 | poisons << 7);
    const auto secondTop = static_cast<uint8_t>(on(2) << 6 | on(10) << 7);
    RoleHost& h = Host();
    // Without the map character nothing mirrors, and the bag stays as it is.
    if (!h.MirrorOwnStatus(clearMarks, first, secondTop)) return;
    if (on(10) && h.ItemWindowShown()) h.HideItemWindow();
}

int32_t Tzor_Role::GetPetFigure(uint16_t petKind) {
    // Indexed by kind minus 52001, so the order matters: 52001 gives 20504 and 52012 gives 20510.
    // The later kinds run on evenly up to 52019, which gives 20518.
    static constexpr int32_t Figures[] = {20504, 20502, 20500, 20501, 20503, 20505, 20506,
                                          20511, 20507, 20508, 20509, 20510};
    if (petKind >= 52001 && petKind <= 52012) return Figures[petKind - 52001];
    if (petKind >= 52013 && petKind <= 52019) return 20512 + (petKind - 52013);
    return -1;
}

bool Tzor_Role::HasBeltItems() const {
    // A slot whose store request is still pending counts too, since only the item number is looked
    // at.
    for (const BeltSlot& b : belt)
        if (b.item != 0) return true;
    return false;
}

void Tzor_Role::SettleOnSceneReady() {
    workMark = 0;
    // With capping byte 0, 900 becomes 750 and 600 stays; a byte other than 0 or 1 leaves the
    // value alone.
    if (cappingByte == 1) cappedValue = 0;
    else if (cappingByte == 0 && cappedValue > 750) cappedValue = 750;
    // The new map's gear rules: the meeting maps take headquarters gear off, the contest maps hand the
    // sect gear out and back.
    ApplySceneGearRules();
}
