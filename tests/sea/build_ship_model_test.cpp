// The construction model: stock pages, the held part, the construction messages and the hire answer.
#include "sea/build_ship_fixture.h"

#include "base/errors.h"
#include "sea/handlers/ship_messages.h"

using namespace bsfix;

namespace {

// Stock entries are ordered by the text of id#value, not by number, and a new page starts whenever
// the group (id divided by ten) changes along that order. For 15#3, 12#7, 104#1 and 21#9 the order
// is 104, 12, 15, 21, which gives the groups 10, 1, 1, 2 and so three pages.
TEST_F(BuildShipTest, StockPagesFollowTheTextOrderOfIdAndValue) {
    struct Case {
        std::vector<std::pair<int, int>> entries;
        std::vector<std::vector<int>> pages;
    };
    // The order of the cases matters: the check after the loop reads the stock that the last case
    // leaves behind. That case holds one id with two values, so only the value can tell its two
    // places apart.
    const Case cases[] = {
        // 104#1 sorts before 12#7, so group 10 takes page 1.
        {{{15, 3}, {12, 7}, {104, 1}, {21, 9}}, {{104}, {12, 15}, {21}}},
        // 10#1 < 100#1 < 11#1: group 1 is split around group 10.
        {{{11, 1}, {100, 1}, {10, 1}}, {{10}, {100}, {11}}},
        // Value 12 sorts before value 5.
        {{{15, 5}, {15, 12}}, {{15, 15}}},
    };
    for (const Case& c : cases) {
        EnterAsCaptain();
        Stock(c.entries);
        EXPECT_EQ(Pages(), c.pages);
        // The array counts from 0 while pages and places count from 1, so index 0 is the selected
        // place of page 1.
        EXPECT_EQ(M().selectedPlace[0], 1);
        EXPECT_EQ(M().firstVisiblePage, 1);
        EXPECT_TRUE(M().StockHasRoom());
    }
    EXPECT_EQ(M().Stock(1, 1).value, 12);
}

TEST_F(BuildShipTest, AStockOfFiftyHasNoRoomAndTheItemWindowRefuses) {
    EnterAsCaptain();
    // Identical entries are not merged. Forty-nine copies of 15#1 take forty-nine places, and the
    // one 21#1 added further down makes fifty, the first count without room.
    std::vector<std::pair<int, int>> parts(49, {15, 1});
    Stock(parts);
    M().OpenItemWindow();
    ASSERT_NE(find<TDask_DoShipItem>(), nullptr);
    EXPECT_TRUE(find<TDask_DoShipItem>()->visible);
    find<TDask_DoShipItem>()->Close();
    // Closing only takes full effect once the manager has run its queues. The later check that no
    // item window exists would otherwise find this first one.
    windows->ProcessQueues();
    EXPECT_FALSE(M().itemWindowOpen) << "the window's close tells the model";
    parts.push_back({21, 1});
    Stock(parts);  // replaces the first list
    EXPECT_EQ(M().StockCount(), 50);
    EXPECT_FALSE(M().StockHasRoom());
    M().OpenItemWindow();
    EXPECT_EQ(find<TDask_DoShipItem>(), nullptr);
    EXPECT_FALSE(M().itemWindowOpen);
    EXPECT_EQ(notes.texts.back(), "仓库已满，无法建造");
}

// An install runs in two steps. The request copies the part already on the place into held and
// sends the message, and only the confirmation changes ship and stock. Both steps must agree: the
// confirmation takes the new part out of the stock first and then stores the held one, which is
// why 12 can land on the page that 11 has just left.
TEST_F(BuildShipTest, InstallingOverAPartReturnsTheHeldPartToItsGroup) {
    EnterAsCaptain(Bytes({1, 12, 30}));  // place 1 holds part 12
    Stock({{11, 5}, {21, 4}});            // page 1: 11, page 2: 21
    M().selectedPlace[0] = 1;
    ASSERT_TRUE(M().RequestInstall(1, 1));
    // The bytes after the message number are berth 3, ship place 1, part 11 and value 5. The berth
    // comes from the entry message that EnterAsCaptain sends.
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({156, 6, 3, 1, 11, 5})});
    EXPECT_TRUE(M().heldFlag);
    EXPECT_EQ(M().held.partId, 12);

    M().firstVisiblePage = 1;
    M().HandleMessage(Body(11, Bytes({1, 11, 5})));
    EXPECT_EQ(M().Ship(1).partId, 11);
    EXPECT_EQ(M().Ship(1).value, 5);
    EXPECT_FALSE(M().heldFlag);
    // 11 left page 1 empty, so 12 (group 1) goes to the first page whose place 1 is free: page 1.
    EXPECT_EQ(Pages(), (std::vector<std::vector<int>>{{12}, {21}}));
    // The returned part keeps the value it had on the ship, 30, and does not take over the 5 of
    // the part that replaced it.
    EXPECT_EQ(M().Stock(1, 1).value, 30);
    EXPECT_EQ(M().selectedColumn, 1);
    EXPECT_EQ(M().dragState, 0);
}

