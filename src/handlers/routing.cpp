/*
 * Maps a message's type to the function that handles its body. One constant table holds the
 * routes, and a 256-slot index built from it answers by type; type 151 alone is searched row by
 * row, because its first body byte chooses between three handlers. DispatchGuarded wraps
 * RouteMessage, which asks RouteOf for the row and calls the row's typed or plain handler; without
 * a row the message is dropped. Small adapters ahead of the table settle types whose meaning
 * depends on the stage or on a sub-code. A new type normally needs just a new row, with no change
 * to the lookup.
 */
#include "handlers/routing.h"

#include <array>

#include "base/bytes.h"
#include "base/global.h"
#include "sea/sea_base.h"
#include "player/zor_role.h"
#include "handlers/account.h"
#include "trade/handlers/auction_messages.h"
#include "trade/handlers/bank_messages.h"
#include "handlers/bag.h"
#include "handlers/helpers.h"
#include "handlers/bag_answers.h"
#include "handlers/chat.h"
#include "events/handlers/colour_ball_messages.h"
#include "handlers/conventions.h"
#include "handlers/directory.h"
#include "handlers/events.h"
#include "handlers/extended_event.h"
#include "handlers/feature_event_messages.h"
#include "handlers/jail_messages.h"
#include "handlers/ground.h"
#include "handlers/item_lists.h"
#include "handlers/contest.h"
#include "handlers/lists.h"
#include "sea/handlers/ship_messages.h"
#include "handlers/mail.h"
#include "handlers/mail_messages.h"
#include "handlers/bulletins.h"
#include "handlers/martial.h"
#include "handlers/martial_records.h"
#include "handlers/point_reset.h"
#include "handlers/gm_monitor.h"
#include "pets/handlers/mercenary_pet.h"
#include "handlers/rebirth_messages.h"
#include "handlers/monsters.h"
#include "handlers/notices.h"
#include "events/handlers/number_lottery.h"
#include "handlers/party.h"
#include "handlers/pending_confirm.h"
#include "handlers/practice_progress.h"
#include "handlers/question_elixir.h"
#include "handlers/referrer.h"
#include "handlers/result_notices.h"
#include "handlers/child_messages.h"
#include "handlers/org_messages.h"
#include "handlers/role.h"
#include "handlers/rule_messages.h"
#include "handlers/scene.h"
#include "trade/handlers/shop_messages.h"
#include "trade/handlers/trade.h"
#include "handlers/worn.h"
#include "handlers/walking.h"
#include "net/message_guard.h"
#include "battle/handlers/battle_messages.h"
#include "battle/handlers/battle_start.h"
#include "battle/handlers/team_battle.h"
#include "handlers/ten_board.h"
// --- weddings, type 185, headquarters ---
#include "housing/handlers/hq_messages.h"
#include "handlers/type185.h"
#include "handlers/type188.h"
#include "housing/handlers/home_furniture_messages.h"
#include "handlers/type189.h"
#include "sea/handlers/world_map_messages.h"
#include "handlers/wedding_messages.h"
// --- work, escort and post, player state, practice, small notices, pills and dice ---
#include "handlers/dice_messages.h"
#include "games/handlers/team_dice_messages.h"
#include "trade/handlers/escort_messages.h"
#include "handlers/pill_messages.h"
#include "handlers/player_state_messages.h"
#include "handlers/practice_messages.h"
#include "handlers/small_notices.h"
#include "handlers/work_messages.h"
#include "handlers/topup_messages.h"
// --- type 190, 181 and 199 ---
#include "handlers/couple_study_messages.h"
#include "handlers/guest_chat.h"
#include "handlers/rest_event_messages.h"
#include "handlers/weather_messages.h"

