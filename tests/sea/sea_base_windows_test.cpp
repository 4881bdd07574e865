// The sea base's windows and its message 194: the editor window's devices and their payload, the depot's
// rows, the holy beast's bar, feed items and reward, and where each 194 sub-code goes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "app/sea_base_wiring.h"
#include "sea/sea_base_scene.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "sea/sea_base.h"
#include "sea/sea_base_edit.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "sea/windows/depot.h"
#include "sea/windows/holy_beast.h"
#include "sea/windows/sea_build.h"
#include "society/windows/zor_orgrankform.h"
#include "handlers/routing.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/form_instance.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

std::string SwCount(uint16_t item, uint16_t count) {
    std::string r;
    bytes::PutU16(r, item);
    r += std::string("\x01\x02\x03", 3);
    bytes::PutU16(r, count);
    return r;
}

std::string SwBeast(uint8_t level, int32_t value, int32_t extra) {
    std::string b(1, static_cast<char>(level));
    bytes::PutI32(b, value);
    bytes::PutI32(b, extra);
    return b;
}

struct SeaBaseWindows : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> manager;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    SeaBaseWindows() { WireSeaBase(); }
    ~SeaBaseWindows() override {
        if (auto* w = find<TSea_Build>()) w->Close();
        if (auto* w = find<TWemo_InquireDepotForm>()) w->Close();
        if (auto* w = find<TWemo_FeedStBeast>()) w->Close();
        if (auto* w = find<TWemo_RewardFeedForm>()) w->Close();
        manager->ProcessQueues();
        UnwireSeaBase();
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    void Message194(uint8_t sub, const std::string& payload) { seabase::HandleSeaBase(std::string(1, static_cast<char>(sub)) + payload); }
};

TEST(HolyBeast, BarWidthFollowsTheLevelThreshold) {
    struct Case {
        int32_t level, value;
        uint8_t width;
    };
    for (const Case& c : {Case{0, 250, 115}, Case{0, 500, 230}, Case{0, 0, 0}, Case{1, 1500, 230}, Case{3, 37500, 115},
                          Case{0, 600, 0} /* 276: past the bar */, Case{5, 1000, 0}, Case{6, 10, 0}, Case{-1, 10, 0},
                          Case{0, INT_MAX, 0}, Case{0, -250, 0}}) {
        EXPECT_EQ(holybeast::BarWidth(c.level, c.value), c.width) << c.level << " " << c.value;
    }
}

TEST(HolyBeast, FeedItemsByNumberOrByTheirFirstEffect) {
    for (uint16_t item : {59001, 59096, 59301, 59396, 59501, 59530, 61101, 61130}) EXPECT_TRUE(holybeast::IsFeedItem(item, 0)) << item;
    for (uint16_t item : {59000, 59097, 59300, 59531, 61100, 61131}) {
        EXPECT_FALSE(holybeast::IsFeedItem(item, 0)) << item;
        EXPECT_TRUE(holybeast::IsFeedItem(item, 8001)) << item;
        EXPECT_TRUE(holybeast::IsFeedItem(item, 8004)) << item;
        EXPECT_FALSE(holybeast::IsFeedItem(item, 8005)) << item;
    }
}

