#pragma once
// The own character: vitals and attributes by attribute code, the five bag pages, the nine equipment
// slots, the live shortcut page, the statuses and the skill tables. The server owns the truth: the role
// messages fill the record, the attribute setters change it, and the client-side rules read it before a
// request goes out.
//
// Edges to other game subsystems: the own character on the map (world/) mirrors a few values; the item
// table is read for kinds, weights and uses. What lives higher up (the options' saved shortcut pages,
// the inventory window, the pointer, battle state) is reached through the RoleHost that app/ installs;
// notices go to the notices service.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "player/pets.h"
#include "player/role_host.h"
#include "player/sync_lists.h"

class Tzor_Role;

struct InventorySlot {
    uint16_t item = 0;  // 0 = empty
    uint16_t value = 0;
    uint8_t uses = 0;
    uint8_t present = 0;
    uint8_t state = 0;  // bit 7 the shop's sale mark, bits 0..6 the state code
    uint32_t price = 0;
    uint8_t Code() const { return state & 0x7F; }
    // Counted for load and item counts.
    bool Carried() const { return Code() < 16 || Code() == 20 || Code() == 21; }
};

struct EquipmentSlot {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    uint8_t state = 0;  // 0 worn; 18 equip request not yet confirmed
};

struct ShortcutSlot {
    static constexpr size_t Bytes = 10;  // as the options keep them
    uint16_t item = 0, value = 0;
    uint8_t uses = 0, present = 0;
    uint16_t bagSlot = 0;
    uint8_t toolFlag = 0, page = 0;
};

struct SkillSlot {
    uint8_t first = 0;
    uint16_t level = 0;
    int32_t experience = 0;
    uint16_t skill = 0;  // 0 = free entry
};

struct BeltSlot {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    uint8_t state = 0;  // 22 store request pending
    uint8_t page = 0;   // the bag page the item came from
};

struct LifeSkillEntry {
    uint8_t group = 0, skill = 0;  // skill 0 = free
    uint16_t level = 0;
    int32_t experience = 0;
};

struct MedicineEntry {
    uint16_t item = 0;  // 0 = free
    uint16_t count = 0;
};

// A pill's interval timer: started with a duration in seconds on the frame clock, running until it
// has passed.
struct KTime {
    uint32_t startMs = 0;
    int32_t durationS = 0;
    uint8_t running = 0;
    void Start(uint32_t nowMs, int32_t seconds) {
        startMs = nowMs;
        durationS = seconds;
        running = 1;
    }
    bool IsRunning(uint32_t nowMs) const {
        return running != 0 && static_cast<int64_t>(nowMs - startMs) < static_cast<int64_t>(durationS) * 1000;
    }
};

struct BagPage {
    static constexpr int32_t Slots = 515;
    std::array<InventorySlot, Slots> slots{};
    int32_t count = 0;   // occupied slots
    int32_t length = 0;  // one past the highest slot filled since the last packing
};

class Tzor_Role {
public:
    static constexpr int32_t Pages = 5;
    static constexpr int32_t StatusCount = 28;
    static constexpr int32_t SkillSlots = 50;
    static constexpr size_t StatsBlockBytes = 879;
    static constexpr size_t EnterGameTailBytes = 22;
    static constexpr size_t BagEntryBytes = 5;

    Tzor_Role();
    ~Tzor_Role();

    // What the role needs of the layers above it: the installed host (app/ installs one at start-up),
    // else NullRoleHost (noted once as an empty slot).
    static RoleHost& Host();
    static void InstallHost(RoleHost* host);
    static RoleHost* InstalledHost();

    // The answer to another player's colour-ball card trade request goes to the server (1 agree,
    // 2 refuse); an agreement also sets the trade mode and asks for the own cards.
    static void AnswerColourBallTrade(bool accepted, int32_t askerId);

    const std::string& GetName() const { return name; }
    void SetOwnId(int32_t ownId) { id = ownId; }
    // Sect, organisation and party live on the own player record; the role forwards them.
    uint16_t GetSect() const { return static_cast<uint16_t>(Attr(65)); }
    void SetSect(uint16_t v) { StoreAttr(65, v); }
    uint16_t GetOrganizationId() const { return static_cast<uint16_t>(Attr(70)); }
    void SetOrganizationId(uint16_t v) { StoreAttr(70, v); }
    uint16_t GetTeamId() const { return static_cast<uint16_t>(Attr(75)); }
    void SetTeamId(uint16_t v) { StoreAttr(75, v); }
    uint16_t LearningPoints() const { return static_cast<uint16_t>(Attr(40)); }
    // The own map position, each coordinate moved by -10..+9.
    void RandomPointNearSelf(int32_t& x, int32_t& y) const;

    // ---- attributes by code ----
    enum class Width : uint8_t { None, U8, U16, I16, I32, U32 };
    static Width WidthOf(int32_t code);
    // The stored value of the code (the sect, organisation and party from the own player record).
    int64_t Attr(int32_t code) const;
    // Stores after checking that the value fits the code's width; RangeError otherwise.
    void StoreAttr(int32_t code, int64_t value);
    uint32_t Money() const { return static_cast<uint32_t>(Attr(60)); }
    // The spouse's id (0: none): attribute 67, which the attribute messages set and a partner-name
    // message of blanks clears.
    int32_t SpouseId() const { return static_cast<int32_t>(Attr(67)); }

    // Codes of the plain setter (S), with their side effects; others change nothing.
    void SetAttribute(int32_t code, int64_t value);
    // Remaps, then stores any code of the extended column (53 sets the base load); no side effects.
    void SetAttributeExtended(int32_t code, int64_t value);
    // Remaps, then compares: 0 at least, 1 below, 2 equal, 3 not equal; false outside the column or for
    // another comparison. Stored values widen by their own width, so money above 2^31 compares right.
    bool CompareAttribute(int32_t code, int32_t comparison, int64_t value) const;
    bool CompareSkillLevel(uint16_t skill, int32_t comparison, int64_t level) const;
    static bool CompareValues(int64_t stored, int32_t comparison, int64_t value);
    static int32_t RemapAttributeCode(int32_t code);
    // One entry of message 114 (kind 62 status, 85 equipped skill) and of message 118.
    void SetStatusOrSkill(uint8_t kind, uint8_t index, int64_t value);
    void SetSkillField(uint8_t group, uint8_t index, uint8_t field, int64_t value);

    // ---- role messages ----
    // Message 30 after its map number and with the 50-byte character entry cut out: the bag list, the
    // nine worn items, the stats block and the tail.
    void ReadEnterGame(std::string_view body);
    // Message 29 for the own id, after the id and corpse words, entry cut out: the bag list and stats.
    void ReadBagAndStats(std::string_view body);
    // Message 159 after the 50-byte character entry: the stats block.
    void ReadStats(std::string_view body);
    // Lists of messages 123 (6-byte), 114 (7-byte) and 118 (8-byte) entries; a cut last entry is a
    // RangeError after the whole entries before it took effect.
    void ReadAttributeList(std::string_view body);
    void ReadStatusList(std::string_view body);
    void ReadSkillList(std::string_view body);
    void ClearBag();
    void ClearShopMarks();
    void CompactSkills();
    // The five-byte tagged value: a flag byte, then four bytes, unsigned when the flag is set.
    static int64_t ReadTaggedValue(std::string_view five);

