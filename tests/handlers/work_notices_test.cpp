// The gathering work, the escort and post jobs, the player-state notices, practice results, the small
// notices, the pills and partner, the dice and the word-flower lottery: bodies in, state, notices and
// replies out.
#include "support/solid_glyphs.h"
#include <algorithm>
#include <functional>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "features/stalls/vosk_work.h"
#include "handlers/bag_answers.h"
#include "handlers/dice_messages.h"
#include "handlers/events.h"
#include "handlers/pill_messages.h"
#include "handlers/player_state_messages.h"
#include "handlers/practice_messages.h"
#include "handlers/small_notices.h"
#include "handlers/work_messages.h"
#include "handlers/work_notice_hooks.h"
#include "handlers/routing.h"
#include "artwin/quen_delskillform.h"
#include "base/frametick.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "featurewin/quen_gmlists.h"
#include "games/tablegames/quen_dice.h"
#include "games/tablegames/quen_multidice.h"
#include "account/zor_dialogs.h"
#include "hud/chat_options.h"
#include "hud/fireworks.h"
#include "hud/zor_commandform.h"
#include "items_fixture.h"
#include "sea/handlers/world_map_messages.h"
#include "sea/windows/vosk_mapform.h"
#include "support/captured_notices.h"
#include "support/handler_host_double.h"
#include "trade/handlers/escort_messages.h"
#include "trade/quen_escort.h"
#include "trade/windows/bounty_hunter.h"
#include "trade/windows/escort_agency.h"
#include "trade/windows/post_office.h"
#include "ui/zor_menuhandler.h"
#include "world/scene_events/vosk_event.h"
#include "world/shows/particle_system.h"
#include "world/zor_scene.h"

namespace {

using namespace itemstest;
using scenetest::OwnId;

std::string U8s(std::initializer_list<int> v) { return bytes::Of(v); }
std::string W(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}

struct WorkNotices : PointerItemBench {
    std::unique_ptr<CapturedNotices> said;
    fixtures::SolidGlyphsScope glyphs;  // text fireworks need lit dots to take a slot
    void SetUp() override {
        PointerItemBench::SetUp();
        said = std::make_unique<CapturedNotices>(CapturedNotices::Keep::Utf8);
        TheWorkNoticeHooks() = WorkNoticeHooks{};
        TheCharacterFireworks().Clear();
        role().name = "me";
    }
    void TearDown() override {
        TheWorkNoticeHooks() = WorkNoticeHooks{};
        TheCharacterFireworks().Clear();
        destroy<TQuen_BodyGaurdHandle>();
        destroy<TQuen_PostOfficeHandle>();
        destroy<TQuen_BodyGaurdReciveObjForm>();
        destroy<TQuen_PostOfficeWorkForm>();
        destroy<TQuen_BodyGaurdListCanSendForm>();
        said.reset();
        PointerItemBench::TearDown();
    }
    TVosk_Work& work() { return the<TVosk_Work>(); }
    const std::vector<std::string>& texts() { return said->texts; }
    void AddPlayer(int32_t id, const std::string& name) {
        auto& players = the<Tzor_PlayerManager>();
        players.players.at(static_cast<size_t>(players.AddPlayer(id))).name = name;
    }
};

std::string WorkBody(uint16_t item, uint8_t count, uint8_t skill, uint8_t level, int32_t experience) {
    std::string b = W(item) + U8s({count, skill, level});
    bytes::PutI32(b, experience);
    return b;
}

TEST_F(WorkNotices, WorkResultYieldsFailuresAndIgnoredItems) {
    work().activity = 2;
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> notices;
        int32_t held45001;
        int64_t level;  // attribute 190 + 2 * 3 afterwards
    };
    const Case cases[] = {
        {"ignored item", WorkBody(12183, 2, 3, 9, 99), {}, 0, 0},
        {"a yield", WorkBody(45001, 2, 3, 4, 50), {"得到 i45001"}, 2, 4},
        {"a failed cycle still stores the skill", WorkBody(45001, 0, 3, 5, 60), {"鱼都不吃饵,等到快睡着..."}, 2, 5},
    };
    for (const Case& c : cases) {
        said->texts.clear();
        HandleWorkResult(c.body);
        EXPECT_EQ(texts(), c.notices) << c.what;
        EXPECT_EQ(Held(45001), c.held45001) << c.what;
        EXPECT_EQ(role().Attr(196), c.level) << c.what;
    }
    EXPECT_EQ(role().Attr(197), 60);
    // A skill whose codes would leave the attribute table, and a short body, end the message untouched.
    said->texts.clear();
    EXPECT_THROW(HandleWorkResult(WorkBody(45001, 1, 33, 1, 1)), RangeError);
    EXPECT_THROW(HandleWorkResult(WorkBody(45001, 1, 3, 1, 1).substr(0, 8)), RangeError);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(Held(45001), 2);
}

