#pragma once
// The advanced life skills' engine, one instance for the game stage: the work cycle with advanced tools,
// exploring, planting and restoring, the pick-a-player tools, the porter's automatic storing, book and
// free practice, the element totals and the timed effects of consumables. It owns no window: what it
// shows goes to the message window, lists go through its hooks, requests through the message sender.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "features/stalls/element_totals.h"

// What the engine needs of the layers above it (app/ wires them).
struct AdvancedSkillHooks {
    // The shared list window: background, title, list id, rows; the answer gets the chosen row (1-based).
    Hook<void(const std::string& title, int32_t listId, const std::vector<std::string>& rows,
              std::function<void(int32_t row)> answer)> showList{"AdvancedSkillHooks.showList"};
};
AdvancedSkillHooks& TheAdvancedSkillHooks();

// The own character's work action, kept in the low six bits of its status flags (0 standing, 2 working).
void SetOwnWorkAction(uint8_t state);
// Strength and constitution, each as its byte: their sum div 8 lowers the essence a work step needs.
int32_t EssenceRelief();

// The grade of an advanced-skill level: 0 for 0, 1..6 for 1..29, 7..28 for 30..95, 30 for 100 and 29
// for every other level.
int32_t AdvancedSkillGrade(int32_t level);

// One line of the restore list.
struct Rmirv_RestoreItem {
    uint16_t item = 0, value = 0;
    uint16_t recipe = 0;
    uint8_t uses = 0;
    uint8_t level = 0;
    std::string name;
};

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

    // The work state: 1 idle (also whenever work ends), 0 an advanced tool that fits the resource taken
    // up, 2 after a seed is planted, 3 set by one item-use path.
    int32_t workState = 1;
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
    // Row 0..16 works; defence pill 0..3 works (its start tick of 188/91 is set). Out-of-range: no.
    bool PillRowBusy(int32_t row) const;
    bool DefencePillBusy(int32_t index) const;
    // The pill taken goes into row 0..16; a non-zero `start` also becomes its busy value.
    void StorePillRow(int32_t row, uint16_t item, uint16_t value, uint8_t uses, uint32_t start);

    // At least 15 (kind 1) or 20 (kind 2) fragments, items 56000..56999, on the third bag page.
    bool HasFragments(int32_t kind) const;
    // The items of that number on the third bag page.
    int32_t CountThirdPageItem(uint16_t item) const;

    // --- the work-skill line under the message window ---
    // The automatic work while autoWork is non-zero (from StartWork of a resource's work to StopWork):
    // class 0 skill entry, 1 alchemy, 2 advanced, with its entry (1-based), tool item (0 none) and
    // life-skill index. (The skill record trained last is changedRecord below.)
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
    // --- the pick-a-player tools ---
    // The pointer's pick callback of the partner tools (45233..45235, 45288..45290); the workers window
    // picks its character itself and hands it to WorkerPicked.
    void OnPartnerPicked();
    // Set by the partner pick: any target picked (the player repairs), and the target is the player
    // himself. Both clear when a repair ends.
    uint8_t pickedTarget = 0;
    uint8_t pickedSelf = 0;
    // The command panel's repair flag: set when a pick-a-player tool starts a repair; while it is set a
    // craftsman repairing his own item must have the skill the item needs. Cancelling, closing or ending
    // the repair clears it.
    bool repairFlag = false;
    // --- the hired servant's furnace runs, the training state and the tool in use (message 188) ---
    uint8_t servantGrade = 0;  // 1..4
    int32_t remainingRuns = 0;
    uint8_t trainingState = 0;
    uint8_t trainingGrade = 0;  // 0 basic, 1 advanced
    // --- restoring ---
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

    // ===== the work engine =====
    static constexpr size_t SkillRecords = 16;
    static constexpr size_t RestoreCapacity = 500;
    static constexpr uint16_t ItemIndexLimit = 30000;
    static constexpr int32_t RecipeLimit = 17000;

    // The held tool: what the command panel keeps for the running work, restoring and the partner tool.
    struct HeldTool {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0;
    };
    HeldTool heldTool;
    // The work under way: 1 woodcutting, 2 fishing, 3 mining; the resource object worked.
    uint8_t workKind = 0;
    uint16_t workObject = 0;
    // Index + 1 of the skill record a work or practice result changed last and of the record the running
    // advanced practice trains (0 none), and the frame tick of the change.
    uint8_t changedRecord = 0;
    uint8_t practisedRecord = 0;
    uint32_t changeTime = 0;
    // The resource object the workers window authorises for (the worker pick reads it).
    uint16_t workerObject = 0;

    void SetWorkState(int32_t state) { workState = state; }
    void StartWork(uint8_t kind, uint16_t object, uint16_t tool, uint16_t value, uint8_t uses);
    void ContinueWork(uint8_t kind, uint16_t object, uint16_t tool, uint16_t value, uint8_t uses);
    void StopWork(uint8_t kind, uint16_t object, uint16_t tool, uint16_t value, uint8_t uses);
    // The running work stops with what it was started with.
    void StopRunningWork() { StopWork(workKind, workObject, heldTool.item, heldTool.value, heldTool.uses); }
    // One work cycle's result (189/6, the body after the sub-code); RangeError for a short body or an
    // item beyond the item index, with nothing changed.
    void ApplyWorkResult(std::string_view body);
    static bool IsToolForWork(uint16_t tool, uint8_t kind);
    // Squared distance of the own character from the screen point within the held tool's range.
    bool IsWithinWorkRange(int32_t x, int32_t y) const;
    static int64_t ToolRangeSquared(uint16_t tool);
    bool FindToolInBag(uint16_t item, uint16_t& value, uint8_t& uses) const;
    bool HasEnoughEssence() const;

    // The record of (class, tier), -1 when none.
    static int32_t FindRecord(int32_t skillClass, int32_t tier);
    bool HasGradeFor(int32_t requirement, int32_t skillClass, int32_t tier) const;
    bool CanUseAdvancedTool(uint16_t item) const;
    bool CanUseLifeTool(uint16_t item) const;
    // The exploring list of a gathering skill (1, 6, 9 tiers 1..3, 10 tier 0) for the held tool.
    void OpenExploreList(int32_t skillClass, int32_t tier);
    // The resource item an exploring row names for the tool (0 when the tool explores nothing).
    static uint16_t ExploreBase(uint16_t tool);
    static std::vector<std::string> ResourceNames(int32_t skillClass, int32_t tier);
    void OnExploreChosen(int32_t row);
    // The restore list for a restore tool; entries with item 0 are none.
    void OpenRestoreList(uint16_t tool, uint16_t value, uint8_t uses);
    std::vector<Rmirv_RestoreItem> restoreList;
    int32_t chosenRestore = 0;  // the restore row chosen (1-based, 0 none)
    void PartnerPicked(int32_t id, bool inTeam);
    void WorkerPicked(int32_t id);

    // --- the porter ---
    std::array<HeldTool, 3> porterSlots{};
    uint8_t porterFlag = 0;  // 1 to the bank, 2 to the strong box
    uint32_t porterCheck = 0;  // 0: no porter hired

    // --- practice ---
    uint32_t practiceStart = 0;  // 0: no practice runs
    uint8_t practiceMode = 0;    // 0 advanced book, 1 free practice, 2 ordinary book
    uint8_t ordinarySkill = 0;
    uint8_t ordinarySeries = 0;
    uint16_t ordinaryBook = 0;
    HeldTool practiceBook;
    // Item use of a practice book: the book is kept, the timer starts and the book is read.
    void StartBookPractice(uint16_t book, uint16_t value, uint8_t uses);
    void UseAdvancedBook(uint16_t book);
    void UseOrdinaryBook(uint16_t book);
    void UseOrdinaryPracticeBook(uint16_t book);
    bool CheckOrdinaryPracticeBook(uint16_t book);
    bool MatchOrdinaryBook(uint16_t book);
    void StartFreePractice();
    // The practice answer (189/19); the pending flag is the composition window's.
    void ApplyPracticeResult(std::string_view body, bool& practicePending);
    // The server ends book practice (modes 0 and 2).
    void EndBookPractice();
    // Class, tier and band digit of an advanced practice book; false for other items.
    struct BookBand {
        int32_t skillClass = 0, tier = 0, band = 0;
    };
    static bool AdvancedBookBand(uint16_t book, BookBand& out);
    // The second-table skill a book of 63182..63511 trains.
    static int32_t PracticeBookSkill(uint16_t book);
    static uint32_t PracticeBookPeriod(uint16_t book);

    // --- element totals and timed effects ---
    ElementTotals totals;
    std::array<uint8_t, 4> bonusLevels{};  // sun, moon, star, ice defence levels from the server
    // The in-use reminder: the tool named by the server (188/55) and when it was last shown (0: none).
    std::string reminderText;
    uint32_t reminderTime = 0;
    void SumWorkBonuses(int32_t mode);
    void SumExtraBonuses();
    void SetZoneBonusLevels(std::string_view body);
    static int32_t GetSkillBonus(int32_t skill, int32_t level);
    static uint32_t SlotDuration(size_t slot);
    // The element panel's lines (label, value, colour) as the character window draws them.
    struct PanelLine {
        std::string label, value;
        uint16_t colour = 0;
    };
    using PanelEffect = ElementPanelEffect;
    std::vector<PanelLine> ElementPanelLines(const PanelEffect& effect) const;
    std::vector<PanelLine> ElementPanelLines() const { return ElementPanelLines(PanelEffect()); }

    // Once per frame.
    void Tick(uint32_t now);
    void TickTimedSlots(uint32_t now);
    // The calendar now in days since 30 December 1899 (slot 12 ends by it); the local clock when unset.
    double (*calendarNow)() = nullptr;
    void ResetForScene();

    // --- furnace and refining (kept by the furnace window) ---
    // The product chosen for the furnace (item number, 0 none) and its row 1..6; the pieces still to
    // refine are remainingRuns above.
    int32_t furnaceProduct = 0;
    uint8_t furnaceRow = 0;
};

