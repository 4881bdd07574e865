// The server's word on the fast point-spending state (184/170..172) reaches the item rules' mark, the
// learning window's start signal and the pointer.
#include <gtest/gtest.h>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/point_reset.h"
#include "handlers/routing.h"
#include "hud/zor_commandform.h"
#include "player/item_use_frame.h"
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

}  // namespace
