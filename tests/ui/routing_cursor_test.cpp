#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/display.h"
#include "support/captured_notices.h"
#include "support/cursor_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menu.h"
#include "ui/zor_menuhandler.h"

namespace {

// The pointer, with the notices it raises and the messages it queues on a transport over fake sockets.
struct CursorBench : ::testing::Test {
    CapturedNotices captured{CapturedNotices::Keep::Utf8};
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender{0u};
    Tzor_CommuteTestView view{*commute};
    Tzor_Cursor cursor;
    std::vector<std::string>& notices = captured.texts;
    // The fixed pictures and an NPC's, in a data folder of their own, shown in a view without a window.
    fixtures::PointerFileRoot files{{"cursor\\cur18_02.ani", "cursor\\cur38_02.ani", "cursor\\cur22_02.ani",
                                     "cursor\\cur19_02.ani", "cursor\\cur21_02.ani", "cursor\\cur24_02.ani",
                                     "cursor\\cur25_02.ani", "cursor\\cur26_02.ani", "cursor\\cur41_01.ani",
                                     "cursor\\cur40_02.ani", "cursor\\cur47_01.ani", "cursor\\cur38_01.cur",
                                     "cursor\\cur49_01.ani", "cursor\\cur04_02.ani"}};
    std::unique_ptr<platform::Display> screen = platform::Display::Open({.fullScreen = false, .headless = true, .titleUtf8 = ""});
    void SetUp() override {
        FrameTick = 600'000;
        cursor.display = screen.get();
        cursor.LoadCursorFiles();
    }
    // The file of the picture the view shows; "" for the system arrow.
    std::string Shown() const { return files.NameOf(screen->ShownPointer()); }
    // The messages queued since the last call, as "game", "ship", "action" or "misc", the sub-code and
    // the bytes after it.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const std::string& m : view.TakeOutgoing()) {
            const auto type = static_cast<uint8_t>(m.at(0));
            const char* name = type == 152 ? "game" : type == 156 ? "ship" : type == 163 ? "action" : type == 148 ? "misc" : "?";
            out.push_back(std::string(name) + " " + std::to_string(static_cast<uint8_t>(m.at(1))) + ":" + m.substr(2));
        }
        return out;
    }
    void TearDown() override { FrameTick = 0; }
};

TEST_F(CursorBench, ModesChangeThePictureOnceAndStyle2ShowsTheArrow) {
    cursor.SetMode(5);
    EXPECT_EQ(Shown(), "cursor\\cur21_02.ani");
    screen->ShowPointer(nullptr);
    cursor.SetMode(5);  // the current mode: nothing, even if the screen was changed elsewhere
    EXPECT_EQ(Shown(), "");
    cursor.SetMode(4);
    EXPECT_EQ(Shown(), "cursor\\cur19_02.ani");
    cursor.style = 2;
    cursor.SetMode(7);
    EXPECT_EQ(Shown(), "");
}

TEST_F(CursorBench, TimedActionsEndAfterTheirDuration) {
    std::vector<uint32_t> ended;
    cursor.StartTimedAction(0, [&](uint32_t ms) { ended.push_back(ms); });
    EXPECT_FALSE(cursor.actionMode);  // duration 0 starts nothing
    cursor.StartTimedAction(300, [&](uint32_t ms) { ended.push_back(ms); });
    EXPECT_EQ(cursor.mode, 103);
    FrameTick += 300;
    cursor.Tick();
    EXPECT_TRUE(ended.empty());
    FrameTick += 1;
    cursor.Tick();
    EXPECT_EQ(ended, std::vector<uint32_t>{301});
    EXPECT_FALSE(cursor.actionMode);

    cursor.StartTimedAction(-1, [&](uint32_t ms) { ended.push_back(ms); });
    cursor.Tick();  // a negative duration ends on the next frame
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(CursorBench, Mode15KeepsItsPictureAndOnlyLosesThePick) {
    cursor.mode = 15;
    cursor.pickArmed = true;
    cursor.actionStart = FrameTick;
    FrameTick += 5000;
    cursor.Tick();
    EXPECT_TRUE(cursor.pickArmed);
    FrameTick += 1;
    cursor.Tick();
    EXPECT_FALSE(cursor.pickArmed);
    EXPECT_EQ(cursor.mode, 15);
}

TEST_F(CursorBench, ThrowsAreSpacedByMoreThanASecond) {
    cursor.lastThrow = FrameTick;
    cursor.mode = 57;
    FrameTick += 1000;
    cursor.PickClick(0, 0, 10, 20);
    EXPECT_TRUE(Sent().empty());  // refused silently, and the mode ends
    EXPECT_EQ(cursor.mode, 0);
    cursor.mode = 57;
    FrameTick += 1;
    cursor.PickClick(0, 0, 10, 20);
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string("game 160:\x0a\0\x14\0", 13)});
}