// A part coming back joins the page that already holds its group, and the visible columns scroll
// only when that page lies outside them. Seven pages show at a time, so the column is the page
// minus the first visible page plus one: page 6 with first page 4 gives column 3.
TEST_F(BuildShipTest, AHeldPartJoinsAPageOfItsGroupEvenOutOfView) {
    EnterAsCaptain(Bytes({13 + 1, 61, 9}));  // place 14 holds 61
    std::vector<std::pair<int, int>> parts;
    // All nine groups have one digit, so here the text order equals the number order and page g
    // holds group g. Page 6 starts with 62, so the returning 61 has to take its second place.
    for (int g = 1; g <= 9; ++g) parts.push_back({g * 10 + (g == 6 ? 2 : 1), 1});  // nine groups, 62 on page 6
    // The fixture's ship items cover only some of these groups. The remaining ids of the stock
    // list need an item record of their own.
    M().shipItems.push_back(Item(31, 3));
    M().shipItems.push_back(Item(41, 4));
    M().shipItems.push_back(Item(51, 5));
    M().shipItems.push_back(Item(71, 6));
    M().shipItems.push_back(Item(81, 6));
    M().shipItems.push_back(Item(91, 6));
    Stock(parts);
    M().LoadColumnPictures(4);  // pages 4..10 visible
    M().HoldPart(1, 14);
    M().HandleMessage(Body(40, Bytes({14, 1})));
    EXPECT_EQ(M().Ship(14).filled, 0);
    EXPECT_EQ(M().Ship(14).present, 1);
    EXPECT_EQ(M().Stock(6, 2).partId, 61);
    EXPECT_EQ(M().firstVisiblePage, 4);  // page 6 is in view already
    EXPECT_EQ(M().selectedPlace[5], 2);
    EXPECT_EQ(M().selectedColumn, 3);
    EXPECT_EQ(M().shownPlace, 2);
    ASSERT_NE(Panel(), nullptr);
    // With two parts on the page there is something to step through, so both stepping buttons
    // show.
    EXPECT_TRUE(Panel()->previousPart->visible && Panel()->nextPart->visible);

    M().LoadColumnPictures(1);
    // This holds a copy of the stock part on page 9, place 1. The original stays where it is, so
    // the confirmation puts a second 91 on place 2. Place 14, which the message names, is empty by
    // now: what gets stored is decided by the held copy alone.
    M().HoldPart(2, 1, 9);  // a group-9 part comes back while pages 1..7 show
    M().HandleMessage(Body(40, Bytes({14, 1})));
    EXPECT_EQ(M().Stock(9, 2).partId, 91);
    // Page 9 is brought in as the last of seven visible columns, so the first visible page becomes
    // 9 - 7 + 1 = 3 and the column is 7.
    EXPECT_EQ(M().firstVisiblePage, 3);
    EXPECT_EQ(M().selectedColumn, 7);
}

