// The own fighter's step: the pick-up rules by mode, item and load (the request 228 on the real send
// path, the team battle's 209/4, the three refusals); the arrival of the own fighter and of another one;
// the start phases, the ready signal and the ridden horse; the role copies and confusion; the timed items.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/own_step.h"
#include "features/events/hero_table.h"
#include "features/teambattle/team_player_table.h"
#include "handlers/routing.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"

namespace {

constexpr int32_t OwnId = 4321;
constexpr uint16_t HeavyItem = 700;  // weighs 30

// Each test drives the real step against a fake link. Members are built in declaration order and
// destroyed in reverse, so link must come before commute, which takes its factory, and commute
// before view, which refers to it.
struct OwnStep : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender{1'000'000u};
    Made<TKesh> screen;
    platform::ManualClock clock{5'000'000};
    Made<TKesh_Fight> fight;
    Made<Tzor_Role> role;
    Made<Tzor_ItemTable> items;
    CapturedNotices notices{CapturedNotices::Keep::Utf8};
    std::vector<int> sent;

    void SetUp() override {
        commute->Rekey(0x5A17C3E9);
        fight->battleKind = 1;
        fight->highestCell = 20;
        // Slot 0 is the own fighter. Its cell, row 3 and column 4, is the one the expected
        // requests below carry.
        Human& own = fight->fighters[0];
        own.inUse = own.present = 1;
        own.id = own.kind = OwnId;
        own.row = 3;
        own.column = 4;
        own.camp = 1;
        fight->usedFighters = 1;
        // Phase 2 means the start phases are over, so a step goes straight to its ordinary work.
        // The start phase test sets it back to 0.
        fight->startPhase = 2;
        // The record is zero-filled up to the description, so the fields not set here read as 0.
        // The item number goes in low byte first: 700 is 0x02BC, stored as BC 02.
        std::string record(itemrec::Description, '\0');
        record[itemrec::Number] = static_cast<char>(HeavyItem & 0xFF);
        record[itemrec::Number + 1] = static_cast<char>(HeavyItem >> 8);
        record[itemrec::Weight] = 30;
        items->SetRecord(1, record);
        role->StoreAttr(30, 10);  // a load limit of 50
        // The listener keeps only the first byte of each battle message. It captures this fixture,
        // so TearDown has to remove it before the fixture is destroyed.
        TheBattleSendListener() = [this](uint8_t s, uint8_t, int32_t) { sent.push_back(s); };
    }
    void TearDown() override {
        TheBattleSendListener() = nullptr;
        // The hooks are global too. Default ones are put back so that nothing a test installs
        // reaches the next test.
        TheOwnStepHooks() = OwnStepHooks{};
    }
    Human& Own() { return fight->fighters[0]; }
    // Taking empties the queue, so each check sees only what was sent since the previous one.
    std::vector<std::string> TakeQueued() { return view.TakeOutgoing(); }
    void Carry(int32_t count) {
        // Only the first count slots are written, so a caller that wants a smaller load than
        // before must reset the page first.
        BagPage& page = role->Page(1);
        for (int32_t i = 0; i < count; ++i) page.slots[static_cast<size_t>(i)].item = 1;
        page.length = page.count = count;
    }
    // Own fighter moving and within reach of its cell's standing point (all cells stand at (0, 0)).
    void Arriving(Human& h) {
        // With the view at (0, 0) the standing point of a cell at (0, 0) is (-81, -91). The
        // fighter is put 6 pixels right of it and 4 above, near enough for the next step to count
        // as the arrival and snap it into place.
        h.atRest = 0;
        h.actionState = 1;
        h.screenX = h.targetX = h.waypointX = -81 + 6;
        h.screenY = h.targetY = h.waypointY = -91 - 4;
    }
};

