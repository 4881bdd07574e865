#pragma once
// Tzor_MsgSender, the one message builder: one operation per request kind. Each writes the plain type
// byte, usually a sub-type byte and the fields, and hands the finished message to
// Tzor_Commute::QueueMessage; no request waits for its answer. This file holds the builder's frame
// (sequence values, check bytes, item-link blocks), the login, account and chat requests, and the
// movement, scene, item and team requests.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "base/hook.h"

// One item link: the first 5 bytes of the linked item's inventory slot (item number first).
using ItemLinkEntry = std::array<uint8_t, 5>;
using ItemLinks = std::vector<ItemLinkEntry>;
// The item-link block: a count byte, then the entries in the order of the links in the text.
// RangeError above 255 links.
std::string ItemLinkBlock(const ItemLinks& links);

class Tzor_MsgSender {
public:
    // `frameTick` is the global tick at creation (the scene-change message's 30-minute mark).
    explicit Tzor_MsgSender(uint32_t frameTick = 0);

    int32_t lastWalkX = 0, lastWalkY = 0;  // -1, -1 after ResetWalkTarget
    int32_t lastOwnX = 0, lastOwnY = 0;    // where the last move or walk message was built
    uint32_t sequence = 0;
    uint32_t serverValue = 0;              // kept only; no outgoing message carries it
    uint32_t thirtyMinuteMark = 0;
    int32_t moveCounter = 0;

    uint32_t GetSequence() const { return sequence; }
    void SetSequence(uint32_t value) { sequence = value; }
    // 1 on the second link; otherwise the sequence value grows by a random step of 1 to 5.
    uint32_t NextSequence();
    void SetServerValue(uint32_t value) { serverValue = value; }
    void ResetWalkTarget();
    // Edges included; 64-bit so a box grown around any 32-bit point cannot overflow.
    static bool IsInBox(int64_t left, int64_t top, int64_t y, int64_t x, int64_t bottom, int64_t right);
    static std::string PackWord(uint16_t value);
    static std::string PackDWord(uint32_t value);
    // The check byte of a message built so far, from the transport's check values.
    static uint8_t CheckByte(std::string_view messageSoFar);
    // The login answer's connection seed. The transport has already rekeyed with it as it took the
    // answer out of the stream; this only records it.
    void SetConnectionSeed(uint32_t seed) { connectionSeed = seed; }
    uint32_t connectionSeed = 0;
    // The hand-over's reset of what belongs to the old link.
    void ResetForHandOver();

    // ---- login and account ----
    // All three texts lose their blanks and are lower-cased. The caller passes the account already
    // normalised against the launcher's account and the program's version text.
    void SendLogin(std::string_view account, std::string_view password, std::string_view clientVersion);
    void SendChangePassword(std::string_view account, std::string_view oldPassword, std::string_view newPassword);
    // RangeError for a password of more than 255 bytes.
    void SendDeleteRole(std::string_view password, std::string_view secondPassword);
    void SendSetSecondPassword(std::string_view first, std::string_view second);
    void SendSelectRole(uint8_t slot, std::string_view text);
    void SendRoleName(uint8_t slot, std::string_view name);
    // The second field is `value` + 5. RangeError for negative values.
    void SendReferrerId(int32_t referrerId, int32_t value);
    void SendPendingConfirm(int32_t keptId);
    void SendQuit();
    void SendLocalAddress();

    // ---- account actions confirmed with the password and the second password (msgsender_account.cpp) ----
    // "L" is one length byte before the text that follows it; RangeError for a text above 255 bytes.
    // [118] + code: 3 new attribute base values for the creation window; 1 and 2 the command panel's toggle.
    void SendRoleOptionRequest(uint8_t code);
    // [103] + the next sequence value + L + password + L + second password.
    void SendLeaveSect(std::string_view password, std::string_view secondPassword);
    // [106] + kind + L + password + L + second password + the skill codes.
    void SendForgetSkills(std::string_view password, std::string_view secondPassword, std::string_view skillCodes,
                          uint8_t kind);

    // ---- chat and chat options ----
    void SendChatLine(uint8_t channel, const ItemLinks& links, std::string_view text);
    void SendWhisper(int32_t targetId, const ItemLinks& links, std::string_view text);
    void SendLocalTalk(const ItemLinks& links, std::string_view text);
    void SendChannelSwitches(std::string_view switches);
    void SendSpecialOptions(std::string_view switches);
    void SendNickname(std::string_view nickname);

    // Adds the remaining-points line to the message log (kind 12); sends nothing.
    void ShowPointsNotice(int32_t remainingPoints);
    // Called by the handler of incoming type 153; does nothing.
    void LightFootHook() {}

    // ---- what the move and walk builders read of the own character ----
    // The own character lives in layers above this one; whoever makes the builder wires these. Empty
    // hooks mean no own character: position (0, 0) on map 0, no race, no notices.
    struct OwnPlace {
        int32_t x = 0, y = 0;
        uint16_t map = 0;
    };
    struct RaceState {
        uint8_t course = 0;     // 1..4 while on a course
        uint8_t nextPoint = 0;  // 1..75
        bool racing = false;
    };
    struct RacePoint {
        int32_t x = 0, y = 0;
        uint8_t kind = 0;  // 0 the finish, 1..12 a checkpoint marker
    };
    Hook<OwnPlace()> ownPlace{"Tzor_MsgSender.ownPlace"};
    Hook<RaceState*()> ownRace{"Tzor_MsgSender.ownRace"};  // null when the own role is not made
    Hook<std::optional<RacePoint>(uint8_t course, uint8_t point)> racePoint{"Tzor_MsgSender.racePoint"};
    // The main window's running marker, carried by the client proof.
    uint32_t runningMarker = 0;

    static constexpr uint16_t RaceMap = 6457;
    static constexpr uint32_t ThirtyMinutesMs = 1'800'000;

