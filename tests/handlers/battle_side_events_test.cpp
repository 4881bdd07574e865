// The event messages that act on a running battle: event fights, the fight zone, status marks, pool
// values, target marks, the sect-skill timer, the timed state and the poison mines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "base/settings.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_mines.h"
#include "battle/handlers/battle_side_events.h"
#include "handlers/extended_event.h"
#include "handlers/routing.h"
#include "pets/handlers/mercenary_pet.h"
#include "net/msgsender.h"
#include "player/item_use_frame.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// Feeds event bodies to HandleEventMessage, RouteMessage, HandleBattleSideEvent and
// HandleBattleMines and checks the fighters, the cells, the role, the notices and the messages
// queued for sending. In each body the first byte is the sub-code and the rest its fields, put
// together with bytes::Of, BsI32 and BsMine. BattleSide supplies the globals these handlers look
// up, with the own player in slot 0 and Bob in slot 1. Several tests also fill process-wide hooks
// or settings, and they must put them back before they end, or later tests would run with them.
constexpr int32_t BsOwnId = 301, BsOtherId = 302;

// Takes the leading bytes by value and returns them with four bytes added per number, so a
// sub-code with two values makes nine bytes.
std::string BsI32(std::string b, std::initializer_list<int32_t> values) {
    for (int32_t v : values) bytes::PutI32(b, v);
    return b;
}

// The order of the members matters: commute is built from link, and view is bound to commute, so
// each must come after the one it uses.
struct BattleSide : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<TKesh_Fight> fight;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    Tzor_CommuteTestView view{*commute};

    void SetUp() override {
        // A fixed clock, so that the start of a timer can be compared exactly.
        FrameTick = 40'000;
        men->ownId = BsOwnId;
        men->AddMan(BsOwnId);
        Fighter(0, BsOwnId, "Own", 1);
        Fighter(1, BsOtherId, "Bob", 2);
        fight->usedFighters = 2;
    }
    // May be called again on a slot in use, as the sect-skill test does with slot 1. It overwrites
    // these fields and leaves the others, and usedFighters stays as it was.
    Human& Fighter(size_t slot, int32_t id, const char* name, uint8_t camp) {
        Human& h = fight->fighters[slot];
        h.inUse = 1;
        h.id = h.kind = id;
        h.name = name;
        h.camp = camp;
        return h;
    }
};

TEST(EventFightGroups, ChoicesMapToTheirMonsterGroups) {
    struct Case {
        uint8_t choice;
        int32_t group;
    };
    // The cases fit four choices to a group, 12021 + (choice - 1) / 4 in whole numbers: 4 still
    // gives 12021, 7 gives 12022 and 13 gives 12024. Outside 1 to 24 the group is 0.
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 12021}, {4, 12021}, {7, 12022}, {13, 12024}, {24, 12026}, {25, 0}})
        EXPECT_EQ(EventFightGroup(c.choice), c.group) << int(c.choice);
}

TEST_F(BattleSide, EventFightRequestsTheGroupsBattle) {
    SeedClientRandom(2);
    // Choices 0 and 25 have no group, so nothing may be sent for them.
    HandleEventMessage(bytes::Of({22, 0}));
    HandleEventMessage(bytes::Of({22, 25}));
    EXPECT_TRUE(view.normalList.empty());
    HandleEventMessage(bytes::Of({22, 7}));
    ASSERT_EQ(view.normalList.size(), 1u);
    const std::string& m = view.normalList[0];
    EXPECT_EQ(bytes::At(m, 0), 48);
    EXPECT_EQ(bytes::GetI32(m, 1), 0);
    EXPECT_EQ(m.substr(5, 6), bytes::Of({1, 0, 0, 3, 0, 1}));
    EXPECT_EQ(bytes::GetI32(m, 11), 12022);
    // The last field varies with the random source, so only its range is checked; the other fields
    // are fixed.
    EXPECT_LT(bytes::GetU32(m, 15), 99999u);
}

