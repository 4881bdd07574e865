// Type 169 player and scene state settings: single values of the role, the characters, the player
// directory and the stage, the headquarters dialogue, the server's requests and the small notices.
#include <cstring>

#include "base/errors.h"
#include "base/gbk.h"
#include "battle/kesh_fight.h"
#include "featurewin/dask_npctalk.h"
#include "features/events/stage_events.h"
#include "player/role_lookups.h"
#include "handlers/contest.h"
#include "handlers/contest_state_settings.h"
#include "itemwin/zor_iteminfoform.h"
#include "text/display.h"
#include "items_fixture.h"
#include "ui/zor_menuhandler.h"

namespace contest_settings_test {

using namespace itemstest;

// A message body here is one sub code byte followed by its fields; the helpers below append those
// fields.
std::string Sub(uint8_t sub, std::string_view payload = {}) { return std::string(1, char(sub)) + std::string(payload); }
std::string U8(uint8_t v) { return std::string(1, char(v)); }
std::string U16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}

// Adds the stage events and the menu handler to the item bench, since the messages write to the
// first and open windows through the second.
struct ContestSettings : ItemBench {
    std::unique_ptr<Made<StageEvents>> events;
    std::unique_ptr<Made<Tzor_MenuHandler>> manager;
    void SetUp() override {
        ItemBench::SetUp();
        events = std::make_unique<Made<StageEvents>>();
        manager = std::make_unique<Made<Tzor_MenuHandler>>();
    }
    void TearDown() override {
        // An opened dialogue belongs to none of the fixture's pointers, so it is deleted here. It
        // is taken off the menu handler's list first, and both steps must come before the handler
        // itself is released.
        if (auto* talk = find<TDask_NpcTalk>()) {
            the<Tzor_MenuHandler>().RemoveForm(talk);
            delete talk;
        }
        manager.reset();
        events.reset();
        ItemBench::TearDown();
    }
    StageEvents& ev() { return the<StageEvents>(); }
    void Run(const std::string& body) { HandleContestMessage(body); }
};

// The chosen numbers show the sign of each field: 61000 is above 32767 and must stay positive,
// while 0xfffe in the middle field of 94 must come out as -2. Zero is accepted in the last field
// of 150.
TEST_F(ContestSettings, RoleValuesTakeTheirFields) {
    Run(Sub(59, U16(61000)));
    Run(Sub(192, U16(7)));
    Run(Sub(204, U16(123)));
    Run(Sub(94, U16(5) + U16(0xfffe) + U8(9)));
    Run(Sub(150, Id(70000) + U8(3) + Id(0)));
    EXPECT_EQ(role().ValueA, 61000);
    EXPECT_EQ(role().ValueB, 7);
    EXPECT_EQ(role().KillValue, 123);
    EXPECT_EQ(std::tuple(role().TripleA, role().TripleB, role().TripleC), std::tuple(5, -2, 9));
    EXPECT_EQ(std::tuple(role().QuadA, role().QuadB, role().QuadC), std::tuple(70000, 3, 0));
    // Negative quad values and short bodies end the message before anything is stored.
    for (const std::string& bad : {Sub(150, Id(-1) + U8(1) + Id(1)), Sub(150, Id(1) + U8(1) + Id(-5)), Sub(59, "\x01"),
                                   Sub(94, U16(1) + U16(2))})
        EXPECT_THROW(Run(bad), RangeError);
    EXPECT_EQ(role().QuadA, 70000);
    EXPECT_EQ(role().TripleA, 5);
}

TEST_F(ContestSettings, ResetKeepsStatusSeventeen) {
    role().statuses.fill(4);
    // The values kept when the battle started come back.
    role().StoreAttr(ContestKeptValueCodes[0], 55);
    // The save has to sit between the two stores: it captures 55, the 3 then stands for a change
    // made during the battle, and message 10 brings 55 back.
    SaveBattleValues(role());
    role().StoreAttr(ContestKeptValueCodes[0], 3);
    Run(Sub(10));
    EXPECT_EQ(role().Attr(ContestKeptValueCodes[0]), 55);
    for (size_t i = 0; i < role().statuses.size(); ++i) EXPECT_EQ(role().statuses[i], i == 17 ? 4 : 0) << i;
}

// The flags carry over from one step to the next, so the order of the table matters. Code 1 sets
// the first flag and 3 the second, 2 clears the first and 4 the second; 5 and 0 leave both as they
// were.
TEST_F(ContestSettings, EventItemFlagsTakeOnlyTheirCodes) {
    const std::pair<uint8_t, std::pair<uint8_t, uint8_t>> steps[] = {
        {1, {1, 0}}, {3, {1, 1}}, {5, {1, 1}}, {0, {1, 1}}, {2, {0, 1}}, {4, {0, 0}}};
    for (const auto& [code, flags] : steps) {
        Run(Sub(47, U8(code)));
        EXPECT_EQ(std::pair(ev().EventItemFlagA, ev().EventItemFlagB), flags) << int(code);
    }
}

