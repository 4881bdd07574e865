// The server's word on the fast point-spending state (184/170..172) reaches the item rules' mark, the
// learning window's start signal and the pointer; a pass code (189/64) asked meanwhile gives the pointer back.
#include <gtest/gtest.h>

#include <algorithm>

#include "../ui/ui_fixture.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/point_reset.h"
#include "handlers/routing.h"
#include "hud/bolk_passform.h"
#include "hud/zor_commandform.h"
#include "hud/zor_noteform.h"
#include "platform/clock.h"
#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "support/captured_notices.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

struct PointReset : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_CommandForm> panel;
    Made<Tzor_Cursor> cursor;
    Made<Tzor_MessageForm> box;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    ItemUseState& quick = Tzor_ItemUse::State();
    void SetUp() override { quick = {}; }
    void TearDown() override { quick = {}; }
};

TEST_F(PointReset, TheEndClearsTheMarkSoAnotherPillMayStartIt) {
    quick.quickRemovalRunning = true;
    quick.quickRemovalExpiryStart = 77;
    RouteMessage(184, bytes::Of({170}));
    EXPECT_FALSE(quick.quickRemovalRunning);
    EXPECT_EQ(quick.quickRemovalExpiryStart, 0u);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"你的快速消点状态 已经结束了"});
}

TEST_F(PointReset, TheStartSignalStampsThePanelAndShowsThePractisingPointer) {
    FrameTick = 123'456;
    RouteMessage(184, bytes::Of({171}));
    EXPECT_EQ(panel->learning.fastLearnStart, 123'456u);
    EXPECT_EQ(cursor->mode, 11);
    EXPECT_TRUE(cursor->actionMode);
}

// A pass-code request in the middle of a fast start turns the pointer's action mode off; the server's
// pass turns it back on only while the panel still waits on that start.
TEST_F(PointReset, APassCodeInterruptsTheFastStartsPointerAndAPassGivesItBack) {
    for (const bool started : {true, false}) {
        SCOPED_TRACE(started ? "fast start stamped" : "no fast start");
        panel->learning.fastLearnStart = 0;
        cursor->SetActionMode(false);
        FrameTick = 5'000;
        if (started) RouteMessage(184, bytes::Of({171}));
        RouteMessage(189, bytes::Of({64, 1, 7, 3}));  // row 3, column 7
        ASSERT_NE(find<TBolk_PassForm>(), nullptr);
        EXPECT_FALSE(cursor->actionMode);
        RouteMessage(189, bytes::Of({64, 2, 1}));
        EXPECT_EQ(cursor->actionMode, started);
        TBolk_PassForm::CloseInstance();
        manager->ProcessQueues();
    }
    // A refusal never gives it back.
    RouteMessage(184, bytes::Of({171}));
    RouteMessage(189, bytes::Of({64, 1, 7, 3}));
    RouteMessage(189, bytes::Of({64, 2, 0}));
    EXPECT_FALSE(cursor->actionMode);
    EXPECT_EQ(notes.texts.back(), "密码错误");
    TBolk_PassForm::CloseInstance();
    manager->ProcessQueues();
}

TEST_F(PointReset, ThePillsCountComesInTheBoxByThePillInUse) {
    struct Case {
        uint16_t item;
        const char* text;
    };
    const Case cases[] = {{28165, "你的生生造化丹消了1200学点"},
                          {28201, "你的神佑丹消了1200学点"},
                          {63555, "你的特级神佑丹消了1200学点"},
                          {31128, ""}};
    for (const Case& c : cases) {
        quick.quickRemovalItem = c.item;
        std::string body = bytes::Of({172});
        bytes::PutI32(body, 1200);
        HandlePointReset(body);
        EXPECT_EQ(GbkToUtf8(box->caption), c.text) << c.item;
    }
}

TEST_F(PointReset, ANegativeOrCutCountIsRefused) {
    quick.quickRemovalItem = 28165;
    std::string negative = bytes::Of({172});
    bytes::PutI32(negative, -1);
    EXPECT_THROW(HandlePointReset(negative), RangeError);
    EXPECT_THROW(HandlePointReset(bytes::Of({172, 1, 2})), RangeError);
    EXPECT_TRUE(box->caption.empty());
}

// While a quick point removal runs, the message window recalls it once a minute, and the proficiency
// doubling beside it; when the server ends the removal its reminders stop, and a later pill's first
// reminder again waits a whole minute.
TEST_F(PointReset, TheMessageWindowRecallsRunningStatesEachMinute) {
    platform::ManualClock clock;
    uitest::RecordingPainter painter;
    Made<Tzor_NoteForm> window;
    Made<Tzor_Role> role;
    Made<Tzor_ItemTable> items;
    items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(28165, "pill", 21)));
    items->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(28176, "twice", 21)));
    role->StoreAttr(40, 5000);
    window->visible = true;
    const auto use = [&](uint16_t item) {
        role->Slot(3, 0) = InventorySlot{item, 0, 1, 1, 0, 0};
        role->Page(3).count = role->Page(3).length = 1;
        Tzor_ItemUse::UseBagItem(*role, 3, 0);
    };
    const auto shown = [&](const std::string& text) {
        return std::count_if(window->notices.begin(), window->notices.end(), [&](const auto& n) { return n.text == text; });
    };
    const std::string fast = "你现在是快速消点状态下....."_gbk, doubled = "你现在是熟练度加倍加成状态下....."_gbk;
    const auto frames = [&](int32_t seconds) {
        for (int32_t i = 0; i < seconds; ++i) {
            clock.Advance(1000);
            window->Update(*manager);
        }
    };
    // Frames of a second: the watch is marked on the frame after each reminder, so one comes every 61.
    use(28165);
    ASSERT_TRUE(quick.quickRemovalRunning);
    frames(60);
    EXPECT_EQ(shown(fast), 0);
    frames(1);
    EXPECT_EQ(shown(fast), 1);
    use(28176);
    ASSERT_EQ(quick.doubling, 1);
    frames(61);
    EXPECT_EQ(shown(fast), 2);
    EXPECT_EQ(shown(doubled), 1);
    RouteMessage(184, bytes::Of({170}));  // the removal ends; the doubling goes on
    frames(61);
    EXPECT_EQ(shown(fast), 2);
    EXPECT_EQ(shown(doubled), 2);
    frames(30);
    RouteMessage(190, bytes::Of({24}));  // the doubling ends half-way through a minute
    frames(120);
    EXPECT_EQ(shown(doubled), 2);
    use(28165);
    frames(30);
    EXPECT_EQ(shown(fast), 2) << "a new state's first reminder waits its whole minute";
    frames(31);
    EXPECT_EQ(shown(fast), 3);
}

}  // namespace
