/*
 * Reads and edits the own character's mercenary and pet records. They sit in 1-based arrays on the
 * role; CurrentMercenary and CurrentPet turn the current slot number into a pointer, or null, and
 * the field getters and setters build on them. Setters for the current companion store first and
 * notify afterwards, so a hook that reads the role back sees the new value. The skill and mood
 * functions are plain lookups and formulas that touch no role state.
 */
#include <cmath>

#include "base/gbk.h"
#include "player/pet_items.h"
#include "player/zor_role.h"
#include "player/pet_services.h"

namespace {

constexpr uint16_t PetLoadItemBonus = 20;

// An unset hook is skipped, so the records can change with no map companion wired up.
void PetMirror(const char* field, int64_t value, const std::string& text = {}) {
    if (auto& h = ThePetHooks(); h.petChanged) h.petChanged(field, value, text);
}
// The own character's companion shows the following mercenary.
void MercMirror() { ThePetServices().MercenaryChanged(); }

// A null byteField marks the field that is not a byte; callers must branch on code 2 before using
// the pointer.
struct PetFieldRow {
    const char* name;
    uint8_t PetRecord::*byteField;
};
// ComparePetValue codes 1..11; growth (2) is the one 32-bit field.
constexpr PetFieldRow PetFields[] = {
    {"tameness", &PetRecord::tameness}, {"growth", nullptr}, {"satiety", &PetRecord::satiety},
    {"fatigue", &PetRecord::fatigue}, {"learning", &PetRecord::learning}, {"strength", &PetRecord::strength},
    {"stamina", &PetRecord::stamina}, {"speed", &PetRecord::speed}, {"sick", &PetRecord::sick},
    {"growthpoints", &PetRecord::growthPoints}, {"moodvalue", &PetRecord::moodValue},
};

}  // namespace

PetHooks& ThePetHooks() {
    static PetHooks hooks;
    return hooks;
}

// The range check guards the array index: 50054 gives index 3. On false, name keeps its old
// content.
bool PetSkillName(uint16_t skill, std::string& name) {
    static const char* const names[] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                        "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};
    if (skill < FirstPetSkill || skill > LastPetSkill) return false;
    name = platform::Utf8ToGbk(names[skill - FirstPetSkill]);
    return true;
}

// Several kinds share a skill, so the table cannot be inverted. Kinds without a row, such as
// 52008, give 0.
uint16_t PetInnateSkill(int32_t kind) {
    static constexpr std::pair<int32_t, uint16_t> table[] = {
        {52001, 50057}, {52002, 50056}, {52007, 50056}, {52003, 50061}, {52004, 50054}, {52011, 50054},
        {52005, 50055}, {52013, 50055}, {52006, 50058}, {52012, 50051}, {52014, 50060}, {52015, 50052},
        {52017, 50059}, {52018, 50053}, {52019, 50053}};
    for (auto [k, s] : table)
        if (k == kind) return s;
    return 0;
}

// Band i covers five levels and ends at t = 5, 15, 30 and so on. Experience 11 lies in band 2,
// past the 5 of band 1: 5 + (11 - 5) / 2 = level 8.
int32_t PetSkillLevel(int32_t experience) {
    if (experience <= 0) return 0;
    int32_t previous = 0;
    for (int32_t i = 1; i <= 20; ++i) {
        const int32_t t = 5 * i * (i + 1) / 2;
        if (experience == t) return 5 * i;
        if (experience < t) return 5 * (i - 1) + (experience - previous) / i;
        previous = t;
    }
    return 100;  // past the table: the top level
}

// Level n starts at 150 * (n - 1)² experience: 149 is still level 1, 150 gives 2 and 600 gives 3.
// Zero or less is caught first, as the formula would give level 1 for it.
int32_t PetInnateSkillLevel(int32_t experience) {
    if (experience <= 0) return 0;
    return static_cast<int32_t>(std::sqrt(static_cast<double>(experience) / 150.0)) + 1;
}

// The category numbers do not rise with the value: 24 gives 3, 25 gives 4, 50 gives 0 and 76 gives
// 2. Negative values also give -1.
int32_t PetMoodFromValue(int32_t value) {
    if (value < 0 || value > 100) return -1;
    if (value <= 24) return 3;
    if (value <= 49) return 4;
    if (value <= 75) return 0;
    return 2;
}

