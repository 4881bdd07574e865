/*
 * Turns client actions into wire messages: a sender writes a type byte and its fields in a fixed
 * order, and Queue hands the finished bytes to the transport. Where a message has a check byte, it
 * is computed from the bytes written before it, so the order of the Add calls is part of the
 * format. Some state lasts between calls: the last walk target suppresses repeated moves, the last
 * own place gives the distance walked, and the sequence value, move counter and thirty-minute mark
 * shape later messages. On RaceMap a move also leads into RaceStep, which reports course points
 * and advances the race.
 */
#include "net/msgsender.h"

#include <cmath>

#include "net/netcommon.h"
#include "net/wire_keys.h"
#include "net/zor_comm.h"
#include "base/frametick.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "base/program.h"
#include "base/random.h"

namespace {
// A message whose last field is a text that runs to its end.
std::string WithText(std::string head, std::string_view text) {
    head.append(text);
    return head;
}
}  // namespace

// Gives one count byte, then the entries' raw bytes back to back. An empty list still gives the
// single byte 0, so a chat text always has a block in front of it. More than 255 links throw
// because the count has only one byte.
std::string ItemLinkBlock(const ItemLinks& links) {
    if (links.size() > 255) throw RangeError("too many item links");
    std::string block(1, static_cast<char>(links.size()));
    for (const ItemLinkEntry& e : links) block.append(reinterpret_cast<const char*>(e.data()), e.size());
    return block;
}

Tzor_MsgSender::Tzor_MsgSender(uint32_t frameTick) : thirtyMinuteMark(frameTick) {}

// Gives the value that scene changes and item uses carry. Each call uses up a value, so call it
// once per message and only when the message will be sent. It looks the transport up with find, so
// it also works while there is none.
uint32_t Tzor_MsgSender::NextSequence() {
    const Tzor_Commute* commute = find<Tzor_Commute>();
    if (commute && commute->OnSecondLink()) {
        // On the second link every message carries 1; the stored value is set as well, so it
        // agrees with what was sent.
        sequence = 1;
        return 1;
    }
    // The step is one plus a random draw, so consecutive values differ even when the draw is 0.
    sequence += 1 + ClientRandom(5);
    return sequence;
}

// No 16-bit target equals -1, so the next SendMove or SendWalkTo goes out even for the place last
// walked to. SendMove also takes the pair as having no earlier walk and reports distance 0.
void Tzor_MsgSender::ResetWalkTarget() {
    lastWalkX = -1;
    lastWalkY = -1;
}

// Mind the parameter order: y comes before x, and bottom before right. All four edges count as
// inside. The 64-bit parameters let callers add margins to 32-bit positions without overflow.
bool Tzor_MsgSender::IsInBox(int64_t left, int64_t top, int64_t y, int64_t x, int64_t bottom, int64_t right) {
    return left <= x && x <= right && top <= y && y <= bottom;
}

// The leading :: picks the free function; without it the member would call itself without end.
std::string Tzor_MsgSender::PackWord(uint16_t value) { return ::PackWord(value); }
std::string Tzor_MsgSender::PackDWord(uint32_t value) { return ::PackDWord(value); }

// Covers exactly the bytes passed in. Callers pass the writer's text so far, so a field added
// before the call is covered and one added after it is not. It needs the transport, whose check
// values it uses.
uint8_t Tzor_MsgSender::CheckByte(std::string_view messageSoFar) {
    return the<Tzor_Commute>().CheckValues().CheckByte(messageSoFar);
}

// Clears the numbering and distance state kept for the old link. The last walk target and the
// thirty-minute mark stay as they are.
void Tzor_MsgSender::ResetForHandOver() {
    sequence = 0;
    serverValue = 0;
    lastOwnX = 0;
    lastOwnY = 0;
    moveCounter = 0;
}

void Tzor_MsgSender::Queue(std::string message) { the<Tzor_Commute>().QueueMessage(std::move(message)); }

// ---- login and account ----

void Tzor_MsgSender::SendLogin(std::string_view account, std::string_view password, std::string_view clientVersion) {
    TNetCommon_Write w;
    w.AddByteValue(1);
    w.AddByteValue(0);
    w.AddString(StripBlanksLower(account));
    w.AddString(StripBlanksLower(password));
    w.AddString(StripBlanksLower(clientVersion));
    Queue(w.GetText());
}

void Tzor_MsgSender::SendChangePassword(std::string_view account, std::string_view oldPassword,
                                        std::string_view newPassword) {
    TNetCommon_Write w;
    w.AddByteValue(20);
    w.AddString(StripBlanksLower(account));
    w.AddString(StripBlanksLower(oldPassword));
    w.AddString(StripBlanksLower(newPassword));
    Queue(w.GetText());
}

