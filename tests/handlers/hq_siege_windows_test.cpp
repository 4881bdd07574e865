// The headquarters siege windows (booking, schedule, ranking) and the NPC dialogue: what they show,
// what they send and when their timers end them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "featurewin/dask_npctalk.h"
#include "events/events_slice.h"
#include "events/windows/rald_pop5.h"
#include "handlers/routing.h"
#include "media/mainrole.h"
#include "platform/surface.h"
#include "player/npc_data.h"
#include "society/windows/org_fight_days.h"
#include "world/event_services.h"
#include "trade/vosk_store.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/battle_door.h"
#include "support/captured_notices.h"
#include "support/looks_art.h"
#include "support/mrg_writer.h"
#include "support/role_art.h"
#include "support/scene_data.h"
#include "support/scene_fonts.h"
#include "support/table_writer.h"
#include "support/tempdir.h"
#include "support/scripted_scene_host.h"
#include "support/wire_fake_socket.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"
#include "society/society_slice.h"
#include "world/society_services.h"

namespace hq_siege_windows_test {

constexpr int32_t HqOwnId = 7000;
// Both numbers are registered with the organisation manager in the fixture; any other number, such
// as the 555 in the ranking test, has no name to show.
constexpr uint16_t OwnOrg = 41, OtherOrg = 42;

struct PlacedText {
    std::string text;
    int32_t x, y;
};

// Stands in for the real painter and keeps only the texts with their positions. The other drawing
// calls do nothing, so whatever goes through this painter leaves no pixels on the back surface.
struct PlacePainter : UiPainter {
    std::vector<PlacedText> texts;
    int32_t FindPic(std::string_view) override { return -1; }
    void DrawPic(int32_t, int32_t, int32_t, bool) override {}
    void DrawPicRect(int32_t, int32_t, int32_t, const UiRect&, bool) override {}
    bool IsOpaqueAt(int32_t, int32_t, int32_t) override { return false; }
    // The windows draw GBK bytes; converting them here lets the tests compare with the UTF-8
    // literals of this file.
    int32_t DrawText(int32_t, int32_t x, int32_t y, int32_t, uint16_t, uint16_t, int32_t, int32_t, std::string_view text,
                     bool) override {
        texts.push_back({GbkToUtf8(text), x, y});
        return y + 16;
    }
    // Counts bytes, not characters, so a two-byte GBK character is 16 wide.
    int32_t TextWidth(int32_t, std::string_view text, int32_t) override { return 8 * int32_t(text.size()); }
    void FillRect(const UiRect&, uint16_t) override {}
    void DrawItemIcon(int32_t, int32_t, uint32_t, bool) override {}
    // Picks one column by its exact x. Drawing order is kept, so the headers of a table come
    // before its rows.
    std::vector<PlacedText> At(int32_t x) const {
        std::vector<PlacedText> out;
        for (const PlacedText& t : texts)
            if (t.x == x) out.push_back(t);
        return out;
    }
};

// Builds a raw message body, zero bytes included. Two-byte numbers are written low byte first:
// 0xC8, 0xAF is 0xAF * 256 + 0xC8 = 45000.
std::string B(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += char(b);
    return s;
}

// Copies the double's bits and writes them as eight little-endian bytes. The whole part is the day
// and the fraction the time of day, so 45000.75 is day 45000 at 18:00.
std::string DateTime(double v) {
    uint64_t raw = 0;
    std::memcpy(&raw, &v, sizeof raw);
    std::string s;
    bytes::PutLE(s, raw, 8);
    return s;
}

struct HqSiegeWindows : ::testing::Test {
    ScopedBattleDoor battleDoor;  // the guards' battle choices go to the battle slice
    // Has to stand before commute, whose initialiser takes its factory from the link; members are
    // built in declaration order and destroyed in reverse.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_OrgManager> orgs;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    PlacePainter paint;
    // Declared after paint so the painter already exists when it is installed; the previous one is
    // kept for the destructor.
    UiPainter* before = SetPainter(&paint);