    // ---- movement and scenes ----
    // Not sent for the target of the last move or walk; on the race map the race messages go instead.
    void SendMove(uint16_t fromX, uint16_t fromY, uint16_t toX, uint16_t toY);
    // Also drops the kept walk route.
    void SendWalkTo(uint16_t x, uint16_t y, uint8_t direction);

    // ---- paced walk routes (msgsender_route.cpp) ----
    // A walk leg the own character asks for goes out as a move from its place (ownPlace), at most one per
    // RouteSpacingMs. A leg asked for sooner is kept (the latest wins): the game stage's tick sends it by
    // WalkPendingRoute once the spacing has passed, and a leg asked for after the spacing starts where the
    // kept one led. RangeError for a target or an own place outside 0..65535 (nothing is sent or kept).
    static constexpr uint32_t RouteSpacingMs = 600;
    bool routePending = false;
    int32_t routeStartX = -1, routeStartY = -1;  // x = -1: no kept start
    int32_t routeEndX = 0, routeEndY = 0;
    uint32_t lastRouteSend = 0;
    void QueueRoute(int32_t x, int32_t y);
    void WalkPendingRoute();
    void CancelRoute();
    struct GroupMember {
        int32_t id = 0;
        uint16_t x = 0, y = 0;
    };
    // RangeError above 6 members.
    void SendGroupWalk(uint16_t x, uint16_t y, uint8_t direction, const std::vector<GroupMember>& members);
    void SendSceneChange(uint16_t mapId, uint16_t x, uint16_t y, uint8_t direction);
    void SendSceneReentry(uint16_t mapId, uint16_t x, uint16_t y, uint8_t direction);
    void SendSceneState(uint8_t state);
    // Type 36, code 5, with the byte (1 when a scene is ready, 2 when a scene change is repeated).
    void SendOptionByte(uint8_t value);

    // ---- items ----
    // RangeError for a negative target (0 = none).
    void SendUseItem(uint16_t itemNumber, uint16_t itemValue, uint8_t bagPosition, uint8_t useKind,
                     int32_t targetId);
    void SendDropItem(uint16_t itemNumber, uint16_t itemValue, uint8_t slotByte5, uint16_t position1,
                      uint16_t position2);
    void SendDropText(std::string_view itemList);
    void SendPickUpItem(uint16_t itemNumber, uint16_t itemValue, uint8_t groundByte, uint16_t position1,
                        uint16_t position2);
    void SendEquipItem(uint8_t slot, uint16_t itemNumber, uint16_t itemValue, uint8_t slotByte5);
    void SendUnequipItem(uint8_t slot);

    // ---- actions and teams ----
    // The ids of the characters on screen run to the end of the message; RangeError above 256.
    void SendActionToScreen(int32_t targetId, uint8_t action, const std::vector<int32_t>& onScreen);
    void SendTeamName(std::string_view name);
    void SendTeamLeave();
    void SendTeamMemberCommand(int32_t memberId);
    void SendDiceTableLeave();
    // A team member's leave-team request [41] (the leader disbands with SendTeamLeave).
    void SendLeaveTeam();
    void SendTeamInvite(int32_t invitedId);
    void SendTeamInviteAnswer(uint8_t answer, int32_t inviterId);
    // The single-duel invitation's answer: 1 yes, 2 no, 101 from the contest dialog; nothing for id 0.
    void SendInvitationAnswer(int32_t inviterId, uint8_t answer);

    // ---- login-path and panel requests the stage controller sends ----
    void SendClientProof();
    // RangeError above 255 ids.
    void SendIdList(const std::vector<int32_t>& ids);
    void SendDataChecksums(uint8_t kind, std::string_view report);
    void SendYesNoCommand(uint8_t value);
    void SendStageRequest199(std::string_view payload);

    // Pets: a character picked with the pointer for a pet trade (151/21, the player id).
    void SendPetRequest21(int32_t playerId);

    // ---- service requests of the item and work handlers ----
    // [158][55] + byte: the item-state handler of the command window.
    void SendServiceRequest55(uint8_t value);
    // [150] + sub-code + payload.
    void SendMartialArtCommand(uint8_t subCode, std::string_view payload);

    // ---- battles, martial arts and learning (msgsender_battle.cpp) ----
    // What these builders read of layers above: the own character's id, the learning window's presence,
    // the practice window's follow-up value and its closing, and the rule tables' ultimate-skill
    // categories. Empty hooks: id 0, no learning window, follow-up 0, categories unchanged.
    Hook<int32_t()> ownId{"Tzor_MsgSender.ownId"};
    Hook<bool()> learningWindowOpen{"Tzor_MsgSender.learningWindowOpen"};
    Hook<uint16_t()> practiceFollowUp{"Tzor_MsgSender.practiceFollowUp"};
    Hook<void()> closePracticeWindow{"Tzor_MsgSender.closePracticeWindow"};
    Hook<void(uint16_t skillId, uint8_t& category)> ultimateCategory{"Tzor_MsgSender.ultimateCategory"};

    struct BattleSetup {
        uint8_t kind = 0, optionA = 0, optionB = 0, mode = 0, optionC = 0, optionD = 0;
        int32_t battlegroundId = 0;
        uint32_t randomSeed = 0;
    };
    // Refused for a negative target or battleground and, for the game masters' ids 71..400, unless
    // option D is 6. The target goes as 0 whenever a scene object is named.
    void SendBattleRequest(int32_t targetId, const BattleSetup& setup, uint16_t sceneObject, uint16_t extra);
    void SendBattleCommand(uint8_t type, std::string_view payload);
    void SendSelectMartialArt(uint8_t category, uint16_t skillId);
    void SendInnerPowerShare(uint8_t share);
    // Kind 2 sends nothing.
    void SendRestOrStudy(uint8_t kind);
    // Refused without a learning window.
    void SendLearnRequest(uint16_t teacherId, uint16_t skillId, uint16_t amount);
    // The target goes only when not 0; refused when negative.
    void SendInnerForceCommand(uint8_t action, int32_t targetId = 0);
    void SendPracticeRequest(uint16_t skillId, uint8_t choice);
    // The choice byte follows from the rebirth kind (none for kind 1).
    void SendRebirthPoints(const std::array<uint8_t, 7>& points, int32_t rebirthKind);
    static std::optional<uint8_t> RebirthChoiceByte(int32_t rebirthKind);