TEST_F(SeaBaseWindows, DeviceCountsGoToTheDepotWhenOpenElseToTheEditorWindow) {
    const std::string counts = SwCount(49053, 7) + SwCount(49057, 3) + SwCount(40000, 9) + "\x01";
    Message194(2, counts);
    TSea_Build* build = find<TSea_Build>();
    ASSERT_TRUE(build);
    EXPECT_EQ(build->Counts[0], 7);
    EXPECT_EQ(build->Counts[4], 3);
    EXPECT_EQ(build->Counts[1], 0);
    const std::string payload = build->DevicePayload();
    ASSERT_EQ(payload.size(), 35u);
    EXPECT_EQ(payload.substr(0, 7), bytes::Of({0x9D, 0xBF, 0, 0, 200, 7, 0}));
    EXPECT_EQ(payload.substr(28, 7), bytes::Of({0xA1, 0xBF, 0, 0, 200, 3, 0}));
    // With the depot open the depot takes them and the editor window keeps its counts. The depot
    // counts what stands in the layout the last 194/1 gave: two bunkers (30) and an element of kind 10.
    Message194(1, std::string("\x03\x00", 2) + std::string("\x1E") + std::string(8, '\0') + std::string("\x1E") +
                      std::string(8, '\0') + std::string("\x0A") + std::string(8, '\0'));
    auto& depot = FormInstance<TWemo_InquireDepotForm>();
    Message194(2, SwCount(49053, 1) + SwCount(49055, 0));
    EXPECT_EQ(build->Counts[0], 7);
    EXPECT_TRUE(depot.visible);
    EXPECT_EQ(depot.counts[0].placed, 2);
    EXPECT_EQ(depot.counts[0].total, 3);
    const std::string row0 = depot.rows[0];
    EXPECT_EQ(row0, "炮塔碉堡"_gbk + std::string(12, ' ') + "3" + std::string(13, ' ') + "1" + std::string(13, ' '));
    EXPECT_EQ(depot.rows[2], "水闸门"_gbk) << "nothing in all: the bare name";
    // The same answer again gives the same rows; page 1 stays empty.
    Message194(2, SwCount(49053, 1) + SwCount(49055, 0));
    EXPECT_EQ(depot.rows[0], row0);
    for (size_t i = 5; i < depot.rows.size(); ++i) EXPECT_TRUE(depot.rows[i].empty());
}

TEST_F(SeaBaseWindows, ChoosingADeviceNeedsOneInStockAndOkWithoutChangesOnlyEnds) {
    Message194(3, std::string(1, '\x01'));  // the editing run starts (no map or scene here)
    TWemo_SeaZoneEdit* editor = TWemo_SeaZoneEdit::Find();
    TSea_Build* build = find<TSea_Build>();
    ASSERT_TRUE(editor && build);
    EXPECT_TRUE(build->visible);
    build->Counts[1] = 1;
    build->Selected = 0;  // the bunker: none in stock
    build->ChooseKind();
    EXPECT_EQ(editor->PlaceKind, 0);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"装置不足"});
    build->Selected = 1;
    build->ChooseKind();
    EXPECT_EQ(editor->PlaceKind, 5);
    EXPECT_EQ(editor->Placing, 1);
    // A placement takes the device; the count at 0 refuses the next choice.
    editor->shipBlockedAt = [](int32_t, int32_t) { return true; };
    editor->cellBlocked = [](int32_t, int32_t) { return false; };
    editor->MouseDown(1000, 1000);
    EXPECT_EQ(build->Counts[1], 0);
    build->ChooseKind();
    EXPECT_EQ(editor->PlaceKind, 0);
    // OK sends the layout now that something changed, and ends the run.
    build->OkClick();
    manager->ProcessQueues();
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 4), bytes::Of({166, 1, 1, 0}));
    EXPECT_EQ(sent[0].size(), 4u + 9u + 35u);
    EXPECT_FALSE(TWemo_SeaZoneEdit::Find());
    EXPECT_FALSE(find<TSea_Build>());
    // A second run closed by OK at once sends only the end.
    Message194(3, std::string(1, '\x01'));
    find<TSea_Build>()->OkClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({166, 3})});
}

// A press on a device line of the window: a device in stock is taken up for placing and the window
// steps aside; one with none in stock is refused and the window stays with nothing chosen.
TEST_F(SeaBaseWindows, APressOnADeviceLineTakesItUpOnlyWhenOneIsInStock) {
    auto press = [&](int32_t x, int32_t y) {
        manager->SetPointer(x, y);
        manager->FireEnterLeave();
        painter.Clear();
        manager->DrawAll();
        manager->MouseDown(0, 0, x, y);
        manager->MouseUp(0, 0, x, y);
    };
    Message194(3, std::string(1, '\x01'));
    Message194(2, SwCount(49054, 1));  // one battery, no bunker
    TWemo_SeaZoneEdit* editor = TWemo_SeaZoneEdit::Find();
    TSea_Build* build = find<TSea_Build>();
    ASSERT_TRUE(editor && build && build->visible);
    // Line i's row starts 45 + 25 i below the window's top (85), 40 right of its left (520).
    press(600, 85 + 45 + 5);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"装置不足"});
    EXPECT_TRUE(build->visible);
    EXPECT_EQ(build->Selected, -1);
    EXPECT_EQ(editor->Placing, 0);
    press(600, 85 + 70 + 5);
    EXPECT_FALSE(build->visible);
    EXPECT_EQ(build->Selected, 1);
    EXPECT_EQ(editor->PlaceKind, 5);
    EXPECT_EQ(editor->Placing, 1);
}

