#pragma once
// The advanced life skills' state, one instance for the game stage. Only what the item-use lists read
// and write lives here yet: the book table and its kind, the hired owl, the strong-box flag and the
// advanced-skill work list.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Tmirv_HighLevelSkill {
public:
    static constexpr size_t BookCapacity = 245;

    // The item number of each line of the book lists and the list kind (1 manuals, 2 treasure books).
    std::vector<uint16_t> bookTable;
    uint8_t bookKind = 0;
    // The owl's last order: 1..3 sent out for a resource kind (the owl is out), 4 called back, 0 never
    // hired.
    uint8_t owlChoice = 0;
    bool OwlOut() const { return owlChoice >= 1 && owlChoice <= 3; }
    bool hasStrongBox = false;
    // The scroll of the 58372..58383 family in effect (0 none) and its name, asked about before another.
    int32_t scrollInUse = 0;
    std::string scrollInUseName;

    struct WorkEntry {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0;
        uint16_t workCode = 0;
    };
    std::vector<WorkEntry> workEntries;
    int32_t chosenWorkEntry = -1;
    // The advanced work under way: 1 tool work, 2 planting, 3 starting (0 none).
    int32_t workState = 0;
    // The work class of the skill in use (2: the pointer carries a work tool).
    uint8_t workClass = 0;

    // Merchants hire a servant; everyone else a porter, with its timer and the server's porter record.
    bool servantHired = false;
    bool porterHired = false;
    uint32_t porterTimer = 0;
    std::array<uint8_t, 15> porterRecord{};

    // The timed-pill rows 0..16: the pill taken and its busy value (non-zero while the pill works; the
    // start tick for the rows the client starts itself).
    struct PillSlot {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0;
        uint32_t busy = 0;
    };
    static constexpr size_t PillRows = 17;
    std::array<PillSlot, PillRows> pills{};
    // The scroll rows 13 (37339) and 14 (37340) run 600,000 ms from their start and end silently.
    static constexpr uint32_t ScrollPillMs = 600'000;
    // The row of 37339 / 37340 when it is free: it takes the item and the start tick, true. A row whose
    // time has run out counts as free (its end is silent, so ending it when it is next asked for shows
    // the player the same as ending it on the frame its time ran out).
    bool TakeScrollPill(uint16_t item, uint16_t value, uint8_t uses, uint32_t now);

    // At least 15 (kind 1) or 20 (kind 2) fragments, items 56000..56999, on the third bag page.
    bool HasFragments(int32_t kind) const;
    // The items of that number on the third bag page.
    int32_t CountThirdPageItem(uint16_t item) const;

    // --- the work-skill line under the message window ---
    // The skill entry trained last (1-based, 0 none) and the tick it was set; the automatic work while
    // autoWork is non-zero: class 0 skill entry, 1 alchemy, 2 advanced, with its entry (1-based), tool
    // item (0 none) and life-skill index.
    uint8_t recentEntry = 0;
    uint32_t recentEntryTick = 0;
    int32_t autoWork = 0;
    uint8_t autoWorkClass = 0;
    uint8_t autoWorkEntry = 0;
    uint16_t autoWorkTool = 0;
    uint8_t autoWorkIndex = 0;

    // --- composition: the advanced-skill tests of the recipe lists ---
    // One of the role's life-skill entries holds the skill (1..11) at the level or above, in the group the
    // tier asks for: tiers 21..23 groups 1..3, tiers 20 and 24 any group, other tiers the group equal to
    // the tier.
    bool HasSkillLevel(int32_t tier, int32_t skill, int32_t level) const;
    // The advanced-skill display byte the recipe window clears on cancel.
    uint8_t skillDisplay = 0;
    // --- the hired servant's furnace runs, the training state and the tool in use (message 188) ---
    uint8_t servantGrade = 0;  // 1..4
    int32_t remainingRuns = 0;
    uint8_t trainingState = 0;
    uint8_t trainingGrade = 0;  // 0 basic, 1 advanced
    std::string toolInUseName;
    uint32_t toolInUseTick = 0;
    // --- repair by another player and restoring ---
    // The player is the one who repairs; the second flag is the other side's. Both clear when a repair ends.
    bool repairer = false;
    bool repairSecond = false;
    // The item chosen for restoring (an entry of the work list; item 0 none).
    struct ChosenItem {
        uint16_t item = 0, value = 0;
        uint8_t state = 0;
    };
    ChosenItem restoreItem;
    // --- timed pills, bonus flags and the large double-practice pill ---
    // Pills 1..4 (index 0..3): the frame tick each started, 0 while off. Pills 1..3 raise the sun, moon and
    // star defence by 200 while they work.
    std::array<uint32_t, 4> pillStarts{};
    std::array<int32_t, 3> pillDefence{};
    // The end of the large double-practice pill (days since 30 December 1899, 0 none).
    double bigPracticePillEnd = 0;
    // Timed food, drink and proficiency-doubling bonuses; the server ends each.
    bool breadBonus = false, waterBonus = false, proficiencyDoubled = false;

    // --- furnace and refining (kept by the furnace window) ---
    // The product chosen for the furnace (item number, 0 none) and its row 1..6; the pieces still to
    // refine are remainingRuns above.
    int32_t furnaceProduct = 0;
    uint8_t furnaceRow = 0;
};

// --- composition: the role's life-skill entries ---
class Tzor_Role;
// The value of the entry of the group and skill, 0 when none; group 0: the first non-zero entry of the skill.
int32_t GetLifeSkillValue(const Tzor_Role& role, int32_t group, int32_t skill);
// The index 0..15 of the entry of the group and skill, -1 when none.
int32_t FindLifeSkillEntry(const Tzor_Role& role, int32_t group, int32_t skill);