    // ---- organisations (msgsender_org.cpp) ----
    // Player ids are refused when negative; the id 0 with a name names a player outside the directory.
    void SendNominateLeader(int32_t playerId);
    void SendFoundOrg(std::string_view name);
    void SendAbdicate(int32_t playerId);
    void SendOrgWithdraw(int32_t amount);
    void SendOrgDonate(int32_t amount);
    void SendRecruitMember(int32_t playerId);
    void SendExpelMember(int32_t playerId, std::string_view name);
    void SendOrgRuleRequest(uint8_t code);
    void SendLeaderRecall(uint8_t code);
    void SendAppointRank(int32_t playerId, uint8_t rank, std::string_view name);
    void SendGrantTitle(int32_t playerId, std::string_view title);
    void SendJoinOrgAnswer(uint8_t answer, int32_t inviterId);
    // Entry n (1..15) carries the n-th text behind a length byte; refused for a text above 255 bytes.
    void SendOrgRules(const std::array<std::string, 15>& entries);
    void SendOrgInfoRequest();
    void SendOrgDiplomacy(uint8_t action, std::string_view orgName);
    void SendOrgMailAll();
    // Sub-code 1 sends `value`; 2 bids `amount` for headquarters slot `value` (0..9) as a signed 64-bit
    // number. Refused for another sub-code, a slot above 9 or a bid not above 0.
    void SendOrgRequest(uint8_t subCode, uint8_t value, int32_t amount = 0);

    // ---- trade, shops, bank, escort and auction (msgsender_trade.cpp) ----
    // The role's money lock, read by the bank's opening; empty: unlocked.
    Hook<bool()> moneyLocked{"Tzor_MsgSender.moneyLocked"};
    struct StoredItem {
        uint16_t number = 0, value = 0;
        uint8_t uses = 0;
    };
    // Consecutive entries sharing a uses byte travel as one message with the run length as its count.
    struct ItemRun {
        StoredItem item;
        uint16_t count = 0;
    };
    static std::vector<ItemRun> RunsByUses(const std::vector<StoredItem>& chosen);
    // Refused for the game masters' ids 71..350 and 361..400 and for a negative id.
    void SendTradeRequest(int32_t playerId);
    void SendTradeAction(uint8_t action);
    void SendTradeItem(uint8_t action, const StoredItem& item, uint8_t count = 1);
    void SendTradeMoney(int32_t total);
    // --- the secure trade's entertainment coins and points on the table ---
    void SendTradeCoins(int32_t amount);   // 28/1/5
    void SendTradePoints(int32_t amount);  // 28/1/6
    void SendShopSell(std::string_view lines);
    void SendShopBuy(std::string_view lines);
    // Refused with its notice while the money is locked.
    void SendOpenBank();
    // Direction 0 deposits, 1 withdraws; refused for another direction.
    void SendBankMoney(uint8_t direction, int32_t amount);
    void SendBankRemit(int32_t amount, std::string_view recipient);
    void SendBankStoreItem(const StoredItem& item);
    // Direction 0 into storage, 1 out of it; refused for another direction.
    void SendStoreItem(uint8_t direction, const StoredItem& item, uint16_t count);
    void SendEscortRequest();
    void SendEscortJobKind(uint8_t kind);
    void SendTakeJob(uint8_t kind, int32_t jobId);
    void SendEscortDeliver(const StoredItem& item);
    void SendPostDeliver(const StoredItem& item);
    // Refused for an empty name, a name above 255 bytes or a run above 255 entries.
    void SendEscortConsign(std::string_view recipient, const std::vector<StoredItem>& chosen);
    // Positions counted from 1; nothing for no entry.
    void SendEscortTakeObjects(const std::vector<uint8_t>& positions);
    void SendAuctionOpen();
    void SendAuctionClose();
    void SendAuctionBid(uint8_t channelIndex, int32_t bid);
    void SendAuctionSell(uint8_t channelNumber, const StoredItem& item, uint8_t lots, int32_t price);
    void SendBountyPost(std::string_view target, int32_t reward);
    void SendBountyLicence();

    // ---- gathering work, composition and item use (msgsender_work.cpp) ----
    // The role's tool choice, made before the tool-use request leaves.
    Hook<void(uint16_t itemNumber)> selectWorkTool{"Tzor_MsgSender.selectWorkTool"};
    // Action 3 sends every other field as 0.
    void SendWorkAction(uint8_t action, uint8_t kind, uint8_t area, const StoredItem& tool);
    void SendSowRequest(uint8_t plot, uint16_t seedItem);
    void SendFarmAction(uint8_t plot, uint8_t action, const StoredItem& tool);
    void SendComposeRequest(uint16_t product) { SendComposeRequest(product, StoredItem{}); }
    void SendComposeRequest(uint16_t product, const StoredItem& tool);
    // --- composition: the upgrade of a base item (the talisman is SendServiceRequest57) ---
    // [150][201] + the base item's number, value and uses.
    void SendUpgradeBaseItem(uint16_t item, uint16_t value, uint8_t uses);
    void SendUseItemOnTarget(const StoredItem& item);
    void SendReadBook(const StoredItem& item);

