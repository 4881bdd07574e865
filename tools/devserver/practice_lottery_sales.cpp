/*
 * Sells lottery tickets and counts what they won. ReadLottoPurchase checks a request and turns it
 * into a purchase with its number of groups; AnswerLottoPurchase charges each group to the buyer's
 * counter, stores the purchase and builds the reply. Once a period has its numbers,
 * CountLottoPrizes works out a stored purchase's groups per prize class by combinatorics, without
 * listing them. A sale takes its period from the counter, so OpenLottoPeriod has to run before the
 * sales of a new period.
 */
#include "devserver/practice_lottery_sales.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "base/bytes.h"

namespace {

constexpr uint8_t Lottery = 162;
constexpr uint8_t Answers = 151;
constexpr int64_t Price = 2000;

uint64_t Choose(size_t n, size_t k) {
    if (k > n) return 0;
    uint64_t r = 1;
    // Each division is exact, since after step i the value is the binomial of n - k + i over i.
    // Choose(7, 6) runs through 2, 3, 4, 5, 6, 7; dividing before multiplying would lose
    // remainders.
    for (size_t i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

// `width` bytes from `offset`: numbers 1..49, none twice (ascending when asked), then only zero bytes.
std::optional<std::vector<uint8_t>> NumberRun(const std::string& m, size_t offset, size_t width, bool ascending = false) {
    if (offset + width > m.size()) return std::nullopt;
    std::vector<uint8_t> out;
    size_t i = 0;
    // The first zero byte ends the list. In a width of 6, the bytes 3 9 0 0 0 0 give {3, 9}, while
    // 3 0 9 0 0 0 is refused by the loop below. A run of zeros alone gives an empty list, not a
    // failure, so callers check the size.
    for (; i < width && bytes::At(m, offset + i) != 0; ++i) {
        const uint8_t n = bytes::At(m, offset + i);
        if (n > 49 || std::find(out.begin(), out.end(), n) != out.end()) return std::nullopt;
        if (ascending && !out.empty() && n < out.back()) return std::nullopt;
        out.push_back(n);
    }
    for (; i < width; ++i)
        if (bytes::At(m, offset + i) != 0) return std::nullopt;
    return out;
}

bool Disjoint(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    return std::none_of(a.begin(), a.end(), [&](uint8_t n) { return std::find(b.begin(), b.end(), n) != b.end(); });
}

std::string Describe(const LottoPurchase& p) {
    static const char* const Names[] = {"", "own pick", "computer picks", "full wheel", "smart wheel", "two groups"};
    // The kind is used as an index unchecked, which holds because ReadLottoPurchase makes only
    // kinds 1 to 5.
    std::string s = std::string("lottery purchase: ") + Names[p.kind];
    if (p.kind == 2 || p.kind == 5) s += " " + std::to_string(p.count);
    s += ", " + std::to_string(p.groups) + " groups";
    return s;
}

std::string Head(uint8_t subCode) { return std::string{static_cast<char>(Answers), static_cast<char>(subCode)}; }

// Six distinct numbers, ascending, from a small linear generator: the same tickets every run.
std::vector<uint8_t> DrawGroup(uint32_t& seed) {
    std::vector<uint8_t> g;
    while (g.size() < 6) {
        // The seed is the caller's, so each ticket goes on where the last one stopped. The number
        // is taken from the upper bits because the low bits of such a generator repeat after a few
        // steps.
        seed = seed * 1103515245u + 12345u;
        const auto n = static_cast<uint8_t>(1 + (seed >> 16) % 49);
        if (std::find(g.begin(), g.end(), n) == g.end()) g.push_back(n);
    }
    std::sort(g.begin(), g.end());
    return g;
}

}  // namespace

std::optional<LottoPurchase> ReadLottoPurchase(const std::string& m) {
    if (m.size() < 2 || bytes::At(m, 0) != Lottery) return std::nullopt;
    LottoPurchase p;
    switch (bytes::At(m, 1)) {
        case 0x15: {
            auto six = NumberRun(m, 2, 6);
            if (m.size() != 8 || !six || six->size() != 6) return std::nullopt;
            p = {1, *six, {}, 0, 1, 0, {}};
            break;
        }
        case 0x16: {
            if (m.size() != 4) return std::nullopt;
            // Low byte first: the bytes 5 and 1 mean 5 + 256 = 261 tickets.
            const uint16_t count = static_cast<uint16_t>(bytes::At(m, 2) | bytes::At(m, 3) << 8);
            if (count == 0) return std::nullopt;
            p = {2, {}, {}, count, count, 0, {}};
            break;
        }
        case 0x17: {
            auto wheel = NumberRun(m, 2, 49);
            if (m.size() != 51 || !wheel || wheel->size() < 6) return std::nullopt;
            // Every six out of the wheel are one group: 8 numbers make 28 groups, all 49 make
            // 13,983,816.
            p = {3, *wheel, {}, 0, Choose(wheel->size(), 6), 0, {}};
            break;
        }
        case 0x18: {
            auto priority = NumberRun(m, 2, 5);
            auto usable = NumberRun(m, 7, 48, true);
            if (m.size() != 55 || !priority || !usable || priority->empty() || !Disjoint(*priority, *usable))
                return std::nullopt;
            // The priority numbers are in every group and the usable ones fill it up to six. With
            // 2 priority and 10 usable numbers, k is 4 and there are 210 groups.
            const size_t k = 6 - priority->size();
            if (usable->size() < k) return std::nullopt;
            p = {4, *priority, *usable, 0, Choose(usable->size(), k), 0, {}};
            break;
        }
        case 0x19: {
            if (m.size() != 100) return std::nullopt;
            const uint8_t k = bytes::At(m, 2);
            auto one = NumberRun(m, 3, 48);
            auto two = NumberRun(m, 52, 48);
            // The two sizes have to add up to six, and each list must hold at least as many
            // numbers as are taken from it. A number in both lists would make groups with a
            // double, hence the Disjoint check.
            if (k < 1 || k > 5 || bytes::At(m, 51) != 6 - k || !one || !two || one->size() < k ||
                two->size() < static_cast<size_t>(6 - k) || !Disjoint(*one, *two))
                return std::nullopt;
            p = {5, *one, *two, k, Choose(one->size(), k) * Choose(two->size(), static_cast<size_t>(6 - k)), 0, {}};
            break;
        }
        default: return std::nullopt;
    }
    return p;
}

LottoSalesAnswer AnswerLottoPurchase(PracticeLottoCounter& c, const std::string& message) {
    LottoSalesAnswer a;
    if (message.size() < 2 || bytes::At(message, 0) != Lottery || bytes::At(message, 1) < 0x15 || bytes::At(message, 1) > 0x19)
        return a;
    const uint8_t sub = bytes::At(message, 1);
    // Kept before it is parsed, so malformed and refused purchases are on record too.
    c.received.push_back(message);
    const std::optional<LottoPurchase> p = ReadLottoPurchase(message);
    if (!p) {
        a.log = "lottery purchase " + std::to_string(sub) + " malformed (" + std::to_string(message.size()) + " bytes)";
        return a;
    }
    a.log = Describe(*p);
    const bool wheel = p->kind >= 3;
    // The product needs 64 bits: a full wheel of 49 numbers costs 27,967,632,000.
    const int64_t amount = static_cast<int64_t>(p->groups) * Price;
    const bool overLimit = p->kind == 2 && c.computerPicks + p->groups > PracticeLottoCounter::PeriodLimit;
    // All refusals are decided before the counter's money, tallies or purchases change, so a
    // refused purchase is not half booked.
    if (!c.salesOpen || amount > c.money || overLimit) {
        a.log += !c.salesOpen ? ", refused: sales closed" : overLimit ? ", refused: period limit" : ", refused: money";
        // Only the wheels have a refusal answer; the picks are simply not sold.
        if (wheel) {
            // Kinds 3, 4 and 5 answer with sub-codes 33, 34 and 35; the byte that follows is 2 for
            // refused and 1 for sold.
            std::string r = Head(static_cast<uint8_t>(33 + p->kind - 3));
            bytes::PutU8(r, 2);
            bytes::PutI32(r, static_cast<int32_t>(c.money));
            a.replies.push_back(r);
        }
        return a;
    }
    c.money -= amount;
    c.bought.push_back(*p);
    // The stored copy is filled in from here on, not p: the prize count later needs its period and
    // its drawn tickets. The reference holds as long as nothing more is added to bought.
    LottoPurchase& kept = c.bought.back();
    kept.period = c.period;
    std::string r;
    if (p->kind == 1) {
        ++c.ownPicks;
        r = Head(31);
        bytes::PutU16(r, c.ownPicks);
        bytes::PutI32(r, static_cast<int32_t>(c.money));
        for (uint8_t n : p->numbersA) bytes::PutU8(r, n);
    } else if (p->kind == 2) {
        c.computerPicks = static_cast<uint16_t>(c.computerPicks + p->count);
        r = Head(32);
        bytes::PutU16(r, c.computerPicks);
        bytes::PutI32(r, static_cast<int32_t>(c.money));
        bytes::PutU16(r, 0);
        for (uint16_t i = 0; i < p->count; ++i) {
            const std::vector<uint8_t> g = DrawGroup(c.nextPickSeed);
            // The ticket goes both into the stored purchase and into the reply, so what the buyer
            // sees is what the draw is checked against.
            std::array<uint8_t, 6>& ticket = kept.picks.emplace_back();
            std::copy(g.begin(), g.end(), ticket.begin());
            for (uint8_t n : g) bytes::PutU8(r, n);
        }
    } else {
        r = Head(static_cast<uint8_t>(33 + p->kind - 3));
        bytes::PutU8(r, 1);
        bytes::PutI32(r, static_cast<int32_t>(c.money));
    }
    a.replies.push_back(r);
    return a;
}

std::map<int32_t, PracticeLottoCounter>& PracticeLottoCounters() {
    // Built on the first call, so it can be used while other static objects are still being set
    // up.
    static std::map<int32_t, PracticeLottoCounter> counters;
    return counters;
}

// Makes a default counter on first sight. References stay valid when other characters are added,
// as std::map does not move its entries.
PracticeLottoCounter& PracticeLottoCounterOf(int32_t characterId) { return PracticeLottoCounters()[characterId]; }

void OpenLottoPeriod(PracticeLottoCounter& c, uint16_t period) {
    // Opening the same period again must not reset the tallies, or the limit on computer picks
    // would start afresh. Money and old purchases stay in any case, since purchases carry their
    // own period.
    if (c.period == period) return;
    c.period = period;
    c.ownPicks = 0;
    c.computerPicks = 0;
}

namespace {

// Groups by how many of the six drawn numbers they hold [0..6] and whether they hold the special one [0..1].
using MatchSpread = std::array<std::array<uint64_t, 2>, 7>;

// The groups of `take` numbers chosen from `pool`, spread by what they match.
MatchSpread Spread(const std::vector<uint8_t>& pool, size_t take, const std::array<uint8_t, 7>& draw) {
    size_t drawn = 0, special = 0;
    for (uint8_t n : pool) {
        if (std::find(draw.begin(), draw.begin() + 6, n) != draw.begin() + 6) ++drawn;
        else if (n == draw[6]) ++special;
    }
    // Splits the pool into drawn, special and other numbers and multiplies the ways to take from
    // each. A pool of the six drawn numbers and one other, taking 6, gives 1 group with six
    // matches and 6 with five, together the 7 groups of Choose(7, 6). The pool must hold no number
    // twice, or the indexes could leave the table.
    const size_t other = pool.size() - drawn - special;
    MatchSpread out{};
    for (size_t m = 0; m <= std::min(drawn, take); ++m)
        for (size_t j = 0; j <= std::min(special, take - m); ++j)
            if (take - m - j <= other) out[m][j] = Choose(drawn, m) * Choose(special, j) * Choose(other, take - m - j);
    return out;
}

MatchSpread Join(const MatchSpread& a, const MatchSpread& b) {
    // Each group of one part goes with each group of the other, so matches add up and counts
    // multiply: 1 group with one match and 5 with three give 5 groups with four. Disjoint parts
    // cannot exceed six drawn numbers and one special, so the bounds drop nothing.
    MatchSpread out{};
    for (size_t m1 = 0; m1 < 7; ++m1)
        for (size_t j1 = 0; j1 < 2; ++j1)
            for (size_t m2 = 0; m1 + m2 < 7; ++m2)
                for (size_t j2 = 0; j1 + j2 < 2; ++j2) out[m1 + m2][j1 + j2] += a[m1][j1] * b[m2][j2];
    return out;
}

void AddWins(PracticeLottoWins& counts, const MatchSpread& spread) {
    auto add = [&counts](size_t prize, uint64_t groups) {
        counts[prize] = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{counts[prize]} + groups, UINT32_MAX));
    };
    for (size_t j = 0; j < 2; ++j) {
        add(3, spread[3][j]);
        add(4, spread[4][j]);
        add(6, spread[6][j]);
    }
    // Only at five matches does the special number matter: without it the groups go to class 5,
    // with it to class 7. Three, four and six matches count the same either way.
    add(5, spread[5][0]);
    add(7, spread[5][1]);
}

}  // namespace

PracticeLottoWins CountLottoPrizes(const LottoPurchase& p, const std::array<uint8_t, 7>& draw) {
    PracticeLottoWins counts{};
    switch (p.kind) {
        case 1:
        // A single pick is a wheel of just six numbers, which has one group, so both kinds share
        // the same count.
        case 3: AddWins(counts, Spread(p.numbersA, 6, draw)); break;
        case 2:
            for (const auto& t : p.picks) AddWins(counts, Spread(std::vector<uint8_t>(t.begin(), t.end()), 6, draw));
            break;
        case 4:
            // The size check keeps 6 - size from wrapping round. The priority numbers are taken
            // whole, so their spread holds a single group.
            if (p.numbersA.size() <= 6)
                AddWins(counts, Join(Spread(p.numbersA, p.numbersA.size(), draw), Spread(p.numbersB, 6 - p.numbersA.size(), draw)));
            break;
        case 5:
            if (p.count <= 6) AddWins(counts, Join(Spread(p.numbersA, p.count, draw), Spread(p.numbersB, 6u - p.count, draw)));
            break;
        default: break;
    }
    return counts;
}
