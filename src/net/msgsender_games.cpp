// Fireworks, the dice tables, the number and zihua lotteries, and the skill mini-games' results.
#include <utility>

#include "net/msgsender.h"
#include "net/netcommon.h"

void Tzor_MsgSender::SendFireworkRequest(const Firework& f) {
    // The count travels in one byte, so 256 entries would be announced as 0 and the ids after it
    // misread.
    if (f.nearby.size() > 255) return Refuse("142: too many characters");
    if (f.x < 0 || f.y < 0) return Refuse("142: negative position");
    for (int32_t id : f.nearby)
        if (id < 0) return Refuse("142: negative id");
    std::string m{char(142), static_cast<char>(f.mode)};
    m += PackWord(f.item.number) + PackWord(f.item.value);
    m.push_back(static_cast<char>(f.item.uses));
    m += PackDWord(static_cast<uint32_t>(f.x)) + PackDWord(static_cast<uint32_t>(f.y));
    m.push_back(static_cast<char>(f.randomValue));
    m.push_back(static_cast<char>(f.effect));
    // Covers the fields up to the effect; the character count, the ids and the text follow it and
    // are not included.
    m.push_back(static_cast<char>(CheckByte(m)));
    m.push_back(static_cast<char>(f.nearby.size()));
    for (int32_t id : f.nearby) m += PackDWord(static_cast<uint32_t>(id));
    // The text goes without a length of its own, so it has to stay the last field.
    m += f.text;
    Queue(std::move(m));
}

void Tzor_MsgSender::SendDiceCommand(uint8_t code) {
    if (code > 2) return Refuse("125: code outside 0..2");
    Queue(std::string{char(125), static_cast<char>(code)});
}

void Tzor_MsgSender::SendDiceBets(std::string_view bets) { Queue(std::string(1, char(126)).append(bets)); }

void Tzor_MsgSender::SendTeamDiceStake(uint8_t code, int32_t stake) {
    // Message 135 is shared with SendTeamDiceCommand: codes 1 and 5 carry a four-byte stake, codes
    // 2 to 4 end after the code. Keeping the two sets apart stops a code from going out in the
    // wrong layout.
    if (code != 1 && code != 5) return Refuse("135: stake code outside 1, 5");
    if (stake <= 0) return Refuse("135: stake not above 0");
    Queue(std::string{char(135), static_cast<char>(code)} + PackDWord(static_cast<uint32_t>(stake)));
}

void Tzor_MsgSender::SendTeamDiceCommand(uint8_t code) {
    if (code < 2 || code > 4) return Refuse("135: code outside 2..4");
    Queue(std::string{char(135), static_cast<char>(code)});
}

void Tzor_MsgSender::SendNumberBet(uint8_t first, uint8_t second, uint8_t third) {
    // Only the upper limit is checked, so 0 passes, as do equal numbers.
    if (first > 31 || second > 31 || third > 31) return Refuse("132: number above 31");
    Queue(std::string{char(132), static_cast<char>(first), static_cast<char>(second), static_cast<char>(third)});
}

void Tzor_MsgSender::SendZihuaRequest() { Queue(std::string(1, char(133))); }

void Tzor_MsgSender::SendMiniGameResult(uint8_t kind, uint8_t grade) {
    // Without an inBattle callback the result is sent. During a battle it is refused before a
    // sequence value is drawn, and it is not kept for later.
    if (inBattle && inBattle()) return Refuse("110: in battle");
    std::string m(1, char(110));
    m += PackDWord(NextSequence());
    m.push_back(static_cast<char>(kind));
    m.push_back(static_cast<char>(grade));
    m.push_back(static_cast<char>(CheckByte(m)));
    Queue(std::move(m));
}
