#pragma once
// The own character: vitals and attributes by attribute code, the five bag pages, the nine equipment
// slots, the live shortcut page, the statuses and the skill tables. The server owns the truth: the role
// messages fill the record, the attribute setters change it, and the client-side rules read it before a
// request goes out.
//
// Edges to other game subsystems: the own character on the map (world/) mirrors a few values; the item
// table is read for kinds, weights and uses. What lives higher up (the options' saved shortcut pages,
// notices, the inventory window, battle state) is reached through RoleHooks, wired by app/.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Tzor_Man;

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

struct BagPage {
    static constexpr int32_t Slots = 515;
    std::array<InventorySlot, Slots> slots{};
    int32_t count = 0;   // occupied slots
    int32_t length = 0;  // one past the highest slot filled since the last packing
};

// What the role needs from layers above it; empty hooks mean "not there".
struct RoleHooks {
    // The options' saved shortcut pages (50 pages of 8 entries of ShortcutSlot::Bytes) and the current
    // page 1..50.
    std::function<std::vector<uint8_t>*()> savedShortcuts;
    std::function<int32_t()> currentShortcutPage;
    std::function<void(const std::string& text, int32_t colour)> notice;
    // The inventory window: shown, and hiding it (with its closing step).
    std::function<bool()> itemWindowShown;
    std::function<void()> hideItemWindow;
    std::function<bool()> inBattle;
    std::function<void()> markBattleChanged;
    // The client option that stores learning points in items automatically, and the use request.
    std::function<bool()> autoStoreLearningPoints;
    std::function<void(uint16_t item, uint16_t value, uint8_t uses)> sendUseItem;
    // Eating from the shortcut bar when essence runs low.
    std::function<void()> autoEat;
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

    static RoleHooks& Hooks();

    const std::string& GetName() const { return name; }
    void SetOwnId(int32_t ownId) { id = ownId; }
    // Sect, organisation and party live on the own player record; the role forwards them.
    uint16_t GetSect() const { return static_cast<uint16_t>(Attr(65)); }
    void SetSect(uint16_t v) { StoreAttr(65, v); }
    uint16_t GetOrganizationId() const { return static_cast<uint16_t>(Attr(70)); }
    void SetOrganizationId(uint16_t v) { StoreAttr(70, v); }
    uint16_t GetTeamId() const { return static_cast<uint16_t>(Attr(75)); }
    void SetTeamId(uint16_t v) { StoreAttr(75, v); }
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
    static void AddClampedInt(int32_t& field, int64_t change);
    static void AddClampedWord(uint16_t& field, int64_t change);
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
    void RestoreVitals();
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

    uint16_t GetMaxLoad() const;
    int32_t GetCarriedWeight() const;
    int32_t CountCarriedItems(bool skipFifth) const;
    int32_t CountAllItems() const;
    int32_t CountBagItemsExceptFifth() const;
    int32_t CountItemSlots(uint16_t item) const;
    int32_t CountNormalItemSlots(uint16_t item) const;
    int32_t CountMatchingItems(uint16_t item, uint16_t value, uint8_t uses) const;
    int32_t CountItemsWithUses(uint16_t item, uint8_t uses) const;
    uint8_t GetFifthBagItemUses(uint16_t item) const;
    bool IsItem40333Ready() const;
    int32_t GetWearLevel(uint16_t item) const;
    uint16_t GetSkillLevel(uint16_t skill) const;
    void PackBagPages();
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
    // Removes the saved and live shortcut entries of a bag slot.
    void UnlinkSlotShortcuts(uint16_t item, uint16_t value, uint16_t slot, uint8_t uses);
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
    // Warning 1..5 shows the item's name and " 快要损坏" (colour 1); the worn item takes the new uses.
    void SetEquipmentUses(uint16_t item, uint16_t value, uint8_t uses, uint8_t warning);
    // The learnt martial arts from 8-byte entries (u16 art, u16 level, i32 experience); at most 50, a
    // partial tail ignored.
    void ReadMartialArtsList(std::string_view body);
    // Every skill-group and learnt-skill level times a/b (rounded down), progress cleared; skills that
    // reach 0 are forgotten and equipped skills no longer held are taken off.
    void ScaleSkills(int32_t a, int32_t b);
    // Links the bag slot to the first free entry of the live shortcut page (state 20); false when the
    // page is full or the slot empty.
    bool PutItemOnShortcutBar(int32_t page, int32_t slot);

