// Wear, decay and durability on the role's copy of the bag.
#include "base/errors.h"
#include "base/gbk.h"
#include "player/bag_fixture.h"
#include "player/item_wear.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_manmanager.h"

namespace {

// Fixture that adds an own character, a ground list and a few item records to the bag. Tests fill
// slots with Put, run one tick or durability change directly, and read the role's slots and the
// notices.
struct Wear : BagFixture {
    // The own character on the map, and the ground list that holds what it drops.
    Made<Tzor_ManManager> men;
    Made<Tzor_GdItemManager> ground;
    Tzor_Man* own = nullptr;

    void SetUp() override {
        BagFixture::SetUp();
        Item(47001, 30);  // parcel escort
        Item(47150, 30);  // bodyguard escort, its own range
        Item(57001, 30);  // never wears on page 3
        Item(51019, 40, 0, 1, 0, [](std::string& r) {  // an escorted person, described by a notice
            const std::string text = "护送的人"_gbk;
            // The description is stored as a length byte followed by the text. The four characters
            // take 8 bytes in GBK, so the byte holds 8; replacing exactly as many bytes as the
            // text has keeps the later fields in place.
            r[itemrec::Description] = static_cast<char>(text.size());
            r.replace(itemrec::Description + 1, text.size(), text);
            bytes::SetLE(r, itemrec::Icon, 1, 2);
        });
        men->ownId = 7;
        own = men->GetMan(men->AddMan(7));
        own->SetX(500);
        own->SetY(500);
    }
    void TearDown() override {
        TheItemWearHooks() = ItemWearHooks{};
        BagFixture::TearDown();
    }
    // Writes the slot without any server message and keeps the page's bookkeeping in step: length
    // is the highest slot used plus one, so slot 2 on an empty page gives 3. The slot should be
    // empty, since an occupied one would be counted twice.
    InventorySlot& Put(int32_t page, int32_t slot, uint16_t item, uint8_t uses, uint8_t state = 0) {
        BagPage& p = role->Page(page);
        p.slots[static_cast<size_t>(slot)] = {item, 0, uses, 1, state};
        ++p.count;
        ++role->totalCount;
        p.length = std::max(p.length, slot + 1);
        return p.slots[static_cast<size_t>(slot)];
    }
    std::vector<std::string> Utf8Notices() const {
        std::vector<std::string> out;
        for (const std::string& n : notices) out.push_back(GbkToUtf8(n));
        return out;
    }
};

TEST_F(Wear, TheWearTickTakesOneUseOffThePagesItemsByState) {
    struct Case {
        const char* name;
        uint16_t item;
        uint8_t uses, state;
        int32_t usesAfter;  // -1: the slot is emptied
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"never wears", 54005, 200, 0, 200, {}},
        {"one use less", 54005, 5, 0, 4, {}},
        {"state 21 wears like 0", 54005, 5, 21, 4, {}},
        {"last use ends it", 54005, 1, 0, -1, {"i54005损坏"}},
        {"state 16 with one use ends, its state cleared", 54005, 1, 16, -1, {"i54005损坏"}},
        {"state 16 with more keeps the rest", 54005, 3, 16, 2, {}},
        {"a parcel tells only the failed escort", 47001, 1, 0, -1, {"代送镖局包裹失败！"}},
        {"a bodyguard's cargo", 47150, 1, 0, -1, {"保镖失败！"}},
        {"an exempt book", 57001, 5, 0, 5, {}},
        {"a tool's kind never wears", 45001, 5, 0, 5, {}},
        {"another state waits", 54005, 5, 3, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case, because an emptied slot stays inside the page's length and
        // would show up in the next case.
        role->Page(3) = BagPage{};
        notices.clear();
        Put(3, 2, c.item, c.uses, c.state);
        WearTick(*role);
        const InventorySlot& s = role->Page(3).slots[2];
        if (c.usesAfter < 0) {
            EXPECT_EQ(s.item, 0);
            EXPECT_EQ(s.state, 0);
            EXPECT_EQ(role->Page(3).count, 0);
        } else {
            EXPECT_EQ(s.uses, c.usesAfter);
        }
        EXPECT_EQ(role->Page(3).length, 3) << "the wear tick leaves emptied slots where they are";
        EXPECT_EQ(Utf8Notices(), c.notes);
    }
}

TEST_F(Wear, LinkedAndDroppedSlotsTakeTheirCopiesWithThem) {
    // State 20 goes with a shortcut entry for the same item. This is the last use, so the tick has
    // to clear both the slot and the entry.
    Put(3, 0, 54005, 1, 20);
    role->shortcuts[3] = {54005, 0, 1, 1, 0, 0, 1};
    Put(3, 1, 40001, 4);
    // Dropped: its copy lies on the ground until the server answers; another one lies there already.
    role->DropItem(3, 1);
    // The same item with the same uses as the dropped copy, so the tick has to tell the two apart
    // by more than item number.
    ground->AddItem(40001, 0, 4, 600, 600);
    ASSERT_EQ(ground->Count(), 2);
    WearTick(*role);
    EXPECT_EQ(role->shortcuts[3].item, 0) << "the entry with one use goes with its slot";
    EXPECT_EQ(role->Page(3).slots[0].item, 0);
    EXPECT_EQ(role->Page(3).slots[1].uses, 3);
    EXPECT_EQ(role->Page(3).slots[1].state, 0);
    // Only the dropped copy went from the ground.
    ASSERT_EQ(ground->Count(), 1);
    // Removed entries can remain in the list as item 0, so they are skipped; the one left must be
    // the copy that was simply lying there.
    for (const Tzor_GroundItem& g : ground->Items())
        if (g.item != 0) { EXPECT_EQ(g.state, Tzor_GroundItem::Lying); }
}

TEST_F(Wear, ASlotWithNoUsesLeftStopsTheTickThere) {
    Put(3, 0, 54005, 5);
    Put(3, 1, 40001, 0);
    Put(3, 2, 54005, 5);
    // The tick works slot by slot and undoes nothing when it throws: slot 0 has already gone from
    // 5 to 4, while slot 2 is never reached.
    EXPECT_THROW(WearTick(*role), RangeError);
    EXPECT_EQ(role->Page(3).slots[0].uses, 4);
    EXPECT_EQ(role->Page(3).slots[2].uses, 5);
}

TEST_F(Wear, AnEscortedPersonWearsInAnyStateAndIsAnnounced) {
    // State 3 makes an item on page 3 wait, but on page 5 it wears all the same: 51019 loses its
    // last use and 50060 goes from 2 to 1. The second notice is the description written in SetUp.
    Put(5, 0, 51019, 1, 3);
    Put(5, 1, 50060, 2, 3);
    WearTick(*role);
    EXPECT_EQ(role->Page(5).slots[0].item, 0);
    EXPECT_EQ(role->Page(5).slots[1].uses, 1);
    EXPECT_EQ(Utf8Notices(), (std::vector<std::string>{"保护雇主失败！", "护送的人"}));
}

TEST_F(Wear, DecayRemovesWhatRunsOutThenPacksAndTiresTheMount) {
    struct Case {
        uint8_t uses;
        int64_t units;
        int32_t usesAfter;  // -1 removed
    };
    // 3 less 3 leaves nothing and removes the item, and 4 less 3 leaves 1. Negative units take
    // nothing off, and 200 uses stay at 200 even against 250 units.
    for (const Case& c : {Case{3, 3, -1}, Case{4, 3, 1}, Case{4, -2, 4}, Case{200, 250, 200}}) {
        SCOPED_TRACE(std::to_string(c.uses) + " less " + std::to_string(c.units));
        role->Page(4) = BagPage{};
        notices.clear();
        Put(4, 0, 34001, c.uses);
        // A neighbour that outlasts the first case: 9 less 3 leaves 6, and it moves to slot 0 once
        // the item before it is gone.
        Put(4, 1, 34001, 9, 0);
        own->SetHorse(1);
        role->mountGrowth = 100;
        DecayTick(*role, c.units);
        const BagPage& p = role->Page(4);
        if (c.usesAfter < 0) {
            EXPECT_EQ(p.slots[0].uses, 9 - c.units) << "packed: the survivor moved up";
            EXPECT_EQ(p.length, 1);
            EXPECT_EQ(Utf8Notices(), std::vector<std::string>{"i34001腐坏"});
        } else {
            EXPECT_EQ(p.slots[0].uses, c.usesAfter);
        }
        // The mount loses 4 per tick in every case, whether the units are 3, -2 or 250.
        EXPECT_EQ(role->mountGrowth, 96);
    }
    own->RemoveHorse();
    DecayTick(*role, 1);
    EXPECT_EQ(role->mountGrowth, 96) << "no mount out: its condition stays";
}

TEST_F(Wear, DurabilityFindsTheWornItemOrTheBagCopyAndBreaksIt) {
    bool battle = false;
    int rebuilt = 0;
    host.inBattle = [&] { return battle; };
    host.rebuildBattleSkills = [&] { ++rebuilt; };
    captured.chatLines.clear();
    role->equipment[6] = {11001, 2, 9, 0};
    // The arguments after the item are its value, the new uses and the uses it had before: the
    // worn sword goes from 9 to 3 and gets the warning.
    ApplyDurability(*role, 11001, 2, 3, 9);
    EXPECT_EQ(role->equipment[6].uses, 3);
    EXPECT_EQ(Utf8Notices(), std::vector<std::string>{"i11001 快要损坏"});
    EXPECT_EQ(captured.colours.back(), 1);

    // An equip request still pending: the copy in the bag (state 2) takes it.
    notices.clear();
    role->equipment[6].state = 18;
    role->equipment[6].uses = 3;
    // Put stores a value of 0, so it is set to 2 here to match the item being changed. The bag
    // copy then goes to 7 while the worn one keeps its 3.
    Put(1, 4, 11001, 3, 2).value = 2;
    ApplyDurability(*role, 11001, 2, 7, 3);
    EXPECT_EQ(role->equipment[6].uses, 3);
    EXPECT_EQ(role->Page(1).slots[4].uses, 7);

    // Broken in battle.
    notices.clear();
    captured.chatLines.clear();
    battle = true;
    // State 0 again, so the change goes to the worn piece even though the bag copy also has value
    // 2 and 7 uses.
    role->equipment[6] = {11001, 2, 7, 0};
    own->SetWornItem(6, 11001, 2, 7);
    ApplyDurability(*role, 11001, 2, 0, 7);
    EXPECT_EQ(role->equipment[6].item, 0);
    EXPECT_EQ(Utf8Notices(), std::vector<std::string>{"!$*!i11001损坏"});
    EXPECT_EQ(GbkToUtf8(captured.chatLines.back()), "i11001 在战斗中损坏");
    EXPECT_EQ(own->looks[2], 0) << "the own character no longer shows the broken weapon";
    // The count covers all three calls, so the two changes made outside battle did not rebuild the
    // skills.
    EXPECT_EQ(rebuilt, 1);
}

}  // namespace