namespace {

// Together they span each possible sub-code byte. For types other than 151 the sub-code columns
// are never compared, so the pair there only states that the handler takes the whole type.
constexpr uint8_t Any0 = 0, Any1 = 255;

// 118 is the re-roll answer while a character is being made and the own skill tables in the game.
void HandleRoleValuesOrSkills(const std::string& body) {
    // The body does not say which of the two layouts it has; the current stage alone decides. The
    // test is made for each message, so the same type changes its meaning as soon as the stage
    // does.
    if (InNewRoleStage()) HandleRoleOptionReply(body);
    else HandleSkillList(body);
}

// 32 answers the name check while a character is being made and is the trade's item change in the game.
void HandleNameCheckOrTradeItem(const std::string& body) {
    // As with 118, the stage is the only thing that tells the two meanings apart. A name check's
    // answer that arrives after the stage has been left would be read as a trade item change.
    if (InNewRoleStage()) HandleNameCheckReply(body);
    else HandleTradeItem(body);
}

// 93 carries the notices and, in kind 9, the once-per-stage item lists.
void HandleNotices93(const std::string& body) {
    // The kind byte is only looked at, not removed: both handlers get the full body and find the
    // kind at offset 0 themselves.
    if (bytes::At(body, 0) == 9) HandleItemLists(body);
    else HandleNoticeMessage(body);
}

// 185, 189 and 190 carry many sub-codes for many subsystems; these send each to its own.
void HandleType185(const std::string& body) { HandleApprenticeAndCartMessage(body); }
// A thin adapter, like its neighbours: the table refers to a function of this file with the common
// signature, and the split by sub-code is left to the function called.
void HandleType188(const std::string& body) { DispatchType188(body); }
void HandleType189(const std::string& body) { DispatchType189(body); }
// Bridges to the seabase namespace, so that the table can name its handlers without qualification.
void HandleSeaBaseMessage(const std::string& body) { seabase::HandleSeaBase(body); }
// A ship that sets out takes up the stage's automatic work of kind 4 (work at sea goes on from deck).
void HandleShipMessageWithSavedActivity(const std::string& body) {
    // Read before the ship handler runs, so the handler gets the work kind and tool as they stood
    // when the message arrived, whatever it changes in the stage afterwards.
    const auto [kind, tool] = TheHelperHost().StageAutoWork();
    // The saved kind and tool travel with a callback, so the ship code can restart the work cycle
    // without knowing the helper host. The callback captures nothing and looks the host up again
    // when it is called, so it holds no pointer that could go stale.
    HandleShipMessage(body, {kind, tool, [] { TheHelperHost().StartAutoWorkCycle(2); }});
}

// 157 sub-code 6 is the organisation ranking, 3 and 4 set and clear the monthly-fee membership, 1, 2
// and 5 the points exchange's question and notices; the rest belong to the housing feature.
void HandleType157(const std::string& body) {
    // The sub-code is read once and tested against separate sets: 6, then 1, 2 and 5, then 3 and
    // 4. With 3 the membership flag is set to true and with 4 to false, both only when the role
    // exists. Any other value, such as 0 or 7, falls through with no effect. The last branch holds
    // a nested if, so an else added at the end would belong to the role test and not to the
    // sub-code chain.
    const uint8_t sub = bytes::At(body, 0);
    if (sub == 6) HandleTopOrganisations(body);
    else if (sub == 1 || sub == 2 || sub == 5) HandleMonthlyFee(body);
    else if (sub == 3 || sub == 4)
        if (auto* role = find<Tzor_Role>()) role->SetMonthlyFee(sub == 3);
}

// Columns: first and last type, first and last sub-code, plain handler, description, and
// optionally a typed handler. A plain handler sees the body alone, which is enough when one row
// stands for one meaning. The typed form is for functions that serve several types and must know
// which one came: 78 to 92 share HandleOrgMessage, and 198, 210 to 251 and 253 share
// BattleHandleMessage. Types 209 and 252 lie beside that battle range but have their own handlers.
// Apart from 151, a type may appear in one row only, since the index keeps a single row for each.
constexpr MessageRoute Table[] = {
    {1, 1, Any0, Any1, HandleLoginReply, "login answer"},
    {2, 2, Any0, Any1, HandleCharacterRecords, "character records"},
    {3, 3, Any0, Any1, HandleIgnored, "accepted and ignored"},
    {4, 4, Any0, Any1, HandleChat, "chat line"},
    {5, 5, Any0, Any1, HandleConnectionEnd, "connection end or character removed"},
    {6, 6, Any0, Any1, HandleMoves, "moves"},
    {7, 7, Any0, Any1, HandlePlaceCharacter, "character placed"},
    {8, 8, Any0, Any1, HandleSceneEntry, "own scene entry"},
    {9, 9, Any0, Any1, HandleShopStock, "NPC shop stock"},
    {10, 10, Any0, Any1, HandleShopBuyResult, "NPC shop purchase results"},
    {11, 11, Any0, Any1, HandleItemReceived, "item received"},
    {13, 13, Any0, Any1, HandleItemsDropped, "items dropped"},
    {16, 16, Any0, Any1, HandlePickUpDone, "pick-up done"},
    {17, 17, Any0, Any1, HandleItemGone, "ground item or corpse gone"},
    {19, 19, Any0, Any1, HandleCharacterEmote, "character emote"},
    {20, 20, Any0, Any1, HandleBulletin, "bulletins and server values"},
    {21, 21, Any0, Any1, HandleNicknameChange, "nickname change"},
    {22, 22, Any0, Any1, HandlePasswordResult, "password results"},
    {23, 23, Any0, Any1, HandleOwnWornItems, "worn items (the own: equip confirmed or returned)"},
    {24, 24, Any0, Any1, HandleOwnWornItemsRemoved, "worn items removed (the own: unequip confirmed, notices)"},
    {26, 26, Any0, Any1, HandleResultNotice, "result notices (the mail codes 3..5, 7..9 through the pigeon's handler)"},
    {27, 27, Any0, Any1, HandleShopOpen, "NPC shop purchase prices: the shop opens"},
    {28, 28, Any0, Any1, HandleWalkOrder, "walk order: a group member walks after its leader"},
    {29, 29, Any0, Any1, HandleCharacterDied, "character death"},
    {30, 30, Any0, Any1, HandleEnterWorld, "enter world"},
    {31, 31, Any0, Any1, HandleTradeStart, "trade start"},
    {32, 32, Any0, Any1, HandleNameCheckOrTradeItem, "name check answer (new-character stage), trade item change otherwise"},
    {33, 33, Any0, Any1, HandleTradeMoney, "trade money change"},
    {34, 34, Any0, Any1, HandleTradeComplete, "trade completed"},
    {35, 35, Any0, Any1, HandleTradeState, "trade state change"},
    {36, 36, Any0, Any1, HandleBagContents, "bag contents"},
    {37, 37, Any0, Any1, HandleNameTaken, "name taken: the new character's name check (new-character stage)"},
    {38, 38, Any0, Any1, HandleBankMoneyResult, "bank money results and remittances"},
    {39, 39, Any0, Any1, HandleBankItemResult, "bank item storage results"},
    {40, 40, Any0, Any1, HandleBankContents, "bank contents"},
    {41, 41, Any0, Any1, HandleLootRight, "loot right"},
    {42, 42, Any0, Any1, HandlePartyFormed, "party formed"},
    {43, 43, Any0, Any1, HandlePartyDissolved, "party dissolved"},
    {44, 44, Any0, Any1, HandlePartyExpelled, "party member expelled"},
    {45, 45, Any0, Any1, HandlePartyLeft, "party member left"},
    {46, 46, Any0, Any1, HandlePartyInvitation, "party invitation"},
    {47, 47, Any0, Any1, HandlePartyAndHonours, "party joins and refusals, honour lists, faction switches"},
    {48, 48, Any0, Any1, HandleCharactersInView, "characters in view"},
    {49, 49, Any0, Any1, HandleSceneReady, "scene ready"},
    {50, 50, Any0, Any1, HandleEventMessage, "event messages (sub-code)"},
    {51, 51, Any0, Any1, HandleClock, "scene and controller values, clock"},
    {52, 52, Any0, Any1, HandleShopSellResult, "NPC shop sale results"},
    {53, 53, Any0, Any1, HandleItemsRemoved, "ground items or corpses removed"},
    {54, 54, Any0, Any1, HandleDeleteRoleResult, "character deletion result"},
    {55, 55, Any0, Any1, HandleAuctionChannel, "auction offer in a channel"},
    {56, 56, Any0, Any1, HandleAuctionResult, "auction results of the own offers and purchases"},
    {57, 57, Any0, Any1, HandleTenBoard, "top-ten ranking board"},
    {58, 58, Any0, Any1, HandleAuctionBid, "auction: a new highest bid"},
    {60, 60, Any0, Any1, HandleAuctionCounter, "auction channel counter"},
    {61, 61, Any0, Any1, HandleGroundItems, "ground items (and the server's probe)"},
    {62, 62, Any0, Any1, HandleMailList, "the mailbox list and its window"},
    {63, 63, Any0, Any1, HandleMailNotice, "new-mail notice: the pigeon, mailbox full"},
    {64, 64, Any0, Any1, HandlePlayerRecords, "player records"},
    {66, 66, Any0, Any1, HandleCorpses, "corpse list"},
    {67, 67, Any0, Any1, HandleFactionRecord, "faction record"},
    {68, 68, Any0, Any1, HandleOrgRecords, "organisation records"},
    {69, 69, Any0, Any1, HandlePartyRecords, "party records"},
    {70, 70, Any0, Any1, HandleMailLetter, "a letter and its reading window"},
    {71, 71, Any0, Any1, HandleWorkItemReceived, "post-office work item received"},
    {72, 72, Any0, Any1, HandleJobReward, "job reward on delivery"},
    {73, 73, Any0, Any1, HandleConsignedObjects, "objects consigned to the player"},
    {74, 74, Any0, Any1, HandleConsignmentNotice, "consignment notice"},
    {75, 75, Any0, Any1, HandleItemsCollected, "items collected"},
    {76, 76, Any0, Any1, HandleEscortWorkItem, "escort work item received"},
    {77, 77, Any0, Any1, HandleJobLists, "escort and post-office job lists"},
    {78, 92, Any0, Any1, nullptr, "organisations: nominations, foundings, ranks, invitations, windows", HandleOrgMessage},
    {93, 93, Any0, Any1, HandleNotices93, "notices; the item lists of kind 9"},
    {94, 94, Any0, Any1, HandleNpcTalkText, "NPC dialogue text"},
    {95, 95, Any0, Any1, HandleRest, "overnight rest"},
    {96, 96, Any0, Any1, HandlePlayersOnline, "players on line"},
    {97, 97, Any0, Any1, HandleCharactersInViewCompact, "characters in view, compact"},
    {98, 98, Any0, Any1, HandleCharacterGone, "character gone"},
    {99, 99, Any0, Any1, HandleVitalMaxima, "vital maxima"},
    {100, 100, Any0, Any1, HandleWorkResult, "one work cycle's yield"},
    {101, 101, Any0, Any1, HandleWorkAreas, "work area resources"},
    {102, 102, Any0, Any1, HandleSowResult, "sowing result"},
    {103, 103, Any0, Any1, HandlePlotUse, "farm plots in use"},
    {104, 104, Any0, Any1, HandleStudyAnswer, "study answer"},
    {105, 105, Any0, Any1, HandleToolWear, "tool wear"},
    {106, 106, Any0, Any1, HandleToolResult, "tool result"},
    {107, 107, Any0, Any1, HandleEscortFailure, "failed escort or delivery items taken back"},
    {108, 108, Any0, Any1, HandlePlotStates, "farm plot states"},
    {109, 109, Any0, Any1, HandleAreaStates, "work area states"},
    {110, 110, Any0, Any1, HandleArtSlot, "martial art of a battle slot"},
    {111, 111, Any0, Any1, HandleInnerForceReport, "inner force"},
    {112, 112, Any0, Any1, HandlePracticeProgress, "practice progress"},
    {113, 113, Any0, Any1, HandlePlaceCharacterOnMap, "character placed on a map"},
    {114, 114, Any0, Any1, HandleStatusList, "own statuses and equipped skills"},
    {115, 115, Any0, Any1, HandleBountyList, "bounty list"},
    {116, 116, Any0, Any1, HandleBountyLicence, "bounty-hunter licence answer"},
    {117, 117, Any0, Any1, HandleOpponentRating, "opponent rating"},
    {118, 118, Any0, Any1, HandleRoleValuesOrSkills, "new attribute base values (new-character stage), own skill tables"},
    {119, 119, Any0, Any1, HandleItemsGiven, "items given"},
    {120, 120, Any0, Any1, HandleSaleAnnouncement, "sale announcement"},
    {121, 121, Any0, Any1, HandleGameMasterList, "game masters on line"},
    {122, 122, Any0, Any1, HandleSkillsRemoved, "learnt skills removed, advanced-skill levels"},
    {123, 123, Any0, Any1, HandleAttributeList, "own attributes"},
    {124, 124, Any0, Any1, HandleLeaveSect, "leaving a sect"},
    {125, 125, Any0, Any1, HandleEventAnswer, "event answer"},
    {126, 126, Any0, Any1, HandleChallengeMark, "challenge mark"},
    {127, 127, Any0, Any1, HandleIntimidateResult, "intimidation result"},
    {128, 128, Any0, Any1, HandleLearntSkill, "learnt skill"},
    {129, 129, Any0, Any1, HandleEventOutcome, "event battle outcome"},
    {130, 130, Any0, Any1, HandleActionState, "action state"},
    {131, 131, Any0, Any1, HandleCorpsesAdded, "corpses added"},
    {132, 132, Any0, Any1, HandleCorpseRefused, "corpse refused"},
    {133, 133, Any0, Any1, HandleOrgDissolved, "organisation dissolved"},
    {134, 134, Any0, Any1, HandleCargo, "escort cargo"},
    {135, 135, Any0, Any1, HandleMarker, "timed marker"},
    {136, 136, Any0, Any1, HandleStorageFee, "bank storage fee offer and the quantity question"},
    {137, 137, Any0, Any1, HandlePendingConfirm, "pending confirmation kept (1) and answered (2)"},
    {138, 138, Any0, Any1, HandleRoleTicks, "the held items' wear (kind 1), vitals step (kind 2), the listed players' values (kind 3)"},
    {139, 139, Any0, Any1, HandlePaidRest, "paid-rest question"},
    {140, 140, Any0, Any1, HandleChatBan, "chat banned or freed (1..3), the game master's combat-count table (5)"},
    {141, 141, Any0, Any1, HandleAddressNotice, "a number with an address"},
    {142, 142, Any0, Any1, HandleChecksumRequest, "data-file checksum request"},
    {143, 143, Any0, Any1, HandleSkillUseResult, "result of using the inner force"},
    {144, 144, Any0, Any1, HandleMentorList, "mentors on line"},
    {145, 145, Any0, Any1, HandleMentorRecommend, "mentor recommendation"},
    {146, 146, Any0, Any1, HandleCardTopUp, "prepaid-card top-up result"},
    {147, 147, Any0, Any1, HandleEquipmentWear, "equipment wear"},
    {148, 148, Any0, Any1, HandleReferrerPrompt, "retail-disc referrer question"},
    {149, 149, Any0, Any1, HandleWorldMapMarks, "the world map's marks"},
    {150, 150, Any0, Any1, HandlePlayerSect, "a player's sect"},
    {151, 151, 1, 10, HandleSmsResult, "short-message results"},
    {151, 151, 11, 30, HandleColourBallCard, "feature: colour-ball cards"},
    {151, 151, 31, 50, HandleNumberLottery, "feature: lotto"},
    {152, 152, Any0, Any1, HandleOrgMailResult, "letter to the whole organisation"},
    {153, 153, Any0, Any1, HandleCharacterEffects, "guardian smoke, contest flag, light-foot speed"},
    {154, 154, Any0, Any1, HandleDiceOrLockList, "dice tables, locked-player list"},
    {155, 155, Any0, Any1, HandleDiceThrow, "single-player dice throw"},
    {156, 156, Any0, Any1, HandleLockList, "the game master's locked-player list"},
    {157, 157, Any0, Any1, HandleType157, "the organisation ranking (6), the monthly fee (1..5); others feature"},
    {158, 158, Any0, Any1, HandleCharacterItemEffect, "an item's timed effect on a character"},
    {159, 159, Any0, Any1, HandlePlayerState, "a player's state"},
    {161, 161, Any0, Any1, HandleMonsterStates, "roaming monster states"},
    {162, 162, Any0, Any1, HandleMonstersChasing, "roaming monsters chasing the own character"},
    {164, 164, Any0, Any1, HandleLotteryTicketBought, "word-flower ticket bought"},
    {165, 165, Any0, Any1, HandleLotteryDraw, "word-flower draw"},
    {166, 166, Any0, Any1, HandleLotteryTip, "word-flower tips"},
    {167, 167, Any0, Any1, HandleLabel, "label bytes"},
    {168, 168, Any0, Any1, HandlePickUpFailed, "pick-up failed"},
    {169, 169, Any0, Any1, HandleContestMessage, "contest and event news: tournaments, duels, battle-field events, races, switches, rewards, settings, storage boxes"},
    {170, 170, Any0, Any1, HandleMartialArtsList, "learnt martial arts"},
    {171, 171, Any0, Any1, HandleTeamDice, "team dice"},
    {172, 172, Any0, Any1, HandleGmMonitor, "the monitored character's record (1); horses, the stable, the pet shark and its races"},
    {173, 173, Any0, Any1, HandleOrgDiplomacy, "organisation war, help, peace, alliance, merge and rank titles"},
    {174, 174, Any0, Any1, HandleWeddingMessage, "weddings, marriage, partner names and the referrer bonus"},
    {175, 175, Any0, Any1, HandleJail, "jail: prison list, rescue, arrest, rescued, looks (1..5)"},
    {176, 176, Any0, Any1, HandleAttributePill, "attribute pills: the rebirth attribute window's openings and results"},
    {177, 177, Any0, Any1, HandleFireworks, "fireworks"},
    {178, 178, Any0, Any1, HandleBeggingResult, "begging and alms"},
    {179, 179, Any0, Any1, HandleCombinationPartner, "combination partner"},
    {180, 180, Any0, Any1, HandleHeadquartersMessage, "headquarters bidding, layout, stock and boxes"},
    {181, 181, Any0, Any1, HandleRestAndEventMessage, "rest, joint practice, siege days, lanterns, rename"},
    {182, 182, Any0, Any1, HandleSelfCreatedArts, "self-created martial arts"},
    {183, 183, Any0, Any1, HandleMercenaryPet, "mercenaries, Q-pets, their items, errands, money and trades; battle mines (52..55)"},
    {184, 184, Any0, Any1, HandleFeatureEvent, "feature events: items, skills, quizzes, camp fires, table games, chess (sub-code)"},
    {185, 185, Any0, Any1, HandleType185, "carriages (0..11), master and apprentice (12..30), the strong box (36), server NPCs (41..44), anti-poison (45), sect lists (46), trainee expelled (47)"},
    {186, 186, Any0, Any1, HandleShipMessageWithSavedActivity, "ships: in view, moves, boarding, sinking, shots, hulls, shipyard results, probe"},
    {187, 187, Any0, Any1, HandleHomeFurniture, "house interior: furnishing (1..4), the cabinet and bookcase (5..8), rights to pieces (9..13), tax and loan reminders (14..19), genuine-client answer (20)"},
    {188, 188, Any0, Any1, HandleType188, "land, houses, taxes, rights, doors, house stalls and services (1..45), logistics, training, owl, furnace, sect merge, lanterns, treasure box, lottery period, weather"},
    {189, 189, Any0, Any1, HandleType189, "resource zones, advanced skills, repair, stalls, pass code, beads and small role states"},
    {190, 190, Any0, Any1, HandleCoupleAndStudyMessage, "copy book, gun loading, couple requests, player search"},
    {191, 191, Any0, Any1, HandleSectList, "sect lists (sub-codes 8 to 64; others feature)"},
    {194, 194, Any0, Any1, HandleSeaBaseMessage, "sea base: facility list, device counts, layout editing, holy beast, feeding"},
    {198, 198, Any0, Any1, nullptr, "battle message: the own turn", BattleHandleMessage},
    {199, 199, Any0, Any1, HandleGuestChat, "guest chat lines"},
    {209, 209, Any0, Any1, HandleBattleStart, "battle start: the set-up of a server or event battle"},
    {210, 251, Any0, Any1, nullptr, "battle messages: the battle state's intake", BattleHandleMessage},
    {252, 252, Any0, Any1, HandleTeamBattleMessage, "team battle mode messages: the player record (1); other sub-codes do nothing"},
    {253, 253, Any0, Any1, nullptr, "battle message: only the intake's common flags", BattleHandleMessage},
    {255, 255, Any0, Any1, HandleBodyLengthEcho, "the body's length in the message box"},
};
// Without a row, dropped silently: 0, 12, 14, 15, 18, 25, 59, 65, 160, 163, 192, 193, 195 to 197,
// 200 to 208 and 254.

// The row of each type but 151, looked up once per message.
struct TypeIndex {
    // Starts with each slot null. Types that no row covers keep that null, and it is what makes
    // RouteMessage drop them.
    std::array<const MessageRoute*, 256> rows{};
    // Runs during compilation, so the index costs nothing at start-up and is ready before any
    // other static object could ask for a route. This works only while the table's rows remain
    // constant expressions.
    constexpr TypeIndex() {
        // A row is entered once for each type in its range: 78 to 92 fills 15 slots with the same
        // pointer, and 210 to 251 fills 42. The counter is an int on purpose: the row for 255 ends
        // at the largest uint8_t, and a counter of that type would wrap from 255 to 0 and never
        // pass the end. The rows of 151 are left out because one slot could hold just one of the
        // three; its slot stays null. Overlapping rows would not be reported: the later one would
        // win.
        for (const MessageRoute& r : Table)
            if (r.first != 151)
                for (int t = r.first; t <= r.last; ++t) rows[static_cast<size_t>(t)] = &r;
    }
};
// Must stand after the table, whose rows it points into. Both live as long as the program, so the
// pointers never dangle.
constexpr TypeIndex Index;

}  // namespace

