// The own role's shared questions: the scene check before an item use, the famous places, counts, uses
// by number, the bag sort, the automatic practice potions, special equipment, life skills, money and the
// attribute weapon records.
#include "base/gbk.h"
#include "platform/codepage.h"
#include "player/attribute_weapon_tables.h"
#include "player/bag_fixture.h"
#include "player/role_lookups.h"

namespace {

// Puts the own role's lookup functions through their cases on a bag fixture and reads the results
// from return values, role fields, captured notices and sent requests. PutSlots lays out a bag
// page by hand and Items reads its order back. The hooks, the practice potion settings and the
// second attribute weapon table are reached through global accessors, so TearDown resets them and
// the next test does not inherit them. The potion tests add shortcut pages of their own, which
// have to be filled before they are wired to the hooks.
struct RoleLookups : BagFixture {
    void TearDown() override {
        TheOwnRoleHooks() = OwnRoleHooks{};
        ThePracticePotionAuto() = PracticePotionAuto{};
        TheAttributeWeapons().second.Clear();
    }
    // Writes from slot 0 and sets the page's length to the number of slots given, so an empty list
    // gives length 0. Slots past the new length keep their old contents, and the page's count is
    // not touched.
    void PutSlots(int32_t page, std::initializer_list<InventorySlot> slots) {
        BagPage& p = role->Page(page);
        size_t i = 0;
        for (const InventorySlot& s : slots) p.slots[i++] = s;
        p.length = static_cast<int32_t>(i);
    }
    // Empty slots inside the length come back as 0, so a test can see where the gaps ended up.
    std::vector<uint16_t> Items(int32_t page) const {
        std::vector<uint16_t> out;
        const BagPage& p = role->Page(page);
        for (int32_t i = 0; i < p.length; ++i) out.push_back(p.slots[static_cast<size_t>(i)].item);
        return out;
    }
};

TEST_F(RoleLookups, TheSceneCheckRefusesWithTheFirstFailingStep) {
    struct Case {
        const char* name;
        ItemSceneFacts facts;
        int32_t carriage, ship;
        uint16_t goods;  // put on page 3
        const char* notice;  // nullptr: allowed; "": refused without a notice of its own
    };
    const auto member = [](bool leader, bool battle, bool horse) {
        ItemSceneFacts f;
        f.map = 1000;
        f.inGroup = true;
        f.groupLeader = leader;
        f.inBattle = battle;
        f.hasHorse = horse;
        return f;
    };
    // The case built on this also sets a cart, a ship and escort goods. Many later steps would
    // refuse as well, so the map's notice proves the order of the checks.
    ItemSceneFacts refusedMap = member(false, true, true);
    refusedMap.map = 12100;
    // Being called at all fails the test, which shows that a refused map ends the check before the
    // scene is asked.
    refusedMap.sceneNotice = [] {
        ADD_FAILURE() << "the scene notice is asked after the map list";
        return true;
    };
    ItemSceneFacts sceneSays = member(true, false, false);
    // True means the scene has refused and given its own notice, so the check must refuse without
    // adding one.
    sceneSays.sceneNotice = [] { return true; };
    ItemSceneFacts alone;
    alone.map = 1000;
    ItemSceneFacts aloneInBattle = alone, aloneWithHorse = alone;
    aloneInBattle.inBattle = true;
    aloneWithHorse.hasHorse = true;
    const Case cases[] = {
        {"a refused map comes first", refusedMap, 1, 1, 47001, "此场景无法使用此物品"},
        {"the scene's own notice", sceneSays, 0, 0, 0, ""},
        {"on a scheduled cart", alone, 5, 0, 0, "坐马车时无法使用此物品"},
        {"aboard a ship", alone, 0, 3, 0, "坐船时无法使用此物品"},
        {"a member who does not lead, even in battle", member(false, true, false), 0, 0, 0, "队员无法使用此物品"},
        {"a leader skips the battle and horse checks", member(true, true, true), 0, 0, 0, nullptr},
        {"alone in battle", aloneInBattle, 0, 0, 0, "战斗中无法使用此物品"},
        {"alone with a horse", aloneWithHorse, 0, 0, 0, "带马时无法使用此物品"},
        {"escort goods anywhere in the bag", alone, 0, 0, 47001, "运镖时无法使用此物品"},
        {"escort goods at the end of a passenger range", alone, 0, 0, 51320, "运镖时无法使用此物品"},
        {"nothing in the way", alone, 0, 0, 0, nullptr},
        {"a map just outside a refused range", [] { ItemSceneFacts f; f.map = 12201; return f; }(), 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        role->carriageId = c.carriage;
        role->shipId = c.ship;
        // Cuts the page to length 0, so goods from the case before cannot refuse this one.
        PutSlots(3, {});
        // The goods lie behind an empty slot, so a search that stopped at the first gap would miss
        // them.
        if (c.goods) PutSlots(3, {InventorySlot{}, InventorySlot{c.goods, 0, 1}});
        // Refusal is expected for the empty text as well; only a null notice means the use is
        // allowed.
        EXPECT_EQ(UseItemInScene(*role, c.facts), c.notice == nullptr);
        if (c.notice == nullptr || *c.notice == '\0') EXPECT_TRUE(notices.empty());
        else EXPECT_EQ(notices, std::vector<std::string>{platform::Utf8ToGbk(c.notice)});
    }
}

TEST_F(RoleLookups, PlacesAreFoundByExactNameFromOne) {
    EXPECT_EQ(FindPlaceIndex("光明顶"_gbk), 59);
    EXPECT_EQ(FindPlaceIndex("比武场"_gbk), 1);
    EXPECT_EQ(FindPlaceIndex("五毒城"_gbk), 75);
    // A mere beginning of a listed name does not match, and 0 is the answer for not found, which
    // is why the places are numbered from 1.
    EXPECT_EQ(FindPlaceIndex("光明"_gbk), 0);
    EXPECT_EQ(FindPlaceIndex(""), 0);
    // This name is in the list more than once: element 72 would be number 73, yet the search above
    // answers 59, so the first match wins.
    EXPECT_EQ(FamousPlaceNames()[72], "光明顶"_gbk);
}

TEST_F(RoleLookups, ItemCountsOnlySlotsLinkedToTheShortcutBar) {
    // page 3 (kind 30): linked with the value and uses, linked with other uses, unlinked, linked
    PutSlots(3, {{40001, 7, 3, 1, 20}, {40001, 7, 4, 1, 20}, {40001, 7, 3, 1, 0}, {40001, 7, 3, 1, 20 | 0x80}});
    EXPECT_EQ(role->CountItemInBags(40001), 3);
}

TEST_F(RoleLookups, SortPutsItemsInRisingOrderAndEmptyOrLockedSlotsBehind) {
    PutSlots(3, {{300, 1, 1}, {0}, {200, 2, 2}});
    // The locked item has a number above the others and stands first, so it has to travel the
    // whole page to end up last.
    PutSlots(4, {{500, 0, 0, 1, 17}, {0}, {90}, {400}});
    PutSlots(5, {{900}, {100}});
    SortBagPages(*role);
    EXPECT_EQ(Items(3), (std::vector<uint16_t>{200, 300, 0}));
    EXPECT_EQ(role->Page(3).slots[0].value, 2);  // the whole slot moves
    EXPECT_EQ(role->Page(3).slots[0].uses, 2);
    // Among the slots left behind, the empty one comes before the locked one, although the locked
    // one stood first.
    EXPECT_EQ(Items(4), (std::vector<uint16_t>{90, 400, 0, 500}));  // the locked one and the gap both behind
    EXPECT_EQ(role->Page(4).slots[3].state, 17);
    EXPECT_EQ(Items(5), (std::vector<uint16_t>{900, 100}));  // the fifth page is not sorted
}

// Shortcut pages the potion search turns through: page n shows its entries on the live page.
struct PotionPages : RoleLookups {
    std::vector<std::array<uint16_t, 8>> pages;
    size_t shown = 0;
    int32_t turns = 0;
    // Overwrites all eight live entries, giving each the value 100 plus its index and 9 uses.
    // Nothing is copied back into pages, so a change to a live entry is lost once the page is
    // turned.
    void Show(size_t page) {
        shown = page;
        for (size_t e = 0; e < 8; ++e) role->shortcuts[e] = {pages[page][e], static_cast<uint16_t>(100 + e), 9};
    }
    // Call this after filling pages: Show(0) reads the first page at once, and the turn divides by
    // the number of pages.
    void Wire() {
        OwnRoleHooks& h = TheOwnRoleHooks();
        h.shortcutPageCount = [this] { return static_cast<int32_t>(pages.size()); };
        h.nextShortcutPage = [this] {
            ++turns;
            // Wraps from the last page to the first, so the search can go on turning without
            // running off the list.
            Show((shown + 1) % pages.size());
        };
        Show(0);
    }
};

TEST_F(PotionPages, NoPotionOnAnyPageStopsTheAutomaticUseOnce) {
    // None of the three pages holds a potion, so the search turns 3 + 1 = 4 times, going through
    // pages 1, 2, 0 and 1.
    pages = {{16013}, {}, {40001}};
    Wire();
    ThePracticePotionAuto().practice = 1;
    UsePracticePotion(*role, 5000);
    // Switching the setting off is what keeps the stop notice from coming again at each later
    // step.
    EXPECT_EQ(ThePracticePotionAuto().practice, 0);
    EXPECT_EQ(notices, std::vector<std::string>{"停止,自动使用「练功丹」"_gbk});
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(role->pillTimers[1].running, 0);
    EXPECT_EQ(turns, 4);  // page count + 1 passes, each turning on
}

TEST_F(PotionPages, APotionOnThePageShownIsUsedAtOnceAndTheTimerRuns) {
    // Both potions lie on the shown page, and the other one comes first, so the search has to
    // match the item and not just take any potion.
    pages = {{0, 0, PracticePotion, ForcePracticePotion}, {PracticePotion}};
    Wire();
    ThePracticePotionAuto() = {1, 1};
    UseForcePracticePotion(*role, 5000);
    EXPECT_EQ(turns, 0);
    EXPECT_EQ(Joined(), "use 28204 9");  // the entry's uses go in the request's last field
    // Only the used entry is emptied; the other potion beside it stays.
    EXPECT_EQ(role->shortcuts[3].item, 0);
    EXPECT_EQ(role->shortcuts[2].item, PracticePotion);
    // The force potion runs on timer 2, while the plain practice potion has timer 1.
    const KTime& t = role->pillTimers[2];
    EXPECT_EQ(t.running, 1);
    // The start is the time handed in by the caller, in milliseconds, while the duration is kept
    // in seconds.
    EXPECT_EQ(t.startMs, 5000u);
    EXPECT_EQ(t.durationS, 7200);
    EXPECT_EQ(notices, std::vector<std::string>{"「内力练功丹」药效开始"_gbk});
    EXPECT_EQ(ThePracticePotionAuto().force, 1);
}

TEST_F(PotionPages, APotionOnALaterPageIsFoundByTurningAndOnlyInTheCaves) {
    pages = {{16013}, {}, {0, PracticePotion}};
    Wire();
    ThePracticePotionAuto().practice = 1;
    StepAutomaticPracticePotions(*role, 1000, 5000);  // outside the caves: nothing
    EXPECT_TRUE(sent.empty());
    StepAutomaticPracticePotions(*role, 13185, 5000);
    // The potion is on the third page, so two turns from the first one reach it and the search
    // stops there.
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(Joined(), "use 28203 9");
    // The timer started at 5000 ms and lasts 7200 s, so at 6000 ms just one second of it has
    // passed.
    StepAutomaticPracticePotions(*role, 13000, 6000);  // the timer runs: no second use
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(RoleLookups, SpecialEquipmentListsAndTheItemActionPayload) {
    // Neighbouring numbers such as 11077 and 11078 are paired to pin down where the special items
    // end; 0, an empty slot, is not special.
    const std::pair<uint16_t, bool> cases[] = {{0, false},     {12020, true},  {12847, true}, {11068, true},
                                               {11077, true},  {11078, false}, {27125, true}, {27126, false},
                                               {20048, true},  {20047, false}, {18838, true}, {11022, false}};
    for (auto [item, special] : cases) EXPECT_EQ(IsSpecialEquipment(item), special) << item;
    EXPECT_TRUE(Tzor_Role::IsContestRestrictedItem(12847));  // the show lists are shared with the contest rules
    // The 11 takes two bytes and the last number four, both low byte first, with the single byte
    // 0xAB between them. The length 7 must be given because the text contains a zero byte that
    // would otherwise end it.
    EXPECT_EQ(ItemActionPayload(11, 0xAB, 0x01020304), std::string("\x0B\x00\xAB\x04\x03\x02\x01", 7));
    // The action's item byte is the record's byte at 173 (the fixture's records carry 10 there).
    EXPECT_EQ(ItemActionByte(45001), 10);
    EXPECT_EQ(ItemActionByte(1), 0) << "an item the table does not know";
}

TEST_F(RoleLookups, ContestValuesComeBackOnceFromTheCopiesTakenAtItsStart) {
    // These copies are global and TearDown does not clear them, so the test empties them itself
    // before relying on nothing being saved.
    TheSavedBattleValues() = SavedBattleValues{};
    const auto set = [&](std::array<int64_t, 4> v) {
        for (size_t i = 0; i < 4; ++i) role->StoreAttr(ContestKeptValueCodes[i], v[i]);
    };
    const auto values = [&] {
        std::array<int64_t, 4> v{};
        for (size_t i = 0; i < 4; ++i) v[i] = role->Attr(ContestKeptValueCodes[i]);
        return v;
    };
    set({300, 200, 100, 50});
    RestoreBattleValues(*role);  // nothing saved: the values stand
    EXPECT_EQ(values(), (std::array<int64_t, 4>{300, 200, 100, 50}));
    SaveBattleValues(*role);
    set({1, 2, 3, 4});
    RestoreBattleValues(*role);
    EXPECT_EQ(values(), (std::array<int64_t, 4>{300, 200, 100, 50}));
    set({1, 2, 3, 4});
    RestoreBattleValues(*role);  // the copies were used up
    EXPECT_EQ(values(), (std::array<int64_t, 4>{1, 2, 3, 4}));
}

TEST_F(RoleLookups, LifeSkillsUltimatePointsAndMoney) {
    role->lifeSkills[0] = {3, 5, 0};
    role->lifeSkills[1] = {4, 5, 40};
    EXPECT_EQ(GetLifeSkillValue(*role, 3, 5), 0);
    // The 0 stands for any first number. The value search passes over entry 0, whose value is 0,
    // and answers 40 from entry 1, whereas the entry search below stops at entry 0.
    EXPECT_EQ(GetLifeSkillValue(*role, 0, 5), 40);
    EXPECT_EQ(GetLifeSkillValue(*role, 4, 5), 40);
    EXPECT_EQ(GetLifeSkillValue(*role, 0, 6), 0);
    EXPECT_EQ(FindLifeSkillEntry(*role, 0, 5), 0);
    EXPECT_EQ(FindLifeSkillEntry(*role, 4, 5), 1);
    // Index 0 is a valid entry, so a failed search needs an answer of its own.
    EXPECT_EQ(FindLifeSkillEntry(*role, 7, 5), NoLifeSkillEntry);

    role->stuntPoints = {250, 250, 250, 250, 250};
    EXPECT_EQ(SumUltimateSkillPoints(*role), 1250);

    role->StoreAttr(60, 1'500'000'000);
    // Each unit of the second argument adds 2,000,000,000: 1.5 billion + 2 x 2 billion = 5.5
    // billion, which no longer fits in 32 bits.
    EXPECT_EQ(GetTotalMoney(*role, 2), 5'500'000'000);
    role->StoreAttr(60, 4'000'000'000);
    // The LL makes the product 64 bits wide; 255 x 2,000,000,000 would overflow an int.
    EXPECT_EQ(GetTotalMoney(*role, 255), 4'000'000'000 + 255 * 2'000'000'000LL);
}

TEST_F(RoleLookups, TheBurstQuestionFollowsTheHeldWeaponsRecord) {
    // Builds a 25-byte record with two-byte fields low byte first: serial at 0, item at 6, art at
    // 23. The two kinds are single bytes at 9 and 11, and the rest stays zero.
    const auto record = [](uint16_t serial, uint16_t item, uint8_t kind1, uint8_t kind2, uint16_t art) {
        std::string r(25, '\0');
        r[0] = static_cast<char>(serial & 0xFF), r[1] = static_cast<char>(serial >> 8);
        r[6] = static_cast<char>(item & 0xFF), r[7] = static_cast<char>(item >> 8);
        r[9] = static_cast<char>(kind1), r[11] = static_cast<char>(kind2);
        r[23] = static_cast<char>(art & 0xFF), r[24] = static_cast<char>(art >> 8);
        return r;
    };
    AttributeWeaponTable& t = TheAttributeWeapons().second;
    t.MutableRecord(1) = record(77, 18120, 3, 4, 0);     // another serial of the same item
    t.MutableRecord(2) = record(88, 18120, 2, 11, 0);    // burst, no art yet
    t.MutableRecord(3) = record(99, 18121, 11, 0, 1301);  // burst, art set
    t.MutableRecord(25) = record(55, 18122, 11, 0, 0);    // another player's, beyond the own 20
    // Four records are set, but the one at 25 lies past the own range and is not counted.
    EXPECT_EQ(CountWeaponRecords(), 3);
    // The slot's value holds the weapon's serial. Records 1 and 2 share item 18120, so only serial
    // 88 leads to the burst record, where kind 11 stands in the second place.
    role->equipment[6] = {18120, 88, 1};
    EXPECT_EQ(BurstWeaponToAsk(*role), std::optional<uint16_t>(88));
    role->equipment[6] = {18121, 99, 1};
    EXPECT_EQ(BurstWeaponToAsk(*role), std::nullopt);
    role->equipment[6] = {18120, 77, 1};
    EXPECT_EQ(BurstWeaponToAsk(*role), std::nullopt);
    role->equipment[6] = {18123, 5, 1};  // no record
    EXPECT_EQ(BurstWeaponToAsk(*role), std::nullopt);
}

}  // namespace
