#pragma once
// The practice server's ticket counter of the number lottery: its own readers of the five purchase
// requests [162][21..25] (each byte checked: length, numbers 1..49, no number twice, the zero padding,
// the two-group counts), the price at 2000 a group against the buyer's money, and the answers
// [151][31..35]. What it read is described for the log and kept for tests. Each purchase keeps the
// period it was sold in, so that a draw can count its winning groups per prize class.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct LottoPurchase {
    uint8_t kind = 0;                // 1 own pick .. 5 two groups (the wire's purchase kinds)
    std::vector<uint8_t> numbersA;   // own pick, wheel numbers, priority numbers or group one
    std::vector<uint8_t> numbersB;   // smart wheel: the usable numbers; two groups: group two
    uint16_t count = 0;              // computer picks: tickets; two groups: k
    uint64_t groups = 0;             // six-number groups the purchase stands for
    uint16_t period = 0;             // the draw period it was sold in
    std::vector<std::array<uint8_t, 6>> picks;  // computer picks: the tickets the counter drew for it
};

// The purchase in a whole message (type byte first), or nothing when any byte is out of place.
std::optional<LottoPurchase> ReadLottoPurchase(const std::string& message);

struct LottoSalesAnswer {
    std::vector<std::string> replies;  // type-151 messages
    std::string log;                   // empty: the message was not a purchase
};

// One buyer's counter: money, the groups bought this period and the tickets drawn for computer picks.
struct PracticeLottoCounter {
    static constexpr uint64_t PeriodLimit = 1000;  // computer-pick groups a period
    int64_t money = 10'000'000;
    uint16_t ownPicks = 0;
    uint16_t computerPicks = 0;
    uint32_t nextPickSeed = 1;
    std::vector<LottoPurchase> bought;  // every purchase taken, in order
    std::vector<std::string> received;  // every purchase message read, whole, taken or not
    bool salesOpen = true;
    uint16_t period = 1;  // the period on sale when the buyer last came
    std::string name;     // the buyer's character name, for the head-prize winners list
};

LottoSalesAnswer AnswerLottoPurchase(PracticeLottoCounter& counter, const std::string& message);
// The counter of a character on this server (made on first use), and all of them by character.
PracticeLottoCounter& PracticeLottoCounterOf(int32_t characterId);
std::map<int32_t, PracticeLottoCounter>& PracticeLottoCounters();
// The buyer comes while `period` is on sale: a new period starts its own-pick and computer-pick counts at 0.
void OpenLottoPeriod(PracticeLottoCounter& counter, uint16_t period);

// Winning groups per prize class in the wire's order: [3] three of the six drawn numbers (common prize),
// [4] four, [5] five without the special number (third), [6] all six (head), [7] five and the special
// number (second); [0..2] stay 0.
using PracticeLottoWins = std::array<uint32_t, 8>;
// The winning groups of every six-number group a purchase stands for, against a draw (six numbers, then
// the special number). The wheels are counted by combination, without listing their groups.
PracticeLottoWins CountLottoPrizes(const LottoPurchase& purchase, const std::array<uint8_t, 7>& draw);