void Tzor_MsgSender::SendDeleteRole(std::string_view password, std::string_view secondPassword) {
    // The first password's length goes into one byte and the second password has none, running to
    // the end of the message. A longer first password would make the receiver split the two at the
    // wrong place.
    if (password.size() > 255) throw RangeError("password too long");
    std::string m{char(51), char(1), static_cast<char>(password.size())};
    m.append(password);
    m.append(secondPassword);
    Queue(std::move(m));
}

void Tzor_MsgSender::SendSetSecondPassword(std::string_view first, std::string_view second) {
    TNetCommon_Write w;
    w.AddByteValue(88);
    w.AddString(StripBlanksLower(first));
    w.AddString(StripBlanksLower(second));
    Queue(w.GetText());
}

void Tzor_MsgSender::SendSelectRole(uint8_t slot, std::string_view text) {
    Queue(WithText({char(25), static_cast<char>(slot)}, text));
}

void Tzor_MsgSender::SendRoleName(uint8_t slot, std::string_view name) {
    Queue(WithText({char(32), static_cast<char>(slot)}, name));
}

void Tzor_MsgSender::SendReferrerId(int32_t referrerId, int32_t value) {
    // The field carries value + 5, and signed overflow is undefined, so the limit is tested by
    // subtraction: 2147483642 still passes and is sent as 2147483647.
    if (value > INT32_MAX - 5) throw IntOverflowError();
    TNetCommon_Write w;
    w.AddByteValue(121);
    w.AddDWord(referrerId);
    w.AddDWord(value + 5);
    Queue(w.GetText());
}

void Tzor_MsgSender::SendPendingConfirm(int32_t keptId) {
    TNetCommon_Write w;
    w.AddByteValue(26);
    w.AddDWord(keptId);
    Queue(w.GetText());
}

void Tzor_MsgSender::SendQuit() { Queue(std::string(1, char(5))); }

void Tzor_MsgSender::SendLocalAddress() {
    // Uses the chat line's type 2 with 255 in the channel's place, and without an item link block
    // before the text.
    Queue(WithText({char(2), char(255)}, the<Tzor_Commute>().GetLocalAddress()));
}

// ---- chat and chat options ----

void Tzor_MsgSender::SendChatLine(uint8_t channel, const ItemLinks& links, std::string_view text) {
    Queue(WithText(std::string{char(2), static_cast<char>(channel)} + ItemLinkBlock(links), text));
}

void Tzor_MsgSender::SendWhisper(int32_t targetId, const ItemLinks& links, std::string_view text) {
    TNetCommon_Write w;
    w.AddByteValue(3);
    w.AddDWord(targetId);
    Queue(WithText(w.GetText() + ItemLinkBlock(links), text));
}

void Tzor_MsgSender::SendLocalTalk(const ItemLinks& links, std::string_view text) {
    Queue(WithText(char(4) + ItemLinkBlock(links), text));
}

void Tzor_MsgSender::SendChannelSwitches(std::string_view switches) { Queue(WithText({char(42)}, switches)); }
void Tzor_MsgSender::SendSpecialOptions(std::string_view switches) { Queue(WithText({char(36)}, switches)); }
void Tzor_MsgSender::SendNickname(std::string_view nickname) { Queue(WithText({char(19)}, nickname)); }

// Only shows a line on this client; nothing is queued.
void Tzor_MsgSender::ShowPointsNotice(int32_t remainingPoints) {
    // A system line: from nobody, its item links checked as every system line's are.
    notices::ChatLine("系统讯息: 剩下点数:"_gbk + std::to_string(remainingPoints) + "    可玩期限：永久免费"_gbk, 12, -1, 1);
}

void Tzor_MsgSender::Notice(const std::string& text) { notices::Notice(text, 0); }

// ---- movement and scenes ----

namespace {
// A position or value the caller holds as 32 bits, for a 16-bit field.
uint16_t Word(int32_t v) {
    // Throws instead of cutting the value down: 65536 would otherwise become 0 and name a quite
    // different place.
    if (v < 0 || v > 0xFFFF) throw RangeError("value does not fit 16 bits");
    return static_cast<uint16_t>(v);
}

std::string Head(uint8_t type, uint8_t sub) { return {static_cast<char>(type), static_cast<char>(sub)}; }

// The marker a race-course point shows; the own character reaches it within 80 pixels to either side and
// 60 above or below.
struct MarkerSize {
    int32_t w, h;
};
constexpr MarkerSize FinishMarker{162, 95};
constexpr MarkerSize CheckpointMarker{102, 68};
constexpr int32_t ReachX = 80, ReachY = 60;
}  // namespace

