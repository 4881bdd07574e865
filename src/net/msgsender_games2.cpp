// Message 152: table games, skill mini-games, the board-game hall, world objects, item use and quizzes
// through one multiplexed builder, and the requests whose fields the sender lays out itself.
#include <array>
#include <string>
#include <utility>

#include "net/catch_rule.h"
#include "net/msgsender.h"
#include "net/wire_keys.h"

namespace {
// The sub-codes the multiplexed 152 builder takes, as closed ranges.
constexpr std::array<std::pair<uint8_t, uint8_t>, 6> GameCommandRanges{{
    {2, 6}, {8, 12}, {14, 29}, {90, 163}, {171, 175}, {177, 193}}};
// 4, 5 and 6 never carry a payload.
constexpr bool GameCommandDropsPayload(uint8_t subCode) { return subCode >= 4 && subCode <= 6; }

// Writes one length byte and then the text, so "abc" becomes 3, 'a', 'b', 'c'. The cast keeps just
// the low eight bits of the size, so the caller must have refused texts above 255 bytes first, as
// SendPasswordConfirm does.
void GamesAddShort(std::string& m, std::string_view text) {
    m.push_back(static_cast<char>(text.size()));
    m.append(text);
}
}  // namespace

// Both ends of a range count as inside: 12 and 14 are taken, while 13 falls in the gap and is
// refused. Sub-codes such as 13, 60, 170 and 176 lie outside the table and go out through their
// own methods below.
bool Tzor_MsgSender::GameCommandAccepts(uint8_t subCode) {
    for (const auto& [low, high] : GameCommandRanges)
        if (subCode >= low && subCode <= high) return true;
    return false;
}

// An unlisted sub-code is refused before anything is queued. For 4, 5 and 6 a payload passed by
// the caller is dropped without a refusal, so those messages keep the same length whatever the
// caller hands over.
void Tzor_MsgSender::SendGameCommand(uint8_t subCode, std::string_view payload) {
    if (!GameCommandAccepts(subCode)) return Refuse("152: sub-code " + std::to_string(subCode) + " not taken");
    QueueFixed({152, subCode}, GameCommandDropsPayload(subCode) ? std::string_view{} : payload);
}

// The name field has a fixed width of eight bytes: "ab" goes out as "ab" and six spaces. Longer
// names are refused, because resize would otherwise cut them. With the 4-byte id and the 2-byte
// kind, 14 bytes follow the sub-code.
void Tzor_MsgSender::SendSkyLantern(int32_t targetId, int32_t kind, std::string_view name) {
    if (name.size() > 8) return Refuse("152/1: name above 8 bytes");
    // Both tests must stand before the unsigned casts below, which would turn an id of -1 into
    // 0xFFFFFFFF.
    if (!NotNegative(targetId, "152/1") || !WordFits(kind, "152/1")) return;
    std::string padded(name);
    padded.resize(8, ' ');
    QueueFixed({152, 1}, PackDWord(static_cast<uint32_t>(targetId)) + PackWord(static_cast<uint16_t>(kind)) + padded);
}

void Tzor_MsgSender::SendPasswordConfirm(std::string_view first, std::string_view second) {
    // The texts are secrets: the refusal names only the field.
    if (first.size() > 255 || second.size() > 255) return Refuse("152/13: text above 255 bytes");
    std::string m{char(152), char(13)};
    GamesAddShort(m, first);
    GamesAddShort(m, second);
    Queue(std::move(m));
}

// Action 41 goes out bare and 43 to 53 carry the payload; 42 and the rest are refused. The byte 3
// between action and table is constant. A payload given with 41 is dropped, not refused.
void Tzor_MsgSender::SendMahjongCommand(uint8_t action, uint8_t table, std::string_view payload) {
    const bool withPayload = action >= 43 && action <= 53;
    if (action != 41 && !withPayload) return Refuse("152: mahjong action " + std::to_string(action) + " not taken");
    QueueFixed({152, action, 3, table}, withPayload ? payload : std::string_view{});
}