// Entering the fight mode drops what the player had under way: an armed pick of the pointer ends. The
// fight mode of the four quiz maps is the quiz contest's mark that the quiz refusals read.
TEST_F(BattleSide, FightZoneOnlyOnTheFourGateMaps) {
    Made<Tzor_Cursor> cursor;
    // Arms a pick with an empty callback; what matters is whether it is still armed after each
    // message.
    cursor->BeginPickTarget([] {});
    men->OwnCharacter()->SetMap(1301);
    RouteMessage(50, bytes::Of({45, 1}));
    EXPECT_EQ(role->quizEventFlag, 0);
    EXPECT_TRUE(cursor->pickArmed) << "no fight mode, nothing dropped";
    men->OwnCharacter()->SetMap(2800);
    RouteMessage(50, bytes::Of({45, 1}));
    EXPECT_EQ(role->quizEventFlag, 1);
    EXPECT_FALSE(cursor->pickArmed);
    // In the quiz scene the bag refuses every item while the contest runs.
    Tzor_ItemUse::Hooks().world = [] {
        // The bag learns its scene from this hook, not from the character's map, and it stays at
        // 2800 until the end of the test.
        ItemUseWorld w;
        w.sceneMap = 2800;
        return w;
    };
    Tzor_ItemUse::UseBagItem(*role, 1, 0);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"「智力大挑战活动尚未结束」"});
    // Map 5 is not one of the gate maps, yet the value 2 still ends the fight mode.
    men->OwnCharacter()->SetMap(5);
    RouteMessage(50, bytes::Of({45, 2}));
    EXPECT_EQ(role->quizEventFlag, 0);
    notes.texts.clear();
    // The bag still believes it is on map 2800, so the silence shows that the flag, and not the
    // map alone, causes the refusal.
    Tzor_ItemUse::UseBagItem(*role, 1, 0);
    EXPECT_TRUE(notes.texts.empty());
    Tzor_ItemUse::Hooks() = ItemUseHooks{};
}

TEST_F(BattleSide, StatusMarksSetAndClearedByOwnerAndKind) {
    // Kind 5 on Bob: mark only. Kind 3 on the own fighter: mark, own mark and values. Kind 200: skipped.
    std::string set = bytes::Of({79});
    // Appends one entry of 13 bytes: owner (4), kind (1), a (2), b (4) and c (2). A message may
    // hold several.
    auto entry = [&](int32_t owner, uint8_t kind, uint16_t a, int32_t b, uint16_t c) {
        bytes::PutI32(set, owner);
        set += static_cast<char>(kind);
        bytes::PutU16(set, a);
        bytes::PutI32(set, b);
        bytes::PutU16(set, c);
    };
    entry(BsOtherId, 5, 1, 2, 3);
    entry(BsOwnId, 3, 10, 500, 30);
    entry(BsOwnId, 200, 1, 1, 1);
    HandleEventMessage(set);
    const Human& own = fight->fighters[0];
    const Human& bob = fight->fighters[1];
    EXPECT_EQ(bob.side.statusMarks[5], 1);
    // Bob's entry carried b = 2, but his kind 5 stores no values.
    EXPECT_EQ(bob.side.values.b, 0);
    EXPECT_EQ(own.side.statusMarks[3], 1);
    EXPECT_EQ(fight->sideEvents.ownStatusMarks[3], 1);
    EXPECT_EQ(own.side.values.a, 10);
    EXPECT_EQ(own.side.values.b, 500);
    EXPECT_EQ(own.side.values.c, 30);

    // 81: a fall of B notes the loss; a rise only stores.
    HandleEventMessage(BsI32(bytes::Of({81}), {BsOwnId, 320}));
    // The fall from 500 to 320 leaves a loss of 180. The rise to 900 below keeps that 180 instead
    // of clearing it.
    EXPECT_EQ(own.side.poolLoss, 180);
    EXPECT_EQ(own.side.values.b, 320);
    HandleEventMessage(BsI32(bytes::Of({81}), {BsOwnId, 900}));
    EXPECT_EQ(own.side.poolLoss, 180);
    EXPECT_EQ(own.side.values.b, 900);

    // Entries of six bytes here: the owner, the kind and a mode, 2 for the own fighter and 1 for
    // Bob.
    std::string clear = bytes::Of({85});
    bytes::PutI32(clear, BsOwnId);
    clear += bytes::Of({3, 2});
    bytes::PutI32(clear, BsOtherId);
    clear += bytes::Of({5, 1});
    HandleEventMessage(clear);
    EXPECT_EQ(own.side.statusMarks[3], 0);
    EXPECT_EQ(fight->sideEvents.ownStatusMarks[3], 1);  // mode 2 leaves the own marks
    EXPECT_EQ(own.side.values.a, 0);
    EXPECT_EQ(own.side.values.b, 0);
    // Clearing resets a and b but leaves c at its 30.
    EXPECT_EQ(own.side.values.c, 30);
    EXPECT_EQ(bob.side.statusMarks[5], 0);
}