std::string Area(uint8_t kind, uint8_t area, int32_t value) {
    std::string b = U8s({kind, area});
    bytes::PutI32(b, value);
    return b;
}

TEST_F(WorkNotices, WorkAreasAreCheckedAndZeroStopsTheWork) {
    EXPECT_THROW(HandleWorkAreas(Area(1, 3, 5) + Area(2, 4, 70000)), RangeError);
    EXPECT_TRUE(work().AreaState(1, 3));
    EXPECT_FALSE(work().AreaState(2, 4));
    EXPECT_THROW(HandleWorkAreas(Area(4, 1, 1)), RangeError);
    EXPECT_THROW(HandleWorkAreas(Area(0, 1, 1)), RangeError);
    work().activity = 1;
    role().workProgress = 5;
    Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
    HandleWorkAreas(Area(3, 12, 0));  // any exhausted area: the current work stops
    EXPECT_EQ(work().activity, 0);
    EXPECT_EQ(role().workProgress, 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(uint8_t(Sent()[0][0]), 90);  // the stop request
    // 109: a kind outside 1..3 in a group ends the message after the earlier pairs.
    EXPECT_THROW(HandleAreaStates(U8s({1, 1, 7, 1}) + U8s({9, 1, 2, 1})), RangeError);
    EXPECT_TRUE(work().AreaState(1, 7));
}

TEST_F(WorkNotices, FarmPlots) {
    std::string states;
    for (int k = 1; k <= 21; ++k) states += U8s({1}) + W(static_cast<uint16_t>(44000 + k)) + U8s({2});
    EXPECT_THROW(HandlePlotStates(states), RangeError);
    EXPECT_EQ(work().GetPlot(20).seed, 44020);
    EXPECT_EQ(work().GetPlot(20).elapsed, 2000);
    EXPECT_THROW(HandlePlotUse(U8s({3, 0, 21, 1})), RangeError);
    EXPECT_EQ(work().GetPlot(3).seed, 0);  // flag 0 cleared the seed before the bad plot
    // A child's seeded plot keeps its values.
    std::string sow;
    bytes::PutI32(sow, 30'000'001);
    sow += U8s({5}) + W(44100) + U8s({1, 0, 0, 0, 0});
    HandleSowResult(sow);
    HandlePlotStates(std::string(16, '\0') + U8s({0}) + W(0) + U8s({0}));
    EXPECT_EQ(work().GetPlot(5).seed, 44100);
    sow[7] = char(9);
    HandleSowResult(sow);
    EXPECT_EQ(texts().back(), "播种失败!");
}

TEST_F(WorkNotices, ToolWear) {
    role().AddItem(48036, 0, 20, 1);
    cursor->get()->shortcutEntry = 2;
    HandleToolWear(Triple(48036, 0, 1) + U8s({0}));
    EXPECT_EQ(Held(48036), 0);
    EXPECT_EQ(cursor->get()->shortcutEntry, 255);
    EXPECT_TRUE(texts().empty());  // the held tool leaves quietly
    role().AddItem(45001, 0, 0, 1);
    HandleToolWear(Triple(45001, 0, 1) + U8s({0}));
    EXPECT_EQ(Held(45001), 0);
    EXPECT_EQ(texts().back(), "i45001 坏掉了!");
}

// A broken advanced tool hands the work to another of its number from the bag: the pointer takes the
// work mode again and the work request goes out with the new tool; without one the work stops.
TEST_F(WorkNotices, ABrokenAdvancedToolIsReplacedFromTheBag) {
    (*items)->SetRecord(60, fixtures::ItemRecordBytes(fixtures::MakeItem(45204, "i45204", 1, 100, 1)));
    Made<Tmirv_HighLevelSkill> skills;
    skills->workKind = 3;
    skills->workObject = 0x1234;
    role().AddItem(45204, 7, 0, 1);
    role().AddItem(45204, 9, 0, 5);
    Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
    RouteMessage(105, Triple(45204, 7, 1) + U8s({0}));
    EXPECT_EQ(Held(45204), 1);
    EXPECT_EQ(cursor->get()->mode, 63);
    EXPECT_EQ(skills->heldTool.item, 45204);
    EXPECT_EQ(skills->heldTool.value, 9);
    EXPECT_FALSE(Sent().empty()) << "the work starts again with the new tool";
    skills->changedRecord = 4;  // the life-skill line a result marked
    RouteMessage(105, Triple(45204, 9, 5) + U8s({0}));
    EXPECT_EQ(Held(45204), 0);
    EXPECT_EQ(skills->workState, 1) << "no tool left: the work stops";
    EXPECT_EQ(skills->changedRecord, 0);
}

// A plain tool that breaks while an advanced step is armed on the pointer carries the work on at its
// target; when no tool is left for it the pointer's step is cleared with the refusal.
TEST_F(WorkNotices, AToolBrokenDuringAnArmedAdvancedStepGoesOnAtTheTarget) {
    Tzor_Cursor& pointer = *cursor->get();
    bool toolLeft = true;
    std::vector<int32_t> steps;
    pointer.hooks.workToolFound = [&] { return toolLeft; };
    pointer.hooks.sendWorkStep = [&](int32_t step) { steps.push_back(step); };
    ASSERT_TRUE(pointer.StartSkillWork(1));  // a click on the target with the tool
    role().AddItem(45001, 0, 0, 1);
    RouteMessage(105, Triple(45001, 0, 1) + U8s({0}));
    EXPECT_EQ(steps, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(pointer.mode, 22);
    EXPECT_EQ(pointer.skillWorkStep, 1);
    toolLeft = false;
    role().AddItem(45001, 0, 0, 1);
    RouteMessage(105, Triple(45001, 0, 1) + U8s({0}));
    EXPECT_EQ(steps.back(), 3) << "the pointer reports the advanced work's end";
    EXPECT_EQ(pointer.skillWorkStep, 0);
    EXPECT_EQ(pointer.mode, 0);
    pointer.hooks.workToolFound = nullptr;
    pointer.hooks.sendWorkStep = nullptr;
}

// Gathered items go to the system recycling while the work runs by itself: automatic work, or an
// advanced step the pointer is seen working (its step 2).
TEST_F(WorkNotices, AYieldDuringAnAdvancedStepGoesToTheRecycling) {
    TheWorkNoticeHooks().recyclesItem = [](uint16_t item) { return item == 45001; };
    Tzor_Cursor& pointer = *cursor->get();
    pointer.hooks.workToolFound = [] { return true; };
    Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
    RouteMessage(100, WorkBody(45001, 2, 3, 4, 50));
    EXPECT_EQ(Held(45001), 2) << "worked by hand: into the bag";
    ASSERT_TRUE(pointer.StartSkillWork(1));
    RouteMessage(130, Id(OwnId) + U8s({4, 0}));  // the character is seen working: step 2
    ASSERT_EQ(pointer.skillWorkStep, 2);
    Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
    RouteMessage(100, WorkBody(45001, 3, 3, 5, 60));
    EXPECT_EQ(Held(45001), 2);
    const std::string recycle = bytes::Of({153, 35}) + W(45001) + W(0) + U8s({(*items)->UsesMaxOf(45001)}) + W(3);
    const auto sent = Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), recycle), sent.end());
    EXPECT_EQ(role().Attr(196), 5);
    pointer.hooks.workToolFound = nullptr;
}