// Null means no slot is selected or the number is out of range. The state is not checked, so a
// free slot still yields its record.
const MercenaryRecord* Tzor_Role::CurrentMercenary() const {
    return currentMercenary >= 1 && currentMercenary <= 4 ? &mercenaries[currentMercenary] : nullptr;
}
// Delegates to the const overload so the range check exists once; the cast is legal because this
// object is not const here.
MercenaryRecord* Tzor_Role::CurrentMercenary() {
    return const_cast<MercenaryRecord*>(static_cast<const Tzor_Role*>(this)->CurrentMercenary());
}
const PetRecord* Tzor_Role::CurrentPet() const {
    return currentPet >= 1 && currentPet <= 5 ? &pets[currentPet] : nullptr;
}
PetRecord* Tzor_Role::CurrentPet() { return const_cast<PetRecord*>(static_cast<const Tzor_Role*>(this)->CurrentPet()); }

// With no current mercenary these getters answer 0 or an empty name, so callers need no check of
// their own.
int32_t Tzor_Role::GetMercenaryKind() const { auto* m = CurrentMercenary(); return m ? m->kind : 0; }
std::string Tzor_Role::GetMercenaryName() const { auto* m = CurrentMercenary(); return m ? m->name : std::string(); }
int32_t Tzor_Role::GetMercenaryLevel() const { auto* m = CurrentMercenary(); return m ? m->level : 0; }
int32_t Tzor_Role::GetMercenaryExp() const { auto* m = CurrentMercenary(); return m ? m->experience : 0; }
int32_t Tzor_Role::GetMercenaryQi() const { auto* m = CurrentMercenary(); return m ? m->qi : 0; }
int32_t Tzor_Role::GetMercenaryMaxQi() const { auto* m = CurrentMercenary(); return m ? m->maxQi : 0; }
int32_t Tzor_Role::GetMercenaryMode() const { auto* m = CurrentMercenary(); return m ? m->mode : 0; }

// Without a current mercenary these setters neither store nor notify.
void Tzor_Role::SetMercenaryLevel(uint16_t v) { if (auto* m = CurrentMercenary()) { m->level = v; MercMirror(); } }
void Tzor_Role::SetMercenaryExp(int32_t v) { if (auto* m = CurrentMercenary()) { m->experience = v; MercMirror(); } }
void Tzor_Role::SetMercenaryQi(int32_t v) { if (auto* m = CurrentMercenary()) { m->qi = v; MercMirror(); } }
void Tzor_Role::SetMercenaryMaxQi(int32_t v) { if (auto* m = CurrentMercenary()) { m->maxQi = v; MercMirror(); } }
void Tzor_Role::SetMercenaryMode(uint8_t v) { if (auto* m = CurrentMercenary()) { m->mode = v; MercMirror(); } }

bool Tzor_Role::HasMaxMercenaries() const {
    for (int32_t i = 1; i <= 4; ++i)
        if (mercenaries[i].state == 0) return false;
    return true;
}

// Closes the gap so later records move down: removing slot 2 moves 3 to 2 and 4 to 3, then clears
// 4. Slot numbers held elsewhere above the removed one therefore shift by one.
void Tzor_Role::RemoveMercenary(int32_t slot) {
    if (slot < 1 || slot > 4) return;
    for (int32_t i = slot; i < 4; ++i) mercenaries[i] = mercenaries[i + 1];
    mercenaries[4] = MercenaryRecord{};
}

int32_t Tzor_Role::GetPetKind() const { auto* p = CurrentPet(); return p ? p->kind : 0; }
std::string Tzor_Role::GetPetName() const { auto* p = CurrentPet(); return p ? p->name : std::string(); }
int32_t Tzor_Role::GetPetMoney() const { auto* p = CurrentPet(); return p ? p->money : 0; }

int64_t Tzor_Role::GetPetField(int32_t code) const {
    const PetRecord* p = CurrentPet();
    if (!p || code < 1 || code > 11) return 0;
    // Must come before the table access, since the growth row has a null member pointer.
    if (code == 2) return p->growth;
    return p->*PetFields[code - 1].byteField;
}

void Tzor_Role::SetPetField(int32_t code, int64_t value) {
    PetRecord* p = CurrentPet();
    if (!p || code < 1 || code > 11) return;
    if (code == 2) p->growth = static_cast<int32_t>(value);
    else p->*PetFields[code - 1].byteField = static_cast<uint8_t>(value);
    PetMirror(PetFields[code - 1].name, value);
}

