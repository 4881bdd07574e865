// The named changes of the role that handlers and windows outside player/ make. Indices come from
// server messages or window lines: each is checked here as well as by the caller.
#include <algorithm>
#include <string>

#include "base/errors.h"
#include "player/zor_role.h"

namespace {

// Returns a reference into the table, so callers can assign through it. The index is unsigned: a
// negative number cast to size_t becomes huge and fails the same test. The error is raised before
// the caller's write happens.
template <class A> auto& At(A& table, size_t index, const char* what) {
    if (index >= table.size()) throw RangeError(std::string("role: ") + what + " out of range");
    return table[index];
}

}  // namespace

void Tzor_Role::SetWorkTool(int32_t item, uint16_t value, uint8_t uses) {
    workTool = item;
    workToolValue = value;
    workToolUses = uses;
}

// The item number in workTool stays as it was; only the value and uses follow the copy.
void Tzor_Role::SetWorkToolCopy(uint16_t value, uint8_t uses) {
    workToolValue = value;
    workToolUses = uses;
}

void Tzor_Role::SetCombineItem(int32_t item, uint16_t value, uint8_t uses) {
    combineItem = item;
    combineValue = value;
    combineUses = uses;
}

// The tool is passed separately and is not taken from the saved record. All the other fields are
// overwritten together, so no part of an earlier job is left among them.
void Tzor_Role::ResumeAutoWork(const AutoWork& saved, uint16_t tool) {
    autoWorkKind = saved.kind;
    autoMode = saved.stage;
    areaKind = saved.byte;
    targetX = saved.x;
    targetY = saved.y;
    autoMaterial = saved.word;
    areaId = saved.value;
    autoTool = tool;
}

void Tzor_Role::EnterSceneFlags(int32_t scene) {
    // The flag outlives the scene change only when one of these four scenes is entered.
    if (scene != 1300 && scene != 2800 && scene != 3300 && scene != 8100) cityEventFlag = 0;
    // Clearing comes first, so entering 6457 leaves just the first flag set and entering any other
    // scene leaves none.
    aspectFlags = {};
    if (scene == 6457) aspectFlags[0] = 1;
}

void Tzor_Role::RestoreVital(int32_t code, int64_t value, int64_t maximum) {
    // A value of 1200 with a maximum of 1000 stores 1000. There is no lower limit here, and a
    // negative code ends in the range error.
    At(attrs, static_cast<size_t>(code), "vital") = std::min(value, maximum);
}

// Moves the used slots to the front in their order, so skills 5, 0, 7 become 5, 7, 0. `used` never
// passes `i`, so no unread slot is overwritten. The second loop clears the tail, where moved
// skills would otherwise appear twice.
void Tzor_Role::PackSkillSlots() {
    size_t used = 0;
    for (size_t i = 0; i < skills.size(); ++i)
        if (skills[i].skill != 0) skills[used++] = skills[i];
    for (size_t i = used; i < skills.size(); ++i) skills[i] = SkillSlot{};
}

// Without `every` only the first slot holding the skill changes. A skill the role does not hold
// changes nothing.
void Tzor_Role::SetSkillProgress(uint16_t skill, uint16_t level, int32_t experience, bool every) {
    for (SkillSlot& s : skills)
        if (s.skill == skill) {
            s.level = level;
            s.experience = experience;
            if (!every) return;
        }
}

void Tzor_Role::StoreStudiedSkill(uint16_t skill, uint16_t level, int32_t experience, bool every) {
    for (SkillSlot& s : skills) {
        // The two modes choose different slots. With `every`, each slot already holding the skill
        // is rewritten and none is added. Without it, the first free slot is filled with no search
        // for an existing copy, and nothing is stored when no slot is free.
        if (every ? s.skill != skill : s.skill != 0) continue;
        s.skill = skill;
        s.level = level;
        s.experience = experience;
        if (!every) break;
    }
}

void Tzor_Role::ScaleSkillLevels(int64_t (*scale)(int64_t)) {
    // Free slots pass through the function too, so it has to accept their levels as well.
    for (SkillSlot& s : skills) s.level = static_cast<uint16_t>(scale(s.level));
}

void Tzor_Role::SetStatus(size_t status, int16_t value) { At(statuses, status, "status") = value; }

void Tzor_Role::ClearStatusesButSeventeen() {
    for (size_t i = 0; i < statuses.size(); ++i)
        if (i != 17) statuses[i] = 0;
}

// False means the timer was still running and keeps its original start and length; a second pill
// does not extend it.
bool Tzor_Role::StartPillTimer(size_t timer, uint32_t nowMs, int32_t seconds) {
    KTime& t = At(pillTimers, timer, "pill timer");
    if (t.IsRunning(nowMs)) return false;
    t.Start(nowMs, seconds);
    return true;
}