TEST_F(BuildShipTest, ARefusedTakeOffDropsTheHeldCopy) {
    EnterAsCaptain(Bytes({2, 11, 7}));
    Stock({{12, 1}});
    M().HoldPart(1, 2);
    // The second byte is the result: 1 confirms the take-off and 2 refuses it. On a refusal the
    // part stays on the ship, so the held copy has to go, or the next confirmation would store a
    // part that never left its place.
    M().HandleMessage(Body(40, Bytes({2, 2})));
    EXPECT_EQ(notes.texts.back(), "仓库已满");
    EXPECT_FALSE(M().heldFlag);
    EXPECT_EQ(M().Ship(2).partId, 11);
    // A later install confirmation brings no second copy of part 11 into the stock.
    M().HandleMessage(Body(11, Bytes({3, 12, 1})));
    // The stock is empty because the install used up its only part, 12. A held copy left over from
    // the refusal would show up here as a page with 11.
    EXPECT_EQ(Pages(), std::vector<std::vector<int>>{});
    EXPECT_EQ(M().Ship(3).partId, 12);
}

TEST_F(BuildShipTest, AFittingMismatchRefusesTheInstall) {
    EnterAsCaptain();
    Stock({{21, 1}});
    // A drag is set as if in progress, to show that a refused install also ends the drag and does
    // not leave the scene waiting for an answer that cannot come, since nothing was sent.
    M().dragState = 1;
    EXPECT_FALSE(M().RequestInstall(1, 1));  // class 2 on a class-1 place
    EXPECT_EQ(notes.texts.back(), "装错位置");
    EXPECT_EQ(M().dragState, 0);
    EXPECT_TRUE(Sent().empty());
}

// A refund that would carry the money past the ceiling is dropped whole, not cut down to fit:
// 5,999,990 plus 20 leaves 5,999,990, while 1000 plus 500 gives 1500. The part is discarded in
// both cases.
TEST_F(BuildShipTest, DiscardRefundsOnlyBelowTheCeiling) {
    struct Case {
        int64_t money;
        uint32_t amount;
        int64_t after;
    };
    for (const Case c : {Case{5'999'990, 20, 5'999'990}, Case{1000, 500, 1500}}) {
        EnterAsCaptain(Bytes({1, 11, 7}));
        Stock({{12, 3}, {15, 4}});
        role->SetAttribute(60, c.money);
        // After the refund come a ship place, the part id and its value. Place 0 means the part
        // lies in the stock, where it is found by id and value; the second message names ship
        // place 1 instead.
        M().HandleMessage(Body(10, I32(static_cast<int32_t>(c.amount)) + Bytes({0, 12, 3})));
        EXPECT_EQ(static_cast<int64_t>(role->Money()), c.after);
        EXPECT_EQ(Pages(), std::vector<std::vector<int>>{{15}});
        EXPECT_EQ(notes.texts.back(), "船长已成功丢弃part");
        M().HandleMessage(Body(10, I32(0) + Bytes({1, 11, 7})));
        EXPECT_EQ(M().Ship(1).filled, 0);
    }
}

// Pages are 11 and then 21 with 23. Removing 21 moves 23 up to place 1, so the same call on page
// 2, place 1 removes it next. Only then is the page empty and the selected column set to 0, the
// value for no column.
TEST_F(BuildShipTest, RemovingThePageOnlyPartClearsTheSelectedColumn) {
    EnterAsCaptain();
    Stock({{11, 1}, {21, 1}, {23, 1}});
    M().selectedColumn = 2;
    M().RemoveStockPart(2, 1);
    EXPECT_EQ(Pages(), (std::vector<std::vector<int>>{{11}, {23}}));
    EXPECT_EQ(M().selectedPlace[1], 1);
    EXPECT_EQ(M().selectedColumn, 2);  // the page still holds 23
    M().RemoveStockPart(2, 1);
    EXPECT_EQ(M().selectedColumn, 0);
    const auto none = M().FindStockPart(21, 1);
    // Pages count from 1, so page 0 in the result means that no such part was found.
    EXPECT_EQ(none.first, 0);
}