void Tzor_Role::SetPetMoney(int32_t v) { if (auto* p = CurrentPet()) { p->money = v; PetMirror("money", v); } }
void Tzor_Role::SetPetName(const std::string& text) {
    if (auto* p = CurrentPet()) {
        // The record keeps at most 10 bytes, and the hook is given the shortened text so both show
        // the same name.
        p->name = text.substr(0, 10);
        PetMirror("name", 0, p->name);
    }
}
void Tzor_Role::SetPetKind(int32_t kind) {
    if (auto* p = CurrentPet()) {
        p->kind = kind;
        // The kind has its own hook because the map may have to create a companion, not just
        // update one.
        if (auto& h = ThePetHooks(); h.petKindChanged) h.petKindChanged(kind);
    }
}
void Tzor_Role::SetPetInnateSkillExp(int32_t v) { if (auto* p = CurrentPet()) { p->innateExperience = v; PetMirror("innate", v); } }
// Index is 1..6 over a 0-based array. The hook receives the experience without the index.
void Tzor_Role::SetPetSkillExp(int32_t index, int32_t v) {
    PetRecord* p = CurrentPet();
    if (!p || index < 1 || index > 6) return;
    p->skills[static_cast<size_t>(index - 1)].experience = v;
    PetMirror("skill", v);
}
int32_t Tzor_Role::GetPetSkillExp(int32_t index) const {
    const PetRecord* p = CurrentPet();
    return p && index >= 1 && index <= 6 ? p->skills[static_cast<size_t>(index - 1)].experience : 0;
}

// Works on any slot, not just the current pet. A value outside 0..100 leaves the mood alone, and
// moodValue itself is not written.
void Tzor_Role::SetPetMoodFromValue(int32_t slot, int32_t value) {
    if (slot < 1 || slot > 5) return;
    const int32_t mood = PetMoodFromValue(value);
    if (mood >= 0) pets[static_cast<size_t>(slot)].mood = static_cast<uint8_t>(mood);
}

void Tzor_Role::SetPetSickFlag(int32_t slot, int32_t flag) {
    if (slot < 1 || slot > 5 || (flag != 0 && flag != 1)) return;
    pets[static_cast<size_t>(slot)].sick = static_cast<uint8_t>(flag);
    // The hooks describe the current pet, so a change to another slot stays in the record.
    if (slot == currentPet) PetMirror("sick", flag);
}

void Tzor_Role::RemovePet(int32_t slot) {
    // Slot 0 stands for the current pet; if none is selected, the range check below ends the call.
    if (slot == 0) slot = currentPet;
    if (slot < 1 || slot > 5) return;
    for (int32_t i = slot; i < 5; ++i) pets[static_cast<size_t>(i)] = pets[static_cast<size_t>(i + 1)];
    pets[5] = PetRecord{};
}

bool Tzor_Role::HasPetWithPlayer() const { return CountActivePets() > 0; }
// Any non-zero state occupies a slot, so pets kept elsewhere count here although CountActivePets
// leaves them out.
bool Tzor_Role::HasMaxPets() const {
    for (int32_t i = 1; i <= 5; ++i)
        if (pets[static_cast<size_t>(i)].state == 0) return false;
    return true;
}
int32_t Tzor_Role::CountActivePets() const {
    int32_t n = 0;
    for (int32_t i = 1; i <= 5; ++i) n += pets[static_cast<size_t>(i)].state == 1;
    return n;
}
int32_t Tzor_Role::CountActivePetsOfKind(int32_t kind) const {
    int32_t n = 0;
    for (int32_t i = 1; i <= 5; ++i) n += pets[static_cast<size_t>(i)].state == 1 && pets[static_cast<size_t>(i)].kind == kind;
    return n;
}
bool Tzor_Role::PetHasItems() const {
    return ThePetItemStore().HasItems();
}
int32_t Tzor_Role::GetPetMaxLoad() const {
    const PetRecord* p = CurrentPet();
    if (!p) return 0;
    // The bytes are added as int, so the sum cannot wrap: strength 100 and stamina 80 give 30, or
    // 50 with the load item.
    return (p->strength + p->stamina) / 6 + (ThePetServices().PetCarriesLoadItem() ? PetLoadItemBonus : 0);
}
// No pet means kind 0, which has no table row, so the answer is 0.
uint16_t Tzor_Role::GetPetInnateSkill() const { return PetInnateSkill(GetPetKind()); }

bool Tzor_Role::ComparePetValue(int32_t code, int32_t comparison, int64_t value) const {
    if (!CurrentPet() || code < 1 || code > 11) return false;
    const int64_t v = GetPetField(code);
    // Sickness is a flag, so comparisons 1 to 3 all mean equality. For flag 1 against value 0,
    // comparison 1 is false here, where the general rule would make it true.
    if (code == 9) {
        if (comparison >= 1 && comparison <= 3) return v == value;
        return comparison == 4 && v != value;
    }
    switch (comparison) {
        case 1: return v >= value;
        case 2: return v < value;
        case 3: return v == value;
        case 4: return v != value;
        default: return false;
    }
}

int32_t Tzor_Role::CountApprentices() const {
    int32_t n = 0;
    for (int32_t a : apprentices) n += a != 0;
    return n;
}
