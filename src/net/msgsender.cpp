#include "net/msgsender.h"

#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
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

std::string ItemLinkBlock(const ItemLinks& links) {
    if (links.size() > 255) throw RangeError("too many item links");
    std::string block(1, static_cast<char>(links.size()));
    for (const ItemLinkEntry& e : links) block.append(reinterpret_cast<const char*>(e.data()), e.size());
    return block;
}

Tzor_MsgSender::Tzor_MsgSender(uint32_t frameTick) : thirtyMinuteMark(frameTick) {}

uint32_t Tzor_MsgSender::NextSequence() {
    const Tzor_Commute* commute = find<Tzor_Commute>();
    if (commute && commute->OnSecondLink()) {
        sequence = 1;
        return 1;
    }
    sequence += 1 + ClientRandom(5);
    return sequence;
}

void Tzor_MsgSender::ResetWalkTarget() {
    lastWalkX = -1;
    lastWalkY = -1;
}

bool Tzor_MsgSender::IsInBox(int32_t left, int32_t top, int32_t y, int32_t x, int32_t bottom, int32_t right) {
    return left <= x && x <= right && top <= y && y <= bottom;
}

std::string Tzor_MsgSender::PackWord(uint16_t value) { return ::PackWord(value); }
std::string Tzor_MsgSender::PackDWord(uint32_t value) { return ::PackDWord(value); }

uint8_t Tzor_MsgSender::CheckByte(std::string_view messageSoFar) {
    return the<Tzor_Commute>().CheckValues().CheckByte(messageSoFar);
}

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

void Tzor_MsgSender::ShowPointsNotice(int32_t remainingPoints) {
    if (!addChatLine) return;
    addChatLine("系统讯息: 剩下点数:"_gbk + std::to_string(remainingPoints) + "    可玩期限：永久免费"_gbk, 12);
}