    // ---- composition, headquarters and miscellaneous requests (msgsender_misc.cpp) ----
    // Whether the headquarters editor switch is set (147/11 and 147/12 send 0 then); empty: not set.
    Hook<bool()> headquartersEditing{"Tzor_MsgSender.headquartersEditing"};
    // [147] + sub-code (1..15) + the fields the sub-code's shape names; refused for another sub-code.
    void SendComposeCommand(uint8_t subCode, uint16_t value, std::string_view text);
    // [148] + sub-code (1..23) + the fields the sub-code's shape names; refused for another sub-code
    // and for a negative value where the shape carries it.
    void SendMiscRequest(uint8_t subCode, int32_t value, uint8_t byteValue, std::string_view text);

    // ---- marriage, partners and personal commands (msgsender_personal.cpp) ----
    // [138] + the caller's payload, whose first byte is the sub-code; refused when empty.
    void SendWeddingCommand(std::string_view payload);
    void SendProposeMarriage(int32_t characterId);
    void SendGiveFlower(const StoredItem& item);
    void SendDivorce(int32_t spouseId);
    void SendDivorceAnswer(int32_t spouseId, uint8_t answer);
    void SendFamilyTarget14(int32_t characterId);
    void SendFamilyCommand(uint8_t subCode, std::string_view text = {});
    // Not for the game masters' ids 71..400.
    void SendPartnerInvite(int32_t characterId);
    void SendPartnerAnswer(int32_t inviterId, uint8_t answer);
    // 3 asks (not for game masters), 4 cancels; refused for another code.
    void SendPartnerCommand(uint8_t code);
    // Picked NPCs are numbered below 40001; not for game masters.
    void SendIntimidate(int32_t npcNumber);
    void SendBeg(int32_t npcNumber);
    void SendAlms(int32_t npcNumber);
    // The id 0 withdraws the rights (the player named themself).
    void SendCorpseRights(int32_t playerId);
    // Kinds 1..4 only.
    void SendQuestionAnswer(uint8_t kind, uint8_t answer, std::string_view text);

    // ---- fireworks, dice, lotteries and mini-game results (msgsender_games.cpp) ----
    // Whether a battle state exists or the scene mode is battle; empty: no battle.
    Hook<bool()> inBattle{"Tzor_MsgSender.inBattle"};
    struct Firework {
        uint8_t mode = 1;
        StoredItem item;
        int32_t x = 0, y = 0;
        uint8_t randomValue = 0, effect = 0;
        std::vector<int32_t> nearby;  // at most 255
        std::string text;
    };
    void SendFireworkRequest(const Firework& firework);
    void SendDiceCommand(uint8_t code);
    void SendDiceBets(std::string_view bets);
    void SendTeamDiceStake(uint8_t code, int32_t stake);
    void SendTeamDiceCommand(uint8_t code);
    // Each number 0..31.
    void SendNumberBet(uint8_t first, uint8_t second, uint8_t third);
    void SendZihuaRequest();
    // Refused in battle.
    void SendMiniGameResult(uint8_t kind, uint8_t grade);

    // ---- scene, mail and panel requests (msgsender_scene.cpp) ----
    // No count: the entries run to the end. Refused for a negative id or more than 5 members.
    void SendGroupFormation(const std::vector<GroupMember>& members);
    void SendGroupSceneChange(uint16_t map, uint8_t direction, const std::vector<GroupMember>& members);
    void SendGroupSceneChangeSd(uint16_t map, uint8_t direction, const std::vector<GroupMember>& members) {
        SendGroupSceneChange(map, direction, members);
    }
    void SendOptionCode(uint8_t code) { SendOptionValue(code, 1); }
    void SendOptionCodeOff(uint8_t code) { SendOptionValue(code, 2); }
    void SendOptionValue(uint8_t code, uint8_t value);
    void SendNpcAction(uint16_t actionCode);
    // The paid rest's acceptance; the scene sends the panel's pending action before it.
    void SendSceneConfirm();
    void SendRestEnd();
    void SendBillboardOpen();
    void SendBillboardRequest(uint8_t code);
    void SendService59();
    void SendShopReady();
    void SendActionResultAck();
    void SendChallengeAnswer(uint8_t answer, int32_t challengerId);
    // An NPC is named by its number plus 100,000,000.
    void SendEvaluate(int32_t target);
    static constexpr int32_t NpcTargetBase = 100'000'000;
    // Names carry a one-byte length; refused for more than 255 recipients or a name above 255 bytes.
    void SendMail(const std::vector<std::string>& recipients, std::string_view text);
    void SendOrgMail(std::string_view text);
    void SendMailMarks(const std::vector<uint8_t>& marked);
    // The clicked lines of a list box, one byte each: the mail list asks so for the text of one mail.
    void SendListChoice(const std::vector<uint8_t>& entries);
    void SendBirdRequest();
    // The card top-up travels as SendPointCardUse; this entry sends nothing.
    void SendCardTopUp(std::string_view, std::string_view, uint8_t) {}

    // ---- game-master tools (msgsender_gm.cpp) ----
    // Type 115 in its five layouts, the watch requests (150/0..3) and the headquarters timer test (149).
    // The server authorises each of them on its own; these builders only refuse what cannot be sent.
    // What a type-115 builder records for the reply handler; a field left empty is not overwritten.
    struct GmCommandRecord {
        uint32_t target = 0;
        uint8_t command = 0;
        std::optional<uint32_t> value;  // days, item number or 16-bit value
        std::optional<uint8_t> count;
        std::optional<std::string> text;
    };
    // The window manager's last-command record; empty: nothing recorded.
    Hook<void(const GmCommandRecord&)> recordGmCommand{"Tzor_MsgSender.recordGmCommand"};
    // The text the game-master window holds; empty: none.
    Hook<std::string()> gmWindowText{"Tzor_MsgSender.gmWindowText"};
    // The battle screen's watch array entry (0..10) to clear; empty: no battle screen.
    Hook<void(uint8_t index)> clearWatchEntry{"Tzor_MsgSender.clearWatchEntry"};
    // The scene controller's headquarters-timer flag, set after the test request; empty: none.
    Hook<void()> headquartersTimerSent{"Tzor_MsgSender.headquartersTimerSent"};
    // The program folder (SERVER.INI and the jail log); empty: the working folder.
    Hook<std::filesystem::path()> programFolder{"Tzor_MsgSender.programFolder"};

