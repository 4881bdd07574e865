/*
 * Checks how a message type, and for type 151 also the first body byte, leads to a row of the
 * routing table. The rows are first counted per type, then RouteOf is asked for single types and
 * the handler in the row is compared by address, so those handlers never run. RouteOf gives null
 * for what must be dropped and throws RangeError when the body is too short to choose by.
 * DispatchGuarded works on top of it: the last tests show that a throw becomes a false result and
 * one log line, while a dropped type still counts as true.
 */
#include <gtest/gtest.h>

#include "battle/handlers/battle_messages.h"

#include <map>
#include <set>

#include "trade/handlers/auction_messages.h"
#include "trade/handlers/bank_messages.h"
#include "handlers/result_notices.h"
#include "trade/handlers/shop_messages.h"
#include "handlers/routing.h"
#include "handlers/pending_confirm.h"
#include "handlers/rule_messages.h"
#include "handlers/walking.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "handlers/account.h"
#include "handlers/bag.h"
#include "handlers/bag_answers.h"
#include "handlers/events.h"
#include "handlers/chat.h"
#include "handlers/gm_monitor.h"
#include "handlers/conventions.h"
#include "handlers/couple_study_messages.h"
#include "handlers/directory.h"
#include "handlers/extended_event.h"
#include "handlers/feature_event_messages.h"
#include "handlers/jail_messages.h"
#include "handlers/ground.h"
#include "handlers/scene.h"
#include "battle/handlers/team_battle.h"
#include "handlers/worn.h"
#include "net/error_log.h"