TEST_F(OwnStep, PickUpRulesByModeItemAndLoad) {
    struct Case {
        const char* what;
        uint8_t mode;
        int32_t number;
        uint16_t item;
        int32_t loadAttr;  // load limit = 5 x this
        int32_t carried;
        bool siegeOver;
        int requests;
        const char* notice;
    };
    // The pairs pin the borders. An attribute of 6 gives a limit of 30 and item 700 weighs exactly
    // 30, so it fits, while 5 gives 25 and is refused. A siege tally passes with 299 items carried
    // and fails with 300. Some refusals are silent, which the null notice checks.
    const std::vector<Case> cases = {
        {"fits", 1, 0, HeavyItem, 6, 0, false, 1, nullptr},
        {"too heavy", 1, 0, HeavyItem, 5, 0, false, 0, "负重不足,无法捡拾"},
        {"marker item with room", 1, 0, 58028, 10, 0, false, 0, nullptr},
        {"marker item too heavy elsewhere", 1, 0, 58028, -1, 0, false, 0, nullptr},
        {"marker item in the headquarters battle", 12, 9602, 58029, -1, 0, false, 0, "负重不足,无法捡拾"},
        {"siege decided", 5, 0, 40423, 10, 0, true, 0, "胜败已定,无法捡拾虎符"},
        {"siege tally with 300 carried", 5, 0, 33731, 10, 300, false, 0, "空间不足"},
        {"siege tally", 5, 0, 40425, 0, 299, false, 1, nullptr},
        {"tournament tally, no load test", 11, 0, 40423, -1, 0, false, 1, nullptr},
        {"tournament other item", 13, 0, HeavyItem, 10, 0, false, 0, nullptr},
        {"free-for-all any item", 23, 0, HeavyItem, -1, 0, false, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fight->battleKind = c.mode;
        fight->setup.battleNumber = c.number;
        fight->siegeOver = c.siegeOver;
        role->StoreAttr(30, c.loadAttr < 0 ? 0 : c.loadAttr);
        role->Page(1) = BagPage{};
        Carry(c.carried);
        // A negative attribute stands for an overloaded role: the limit becomes 0 while the worn
        // item already weighs 30. It is taken off again after the call, or it would count in the
        // following cases.
        if (c.loadAttr < 0) role->equipment[1].item = HeavyItem;  // already at the limit
        sent.clear();
        notices.texts.clear();
        BattlePickUpRules(*fight, c.item);
        role->equipment[1].item = 0;
        EXPECT_EQ(static_cast<int>(sent.size()), c.requests);
        const std::vector<std::string> queued = TakeQueued();
        if (c.requests == 1 && c.mode != 12) {
            ASSERT_EQ(queued.size(), 1u);
            // Request 228 carries the row and the column as one byte each.
            EXPECT_EQ(queued[0], (std::string{char(228), 3, 4}));
        }
        EXPECT_EQ(notices.texts, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    }
}

TEST_F(OwnStep, TeamBattlePickUpGoesStraightToTheTransportWhenASlotIsFree) {
    fight->battleKind = 19;
    // The third of these item bytes, 9, is the one that must come back as the last byte of the
    // pick-up message.
    fight->Cell(3, 4).itemBytes = {1, 2, 9};
    // The team battle's player record (252/1) seats the own character with its six pick-up entries full,
    // then with one of them empty.
    const auto seat = [](int32_t emptyEntry) {
        // The body holds the id as two words, low word first, then twelve entries of a flag byte,
        // an item word and three zero bytes. Entries 6 to 11 stay empty in both seatings, so the
        // silence after seat(-1) also shows that free entries beyond the first six do not count as
        // room.
        std::string body{char(1), char(3)};
        body += Tzor_MsgSender::PackWord(OwnId & 0xFFFF) + Tzor_MsgSender::PackWord(OwnId >> 16);
        for (int32_t e = 0; e < 12; ++e) {
            const bool carried = e < 6 && e != emptyEntry;
            body.push_back(carried ? 1 : 0);
            body += Tzor_MsgSender::PackWord(carried ? 40100 + e : 0);
            body += std::string(3, '\0');
        }
        RouteMessage(252, body);
    };
    seat(-1);
    BattlePickUpRules(*fight, 40001);
    EXPECT_TRUE(TakeQueued().empty());
    seat(2);
    BattlePickUpRules(*fight, 40001);
    std::string expected{char(209), 4};
    expected += Tzor_MsgSender::PackWord(40001) + Tzor_MsgSender::PackWord(3) + Tzor_MsgSender::PackWord(4);
    expected.push_back(9);
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{expected});
    // This message reaches the transport without passing the battle send listener, so only the
    // queue shows it.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(notices.texts.empty());
    // The player table is global, so the seat is removed before another test runs.
    TeamBattlePlayers().Clear();
}

TEST_F(OwnStep, OwnArrivalSettlesPicksUpAndAsksForTheOutcome) {
    Human& own = Own();
    fight->viewX = 5;
    fight->viewY = -3;
    fight->Cell(3, 4).item = HeavyItem;
    role->StoreAttr(30, 10);
    Arriving(own);
    // The view offset is subtracted from the standing point: -81 - 5 = -86 across and -91 + 3 =
    // -88 down. The helper assumes a view of (0, 0), so its positions are replaced here.
    own.screenX = own.targetX = own.waypointX = -86 + 6;
    own.screenY = own.targetY = own.waypointY = -88 - 4;
    own.arcKind = 1;
    own.jumpRemaining = 40;
    const int32_t before = own.screenX;
    fight->PickUpItem();
    EXPECT_EQ(own.atRest, 1);
    EXPECT_EQ(own.actionState, 0);
    EXPECT_EQ(own.arcKind, 0);
    EXPECT_EQ(own.jumpRemaining, 0);
    EXPECT_EQ(own.screenX, -86);
    EXPECT_EQ(own.screenY, -88);
    EXPECT_EQ(own.restX, -86);
    // The delta is the old position minus the new one: -80 - (-86) = 6, the distance the snap
    // moved the fighter.
    EXPECT_EQ(fight->ownDeltaX, before + 86);
    EXPECT_EQ(fight->fightersMoved, 1);
    EXPECT_EQ(fight->outcomeRequest, 1);
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{(std::string{char(228), 3, 4})});
    // Standing on: no second pick-up.
    fight->PickUpItem();
    EXPECT_TRUE(TakeQueued().empty());

    // An empty cell sends nothing; the team battle reports the arrival itself and asks no outcome.
    fight->Cell(3, 4).item = 0;
    // The view goes back to (0, 0) because Arriving places the fighter for that view only.
    fight->viewX = fight->viewY = 0;
    fight->battleKind = 19;
    fight->outcomeRequest = 0;
    Arriving(own);
    fight->PickUpItem();
    // Unlike request 228, the arrival message 209/12 packs the row and the column as words.
    std::string arrival{char(209), 12};
    arrival += Tzor_MsgSender::PackWord(3) + Tzor_MsgSender::PackWord(4);
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{arrival});
    EXPECT_EQ(fight->outcomeRequest, 0);
    EXPECT_TRUE(notices.texts.empty());
}