// Every field is a single byte by its parameter type, so no range test is needed to pack it. The
// board rules are not checked here.
void Tzor_MsgSender::SendGoMove(uint8_t table, uint8_t seat, uint8_t colour, uint8_t row, uint8_t column) {
    QueueFixed({152, 80, table, seat, colour, row, column});
}
void Tzor_MsgSender::SendGoSignal(uint8_t table, uint8_t seat) { QueueFixed({152, 81, table, seat}); }
void Tzor_MsgSender::SendGoTimeOut(uint8_t table, uint8_t seat, uint8_t code, uint8_t code2) {
    QueueFixed({152, 82, table, seat, code, code2});
}
void Tzor_MsgSender::SendGoAnswer(uint8_t table, uint8_t answer) { QueueFixed({152, 83, table, answer}); }
// Has the same field order as SendGoMove; just the sub-code, 110 against 80, tells the two boards
// apart. SendGoBangWin repeats this order and adds one more byte at the end.
void Tzor_MsgSender::SendGoBangMove(uint8_t table, uint8_t seat, uint8_t colour, uint8_t row, uint8_t column) {
    QueueFixed({152, 110, table, seat, colour, row, column});
}
void Tzor_MsgSender::SendGoBangTimeOut(uint8_t table, uint8_t seat, uint8_t code, uint8_t code2) {
    QueueFixed({152, 111, table, seat, code, code2});
}
void Tzor_MsgSender::SendGoBangAnswer(uint8_t table, uint8_t answer) { QueueFixed({152, 112, table, answer}); }
void Tzor_MsgSender::SendGoBangWin(uint8_t table, uint8_t seat, uint8_t colour, uint8_t row, uint8_t column,
                                   uint8_t lineCode) {
    QueueFixed({152, 113, table, seat, colour, row, column, lineCode});
}

// The score must fit 16 bits before it is cast, since DisguiseCatchScore works on the narrowed
// value.
void Tzor_MsgSender::SendCatchManResult(int32_t score) {
    if (!WordFits(score, "152/163")) return;
    // Without the reader hook both role values count as 0, and the message is still built.
    const auto values = Reads().catchManRoleValues ? Reads().catchManRoleValues() : std::pair<int32_t, int32_t>{};
    const CatchManWire w =
        DisguiseCatchScore(static_cast<uint16_t>(score), values.first, values.second, TheWireTables().catchManMask);
    // The check byte goes first, then the disguised score as a word, three bytes in all. This
    // passes through SendGameCommand, so 163 must stay inside the table's range 90 to 163 or the
    // result would be refused.
    SendGameCommand(163, ByteOf(w.check) + PackWord(w.disguised));
}

void Tzor_MsgSender::SendGameItemRequest(std::string_view payload) { QueueFixed({152, 150}, payload); }
void Tzor_MsgSender::SendChildItemRequest(std::string_view payload) { QueueFixed({152, 176}, payload); }
// The sub-codes 60 to 66 lie outside GameCommandRanges, so these methods queue directly; sent
// through SendGameCommand they would be refused.
void Tzor_MsgSender::SendChessCommand60(std::string_view payload) { QueueFixed({152, 60}, payload); }
void Tzor_MsgSender::SendChessCommand61(std::string_view payload) { QueueFixed({152, 61}, payload); }
void Tzor_MsgSender::SendChessCommand62(std::string_view payload) { QueueFixed({152, 62}, payload); }
void Tzor_MsgSender::SendChessCommand63(std::string_view payload) { QueueFixed({152, 63}, payload); }
void Tzor_MsgSender::SendChessCommand65(std::string_view payload) { QueueFixed({152, 65}, payload); }
void Tzor_MsgSender::SendChessCommand66(std::string_view payload) { QueueFixed({152, 66}, payload); }
void Tzor_MsgSender::SendMartialStudyRequest(std::string_view payload) { QueueFixed({152, 170}, payload); }
