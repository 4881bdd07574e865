#pragma once
// The practice rules both practice windows share: the copy-book rows, the sect arts' level caps, the
// arts a self-castrated character may not practise alone, the weapon/basic-art choice of an ordinary
// art, and the point-distribution items with their caps.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Tzor_Role;

namespace drill {

// The copy-book row of a sect number (1..15), 0 outside the table.
int32_t CopyBookRow(int32_t sect);
// The copy-book item of a row 1..16 (0 otherwise) and whether the art is one of the row's four.
uint16_t CopyBookItem(int32_t row);
bool CopyBookCovers(int32_t row, int32_t art);
// The highest level the art may be practised to (200 or 100), 0 when it has no cap.
int32_t SectArtLevelCap(int32_t art);
bool IsCastrationArt(int32_t art);

// Basic-art category k (1..15) maps to role attributes 100 + 2(k-1) (level) and the next (proficiency).
inline int32_t BasicLevelAttr(int32_t category) { return 100 + 2 * (category - 1); }
inline int32_t BasicProficiencyAttr(int32_t category) { return 101 + 2 * (category - 1); }
// The equipped-art entry of a category is attribute 85 + (category - 1).
inline int32_t EquippedArtAttr(int32_t category) { return 85 + (category - 1); }

// The weapon's category from its item number and the weapon kind of its record.
int32_t WeaponCategory(uint16_t weaponItem, uint8_t weaponKind);

struct BasicArt {
    int64_t level = 0, proficiency = 0;
};

// What choosing the basic art of an ordinary art reads: its categories in record order (zeros
// skipped by the caller), the weapon (item 0 = none) and the fifteen basic arts (index 1..15).
struct OrdinaryChoiceFacts {
    std::vector<int32_t> categories;
    uint16_t weaponItem = 0;
    uint8_t weaponKind = 0;
    std::array<BasicArt, 16> basics{};
};

// The chosen category (1..15), or 0 with the refusal's note (UTF-8 source text, converted by the caller).
struct OrdinaryChoice {
    int32_t category = 0;
    std::string note;  // GBK; empty when chosen
};
OrdinaryChoice ChooseBasicCategory(const OrdinaryChoiceFacts& f);

// ---- the special arts' requirements (the practice window and offline study) ----

// The UTF-8 name of basic-art category 1..15, "" outside.
const char* BasicArtName(int32_t category);
// Combat experience with its overflow count.
int64_t CombatExperience(const Tzor_Role& role);

// What the requirement rules of kind-1 and kind-2 arts read of the role.
struct RequirementFacts {
    int64_t essenceMax = 0, breathMax = 0, spiritMax = 0, combatExperience = 0, sectSkill = 0;
    int64_t composure = 0, alertness = 0, worldExperience = 0, onlineKe = 0;
    std::array<int64_t, 16> basicLevels{};  // index 1..15
};
RequirementFacts RequirementFactsOf(const Tzor_Role& role);

// The first failing requirement's note (GBK), empty when all pass.
struct Requirement {
    std::string note;
    bool onlineTimeShort = false;  // art 3972's online time failed (the practice window keeps its last art then)
    bool Passed() const { return note.empty(); }
};
Requirement Kind1Requirements(const RequirementFacts& f);
// The common kind-2 rules (3862 and 3801 pass at once); the combat experience they ask differs by window.
Requirement Kind2Requirements(int32_t art, const RequirementFacts& f, int64_t experienceNeeded);

// Offline study's own copy-book rows: row 12 lists 2130, 2131, 2133 and 1052, and sect 13 takes row 16.
int32_t OfflineCopyBookRow(int32_t sect);
bool OfflineCopyBookCovers(int32_t row, int32_t art);

// The x at which a text of n characters (8 pixels each) ends at the given right edge.
inline int32_t RightAligned(int32_t right, const std::string& text) {
    return right - 8 * static_cast<int32_t>(text.size());
}

// ---- point distribution ----

struct DistributionType {
    uint16_t item;
    int32_t pool;
    const char* title;  // UTF-8
    const char* confirmation;
    uint8_t subCode;
    int32_t editorDigits;
};
// The type's row; null above 10.
const DistributionType* DistributionTypeOf(int32_t type);
// The type of a practice book or pill, -1 for another item.
int32_t DistributionTypeOfItem(uint16_t item);
// Types 9 and 10 offer only their own list of arts; the others every learnt art.
bool DistributionOffers(int32_t type, int32_t art);

struct CapEntry {
    uint16_t levelCap = 0;
    int32_t valueCap = 0;
    uint16_t art = 0;
};
// The largest number of points the art may take: -1 when it has no room (no cap entry, or the level
// is not below the level cap); otherwise the remaining points, limited near the cap for types 0..8.
int64_t LargestAllowed(const std::array<CapEntry, 50>& caps, int32_t type, int32_t art, int32_t level,
                       int32_t learntLevel, int64_t proficiency, int64_t remaining);

struct DistributionEntry {
    uint16_t art = 0;
    int32_t points = 0;
};
// [49][sub-code] then art (u16) and points (u16 for type 0, u32 otherwise) for every entry with an art
// and points; empty when there is nothing to send.
std::string BuildDistribution(int32_t type, const std::array<DistributionEntry, 50>& entries);

}  // namespace drill
