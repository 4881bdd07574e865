#pragma once
// The practice server's number-lottery draw: it keeps the period, draws six numbers out of 1..49 and a
// special number every PracticeLottoDrawMs (or when a player says PracticeLottoDrawCommand), tells
// every player in the world (type 151 sub-code 37: the coming draw, the result, the next period and its
// open sales) and answers the period queries and the claim with readers of its own. The winning groups
// are those of the tickets the buyers' counters sold in the period (practice_lottery_sales.h):
//   162/26 first, last  -> 151/36 the drawn periods' numbers and all buyers' winning groups
//   162/27 period       -> 151/38 per purchase kind the asker bought: the records and their winning
//                          groups; then kind 6: the period's head-prize winners by name
//   162/28 period, claim kind 1..6, one choice per prize pane (1..3, 1..3, 1..3, 1..2)
//                       -> 151/39 the paid kinds that won, or 151/40 when the player claimed the period before
//   162/29 period       -> 151/41 the prize pool (undrawn) or the prize distribution (drawn)
// A request that does not read whole, names an undrawn period or a choice out of range gets nothing.
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/practice_lottery_sales.h"

inline constexpr char PracticeLottoDrawCommand[] = "#lottodraw";
constexpr int64_t PracticeLottoDrawMs = 10 * 60 * 1000;
// The most periods one results query may span.
constexpr uint16_t PracticeLottoResultSpan = 100;

struct PracticeLotteryDraw {
    uint16_t period = 1;                                // on sale, not drawn yet
    int64_t nextDrawAt = -1;                            // set by the first tick
    std::map<uint16_t, std::array<uint8_t, 7>> drawn;   // period -> six numbers and the special number
    std::set<std::pair<int32_t, uint16_t>> claimed;     // (player, period)
    std::mt19937 random{std::random_device{}()};
    std::map<int32_t, PracticeLottoCounter>* buyers = &PracticeLottoCounters();
};
PracticeLotteryDraw& ThePracticeLotteryDraw();

// True for a chat request whose line ends in the draw command.
bool IsPracticeLottoDrawCommand(std::string_view chatRequest);
// Six distinct numbers out of 1..49, ascending, then a special number that is none of them.
std::array<uint8_t, 7> DrawLottoNumbers(std::mt19937& random);
// Draws the period on sale: the messages for every player in the world.
std::vector<std::string> PracticeLottoDraw(PracticeLotteryDraw& lottery);
// The draw's messages when its time has come, else nothing.
std::vector<std::string> PracticeLottoDue(PracticeLotteryDraw& lottery, int64_t now);
// The answers to one request of type 162 (other sub-codes: nothing); `log` says what was read.
std::vector<std::string> AnswerPracticeLotto(PracticeLotteryDraw& lottery, int32_t playerId, std::string_view request,
                                             std::string& log);