    static constexpr uint8_t GmCommandCount = 22;  // commands 0..21 of the game-master window
    static constexpr uint8_t GmJailCommand = 10, GmItemCommand = 12;
    // The command's text is the game-master window's. Refused for a negative target or a command above 21.
    void SendGmCommand(int32_t targetId, uint8_t command);
    void SendGmCommandText(int32_t targetId, uint8_t command, std::string_view text);
    // The value goes as 16 bits followed by the byte 1; refused outside 0..65535.
    void SendGmCommandValue(int32_t targetId, uint8_t command, int32_t value);
    // Command 10 with the days (0..255). For an own id in the jail-log id set, one line goes to the
    // program folder's jail log after the message is queued.
    void SendGmJail(int32_t targetId, int32_t days);
    // Command 12: the item number (0..65535) and the count (0..255).
    void SendGmItem(int32_t targetId, int32_t itemNumber, int32_t count);
    // [150] + index: 0 and 1 alone, 2 with a character id, 3 with the value cut to its low 16 bits.
    // Clears the watch entry first (0..10); refused for an index above 3 or a negative value.
    void SendWatchCommand(uint8_t index, int32_t value = 0);
    // [149] + the scene's last digit + the seconds. A scene outside 9601..9613 is taken as 9602 and
    // seconds of 0 or less as 300; refused for seconds above 65535.
    void SendHeadquartersTimer(int32_t scene, int32_t seconds);
    // SERVER.INI of the program folder, line by line. InOutError when it cannot be read; RangeError at a
    // line beyond the 10,001st, which is never kept.
    void LoadServerList();
    static constexpr size_t ServerListMax = 10'001;
    std::vector<std::string> serverList;
    size_t serverListCount = 0;
    // The jail log's server name: the text before the separator in front of the first line's address.
    static std::string ServerNameFor(const std::vector<std::string>& lines, std::string_view address);

    // ======== the second catalogue: multiplexed families, event reports and single-purpose requests ========
    // Every builder here queues nothing and writes one error-log line (Refuse) for a sub-code outside its
    // table, a value that does not fit its field or a text longer than its length byte; caller payloads
    // travel unchanged. 16-bit fields take an int32_t and refuse anything outside 0..65535; 32-bit fields
    // refuse negative values.

    // What these builders read of the layers above. The builder comes and goes with the stages, so the
    // composition root wires these once; empty entries mean: no scene effect, no role (pending byte
    // absent), choice 0, entry allowed, no study window, nothing stored, values 0.
    struct CatalogueReads {
        Hook<void()> endHeadSceneEffect{"CatalogueReads.endHeadSceneEffect"};           // after every queued 156
        Hook<uint8_t()> pendingTeleport{"CatalogueReads.pendingTeleport"};            // the own role's pending-teleport byte
        Hook<void()> clearPendingTeleport{"CatalogueReads.clearPendingTeleport"};     // ... which request 33 used up
        Hook<uint8_t()> commandChoice{"CatalogueReads.commandChoice"};              // the command panel's current choice byte
        Hook<bool()> headquartersEntryRefused{"CatalogueReads.headquartersEntryRefused"};      // the command panel's entry-refusal flag
        Hook<bool()> studyWindowOpen{"CatalogueReads.studyWindowOpen"};               // the martial-arts study window exists
        Hook<void(uint8_t which, const std::string& text)> storePetBankText{"CatalogueReads.storePetBankText"};  // 28 -> 1, 29 -> 2
        Hook<void(const std::string& text)> storePetSkillText{"CatalogueReads.storePetSkillText"};
        Hook<std::pair<int32_t, int32_t>()> catchManRoleValues{"CatalogueReads.catchManRoleValues"};  // the own role's two values
    };
    static CatalogueReads& Reads();

    // ---- games, casino and item actions: 152 (msgsender_games2.cpp) ----
    // Sub-codes 2, 3, 4..6, 8..12, 14..29, 90..163, 171..175, 177..193; 4, 5 and 6 drop the payload.
    void SendGameCommand(uint8_t subCode, std::string_view payload);
    static bool GameCommandAccepts(uint8_t subCode);
    // The name is blank-padded to 8 bytes; refused above 8 bytes or for a negative target.
    void SendSkyLantern(int32_t targetId, int32_t kind, std::string_view name);
    // Each text behind its length byte; never logged.
    void SendPasswordConfirm(std::string_view first, std::string_view second);
    void SendSelfCastration(std::string_view a, std::string_view b) { SendPasswordConfirm(a, b); }
    // Action 41 carries no payload, 43..53 the caller's; another action is refused.
    void SendMahjongCommand(uint8_t action, uint8_t table, std::string_view payload);
    void SendGoMove(uint8_t table, uint8_t seat, uint8_t colour, uint8_t row, uint8_t column);
    void SendGoSignal(uint8_t table, uint8_t seat);
    void SendGoTimeOut(uint8_t table, uint8_t seat, uint8_t code, uint8_t code2);
    void SendGoAnswer(uint8_t table, uint8_t answer);
    void SendGoBangMove(uint8_t table, uint8_t seat, uint8_t colour, uint8_t row, uint8_t column);
    void SendGoBangTimeOut(uint8_t table, uint8_t seat, uint8_t code, uint8_t code2);
    void SendGoBangAnswer(uint8_t table, uint8_t answer);
    void SendGoBangWin(uint8_t table, uint8_t seat, uint8_t colour, uint8_t row, uint8_t column, uint8_t lineCode);
    // 152/163 through SendGameCommand: the check byte and the disguised score (net/catch_rule.h).
    void SendCatchManResult(int32_t score);
    void SendGameItemRequest(std::string_view payload);
    void SendChildItemRequest(std::string_view payload);
    void SendChessCommand60(std::string_view payload);
    void SendChessCommand61(std::string_view payload);
    void SendChessCommand62(std::string_view payload);
    void SendChessCommand63(std::string_view payload);
    void SendChessCommand65(std::string_view payload);
    void SendChessCommand66(std::string_view payload);
    void SendMartialStudyRequest(std::string_view payload);