    HqSiegeWindows() {
        // The dialogue timers count in FrameTick, so a fixed start makes every time limit in the
        // tests exact.
        FrameTick = 1'000'000;
        men->ownId = HqOwnId;
        men->AddMan(HqOwnId);
        role->SetOrganizationId(OwnOrg);
        Tzor_Organization& own = *orgs->GetOrg(orgs->AddOrg(OwnOrg));
        own.name = "Own";
        orgs->GetOrg(orgs->AddOrg(OtherOrg))->name = "Other";
        scene->sceneNumber = 9608;  // headquarters 3
        EventServicesSlot().Install(&TheEventsSlice());  // the NPC talk reaches the conference menu through it
    }
    ~HqSiegeWindows() override {
        // The destructor body runs while all members still exist, so the windows close with their
        // manager, role and link in place. The queues run after the closes, to deal with what
        // these left there.
        EventServicesSlot().Install(nullptr);
        if (auto* w = find<TDask_NpcTalk>()) w->Close();
        if (auto* w = find<TDask_SetOrgFightDay>()) w->Close();
        if (auto* w = find<TDask_ViewOrgFightDay>()) w->Close();
        if (auto* w = find<TDask_IntegrationRankOrg>()) w->Close();
        CloseConferenceMenu();
        manager->ProcessQueues();
        destroy<TVosk_Store>();
        // Must happen before the members go, or the installed pointer would outlive paint.
        SetPainter(before);
    }
    // Takes the messages away as it returns them, so each call gives only what was sent since the
    // one before.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // Headquarters count from 1 and the array from 0: Hold(3, org) writes topOrgs[2]. Passing 0
    // would index far outside the array.
    void Hold(int32_t headquarters, uint16_t org) {
        orgs->topOrgs[size_t(headquarters - 1)] = org;
    }
    // Clears the texts first, so At() sees a single frame and the row counts are not doubled by an
    // earlier one.
    template <class W> void Frame(W& w) {
        paint.texts.clear();
        w.Draw();
    }
};

// ---- booking ----

TEST_F(HqSiegeWindows, BookingShowsTheOwnBookingAndRefusesBookedSlots) {
    // The own booking is found through the headquarters the organisation holds, so the holder is
    // set before the window opens: headquarters 3 has slot 2, which gives 16:00～17:30 below.
    Hold(3, OwnOrg);
    OpenOrgFightBooking(B({0xC8, 0xAF}) + B({2, 3, 7, 1}));  // day 45000; slot 2 by headquarters 3, 7 by 1
    TDask_SetOrgFightDay& w = the<TDask_SetOrgFightDay>();
    EXPECT_EQ(w.dates[0], "2023/3/15");
    EXPECT_FALSE(w.arrows[1]->visible);
    EXPECT_EQ(GbkToUtf8(w.currentBooking), "2023/3/15   16:00～17:30");
    // The slot table keeps the first slot's own time; only the pop-up's first row reads 14:00.
    EXPECT_EQ(GbkToUtf8(w.SlotText(1)), "2023/3/15   00:00～01:30");
    EXPECT_EQ(GbkToUtf8(w.BookedByText(2)), "天魁城已预定");
    w.OpenDay(1);
    TDask_OrgFightTimePop& pop = *w.pop;
    EXPECT_EQ(GbkToUtf8(pop.rows[0]), "14:00～15:30");
    // Rows are 18 high and start 10 below the pop-up's top; the extra 4 puts the click inside the
    // row. Slot 2 is taken, so the selection stays at -1.
    pop.MouseDown(0, pop.left + 10, pop.top + 10 + 18 + 4);  // row 2: booked
    EXPECT_EQ(pop.selected, -1);
    pop.MouseDown(0, pop.left + 10, pop.top + 10 + 4);
    // The selection is the slot number counted from 1, while rows[] counts from 0.
    EXPECT_EQ(pop.selected, 1);
    Frame(w);  // the choice drawn: the pop-up's text, after the date on the change line
    const auto chosen = paint.At(w.left + 115);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].text, "14:00～15:30");
    bool changeLine = false;
    for (const PlacedText& t : paint.At(w.left + 100)) changeLine |= t.y == w.top + 105 && t.text == "2023/3/15   14:00～15:30";
    EXPECT_TRUE(changeLine);
    w.Confirm();
    // The last byte is the chosen slot, 1.
    EXPECT_EQ(Sent(), std::vector<std::string>{B({0x94, 0x0A, 1})});
    manager->ProcessQueues();
    EXPECT_EQ(find<TDask_SetOrgFightDay>(), nullptr);
}