TEST_F(ContestSettings, CharacterMarksSkipAbsentCharacters) {
    // The first id is not on the scene; a trailing part entry is not an entry.
    Run(Sub(109, Id(9999) + U8(1) + Id(OtherId) + U8(2) + "\x01\x02"));
    Run(Sub(187, Id(OtherId) + U8(3)));
    Run(Sub(188, Id(scenetest::OwnId) + U8(4)));
    EXPECT_EQ(Man(OtherId)->MarkA, 2);
    EXPECT_EQ(Man(OtherId)->MarkB, 3);
    EXPECT_EQ(Man(scenetest::OwnId)->MarkC, 4);
    // An id that is merely absent is skipped, as with 9999 above, but a negative id ends the
    // message with an error.
    EXPECT_THROW(Run(Sub(109, Id(-4) + U8(1))), RangeError);
}

TEST_F(ContestSettings, TitleTextsGoToListedPlayersOnly) {
    auto& players = the<Tzor_PlayerManager>();
    players.AddPlayer(OtherId);
    std::string entry = Id(OtherId) + U8(40) + std::string(15, 'w');  // the length is capped at 15
    std::string unknown = Id(4242) + U8(2) + "zz";
    // Entries have a fixed size of 20 bytes: the id, a length byte and 15 bytes of text. The short
    // text is padded so that the entry counts as whole.
    unknown.resize(20, '\0');
    Run(Sub(193, entry + unknown));
    EXPECT_EQ(Player(OtherId)->tagText, std::string(15, 'w'));
    // The unknown player's entry came last, yet its "zz" is not kept here; only text given to a
    // listed player is remembered.
    EXPECT_EQ(players.LastTitleText, std::string(15, 'w'));
    // A final part entry counts its missing bytes as 0.
    Run(Sub(193, Id(OtherId) + U8(3) + "ab"));
    EXPECT_EQ(Player(OtherId)->tagText, std::string("ab\0", 3));
}

// The message fills two records of 24 bytes, 48 in all, and ignores what follows. A shorter body
// overwrites the rest with zeros, so the old 5 in the last byte is gone after the two-byte
// message. An empty body is refused.
TEST_F(ContestSettings, EventRecordsPadMissingBytes) {
    Run(Sub(186, std::string(48, '\x05') + "extra"));
    EXPECT_EQ(ev().EventRecords[1][23], 5);
    Run(Sub(186, "\x07\x08"));
    EXPECT_EQ(ev().EventRecords[0][1], 8);
    EXPECT_EQ(ev().EventRecords[0][2], 0);
    EXPECT_EQ(ev().EventRecords[1][23], 0);
    EXPECT_THROW(Run(Sub(186)), RangeError);
}

// The guardian records double as the gods' custody: a god's item shows when its custody ends, from the
// first record of that god whose end is set.
TEST_F(ContestSettings, AGuardianGodsItemTipShowsTheEndOfItsCustody) {
    // Lays out one 24-byte record with the god in byte 0 and the end time as a double at offset
    // 12. The bytes are copied because that offset in a string's buffer need not be aligned for a
    // double.
    auto record = [](uint8_t god, double end) {
        std::string r(24, '\0');
        r[0] = char(god);
        std::memcpy(r.data() + 12, &end, sizeof end);
        return r;
    };
    const double end = 46'000.5;
    // Both records are for god 2. The first has no end set, so the search must go on to the
    // second.
    Run(Sub(186, record(2, 0) + record(2, end)));
    Made<Tzor_ItemInfoForm> tip;
    tip->ShowItem(37187, 0, 1, 400, 300, -1);
    EXPECT_EQ(tip->view.warning1, "托管结束时间"_gbk + DateTimeToDisplayText(end));
    tip->ShowItem(37188, 0, 1, 400, 300, -1);
    EXPECT_EQ(tip->view.warning1, "") << "god 3 is not in custody";
    // The new message replaces both records, leaving god 2 without an end time; the one set for
    // god 3 must not show on this item.
    Run(Sub(186, record(2, 0) + record(3, end)));
    tip->ShowItem(37187, 0, 1, 400, 300, -1);
    EXPECT_EQ(tip->view.warning1, "") << "its custody is over";
}