TEST_F(CursorBench, CannonShotsRespectTheSafeAreas) {
    EXPECT_TRUE(Tzor_Cursor::IsInSafeArea(9804, 1486, 4704));
    EXPECT_FALSE(Tzor_Cursor::IsInSafeArea(9804, 1487, 4704));  // the right edge is outside
    EXPECT_FALSE(Tzor_Cursor::IsInSafeArea(9804, 1300, 5072));
    EXPECT_FALSE(Tzor_Cursor::IsInSafeArea(9805, 1300, 4800));

    cursor.hooks.sceneNumber = [] { return 9804; };
    cursor.hooks.viewOrigin = [](int32_t& x, int32_t& y) { x = 1000, y = 4700; };
    cursor.mode = 46;
    cursor.PickClick(0, 0, 300, 10);
    EXPECT_EQ(notices, std::vector<std::string>{"安全区域不能炮击"});
    cursor.mode = 46;
    cursor.PickClick(0, 0, 487, 10);
    EXPECT_TRUE(Sent().empty());  // no gun on the ship panel: nothing to fire
    cursor.hooks.cannonShot = [](Tzor_Cursor::CannonShot& shot) {
        shot = {.captainId = 0x01020304, .gun = 12, .ammunition = 5, .firing = 1};
        return true;
    };
    cursor.mode = 46;
    cursor.PickClick(0, 0, 487, 10);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Captain, gun 12 as 3, the map point (1487, 4710), ammunition and firing byte.
    EXPECT_EQ(sent[0], std::string("ship 31:\x04\x03\x02\x01\x03\xcf\x05\x66\x12\x05\x01", 19));
}

TEST_F(CursorBench, CampfireNeedsToBeWithinAHundredPixels) {
    int used = 0;
    cursor.hooks.ownPosition = [](int32_t& x, int32_t& y) { x = 0, y = 0; };
    cursor.hooks.useCampfire = [&](int32_t, int32_t) { ++used; };
    cursor.mode = 52;
    cursor.PickClick(0, 0, 60, 80);  // exactly 100
    EXPECT_EQ(used, 1);
    cursor.mode = 52;
    cursor.PickClick(0, 0, 61, 80);  // 100.6: its whole part is 100
    EXPECT_EQ(used, 2);
    cursor.mode = 52;
    cursor.PickClick(0, 0, 61, 81);  // 101.4
    EXPECT_EQ(used, 2);
    EXPECT_EQ(notices.back(), "距离太远");
}

TEST_F(CursorBench, PracticeMessagesFollowTheCounter) {
    // Mode 65: a table line every twelfth counted tick, line n for the 4 steps of 12 ending at 48 n.
    cursor.mode = 65;
    std::vector<std::string> lines;
    for (int tick = 1; tick <= 60; ++tick) {
        FrameTick += 5001;
        cursor.PracticeProgress();
        if (tick % 12 == 0) lines.push_back(notices.back());
        else EXPECT_EQ(notices.back(), "修练中........");
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"收敛心神，研读秘笈...", "收敛心神，研读秘笈...", "收敛心神，研读秘笈...",
                                               "收敛心神，研读秘笈...", "凝神静气，依法施为..."}));
    // No more often than every 5000 ms.
    const size_t before = notices.size();
    FrameTick += 5000;
    cursor.PracticeProgress();
    EXPECT_EQ(notices.size(), before);
    // Other modes count nothing.
    cursor.mode = 3;
    FrameTick += 6000;
    cursor.PracticeProgress();
    EXPECT_EQ(notices.size(), before);
}

TEST_F(CursorBench, FinishedAndRefusedActions) {
    const struct {
        int32_t mode;
        std::vector<std::string> sent;
    } table[] = {{40, {"misc 11:"}}, {41, {"misc 22:"}}, {60, {"misc 7:"}}, {66, {"misc 5:"}},
                 {47, {std::string("game 6:")}}, {99, {}}};
    for (const auto& row : table) {
        cursor.mode = row.mode;
        cursor.actionMode = true;
        cursor.FinishAction();
        EXPECT_EQ(Sent(), row.sent) << row.mode;
        EXPECT_FALSE(cursor.actionMode) << row.mode;
    }
    EXPECT_EQ(notices.back(), "元神归一，大功告成...");

    cursor.mode = 65;
    cursor.counter = 7;
    cursor.goldenTime = true;
    cursor.ActionRefused(1);
    EXPECT_EQ(notices.back(), "黄金PK时间不能使用");
    EXPECT_EQ(cursor.counter, 0);
    EXPECT_FALSE(cursor.goldenTime);
    cursor.ActionRefused(2);
    EXPECT_EQ(notices.back(), "条件不符，使用失败");
}