// Reports a walk from one place to another, with the distance the own character has covered since
// the last report. That distance comes from Own(), not from the arguments, so the stored own place
// must be updated only after it is computed.
void Tzor_MsgSender::SendMove(uint16_t fromX, uint16_t fromY, uint16_t toX, uint16_t toY) {
    // A repeated target returns before any state changes, so it neither counts as a move nor
    // shifts the place the next distance starts from.
    if (toX == lastWalkX && toY == lastWalkY) return;
    const OwnPlace own = Own();
    uint16_t distance = 0;
    if (!(lastWalkX == -1 && lastWalkY == -1)) {
        const double dx = double(own.x) - double(lastOwnX);
        const double dy = double(own.y) - double(lastOwnY);
        const double d = std::floor(std::sqrt(dx * dx + dy * dy));
        // The distance is rounded down: from (100, 100) to (103, 104) gives 5, and to (101, 101)
        // gives 1. A distance the 16-bit field cannot hold is sent as 20000, since converting an
        // out-of-range double would be undefined.
        distance = (std::isfinite(d) && d <= 65535.0) ? static_cast<uint16_t>(d) : 20000;
    }
    lastOwnX = own.x;
    lastOwnY = own.y;
    lastWalkX = toX;
    lastWalkY = toY;

    TNetCommon_Write w;
    w.AddByteValue(6);
    w.AddWord(fromX);
    w.AddWord(fromY);
    w.AddWord(toX);
    w.AddWord(toY);
    w.AddWord(distance);
    w.AddByte(CheckByte(w.Text()));
    // The counter runs 1, 2, 3 and at 4 goes back to 0, so every fourth move gets a trailing byte
    // 2. It is added after the check byte and so is not covered by it.
    if (++moveCounter >= 4) {
        moveCounter = 0;
        w.AddByte(2);
    }
    // On RaceMap the type 6 message is not queued; 155/45 goes out in its place, without distance
    // or check byte.
    if (own.map != RaceMap) {
        Queue(w.GetText());
        return;
    }
    TNetCommon_Write race;
    race.AddByteValue(155);
    race.AddByteValue(45);
    race.AddWord(fromX);
    race.AddWord(fromY);
    race.AddWord(toX);
    race.AddWord(toY);
    Queue(race.GetText());
    RaceStep(own, toX, toY);
}

// Tests whether the own character stands at the next point of its course and, if so, reports the
// point and updates the race state through the pointer from ownRace. Unset callbacks, no race or
// no such point end it quietly.
void Tzor_MsgSender::RaceStep(const OwnPlace& own, uint16_t toX, uint16_t toY) {
    RaceState* race = ownRace ? ownRace() : nullptr;
    // After point 75 is passed nextPoint becomes 76, and this test then stops further reports.
    if (!race || race->course < 1 || race->course > 4 || race->nextPoint < 1 || race->nextPoint > 75) return;
    const std::optional<RacePoint> point = racePoint ? racePoint(race->course, race->nextPoint) : std::nullopt;
    if (!point || point->kind > 12) return;
    const MarkerSize m = point->kind == 0 ? FinishMarker : CheckpointMarker;
    // The box is the marker widened by the reach on each side. A finish marker at (1000, 500)
    // gives x from 920 to 1242 and y from 440 to 655; a checkpoint there ends at 1182 and 628.
    const int64_t left = int64_t(point->x) - ReachX, right = int64_t(point->x) + m.w + ReachX;
    const int64_t top = int64_t(point->y) - ReachY, bottom = int64_t(point->y) + m.h + ReachY;
    if (!IsInBox(left, top, own.y, own.x, bottom, right)) return;
    // Reaching the finish clears racing, so walking on inside its box does not report the finish
    // again.
    if (point->kind == 0 && !race->racing) return;

    TNetCommon_Write from;
    from.AddByteValue(155);
    from.AddByteValue(45);
    from.AddWord(Word(own.x));
    from.AddWord(Word(own.y));
    from.AddWord(toX);
    from.AddWord(toY);
    Queue(from.GetText());
    if (point->kind == 0) {
        Queue(Head(155, 43));
        race->racing = false;
        Notice("已到达终点"_gbk);
    } else {
        // The point just reached is sent, so nextPoint may only be raised after this line.
        Queue(Head(155, 44) + PackWord(race->nextPoint));
        Notice("请前往下一点"_gbk);
        ++race->nextPoint;
    }
}