    // ---- ships, click-walk and sea zones: 156, 166 (msgsender_sea.cpp) ----
    // Sub-codes 1..70; once queued, the scene controller's head effect ends. A refusal ends nothing.
    void SendShipCommand(uint8_t subCode, std::string_view payload);
    void SendSeaZoneCommand(uint8_t subCode, std::string_view payload);

    // ---- stalls, life-skill work and repair: 160 (msgsender_stall.cpp) ----
    void SendStallCommand(uint8_t subCode, std::string_view payload);  // 1..50
    // Sub-code 0 stands for 4. Values A..C are 16-bit.
    void SendWorkRequest(uint8_t action, uint8_t kind, int32_t a, int32_t b, int32_t c, uint8_t d, uint8_t subCode);
    void SendLifeSkillRequest1(std::string_view payload);
    void SendRadarRequest(std::string_view payload);
    void SendLifeSkillRequest3(std::string_view payload);
    void SendLifeSkillRequest6(std::string_view payload);
    void SendWorkSiteRequest(std::string_view payload);
    void SendLifeSkillRequest11(std::string_view payload);
    void SendRepairRequest12(std::string_view payload);
    void SendRepairRequest13(std::string_view payload);
    void SendRepairRequest14(std::string_view payload);
    void SendRepairRequest15(std::string_view payload);
    void SendRepairRequest16(std::string_view payload);
    void SendRepairRequest17(std::string_view payload);
    void SendFurnaceRequest(int32_t value);
    void SendFurnaceOpen();
    void SendComposeInterrupt();

    // ---- sects, children and organisations: 161, 164, 79 (msgsender_sect.cpp) ----
    void SendSectCommand(uint8_t subCode, std::string_view payload);  // 1..40
    void SendChildCommand(uint8_t subCode, std::string_view payload);
    // The password runs to the end; never logged.
    void SendDissolveOrganisation(std::string_view password);
    // 4 the name; 5 the id (4) and the password; 6 the id. Another sub-code or a negative id is refused.
    void SendOrgMergeCommand(uint8_t subCode, std::string_view text, int32_t orgId);
    void SendLeaveGang();

    // ---- actions and contests: 163, 155 (msgsender_contest.cpp) ----
    void SendActionCommand(uint8_t subCode, std::string_view payload);  // 1..20
    void SendContestCommand(uint8_t subCode, std::string_view payload);

    // ---- event-script reports and item-action confirmations: 107, 111, 87 (msgsender_events.cpp) ----
    // 107 and 111 carry the byte sum of everything after their checksum. Index, step and list entries
    // are 16-bit, the first list at most 255 entries, the total a signed 32-bit flagged integer.
    void SendEventReport(int32_t eventIndex, const std::vector<int32_t>& firstList,
                         const std::vector<int32_t>& secondList, int64_t total);
    void SendEventStep(int32_t eventIndex, int32_t stepValue);
    void SendNpcTalkConfirm();      // 87/3
    void SendRestAcknowledge();     // 87/4
    void SendItemAction();          // 87/5
    void SendItemActionChecked();   // 87/6
    // 162/51: the row (1-based) chosen in a prize item's exchange list.
    void SendExchangeChoice(uint16_t item, uint8_t row);

    // ---- pets, mercenaries, little devil, horses and sharks: 151, 159 (msgsender_pets.cpp) ----
    void SendMercenaryRequest1(uint8_t value, std::string_view payload);
    // Mode 0: 151/4/2, the value (2), the payload; mode 1: 151/6 and the byte.
    void SendMercenaryListCommand(uint8_t mode, int32_t value, uint8_t byteValue, std::string_view payload);
    // Mode 1: 151/7/1 and the slot; mode 2: 151/7/2.
    void SendPetStoreCommand(uint8_t mode, uint8_t slot);
    void SendPetTradeItem(uint8_t value, std::string_view payload);
    // 28 and 29 carry the bank text (and store it); 31 and 32 the value.
    void SendPetBankCommand(uint8_t subCode, std::string_view text, int32_t value);
    // Modes 1..4: the text; 5: the value and the text; 6: the value. Modes 1..5 store the text.
    void SendPetLifeSkillCommand(uint8_t mode, int32_t value, std::string_view text);
    void SendDevilPetData(uint8_t subCode, std::string_view payload);  // 40 or 42
    void SendDevilPetCommand();                                       // 41
    void SendDevilPetItem(int32_t itemNumber, int32_t itemValue, uint8_t value);  // 43
    // 44 and 46 alone; 45 with the payload and the two bytes.
    void SendSummonCommand(uint8_t subCode, std::string_view payload, uint8_t a, uint8_t b);
    void SendLeapRequest(int32_t ownX, int32_t ownY, int32_t targetX, int32_t targetY);
    void SendMercenaryRequest2();
    void SendMercenaryRequest3();
    void SendMercenaryRequest4(uint8_t value);
    void SendMercenaryRequest5(uint8_t value);
    void SendPetRename(std::string_view payload);
    void SendPetRequest9();
    void SendPetRequest10();
    void SendPetRequest11(uint8_t value);
    void SendPetRequest12(uint8_t value);
    void SendPetRequest13(int32_t value);
    void SendPetRequest14();
    void SendPetRequest15(int32_t value);
    void SendPetPunish();
    void SendPetScold();
    void SendPetPoints(std::string_view payload);
    void SendPetRequest19();
    void SendPetRequest20();
    void SendPetTradeCommand(uint8_t value);
    void SendPetRequest24(int32_t value);
    void SendPetRequest25();
    void SendPetRequest26();
    void SendPetRequest27(std::string_view payload);
    void SendPetRequest33();
    void SendPetRequest34();
    void SendPetRequest35();
    void SendHorseName(std::string_view payload);
    void SendHorseCommand(uint8_t value);
    void SendHorseRequest3();
    void SendHorseRequest4();
    void SendHorseRequest5();
    void SendHorseSelect(uint8_t value);
    void SendSharkGameCommand(std::string_view payload);