// A view of the static rows, with nothing copied or handed over. A row's position is not its type:
// the twelfth row is type 13, because 12 has no row, some rows cover a range, and 151 fills three.
std::span<const MessageRoute> RoutingTable() { return Table; }

// Gives the row for a message, or null when it has none. The body is touched only for type 151, so
// for other types the answer depends on the type alone. The row belongs to the table and must not
// be freed.
const MessageRoute* RouteOf(uint32_t type, const std::string& body) {
    // The type arrives as 32 bits while the index has 256 slots. This test has to come first: it
    // keeps the array access in range, and it also makes the later narrowing to uint8_t in
    // RouteMessage lossless. Type 256, for example, ends here instead of turning into 0.
    if (type > 255) return nullptr;
    // The usual path is a single array access. It ignores the row's sub-code columns, so narrowing
    // them for a type other than 151 would have no effect unless the index and this line were
    // changed too.
    if (type != 151) return Index.rows[type];
    // Only a look at the first byte; the chosen handler still receives it as part of the body.
    const uint8_t sub = bytes::At(body, 0);
    // Walks the whole table, but only for this one type, and takes the first row whose inclusive
    // range holds the sub-code. Sub-code 25 fails 1 to 10, fits 11 to 30, and so reaches
    // HandleColourBallCard; 31 goes on to HandleNumberLottery. The ranges do not overlap, so the
    // order of the three rows does not matter now, but it would if they did.
    for (const MessageRoute& r : Table)
        if (r.first == 151 && sub >= r.subFirst && sub <= r.subLast) return &r;
    // Reached by 151 with sub-code 0 or anything above 50, which is then dropped like a type
    // without a row.
    return nullptr;
}