TEST_F(HqSiegeWindows, BookingWithoutAChoiceSendsNothing) {
    OpenOrgFightBooking(B({0xC8, 0xAF}));
    EXPECT_TRUE(the<TDask_SetOrgFightDay>().currentBooking.empty());  // the holder is not the own organisation
    // Nothing was picked in the pop-up, so confirming has no slot to send.
    the<TDask_SetOrgFightDay>().Confirm();
    EXPECT_TRUE(Sent().empty());
}

// ---- schedule and ranking ----

TEST_F(HqSiegeWindows, ScheduleRowsCloseUpOverEmptyTimes) {
    Hold(2, OtherOrg);
    // Each record is nine bytes, one byte and then the time, in headquarters order. Of these five
    // only the second and the fifth hold a usable time.
    std::string body = B({0}) + DateTime(0);
    body += B({0}) + DateTime(45000.75);
    body += B({0}) + DateTime(0);
    // NaN counts as no time, just like 0. It compares false with everything, so a plain range
    // check can easily let it through.
    body += B({0}) + DateTime(std::nan(""));
    body += B({0}) + DateTime(45001.5);
    OpenOrgFightSchedule(body);
    TDask_ViewOrgFightDay& w = the<TDask_ViewOrgFightDay>();
    Frame(w);
    const auto names = paint.At(w.left + 80), holders = paint.At(w.left + 145), times = paint.At(w.left + 300);
    ASSERT_EQ(names.size(), 4u);  // two headers and two rows
    EXPECT_EQ(names[2].text, "贪狼城");
    // Rows are 25 apart and numbered by what is shown: headquarters 5 takes the second row, 127 +
    // 25 = 152, directly under headquarters 2.
    EXPECT_EQ(names[2].y, w.top + 127);
    EXPECT_EQ(names[3].text, "巽风城");
    EXPECT_EQ(names[3].y, w.top + 152);
    EXPECT_EQ(holders[2].text, "Other");
    // Nobody holds headquarters 5 here, so the holder reads 无 (none).
    EXPECT_EQ(holders[3].text, "无");
    EXPECT_EQ(times[2].text, "2023/03/15 , 18:00:00");
}

TEST_F(HqSiegeWindows, RankingRowsKeepTheirPlaces) {
    OpenOrgRanking([] {
        std::string s;
        // A record is two 32-bit numbers, the organisation and its score.
        bytes::PutI32(s, OwnOrg), bytes::PutI32(s, 900);
        bytes::PutI32(s, 0), bytes::PutI32(s, 0);
        bytes::PutI32(s, 555), bytes::PutI32(s, 70);
        return s;
    }());
    TDask_IntegrationRankOrg& w = the<TDask_IntegrationRankOrg>();
    Frame(w);
    const auto ranks = paint.At(w.left + 80), names = paint.At(w.left + 145), scores = paint.At(w.left + 300);
    ASSERT_EQ(ranks.size(), 4u);
    EXPECT_EQ(ranks[2].text, "1");
    EXPECT_EQ(ranks[2].y, w.top + 132);
    EXPECT_EQ(ranks[3].text, "3");
    // Unlike the schedule, an empty record leaves its gap: rows are 30 apart, so rank 3 stands at
    // 132 + 2 * 30 = 192 and rank 2 is not drawn.
    EXPECT_EQ(ranks[3].y, w.top + 192);
    EXPECT_EQ(names[2].text, "Own");
    EXPECT_EQ(scores[2].text, "900");
    EXPECT_EQ(names[3].text, "无");
    // Organisation 555 is unknown to the manager, so its score of 70 is hidden along with the
    // name.
    EXPECT_EQ(scores[3].text, "无");
    // A second ranking fills the open window again.
    OpenOrgRanking(std::string(8, '\0'));
    // The same object is used again, so the reference taken above still holds and its first record
    // is overwritten with the zeros.
    EXPECT_EQ(&the<TDask_IntegrationRankOrg>(), &w);
    EXPECT_EQ(w.records[0].org, 0);
}

