// The depth list: which entries it holds per battle mode, their keys, the draw order on equal keys, the
// capacity, and the event battles' animated cell frames.
#include <gtest/gtest.h>

#include <vector>

#include "battle/draw_list.h"

namespace {

DepthList Built(const DepthListInput& in) {
    DepthList list;
    BuildDepthList(in, list);
    return list;
}

// A field holding more than the list's capacity: 2,700 scene objects and 250 records.
DepthListInput OverfullField() {
    DepthListInput in;
    in.mode = 1;
    in.objectCount = 2700;
    in.sceneElements.assign(2700, {0, 1});
    in.records.assign(250, {0, 0});
    return in;
}

std::vector<int32_t> Order(const std::vector<DepthEntry>& entries) {
    std::vector<int32_t> order;
    DepthDrawOrder(entries, order);
    return order;
}

TEST(DepthList, RecordKeysDependOnTheBattleMode) {
    struct Case {
        uint8_t mode;
        int32_t battleNumber, key;
    } cases[] = {{4, 0, 400}, {9, 0, 400}, {5, 0, 390}, {13, 0, 390}, {12, 9602, 390}, {12, 0, 443}, {1, 0, 443}};
    for (const Case& c : cases) {
        DepthListInput in;
        in.mode = c.mode;
        in.battleNumber = c.battleNumber;
        in.records = {{10, 300}};
        const DepthList list = Built(in);
        ASSERT_EQ(list.entries.size(), 2u) << int(c.mode);
        EXPECT_EQ(list.entries[0].key, c.key) << int(c.mode);
        EXPECT_EQ(list.entries[0].value, 0);
        EXPECT_EQ(list.entries[1].value, -1);  // the one past the records stays empty
    }
}

TEST(DepthList, EqualKeysDrawObjectsFirstThenRecordsInTableOrder) {
    DepthListInput in;
    in.mode = 1;
    in.viewY = 7;
    in.objectCount = 2;
    in.sceneElements = {{3, 450}, {4, 100}, {5, 0}};  // only the counted two are read
    in.records = {{0, 307}, {0, 307}, {0, 10}};      // keys 457, 457, 160
    const DepthList list = Built(in);
    ASSERT_EQ(list.objectCount, 2);
    EXPECT_EQ(list.entries[0].key, 457);
    EXPECT_EQ(list.entries[0].value, 1000);
    const std::vector<int32_t> order = Order(list.entries);
    // Entry 5 (empty, key 0) first, then keys 107, 160, and the three of key 457 in list order.
    EXPECT_EQ(order, (std::vector<int32_t>{5, 1, 4, 0, 2, 3}));
}

TEST(DepthList, OpenFieldTakesOnlyStandingFieldObjects) {
    DepthListInput in;
    in.mode = 4;
    in.objectCount = 9;  // the scene count does not apply on the open field
    in.viewX = 5;
    for (uint8_t kind : {1, 2, 3, 9, 2}) in.cells.push_back({0, kind, 100, 200, 7, kind, false});
    const DepthList list = Built(in);
    ASSERT_EQ(list.objectCount, 2);
    ASSERT_EQ(list.objects.size(), 2u);
    EXPECT_EQ(list.objects[0].x, 105);
    EXPECT_EQ(list.objects[0].a, 7);
    EXPECT_EQ(list.entries[1].key, 216);
    EXPECT_EQ(list.entries[1].value, 1001);
}

TEST(DepthList, HeadquartersModesCountPlacedPieces) {
    DepthListInput in;
    in.mode = 13;
    in.objectCount = 40;
    in.placedPieces = {{1, 2}, {3, 4}};
    EXPECT_EQ(Built(in).objectCount, 2);
    in.battleNumber = 136;
    EXPECT_EQ(Built(in).objectCount, 0);
}

TEST(DepthList, NeverPassesItsCapacityAndKeepsObjectsFirst) {
    DepthListInput in = OverfullField();
    const DepthList list = Built(in);
    EXPECT_EQ(list.entries.size(), static_cast<size_t>(DepthListCapacity));
    EXPECT_EQ(list.objectCount, 2700);
    EXPECT_EQ(list.entries[2749].value, 49);  // 50 records fit
    EXPECT_EQ(list.entries[2750].value, -1);
    // A scene count above what the scene handed back reads only the elements there are.
    in.objectCount = 5000;
    in.sceneElements.assign(3, {0, 1});
    EXPECT_EQ(Built(in).objectCount, 3);
    EXPECT_TRUE(Built(DepthListInput{}).entries.size() == 1u);  // empty field: one empty entry
}

TEST(DepthList, ABuildIntoLastFramesListHoldsOnlyThisFrames) {
    const DepthListInput big = OverfullField();
    DepthListInput small;
    small.mode = 5;
    small.records = {{10, 300}, {20, 100}};
    DepthList list;
    BuildDepthList(big, list);
    std::vector<int32_t> order;
    DepthDrawOrder(list.entries, order);
    BuildDepthList(small, list);
    DepthDrawOrder(list.entries, order);
    const DepthList fresh = Built(small);
    EXPECT_EQ(list.objectCount, fresh.objectCount);
    EXPECT_EQ(list.objects.size(), fresh.objects.size());
    ASSERT_EQ(list.entries.size(), fresh.entries.size());
    for (size_t i = 0; i < fresh.entries.size(); ++i) {
        EXPECT_EQ(list.entries[i].x, fresh.entries[i].x) << i;
        EXPECT_EQ(list.entries[i].key, fresh.entries[i].key) << i;
        EXPECT_EQ(list.entries[i].value, fresh.entries[i].value) << i;
    }
    EXPECT_EQ(order, Order(fresh.entries));
}

TEST(DepthList, EventBattlesAnimateMarkedCells) {
    DepthListInput in;
    in.mode = 14;
    in.battleNumber = 1739900;
    in.objectCount = 1;
    in.sceneElements = {{0, 0}};
    in.cells = {{2, 3, 10, 20, 0, 0, true}, {2, 4, 10, 20, 0, 0, false}};
    const DepthList list = Built(in);
    ASSERT_EQ(list.objectCount, 1);
    EXPECT_EQ(list.objects[0].a, 3);  // column, row
    EXPECT_EQ(list.objects[0].b, 2);
    EXPECT_EQ(list.entries[0].key, 44);
    struct Case {
        int32_t value, picture, frame;
    } cases[] = {{0, 5, 0}, {11, 5, 11}, {12, 6, 0}, {21, 6, 9}, {22, 7, 0}, {41, 7, 19}, {42, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(DepthCellAnimationFrame(c.value).picture, c.picture) << c.value;
        EXPECT_EQ(DepthCellAnimationFrame(c.value).frame, c.frame) << c.value;
    }
}

}  // namespace