// The per-frame pass follows what lies under the pointer.
TEST_F(CursorBench, ThePictureFollowsTheControlOrNpcUnderThePointer) {
    Made<Tzor_MenuHandler> windows;
    struct Npc : Tzor_Object {
        int32_t kind;
        explicit Npc(int32_t k) : kind(k) {}
    };
    cursor.hooks.npcKind = [](const Tzor_Object* o) {
        auto* n = dynamic_cast<const Npc*>(o);
        return n ? n->kind : -1;
    };
    Tzor_Form control;
    control.cursorId = 8;
    windows->SetUnderPointer(&control);
    cursor.Tick();
    EXPECT_EQ(cursor.mode, 8);
    EXPECT_EQ(Shown(), "cursor\\cur26_02.ani");

    windows->SetUnderPointer(nullptr);
    cursor.Tick();
    EXPECT_EQ(cursor.mode, 0);
    EXPECT_EQ(Shown(), "");  // mode 0 is the system arrow

    Npc plain(41008), own(42002), fire(41003);
    windows->SetUnderPointer(&plain);
    cursor.Tick();
    EXPECT_EQ(cursor.mode, 0);  // 41008 has a picture but the pass does not show it
    windows->SetUnderPointer(&own);
    cursor.Tick();
    EXPECT_EQ(cursor.mode, 25);
    EXPECT_EQ(files.In(cursor.pictures, 25), "");  // 42002 selects the slot as it is
    cursor.SetMode(0);
    windows->SetUnderPointer(&fire);
    cursor.Tick();
    EXPECT_EQ(files.In(cursor.pictures, 25), "cursor\\cur04_02.ani");
    EXPECT_EQ(Shown(), "cursor\\cur04_02.ani");

    cursor.SetMode(4);
    windows->SetUnderPointer(nullptr);
    cursor.Tick();
    EXPECT_EQ(cursor.mode, 4);  // kept with nothing under the pointer
    cursor.pickArmed = true;
    windows->SetUnderPointer(&control);
    cursor.Tick();
    EXPECT_EQ(cursor.mode, 4);  // an armed pick keeps the picture
    windows->SetUnderPointer(nullptr);
}

}  // namespace

namespace {

TEST(CursorToolPictures, ToolsAndSecondToolsLoadTheirSlots) {
    const fixtures::PointerFileRoot files{{"cursor\\cur45_01.ani", "cursor\\cur44_01.ani", "cursor\\cur42_02.ani",
                                           "cursor\\cur42_01.ani", "cursor\\cur43_01.ani", "cursor\\cur12_01.cur",
                                           "cursor\\cur12_04.ani", "cursor\\cur12_02.ani", "cursor\\cur46_01.ani",
                                           "cursor\\cur10_01.cur", "cursor\\cur10_02.ani", "cursor\\cur16_01.cur",
                                           "cursor\\cur16_02.ani"}};
    const struct {
        uint16_t item;
        bool second;
        std::vector<std::string> slots;
    } table[] = {
        {16121, false, {"20 cursor\\cur45_01.ani", "21 cursor\\cur44_01.ani", "22 cursor\\cur44_01.ani"}},
        {59696, false, {"20 cursor\\cur45_01.ani", "21 cursor\\cur44_01.ani", "22 cursor\\cur44_01.ani"}},
        {45037, false, {"20 cursor\\cur42_02.ani", "21 cursor\\cur42_01.ani", "22 cursor\\cur43_01.ani"}},
        {45428, false, {"20 cursor\\cur12_01.cur", "21 cursor\\cur12_04.ani", "22 cursor\\cur12_02.ani"}},
        {37009, false, {"44 cursor\\cur46_01.ani"}},
        {59631, false, {}},  // between two ranges
        {45010, true, {}},   // a tool is no second tool
        {45025, true, {"23 cursor\\cur10_01.cur", "24 cursor\\cur10_02.ani"}},
        {45004, true, {"23 cursor\\cur16_01.cur", "24 cursor\\cur16_02.ani"}},
    };
    for (const auto& row : table) {
        Tzor_Cursor cursor;
        if (row.second) cursor.LoadSecondToolCursors(row.item);
        else cursor.LoadToolCursors(row.item);
        std::vector<std::string> held;  // "slot file" for every tool slot that took a picture
        for (int32_t slot : {20, 21, 22, 23, 24, 44})
            if (std::string name = files.In(cursor.pictures, slot); !name.empty())
                held.push_back(std::to_string(slot) + " " + name);
        EXPECT_EQ(held, row.slots) << row.item;
    }
}

}  // namespace