// The answer to a forgetting request shows an open forget window's life-skill tab anew.
TEST_F(WorkNotices, ARemovalAnswerShowsTheOpenForgetWindowsLifeSkillsAnew) {
    Made<Tzor_MenuHandler> windows;
    TQuen_DelSKillForm& w = TQuen_DelSKillForm::OpenInstance();
    w.mode = TQuen_DelSKillForm::Handed;
    w.lifeRows.clear();
    RouteMessage(122, U8s({3}) + W(2) + U8s({7}));
    EXPECT_EQ(w.mode, TQuen_DelSKillForm::LifeTab);
    EXPECT_GE(w.lifeRows.size(), size_t(TQuen_DelSKillForm::LifeSkillRows));
    TQuen_DelSKillForm::CloseInstance();
    windows->ProcessQueues();
}

// The challenge mark shows over a character on the scene; an id not on it is passed over.
TEST_F(WorkNotices, TheChallengeMarkShowsOverACharacterOnTheScene) {
    FrameTick = 3'000'000;
    RouteMessage(126, Id(OtherId));
    EXPECT_EQ(Man(OtherId)->fightMarkShown, 1);
    EXPECT_EQ(Man(OtherId)->fightMarkStart, 3'000'000u);
    EXPECT_NO_THROW(RouteMessage(126, Id(4242)));
    EXPECT_THROW(RouteMessage(126, U8s({1, 2})), RangeError);
}