TEST_F(OwnStep, AnotherFighterArrivingPicksNothingUp) {
    Human& other = fight->fighters[1];
    other.inUse = 1;
    other.row = 3;
    other.column = 4;
    fight->usedFighters = 2;
    fight->Cell(3, 4).item = HeavyItem;
    Arriving(other);
    // The helper sets the walking state to 1. It is cleared here to show that another fighter's
    // arrival is settled without it and leaves it at 0.
    other.actionState = 0;
    fight->PickUpItem();
    EXPECT_EQ(other.atRest, 1);
    EXPECT_EQ(other.actionState, 0);  // 1 while it walked
    EXPECT_EQ(other.screenX, -81);
    EXPECT_EQ(fight->fightersMoved, 1);
    EXPECT_EQ(fight->outcomeRequest, 0);
    EXPECT_TRUE(TakeQueued().empty());
    EXPECT_TRUE(sent.empty());
}

TEST_F(OwnStep, StartPhasesCentreThenMarkTheMoveRangeAndTheReadySignalOpensTheStrip) {
    Human& own = Own();
    own.moveRange = 3;
    // The grid runs from 0 to highestCell inclusive, hence <= 20. Every cell is made usable so
    // that the move fill has somewhere to spread.
    for (int32_t r = 0; r <= 20; ++r)
        for (int32_t c = 0; c <= 20; ++c) fight->Deploy(r, c)->usable = 1;
    fight->startPhase = 0;
    fight->pointerX = fight->pointerY = 7;
    // This stale mark tells the two phases apart: the first step only centres the pointer and
    // leaves the mark, the second clears it before marking the real range.
    fight->Cell(3, 4).moveMark = 1;
    fight->PickUpItem();
    EXPECT_EQ(fight->startPhase, 1);
    EXPECT_EQ(fight->pointerX, 400);
    EXPECT_EQ(fight->pointerY, 300);
    EXPECT_EQ(fight->Cell(3, 4).moveMark, 1);
    fight->PickUpItem();
    EXPECT_EQ(fight->startPhase, 2);
    EXPECT_EQ(fight->Cell(3, 4).moveMark, 0);
    EXPECT_NE(fight->Cell(3, 5).moveStep, 99);  // the move fill reached the neighbour

    EXPECT_FALSE(fight->stripReopenRequest);  // not ready
    // A gauge of 35 is enough to be ready. The strip still stays shut while a command is selected
    // or while watching (type byte 6), and each condition is lifted in turn so that every refusal
    // has one cause.
    own.gauge = 35;
    fight->selectedCommand = 2;
    fight->PickUpItem();
    EXPECT_FALSE(fight->stripReopenRequest);
    fight->selectedCommand = 0;
    fight->setup.typeByte = 6;
    fight->PickUpItem();
    EXPECT_FALSE(fight->stripReopenRequest);
    fight->setup.typeByte = 0;
    fight->PickUpItem();
    EXPECT_TRUE(fight->stripReopenRequest);
}