// The rest and event message (181) opens the three windows from its bytes: 11 the booking, 9 the schedule
// (the chief talks instead), 34 the ranking.
TEST_F(HqSiegeWindows, TheRestMessageOpensTheBookingScheduleAndRankingWindows) {
    // The first byte picks the window; what follows it is the same body the direct calls above
    // take.
    RouteMessage(181, B({11, 0xC8, 0xAF}));
    ASSERT_NE(find<TDask_SetOrgFightDay>(), nullptr);
    EXPECT_EQ(the<TDask_SetOrgFightDay>().dates[0], "2023/3/15");

    Hold(2, OtherOrg);
    std::string schedule = B({9});
    // Eight nine-byte records, with a time only for i == 1, which is headquarters 2.
    for (int i = 0; i < 8; ++i) schedule += B({0}) + DateTime(i == 1 ? 45000.75 : 0);
    RouteMessage(181, schedule);
    ASSERT_NE(find<TDask_ViewOrgFightDay>(), nullptr);
    Frame(the<TDask_ViewOrgFightDay>());
    const auto holders = paint.At(the<TDask_ViewOrgFightDay>().left + 145);
    // Two headers and the one row that has a time.
    ASSERT_EQ(holders.size(), 3u);
    EXPECT_EQ(holders[2].text, "Other");

    std::string ranking = B({34});
    bytes::PutI32(ranking, OwnOrg), bytes::PutI32(ranking, 900);
    RouteMessage(181, ranking);
    ASSERT_NE(find<TDask_IntegrationRankOrg>(), nullptr);
    EXPECT_EQ(the<TDask_IntegrationRankOrg>().records[0].org, OwnOrg);
}

// ---- the dialogue ----

TDask_NpcTalk& Talk(int32_t kind, int32_t page = 0, std::string_view text = {}) {
    // The kind selects the dialogue when the window is fetched; SetUpDialogue then fills it from
    // the text and page. Either an unknown kind or a page out of range ends in a RangeError.
    TDask_NpcTalk& t = FormInstance<TDask_NpcTalk>(kind);
    t.SetUpDialogue(text, page);
    return t;
}

TEST_F(HqSiegeWindows, GuardLooksUpTheScheduleOnlyWithTheSwitch) {
    // The guard's dialogue reaches the schedule through the society slice's door.
    SocietyServicesSlot().Install(&TheSocietySlice());
    // Clears the slot however the test body is left, so no later test finds the slice still
    // installed.
    struct Uninstall {
        ~Uninstall() { SocietyServicesSlot().Install(nullptr); }
    } uninstall;
    Talk(1).ChooseOption(1);
    // The notice says "not open yet"; with the switch off the choice stops there.
    EXPECT_EQ(notes.texts.back(), "尚未开放");
    EXPECT_EQ(find<TDask_ViewOrgFightDay>(), nullptr);
    manager->ProcessQueues();
    role->orgBattleScheduleOpen = 1;
    // 72 zero bytes are eight schedule records without a time. The window opens even though it has
    // no row to show.
    Talk(1, 0, std::string(72, '\0')).ChooseOption(1);
    EXPECT_NE(find<TDask_ViewOrgFightDay>(), nullptr);
}