TEST_F(WorkNotices, EscortAndPostJobs) {
    HandleWorkItemReceived(Triple(45007, 3, 2));
    EXPECT_EQ(role().CountMatchingItems(45007, 3, 2), 1);
    // The reward takes the post office's item back and shows the three gains, a loss signed.
    make<TQuen_PostOfficeHandle>().held = {45007, 3, 2};
    role().StoreAttr(60, 1050);
    role().StoreAttr(68, 10);
    role().StoreAttr(61, 7);
    std::string reward;
    for (int32_t v : {1000, 25, 9}) bytes::PutI32(reward, v);
    said->texts.clear();
    HandleJobReward(reward);
    EXPECT_EQ(texts(), (std::vector<std::string>{"获得金钱-50", "获得江湖历练15", "获得名声2"}));
    EXPECT_EQ(role().CountMatchingItems(45007, 3, 2), 0);
    EXPECT_EQ(find<TQuen_PostOfficeHandle>(), nullptr);
    EXPECT_EQ(role().Money(), 1000u);
    EXPECT_EQ(role().Attr(61), 9);
    reward[3] = char(0x80);
    EXPECT_THROW(HandleJobReward(reward), RangeError);
    // The consignor's name unless it is the own.
    AddPlayer(600, "me");
    AddPlayer(601, "bo");
    for (int32_t who : {600, 601}) {
        std::string notice;
        bytes::PutI32(notice, who);
        notice += W(1) + std::string(3, '\0');
        bytes::PutI32(notice, 777);
        said->texts.clear();
        HandleConsignmentNotice(notice);
        EXPECT_EQ(texts().size(), who == 600 ? 0u : 1u);
    }
    EXPECT_EQ(role().Money(), 777u);
}