TEST_F(SeaBaseWindows, TheNoBattleFlagEndsAnEditingRunAtTheNextDraw) {
    const auto noBattle = [](uint8_t flag) { DispatchGuarded(182, std::string{char(20), char(flag)}); };
    Message194(3, std::string(1, '\x01'));
    noBattle(2);
    DrawSeaBaseEditor();
    EXPECT_TRUE(TWemo_SeaZoneEdit::Find()) << "a flag byte other than 1 clears it";
    EXPECT_TRUE(Sent().empty());
    noBattle(1);
    DrawSeaBaseEditor();
    manager->ProcessQueues();
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({166, 3})});
    EXPECT_FALSE(TWemo_SeaZoneEdit::Find());
    EXPECT_FALSE(find<TSea_Build>());
    DrawSeaBaseEditor();
    EXPECT_TRUE(Sent().empty()) << "the run ends once";
    noBattle(0);
    Message194(3, std::string(1, '\x01'));
    DrawSeaBaseEditor();
    EXPECT_TRUE(TWemo_SeaZoneEdit::Find());
    destroy<TKesh>();  // message 182 keeps its war values on the battle screen
}

TEST_F(SeaBaseWindows, TheZoneDefenceLevelsReachTheAdvancedSkillsOnlyByTheirIndexes) {
    Message194(6, std::string("\x01\x05", 2));  // no advanced-skill object yet: nothing keeps them
    Made<Tmirv_HighLevelSkill> skills;
    // Index 9 names no level; a lone last byte is no record.
    Message194(6, std::string("\x04\x07\x09\x01\x01\x05\x03", 7));
    EXPECT_EQ(skills->bonusLevels, (std::array<uint8_t, 4>{5, 0, 0, 7}));
}

TEST_F(SeaBaseWindows, BeastValuesFillTheOpenWindowOrWaitForTheRankView) {
    Message194(4, SwBeast(2, 700, 30));
    EXPECT_EQ(TheOrgRankFacts().feedingState(), 2);
    EXPECT_EQ(TheSeaBaseState().feedingMark, 30);
    Message194(4, SwBeast(6, 700, 99));  // no sixth level
    EXPECT_EQ(TheOrgRankFacts().feedingState(), 2);
    EXPECT_EQ(TheSeaBaseState().feedingMark, 30);
    OpenHolyBeastWindow();
    TWemo_FeedStBeast* beast = find<TWemo_FeedStBeast>();
    ASSERT_TRUE(beast);
    EXPECT_FALSE(beast->visible) << "shown when its values arrive";
    Message194(4, SwBeast(0, 250, 40));
    EXPECT_TRUE(beast->visible);
    EXPECT_EQ(beast->barWidth, 115);
    EXPECT_EQ(TheSeaBaseState().feedingMark, 40);
    EXPECT_TRUE(beast->OnFeedButton(520, 320));
    Message194(4, SwBeast(5, 0, 40));
    EXPECT_EQ(beast->width, 522) << "levels 4 and 5 use the large layout";
    EXPECT_FALSE(beast->OnFeedButton(520, 320)) << "level 5 has no feed button";
    // The feeding notice.
    std::string value;
    bytes::PutI32(value, 1234);
    Message194(5, value);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"此次贡献喂养值:1234"});
    EXPECT_EQ(notes.colours, std::vector<uint8_t>{2});
}

