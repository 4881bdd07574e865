#pragma once
// The practice server's ticket counter of the number lottery: its own readers of the five purchase
// requests [162][21..25] (each byte checked: length, numbers 1..49, no number twice, the zero padding,
// the two-group counts), the price at 2000 a group against the buyer's money, and the answers
// [151][31..35]. What it read is described for the log and kept for tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LottoPurchase {
    uint8_t kind = 0;                // 1 own pick .. 5 two groups (the wire's purchase kinds)
    std::vector<uint8_t> numbersA;   // own pick, wheel numbers, priority numbers or group one
    std::vector<uint8_t> numbersB;   // smart wheel: the usable numbers; two groups: group two
    uint16_t count = 0;              // computer picks: tickets; two groups: k
    uint64_t groups = 0;             // six-number groups the purchase stands for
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
};

LottoSalesAnswer AnswerLottoPurchase(PracticeLottoCounter& counter, const std::string& message);
// The counter of a character on this server (made on first use).
PracticeLottoCounter& PracticeLottoCounterOf(int32_t characterId);