TEST_F(WorkNotices, ConsignedObjectsAndJobLists) {
    Made<Tzor_MenuHandler> windows;  // the lists open as registered windows
    const auto shownObjects = [] {
        const auto* form = find<TQuen_BodyGaurdReciveObjForm>();
        return form ? form->list->lines : std::vector<std::string>{};
    };
    auto entry = [](const std::string& name) { return U8s({int(name.size())}) + name + Triple(45001, 0, 1); };
    HandleConsignedObjects(entry("abcdefghij"));
    EXPECT_TRUE(shownObjects().empty());  // no agency: nothing opens
    make<TQuen_BodyGaurdHandle>();
    HandleConsignedObjects(entry("abcdefghij") + entry("abcdefghijk"));
    const std::vector<std::string> shown = shownObjects();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "i45001" + std::string(19, ' ') + "abcdefghij");
    EXPECT_EQ(shown[1], "i45001" + std::string(19, ' ') + "abcdefghij..");
    EXPECT_EQ(the<TQuen_BodyGaurdHandle>().state, 1);
    // A cut name reads nothing past the body.
    EXPECT_THROW(HandleConsignedObjects(U8s({40}) + "abc"), RangeError);

    make<TQuen_PostOfficeHandle>();
    HandleJobLists(U8s({1}));
    // The post office's list opens, empty; the agency's stays shut.
    ASSERT_NE(find<TQuen_PostOfficeWorkForm>(), nullptr);
    EXPECT_TRUE(the<TQuen_PostOfficeWorkForm>().visible);
    EXPECT_TRUE(the<TQuen_PostOfficeWorkForm>().list->lines.empty());
    EXPECT_EQ(find<TQuen_BodyGaurdListCanSendForm>(), nullptr);
    std::string jobs = U8s({4});
    bytes::PutI32(jobs, 1000);
    bytes::PutI32(jobs, 1001);
    HandleJobLists(jobs);  // kinds 2 to 6 are the agency's
    ASSERT_NE(find<TQuen_BodyGaurdListCanSendForm>(), nullptr);
    const std::vector<std::string>& lines = the<TQuen_BodyGaurdListCanSendForm>().list->lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(GbkToUtf8(lines[0]), "报酬 1000 元的工作");
    EXPECT_EQ(GbkToUtf8(lines[1]), "报酬1001 元的工作");
}

TEST_F(WorkNotices, CharacterEffectsAndSms) {
    std::string speed = U8s({5});
    bytes::PutI32(speed, OwnId);
    for (auto [level, notice] : {std::pair<int, const char*>{20, "轻功效果已结束"}, {19, nullptr}, {25, "你感到身轻如燕..."}}) {
        said->texts.clear();
        speed.resize(5);
        speed += U8s({level});
        HandleCharacterEffects(speed);
        EXPECT_EQ(Man(OwnId)->speedLevel, level);
        if (notice) {
            ASSERT_EQ(texts().size(), 1u);
            EXPECT_EQ(texts()[0], notice);
            EXPECT_EQ(said->colours[0], 1);
        } else {
            EXPECT_TRUE(texts().empty());
        }
    }
    EXPECT_THROW(HandleCharacterEffects(speed.substr(0, 5)), RangeError);
    HandleCharacterEffects(U8s({1}));
    EXPECT_EQ(role().guardianSmoke, 1);
    uint8_t contest = 0;
    TheWorkNoticeHooks().setContestFlag = [&](uint8_t on) { contest = on; };
    HandleCharacterEffects(U8s({3}));
    EXPECT_EQ(contest, 1);

    said->texts.clear();
    std::string sms = U8s({1});
    bytes::PutI32(sms, 35);
    HandleSmsResult(sms);
    sms[0] = char(7);
    HandleSmsResult(sms);
    EXPECT_EQ(texts(), std::vector<std::string>{"简讯发送成功  剩余点数:35点"});
}