// Type 3 costs 150,000. With one less the money stays untouched, yet the confirmation still sets
// captain and ship type. The pending value carries the ordered type from the order to this message
// and is cleared once read, so that it cannot leak into a later one.
TEST_F(BuildShipTest, NewShipPaymentNeedsTheWholeCost) {
    role->SetAttribute(60, 149'999);
    PendingShipValue() = 3;
    M().HandleMessage(Body(1, Bytes({1})));
    EXPECT_EQ(role->Money(), 149'999u);
    EXPECT_EQ(M().captainId, OwnId);
    EXPECT_EQ(M().shipType, 3);
    EXPECT_EQ(PendingShipValue(), 0);

    // Exactly the cost is enough, and it leaves 0.
    role->SetAttribute(60, 150'000);
    M().PayShipType(3);
    EXPECT_EQ(role->Money(), 0u);
    M().PayShipType(7);  // kinds without a cost row cost nothing
    EXPECT_EQ(NewShipRequirementTable[5].money, 80);
}

TEST_F(BuildShipTest, EnteringARebuildTakesTheCaptainFromThePendingValue) {
    // For a rebuild the pending value carries the captain's id, where a new order puts the ship
    // type in the same variable. Whoever sets it must know which message will read it next.
    PendingShipValue() = OwnId;
    // The body is berth 5, ship type 1, the length of the name, the name itself and then triples
    // of place, part and value, here part 23 with value 40 on place 10.
    M().HandleMessage(Body(4, Bytes({5, 1, 2}) + "Ab" + Bytes({10, 23, 40})));
    EXPECT_EQ(M().captainId, OwnId);
    EXPECT_EQ(PendingShipValue(), 0);
    EXPECT_EQ(scene->sceneKind, 5);
    EXPECT_FALSE(HudShown()) << "the building panel takes the control panel's place";
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->visible);
    EXPECT_EQ(M().berth, 5);
    EXPECT_EQ(M().shipName, "Ab");
    EXPECT_EQ(M().Ship(10).partId, 23);
    // The message names no part for place 13. The model fills this place itself on entering.
    EXPECT_EQ(M().Ship(13).partId, 99);
    EXPECT_EQ(M().Ship(13).pictureName, "B070");
    // Type 1: places 5, 9, 10, 13..17; never 7 or 8.
    std::vector<int> present;
    // Ship places run from 1 to 42, so this covers the whole table; the malformed bodies below
    // show 43 and 0 being refused.
    for (int p = 1; p <= 42; ++p)
        if (M().Ship(p).present) present.push_back(p);
    EXPECT_EQ(present, (std::vector<int>{5, 9, 10, 13, 14, 15, 16, 17}));
    EXPECT_EQ(M().Ship(9).fittingClass, 4);
}

TEST_F(BuildShipTest, MalformedBodiesEndAtTheFault) {
    EnterAsCaptain();
    const std::string bodies[] = {
        Body(7, I32(OtherId) + Bytes({5, 11})),   // worker place 5
        Body(7, I32(-1) + Bytes({1, 11})),        // negative id
        Body(11, Bytes({43, 11, 1})),             // ship place 43
        Body(40, Bytes({0, 1})),                  // ship place 0
        Body(2, I32(OtherId) + Bytes({11}) + I32(5) + Bytes({0x80, 1})),  // berth above 127
        Body(4, Bytes({1, 9, 0})),                // ship kind without a place table
        Body(9, I32(OtherId)),                    // cut short
    };
    // The same model takes the bodies one after another, so a refused message must leave it fit to
    // handle the next. The body size in the failure text tells which case failed.
    for (const std::string& body : bodies) EXPECT_THROW(M().HandleMessage(body), RangeError) << body.size();
    // Entries applied before a faulty one stay.
    EXPECT_THROW(M().HandleMessage(Body(5, Bytes({1}) + I32(OtherId) + Bytes({11, 6}) + I32(OtherId) + Bytes({11}))),
                 RangeError);
    EXPECT_EQ(M().Worker(1).partId, 11);
    EXPECT_EQ(M().Worker(1).playerName, "other");
}

// The answer byte depends on the click and on what the player owns. Part 41 needs five of a
// material the player does not have, so agreeing still answers 3; cancelling answers 2; part 11
// needs nothing and answers 1. The captain is set as soon as the question shows and goes back to
// -1 unless the hire comes about.
TEST_F(BuildShipTest, HireOffersAreAnsweredByWhatTheBagAndSkillsAllow) {
    ShipItemRecord needy = Item(41, 4, "hold");
    needy.materials[0] = {38001, 5};
    M().shipItems.push_back(needy);
    struct Case {
        uint8_t part;
        bool ok;
        uint8_t answer;
        int32_t captainAfter;
    };
    for (const Case c : {Case{41, true, 3, -1}, Case{41, false, 2, -1}, Case{11, true, 1, OtherId}}) {
        notes.texts.clear();
        // After the offering player come the part, the price, the berth and a last byte. The reply
        // repeats the berth and the last byte around the answer.
        M().HandleMessage(Body(2, I32(OtherId) + Bytes({c.part}) + I32(1200) + Bytes({4, 9})));
        ASSERT_TRUE(Asking());
        EXPECT_EQ(ask->requestId, c.part);
        EXPECT_EQ(M().captainId, OtherId);
        c.ok ? ask->OKClick() : ask->CancelClick();
        EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({156, 3}) + I32(OtherId) + Bytes({4, c.answer, 9})});
        EXPECT_EQ(M().captainId, c.captainAfter);
        EXPECT_FALSE(Asking());
    }
    // The prompt is the one from the last case, so it shows the name of part 11 and not that of
    // part 41.
    EXPECT_EQ(GbkToUtf8(ask->prompt), "other愿意出价 1200元聘雇你帮他制造part，你是否答应？");
    // An offer from a player not in the directory asks nothing.
    M().HandleMessage(Body(2, I32(999) + Bytes({11}) + I32(1) + Bytes({4, 9})));
    EXPECT_FALSE(Asking());
}

