// The item and NPC tables hold memory only for the rows in use: a row never loaded reads as an all-zero
// record, a reload frees the rows the new files no longer fill, and the equipment sprite codes keep
// only the worn items.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/global.h"
#include "media/role_files.h"
#include "player/npc_data.h"
#include "player/zor_items.h"
#include "support/table_writer.h"
#include "support/tempdir.h"

namespace {

constexpr uint32_t RowsKey = 0x12345678;

std::vector<fixtures::ItemSpec> RowItems(int n) {
    std::vector<fixtures::ItemSpec> v;
    for (int i = 1; i <= n; ++i) v.push_back(fixtures::MakeItem(static_cast<uint16_t>(100 + i), "item" + std::to_string(i), 20));
    return v;
}

TEST(TableRows, ItemRowsPastTheLastInUseHoldNothingAndReadAsZeros) {
    Tzor_ItemTable table;
    table.LoadItemImages({{"Dat\\Item3.dat", fixtures::ItemFileBytes(RowItems(50), RowsKey)}}, RowsKey);
    table.BuildIndex();
    const int32_t count = table.count;
    ASSERT_GT(count, 50);
    for (int32_t row = 0; row <= count; ++row) ASSERT_EQ(table.records[size_t(row)].size(), ItemRecordSize) << row;
    EXPECT_TRUE(table.records[size_t(count) + 1].empty());
    EXPECT_TRUE(table.records.back().empty());
    EXPECT_EQ(table.ItemNumberAt(ItemTableRows - 1), 0);
    EXPECT_EQ(table.GetItemRecord(9999), std::string(ItemRecordSize, '\0'));  // unknown: row 0, all zeros
    EXPECT_EQ(table.FindItemByName("item7"), table.GetItemRecordIndex(107));

    // A record far out: the rows between stay empty, the count follows.
    table.SetRecord(20'000, fixtures::ItemRecordBytes(fixtures::MakeItem(4321, "far", 20)));
    EXPECT_EQ(table.count, 20'000);
    EXPECT_EQ(table.GetItemRecordIndex(4321), 20'000);
    EXPECT_EQ(table.NameOf(4321), "far");
    EXPECT_TRUE(table.records[10'000].empty());
    EXPECT_EQ(table.ClassAt(10'000), 0);

    // A smaller reload gives the rows back.
    table.LoadItemImages({{"Dat\\Item3.dat", fixtures::ItemFileBytes(RowItems(3), RowsKey)}}, RowsKey);
    EXPECT_LT(table.count, 10);
    EXPECT_TRUE(table.records[20'000].empty());
    EXPECT_EQ(table.records[20'000].capacity(), std::string().capacity());
}

TEST(TableRows, NpcPositionsPastTheCountHoldNothingAndMergeGrowsIntoThem) {
    TempDir dir;
    Made<Tzor_NpcData> npcs;
    std::vector<fixtures::NpcSpec> base;
    for (int i = 1; i <= 5; ++i) base.push_back({static_cast<uint16_t>(i * 10), "n" + std::to_string(i), 0});
    dir.Write("Dat/Npc3.Dat", fixtures::NpcFileBytes(base, RowsKey, false));
    dir.Write("Dat/Npc4.Dat", fixtures::NpcFileBytes({{5, "first", 0}, {60, "last", 3}}, RowsKey, true));
    npcs->LoadNpcData(0, dir.path(), dir.path(), RowsKey);
    npcs->BuildIndex();
    ASSERT_EQ(npcs->count, 7);
    for (int32_t p = 0; p <= 7; ++p) ASSERT_EQ(npcs->base[size_t(p)].size(), NpcRecordSize) << p;
    EXPECT_TRUE(npcs->base[8].empty());
    EXPECT_EQ(npcs->NumberAt(1), 5);
    EXPECT_EQ(npcs->NumberAt(7), 60);
    EXPECT_EQ(npcs->NumberAt(8), 0);
    EXPECT_EQ(npcs->NameAt(NpcTableRows - 1), "");
    EXPECT_EQ(npcs->FindNpcDataIndex(60), 7);
    EXPECT_THROW(npcs->NumberAt(NpcTableRows), RangeError);

    // An empty file keeps a whole leading record and frees the rest.
    dir.Write("Dat/Npc3.Dat", "");
    npcs->LoadNpcData(1, dir.path(), dir.path(), RowsKey);
    EXPECT_EQ(npcs->count, 0);
    EXPECT_EQ(npcs->base[0].size(), NpcRecordSize);
    EXPECT_TRUE(npcs->base[1].empty());
    EXPECT_EQ(npcs->FindNpcDataIndex(10), 0);
}

TEST(TableRows, EquipmentCodesKeepOnlyWornItems) {
    EquipSpriteCodes codes;
    codes.Set(500, "fa0102", "ma0203");
    codes.Set(501, "", "");
    EXPECT_EQ(codes.Female(500), "FA0102");
    EXPECT_EQ(codes.Male(500), "MA0203");
    EXPECT_EQ(codes.Female(501), "");
    EXPECT_EQ(codes.Male(65535), "");
    EXPECT_EQ(codes.Lookup(501, 1).layer, "");
    codes.Set(500, "", "");  // a code taken away is gone
    EXPECT_EQ(codes.Lookup(500, 128).layer, "");
    codes.Set(500, "", "ma0305");
    EXPECT_EQ(codes.Lookup(500, 128).layer, "MA03");  // the other gender's code stands in
}

}  // namespace