    // ---- status mirrors ----
    void UpdateStatusFlags();
    uint16_t GetEscortKind() const;
    uint16_t GetMercenaryContract() const;
    uint16_t GetCarriedPetItem() const;
    uint8_t GetCostumeMarker() const;
    uint8_t GetLifeSkillTitle() const;
    static int32_t GetPetFigure(uint16_t petKind);

    // ---- pages, counting, weight ----
    // The page 1..5 of an item by its kind; 0 for none.
    static int32_t PageOfKind(uint8_t kind);
    int32_t PageOfItem(uint16_t item) const;
    BagPage& Page(int32_t page);
    const BagPage& Page(int32_t page) const;
    InventorySlot& Slot(int32_t page, int32_t slot);
    EquipmentSlot& Equipment(int32_t slot);  // 1..9

    // --- the entertainment-coin exchange ---
    uint32_t entertainmentCoins = 0;  // coins the prizes of the exchange list are paid with
    // --- the midwife's services ---
    double pregnancy = 0;  // non-zero while pregnant
    // --- the master's apprentice list ---
    std::array<std::string, 100> apprenticeNames{};  // beside `apprentices`, entry for entry

    uint16_t GetMaxLoad() const;
    int32_t GetCarriedWeight() const;
    int32_t CountCarriedItems(bool skipFifth) const;
    int32_t CountAllItems() const;
    int32_t CountBagItemsExceptFifth() const;
    int32_t CountItemSlots(uint16_t item) const;
    int32_t CountNormalItemSlots(uint16_t item) const;
    int32_t CountMatchingItems(uint16_t item, uint16_t value, uint8_t uses) const;
    // Slots of the item's own page (1..4) in shortcut state 20 holding the item.
    int32_t CountItemInBags(uint16_t item) const;
    // Whether the place-memory scroll can remember the map.
    static bool CanRememberMap(int32_t map);
    int32_t CountItemsWithUses(uint16_t item, uint8_t uses) const;
    uint8_t GetFifthBagItemUses(uint16_t item) const;
    bool IsItem40333Ready() const;
    int32_t GetWearLevel(uint16_t item) const;
    uint16_t GetSkillLevel(uint16_t skill) const;
    void PackBagPages();
    // The packing moved a bag-slot entry from oldIndex to newIndex: the saved shortcut pages that link to it
    // follow, and the shown page too when it was among them.
    void UpdateSavedShortcutLinks(uint16_t item, uint16_t value, uint16_t newIndex, uint16_t oldIndex, uint8_t uses);
    int32_t TakeRequestQuota();

    // ---- adding and removing ----
    int32_t AddItem(uint16_t item, uint16_t value, uint8_t state, uint8_t uses);
    int32_t AddPickedUpItem(uint16_t item, uint16_t value, uint8_t uses) { return AddItem(item, value, 3, uses); }
    int32_t RemoveItem(uint16_t item, uint16_t value, uint8_t state, uint8_t uses);
    int32_t RemovePickedUpItem(uint16_t item, uint16_t value, uint8_t uses) { return RemoveItem(item, value, 3, uses); }
    void RemoveItems(uint16_t item, uint16_t value, int32_t count, uint8_t state, uint8_t uses);
    void RemoveItemsByState(uint16_t item, uint8_t state, int32_t count);
    void RemoveItemAtSlot(int32_t page, int32_t slot);
    void ChangeItemCount(uint16_t item, int32_t change, uint16_t value);
    bool CompareItemCount(uint16_t item, int32_t comparison, int32_t count) const;
    bool CompareItemCountEx(uint16_t item, int32_t comparison, bool fullUses, int32_t count) const;
    void PurgeItemsByGroup(uint8_t mask, uint8_t group, uint8_t flags);
    // Empties every slot of the masked places (1, 2, 4, 8, 32 the pages 1..5; 16 the belt; 64 the
    // equipment; 128 the live shortcut page) whose item the test accepts.
    void WipeItemsWhere(uint8_t mask, const std::function<bool(uint16_t item)>& wipes);
    // The same for items of an item-table class.
    void RemoveItemsOfClass(uint8_t mask, uint8_t itemClass, uint8_t flag);
    void RemoveItemsByNumber(uint16_t item, uint8_t state, int32_t count) { RemoveItemsByState(item, state, count); }
    void PackSkillTable() { CompactSkills(); }

    // ---- equipment (role_equipment.cpp) ----
    // Items the server equips straight out of the bag: the ones whose equip request waits in state 18.
    static bool IsListedEquipItem(uint16_t item);
    // The slot takes the item; a copy in the bag in normal state leaves it. Slot kinds outside 1..9 are
    // ignored (they come from the server).
    void Equip(int32_t slot, uint16_t item, uint16_t value, uint8_t uses);
    void EquipFromBag(uint16_t item, uint16_t value, uint8_t uses, int32_t slot) { Equip(slot, item, value, uses); }
    // The slot's item goes back into the bag; an empty or unknown slot changes nothing.
    void Unequip(int32_t slot);
    // 10: every slot but 5 and 6.
    void UnequipGroup(uint8_t code);
    // The equipment slot waiting in state 18 with the item goes off and the item back into the bag.
    void ReturnEquippedItem(uint16_t item, uint16_t value, uint8_t uses);
    // A pick-up's placeholder (state 3): confirmed empties it, otherwise only its mark goes.
    void FinishPendingDrop(uint16_t item, uint16_t value, bool confirmed, uint8_t uses);
    // A drop waiting in state 19: unconfirmed clears the mark; confirmed empties that slot, or else one
    // in normal state.
    void FinishPendingTransfer(uint16_t item, uint16_t value, bool confirmed, uint8_t uses);
    // The learnt martial arts from 8-byte entries (u16 art, u16 level, i32 experience); at most 50, a
    // partial tail ignored.
    void ReadMartialArtsList(std::string_view body);
    // The learnt art takes the level and experience; an art not learnt changes nothing.
    void SetArtLevel(uint16_t art, uint16_t level, int32_t experience);
    // Every skill-group and learnt-skill level times a/b (rounded down), progress cleared; skills that
    // reach 0 are forgotten and equipped skills no longer held are taken off.
    void ScaleSkills(int32_t a, int32_t b);