TEST_F(ContestSettings, IdListGrowsAcrossMessagesUpToTwoHundred) {
    std::string ids;
    for (int32_t i = 0; i < 150; ++i) ids += Id(i);
    Run(Sub(208, ids));
    ids.clear();
    for (int32_t i = 150; i < 200; ++i) ids += Id(i);
    // The 50 new ids are appended to the first 150, which fills the list to exactly 200; entry 199
    // holding 199 proves that the second message continued the list. The single byte left over is
    // no entry and is ignored.
    Run(Sub(208, ids + "\x01"));
    EXPECT_EQ(ev().IdCount, 200);
    EXPECT_EQ(ev().IdList[199], 199);
    EXPECT_THROW(Run(Sub(208, Id(1))), RangeError);
    EXPECT_EQ(ev().IdCount, 200);
    EXPECT_THROW(Run(Sub(208, Id(-1))), RangeError);
}

TEST_F(ContestSettings, NpcDialogueNumberFromKindBase) {
    EXPECT_THROW(Run(Sub(46, U8(230) + U8(10))), RangeError);
    EXPECT_EQ(find<TDask_NpcTalk>(), nullptr);
    // Kinds 0 and 11 lie just outside the ones in use. They open nothing and raise no error,
    // unlike a number that is too high for its kind.
    for (uint8_t kind : {0, 11}) Run(Sub(46, U8(1) + U8(kind)));
    EXPECT_EQ(find<TDask_NpcTalk>(), nullptr);
    // A story number beyond the dialogue's kinds ends the message and leaves no window behind.
    EXPECT_THROW(Run(Sub(46, U8(200) + U8(10))), RangeError);
    // The menu handler's queues are run first, so work still waiting there is done before looking
    // for a left-over window.
    the<Tzor_MenuHandler>().ProcessQueues();
    EXPECT_EQ(find<TDask_NpcTalk>(), nullptr);
    // Number 3 of kind 10 gives dialogue 40, so the base of that kind is 37. By the same sum, the
    // refused 200 above would have been dialogue 237.
    Run(Sub(46, U8(3) + U8(10)));
    auto& talk = the<TDask_NpcTalk>();
    EXPECT_EQ(talk.dialogue, 40);
    EXPECT_TRUE(the<Tzor_MenuHandler>().IsRegistered(&talk));
    // While it is open nothing changes.
    Run(Sub(46, U8(0) + U8(1)));
    EXPECT_EQ(the<TDask_NpcTalk>().dialogue, 40);
}

// 0 and 10 are the first and last masters with a name. 11 ends the message without a notice, which
// is why just two texts are expected.
TEST_F(ContestSettings, SkillMasterRefusalNamesTheMaster) {
    Run(Sub(52, U8(0)));
    Run(Sub(52, U8(10)));
    EXPECT_THROW(Run(Sub(52, U8(11))), RangeError);
    std::vector<std::string> texts;
    for (const auto& n : the<Tzor_NoteForm>().notices) {
        texts.push_back(GbkToUtf8(n.text));
        EXPECT_EQ(n.colour, 2);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"『伐木』技能师,条件或所携物品不符", "『厨师』技能师,条件或所携物品不符"}));
}

TEST_F(ContestSettings, ServerRequests) {
    Run(Sub(56));
    ASSERT_EQ(Sent().size(), 1u);
    // The length is passed explicitly because the nine zero bytes would otherwise end the literal
    // after its first character.
    EXPECT_EQ(Sent()[0], std::string("\x0d\0\0\0\0\0\0\0\0\0", 10));
    // The queue is emptied between requests so that each size check counts one request alone.
    Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
    Run(Sub(115));
    // The battle request: target 0, kind 1, options 1 0, mode 3, options 0 1, battleground 17503, seed 0,
    // object 0, extra 0 (then the sequence and check byte).
    std::string expected(1, char(48));
    expected += Id(0) + std::string("\x01\x01\x00\x03\x00\x01", 6) + Id(17503) + Id(0) + U16(0) + U16(0);
    ASSERT_EQ(Sent().size(), 1u);
    // Only the start is compared, since the sequence and check bytes that follow are not part of
    // the expected text.
    EXPECT_EQ(Sent()[0].substr(0, expected.size()), expected);
    Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing();
    // During a battle nothing goes.
    make<TKesh_Fight>();
    Run(Sub(115));
    destroy<TKesh_Fight>();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ContestSettings, EndSceneEffectStopsTheRunningEffect) {
    scene().effectRunning = true;
    Run(Sub(113));
    EXPECT_FALSE(scene().effectRunning);
}

TEST_F(ContestSettings, FullChannelSetTurnsOnRestrictedMode) {
    Run(Sub(195));
    EXPECT_TRUE(the<Tzor_Commute>().RestrictedMode());
}

}  // namespace contest_settings_test