TEST_F(OwnStep, AnIdleRiddenHorseIsAnnouncedOncePerAnswer) {
    Human& own = Own();
    own.gauge = 35;
    // The mount index points into the units table, so usedUnits is set to 3 to take in unit 2.
    own.mountIndex = 2;
    Human& horse = fight->units[2];
    horse.inUse = 1;
    horse.kind = 38179;
    fight->usedUnits = 3;
    // The first step sends 226 and sets ownActionPending, which keeps the second step quiet until
    // the answer clears it. The horse's turn also replaces the command strip, although the own
    // gauge is full.
    fight->PickUpItem();
    fight->PickUpItem();
    EXPECT_EQ(sent, std::vector<int>{226});
    EXPECT_FALSE(fight->stripReopenRequest);
    EXPECT_TRUE(fight->ownActionPending);
    fight->ownActionPending = false;  // the answer came
    // A horse that is busy is not announced even with no answer outstanding.
    horse.actionState = 2;
    fight->PickUpItem();
    EXPECT_EQ(sent.size(), 1u);
    horse.actionState = 0;
    fight->PickUpItem();
    EXPECT_EQ(sent, (std::vector<int>{226, 226}));
}

TEST_F(OwnStep, RoleCopiesAndConfusionTurnTheFighterAgainstEveryone) {
    Human& own = Own();
    own.life = 10;
    own.innerPower = 500;
    // Attribute 24 is copied to the fighter's life and 27 to its inner power, and the statuses go
    // slot by slot. The step does this only while roleChanged is set, then clears the flag.
    role->StoreAttr(24, 900);
    role->StoreAttr(27, 400);
    role->statuses[7] = 3;
    fight->roleChanged = true;
    fight->PickUpItem();
    EXPECT_FALSE(fight->roleChanged);
    EXPECT_EQ(own.life, 900);
    EXPECT_EQ(own.innerPower, 400);  // lower: taken at once
    EXPECT_EQ(own.statusSlots[7], 3);
    // A rise is taken only while the healed counter is 0, and it starts that counter. So 400
    // becomes 800 at once, and the following 900 is held back.
    role->StoreAttr(27, 800);
    fight->SyncOwnLife();
    EXPECT_EQ(own.innerPower, 800);
    EXPECT_EQ(own.healed, 1);
    role->StoreAttr(27, 900);
    fight->SyncOwnLife();  // the healed counter runs: the higher value waits
    EXPECT_EQ(own.innerPower, 800);
    // In mode 11 the role's life is not copied, so the fighter keeps 900 although the role says 1.
    fight->battleKind = 11;
    role->StoreAttr(24, 1);
    fight->SyncOwnLife();
    EXPECT_EQ(own.life, 900);

    // Confused while not ready: tried again at the next step.
    fight->battleKind = 1;
    role->statuses[10] = 1;
    fight->roleChanged = true;
    fight->PickUpItem();
    // The flag stays set because the confusion could not be acted on yet. Clearing it here would
    // lose the retry.
    EXPECT_TRUE(fight->roleChanged);
    EXPECT_TRUE(sent.empty());
    own.gauge = 40;
    fight->selectedCommand = 3;
    fight->PickUpItem();
    // The order matters to this check: 214 goes out before 222. The turn also spends the gauge,
    // drops the selected command and keeps the old camp in homeCamp.
    EXPECT_EQ(sent, (std::vector<int>{214, 222}));
    EXPECT_EQ(own.camp, 3);
    EXPECT_EQ(own.homeCamp, 1);
    EXPECT_EQ(own.actionKind, 11);
    EXPECT_EQ(own.gauge, 0);
    EXPECT_EQ(fight->selectedCommand, 0);
    EXPECT_TRUE(fight->ownActionPending);
}

TEST_F(OwnStep, TournamentTimedItemsEndWithANoticeAndTheShoesGiveTheHeroRangeBack) {
    fight->battleKind = 13;
    fight->setup.battleNumber = 5;
    Human& own = Own();
    own.heroIndex = 1;
    own.moveRange = 9;
    // All the watches start at the same instant, so the order of the notices depends on the
    // durations alone.
    for (auto& t : fight->timedItems) {
        t.watch.emplace();
        t.user = "A";
    }
    EXPECT_EQ(BattleTimedItemMs(*fight, 0), 60000);
    // The end is inclusive: at exactly 60000 ms the first two items finish, while the third runs
    // on and has ended by 120000 ms.
    clock.Advance(60000);
    fight->PickUpItem();
    EXPECT_EQ(notices.texts, (std::vector<std::string>{"A使用狂暴丹结束", "A使用铁甲丸结束"}));
    EXPECT_TRUE(fight->timedItems[2].watch.has_value());
    clock.Advance(60000);
    fight->PickUpItem();
    EXPECT_EQ(notices.texts.back(), "A使用不平衡慢跑鞋结束");
    EXPECT_FALSE(fight->timedItems[2].watch.has_value());
    // The range of 9 is not restored from a saved value but read again from the hero table, by
    // mode 13 and hero index 1.
    EXPECT_EQ(own.moveRange, HeroTable::At(13, 1).moveRange);
    // The duration also depends on the battle number: under 9602 the third item lasts only 30000
    // ms.
    fight->setup.battleNumber = 9602;
    EXPECT_EQ(BattleTimedItemMs(*fight, 2), 30000);
}

}  // namespace