    // ---- shortcut-bar links (shortcut_links.cpp) ----
    // Links the bag slot (page 1..4) to the first free live entry, turning pages until one has room;
    // false (nothing changed) when every saved page is full or the slot is empty.
    bool PutItemOnShortcutBar(int32_t page, int32_t slot);
    void LinkSlotToShortcutEntry(int32_t entry, int32_t page, int32_t slot);
    void ClearShortcutSlot(int32_t entry);
    void SwapShortcutEntries(int32_t a, int32_t b);
    // Removes the saved and live shortcut entries of a bag slot.
    void UnlinkSlotShortcuts(uint16_t item, uint16_t value, uint16_t slot, uint8_t uses);
    int32_t FindAndClearSavedShortcut(uint16_t item, uint16_t value, uint16_t slot, uint8_t uses);
    bool FindFreeShortcutEntry(int32_t& page, int32_t& entry) const;
    void RemoveItemShortcuts(uint16_t item, int32_t count);
    bool IsShortcutPageEmpty() const;
    bool FindShortcutLinkedSlot(uint16_t item, uint16_t value, int32_t& slot, int32_t& page, uint8_t uses) const;
    // The live page and the options' saved pages: save copies the live entries into the current saved
    // page, load the other way, next saves, turns to the next page (1 after 50) and loads it.
    void SaveShortcutPage();
    void LoadShortcutPage();
    void NextShortcutPage();
    int32_t ShortcutPageNumber() const;
    static constexpr int32_t ShortcutPages = 50;

    // ---- item-use request and slot marks (item_use.cpp) ----
    // Use kinds 1, 3, 4, 5, 7, 8 mark the slot and send the use request; others do nothing.
    void SendUseItem(uint8_t useKind, int32_t slot, int32_t target);
    int32_t ClearSlotMark(uint16_t item, uint16_t value, uint8_t mark, uint8_t uses);
    void MarkSlotsForSale(uint16_t item, uint16_t value, uint32_t price, uint8_t uses);
    bool IsSlotSellable(int32_t page, int32_t slot) const;
    bool IsSlotTradable(int32_t page, int32_t slot) const;
    bool IsCarryingEscortCargo() const;
    static bool IsEscortCargo(uint16_t item);
    // A refusal or report of the bag's rules in the notice line (colour 0).
    static void ShowRoleNotice(const std::string& text);

    // ---- item rules and use preconditions (item_rules.cpp) ----
    // Requirement codes outside the table (negative, or a group above 14) do not meet the requirement.
    bool MeetsItemRequirements(uint16_t item) const;
    bool CheckItemUseConditions(uint16_t item) const;
    bool CheckMedicineUse(uint16_t item, uint16_t value, uint8_t uses);
    bool CanUseSummonToken() const;
    bool CanPutOnShortcutBar(uint16_t item) const;
    static bool IsAdvancedWorkItem(uint16_t item);
    // The life-skill level the seed tools 16121..16125 need: farming (life skill 9, 农夫), the skill
    // their sowing trains; 0 refuses them from the bag and the shortcut bar alike.
    uint8_t SeedToolSkillLevel() const;
    static void SumItemListLoad(const std::vector<std::pair<uint16_t, int32_t>>& list, int32_t& weight, int32_t& count);
    void ApplySceneGearRules();
    bool MustStableHorse(int32_t mapNumber) const;
    void ApplyUseResult(uint16_t item, uint16_t value, uint8_t usesNow, uint8_t usesBefore);
    void SetPendingShortcutUses(uint16_t item, uint16_t value, uint8_t usesNow, uint8_t usesBefore);
    void SetItemValue(uint16_t item, uint16_t value, uint16_t newValue, uint8_t uses);
    void RelinkShortcutSlot(int32_t entry);
    bool HasContestWeaponOnFirstPage() const;

    // ---- equipping and unequipping (equip.cpp) ----
    void EquipFromBag(int32_t slot, int32_t page, int32_t bagSlot);
    void UnequipSlot(int32_t slot);
    void ConfirmEquip(int32_t slot, uint16_t item, uint8_t uses, uint16_t value);
    void ConfirmUnequip(int32_t slot);
    void ReleaseSwappedSlot(int32_t slot, uint8_t state);
    void PlaceEquipmentFromBag(uint16_t item, uint16_t value, uint8_t uses, int32_t slot);
    bool UnequipIfWorn(uint16_t item, uint16_t value, uint8_t uses);
    void ApplyUnequipNotice(uint8_t code);
    void RemoveContestEquipment();
    void RemoveContestItemsFromFirstPage();
    static bool IsContestEquipment(uint16_t item);
    static bool IsContestWeapon(uint16_t item);
    static bool IsContestRestrictedItem(uint16_t item);
    bool IsBlockedInSectContest(uint16_t item) const;
    static int32_t GetItemEquipSlot(uint16_t item);

    // ---- dropping and the belt bag (belt_bag.cpp) ----
    void DropItem(int32_t page, int32_t slot);
    void PutOnBelt(int32_t beltSlot, int32_t page, int32_t bagSlot);
    void TakeFromBelt(int32_t beltSlot);
    void WriteBagSlot(int32_t page, uint16_t item, int32_t slot, uint8_t uses, uint16_t value);
    void SetBeltSlot(uint16_t item, uint16_t value, int32_t beltSlot, uint8_t state, uint8_t uses);
    void ConfirmBeltSlot(uint16_t item, uint16_t value, uint8_t uses);
    void ConfirmBeltReturn(uint16_t item, uint16_t value, uint8_t uses);

    // ---- learnt skills, life skills and the medicine box (skills.cpp) ----
    void SetSkill(uint16_t skill, int32_t level, int32_t experience);
    void RemoveSkill(uint16_t skill);
    bool TestSkillLevel(uint16_t skill, int32_t level, int32_t mode) const;
    bool HasSkill(uint16_t skill) const;
    void RescaleSkills(uint8_t numerator, uint8_t denominator);
    static bool IsSkillDroppedOnRescale(uint16_t skill);
    void DropForeignSectMartialArts();
    void RemoveLifeSkill(uint8_t group, uint8_t skill);
    int32_t FindMedicine(uint16_t item) const;
    void AddMedicine(uint16_t item, uint16_t count);
    void TakeMedicine(uint16_t item, uint16_t count);
    int32_t GetMedicineCount(uint16_t item) const;
    bool IsMedicineBoxEmpty() const;

    // ---- vitals tick (vitals.cpp) ----
    void VitalsTick();

    // ---- study, healing and work actions (study.cpp) ----
    void StudyItem(uint16_t item, uint16_t value, uint8_t uses);
    // RangeError for an answer without five "@"-terminated numbers or a value beyond its field.
    void ApplyStudyResult(std::string_view text, bool silent);
    void BeginHealSkill();
    void OnHealTargetPicked(int32_t characterId);
    void ReportAdvancedWork(uint8_t action);
    void AnswerSectMarriage(bool confirmed, int32_t choice);