// The travelling merchant has a figure and no portrait: the merchant-calling item's talk draws that figure
// in the portrait's box, (50, 58)-(170, 178) of the window, and nothing of it outside.
TEST_F(HqSiegeWindows, ASpeakerWithoutAPortraitStandsInThePortraitsBox) {
    TempDir dir;
    fixtures::WriteSceneData(dir.path());
    fixtures::WriteMrg(dir.path() / "role/npc11.mrg", fixtures::LooksFigureEntries());
    fixtures::WriteRolePalettes(dir.path());
    fixtures::SceneFontsScope fonts(dir.path());
    Made<Tmainrole> composer;
    Made<Tzor_NpcData> npcs;
    // The number index leads from NPC number 39014 to row 1 of the table, and the record's value25
    // is what the talk takes as its figure.
    npcs->base[1] = fixtures::NpcRecordBytes({.number = 39014, .name = "merchant", .value25 = 20507});
    npcs->NpcNumberIndex[39014] = 1;
    npcs->count = 1;
    OpenMerchantTalk(3);
    TDask_NpcTalk& t = the<TDask_NpcTalk>();
    ASSERT_EQ(t.portrait, -1);
    ASSERT_EQ(t.figure, 20507);
    const platform::PixelView v = platform::BackSurface().View();
    // Counts the non-zero 16-bit pixels of a rectangle whose right and bottom edges are excluded.
    const auto count = [&](int32_t l, int32_t tp, int32_t r, int32_t b) {
        int32_t n = 0;
        for (int32_t y = tp; y < b; ++y)
            for (int32_t x = l; x < r; ++x) n += v.Row(y)[x] != 0;
        return n;
    };
    // Wipes the surface before the draw, so pixels left by earlier drawing are not counted as part
    // of the figure.
    for (int32_t y = 0; y < v.height; ++y) std::memset(v.Row(y), 0, static_cast<size_t>(v.width) * 2);
    t.Draw();
    const int32_t L = t.left, T = t.top;
    EXPECT_GT(count(L + 50, T + 58, L + 170, T + 178), 100);
    // Around the box, up to the prompt's column, the figure leaves nothing.
    EXPECT_EQ(count(L, T + 40, L + 50, T + 200) + count(L + 170, T + 40, L + 200, T + 200) +
                  count(L + 50, T + 178, L + 170, T + 200),
              0);
}

TEST_F(HqSiegeWindows, HolderCannotJoinTheAttackers) {
    Hold(3, OwnOrg);
    ScriptedSceneHost host;
    host.headquartersOwner = [](int32_t h) { return h == 3 ? OwnOrg : 0; };
    host.ownOrganisation = [] { return int32_t(OwnOrg); };
    TDask_NpcTalk& t = Talk(2);
    // The prompt names headquarters 3, which follows from the scene number set in the fixture.
    EXPECT_EQ(GbkToUtf8(t.prompt), "天魁城总坛攻防战时间已到，欲加入何方？");
    t.ChooseOption(1);
    // Option 1 is the attacking side. The own organisation holds this headquarters, so the choice
    // ends in a notice and no message goes out.
    EXPECT_EQ(notes.texts.back(), "守方不能加入攻方");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HqSiegeWindows, EncounterSendsTheChoiceThenShowsTheOutcome) {
    EXPECT_THROW(Talk(6, 5), RangeError);
    // After a refused page or kind the queues are run, and no half-built dialogue may be left
    // open.
    manager->ProcessQueues();
    EXPECT_EQ(find<TDask_NpcTalk>(), nullptr);
    EXPECT_THROW(Talk(41), RangeError);
    manager->ProcessQueues();
    TDask_NpcTalk& t = Talk(6, 3);
    EXPECT_FALSE(t.arrow->visible);
    EXPECT_EQ(t.options.size(), 4u);
    // The height fits the first row, but x lies left of the options, so the click is ignored.
    t.MouseDown(0, t.left + 10, t.top + 230);  // outside the rows
    EXPECT_TRUE(Sent().empty());
    // One row of 18 further down is the second option, which is sent as the last byte, 2. The
    // options then give way to a single outcome line, the arrow appears and the timer stops.
    t.MouseDown(0, t.left + 300, t.top + 230 + 18 + 2);
    EXPECT_EQ(Sent(), std::vector<std::string>{B({0x9E, 0x36, 2})});
    ASSERT_EQ(t.options.size(), 1u);
    EXPECT_EQ(GbkToUtf8(t.options[0]), "两人瞪了一会儿，觉得无聊而作罢。(什么事都没发生)");
    EXPECT_TRUE(t.arrow->visible);
    EXPECT_FALSE(t.timerOn);
}