TEST_F(WorkNotices, SkillRemovalRestAndMarks) {
    role().SetSkill(1001, 3, 9);
    role().StoreAttr(85, 1001);
    HandleSkillsRemoved(U8s({2}) + W(1001));
    EXPECT_FALSE(role().HasSkill(1001));
    EXPECT_EQ(role().Attr(85), 0);
    EXPECT_EQ(texts().back(), "删除成功");
    HandleSkillsRemoved(U8s({3}) + W(2) + U8s({7}));
    EXPECT_EQ(role().lifeSkills[1].level, 7);
    said->texts.clear();
    EXPECT_THROW(HandleSkillsRemoved(U8s({3}) + W(0) + U8s({7})), RangeError);
    EXPECT_THROW(HandleSkillsRemoved(U8s({3}) + W(11) + U8s({7})), RangeError);
    EXPECT_TRUE(texts().empty());

    for (auto [value, max] : {std::pair{22, 21}, {24, 23}, {26, 25}, {27, 28}}) role().StoreAttr(max, 300 + max);
    std::string rest = U8s({2, 1});
    bytes::PutI32(rest, 4321);
    HandleRest(rest);
    for (auto [value, max] : {std::pair{22, 21}, {24, 23}, {26, 25}, {27, 28}}) EXPECT_EQ(role().Attr(value), 300 + max);
    EXPECT_EQ(role().Money(), 4321u);
    HandleRest(U8s({2, 1}));  // no money field: 0
    EXPECT_EQ(role().Money(), 0u);

    Made<TVosk_MapForm> map;
    std::string marks;
    for (uint16_t i = 1; i <= 12; ++i) marks += W(i) + W(i * 10) + W(i * 100);
    HandleWorldMapMarks(marks.substr(0, 70));
    EXPECT_EQ(map->markCount, 10u);
    EXPECT_EQ(map->marks[9].y, 1000);
}

TEST_F(WorkNotices, PracticeResults) {
    role().StoreAttr(22, 80);
    role().StoreAttr(24, 500);
    role().StoreAttr(26, 60);
    std::string use = W(80);
    bytes::PutI32(use, 500);
    use += W(60);
    bytes::PutI32(use, 333);
    bytes::PutI32(use, 5);
    use += W(2);
    HandleSkillUseResult(use);
    EXPECT_TRUE(texts().empty());  // unchanged vitals, no inner art chosen
    EXPECT_EQ(role().Attr(27), 333);
    HandleBeggingResult(U8s({5}) + W(1) + W(2));
    EXPECT_EQ(role().Attr(22), 80);  // result 5 stores no vitals
    EXPECT_EQ(texts().back(), "刚刚才化缘过");
    HandleBeggingResult(U8s({1}) + W(10) + W(11) + Triple(45001) + Triple(45007));
    EXPECT_EQ(texts().back(), "乞讨成功，共获得：i45001_i45007");
    EXPECT_EQ(Held(45007), 1);
    // A failed intimidation of a player (id 9999 or less) starts no battle.
    Made<Tzor_CommandForm> panel;
    panel->targetId = 9999;
    Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
    HandleIntimidateResult(U8s({2}));
    EXPECT_EQ(texts().back(), "威吓失败");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WorkNotices, APaidRestIsAskedAndItsAnswerEndsTheQuestion) {
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_OKCancelForm> ask;
    Made<TVosk_EventPack> pack;
    Made<Tzor_SceneCtrl> scene;
    for (bool ok : {true, false}) {
        Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
        std::string cost;
        bytes::PutI32(cost, ok ? 250 : -5);
        EXPECT_TRUE(DispatchGuarded(139, cost));
        EXPECT_EQ(GbkToUtf8(ask->prompt), ok ? "休息要花银两 250 ,要休息吗?" : "休息要花银两 -5 ,要休息吗?");
        EXPECT_TRUE(pack->CloseFight);
        ok ? ask->OKClick() : ask->CancelClick();
        EXPECT_FALSE(pack->CloseFight);
        const std::vector<std::string> sent = Sent();
        ASSERT_EQ(sent.size(), ok ? 1u : 0u);
        if (ok) { EXPECT_EQ(sent[0].substr(0, 2), std::string({char(87), char(1)})); }
    }
    EXPECT_FALSE(DispatchGuarded(139, "abc"));  // a cost cut short is dropped
}