    // ---- tool work, combining and automatic work (tool_work.cpp) ----
    void SelectWorkTool(uint16_t item);
    void BeginToolWork(uint16_t item, uint16_t value, uint8_t uses);
    void ArmToolWork(uint16_t item, uint16_t value, uint8_t uses);
    void OnWorkTargetClick();
    bool StartAutoWorkCycle(int32_t mode);
    void RunAutoWorkStep();
    void ContinueOrStopAutoWork(bool carryOn);
    bool FindToolSlot(uint16_t item, uint16_t& value, uint8_t& uses);
    void CancelToolWork();
    void ReleaseTool();
    void BeginCombineTargeting(uint16_t item, uint16_t value, uint8_t uses);
    void OnCombineTargetClick();
    void CancelCombine();
    bool IsCombineItemForTarget() const;

    // ---- what other subsystems read or set ----
    bool HasBeltItems() const;
    // When the new scene is ready: the work mark goes, the value capped on scene change is cleared
    // (capping byte 1) or cut to 750 (capping byte 0), and the map's gear rules apply.
    void SettleOnSceneReady();

    int32_t id = 0;
    std::string name;
    // The daily-login gift: low byte the day's entry of the gift table, high byte non-zero when today's
    // gift was taken; the day of the last claim; whether the gift window opened by itself since login.
    uint16_t DailyLoginState = 0, DailyLoginDate = 0;
    // Set while a self-created art is being made with the server.
    bool creationBusy = false;
    bool DailyGiftShown = false;
    // The event score: the own slaying value and the two top-five rankings (index 0 is entry 1).
    struct SlayingEntry {
        std::string name;  // GBK
        uint8_t sectCode = 0;
        uint16_t value = 0;
    };
    uint16_t SlayingValue = 0;
    std::array<SlayingEntry, 5> SlayingRanking{}, SectSlayingRanking{};
    // A teleport waiting for its request (0: none): the teleport requests 153/33 and 153/34 carry it.
    uint8_t pendingTeleport = 0;
    // The game-master mode flag of the entry message's tail: the game-master keys act only while it is
    // set, and the server checks every game-master request again.
    uint8_t gameMaster = 0;
    // The draw the last lottery ticket was bought for (the lottery's messages keep it); its tooltip names it.
    int32_t lotteryDraw = 0;
    // Family ties the panel's commands check: the own sect master (0: none); the spouse is SpouseId().
    int32_t masterId = 0;
    // Nomination points (举荐值) toward founding an organisation; the page boy hired.
    uint8_t nominationPoints = 0;
    // 1 from the own nomination request until the server reports it succeeded (type 78).
    uint8_t nominating = 0;
    bool pageBoyHired = false;
    TRole_SyncInfo syncInfo;  // which of the once-per-stage lists have arrived
    // Values the server's extended events set on the own character.
    std::array<uint8_t, 450> stateRecords{};  // 50 records of 9 bytes
    uint16_t battleCounter = 0;
    // The battle start's preparation block and value (cleared by every battle start), and the flag
    // that the running battle was started by the server (the battle position flag), which a battle
    // start sets only while its lock is clear.
    std::array<uint8_t, 296> battlePreparation{};
    int32_t battlePreparationValue = 0;
    uint8_t serverStartedBattle = 0, battlePositionLock = 0;
    int32_t eventWord = 0;
    uint8_t eventMark = 0;
    uint16_t panelWord = 0;
    std::array<uint8_t, 5> stuntPoints{};  // stunts 1..5
    int32_t points = 0;
    uint16_t transport = 0;  // 0 none
    int32_t shipId = 0;      // 0 not on a ship
    int32_t carriageId = 0;  // 0 not on a scheduled carriage
    uint8_t warGameOut = 0;  // out of the war game: its NPCs no longer answer
    int32_t internalEnergy = 0;
    bool paralysed = false;
    bool sealed = false;
    int32_t unconscious = 0;
    bool waitingAnswer = false;
    uint8_t workValue = 0;
    std::array<uint16_t, 2> leapEntries{};
    int32_t markedValue = 0;
    uint8_t stateFlag = 0;
    uint8_t workMark = 0;
    // The values of the automatic work with a tool at a target, as the stage controller keeps them to
    // take the work up again: kind, stage (the automatic mode), the work-area kind, the target's map
    // point, the material item and the work-area id. The tool goes with them on its own.
    struct AutoWork {
        uint8_t kind = 0, stage = 0, byte = 0;
        uint16_t x = 0, y = 0, word = 0;
        uint32_t value = 0;
        bool operator==(const AutoWork&) const = default;
    };
    AutoWork AutoWorkValues() const { return {autoWorkKind, autoMode, areaKind, targetX, targetY, autoMaterial, areaId}; }
    bool pageBoy = false;  // a page boy is hired
    float cappedValue = 0;
    uint8_t cappingByte = 0;
    uint8_t cityEventFlag = 0;
    std::array<uint8_t, 3> aspectFlags{};

    // ---- using items from the bag (item_use_frame.cpp, item_use_checks.cpp) ----
    uint8_t quizEventFlag = 0;  // 1 while the own character takes part in the quiz contest (fight mode there)
    uint16_t chestKeyItem = 0;
    uint8_t fullFlag = 0;  // 31142 keeps satiety and water full
    // The monthly-fee membership (message 157 sub-codes 3 and 4): chat lines cost no drink while it holds.
    uint8_t monthlyFee = 0;
    // 杀气不减丹 (28202), 练功丹 (28203), 内力练功丹 (28204), and the two values a battle use clears.
    std::array<KTime, 3> pillTimers{};
    int32_t drillPillValue = 0, innerDrillPillValue = 0;

    // ---- the own character's walking ----
    // Map pixels the own character has walked; a move too long to walk counts 1000.
    double walkedDistance = 0;
    // Encounter areas: set after a missed encounter (a battle clears it); the mode byte (1..3) and the
    // low-encounter flag the encounter rule reads.
    uint8_t encounterRetry = 0, modeByte = 0, lowEncounter = 0;
    // The own teleport action has asked the server (its flag) and where to (the destination byte).
    uint8_t teleportFlag = 0;
    uint8_t teleportDestination = 0;