TEST_F(HqSiegeWindows, TimersEndUnansweredDialogues) {
    struct Case {
        int32_t kind, page;
        uint32_t limit;
        std::vector<std::string> sent;
    };
    // Only kind 19 answers for the player when its time runs out; the other two close without a
    // message. Limits are in ticks, 1000 to the second.
    for (const Case& c : {Case{19, 0, 180000, {B({0x9B, 0x1C, 2, 2})}}, Case{27, 0, 180000, {}},
                          Case{9, 1, 300000, {}}}) {
        FrameTick = 1'000'000;
        TDask_NpcTalk& t = Talk(c.kind, c.page);
        FrameTick += c.limit;
        t.CheckTimer();
        // At exactly the limit the display reads 0 but the dialogue is still open; it takes one
        // tick more to close it.
        EXPECT_EQ(t.SecondsLeft(), 0) << c.kind;
        EXPECT_NE(find<TDask_NpcTalk>(), nullptr) << c.kind;
        FrameTick += 1;
        t.CheckTimer();
        EXPECT_EQ(find<TDask_NpcTalk>(), nullptr) << c.kind;
        EXPECT_EQ(Sent(), c.sent) << c.kind;
        manager->ProcessQueues();
    }
}

TEST_F(HqSiegeWindows, StoryEndsInTheConferenceWindowWithItsTimeLeft) {
    TDask_NpcTalk& t = Talk(28);  // 4 lines, conference mode 17
    EXPECT_EQ(t.SecondsLeft(), 180);
    for (int i = 0; i < 3; ++i) t.NextPage();
    // The page counts from 0, so 3 is the last of the four lines and the next call ends the story.
    EXPECT_EQ(t.value, 3);
    // Leaves 500 of the 180000 ticks. The conference window takes over this remainder instead of
    // starting afresh, and shows it as 1 second.
    FrameTick += 179500;
    t.NextPage();
    manager->ProcessQueues();
    EXPECT_EQ(find<TDask_NpcTalk>(), nullptr);
    ASSERT_NE(find<Trald_Pop_5>(), nullptr);
    EXPECT_EQ(the<Trald_Pop_5>().mode, 17);
    EXPECT_EQ(the<Trald_Pop_5>().ThinkSecondsLeft(), 1);
    // Closed here so that the last check can tell whether kind 27 opens a conference window of its
    // own.
    CloseConferenceMenu();
    manager->ProcessQueues();
    TDask_NpcTalk& last = Talk(27);
    for (int i = 0; i < 3; ++i) last.NextPage();
    // Read to its end, kind 27 sends a message, though it sends none when it times out. The story
    // before it sent nothing, or its message would be listed here too.
    EXPECT_EQ(Sent(), std::vector<std::string>{B({0x9B, 0x1C, 2, 5})});
    EXPECT_EQ(find<Trald_Pop_5>(), nullptr);
}

TEST_F(HqSiegeWindows, MerchantSellsThroughTheShopAction) {
    TDask_NpcTalk& t = FormInstance<TDask_NpcTalk>(5);
    // The slot is set before the dialogue is set up, which is why this test does not go through
    // Talk().
    t.merchantSlot = 12;
    t.SetUpDialogue({}, 0);
    EXPECT_EQ(GbkToUtf8(t.speaker), "商人");
    t.MerchantConfirmed(true);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // The last byte carries the merchant's slot, 12.
    EXPECT_EQ(sent[0], B({0xA3, 15, 1, 12}));
    // Only the first three bytes of the second message are compared; the rest is left open.
    EXPECT_EQ(sent[1].substr(0, 3), B({9, 36, 0}));
}

}  // namespace hq_siege_windows_test
