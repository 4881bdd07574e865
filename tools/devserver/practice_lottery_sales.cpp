#include "devserver/practice_lottery_sales.h"

#include <algorithm>
#include <map>

#include "base/bytes.h"

namespace {

constexpr uint8_t Lottery = 162;
constexpr uint8_t Answers = 151;
constexpr int64_t Price = 2000;

uint64_t Choose(size_t n, size_t k) {
    if (k > n) return 0;
    uint64_t r = 1;
    for (size_t i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

// `width` bytes from `offset`: numbers 1..49, none twice (ascending when asked), then only zero bytes.
std::optional<std::vector<uint8_t>> NumberRun(const std::string& m, size_t offset, size_t width, bool ascending = false) {
    if (offset + width > m.size()) return std::nullopt;
    std::vector<uint8_t> out;
    size_t i = 0;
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
            p = {1, *six, {}, 0, 1};
            break;
        }
        case 0x16: {
            if (m.size() != 4) return std::nullopt;
            const uint16_t count = static_cast<uint16_t>(bytes::At(m, 2) | bytes::At(m, 3) << 8);
            if (count == 0) return std::nullopt;
            p = {2, {}, {}, count, count};
            break;
        }
        case 0x17: {
            auto wheel = NumberRun(m, 2, 49);
            if (m.size() != 51 || !wheel || wheel->size() < 6) return std::nullopt;
            p = {3, *wheel, {}, 0, Choose(wheel->size(), 6)};
            break;
        }
        case 0x18: {
            auto priority = NumberRun(m, 2, 5);
            auto usable = NumberRun(m, 7, 48, true);
            if (m.size() != 55 || !priority || !usable || priority->empty() || !Disjoint(*priority, *usable))
                return std::nullopt;
            const size_t k = 6 - priority->size();
            if (usable->size() < k) return std::nullopt;
            p = {4, *priority, *usable, 0, Choose(usable->size(), k)};
            break;
        }
        case 0x19: {
            if (m.size() != 100) return std::nullopt;
            const uint8_t k = bytes::At(m, 2);
            auto one = NumberRun(m, 3, 48);
            auto two = NumberRun(m, 52, 48);
            if (k < 1 || k > 5 || bytes::At(m, 51) != 6 - k || !one || !two || one->size() < k ||
                two->size() < static_cast<size_t>(6 - k) || !Disjoint(*one, *two))
                return std::nullopt;
            p = {5, *one, *two, k, Choose(one->size(), k) * Choose(two->size(), static_cast<size_t>(6 - k))};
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
    c.received.push_back(message);
    const std::optional<LottoPurchase> p = ReadLottoPurchase(message);
    if (!p) {
        a.log = "lottery purchase " + std::to_string(sub) + " malformed (" + std::to_string(message.size()) + " bytes)";
        return a;
    }
    a.log = Describe(*p);
    const bool wheel = p->kind >= 3;
    const int64_t amount = static_cast<int64_t>(p->groups) * Price;
    const bool overLimit = p->kind == 2 && c.computerPicks + p->groups > PracticeLottoCounter::PeriodLimit;
    if (!c.salesOpen || amount > c.money || overLimit) {
        a.log += !c.salesOpen ? ", refused: sales closed" : overLimit ? ", refused: period limit" : ", refused: money";
        // Only the wheels have a refusal answer; the picks are simply not sold.
        if (wheel) {
            std::string r = Head(static_cast<uint8_t>(33 + p->kind - 3));
            bytes::PutU8(r, 2);
            bytes::PutI32(r, static_cast<int32_t>(c.money));
            a.replies.push_back(r);
        }
        return a;
    }
    c.money -= amount;
    c.bought.push_back(*p);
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
        for (uint16_t i = 0; i < p->count; ++i)
            for (uint8_t n : DrawGroup(c.nextPickSeed)) bytes::PutU8(r, n);
    } else {
        r = Head(static_cast<uint8_t>(33 + p->kind - 3));
        bytes::PutU8(r, 1);
        bytes::PutI32(r, static_cast<int32_t>(c.money));
    }
    a.replies.push_back(r);
    return a;
}

PracticeLottoCounter& PracticeLottoCounterOf(int32_t characterId) {
    static std::map<int32_t, PracticeLottoCounter> counters;
    return counters[characterId];
}
