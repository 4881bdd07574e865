// The item, NPC and start-up tables read from files the fixture writers make.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "devserver/practice_scene.h"
#include "player/effect_tables.h"
#include "player/npc_data.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/table_writer.h"
#include "support/tempdir.h"
#include "text/display.h"
#include "platform/msgbox.h"
#include "platform/codepage.h"
#include <fstream>

namespace {

// Writes item, NPC, effect, login and map-point files with the fixture writers, loads them through
// the real tables and checks the rows, lookups and refusals that result. Item and NPC files are
// scrambled with one shared key, which writer and loader must both use. Items are indexed after
// loading, and lookups by number rely on that index. Later tests drive the timed effects with
// clock values passed in by hand, so no test waits. Message boxes are caught by a hook that must
// be removed again before its target goes away.
constexpr uint32_t Key = 0x12345678;

fixtures::ItemSpec Item(uint16_t number, std::string name, uint8_t kind = 20) {
    fixtures::ItemSpec s;
    s.number = number;
    s.name = std::move(name);
    s.kind = kind;
    // The fixed non-zero numbers let a load test notice a field read from the wrong offset.
    s.price = 123456;
    s.icon = 777;
    s.weight = 9;
    s.usesMax = 40;
    s.description = "a description long enough to be reversed in part";
    return s;
}

struct ItemTableLoad : ::testing::Test {
    TempDir dir;
    Made<Tzor_ItemTable> table;
    void Load() {
        table->LoadItemTable(dir.path(), Key);
        // Lookups by item number go through this index, so it has to be rebuilt after every load.
        table->BuildIndex();
    }
};

TEST_F(ItemTableLoad, RecordsUnscrambleIndexAndBuiltInsFollow) {
    dir.Write("Dat/Item3.dat", fixtures::ItemFileBytes({Item(100, "sword"), Item(200, "pill"), Item(100, "")}, Key));
    dir.Write("Dat/ITEM4.dat", fixtures::ItemFileBytes({Item(100, "better sword"), Item(50042, "ticket")}, Key));
    Load();
    // Rows 1..3 from Item3, Item4's own record 0 is row 4, its items 5 and 6, the built-ins 7..9.
    EXPECT_EQ(table->count, 9);
    const std::string& sword = table->GetItemRecord(100);
    EXPECT_EQ(table->GetItemRecordIndex(100), 5);  // the later named duplicate wins, the unnamed one not
    EXPECT_EQ(table->NameOf(100), "better sword");
    EXPECT_EQ(bytes::GetI32(sword, itemrec::Price), 123456);
    EXPECT_EQ(bytes::GetU16(sword, itemrec::Icon), 777);
    // The first byte of the field is the text's length, so the characters start one further on.
    EXPECT_EQ(sword.substr(itemrec::Description + 1, 13), "a description");
    // The ticket was written with kind 20, yet its class reads as 4.
    EXPECT_EQ(table->ClassAt(table->GetItemRecordIndex(50042)), 4);
    EXPECT_EQ(table->ItemNumberAt(0), 0);  // record 0 is left as read and never indexed
    EXPECT_EQ(table->NameOf(48036), "江湖追杀令"_gbk);
    EXPECT_EQ(table->GetItemRecordIndex(63057), 9);
    // A search by name finds row 1, while number 100 leads to row 5: the replaced row stays in the
    // table with its old name.
    EXPECT_EQ(table->FindItemByName("sword"), 1);
    EXPECT_EQ(table->FindItemByName(""), 4);
    // 0 means not found; it is also the row of the leading record, which holds no item.
    EXPECT_EQ(table->FindItemByName("none"), 0);
}

TEST_F(ItemTableLoad, MissingAndRefusedFilesLeaveTheBuiltIns) {
    Load();
    // With no files at all, the three built-in items take rows 1 to 3.
    EXPECT_EQ(table->count, 3);
    EXPECT_EQ(table->GetItemRecordIndex(48036), 1);
    EXPECT_EQ(table->GetItemRecordIndex(23052), 2);
    EXPECT_EQ(bytes::At(table->GetItemRecord(23052), itemrec::Slot), 8);

    // A file that is not whole records is refused; the other still loads.
    dir.Write("Dat/Item3.dat", fixtures::ItemFileBytes({Item(100, "sword")}, Key) + "xx");
    dir.Write("Dat/Item4.dat", fixtures::ItemFileBytes({Item(300, "bow")}, Key));
    Load();
    EXPECT_EQ(table->GetItemRecordIndex(100), 0);
    // Item3 added no rows, so Item4's leading record falls on row 0 and the bow on row 1. The
    // built-ins of the first load are replaced as well.
    EXPECT_EQ(table->GetItemRecordIndex(300), 1);
}

TEST(ItemRecordScramble, UndoesItselfAndHidesTheFields) {
    const std::string plain = fixtures::ItemRecordBytes(Item(4321, "a name of twenty bytes!"));
    std::string r = plain;
    ScrambleItemRecord(r, Key);
    EXPECT_NE(bytes::GetU16(r, itemrec::Number), 4321);
    EXPECT_NE(r.substr(1, 20), plain.substr(1, 20));
    // The same call scrambles and unscrambles, so a second pass with the same key must restore
    // every byte.
    ScrambleItemRecord(r, Key);
    EXPECT_EQ(r, plain);
    // A record of 10 bytes is too short to hold the fields, and the call must throw instead of
    // reaching past its end.
    std::string shortRecord(10, '\0');
    EXPECT_THROW(ScrambleItemRecord(shortRecord, Key), RangeError);
}

TEST(ItemClassifiers, TablesOfNumbers) {
    struct Case {
        uint16_t item;
        int32_t special, tier, group;
    } cases[] = {
        {11178, 1, 0, 0}, {26099, 1, 0, 0}, {13111, 2, 0, 0}, {15121, 3, 0, 0}, {61853, 4, 0, 0},
        {44120, 5, 0, 0}, {26103, 6, 0, 0}, {27176, 6, 0, 0}, {34362, -1, 8, 3}, {34488, -1, 1, 1},
        {34913, -1, 1, 1}, {34914, -1, 2, 1}, {34949, -1, 7, 3}, {34489, -1, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 proves that the group is written even when the tier is 0, as for 34489.
        // The numbers sit on the edges: 34913 is still tier 1, 34914 already tier 2.
        int32_t group = -1;
        EXPECT_EQ(GetSpecialItemClass(c.item), c.special) << c.item;
        EXPECT_EQ(GetItemUpgradeTier(c.item, group), c.tier) << c.item;
        EXPECT_EQ(group, c.group) << c.item;
    }
    // The 9 shows that a negative answer also resets the output to 0.
    int32_t socket = 9;
    EXPECT_FALSE(IsSocketedItem(11178, socket));
    EXPECT_EQ(socket, 0);
}

struct NpcTable : ::testing::Test {
    TempDir dir;
    Made<Tzor_NpcData> npcs;
    std::vector<std::string> boxes;
    void SetUp() override {
        // The hook keeps a pointer to this fixture, which is why TearDown has to remove it.
        platform::SetMessageBoxHook([this](const std::string& t, const std::string&) { boxes.push_back(t); });
    }
    void TearDown() override { platform::SetMessageBoxHook(nullptr); }
    static std::vector<fixtures::NpcSpec> Numbers(int n, int step) {
        std::vector<fixtures::NpcSpec> v;
        // The numbers rise with the row, as the halving search needs: Numbers(5, 10) gives 10, 20,
        // 30, 40, 50.
        for (int i = 1; i <= n; ++i) v.push_back({static_cast<uint16_t>(i * step), "npc" + std::to_string(i * step), 0});
        return v;
    }
};

TEST_F(NpcTable, SupplementReplacesInsertsAndAppends) {
    dir.Write("Dat/Npc3.Dat", fixtures::NpcFileBytes(Numbers(5, 10), Key, false));
    // Number 20 exists and is replaced, 25 belongs between 20 and 30, and 99 lies past the end, so
    // five rows become seven.
    dir.Write("Dat/Npc4.Dat", fixtures::NpcFileBytes({{20, "new20", 7}, {25, "ins25", 0}, {99, "app99", 0}}, Key, true));
    npcs->LoadNpcData(0, dir.path(), dir.path(), Key);
    npcs->BuildIndex();
    ASSERT_EQ(npcs->count, 7);
    const uint16_t order[] = {10, 20, 25, 30, 40, 50, 99};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(npcs->NumberAt(i + 1), order[i]);
    EXPECT_EQ(npcs->NameAt(2), "new20");  // the supplement's extra leading character is gone
    // The 7 comes from the supplement, so the whole record was replaced and not just its name.
    EXPECT_EQ(bytes::GetU16(npcs->base[2], 25), 7);
    EXPECT_EQ(npcs->FindNpcDataIndex(25), 3);
    EXPECT_EQ(npcs->NpcNumberIndex[99], 7);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NpcTable, SearchScansSmallTablesAndHalvesLargeOnes) {
    // One size for each way of searching; both must find every row, the first and the last
    // included.
    for (int n : {13, 200}) {
        dir.Write("Dat/Npc3.Dat", fixtures::NpcFileBytes(Numbers(n, 3), Key, false));
        npcs->LoadNpcData(1, dir.path(), dir.path(), Key);
        ASSERT_EQ(npcs->count, n);
        for (int i = 1; i <= n; ++i) ASSERT_EQ(npcs->FindNpcDataIndex(static_cast<uint16_t>(i * 3)), i) << n;
        // 4 lies between the stored numbers 3 and 6, so the search has to end without a match.
        EXPECT_EQ(npcs->FindNpcDataIndex(4), 0);
        EXPECT_EQ(npcs->FindNpcDataIndex(0), 0);  // the leading record
    }
}

TEST_F(NpcTable, MissingAndDamagedFilesShowTheirBox) {
    npcs->LoadNpcData(1, dir.path(), dir.path(), Key);
    // Npc4 is missing too, but with 1 as the first argument it raises no box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Npc3.Dat档不存在"_gbk);
    EXPECT_EQ(npcs->count, 0);
    // Two whole records of 237 bytes and 5 bytes more: a length that is no multiple of the record
    // size counts as damaged.
    dir.Write("Dat/Npc3.Dat", std::string(237 * 2 + 5, '\0'));
    npcs->LoadNpcData(1, dir.path(), dir.path(), Key);
    EXPECT_EQ(boxes.back(), "Npc3.Dat读档错误"_gbk);
    EXPECT_EQ(npcs->count, 0);
    // The leading record alone: no NPCs and no box.
    dir.Write("Dat/Npc3.Dat", std::string(237, '\0'));
    npcs->LoadNpcData(1, dir.path(), dir.path(), Key);
    // The two boxes are those of the missing and the damaged file; the third load added none.
    EXPECT_EQ(boxes.size(), 2u);
}

TEST(NpcRecordScramble, ReversesAllTwentyNameBytes) {
    std::string r = fixtures::NpcRecordBytes({7, "abcde", 0});
    const std::string plain = r;
    ScrambleNpcRecord(r, Key);
    // The name field covers bytes 3 to 22, so a full reversal moves the first letter to 22.
    // Reversing just the five used letters would have put it at 7.
    EXPECT_EQ(r[22] ^ 0, 'a');  // the length byte says 5, the reversal covers all 20
    ScrambleNpcRecord(r, Key);
    EXPECT_EQ(r, plain);
}

// The writers scramble with their own code; each masked field and reversed text must match what the
// loader undoes (a zero field still shows its mask).
TEST(TableScramble, WritersAndLoadersAgreeOnEveryField) {
    std::string item = fixtures::ItemRecordBytes(Item(100, "a sword named so", 7));
    ScrambleItemRecord(item, Key);
    // The substr skips the leading record that the writer puts before the items.
    EXPECT_EQ(fixtures::ItemFileBytes({Item(100, "a sword named so", 7)}, Key).substr(ItemRecordSize), item);
    std::string npc = fixtures::NpcRecordBytes({300, "a keeper of halls", 12});
    ScrambleNpcRecord(npc, Key);
    EXPECT_EQ(fixtures::NpcFileBytes({{300, "a keeper of halls", 12}}, Key, false).substr(NpcRecordSize), npc);
}

TEST(EffectLists, ParseIntoAtMostEightPairs) {
    struct Case {
        const char* text;
        std::vector<std::pair<int32_t, int32_t>> pairs;
    } cases[] = {
        {"CheckPlayTime:3;", {{27, 3}}},
        {"CheckPlayTime:3;CheckPlayTimeLowTo:10", {{27, 3}, {28, 10}}},
        {"checkplaytime:3", {{0, 3}}},
        {"CheckPlayTime", {{27, 0}}},
        {"CheckPlayTime:x1", {{27, 0}}},
        {"", {}},
        {"nil:1;nil:2;nil:3;nil:4;nil:5;nil:6;nil:7;nil:8;nil:9;nil:10", {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}},
    };
    for (const Case& c : cases) {
        std::array<EffectListPair, 8> pairs{};
        // Names match by exact case: CheckPlayTime gives 27, while checkplaytime gives code 0 but
        // keeps its value 3. A missing or non-numeric value reads as 0, a closing semicolon adds
        // no pair, and the ten-entry text stops at the eight pairs the array can hold.
        const int32_t n = TEffectTBManager::ParseList(c.text, pairs);
        // Stops the case on a wrong count, since the loop would otherwise read past the expected
        // pairs.
        ASSERT_EQ(n, static_cast<int32_t>(c.pairs.size())) << c.text;
        for (int32_t i = 0; i < n; ++i) {
            EXPECT_EQ(pairs[static_cast<size_t>(i)].code, c.pairs[static_cast<size_t>(i)].first) << c.text;
            EXPECT_EQ(pairs[static_cast<size_t>(i)].value, c.pairs[static_cast<size_t>(i)].second) << c.text;
        }
    }
}

TEST(StartUpTables, EffectAndDailyLoginFiles) {
    TempDir dir;
    TEffectTBManager effects;
    EXPECT_FALSE(effects.LoadFromFile(dir / "Effect.dat"));
    const auto file = dir.Write("Effect.dat", fixtures::EffectFileBytes({{5, 14, "a", "b", "c", {"CheckPlayTime:3", "", "", ""}},
                                                                         {5, 15, "d", "e", "f", {}}}));
    ASSERT_TRUE(effects.LoadFromFile(file));
    ASSERT_EQ(effects.count, 2);
    const EffectTableRecord* first = effects.FindEffect(5);
    ASSERT_NE(first, nullptr);
    // Both records have key 5; kind 14 shows that the first one is returned.
    EXPECT_EQ(first->kind, 14);
    EXPECT_EQ(first->pairCount[0], 1);
    EXPECT_EQ(first->pairs[0][0].code, 27);
    EXPECT_EQ(effects.FindEffect(6), nullptr);

    // A count the file does not hold refuses its records.
    std::string lying = fixtures::EffectFileBytes({{5, 14, "a", "b", "c", {}}});
    // The first byte is the low byte of the count, so the file now claims three records and holds
    // one. The two records loaded earlier are dropped as well.
    lying[0] = 3;
    effects.ReadRecords(lying);
    EXPECT_EQ(effects.count, 0);

    TDayLoginItemTBManager days;
    days.ReadRecords(fixtures::DayLoginFileBytes({{0, {1, 0, 0}, {1, 0, 0}}, {-4, {}, {}}, {3, {7, 8, 9}, {1, 2, 3}}}));
    // The record with key 0 carries items like any other, yet it cannot be looked up.
    EXPECT_EQ(days.FindByKey(0), nullptr);
    ASSERT_NE(days.FindByKey(3), nullptr);
    EXPECT_EQ(days.FindByKey(3)->items[2], 9);
    EXPECT_EQ(days.GetMaxKey(), 3);
}

}  // namespace

namespace {

TEST(TimedEffects, SlotsCountDownEverySecondUpToTheFirstFreeSlot) {
    TEffectManager m;
    EXPECT_EQ(m.GetSlot(0), nullptr);
    EXPECT_EQ(m.GetSlot(51), nullptr);
    // Effect number 0 is refused, and 0 is also the answer when no slot can be given; real slots
    // start at 1.
    EXPECT_EQ(m.AddEffect(0, 0, nullptr, 1000), 0);
    EXPECT_EQ(m.AddEffect(11, 0, nullptr, 5000), 1);
    EXPECT_EQ(m.AddEffect(12, 0, nullptr, 1000), 2);
    EXPECT_EQ(m.AddEffect(13, 0, nullptr, 5000), 3);
    EXPECT_EQ(m.AddEffect(11, 0, nullptr, 9000), 1);  // the same effect restarts in its slot
    // One second comes off each slot: 9000 becomes 8000 in slot 1, 1000 runs out in slot 2, and
    // 5000 becomes 4000 in slot 3.
    m.Tick(10'000);
    EXPECT_EQ(m.FindEffect(12), nullptr);  // slot 2 ran out
    m.Tick(10'500);                        // less than a second: nothing
    EXPECT_EQ(m.GetSlot(1)->CopyState().remainingMs, 8000);
    EXPECT_EQ(m.GetSlot(3)->CopyState().remainingMs, 4000);
    m.Tick(11'000);
    EXPECT_EQ(m.GetSlot(1)->CopyState().remainingMs, 7000);
    EXPECT_EQ(m.GetSlot(3)->CopyState().remainingMs, 4000);  // behind the free slot: it waits
    m.Tick(5'000);                                           // the clock went back: nothing
    EXPECT_EQ(m.GetSlot(1)->CopyState().remainingMs, 7000);
    EXPECT_EQ(m.AddEffect(14, 0, nullptr, 5000), 2);  // the free slot is reused, not slot 4
    m.Tick(12'000);
    EXPECT_EQ(m.GetSlot(2)->CopyState().remainingMs, 4000);
    EXPECT_EQ(m.GetSlot(3)->CopyState().remainingMs, 3000);  // counted again once slot 2 is filled
    // Numbers from 100 up are not yet running, so each call takes a new slot; a number in use
    // would restart its own slot and the count would not grow.
    for (int32_t e = 100; m.GetCount() < TEffectManager::Slots; ++e) m.AddEffect(e, 0, nullptr, 60'000);
    EXPECT_EQ(m.AddEffect(999, 0, nullptr, 1000), 0);
}

TEST(TimedEffects, OnlineTimeConditions) {
    TEffectManager m;
    CapturedNotices notices;
    // The condition checks take no role as an argument, so this one has to exist before they are
    // called.
    Made<Tzor_Role> role;
    // The online time is the role's, as the stats block of messages 29, 30 and 159 brings it.
    PracticeRole sent;
    // The value is packed into a stats block and read back by the role, the way it arrives in
    // play.
    auto online = [&](uint32_t ke) {
        sent.onlineKe = ke;
        role->ReadStats(StatsBlockBytes(sent));
    };
    // An hour is 48 units: 10 hours are 480, so 479 is one short. Condition 27 with the value 0
    // passes regardless.
    online(479);
    EXPECT_TRUE(m.CheckCondition({27, 0}));
    EXPECT_FALSE(m.CheckCondition({27, 10}));
    EXPECT_EQ(notices.texts.back(), "上线时间不足，需要10小时"_gbk);
    EXPECT_EQ(notices.colours.back(), 0);
    online(480);
    EXPECT_TRUE(m.CheckCondition({27, 10}));
    online(240);
    // Condition 28 is an upper limit that includes its edge: 5 hours are 240, which passes, and
    // 241 does not.
    EXPECT_TRUE(m.CheckCondition({28, 5}));
    online(241);
    EXPECT_FALSE(m.CheckCondition({28, 5}));
    EXPECT_EQ(notices.texts.back(), "上线时间高于5小时,不可使用"_gbk);
    const size_t before = notices.texts.size();
    EffectTableRecord r;
    // An unknown name parses to code 0, and a condition with that code is refused without a
    // notice.
    r.pairCount[0] = TEffectTBManager::ParseList("Unknown:1", r.pairs[0]);
    EXPECT_FALSE(m.CheckConditions(&r));
    EXPECT_EQ(notices.texts.size(), before);
    // No record means no conditions, so the check passes.
    EXPECT_TRUE(m.CheckConditions(nullptr));
}

}  // namespace

namespace {

TEST_F(ItemTableLoad, SetStonesStopAtKeyZeroAndSocketsReplaceByKey) {
    std::string stones;
    // The 0 in the middle ends the list, so 503 is never reached although its record is in the
    // file.
    for (uint16_t key : {501, 502, 0, 503}) {
        std::string r(65, '\0');
        // The key is stored low byte first: 501 becomes 0xF5, 0x01.
        r[0] = static_cast<char>(key & 0xFF);
        r[1] = static_cast<char>(key >> 8);
        stones += r;
    }
    dir.Write("Dat/SuitStone.dat", stones);
    Load();
    EXPECT_EQ(table->suitStones.size(), 2u);
    // Positions count from 1, so the second stone is 2, and a missing key gives -1.
    EXPECT_EQ(table->FindSuitStone(502), 2);
    EXPECT_EQ(table->FindSuitStone(503), -1);
    std::string socket(47, '\0');
    socket[0] = 9;
    table->PutInlayRecord(socket);
    // The key stays 9 and another byte changes, so the second call must overwrite the record and
    // not add one.
    socket[5] = 1;
    table->PutInlayRecord(socket);
    ASSERT_EQ(table->sockets.size(), 1u);
    EXPECT_EQ(table->sockets[0][5], 1);
    EXPECT_THROW(table->PutInlayRecord("short"), RangeError);
}

}  // namespace

namespace {

TEST(StartUpTables, MapPointsNumberThemselves) {
    std::string file;
    bytes::PutI32(file, 2);
    for (int i = 0; i < 2; ++i) {
        // Each record is 414 bytes and follows a 4-byte count.
        std::string r(414, '\0');
        r[0] = static_cast<char>(i == 0);
        r[1] = 77;  // the file's index is not used
        r[5] = static_cast<char>(255);  // a name of 255 bytes fills its field
        // A name of 255 bytes fills bytes 6 to 260, so the next field begins at 261.
        bytes::SetLE(r, 261, 101, 4);
        bytes::SetLE(r, 265, static_cast<uint64_t>(40 + i), 4);
        file += r;
    }
    TPlugIn_Common points;
    points.ReadRecords(file);
    ASSERT_EQ(points.records.size(), 2u);
    EXPECT_EQ(points.records[0].groupFlag, 1);
    // The index comes from the record's position; the file said 77.
    EXPECT_EQ(points.records[1].index, 1);
    EXPECT_EQ(points.records[1].name.size(), 255u);
    EXPECT_EQ(points.records[1].x, 41);
    // The cut falls inside the second record, which starts at byte 418. The first record is
    // complete, yet it is not kept either.
    points.ReadRecords(file.substr(0, 500));  // the count says more than the file holds
    EXPECT_TRUE(points.records.empty());
}


TEST(StartUpTables, MapPointNamesShowInTheDisplayScriptAndAMissingFileSaysSo) {
    std::string file;
    bytes::PutI32(file, 1);
    std::string r(414, '\0');
    const std::string name = "书院"_gbk;
    r[5] = static_cast<char>(name.size());
    r.replace(6, name.size(), name);
    file += r;
    TempDir dir;
    std::ofstream(dir / "points.dat", std::ios::binary) << file;

    // The flag is shared by the whole program, so it is put back after the loop for the tests that
    // follow.
    const uint8_t saved = IsSimplifiedSystem;
    TPlugIn_Common points;
    for (const uint8_t simplified : {1, 0}) {
        IsSimplifiedSystem = simplified;
        // The name is converted while loading, so the file has to be read again after each change
        // of the flag.
        ASSERT_TRUE(points.LoadFromFile(dir / "points.dat"));
        ASSERT_EQ(points.records.size(), 1u);
        // With the flag off, the expected name is the traditional form in code page 950.
        EXPECT_EQ(points.records[0].name, simplified ? name : platform::ConvertCodePage("書院", 65001, 950));
    }
    IsSimplifiedSystem = saved;

    std::string shown;
    platform::SetMessageBoxHook([&](const std::string& text, const std::string&) { shown = text; });
    EXPECT_FALSE(points.LoadFromFile(dir / "missing.dat"));
    // A failed load also drops the points of the previous successful one.
    EXPECT_TRUE(points.records.empty());
    EXPECT_EQ(shown, "PlugIn_MoveMap.dat Not Found");
    TDayLoginItemTBManager days;
    EXPECT_FALSE(days.LoadFromFile(dir / "missing.dat"));
    EXPECT_EQ(shown, "DayLoginItem.Dat Not Found");
    // The hook refers to the local variable shown, so it must be removed before the test returns.
    platform::SetMessageBoxHook(nullptr);
}

}  // namespace