    // ---- transport, teaching, teleport and strong box: 153 (msgsender_transport.cpp) ----
    // Only while the study window exists.
    void SendStudyCommand(int32_t value, int32_t a, int32_t b);
    // Each text behind its length byte; never logged.
    void SendTeachingConfirm(std::string_view first, std::string_view second);
    void SendLeaveMaster(std::string_view a, std::string_view b) { SendTeachingConfirm(a, b); }
    // Reads (and for 33 clears) the own role's pending-teleport byte; see the layouts in the source.
    void SendTeleportRequest(uint8_t subCode, uint8_t value);
    void SendStrongBoxText36(std::string_view text);
    void SendStrongBoxText44(std::string_view text);
    void SendStrongBoxItem(int32_t a, int32_t b, uint8_t value);
    void SendSafeBoxRent(uint8_t value) { SendStrongBoxRequest40(std::string(1, static_cast<char>(value))); }
    void SendTransportCommand(std::string_view payload);
    void SendTeachingRequest7(std::string_view payload);
    void SendTeachingRequest8(std::string_view payload);
    void SendTeachingRequest9(std::string_view payload);
    void SendTeachingRequest10(std::string_view payload);
    void SendTeachingRequest11(std::string_view payload);
    void SendTeachingRequest12(std::string_view payload);
    void SendTeachingRequest13(std::string_view payload);
    void SendTeachingRequest14(std::string_view payload);
    void SendTeachingRequest16(std::string_view payload);
    void SendTeachingRequest17(std::string_view payload);
    void SendTeachingRequest20(std::string_view payload);
    void SendPorterStoreList(std::string_view payload);
    void SendStrongBoxRequest38(std::string_view payload);
    void SendStrongBoxRequest40(std::string_view payload);

    // ---- land, houses and home storage: 157, 158/1..36 (msgsender_housing.cpp) ----
    void SendHouseInteriorSignal(uint8_t choice);  // 1 or 4
    // Also the pick-up menu's and the input window's requests: the sub-code, then their payload.
    void SendHouseInteriorData(uint8_t subCode, std::string_view payload);
    void SendHouseInteriorRequest(uint8_t subCode);
    void SendPlayerBoxRequest(uint8_t subCode, uint8_t value);
    // Written as sub-code, kind, A, B, C.
    void SendPlayerBoxItem(uint8_t subCode, uint8_t kind, uint8_t c, int32_t a, int32_t b);
    void SendPlayerBoxClose(uint8_t subCode, uint8_t value);
    void SendHouseRequest1(std::string_view payload);
    void SendHouseRequest2(std::string_view payload);
    void SendHouseRequest3();
    void SendHouseRequest4(std::string_view payload);
    void SendHouseRequest5(std::string_view payload);
    void SendHouseRequest6();
    void SendHouseRequest7();
    void SendHouseRequest8a();
    void SendHouseRequest8b();
    void SendHouseRequest9(std::string_view payload);
    void SendHouseRequest10(std::string_view payload);
    void SendHouseRequest11(std::string_view payload);
    void SendHouseRequest12(std::string_view payload);
    void SendHouseRequest13();
    void SendHouseRequest15(std::string_view payload);
    void SendHouseRequest16();
    void SendHouseRequest17(std::string_view payload);
    void SendHouseRequest18(std::string_view payload);
    void SendHouseRequest19(std::string_view payload);
    void SendHouseRequest20();
    void SendHouseRequest21(std::string_view payload);
    void SendHouseRequest22(std::string_view payload);
    void SendHouseRequest23(std::string_view payload);
    void SendHomeRequest();
    void SendHouseRequest25(std::string_view payload);
    void SendHouseRequest26(std::string_view payload);
    void SendHouseRequest27(std::string_view payload);
    void SendHouseRequest28();
    void SendHouseRequest29();
    void SendHouseRequest30(std::string_view payload);
    void SendHouseRequest31(std::string_view payload);
    void SendHouseRequest32(std::string_view payload);
    void SendHouseRequest33();
    void SendHouseRequest34();
    void SendHouseRequest35();
    void SendHouseRequest36();