void Tzor_MsgSender::SendWalkTo(uint16_t x, uint16_t y, uint8_t direction) {
    // This test comes before CancelRoute, so repeating the last target leaves a running route
    // alone.
    if (x == lastWalkX && y == lastWalkY) return;
    CancelRoute();
    // The target also becomes the last own place, so the next SendMove measures its distance from
    // here.
    lastWalkX = lastOwnX = x;
    lastWalkY = lastOwnY = y;
    TNetCommon_Write w;
    w.AddByteValue(7);
    w.AddByteValue(1);
    w.AddWord(x);
    w.AddWord(y);
    w.AddByte(direction);
    w.AddByte(CheckByte(w.Text()));
    Queue(w.GetText());
}

void Tzor_MsgSender::SendGroupWalk(uint16_t x, uint16_t y, uint8_t direction,
                                   const std::vector<GroupMember>& members) {
    // No member count is written; the id, x and y records simply run to the end of the message.
    // Unlike SendWalkTo, this leaves the last walk target untouched and does not drop a repeated
    // one.
    if (members.size() > 6) throw RangeError("walking group of more than 6");
    TNetCommon_Write w;
    w.AddByteValue(7);
    w.AddByteValue(2);
    w.AddWord(x);
    w.AddWord(y);
    w.AddByte(direction);
    for (const GroupMember& m : members) {
        w.AddDWord(m.id);
        w.AddWord(m.x);
        w.AddWord(m.y);
    }
    Queue(w.GetText());
}

void Tzor_MsgSender::SendSceneChange(uint16_t mapId, uint16_t x, uint16_t y, uint8_t direction) {
    TNetCommon_Write w;
    w.AddByteValue(8);
    w.AddLongWord(NextSequence());
    w.AddWord(mapId);
    w.AddWord(x);
    w.AddWord(y);
    w.AddByte(direction);
    w.AddByte(CheckByte(w.Text()));
    // Once more than ThirtyMinutesMs has passed since the mark, the message gets a trailing byte 1
    // and the mark moves to now. The mark starts at the constructor's frameTick, so the first one
    // cannot come earlier than that span. The byte follows the check byte and is not covered.
    if (FrameTick - thirtyMinuteMark > ThirtyMinutesMs) {
        thirtyMinuteMark = FrameTick;
        w.AddByte(1);
    }
    Queue(w.GetText());
}

void Tzor_MsgSender::SendSceneReentry(uint16_t mapId, uint16_t x, uint16_t y, uint8_t direction) {
    TNetCommon_Write w;
    w.AddByteValue(93);
    w.AddWord(mapId);
    w.AddWord(x);
    w.AddWord(y);
    w.AddByte(direction);
    // Here the sequence value comes after the position fields, whereas SendSceneChange puts it
    // right after the type byte. In both messages the check byte covers it.
    w.AddLongWord(NextSequence());
    w.AddByte(CheckByte(w.Text()));
    Queue(w.GetText());
}

void Tzor_MsgSender::SendSceneState(uint8_t state) { Queue(Head(18, state)); }

void Tzor_MsgSender::SendOptionByte(uint8_t value) { Queue(Head(36, 5) + std::string(1, static_cast<char>(value))); }

// ---- items ----

void Tzor_MsgSender::SendUseItem(uint16_t itemNumber, uint16_t itemValue, uint8_t bagPosition, uint8_t useKind,
                                 int32_t targetId) {
    // Checked first, so a rejected call does not use up a sequence value.
    if (targetId < 0) throw RangeError("negative target");
    TNetCommon_Write w;
    w.AddByteValue(11);
    w.AddWord(itemNumber);
    w.AddWord(itemValue);
    w.AddByte(bagPosition);
    w.AddByte(useKind);
    w.AddLongWord(NextSequence());
    w.AddByte(CheckByte(w.Text()));
    // The target follows the check byte, which therefore does not cover it; moving it up would
    // change the check byte's value.
    w.AddDWord(targetId);
    Queue(w.GetText());
}

void Tzor_MsgSender::SendDropItem(uint16_t itemNumber, uint16_t itemValue, uint8_t slotByte5, uint16_t position1,
                                  uint16_t position2) {
    TNetCommon_Write w;
    w.AddByteValue(13);
    w.AddWord(itemNumber);
    w.AddWord(itemValue);
    w.AddByte(slotByte5);
    w.AddWord(position1);
    w.AddWord(position2);
    Queue(w.GetText());
}

// Shares type 13 with SendDropItem, but its body is one text in place of the binary fields.
void Tzor_MsgSender::SendDropText(std::string_view itemList) { Queue(WithText({char(13)}, itemList)); }