TEST_F(BuildShipTest, HiredWorkersAnswerIsShownToTheHirer) {
    M().HandleMessage(Body(3, Bytes({2}) + I32(OtherId)));
    M().HandleMessage(Body(3, Bytes({3}) + I32(OtherId)));
    M().HandleMessage(Body(3, Bytes({1}) + I32(OtherId)));  // accepted: nothing to say
    M().HandleMessage(Body(3, Bytes({2}) + I32(999)));      // unknown player
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"other不答应", "other条件不足"}));
}

TEST_F(BuildShipTest, WorkersStartLeaveAndFinish) {
    EnterAsCaptain();
    M().HandleMessage(Body(7, I32(OtherId) + Bytes({2, 23})));
    M().HandleMessage(Body(7, I32(OwnId) + Bytes({1, 12})));
    EXPECT_EQ(M().ownWorkerPlace, 1);
    EXPECT_EQ(M().Worker(2).fittingClass, 2);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->HasJobBar(2) && Panel()->HasJobBar(1));
    EXPECT_FALSE(Panel()->HasJobBar(3));
    // A hired worker's part goes into the captain's stock.
    M().HandleMessage(Body(9, I32(OtherId) + Bytes({2, 44})));
    EXPECT_EQ(Pages(), std::vector<std::vector<int>>{{23}});
    EXPECT_EQ(M().Stock(1, 1).value, 44);
    EXPECT_EQ(M().Worker(2).filled, 0);
    // The captain's own part frees his place for the next one.
    M().HandleMessage(Body(9, I32(OwnId) + Bytes({1, 45})));
    EXPECT_EQ(M().ownWorkerPlace, 0);
    // A finished part is added without sorting the stock again: 12 opens a new page behind 23,
    // although a full stock list would put it first.
    EXPECT_EQ(Pages(), (std::vector<std::vector<int>>{{23}, {12}}));
    M().HandleMessage(Body(7, I32(OtherId) + Bytes({3, 11})));
    EXPECT_TRUE(Panel()->HasJobBar(3));
    M().HandleMessage(Body(8, I32(OtherId) + Bytes({3})));
    EXPECT_EQ(M().Worker(3).filled, 0);
    EXPECT_FALSE(Panel()->HasJobBar(3)) << "the leaving worker's bar goes";
    EXPECT_EQ(scene->sceneKind, 5);
}

TEST_F(BuildShipTest, TheOwnWorkerLeavesWithResetAndEverybodyLeavesWithRelease) {
    // The captain is set by hand because the pending value is 0 here, so the entry message leaves
    // this id alone. The own character is then a hired worker on another player's ship.
    M().captainId = OtherId;
    M().HandleMessage(Body(4, Bytes({3, 6, 1}) + "S"));
    M().HandleMessage(Body(7, I32(OwnId) + Bytes({4, 11})));
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->HasJobBar(4));
    EXPECT_FALSE(HudShown());
    M().HandleMessage(Body(9, I32(OwnId) + Bytes({4, 1})));
    EXPECT_EQ(Panel(), nullptr) << "the hired worker's panel closes";
    EXPECT_TRUE(HudShown());
    EXPECT_EQ(scene->sceneKind, 1);
    // Finishing the job closes the panel and leaves the scene, but the model and its captain stay.
    // Only message 12 destroys the model, so nothing may go through M() after it.
    ASSERT_NE(find<TDask_BuildShip>(), nullptr);  // kept for the next offer
    EXPECT_EQ(M().Worker(4).filled, 0);
    EXPECT_EQ(M().captainId, OtherId);

    M().HandleMessage(Body(12));
    EXPECT_EQ(find<TDask_BuildShip>(), nullptr);
}