namespace {

// The types the routing table must drop with no row at all.
const std::set<int> Unrouted = {0,   12,  14,  15,  18,  25,  59,  65,  160, 163, 192, 193, 195,
                                196, 197, 200, 201, 202, 203, 204, 205, 206, 207, 208, 254};

// Counting rows finds both kinds of mistake in the ranges: a gap leaves a type at 0 and an overlap
// brings it to 2. A new row must therefore take its type out of Unrouted, and a removed one must
// add it.
TEST(RoutingTable, EveryTypeHasExactlyTheRowItShould) {
    std::map<int, int> rowsPerType;
    for (const MessageRoute& r : RoutingTable()) {
        ASSERT_LE(r.first, r.last);
        // Both ends of a row belong to it. The counter is an int because a byte would wrap from
        // 255 to 0 and the loop would never end for a row that reaches 255.
        for (int t = r.first; t <= r.last; ++t) ++rowsPerType[t];
    }
    for (int t = 0; t < 256; ++t) {
        SCOPED_TRACE(t);
        if (Unrouted.count(t)) {
            EXPECT_EQ(rowsPerType.count(t), 0u);
            EXPECT_EQ(RouteOf(uint32_t(t), "x"), nullptr);
        } else {
            // A type without a row reads as 0 here, so a gap fails against 1. Type 151 has three
            // rows because its sub-codes are split into three ranges.
            EXPECT_EQ(rowsPerType[t], t == 151 ? 3 : 1);
        }
    }
    // The type is passed as a 32-bit number, so values above 255 can be asked for and must find no
    // row.
    EXPECT_EQ(RouteOf(256, "x"), nullptr);
}

TEST(RoutingTable, CoreTypesReachTheirHandlers) {
    // Type 3 has a row that leads to HandleIgnored, which differs from the types in Unrouted:
    // those have no row at all.
    const std::pair<int, MessageHandler> expected[] = {
        {1, HandleLoginReply},     {3, HandleIgnored},         {4, HandleChat},
        {5, HandleConnectionEnd},  {22, HandlePasswordResult}, {50, HandleEventMessage},
        {54, HandleDeleteRoleResult}, {255, HandleBodyLengthEcho},
        {2, HandleCharacterRecords}, {6, HandleMoves},       {7, HandlePlaceCharacter},
        {8, HandleSceneEntry},       {19, HandleCharacterEmote}, {21, HandleNicknameChange},
        {29, HandleCharacterDied},   {30, HandleEnterWorld},  {48, HandleCharactersInView},
        {49, HandleSceneReady},      {51, HandleClock},       {64, HandlePlayerRecords},
        {67, HandleFactionRecord},   {68, HandleOrgRecords},  {69, HandlePartyRecords},
        {96, HandlePlayersOnline},   {97, HandleCharactersInViewCompact}, {98, HandleCharacterGone},
        {113, HandlePlaceCharacterOnMap}, {138, HandleRoleTicks}, {150, HandlePlayerSect},
        {159, HandlePlayerState},   {140, HandleChatBan},
        {11, HandleItemReceived},    {13, HandleItemsDropped},  {16, HandlePickUpDone},
        {17, HandleItemGone},        {23, HandleOwnWornItems},  {24, HandleOwnWornItemsRemoved},
        {28, HandleWalkOrder},       {36, HandleBagContents},   {41, HandleLootRight},
        {53, HandleItemsRemoved},    {61, HandleGroundItems},   {66, HandleCorpses},
        {110, HandleArtSlot},        {117, HandleOpponentRating}, {119, HandleItemsGiven},
        {124, HandleLeaveSect},      {130, HandleActionState},  {131, HandleCorpsesAdded},
        {132, HandleCorpseRefused},  {134, HandleCargo},        {135, HandleMarker},
        {147, HandleEquipmentWear},  {167, HandleLabel},        {168, HandlePickUpFailed},
        {170, HandleMartialArtsList}, {104, HandleStudyAnswer},
        {105, HandleToolWear},       {128, HandleLearntSkill},  {95, HandleRest},
        {139, HandlePaidRest},       {190, HandleCoupleAndStudyMessage}, {37, HandleNameTaken},
    };
    for (auto [type, handler] : expected) {
        const MessageRoute* row = RouteOf(uint32_t(type), "x");
        // Stops the test here with the type printed, since the next line reads through the
        // pointer.
        ASSERT_NE(row, nullptr) << type;
        EXPECT_EQ(row->handler, handler) << type;
    }
    EXPECT_EQ(RouteOf(137, "x")->handler, HandlePendingConfirm);
    EXPECT_EQ(RouteOf(158, "x")->handler, HandleCharacterItemEffect);
    EXPECT_EQ(RouteOf(175, "x")->handler, HandleJail);
    EXPECT_EQ(RouteOf(184, "x")->handler, HandleFeatureEvent);
    // --- the shop, bank, auction and result messages ---
    const std::pair<int, MessageHandler> services[] = {
        {9, HandleShopStock},        {10, HandleShopBuyResult},   {26, HandleResultNotice},
        {27, HandleShopOpen},        {38, HandleBankMoneyResult}, {39, HandleBankItemResult},
        {40, HandleBankContents},    {52, HandleShopSellResult},  {55, HandleAuctionChannel},
        {56, HandleAuctionResult},   {58, HandleAuctionBid},      {60, HandleAuctionCounter},
        {136, HandleStorageFee},
    };
    for (auto [type, handler] : services) EXPECT_EQ(RouteOf(uint32_t(type), "x")->handler, handler) << type;
    // 252 lies inside the battle's numbers: 251 and 253 on either side go to the typed entry, so
    // this type needs a row of its own between them.
    EXPECT_EQ(RouteOf(252, "x")->handler, HandleTeamBattleMessage);
    // Every battle message reaches the battle's one entry; 209 starts the battle, 252 is the team mode's.
    for (int type : {198, 210, 233, 251, 253}) EXPECT_EQ(RouteOf(uint32_t(type), "x")->typed, BattleHandleMessage) << type;
    // 184 and 185 choose by sub-code inside their row.
    for (int type : {184, 185}) EXPECT_NE(RouteOf(uint32_t(type), "x")->handler, nullptr) << type;
}

TEST(RoutingTable, Type151ChoosesByItsFirstBodyByte) {
    struct Case {
        int sub;
        const char* topic;  // null: dropped
    };
    // The cases are the edges of each range: 1 to 10, 11 to 30 and 31 to 50, with 0 and 51 just
    // outside and 255 as the largest byte.
    const Case cases[] = {{0, nullptr},  {1, "short-message results"},       {10, "short-message results"},
                          {11, "feature: colour-ball cards"}, {30, "feature: colour-ball cards"},
                          {31, "feature: lotto"}, {50, "feature: lotto"}, {51, nullptr}, {255, nullptr}};
    for (const Case& c : cases) {
        // The sub-code comes first and the 9 is only filler after it. The rows share one type, so
        // the topic is what tells which was chosen.
        const MessageRoute* row = RouteOf(151, bytes::Of({c.sub, 9}));
        if (!c.topic) {
            EXPECT_EQ(row, nullptr) << c.sub;
        } else {
            ASSERT_NE(row, nullptr) << c.sub;
            EXPECT_STREQ(row->topic, c.topic);
        }
    }
    // An unknown sub-code is dropped with null, but an empty body has no byte to choose by, so the
    // lookup itself throws.
    EXPECT_THROW(RouteOf(151, ""), RangeError);
    ErrorLogCapture log;
    // The error comes from choosing the row, before any handler is called, so the guard has to
    // enclose the lookup as well as the handler.
    EXPECT_FALSE(DispatchGuarded(151, ""));
    EXPECT_EQ(log.Count("incoming message type 151, 0 bytes dropped"), 1u);
}

TEST(RoutingTable, AFailingHandlerLosesOnlyItsMessage) {
    ErrorLogCapture log;
    // A short login answer, then a type-3 and a dropped type: the first alone fails and is logged.
    const std::pair<uint32_t, std::string> frame[] = {{3, ""}, {1, ""}, {3, "x"}, {12, "y"}, {22, bytes::Of({99})}};
    std::vector<bool> results;
    // Each message is guarded on its own, so the three after the failed login answer still get
    // their turn.
    for (const auto& [type, body] : frame) results.push_back(DispatchGuarded(type, body));
    // Only the empty type 1 gives false. Type 12 has no row and still gives true: dropping it is
    // not a failure.
    EXPECT_EQ(results, (std::vector<bool>{true, false, true, true, true}));
    EXPECT_EQ(log.Count("incoming message type 1, 0 bytes dropped"), 1u);
    // The total is checked too, which proves that the dropped type 12 wrote no line.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