    // The record.
    std::array<int64_t, 256> attrs{};  // by attribute code, within each code's width
    std::array<int16_t, StatusCount> statuses{};
    std::array<SkillSlot, SkillSlots> skills{};
    std::array<BagPage, Pages> pages{};
    std::array<EquipmentSlot, 10> equipment{};  // 1..9
    std::array<ShortcutSlot, 8> shortcuts{};
    // Knowledge points (学识点数) have no attribute code; the elixir training spends them.
    int32_t knowledgePoints = 0;
    int32_t totalCount = 0;
    uint8_t lastPage = 0;
    std::array<uint8_t, 8> onlineRecord{};
    // The on-line time the server last reported, in ke (75 s): the first word of the online record.
    int64_t OnlineKe() const {
        return static_cast<int64_t>(onlineRecord[0] | onlineRecord[1] << 8 | onlineRecord[2] << 16 |
                                    static_cast<uint32_t>(onlineRecord[3]) << 24);
    }
    uint32_t lastStatsWord = 0;
    uint8_t statusFlag6 = 0;
    // The meridians have been opened; ultimate skills then cost by tier.
    uint8_t meridiansOpened = 0;
    uint8_t message30Byte = 0;
    double message30Date = 0;
    // The tail of the entry message.
    uint8_t orgBattleScheduleOpen = 0;
    uint32_t assistantEnabled = 0;
    uint32_t stageLevelValue = 0;
    uint16_t qrTopUp = 0;
    uint8_t combatExperienceOverflow = 0;
    // The total combat experience is attribute 43 plus the overflow count times this.
    static constexpr int64_t CombatOverflowUnit = 2'000'000'000;
    uint32_t lastLearningStore = 0;
    uint8_t autoEatMode = 0;  // 1 and 2 eat from the shortcut bar when essence runs low
    uint8_t autoEatSkip = 0;
    uint32_t quotaStart = 0;
    int32_t quotaCount = 0;
    // The page-3 slot of the portable bank item (48012, 48015): its use sets it, a copy that fills a gap of
    // page 3 moves it there, and each request of the portable bank spends a use from it.
    int32_t ownSlotOf48012 = -1;

    // Bag, equipment and shortcut state.
    uint32_t debounceTime = 0;   // the last equip or belt store (frame clock)
    bool debounceUsed = false;
    std::array<BeltSlot, 7> belt{};
    std::array<LifeSkillEntry, 16> lifeSkills{};
    std::array<MedicineEntry, 65> medicineBox{};
    uint8_t medicineBoxReceived = 0;
    int32_t effectFlags = 0;
    std::array<uint16_t, 7> capEffectCounters{};
    uint8_t destinyHammer = 0, goldenHammer = 0;
    bool ownOnCar = false;
    uint8_t mountKind = 0;  // 0 no mount
    // The own horse's data: the kind byte above is its kind plus one.
    std::string mountName;  // at most 10 bytes
    uint16_t mountStamina = 0, mountStaminaMax = 0;
    int32_t mountGrowth = 0;
    int32_t mountAttack = 0;
    int32_t horseValue = 0;  // the value a move of the own character (172, sub-code 11) carries
    // Puts this horse data on the own character (defined with the followers, which it makes).
    void ApplyHorse() const;
    // Tool work.
    uint8_t toolKind = 0;
    uint16_t selectedTool = 0;
    int32_t workTool = 0;
    uint16_t workToolValue = 0;
    uint8_t workToolUses = 0;
    uint8_t workProgress = 0;  // 5 while a work cycle runs
    uint8_t autoWorkKind = 0;
    uint8_t areaKind = 0;
    uint8_t autoMode = 0;
    uint16_t targetX = 0, targetY = 0;
    uint16_t autoMaterial = 0, autoTool = 0;
    uint32_t areaId = 0;
    int32_t workTarget = 0;
    int32_t combineItem = 0;
    uint16_t combineValue = 0;
    uint8_t combineUses = 0;

    // ---- mercenaries and pets (pets.cpp) ----
    // Slots 1..4 and 1..5; index 0 unused. The current slot is 0 for none.
    uint8_t currentMercenary = 0;
    std::array<MercenaryRecord, 5> mercenaries{};
    uint8_t currentPet = 0;
    std::array<PetRecord, 6> pets{};
    std::array<int32_t, 100> apprentices{};  // first field of each apprentice record; 0 = unused
    const MercenaryRecord* CurrentMercenary() const;
    MercenaryRecord* CurrentMercenary();
    const PetRecord* CurrentPet() const;
    PetRecord* CurrentPet();
    int32_t GetMercenaryKind() const;
    std::string GetMercenaryName() const;
    int32_t GetMercenaryLevel() const;
    int32_t GetMercenaryExp() const;
    int32_t GetMercenaryQi() const;
    int32_t GetMercenaryMaxQi() const;
    int32_t GetMercenaryMode() const;
    void SetMercenaryLevel(uint16_t v);
    void SetMercenaryExp(int32_t v);
    void SetMercenaryQi(int32_t v);
    void SetMercenaryMaxQi(int32_t v);
    void SetMercenaryMode(uint8_t v);
    bool HasMaxMercenaries() const;
    void RemoveMercenary(int32_t slot);
    int32_t GetPetKind() const;
    std::string GetPetName() const;
    int32_t GetPetMoney() const;
    // A pet field by its ComparePetValue code (1 tameness .. 11 mood value); 0 without a current pet.
    int64_t GetPetField(int32_t code) const;
    void SetPetField(int32_t code, int64_t value);
    void SetPetMoney(int32_t v);
    void SetPetName(const std::string& text);
    void SetPetKind(int32_t kind);
    void SetPetInnateSkillExp(int32_t v);
    void SetPetSkillExp(int32_t index, int32_t v);  // index 1..6
    int32_t GetPetSkillExp(int32_t index) const;
    void SetPetMoodFromValue(int32_t slot, int32_t value);
    void SetPetSickFlag(int32_t slot, int32_t flag);
    // Moves every later record down whole (nothing of the removed pet stays behind) and frees slot 5.
    void RemovePet(int32_t slot);
    bool HasPetWithPlayer() const;
    bool HasMaxPets() const;
    int32_t CountActivePets() const;
    int32_t CountActivePetsOfKind(int32_t kind) const;
    bool PetHasItems() const;
    int32_t GetPetMaxLoad() const;
    uint16_t GetPetInnateSkill() const;
    // False without a current pet, for an unknown code or comparison.
    bool ComparePetValue(int32_t code, int32_t comparison, int64_t value) const;
    int32_t CountApprentices() const;

    // --- battle kill counts (battle/cell_decorations.cpp draws them) ---
    // The tournament (battle mode 13), mode-15 and mode-26 kill counts the server reports.
    uint16_t tournamentKills = 0, mode15Kills = 0, mode26Kills = 0;

private:
    void FillBag(std::string_view& rest, bool countLetters);
    // Message 30 carries the combat experience (43) as a full unsigned word; messages 29 and 159 refuse
    // one above 2,147,483,647 (the overflow count of message 30 carries the rest).
    void ReadStatsBlock(std::string_view block, bool setQi, bool fullExperience);
    void MirrorToOwnCharacter(bool setQi);
    void MarkBattleChanged();
    void StoreLearningPoints(int64_t points);

    // --- what the battle's ground layer reads of the role ---
public:
    // Mode 15's headquarters map: 2 bytes per cell (the bomb, the supply placed on it), rows of 151 cells.
    std::vector<uint8_t> headquartersMap = std::vector<uint8_t>(151 * 151 * 2);