TEST_F(BattleSide, TargetMarksFighterBytesAndTheBattleByte) {
    HandleEventMessage(BsI32(bytes::Of({84}), {BsOwnId, BsOtherId, -7}));
    EXPECT_EQ(fight->fighters[0].targetMark, 1);
    EXPECT_EQ(fight->fighters[1].targetMark, 1);
    // Both named fighters are marked, but the value goes to the second one.
    EXPECT_EQ(fight->fighters[1].side.targetValue, -7);
    HandleEventMessage(BsI32(bytes::Of({87}), {BsOtherId}) + bytes::Of({9}));
    EXPECT_EQ(fight->fighters[1].side.fighterByte, 9);
    HandleEventMessage(bytes::Of({88, 4}));
    EXPECT_EQ(fight->sideEvents.battleByte, 4);
}

TEST_F(BattleSide, OutsideABattleTheFighterMessagesChangeNothing) {
    destroy<TKesh_Fight>();
    // The bodies have their full length, so the absent battle is the one unusual thing about them.
    // The first, for instance, is the sub-code and one whole 13-byte entry.
    for (const std::string& body : {BsI32(bytes::Of({79}), {BsOwnId}) + bytes::Of({3, 0, 0, 0, 0, 0, 0, 0, 0}),
                                    BsI32(bytes::Of({81}), {BsOwnId, 1}), BsI32(bytes::Of({84}), {1, 2, 3}),
                                    BsI32(bytes::Of({85}), {BsOwnId}) + bytes::Of({3, 1}), bytes::Of({88, 1})})
        EXPECT_NO_THROW(HandleEventMessage(body));
    make<TKesh_Fight>();  // for the fixture to free
}

TEST_F(BattleSide, ScreenFlagAndItsRequest) {
    HandleEventMessage(bytes::Of({91, 1}));
    EXPECT_EQ(BattleScreen().screenFlag, 1);
    HandleEventMessage(bytes::Of({91, 0}));
    EXPECT_EQ(BattleScreen().screenFlag, 0);
    HandleEventMessage(bytes::Of({91, 3}));
    // Exactly one message: the values 1 and 0 before it set the flag without sending anything.
    ASSERT_EQ(view.normalList.size(), 1u);
    // The first byte is the character '1', which is 49, not the number 1.
    EXPECT_EQ(view.normalList[0], bytes::Of({'1', 9, 5}));
}

TEST_F(BattleSide, EffectItemStateAndTheCheckReplyFromTheSetting) {
    SharedKeys keys;
    keys.effectReplyType = 0x3C;
    keys.effectReply = 0x01020304;
    SetSharedKeysForTest(keys);
    HandleEventMessage(bytes::Of({82, 2}));
    ASSERT_EQ(view.normalList.size(), 1u);
    // The reply is the type byte from the setting and then its number, low byte first: 0x01020304
    // goes out as 4, 3, 2, 1.
    EXPECT_EQ(view.normalList[0], bytes::Of({0x3C, 4, 3, 2, 1}));
    // The keys are shared by the whole process, so the defaults go back before the next test.
    SetSharedKeysForTest(SharedKeys{});

    // Any other value ends the effect and presses the right button at (16, 0) for the window input.
    Made<Tzor_MenuHandler> windows;
    std::vector<std::vector<int32_t>> presses;
    // Takes the place of the window input and just records each press.
    windows->routeMouseDown = [&](uint8_t button, uint8_t shift, int32_t x, int32_t y) {
        presses.push_back({button, shift, x, y});
    };
    role->itemEffectActive = 1;
    RouteMessage(50, bytes::Of({82, 7}));
    EXPECT_EQ(role->itemEffectActive, 0);
    EXPECT_EQ(presses, (std::vector<std::vector<int32_t>>{{1, 0, 16, 0}}));
}

