// The practice server's number lottery over any sequence of requests of two buyers (the input is cut into
// requests at each 0xFF byte, the byte after it naming the buyer and, when it is 0xFE, drawing the period
// instead): its readers never read outside a request, a buyer's money never grows and never goes below 0,
// a purchase answer lists whole tickets, a listing of a buyer's tickets carries whole records and no more
// winning groups per kind than the groups bought, and a claim is paid only for a kind that won.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "base/bytes.h"
#include "devserver/practice_lottery_draw.h"
#include "events/b_num_prize.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    std::map<int32_t, PracticeLottoCounter> buyers;
    PracticeLotteryDraw lottery;
    lottery.random.seed(7);
    lottery.buyers = &buyers;
    const std::string all(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    while (at < all.size()) {
        const uint8_t head = uint8_t(all[at]);
        const size_t end = std::min(all.find('\xFF', at + 1), all.size());
        const std::string request = all.substr(at + 1, end - at - 1);
        at = end + 1;
        if (head == 0xFE) {
            PracticeLottoDraw(lottery);
            continue;
        }
        const int32_t buyer = (head & 1) + 1;
        PracticeLottoCounter& c = buyers[buyer];
        OpenLottoPeriod(c, lottery.period);
        const int64_t before = c.money;
        const size_t bought = c.bought.size();
        const LottoSalesAnswer sale = AnswerLottoPurchase(c, request);
        Check(c.money <= before && c.money >= 0);
        if (c.bought.size() > bought) {
            const LottoPurchase& p = c.bought.back();
            Check(p.period == lottery.period);
            Check(before - c.money == static_cast<int64_t>(p.groups) * 2000);
            if (p.kind == 2) Check(p.picks.size() == p.count);
        }
        for (const std::string& r : sale.replies) Check(r.size() >= 2 && uint8_t(r[0]) == 151);

        std::string log;
        for (const std::string& m : AnswerPracticeLotto(lottery, buyer, request, log)) {
            Check(m.size() >= 2 && uint8_t(m[0]) == 151);
            const uint8_t sub = uint8_t(m[1]);
            if (sub == 38) {
                const uint8_t kind = uint8_t(m.at(4));
                const size_t count = bytes::GetU16(m, 5);
                if (kind == 6) {
                    Check(m.size() == 7 + 190);
                    continue;
                }
                Check(m.size() == 7 + count * LottoPurchaseRecordSize(kind) + 32);
                uint64_t wins = 0;
                for (size_t i = 3; i < 8; ++i) wins += bytes::GetU32(m, 7 + count * LottoPurchaseRecordSize(kind) + 4 * i);
                uint64_t groups = 0;
                for (const LottoPurchase& p : c.bought)
                    if (p.kind == kind && p.period == bytes::GetU16(m, 2)) groups += p.groups;
                Check(wins <= groups);
            } else if (sub == 39) {
                const uint16_t period = bytes::GetU16(m, 2);
                const auto drawn = lottery.drawn.find(period);
                Check(drawn != lottery.drawn.end());
                for (size_t r = 8; r + 33 <= m.size(); r += 33) {
                    PracticeLottoWins won{};
                    for (const LottoPurchase& p : c.bought)
                        if (p.kind == uint8_t(m[r]) && p.period == period) {
                            const PracticeLottoWins w = CountLottoPrizes(p, drawn->second);
                            for (size_t i = 0; i < won.size(); ++i) won[i] += w[i];
                        }
                    Check(won != PracticeLottoWins{});
                }
            }
        }
    }
    return 0;
}