// For the own hired worker a full bar returns false, which keeps the bar until the server answers,
// and the report is repeated meanwhile. The first call at 10,000 sends at once, 11,999 is still
// too early, and 12,000 sends again because exactly two seconds count.
TEST_F(BuildShipTest, AWorkersJobReportGoesOutOnceThenEveryTwoSeconds) {
    M().captainId = OtherId;
    M().HandleMessage(Body(4, Bytes({3, 6, 1}) + "S"));
    M().HandleMessage(Body(7, I32(OwnId) + Bytes({2, 11})));
    // Taking the outgoing messages also empties the list, so the later checks see only the
    // reports.
    Sent();
    const std::string report = Bytes({156, 4, 3, 2});
    EXPECT_FALSE(M().JobTimeUp(2, 10'000));
    EXPECT_FALSE(M().JobTimeUp(2, 10'020));
    EXPECT_FALSE(M().JobTimeUp(2, 11'999));
    EXPECT_EQ(Sent(), std::vector<std::string>{report});
    EXPECT_FALSE(M().JobTimeUp(2, 12'000));
    EXPECT_EQ(Sent(), std::vector<std::string>{report});
    // Somebody else's full bar is freed without a report.
    M().HandleMessage(Body(7, I32(OtherId) + Bytes({3, 11})));
    EXPECT_TRUE(M().JobTimeUp(3, 12'000));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BuildShipTest, TheCaptainsFullBarReportsAndEndsHisOwnJob) {
    EnterAsCaptain();
    M().HandleMessage(Body(7, I32(OwnId) + Bytes({1, 12})));
    M().stage[0] = 3;
    // Unlike a hired worker, the captain does not wait for an answer: the report goes out and his
    // stage and worker place are cleared in the same call.
    EXPECT_TRUE(M().JobTimeUp(1, 5000));
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({156, 4, 3, 1})});
    EXPECT_EQ(M().stage[0], 0);
    EXPECT_EQ(M().ownWorkerPlace, 0);
    M().RequestFinish();
    EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({156, 7, 3})});
}

}  // namespace

namespace {

// The 186 handler makes the model for an order's confirmation or a hire offer and hands it the rest.
TEST_F(BuildShipTest, TheShipHandlerMakesTheModelForAnOrderOrAnOffer) {
    // The fixture has already made a model, which must go first to show which messages create one.
    // From here on the test looks the model up with find, because M() would refer to the destroyed
    // one.
    destroy<TDask_BuildShip>();
    HandleShipMessage(Body(5, Bytes({1}) + I32(OtherId) + Bytes({11})));  // no model: nothing to hear it
    EXPECT_EQ(find<TDask_BuildShip>(), nullptr);
    HandleShipMessage(Body(1, Bytes({2})));  // the shipyard is full: a notice, no model
    EXPECT_EQ(find<TDask_BuildShip>(), nullptr);
    EXPECT_EQ(notes.texts.back(), "造船厂已客满，请稍待！");
    HandleShipMessage(Body(1, Bytes({1})));
    ASSERT_NE(find<TDask_BuildShip>(), nullptr);
    EXPECT_EQ(find<TDask_BuildShip>()->captainId, OwnId);
    destroy<TDask_BuildShip>();
    HandleShipMessage(Body(2, I32(OtherId) + Bytes({11}) + I32(10) + Bytes({4, 9})));
    ASSERT_NE(find<TDask_BuildShip>(), nullptr);
    EXPECT_EQ(find<TDask_BuildShip>()->captainId, OtherId);
    EXPECT_TRUE(Asking());
}

}  // namespace