TEST_F(SeaBaseWindows, TheBeastWindowDrawsOnItselfAndItsDrawnFeedButtonOpensTheFeeding) {
    const int32_t strip = painter.Pic("lote01");
    auto frame = [&](int32_t x, int32_t y) {
        manager->SetPointer(x, y);
        manager->FireEnterLeave();
        painter.Clear();
        manager->DrawAll();
    };
    auto drawnAt = [&](const char* text) {
        for (const uitest::TextCall& t : painter.texts)
            if (GbkToUtf8(t.text) == text) return std::pair{t.x, t.y};
        return std::pair{-1, -1};
    };
    auto buttonAt = [&] {
        for (const uitest::PicCall& c : painter.pics)
            if (c.pic == strip) return std::pair{c.x, c.y};
        return std::pair{-1, -1};
    };
    struct Case {
        uint8_t level;
        std::pair<int32_t, int32_t> title, button;
    };
    // The small window stands at (185, 105), the large one of levels 4 and 5 at (180, 70).
    for (const Case& c : {Case{0, {495, 185}, {520, 320}}, Case{4, {550, 150}, {585, 323}}}) {
        OpenHolyBeastWindow();
        Message194(4, SwBeast(c.level, 250, 40));
        TWemo_FeedStBeast* beast = find<TWemo_FeedStBeast>();
        ASSERT_TRUE(beast && beast->visible);
        frame(0, 0);
        EXPECT_EQ(drawnAt("海上总坛"), c.title) << int{c.level};
        EXPECT_EQ(buttonAt(), c.button) << int{c.level};
        EXPECT_EQ(drawnAt("喂 养"), (std::pair{c.button.first + 10, c.button.second + 2})) << int{c.level};
        // A press on the lower part of the drawn button opens the feeding window and closes this one.
        const int32_t x = c.button.first + 40, y = c.button.second + 27;
        frame(x, y);
        manager->MouseDown(0, 0, x, y);
        manager->MouseUp(0, 0, x, y);
        manager->ProcessQueues();
        EXPECT_FALSE(find<TWemo_FeedStBeast>()) << int{c.level};
        ASSERT_TRUE(find<TWemo_FeedStBeastForm>()) << int{c.level};
        EXPECT_TRUE(find<TWemo_FeedStBeastForm>()->visible);
        find<TWemo_FeedStBeastForm>()->Close();
        manager->ProcessQueues();
    }
    // Level 5: the texts on the large window, no button.
    OpenHolyBeastWindow();
    Message194(4, SwBeast(5, 0, 40));
    frame(0, 0);
    EXPECT_EQ(drawnAt("蛟龙圣兽"), (std::pair{570, 230}));
    EXPECT_EQ(buttonAt(), (std::pair{-1, -1}));
}

TEST_F(SeaBaseWindows, TheRewardIsSentFromOneToTenThousand) {
    struct Case {
        const char* text;
        std::vector<std::string> sent;
        const char* notice;
        bool open;
    };
    const Case cases[] = {{"10000", {bytes::Of({166, 7, 0x10, 0x27, 0, 0})}, nullptr, false},
                          {"1", {bytes::Of({166, 7, 1, 0, 0, 0})}, nullptr, false},
                          {"10001", {}, "喂养单位值不可大于 1 万", true},
                          {"0", {}, nullptr, true},
                          {"", {}, "别闹了！", false},
                          {"1a", {}, "别闹了！", false}};
    for (const Case& c : cases) {
        notes.texts.clear();
        OpenFeedRewardWindow();
        TWemo_RewardFeedForm* w = find<TWemo_RewardFeedForm>();
        ASSERT_TRUE(w);
        w->editor->SetText(c.text);
        w->Confirm();
        manager->ProcessQueues();
        EXPECT_EQ(Sent(), c.sent) << c.text;
        EXPECT_EQ(notes.texts, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}) << c.text;
        EXPECT_EQ(find<TWemo_RewardFeedForm>() != nullptr, c.open) << c.text;
        if (c.open && std::string(c.text) == "10001") { EXPECT_TRUE(w->editor->Text().empty()); }
        if (auto* open = find<TWemo_RewardFeedForm>()) open->Close();
        manager->ProcessQueues();
    }
}

}  // namespace