    // ---- service requests: 158/37..89 (msgsender_service158.cpp) ----
    void SendServiceRequest39(uint8_t value) { SendServiceAnswer39(value); }
    // 158/55 is SendServiceRequest55 above.
    void SendLogisticsAuthorise(uint8_t mode, std::string_view payload);  // 1 add, 2 remove
    // 70 alone (refused with its notice while entry is refused); 71 with the payload.
    void SendHeadquartersEntry(uint8_t subCode, std::string_view payload);
    void SendServiceCommand(uint8_t subCode, std::string_view payload);  // 86, 87
    void SendServiceRequest37();
    void SendCancelPorter();
    void SendServiceAnswer39(uint8_t value);
    void SendLogisticsCommand40();
    void SendLogisticsTrade41(std::string_view payload);
    void SendLogisticsCommand42();
    void SendLogisticsCommand44();
    void SendServiceRequest45(std::string_view payload);
    void SendLogisticsTrade46(std::string_view payload);
    void SendLogisticsCommand47();
    void SendServiceRequest48(std::string_view payload);
    void SendServiceRequest49(std::string_view payload);
    void SendServiceRequest50();
    void SendServiceRequest51(uint8_t value);
    void SendServiceRequest52();
    void SendServiceRequest53();
    void SendServiceRequest54(uint8_t value);
    void SendServiceRequest56();
    void SendServiceRequest57();
    void SendServiceRequest59(std::string_view payload);
    void SendServiceRequest60(std::string_view payload);
    void SendServiceRequest61();
    void SendWishText(std::string_view payload);
    void SendWishLantern(std::string_view payload);
    void SendServiceRequest64();
    void SendJewelBoxRequest65(std::string_view payload);
    void SendJewelBoxRequest66(std::string_view payload);
    void SendServiceRequest67(std::string_view payload);
    void SendServiceRequest69(std::string_view payload);
    void SendServiceRequest72();
    void SendServiceRequest73(std::string_view payload);
    void SendServiceRequest74(std::string_view payload);
    void SendCrystalRefine77();
    void SendCrystalRefine78(std::string_view payload);
    void SendServiceRequest79(std::string_view payload);
    void SendServiceRequest80(std::string_view payload);
    void SendServiceRequest81(std::string_view payload);
    void SendServiceRequest82(std::string_view payload);
    void SendServiceRequest83(std::string_view payload);
    void SendServiceRequest84(std::string_view payload);
    void SendServiceRequest85(std::string_view payload);
    void SendServiceRequest88(std::string_view payload);
    void SendServiceRequest89(std::string_view payload);

    // ---- lotteries: 162 (msgsender_lottery.cpp) ----
    // An answer other than 1 and 2 leaves the answer byte out.
    void SendColourBallTradeAnswer(int32_t playerId, uint8_t answer);
    void SendColourBallStep(uint8_t subCode);  // 7, 8, 9
    void RequestLottoResults(int32_t a, int32_t b);
    void SendColourBallRequest();
    void SendLottoWordExchange(std::string_view payload);
    void SendChosenLottoWord(uint8_t value);
    void SendColourBallOffer(std::string_view payload);
    void SendColourBallMoney(int32_t value);
    void SendLottoSelfPick(std::string_view payload);
    void SendLottoComputerPicks(int32_t value);
    void SendLottoFullWheel(std::string_view payload);
    void SendLottoSmartWheel(std::string_view payload);
    void SendLottoTwoGroups(std::string_view payload);
    void RequestLottoPurchases(int32_t value);
    void RequestLottoPrizeInfo(int32_t value);

    // ---- single-purpose requests (msgsender_single.cpp) ----
    // 116, 127 (the byte) and 199/4 are SendDataChecksums, SendYesNoCommand and SendStageRequest199 above.
    // The first `count` values of the array, 16-bit each; refused when count exceeds the array.
    void SendMonsterContact130(size_t count, const std::vector<int32_t>& values);
    void SendMonsterContact131(size_t count, const std::vector<int32_t>& values);
    void SendFlowerToPlayer(int32_t flowerItem, int32_t valueA, uint8_t byteB, int32_t targetId);
    void SendRescueListChoice(int32_t playerIndex, int32_t value);
    // The mode byte goes only when it is 1, 2 or 3.
    void SendAppearanceChange(uint8_t a, uint8_t b, uint8_t mode);
    void SendLearnPointCommand(uint8_t subCode, std::string_view payload);
    // The caller's whole message; refused when empty.
    void SendRawMessage(std::string_view message);
    void SendWorldMapOpen();
    void SendYesNoText(std::string_view payload);
    void SendRescuePlayer(int32_t value);
    void SendRescueConfirm(int32_t value);
    void SendMailListRequest(std::string_view payload);
    void SendMailBoxCommand(uint8_t value);
    void SendMailRequest(uint8_t value);

    // ---- list-window requests of type 49 (msgsender_lists.cpp) ----
    // Takes items out of a storage box of a kind 0..2: one item, or an amount.
    void SendStorageBoxTakeOne(uint8_t boxKind, const StoredItem& item);
    void SendStorageBoxTake(uint8_t boxKind, const StoredItem& item, uint16_t amount);
    // The anti-addiction time played and the offline study time left.
    void SendPlayTimeQuery();
    void SendOfflineStudyQuery();
    // The player keeps the character whose deletion is scheduled.
    void SendCancelRoleDeletion();
    // The battle's peace button: the next stance of the own character (0, 1 or 2).
    void SendPeaceStance(uint8_t stance);

private:
    static void QueueFixed(std::initializer_list<uint8_t> lead, std::string_view tail = {});
    // A payload whose first byte is the sub-code; refused when empty.
    static void QueueLedBy(uint8_t type, std::string_view payload);
    static std::string ByteOf(uint8_t value) { return std::string(1, static_cast<char>(value)); }
    static bool WordFits(int32_t value, std::string_view what);
    static bool NotNegative(int32_t value, std::string_view what);
public:

    // A refused request: nothing is queued and one line goes to the error log.
    static void Refuse(std::string_view what);

private:
    static void Queue(std::string message);
    OwnPlace Own() const { return ownPlace ? ownPlace() : OwnPlace{}; }
    // The message window's notice line, colour 0.
    static void Notice(const std::string& text);
    // The race course's point test after a move on the race map.
    void RaceStep(const OwnPlace& own, uint16_t toX, uint16_t toY);
    void QueueGm(uint32_t target, uint8_t command, std::string fields, GmCommandRecord record);
    void WriteJailLog(int32_t targetId, int32_t days);
};