TEST_F(BattleSide, SectSkillTimerStartsAndEndsWithTheFightersName) {
    // Replaces Bob in slot 1, so that the timer has to be found by the id 55 and the notice has to
    // carry the new name.
    Fighter(1, 55, "Zhang", 2);
    HandleBattleSideEvent(BsI32(bytes::Of({4}), {55}) + bytes::Of({0, 30}));
    const auto& timer = fight->fighters[1].side.sectSkillTimer;
    EXPECT_EQ(timer.running, 1);
    // The bytes after the id are 0 and 30. Read as one number with the low byte first they would
    // give 7680, not 30.
    EXPECT_EQ(timer.duration, 30);
    EXPECT_EQ(timer.startTick, 40'000u);
    HandleBattleSideEvent(BsI32(bytes::Of({5}), {55}));
    EXPECT_EQ(timer.running, 0);
    ASSERT_EQ(notes.texts.size(), 1u);
    EXPECT_EQ(notes.texts[0], "Zhang门派技能结束");
    EXPECT_EQ(notes.colours[0], 2);
    // An id of -1 is refused with an error, whereas an id that merely matches nobody, such as 78
    // in the next test, passes quietly.
    EXPECT_THROW(HandleBattleSideEvent(BsI32(bytes::Of({4}), {-1}) + bytes::Of({0, 30})), RangeError);
}

TEST_F(BattleSide, SectSkillScanStopsAtTheTableEnd) {
    // A full table: the scan one past the used length must not leave the 250 records.
    fight->usedFighters = TKesh_Fight::FighterCount;
    Fighter(249, 77, "Last", 1);
    // Nobody has the id 78, so the scan runs to its very end; a read of fighters[250] would happen
    // here.
    HandleBattleSideEvent(BsI32(bytes::Of({4}), {78}) + bytes::Of({0, 5}));
    HandleBattleSideEvent(BsI32(bytes::Of({4}), {77}) + bytes::Of({0, 5}));
    EXPECT_EQ(fight->fighters[249].side.sectSkillTimer.running, 1);
}

TEST_F(BattleSide, TimedStateOnThenOffRestoresTheOwnValue) {
    // A value other than the 1 that the state sets, so that its return can be seen.
    fight->fighters[0].side.timedValue = 42;
    HandleBattleSideEvent(bytes::Of({7}));
    EXPECT_EQ(role->timedStateActive, 1);
    EXPECT_EQ(role->timedStateTimer.durationS, 300);
    EXPECT_EQ(fight->fighters[0].side.timedValue, 1);
    HandleBattleSideEvent(bytes::Of({8}));
    EXPECT_EQ(role->timedStateActive, 0);
    EXPECT_EQ(fight->fighters[0].side.timedValue, 42);
    // Ending swaps the two values: the fighter gets his 42 back and the role keeps the 1 he had
    // meanwhile.
    EXPECT_EQ(role->savedTimedValue, 1);
    EXPECT_EQ(role->timedStateTimer.startMs, 0u);
}

TEST_F(BattleSide, SmallSideEvents) {
    HandleBattleSideEvent(bytes::Of({3, 50}));
    EXPECT_EQ(fight->fighters[0].sectPoints, 50);
    fight->fighters[0].side.autoQi = 1;
    HandleBattleSideEvent(bytes::Of({6}));
    EXPECT_EQ(fight->fighters[0].side.autoQi, 0);
    EXPECT_EQ(notes.texts.back(), "门技自动集气(停止)");
    HandleBattleSideEvent(bytes::Of({10}));
    EXPECT_EQ(role->serverStartedBattle, 1);
    EXPECT_EQ(role->battlePositionLock, 1);
    int flagged = 0;
    TheBattleSideHooks().setTimedActionFlag = [&] { ++flagged; };
    HandleBattleSideEvent(bytes::Of({11}));
    EXPECT_EQ(flagged, 1);
    // The hook refers to the local flagged, so it has to be gone before the test returns.
    TheBattleSideHooks() = {};
}

// ---- mines ----

std::string BsMine(uint16_t value, uint8_t row, uint8_t column) {
    // Four bytes: the value (2), the row and the column. A clearing message uses the same layout,
    // with a value of 0 in these tests.
    std::string b;
    bytes::PutU16(b, value);
    return b + static_cast<char>(row) + static_cast<char>(column);
}

TEST_F(BattleSide, MinesAreLaidAndClearedOnTheirCells) {
    // Row 10 and column 20 differ, so a mix-up of the two would show on the cell and in the list.
    HandleBattleMines(bytes::Of({52}) + BsMine(7, 10, 20) + BsMine(7, 11, 20));
    EXPECT_EQ(fight->Cell(10, 20).item, 7);
    EXPECT_EQ(fight->Cell(10, 20).itemCamp, 1);
    EXPECT_EQ(fight->Cell(11, 20).item, 7);
    EXPECT_EQ(fight->sideEvents.mineCount, 2);
    ASSERT_EQ(fight->sideEvents.mineList.size(), 2u);
    EXPECT_EQ(fight->sideEvents.mineList[0].column, 20);
    EXPECT_EQ(fight->sideEvents.mineList[0].row, 10);
    EXPECT_EQ(fight->cellItemsChanged, 1);

    HandleBattleMines(bytes::Of({54}) + BsMine(0, 10, 20));
    EXPECT_EQ(fight->Cell(10, 20).item, 0);
    EXPECT_EQ(fight->Cell(10, 20).itemCamp, 0);
    EXPECT_EQ(fight->sideEvents.mineList[0].column, 0);
    EXPECT_EQ(fight->sideEvents.mineList[0].row, 0);
    EXPECT_EQ(fight->sideEvents.mineList.size(), 2u);
    // Clearing blanks the entry where it stands and does not remove it, so neither the count nor
    // the size tells how many mines still lie on the field.
    EXPECT_EQ(fight->sideEvents.mineCount, 2);
}

TEST_F(BattleSide, AMineBeyondTheFieldEndsTheMessageAfterTheEarlierOnes) {
    fight->cellItemsChanged = 0;
    EXPECT_THROW(HandleBattleMines(bytes::Of({53}) + BsMine(9, 1, 1) + BsMine(9, 251, 3)), RangeError);
    EXPECT_EQ(fight->Cell(1, 1).item, 9);
    EXPECT_EQ(fight->sideEvents.mineCount, 1);
    // The flag is raised once the whole message has been read, so a message that breaks off leaves
    // it at 0 even though cell (1, 1) has already changed.
    EXPECT_EQ(fight->cellItemsChanged, 0);
    // Clearing checks its coordinates too; this time it is the column that lies outside.
    EXPECT_THROW(HandleBattleMines(bytes::Of({54}) + BsMine(0, 3, 251)), RangeError);
}

TEST_F(BattleSide, AMineStepIsAnnouncedOnlyForAKnownPlayer) {
    Made<Tzor_PlayerManager> players;
    // Bob has a fighter slot but no entry in the player directory yet, and without one neither the
    // notice nor the hit mark appears.
    HandleBattleMines(BsI32(bytes::Of({55}), {BsOtherId}));
    EXPECT_TRUE(notes.texts.empty());
    EXPECT_EQ(fight->fighters[1].side.mineHit, 0);
    players->players[static_cast<size_t>(players->AddPlayer(BsOtherId))].name = "Bob";
    HandleBattleMines(BsI32(bytes::Of({55}), {BsOtherId}));
    ASSERT_EQ(notes.texts.size(), 1u);
    // Fighter and directory both say Bob, so this does not show which of them supplies the name.
    EXPECT_EQ(notes.texts[0], "Bob踩到蛊毒地雷");
    EXPECT_EQ(fight->fighters[1].side.mineHit, 1);
}

TEST_F(BattleSide, MercenaryPetRoutesTheMineSubCodesThroughItsSlot) {
    // The mine handler is reached through this slot. It gets the body with the sub-code 53 still
    // in front, as in the direct calls above.
    TheMercenaryPetHooks().battleMines = HandleBattleMines;
    HandleMercenaryPet(bytes::Of({53}) + BsMine(3, 4, 5));
    EXPECT_EQ(fight->Cell(4, 5).item, 3);
    TheMercenaryPetHooks().battleMines = nullptr;
}

}  // namespace
