// The jailers' prisoner list: release times, jails by region, scrolling ten rows with the thumb, a new
// list that is shorter than the one shown, and the rescue question's request.
#include <gtest/gtest.h>

#include <string>

#include "base/gbk.h"
#include "base/global.h"
#include "features/world/prison_list.h"
#include "featurewin/fyx_purelistform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"

namespace {

TEST(PrisonList, ReleaseTimesReadAsMonthDayDoubleHourAndKe) {
    struct Case {
        int32_t t;
        const char* want;
    };
    const Case cases[] = {
        {0, " 1月 1日子时0刻"},
        {2 * 2880 + 11 * 96 + 6 * 8 + 4, " 3月12日午时4刻"},
        {34560 + 9 * 2880 + 9 * 96 + 95, "10月10日亥时7刻"},  // the year is not shown
        {-1, " 9月 3日未时7刻"},  // taken as unsigned: 4294967295
    };
    for (const Case& c : cases) EXPECT_EQ(GbkToUtf8(prisonlist::FormatReleaseTime(c.t)), c.want) << c.t;
}

TEST(PrisonList, JailsByRegionAndTheRequestMapOfARegionWithoutOne) {
    EXPECT_EQ(prisonlist::JailMapOf(10), 2446);
    EXPECT_EQ(prisonlist::JailMapOf(21), 10333);
    EXPECT_EQ(prisonlist::JailMapOf(36), 5102);
    EXPECT_EQ(prisonlist::JailMapOf(13), -1);
    EXPECT_EQ(prisonlist::JailMapOf(54), -1);
    EXPECT_EQ(prisonlist::JailMapOf(0), 0);
    // -1 would go out as 65535: a region without a jail asks for map 0.
    EXPECT_EQ(prisonlist::JailRequestMap(13), 0);
    EXPECT_EQ(prisonlist::JailRequestMap(11), 2505);
}

TEST(PrisonList, TenRowsScrollAndTheThumbFollows) {
    // Eleven prisoners: one step down and no further, the thumb at the bottom.
    int32_t offset = prisonlist::ScrolledDown(11, 0);
    EXPECT_EQ(offset, 1);
    EXPECT_EQ(prisonlist::ScrolledDown(11, offset), 1);
    EXPECT_EQ(prisonlist::ThumbPosition(11, offset), 250);
    EXPECT_EQ(prisonlist::ScrolledUp(offset), 0);
    EXPECT_EQ(prisonlist::ScrolledUp(0), 0);
    // Exactly ten: nothing moves, the thumb stays at the top.
    EXPECT_EQ(prisonlist::ScrolledDown(10, 0), 0);
    EXPECT_EQ(prisonlist::ThumbPosition(10, 0), 78);
    // Dragging: 30 prisoners, the thumb half way shows row 10.
    EXPECT_EQ(prisonlist::OffsetForThumb(30, 78 + 86), 10);
    EXPECT_EQ(prisonlist::OffsetForThumb(30, 400), 20);
}

struct PrisonWindow : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tfyx_PureListForm> list;
    void Fill(int32_t n) {
        list->entries.clear();
        for (int32_t i = 0; i < n; ++i) list->entries.push_back({1000 + i, "p" + std::to_string(i), i});
    }
};

TEST_F(PrisonWindow, AShorterListPullsTheFirstRowAndTheSelectionInside) {
    Fill(25);
    list->ShowList(0);
    for (int i = 0; i < 12; ++i) list->ScrollDown();
    EXPECT_EQ(list->scrollOffset, 12);
    list->selected = 20;
    Fill(14);
    list->ShowList(0);
    EXPECT_EQ(list->scrollOffset, 4);
    EXPECT_EQ(list->selected, -1);
    EXPECT_EQ(list->visibleRows, 10);
    EXPECT_EQ(list->thumb->top, 250);
    Fill(3);
    list->selected = 2;
    list->ShowList(2);
    EXPECT_EQ(list->scrollOffset, 0);
    EXPECT_EQ(list->selected, 2);
    EXPECT_EQ(list->visibleRows, 3);
    EXPECT_EQ(list->timeColumn[1], prisonlist::FormatReleaseTime(1));
}

TEST_F(PrisonWindow, APressSelectsTheRowItHitsAndBelowTheLastRowNothing) {
    Fill(12);
    list->ShowList(2);
    list->ScrollDown();
    // Row 2 of the window shows entry 3.
    list->MouseDown(0, list->left + 20, list->top + 80 + 2 * 21 + 5);
    EXPECT_EQ(list->selected, 3);
    Fill(2);
    list->ShowList(2);
    list->MouseDown(0, list->left + 20, list->top + 80 + 3 * 21 + 5);
    EXPECT_EQ(list->selected, -1);
}

TEST_F(PrisonWindow, ARescueAsksForThePrisonerTheQuestionNamed) {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Fill(3);
    list->prisonNumber = 2446;
    list->ShowList(0);
    // A list that arrived while the question was open does not change whom it frees.
    Fill(1);
    list->RescueAnswer(true, 1002, "p2");
    list->RescueAnswer(false, 1001, "p1");
    const auto sent = Tzor_CommuteTestView(*commute).TakeOutgoing();
    const std::string want{char(139), char(2), char(2446 & 0xFF), char(2446 >> 8), char(1002 & 0xFF), char(1002 >> 8), 0, 0};
    EXPECT_EQ(sent, std::vector<std::string>{want});
    EXPECT_EQ(list->chosenName, "p2");
}

}  // namespace