// Only the running mark is cleared; the other timer fields keep their values.
void Tzor_Role::StopPillTimer(size_t timer) { At(pillTimers, timer, "pill timer").running = 0; }

void Tzor_Role::SetLifeSkillEntry(size_t slot, const LifeSkillEntry& entry) {
    At(lifeSkills, slot, "life skill") = entry;
}

void Tzor_Role::SetLifeSkillProgress(size_t slot, uint16_t level, int32_t experience) {
    LifeSkillEntry& e = At(lifeSkills, slot, "life skill");
    e.level = level;
    e.experience = experience;
}

// The group and skill number together identify an entry, and entries with skill 0 count as free.
// False tells the caller that nothing matched and nothing was written.
bool Tzor_Role::SetLearntLifeSkillProgress(uint8_t group, uint8_t skill, uint16_t level, int32_t experience) {
    for (LifeSkillEntry& e : lifeSkills)
        if (e.skill != 0 && e.group == group && e.skill == skill) {
            e.level = level;
            e.experience = experience;
            return true;
        }
    return false;
}

void Tzor_Role::SetLifeSkillTier1(size_t index, uint8_t level, int32_t experience) {
    // This checked write comes first because it guards the plain index on the next line. Both
    // tables must therefore keep the same length.
    At(lifeSkillTier1, index, "life skill") = level;
    lifeSkillTier1Exp[index] = experience;
}

void Tzor_Role::ClearLifeSkillTier3() {
    lifeSkillTier3.fill(0);
    lifeSkillTier3Exp.fill(0);
}

void Tzor_Role::SetLifeSkillTier3(size_t index, uint8_t level, int32_t experience) {
    At(lifeSkillTier3, index, "life skill") = level;
    lifeSkillTier3Exp[index] = experience;
}

void Tzor_Role::SetMaster(int32_t masterIdValue, const std::string& masterNameText) {
    masterState = 0;
    masterId = masterIdValue;
    masterName = masterNameText;
}

void Tzor_Role::ClearApprentices() {
    apprentices.fill(0);
    apprenticeNames.fill({});
}

void Tzor_Role::SetApprentice(size_t index, int32_t apprenticeId, const std::string& apprenticeName) {
    // The checked write guards the name below, so the id and name tables must have equal lengths.
    At(apprentices, index, "apprentice") = apprenticeId;
    apprenticeNames[index] = apprenticeName;
}

void Tzor_Role::SetPartnerName(bool spouse, const std::string& text) {
    (spouse ? spouseName : secondPartnerName) = text;
}

// Hiring uses slots 1 to 4 and never touches slot 0. The lowest free slot is marked, and nothing
// happens when all four are taken.
void Tzor_Role::HireMercenary() {
    for (size_t i = 1; i <= 4; ++i)
        if (mercenaries[i].state == 0) {
            mercenaries[i].state = 1;
            return;
        }
}

void Tzor_Role::DismissMercenary(uint8_t slot) {
    if (slot < 1 || slot > 4) return;
    // The current number is settled before the record is removed. With 3 current, dismissing 1
    // makes it 2, dismissing 3 makes it 0, and dismissing 4 leaves it at 3.
    if (slot == currentMercenary) currentMercenary = 0;
    else if (slot < currentMercenary) --currentMercenary;
    RemoveMercenary(slot);
}

void Tzor_Role::SetMercenaryRecord(size_t slot, const MercenaryRecord& record) {
    At(mercenaries, slot, "mercenary") = record;
}

void Tzor_Role::SetPetRecord(size_t slot, const PetRecord& record) { At(pets, slot, "pet") = record; }

// The lowest free slot of 1 to 5 is taken and also becomes the current pet. When all are in use,
// the current pet stays.
void Tzor_Role::TakeFreePet() {
    for (uint8_t slot = 1; slot <= 5; ++slot)
        if (pets[slot].state == 0) {
            pets[slot].state = 1;
            currentPet = slot;
            return;
        }
}

void Tzor_Role::SetHorse(uint8_t kind, const std::string& horseName, uint16_t stamina, uint16_t staminaMax,
                         int32_t growth) {
    mountKind = kind;
    mountName = horseName;
    mountStamina = stamina;
    mountStaminaMax = staminaMax;
    mountGrowth = growth;
}

void Tzor_Role::StartTimedState(uint32_t nowMs, int32_t seconds) {
    timedStateTimer.Start(nowMs, seconds);
    timedStateActive = 1;
}

// Ends the state whether or not the time has run out: the timer and the active mark are cleared
// together, and the saved value returns to 1.
void Tzor_Role::EndTimedState() {
    timedStateTimer.running = 0;
    timedStateActive = 0;
    timedStateTimer.startMs = 0;
    savedTimedValue = 1;
}