    // ---- what other subsystems read or set ----
    bool HasBeltItems() const;
    void SettleOnSceneEntry() {}
    // When the new scene is ready: the work mark goes, and the value capped on scene change is cleared
    // (capping byte 1) or cut to 750 (capping byte 0).
    void SettleOnSceneReady();

    int32_t id = 0;
    std::string name;
    // A teleport waiting for its request (0: none): the teleport requests 153/33 and 153/34 carry it.
    uint8_t pendingTeleport = 0;
    // The game-master mode flag of the entry message's tail: the game-master keys act only while it is
    // set, and the server checks every game-master request again.
    uint8_t gameMaster = 0;
    // Values the server's extended events set on the own character.
    std::array<uint8_t, 450> stateRecords{};  // 50 records of 9 bytes
    uint16_t battleCounter = 0;
    int32_t eventWord = 0;
    uint8_t eventMark = 0;
    uint16_t panelWord = 0;
    std::array<uint8_t, 5> stuntPoints{};  // stunts 1..5
    int32_t points = 0;
    uint16_t transport = 0;  // 0 none
    int32_t shipId = 0;      // 0 not on a ship
    int32_t carriageId = 0;  // 0 not on a scheduled carriage
    int32_t internalEnergy = 0;
    bool paralysed = false;
    bool sealed = false;
    int32_t unconscious = 0;
    bool waitingAnswer = false;
    uint8_t workValue = 0;
    std::array<uint16_t, 2> leapEntries{};
    std::array<uint16_t, 7> beltItems{};  // item numbers, 0 = empty
    int32_t markedValue = 0;
    uint8_t stateFlag = 0;
    uint8_t workMark = 0;
    uint8_t autoWorkMode = 0;  // automatic work: 0 off, 1 materials, 2 tool
    // The automatic work with a tool at a target: its kind, stage and values, the target's map point
    // and the current tool. The stage controller keeps a copy to take the work up again.
    struct AutoWork {
        uint8_t kind = 0, stage = 0, byte = 0;
        uint16_t x = 0, y = 0, word = 0;
        int32_t value = 0;
        uint16_t tool = 0;
        bool operator==(const AutoWork&) const = default;
    };
    AutoWork autoWork;
    float cappedValue = 0;
    uint8_t cappingByte = 0;
    uint8_t cityEventFlag = 0;
    std::array<uint8_t, 3> aspectFlags{};

    // The record.
    std::array<int64_t, 256> attrs{};  // by attribute code, within each code's width
    std::array<int16_t, StatusCount> statuses{};
    std::array<SkillSlot, SkillSlots> skills{};
    std::array<BagPage, Pages> pages{};
    std::array<EquipmentSlot, 10> equipment{};  // 1..9
    std::array<ShortcutSlot, 8> shortcuts{};
    int32_t totalCount = 0;
    uint8_t lastPage = 0;
    std::array<uint8_t, 8> onlineRecord{};
    uint32_t lastStatsWord = 0;
    uint8_t statusFlag6 = 0;
    uint8_t message30Byte = 0;
    double message30Date = 0;
    // The tail of the entry message.
    uint8_t orgBattleScheduleOpen = 0;
    uint32_t assistantEnabled = 0;
    uint32_t stageLevelValue = 0;
    uint16_t qrTopUp = 0;
    uint8_t combatExperienceOverflow = 0;
    // Pets: the current slot 1..5 (0 none) and the kinds of the five pet records.
    uint8_t currentPet = 0;
    std::array<uint16_t, 5> petKinds{};
    uint32_t lastLearningStore = 0;
    uint8_t autoEatMode = 0;  // 1 and 2 eat from the shortcut bar when essence runs low
    uint8_t autoEatSkip = 0;
    uint32_t quotaStart = 0;
    int32_t quotaCount = 0;
    int32_t ownSlotOf48012 = -1;  // the page-3 gap a 48012/48015 went into

private:
    void FillBag(std::string_view& rest, bool countLetters);
    void ReadStatsBlock(std::string_view block, bool setQi);
    void MirrorToOwnCharacter(bool setQi);
    Tzor_Man* Own() const;
    void MarkBattleChanged();
    void StoreLearningPoints(int64_t points);
    void MoveShortcutLinks(uint16_t item, uint16_t value, uint16_t newIndex, uint16_t oldIndex, uint8_t uses);
};