TEST_F(WorkNotices, EscortFailureFireworksAndChecksums) {
    role().AddItem(47040, 0, 0, 1);
    role().AddItem(47040, 0, 20, 1);
    role().AddItem(47040, 0, 0, 1);
    HandleEscortFailure(W(47040) + W(0) + U8s({1, 2}) + W(45001) + W(0) + U8s({1, 1}));
    EXPECT_EQ(Held(47040), 1);
    EXPECT_EQ(texts(), std::vector<std::string>{"保镖失败！"});
    EXPECT_EQ(said->colours.back(), 2);

    {
        // A 40-byte text goes up with 16 rockets; the eleventh finds no slot and sends none up.
        Made<TParticleSystem> particles;
        const std::string text40(40, 'a');
        for (int i = 0; i < 11; ++i) HandleFireworks(U8s({3}) + text40);
        EXPECT_EQ(particles->Count(), 10 * 16);
    }
    std::string kind5 = U8s({5});
    bytes::PutI32(kind5, 1);
    bytes::PutI32(kind5, 1);
    EXPECT_THROW(HandleFireworks(kind5 + U8s({0, 4})), RangeError);  // there are shows 1..3 only

    HandlerHostDouble host;
    std::vector<uint8_t> asked;
    host.sendChecksumReport = [&](uint8_t kind) {
        asked.push_back(kind);
        return std::string();
    };
    HandleChecksumRequest(U8s({2}));
    EXPECT_EQ(asked, std::vector<uint8_t>{2});
}

TEST_F(WorkNotices, EventAnswerWithEmptyBodyAnswersTwice) {
    Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
    HandleEventAnswer("");
    int fives = 0;
    for (const std::string& m : Sent())
        if (m.size() >= 2 && uint8_t(m[0]) == Sent()[0][0] && m.find(char(5)) != std::string::npos) ++fives;
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(fives, 2);
}

TEST_F(WorkNotices, CombinationPartner) {
    std::string values11 = U8s({11});
    bytes::PutI32(values11, OtherId);
    HandleCombinationPartner(values11 + U8s({35, 7}));
    EXPECT_EQ(texts().back(), "目前的配合度:35 目前默契值:7");
    EXPECT_EQ(role().cooperation, 35);
    EXPECT_EQ(role().rapport, 7);
    EXPECT_EQ(role().combinationPartner, OtherId);

    std::string invite = U8s({1});
    bytes::PutI32(invite, OtherId);
    // Partner invitations are off while the options are not loaded.
    Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
    HandleCombinationPartner(invite);
    EXPECT_EQ(PendingPartnerInviter(), 0);
    PendingPartnerInviter() = OtherId;
    OnPartnerInviteAnswered(false);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], U8s({144, 2}) + Id(OtherId) + U8s({2}));
    PendingPartnerInviter() = 0;
}

// Two messages that wait on a client option: a partner invitation (179/1, option 70) is asked only while
// it is on, the lottery's tips (166, option 25) are shown only while theirs is.
TEST_F(WorkNotices, OptionSwitchesGateThePartnerQuestionAndTheLotteryTips) {
    AddPlayer(OtherId, "bob");
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_OKCancelForm> ask;
    std::array<uint8_t, ChatOptions::OptionCount> options{};
    TheChatOptions().options = &options;
    const std::string invite = U8s({1}) + Id(OtherId);
    for (uint8_t on : {0, 1}) {
        options[70] = options[25] = on;
        ask->prompt.clear();
        said->chatLines.clear();
        PendingPartnerInviter() = 0;
        EXPECT_TRUE(DispatchGuarded(179, invite));
        EXPECT_EQ(GbkToUtf8(ask->prompt), on ? "bob想要邀你成为合体对象" : "") << int(on);
        EXPECT_EQ(PendingPartnerInviter(), on ? OtherId : 0);
        EXPECT_TRUE(DispatchGuarded(166, "abc"));
        EXPECT_EQ(said->chatLines, on ? std::vector<std::string>{"<字花>: abc"} : std::vector<std::string>{}) << int(on);
    }
    TheChatOptions().options = nullptr;
    PendingPartnerInviter() = 0;
}