// Looks up the row and calls one handler at most. It catches nothing, so an exception from a
// handler, or from reading the sub-code, passes to the caller; DispatchGuarded is the entry that
// puts a guard around it.
void RouteMessage(uint32_t type, const std::string& body) {
    const MessageRoute* row = RouteOf(type, body);
    // An unknown message is no error: it leaves no trace and raises nothing.
    if (!row) return;
    // The typed handler is tried first and wins if a row should carry both. Rows with a typed
    // handler set the plain one to nullptr, and rows that leave the last column out have no typed
    // one, so the two tests pick the form that the row uses. A row with neither would do nothing.
    if (row->typed) row->typed(static_cast<uint8_t>(type), body);
    else if (row->handler) row->handler(body);
}

// The entry that runs a message under the guard. Lookup and handler both run inside the guarded
// call, so a failure while choosing the route is treated like one in the handler itself. The
// result is the guard's own, passed on unchanged; whether a row was found is not reported
// separately.
bool DispatchGuarded(uint32_t type, const std::string& body) {
    // The type and the body's size go along beside the work, because the guard cannot see them
    // inside the closure. The body is captured by reference to avoid a copy, so the closure must
    // be run before this call returns and must not be stored for later.
    return RunMessageGuarded(type, body.size(), [type, &body] { RouteMessage(type, body); });
}