void Tzor_MsgSender::SendPickUpItem(uint16_t itemNumber, uint16_t itemValue, uint8_t groundByte,
                                    uint16_t position1, uint16_t position2) {
    TNetCommon_Write w;
    w.AddByteValue(15);
    w.AddWord(itemNumber);
    w.AddWord(itemValue);
    w.AddByte(groundByte);
    w.AddWord(position1);
    w.AddWord(position2);
    w.AddByte(CheckByte(w.Text()));
    Queue(w.GetText());
}

void Tzor_MsgSender::SendEquipItem(uint8_t slot, uint16_t itemNumber, uint16_t itemValue, uint8_t slotByte5) {
    TNetCommon_Write w;
    w.AddByteValue(21);
    w.AddByte(slot);
    w.AddWord(itemNumber);
    w.AddWord(itemValue);
    w.AddByte(slotByte5);
    Queue(w.GetText());
}

void Tzor_MsgSender::SendUnequipItem(uint8_t slot) { Queue(Head(22, slot)); }

// ---- actions and teams ----

void Tzor_MsgSender::SendActionToScreen(int32_t targetId, uint8_t action, const std::vector<int32_t>& onScreen) {
    // The ids run to the end without a count, so this limit is not set by a field's width, unlike
    // the 255 in SendIdList. An empty list sends just the target and the action.
    if (onScreen.size() > 256) throw RangeError("more than 256 characters on screen");
    TNetCommon_Write w;
    w.AddByteValue(17);
    w.AddDWord(targetId);
    w.AddByte(action);
    for (int32_t id : onScreen) w.AddDWord(id);
    Queue(w.GetText());
}

void Tzor_MsgSender::SendTeamName(std::string_view name) { Queue(WithText({char(38)}, name)); }
void Tzor_MsgSender::SendTeamLeave() { Queue(std::string(1, char(39))); }
void Tzor_MsgSender::SendDiceTableLeave() { Queue(std::string(1, char(41))); }
void Tzor_MsgSender::SendLeaveTeam() { Queue(std::string(1, char(41))); }

void Tzor_MsgSender::SendTeamMemberCommand(int32_t memberId) {
    TNetCommon_Write w;
    w.AddByteValue(40);
    w.AddDWord(memberId);
    Queue(w.GetText());
}

void Tzor_MsgSender::SendTeamInvite(int32_t invitedId) {
    TNetCommon_Write w;
    w.AddByteValue(44);
    w.AddDWord(invitedId);
    Queue(w.GetText());
}

void Tzor_MsgSender::SendTeamInviteAnswer(uint8_t answer, int32_t inviterId) {
    TNetCommon_Write w;
    w.AddByteValue(45);
    w.AddByte(answer);
    w.AddDWord(inviterId);
    Queue(w.GetText());
}

// ---- login-path and panel requests ----

void Tzor_MsgSender::SendClientProof() {
    // The two fixed values are drawn from the shared wire key, so a server that shares it can check them
    // without the key itself ever travelling; the byte is the connection's check byte over what precedes it.
    const WireTables& tables = TheWireTables();
    TNetCommon_Write w;
    w.AddByteValue(24);
    w.AddLongWord(tables.proofFirst);
    w.AddByte(CheckByte(w.Text()));
    // This value and runningMarker come after the check byte, so only the type byte and the first
    // value enter it.
    w.AddLongWord(tables.proofSecond);
    w.AddLongWord(runningMarker);
    Queue(w.GetText());
}

void Tzor_MsgSender::SendIdList(const std::vector<int32_t>& ids) {
    // The count travels in one byte: 256 ids would be announced as 0. An empty list is sent as a
    // count of 0.
    if (ids.size() > 255) throw RangeError("more than 255 ids");
    TNetCommon_Write w;
    w.AddByteValue(109);
    w.AddByte(static_cast<uint8_t>(ids.size()));
    for (int32_t id : ids) w.AddDWord(id);
    Queue(w.GetText());
}

void Tzor_MsgSender::SendDataChecksums(uint8_t kind, std::string_view report) {
    Queue(WithText(std::string{char(116), static_cast<char>(kind)}, report));
}

void Tzor_MsgSender::SendYesNoCommand(uint8_t value) { Queue(Head(127, value)); }

// The payload has no length of its own and is passed on unchanged after the bytes 199 and 4, so it
// has to stay the last field.
void Tzor_MsgSender::SendStageRequest199(std::string_view payload) { Queue(WithText(Head(199, 4), payload)); }

void Tzor_MsgSender::SendPetRequest21(int32_t playerId) {
    TNetCommon_Write w;
    w.AddByteValue(151);
    w.AddByte(21);
    w.AddDWord(playerId);
    Queue(w.GetText());
}