uint8_t* Tzor_Role::HeadquartersCell(uint8_t x, uint8_t y) {
    constexpr size_t Side = 151;
    if (x >= Side || y >= Side) throw RangeError();
    // Each cell is two bytes, and y runs fastest. Cell (2, 3) starts at 2 * (2 * 151 + 3) = 610,
    // and the last cell, (150, 150), at 45600.
    const size_t at = 2 * (static_cast<size_t>(x) * Side + y);
    // Tests the cell's second byte too, so the caller may use both bytes behind the returned
    // pointer.
    if (at + 1 >= headquartersMap.size()) throw RangeError();
    return &headquartersMap[at];
}

void Tzor_Role::SetRaceRunner(size_t index, const RaceRunner& runner) { At(raceLineup, index, "runner") = runner; }

void Tzor_Role::EnterRace(uint8_t lane) {
    raceLane = lane;
    raceStep = 1;
    raceShown = true;
    raceMayMove = true;
    sprinting = false;
}

void Tzor_Role::SetBattleTopEntry(size_t index, const std::string& text, uint16_t value) {
    At(BattleTopList, index, "top list entry") = {text, value};
}

void Tzor_Role::SetTrueMartialValue(size_t index, uint16_t value) {
    At(TrueMartialValues, index, "true-martial effect") = value;
}

void Tzor_Role::SetSlayingRank(bool sects, size_t index, uint16_t value, uint8_t sectCode, const std::string& rankName) {
    // The error comes before any write. Only one of sect code and name is stored, depending on the
    // table; the other field of the entry keeps its old content.
    SlayingEntry& entry = At(sects ? SectSlayingRanking : SlayingRanking, index, "ranking entry");
    entry.value = value;
    if (sects) entry.sectCode = sectCode;
    else entry.name = rankName;
}

// A short block replaces only the front of the records and leaves the rest as they were; extra
// bytes of a long one are ignored.
void Tzor_Role::SetStateRecords(std::string_view block) {
    std::copy_n(block.begin(), std::min(block.size(), stateRecords.size()), stateRecords.begin());
}

void Tzor_Role::SetStuntPoints(std::string_view five) {
    std::copy_n(five.begin(), std::min(five.size(), stuntPoints.size()), stuntPoints.begin());
}

void Tzor_Role::ResetShortcutEntry(int32_t entry) {
    // Unlike the tables read through At, a shortcut entry out of range is ignored without an
    // error. The sign is tested before the cast.
    if (entry < 0 || entry >= static_cast<int32_t>(shortcuts.size())) return;
    shortcuts[static_cast<size_t>(entry)] = ShortcutSlot{};
}

// Clears the present mark but keeps the page. ForgetShortcutEntryItem does the reverse, and
// EmptyShortcutEntryItem keeps both.
void Tzor_Role::BlankShortcutEntry(int32_t entry) {
    if (entry < 0 || entry >= static_cast<int32_t>(shortcuts.size())) return;
    ShortcutSlot& e = shortcuts[static_cast<size_t>(entry)];
    e.item = e.value = 0;
    e.uses = e.present = 0;
}

void Tzor_Role::ForgetShortcutEntryItem(int32_t entry) {
    if (entry < 0 || entry >= static_cast<int32_t>(shortcuts.size())) return;
    ShortcutSlot& e = shortcuts[static_cast<size_t>(entry)];
    e.item = e.value = 0;
    e.uses = e.page = 0;
}

void Tzor_Role::EmptyShortcutEntryItem(int32_t entry) {
    if (entry < 0 || entry >= static_cast<int32_t>(shortcuts.size())) return;
    ShortcutSlot& e = shortcuts[static_cast<size_t>(entry)];
    e.item = e.value = 0;
    e.uses = 0;
}

void Tzor_Role::PlaceOnShortcutEntry(int32_t entry, const ShortcutSlot& placed) {
    if (entry < 0 || entry >= static_cast<int32_t>(shortcuts.size())) return;
    ShortcutSlot& e = shortcuts[static_cast<size_t>(entry)];
    e = placed;
    // Set after the copy, because the copy brings the page of `placed` with it; the entry must
    // carry the page number in use now.
    e.page = static_cast<uint8_t>(ShortcutPageNumber());
}

// Only the link and its mark change; the entry's item, value and uses stay.
void Tzor_Role::LinkShortcutEntryTool(int32_t entry, uint16_t bagSlot) {
    if (entry < 0 || entry >= static_cast<int32_t>(shortcuts.size())) return;
    ShortcutSlot& e = shortcuts[static_cast<size_t>(entry)];
    e.bagSlot = bagSlot;
    e.toolFlag = 1;
}