TEST_F(WorkNotices, DiceLotteryAndLicence) {
    (*items)->SetRecord(100, fixtures::ItemRecordBytes(fixtures::MakeItem(40322, "ticket", 30, 1, 1)));  // page 3
    role().StoreAttr(60, 1000);
    role().AddItem(40322, 0, 0, 1);
    role().AddItem(40322, 0, 0, 1);
    std::string draw;
    bytes::PutI32(draw, 1000);
    HandleLotteryDraw(draw);
    EXPECT_EQ(texts().back(), "您未中奖");
    EXPECT_EQ(Held(40322), 0);
    draw.clear();
    bytes::PutI32(draw, 6000);
    HandleLotteryDraw(draw);
    EXPECT_EQ(texts().back(), "本期字花开奖您共赢得5000元");
    draw[3] = char(0x80);
    EXPECT_THROW(HandleLotteryDraw(draw), RangeError);

    // The game master's lock list shows the lines of the message, emptied first.
    Made<Tzor_MenuHandler> windows;
    auto entry = [](int32_t id, uint8_t index, uint16_t value) {
        return Id(id) + U8s({index}) + W(value) + U8s({0, 0});
    };
    const std::string names = U8s({4, 2, 2, 'a', 'b', 1, 'c'});
    RouteMessage(154, names + entry(7, 1, 30) + entry(8, 2, 31) + entry(9, 1, 32));
    ASSERT_NE(find<TQuen_LockForm>(), nullptr);
    EXPECT_TRUE(windows->IsRegistered(find<TQuen_LockForm>()));
    EXPECT_EQ(the<TQuen_LockForm>().lines, (std::vector<std::string>{"7 ab 30", "8 c 31", "9 ab 32"}));
    EXPECT_EQ(the<TQuen_LockForm>().lineCount, 3);
    RouteMessage(154, names + entry(8, 2, 40));
    EXPECT_EQ(the<TQuen_LockForm>().lines, std::vector<std::string>{"8 c 40"});
    EXPECT_THROW(RouteMessage(154, names + entry(7, 3, 30)), RangeError);
    EXPECT_THROW(RouteMessage(154, U8s({4, 42})), RangeError);
    EXPECT_EQ(the<TQuen_LockForm>().lines, std::vector<std::string>{"8 c 40"});  // a damaged list is not shown
    windows->RemoveForm(find<TQuen_LockForm>());
    destroy<TQuen_LockForm>();

    // Without an open table the throw changes nothing.
    std::string dice = U8s({1, 2, 3});
    bytes::PutI32(dice, 50);
    RouteMessage(155, dice);
    EXPECT_EQ(role().Money(), 6000u);
    // Sub-code 1 opens the single-player table, which takes the throw and the new money; a face
    // outside 1..6 ends the throw with the money as it was.
    RouteMessage(154, U8s({1}));
    TQuen_DiceHandle* table = TQuen_DiceHandle::Current();
    ASSERT_NE(table, nullptr);
    std::string bad = U8s({1, 7, 3});
    bytes::PutI32(bad, 50);
    EXPECT_THROW(RouteMessage(155, bad), RangeError);
    EXPECT_EQ(role().Money(), 6000u);
    dice = U8s({2, 3, 4});
    bytes::PutI32(dice, 7000);
    RouteMessage(155, dice);
    EXPECT_EQ(table->Phase, TQuen_DiceHandle::Result);
    EXPECT_EQ(table->Winnings, 1000);
    EXPECT_EQ(role().Money(), 7000u);
    RouteMessage(154, U8s({1}));
    EXPECT_EQ(TQuen_DiceHandle::Current(), table) << "one table at a time";
    // Sub-code 3 opens the party table.
    EXPECT_EQ(TQuen_MultiDiceHandle::Current(), nullptr);
    RouteMessage(154, U8s({3}));
    EXPECT_NE(TQuen_MultiDiceHandle::Current(), nullptr);
    DiscardNpcDiceTable();
    DiscardTeamDiceTable();

    // Whatever the answer, the bounty controller goes with its own number dialog.
    OpenBountyLicence();
    ASSERT_NE(find<TQuen_PrizeHunterHandle>(), nullptr);
    HandleBountyLicence(U8s({3}));
    EXPECT_EQ(texts().back(), "无法领取");
    EXPECT_EQ(find<TQuen_PrizeHunterHandle>(), nullptr);
}

}  // namespace