    // --- values the contest messages (type 169) set on the own role ---
    // The true-martial effects 1..7 (index 0 is effect 1).
    std::array<uint16_t, 7> TrueMartialValues{};
    // The battle top list, entries 1..5 (index 0 is entry 1).
    struct TopListEntry {
        std::string text;  // GBK
        uint16_t value = 0;
    };
    std::array<TopListEntry, 5> BattleTopList{};
    uint16_t ValueA = 0, ValueB = 0;
    uint16_t KillValue = 0;  // the headquarters battle's slaying value
    uint16_t TripleA = 0;
    int16_t TripleB = 0;
    uint8_t TripleC = 0;
    int32_t QuadA = 0;
    uint8_t QuadB = 0;
    int32_t QuadC = 0;
    // --- answers to a ring offer and a summons (role_contest_answers.cpp) ---
    // [155][52][inviter id][1 yes | 2 no][ring item], only while the pointer's pending item is one of the
    // wedding rings 23045 and 23046; any other item number sends nothing.
    void AnswerRingOffer(bool accepted, int32_t inviterId);
    // [155][54][summoner id][1 yes | 2 no].
    void AnswerSummons(bool accepted, int32_t summonerId);
    // --- battle-field event state (type 169) ---
    // The event state 1..12 (0 none) and the millisecond tick it was set at; the own tag value and the
    // own 28 status values the battle-field messages set and clear.
    uint8_t eventState = 0;
    uint32_t eventStateTime = 0;
    uint16_t tagValue = 0;
    std::array<uint16_t, 28> statusValues{};
    // --- the horse race on map 6457 (handlers/contest_horse_race.cpp) ---
    // The seven runners of the last line-up (entry k - 1 for runner k): a player's id, or a server horse
    // (RaceHorseOdd in the odd entries, RaceHorseEven in the even ones), its speed and its lane (0-based).
    struct RaceRunner {
        int32_t id = 0;
        uint8_t speed = 0, lane = 0;
    };
    static constexpr int32_t RaceHorseOdd = 100020708, RaceHorseEven = 100020709;
    std::array<RaceRunner, 7> raceLineup{};
    uint8_t raceEnergy = 0;     // shown as "Speed:" n "/10"
    uint8_t raceLane = 0;       // 1..4
    uint8_t raceStep = 0;       // 1..75 along the track
    uint8_t raceAnimation = 0;  // frame counter of the drawn horses
    bool raceShown = false;     // the race display is on
    bool raceMayMove = false;   // the own character may walk on the race map
    bool sprinting = false;
    // --- timed effects the battle reads (set by server messages) ---
    // The quick gauge: while on and before its end tick the own action gauge waits 1 ms.
    bool quickGauge = false;
    uint32_t quickGaugeEnd = 0;
    // The role's timed effect: its kind (8: the run of battle mode 15), the millisecond tick it started at
    // and its duration in seconds (0: until cleared).
    struct TimedEffect {
        bool active = false;
        uint8_t kind = 0;
        uint32_t start = 0;
        uint32_t seconds = 0;
    };
    TimedEffect timedEffect{};
    // --- inner-force share (artwin/zor_inpowerform.cpp writes it) ---
    // The tenths of the inner force the character fights with, 10..100 in steps of 10; 0 until one is set.
    uint8_t innerForceShare = 0;
    // --- practice refill: essence running low ---
    // Below 80 for an essence maximum (as an unsigned 16-bit number) of 1..600, below 300 for 601..1200,
    // below 600 otherwise.
    bool IsEssenceLow(int64_t essence) const {
        const auto maximum = static_cast<uint16_t>(Attr(21));
        if (maximum >= 1 && maximum <= 600) return essence < 80;
        if (maximum >= 601 && maximum <= 1200) return essence < 300;
        return essence < 600;
    }
    // --- the memory point chosen for a travel (the server's travel answer reads it) ---
    uint8_t chosenMemoryPoint = 0;  // 1..10, 0 none
    // --- pregnancy, partners, master and anti-poison states (family messages write them) ---
    // Day counts as the wire sends them: when a pregnancy began (or after which one is possible again)
    // and the expected birth (0 while the own character is not pregnant).
    double pregnancyTime = 0, dueTime = 0;
    std::string spouseName, secondPartnerName;  // at most 16 bytes each
    std::string masterName;                     // at most 16 bytes
    uint8_t masterState = 0;                    // the further master byte
    // The character panel's status lines; empty while the state is off.
    std::string commonPoisonText, itemPoisonText;
    // --- life-skill tiers 1 and 3 (tier 2 is lifeSkills) ---
    // The level of each of the eleven life skills by position, 0 when not held.
    std::array<uint8_t, 11> lifeSkillTier1{}, lifeSkillTier3{};
    // --- the work-skill line under the message window ---
    // What the character works with: 0 none, 1..11 life skill, 100..115 skill entry, 201..211 advanced
    // skill (the crafting and gathering windows set it); the experience of each tier-1 and tier-3 skill
    // and the alchemy level and experience.
    uint8_t workSkill = 0;
    std::array<int32_t, 11> lifeSkillTier1Exp{}, lifeSkillTier3Exp{};
    uint8_t alchemyLevel = 0;
    int32_t alchemyExperience = 0;
    // --- player-state notices, the combination partner and the word-flower lottery ---
    uint8_t guardianSmoke = 0;        // the guardian smoke is in effect
    int32_t combinationPartner = 0;   // the combination partner's id (合体对象)
    uint8_t cooperation = 0;          // 配合度
    uint8_t rapport = 0;              // 默契值
    int32_t lotteryValue = 0;         // the value the word-flower purchase reports; only kept
    uint16_t innerArt = 0;            // the inner-force art chosen in the martial-arts lantern (0 none)
    // --- what the character panels show that has no attribute code ---
    std::array<uint8_t, 8> birthDate{};  // byte 4 the month, byte 5 the day
    int32_t officialRank = 0;             // 0..10 are named
    uint8_t lifeDisciple = 0;             // 终身弟子 of the own NPC sect (SetLifeDisciple)
    uint16_t practicePoints = 0;
    uint16_t commerceLevel = 0;
    int32_t commerceProficiency = 0;
    uint16_t stuntPointsLeft = 0;  // stunt points not yet spent
    // 1 once the third rebirth is done; also set by the third-turn choice before the appearance window
    // opens, so that the chooser offers the third-turn figures (cancelling that window clears it).
    uint8_t thirdTurn = 0;
    // --- event fights, the timed state and the prize reels (handlers/battle_side_events.cpp, point_mall.cpp) ---
    uint8_t itemEffectActive = 0;  // the effect items 58593 and 58641 refuse a second use
    // The 300-unit timed state: its timer on the frame clock, its flag and the own fighter's value it
    // replaced in battle.
    KTime timedStateTimer{};
    uint8_t timedStateActive = 0;
    int32_t savedTimedValue = 0;
    // The reels of the prize machines; positions 1..n at index 0..n-1.
    struct ReelEntry {
        uint8_t kind = 0;
        uint16_t item = 0;
        uint8_t count = 0;
        bool operator==(const ReelEntry&) const = default;
    };
    std::array<uint16_t, 22> labaReel{};
    std::array<ReelEntry, 22> treasureReel{};
    std::array<ReelEntry, 18> keyBoxReel{};
    // --- small state messages of type 189 ---
    // While the slot prize flag is not 0 the prize slot machine's lever hands out the prize shown.
    uint8_t slotPrizeFlag = 0;
    int32_t roleValueB = 0;     // kept; nothing reads it
    uint8_t bankLock = 0;       // 0 unlocked, 1 locked
    uint16_t workZone = 0;      // the resource zone the player is authorised to work in (0 none)
    // --- the 16-bit role value of the small feature message 188/92 (the role's own displays read it) ---
    uint16_t featureWord = 0;
    // --- the famous-sect battle's war chest ---
    // Earned in the famous-sect battle and spent in its shop and fighter hire; the battle panel shows it.
    uint16_t SpoilsMoney = 0;
    // ---- what the handlers and windows change on the role (role_state.cpp) ----
    // Each says what happened in the game; the fields stay readable, but outside player/ they change
    // only here.
    // Identity and entry.
    void SetName(const std::string& text) { name = text; }
    // Tool work and combining.
    void SetWorkTool(int32_t item, uint16_t value, uint8_t uses);
    void SetWorkToolCopy(uint16_t value, uint8_t uses);  // the tool's bag copy, the item unchanged
    void DropWorkTool() { workTool = 0; }
    void SetCombineItem(int32_t item, uint16_t value, uint8_t uses);
    void EndWorkCycle() { workProgress = 0; }
    void ClearWorkMark() { workMark = 0; }
    void SetWorkZone(uint16_t zone) { workZone = zone; }
    void SetWorkSkill(uint8_t skill) { workSkill = skill; }
    // The automatic work the stage controller kept, taken up again with the tool it resumes with.
    void ResumeAutoWork(const AutoWork& saved, uint16_t tool);
    void SetAutoWorkStage(uint8_t stage) { autoMode = stage; }
    // Travel, ships and carriages.
    void ChooseMemoryPoint(uint8_t point) { chosenMemoryPoint = point; }
    void ClearPendingTeleport() { pendingTeleport = 0; }
    void SetTeleportFlag(uint8_t flag) { teleportFlag = flag; }
    void BoardShip(int32_t ship) { shipId = ship; }
    void BoardCarriage(int32_t carriage) { carriageId = carriage; }
    // Walking and encounters.
    void AddWalkedDistance(double pixels) { walkedDistance += pixels; }
    void ResetWalkedDistance() { walkedDistance = 0; }
    void MarkEncounterMissed() {
        if (encounterRetry == 0) encounterRetry = 1;
    }
    // A battle settles the encounter: no retry, the distance counts from here.
    void SettleEncounter() {
        encounterRetry = 0;
        walkedDistance = 0;
    }
    // The scene's own flags on entering it: the city event flag stays only in the four event cities.
    void EnterSceneFlags(int32_t scene);
    // A vital (current value by code) restored by the rest or the timed action, never above its maximum.
    void RestoreVital(int32_t code, int64_t value, int64_t maximum);
    // Skills and statuses.
    void PackSkillSlots();
    // A learnt art's level and proficiency: the first slot holding it, or every one.
    void SetSkillProgress(uint16_t skill, uint16_t level, int32_t experience, bool every);
    // An art the study hands over: into the first free slot, or (every) over each slot that holds it.
    void StoreStudiedSkill(uint16_t skill, uint16_t level, int32_t experience, bool every);
    void SetPoisonText(bool itemPoison, const std::string& text) { (itemPoison ? itemPoisonText : commonPoisonText) = text; }
    void ScaleSkillLevels(int64_t (*scale)(int64_t));
    void SetStatus(size_t status, int16_t value);
    // Every status but 17 (which only the server clears) ends.
    void ClearStatusesButSeventeen();
    bool StartPillTimer(size_t timer, uint32_t nowMs, int32_t seconds);  // false while it runs
    void StopPillTimer(size_t timer);
    void SetAutoEatMode(uint8_t mode) { autoEatMode = mode; }
    void SetInnerForceShare(uint8_t share) { innerForceShare = share; }
    void SetWaitingAnswer(bool waiting) { waitingAnswer = waiting; }
    void SetThirdTurn(uint8_t turn) { thirdTurn = turn; }
    void OpenMeridians() { meridiansOpened = 1; }
    void SetCreationBusy(bool busy) { creationBusy = busy; }
    // Life skills.
    void SetLifeSkillEntry(size_t slot, const LifeSkillEntry& entry);
    void SetLifeSkillProgress(size_t slot, uint16_t level, int32_t experience);
    // The learnt life skill of the group; false when it is not learnt.
    bool SetLearntLifeSkillProgress(uint8_t group, uint8_t skill, uint16_t level, int32_t experience);
    void SetLifeSkillTier1(size_t index, uint8_t level, int32_t experience);
    void ClearLifeSkillTier3();
    void SetLifeSkillTier3(size_t index, uint8_t level, int32_t experience);
    // Family: master, apprentices, partners, pregnancy.
    void SetMaster(int32_t masterIdValue, const std::string& masterNameText);
    // Expelled: no master any more; the name stays for the panel.
    void LeaveMaster() {
        masterId = 0;
        masterState = 0;
    }
    void ClearApprentices();
    void SetApprentice(size_t index, int32_t apprenticeId, const std::string& apprenticeName);
    void SetPartnerName(bool spouse, const std::string& text);
    void SetPregnancy(double start, double due) {
        pregnancyTime = start;
        dueTime = due;
    }
    void ClearDueTime() { dueTime = 0; }
    void SetPageBoy(bool hired) { pageBoy = hired; }
    void SetPageBoyHired(bool hired) { pageBoyHired = hired; }
    void AddNominationPoint() {
        if (nominationPoints < 255) ++nominationPoints;
    }
    void ClearNominationPoints() { nominationPoints = 0; }
    void BeginNomination() { nominating = 1; }
    void ClearNominating() { nominating = 0; }
    // Mercenaries and pets.
    void HireMercenary();  // the first free slot is taken
    void SetCurrentMercenary(uint8_t slot) { currentMercenary = slot; }
    // A mercenary slot 1..4 dismissed: the follower's number moves with the slots above it.
    void DismissMercenary(uint8_t slot);
    void SetMercenaryRecord(size_t slot, const MercenaryRecord& record);
    void SetCurrentPet(uint8_t slot) { currentPet = slot; }
    void SetPetRecord(size_t slot, const PetRecord& record);
    void TakeFreePet();  // the first free pet slot is taken and followed
    // The own horse as the horse message gives it.
    void SetHorse(uint8_t kind, const std::string& horseName, uint16_t stamina, uint16_t staminaMax, int32_t growth);
    void SetMountStamina(uint16_t stamina) { mountStamina = stamina; }
    void SetHorseValue(int32_t value) { horseValue = value; }
    // Battle-side events, contests and the horse race.
    void SetItemEffectActive(bool on) { itemEffectActive = on ? 1 : 0; }
    void StartTimedState(uint32_t nowMs, int32_t seconds);
    void SaveTimedValue(int32_t value) { savedTimedValue = value; }
    void EndTimedState();
    void LockBattlePosition() {
        serverStartedBattle = 1;
        battlePositionLock = 1;
    }
    void ClearStatusValues() { statusValues.fill(0); }
    void SetEventState(uint8_t state, uint32_t tick) {
        eventState = state;
        eventStateTime = tick;
    }
    void SetTagValue(uint16_t value) { tagValue = value; }
    // The two bytes of a headquarters-map cell, rows of 151 cells; RangeError outside the map.
    uint8_t* HeadquartersCell(uint8_t x, uint8_t y);
    void SetRaceRunner(size_t index, const RaceRunner& runner);
    void RestartRaceTrack() {
        raceStep = 1;
        raceAnimation = 0;
    }
    void SetRaceEnergy(uint8_t energy) { raceEnergy = energy; }
    void EnterRace(uint8_t lane);
    void SetSprinting(bool on) {
        sprinting = on;
        if (on) raceEnergy = 0;
    }
    void SetBattleTopEntry(size_t index, const std::string& text, uint16_t value);
    void SetTrueMartialValue(size_t index, uint16_t value);
    void SetContestValueA(uint16_t value) { ValueA = value; }
    void SetContestValueB(uint16_t value) { ValueB = value; }
    void SetKillValue(uint16_t value) { KillValue = value; }
    void SetContestTriple(uint16_t a, int16_t b, uint8_t c) {
        TripleA = a;
        TripleB = b;
        TripleC = c;
    }
    void SetContestQuad(int32_t a, uint8_t b, int32_t c) {
        QuadA = a;
        QuadB = b;
        QuadC = c;
    }
    void SetSlayingValue(uint16_t value) { SlayingValue = value; }
    void SetSlayingRank(bool sects, size_t index, uint16_t value, uint8_t sectCode, const std::string& rankName);
    // The once-per-stage lists of message 9.
    void ReadExchangeList(std::string_view list) { syncInfo.ReadExchangeList(list); }
    void ReadMallCatalogue(std::string_view list) { syncInfo.ReadMallCatalogue(list); }
    // Extended events and small state messages.
    void SetStateRecords(std::string_view block);  // a short block leaves the rest as it was
    void SetStuntPoints(std::string_view five);     // stunts 1..5, as many as the block holds
    // Every battle starts with an empty cell plan: marks of one battle must not show in the next.
    void ClearCellPlan() { std::fill(headquartersMap.begin(), headquartersMap.end(), uint8_t{0}); }
    // A new plan of the headquarters map starts empty, and the event state with it.
    void ClearHeadquartersPlan() {
        ClearCellPlan();
        eventState = 0;
        eventStateTime = 0;
    }
    void SetBattleCounter(uint16_t value) { battleCounter = value; }
    void SetEventWord(int32_t value) { eventWord = value; }
    void MarkEvent() { eventMark = 1; }
    void SetPanelWord(uint16_t value) { panelWord = value; }
    void SetPoints(int32_t value) { points = value; }
    void ClearStateFlag() { stateFlag = 0; }
    void SetDailyLogin(uint16_t state, uint16_t date) {
        DailyLoginState = state;
        DailyLoginDate = date;
    }
    void MarkDailyGiftShown() { DailyGiftShown = true; }
    void MarkMedicineBoxReceived() { medicineBoxReceived = 1; }
    void SetCombinationPartner(int32_t partner) { combinationPartner = partner; }
    void SetCooperation(uint8_t value) { cooperation = value; }
    void SetRapport(uint8_t value) { rapport = value; }
    void SetGuardianSmoke(bool on) { guardianSmoke = on ? 1 : 0; }
    void SetPortableBankSlot(int32_t slot) { ownSlotOf48012 = slot; }
    void SetMonthlyFee(bool on) { monthlyFee = on ? 1 : 0; }
    // 终身弟子: the lifelong NPC sect messages set and clear it; the sect manuals and the character panel read it.
    void SetLifeDisciple(bool member) { lifeDisciple = member ? 1 : 0; }
    void SetFeatureWord(uint16_t value) { featureWord = value; }
    void SetLotteryValue(int32_t value) { lotteryValue = value; }
    void SetSlotPrizeFlag(uint8_t flag) { slotPrizeFlag = flag; }
    void SetRoleValueB(int32_t value) { roleValueB = value; }
    void SetBankLock(uint8_t lock) { bankLock = lock; }
    void SetQuizEventFlag(uint8_t flag) { quizEventFlag = flag; }
    void SetCombatExperienceOverflow(uint8_t count) { combatExperienceOverflow = count; }
    // Combat experience with the units its 32-bit attribute cannot hold.
    int64_t GetTotalCombatExperience() const { return Attr(43) + int64_t{combatExperienceOverflow} * CombatOverflowUnit; }
    void SetChestKeyItem(uint16_t item) { chestKeyItem = item; }
    void ClearHammers() { destinyHammer = goldenHammer = 0; }
    void SetLabaReel(const std::array<uint16_t, 22>& reel) { labaReel = reel; }
    void SetTreasureReel(const std::array<ReelEntry, 22>& reel) { treasureReel = reel; }
    void SetKeyBoxReel(const std::array<ReelEntry, 18>& reel) { keyBoxReel = reel; }
    void EndTimedEffect() { timedEffect = {}; }
    // The battle start's preparation block and value go; the battle position flag is the start's own.
    void ClearBattlePreparation() {
        battlePreparation.fill(0);
        battlePreparationValue = 0;
    }
    void SetBattlePosition(bool on) { serverStartedBattle = on ? 1 : 0; }
    void SetMountKind(uint8_t kind) { mountKind = kind; }
    void SetRaceProgress(uint8_t step, bool mayMove) {
        raceStep = step;
        raceMayMove = mayMove;
    }
    void ClearWorkValue() { workValue = 0; }
    void SetTeleportDestination(uint8_t destination) { teleportDestination = destination; }
    // Live shortcut entries 0..7; an entry outside them changes nothing.
    void ResetShortcutEntry(int32_t entry);
    void BlankShortcutEntry(int32_t entry);        // item, value, uses and presence go; the link stays
    void ForgetShortcutEntryItem(int32_t entry);   // item, value, uses and page go; the presence mark stays
    void EmptyShortcutEntryItem(int32_t entry);    // item, value and uses go
    void PlaceOnShortcutEntry(int32_t entry, const ShortcutSlot& placed);  // on the current saved page
    void LinkShortcutEntryTool(int32_t entry, uint16_t bagSlot);
};
