// The chat channel button's names and cycling, and the month and day pickers' entries.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "support/wire_fake_socket.h"
#include "ui/ui_fixture.h"
#include "ui/zor_dlgbutton.h"

namespace {
using uitest::UiBench;

// The channel button is driven by presses alone: each moves channel to the next reachable name and
// shows it as the caption, and how many names are reachable depends on the static services and on
// the link state. The pickers work differently, taking the position from the manager's pointer and
// storing the chosen entry in id. A press that hits no entry leaves id as it was, which makes the
// order of the picker cases matter.
class ChannelButtonTest : public UiBench {
protected:
    void SetUp() override { window = ShownWindow(0, 400, 800, 200); }
    void TearDown() override {
        // The services are static and shared by all channel buttons. The tests store lambdas that
        // capture their locals by reference, so these must be dropped before another test can call
        // them.
        Tzor_DlgButton::services = {};
        UiBench::TearDown();
    }
    // The captions shown after each of `clicks` presses.
    static std::vector<std::string> Cycle(Tzor_DlgButton& b, int clicks) {
        // Presses follow one another with no frame or time between them, so this button must
        // accept each one at once, unlike the buttons with a pressed-frame lock.
        std::vector<std::string> out;
        for (int i = 0; i < clicks; ++i) {
            b.MouseDown(LeftButton, 0, 0);
            out.push_back(b.caption);
        }
        return out;
    }
    Tzor_Form* window = nullptr;
};

TEST_F(ChannelButtonTest, CyclesThroughTheChannelsItMayReach) {
    const std::vector<std::string> standard = {"千里传音"_gbk, "传音入密"_gbk, "轻声细语"_gbk, "门派交谈"_gbk, "组织交谈"_gbk,
                                               "队伍交谈"_gbk, "好友交谈"_gbk, "客服中心"_gbk, "天外飞仙"_gbk};
    struct Case {
        const char* name;
        bool gameMaster, editionLimit;
        // The list starts at 1 because a new button already shows name 0, and it ends with 0 to
        // prove the wrap. With the edition limit, the seventh press goes from 6 back to 0.
        std::vector<int> shown;  // channel indexes after each click
    } cases[] = {
        {"edition limit: first seven names", false, true, {1, 2, 3, 4, 5, 6, 0}},
        {"no limit: eight names", false, false, {1, 2, 3, 4, 5, 6, 7, 0}},
        {"game master, no limit: nine names", true, false, {1, 2, 3, 4, 5, 6, 7, 8, 0}},
        {"game master with the limit: seven", true, true, {1, 2, 3, 4, 5, 6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tzor_DlgButton::services.gameMaster = [&] { return c.gameMaster; };
        Tzor_DlgButton::services.editionLimit = [&] { return c.editionLimit; };
        int focused = 0;
        Tzor_DlgButton::services.focusChatLine = [&] { ++focused; };
        auto* b = new Tzor_DlgButton(window);
        EXPECT_EQ(b->caption, standard[0]);
        // The ninth name is filled in by the constructor for a game master, even under the edition
        // limit, where cycling never reaches it. For others the slot is empty.
        EXPECT_EQ(b->names[8], c.gameMaster ? standard[8] : "");
        int clicks = 0;
        b->OnClick = [&] { ++clicks; };
        const auto captions = Cycle(*b, static_cast<int>(c.shown.size()));
        for (size_t i = 0; i < captions.size(); ++i) EXPECT_EQ(captions[i], standard[static_cast<size_t>(c.shown[i])]) << i;
        // Every press hands the focus to the chat line once, and OnClick stays silent throughout.
        EXPECT_EQ(focused, static_cast<int>(c.shown.size()));
        EXPECT_EQ(clicks, 0);
        delete b;
    }
}

TEST_F(ChannelButtonTest, AfterAHandOverThreeNamesUnlessTheFullSetWasAnnounced) {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    // The second-link state is set before the button is built, and the button then knows three
    // names: two presses show the other two and the third wraps to the first.
    commute->SetOnSecondLink();
    Tzor_DlgButton::services.editionLimit = [] { return true; };
    auto* b = new Tzor_DlgButton(window);
    EXPECT_EQ(b->caption, "千里传音"_gbk);
    EXPECT_EQ(Cycle(*b, 3), (std::vector<std::string>{"桌频交谈"_gbk, "队伍交谈"_gbk, "千里传音"_gbk}));

    commute->SetRestrictedMode(true);
    // A new button is built after the switch. Its third press stops at name 3 instead of wrapping,
    // so the longer list is in use even though editionLimit still returns true.
    auto* full = new Tzor_DlgButton(window);
    EXPECT_EQ(full->names[7], "客服中心"_gbk);
    EXPECT_EQ(Cycle(*full, 3).back(), "门派交谈"_gbk);
}

TEST_F(ChannelButtonTest, OwnerSetIndexOutOfRangeStartsOver) {
    auto* b = new Tzor_DlgButton(window);
    // Owners can write channel directly, so it may hold any number. A press must bring it into
    // range before it indexes names, and it lands on 0 and not on the entry after it.
    b->channel = 41;
    b->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(b->channel, 0);
    EXPECT_EQ(b->caption, b->names[0]);
    b->channel = -5;
    b->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(b->caption, b->names[0]);
}

TEST_F(ChannelButtonTest, DrawsItsCaptionAndIsHitByItsRectangle) {
    auto* b = new Tzor_DlgButton(window);
    b->SetVisible(true);
    // The rectangle is 76 by 20 and ends at y 400, where the window begins. The button therefore
    // lies wholly above its parent, and the pointer at y 390 must still find it.
    EXPECT_EQ(b->ScreenRect(), (UiRect{182, 380, 258, 400}));
    Frame(200, 390);
    EXPECT_EQ(manager->UnderPointer(), b);
    const auto caption = painter.TextsOf(b->caption);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0].color, 0xFFE0);
    EXPECT_TRUE(painter.pics.empty());
}

class PickerTest : public UiBench {};

TEST_F(PickerTest, MonthPickerRowsAndGaps) {
    Tzor_MonthPop month;
    const int32_t L = month.left, T = month.top;
    EXPECT_EQ(month.id, 1);
    // Cases run in order on one picker, so a "kept" case expects the id its predecessor left. Row
    // n starts at T + 4 + 18 * (n - 1) and is hit for 15 pixels: row 3 starts at T + 40, row 12
    // covers T + 202 to T + 216, and T + 21 falls in the gap before row 2 at T + 22. Across, L +
    // 12 to L + 27 count as inside.
    struct Case {
        int32_t x, y, expect;
    } cases[] = {
        {L + 20, T + 40, 3},   // third row
        {L + 20, T + 21, 3},   // gap between rows 1 and 2: kept
        {L + 12, T + 4, 1},    // first row's corner
        {L + 27, T + 18 * 11 + 18, 12},
        {L + 28, T + 40, 12},  // right of the rows: kept
        {L + 20, T + 18 * 12 + 4, 12},  // below the last row: kept
    };
    for (const Case& c : cases) {
        manager->SetPointer(c.x, c.y);
        month.MouseDown(LeftButton, 0, 0);  // the press's own coordinates are not used
        EXPECT_EQ(month.id, c.expect) << c.x - L << "," << c.y - T;
    }
}

TEST_F(PickerTest, DayPickerGridCoversThirtyDaysInsideItsHeight) {
    Tzor_DatePop day;
    const int32_t L = day.left, T = day.top;
    manager->SetPointer(L + 40, T + 40);
    day.MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(day.id, 7);
    for (int32_t d = 1; d <= 30; ++d) {
        const UiRect r = day.EntryRect(d);
        // The bottom edge is exclusive, so bottom - 1 is the entry's last pixel line. If the press
        // missed, id would keep the previous day, d - 1, and the check below would fail.
        manager->SetPointer(r.left, r.bottom - 1);
        day.MouseDown(LeftButton, 0, 0);
        EXPECT_EQ(day.id, d);
        EXPECT_LE(r.bottom, T + day.height);
    }
    EXPECT_EQ(day.EntryRect(30).bottom, T + 130);
}

TEST_F(PickerTest, DrawsLabelsHighlightedUnderThePointer) {
    auto* month = new Tzor_MonthPop;
    manager->AddForm(month);
    month->SetVisible(true);
    // The pointer is on the first pixel line of row 3, so exactly that label should be
    // highlighted.
    Frame(month->left + 20, month->top + 40);
    ASSERT_FALSE(painter.pics.empty());
    EXPECT_EQ(painter.pics[0].pic, painter.Pic("new011"));
    EXPECT_FALSE(painter.pics[0].keyed);
    ASSERT_EQ(painter.texts.size(), 12u);
    // One-digit months are padded with a space to two characters, so the search text needs it as
    // well.
    const auto three = painter.TextsOf(" 3");
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(three[0].back, 0xF800);
    EXPECT_EQ(three[0].color, 0x07E0);
    // The highlighted label is drawn unkeyed with a red back colour, while the others are drawn
    // keyed in the dark colour.
    EXPECT_FALSE(three[0].keyed);
    const auto twelve = painter.TextsOf("12");
    ASSERT_EQ(twelve.size(), 1u);
    EXPECT_EQ(twelve[0].color, 0x0841);
    EXPECT_TRUE(twelve[0].keyed);
    EXPECT_EQ(manager->UnderPointer(), month);
    // The month picker was created here and added by hand, so it is taken out of the manager
    // before it is deleted.
    manager->RemoveForm(month);
    delete month;
}

}  // namespace
