/*
 * Runs the number lottery's periods and answers questions about them. PracticeLottoDue starts
 * PracticeLottoDraw when the time has come; the draw stores its numbers under the period and moves
 * on to the next one. AnswerPracticeLotto reads the request's two leading bytes and hands the
 * cursor to one reader per sub-code. Winning groups are not stored: WinsOf and AllWins count them
 * afresh from the buyers' purchases and the stored numbers, so a period has wins only once it is
 * in the drawn map. The set of claims is the one thing a request changes.
 */
#include "devserver/practice_lottery_draw.h"

#include <algorithm>
#include <cstdint>

#include "base/bytes.h"
#include "base/gbk.h"

namespace {

constexpr uint8_t Lotto = 151, Request = 162;
// The practice prize money of a drawn period, per class; the winners share it.
constexpr int64_t PlHead = 5'000'000, PlSecond = 600'000, PlThird = 90'000, PlFourth = 12'000;
// Sent only while a period is undrawn; a drawn period reports 0 here and its winning groups
// instead.
constexpr int64_t PlPool = 1'234'000;

std::string Msg(uint8_t sub) { return std::string{char(Lotto), char(sub)}; }

std::string Event(uint8_t event, uint16_t value) {
    std::string m = Msg(37);
    m.push_back(char(event));
    bytes::PutU16(m, value);
    return m;
}

void PutCounts(std::string& s, const PracticeLottoWins& c) {
    for (uint32_t v : c) bytes::PutU32(s, v);
}

void Add(PracticeLottoWins& to, const PracticeLottoWins& c) {
    // The sum is made in 64 bits and held at UINT32_MAX, so a huge wheel cannot wrap round to a
    // small count.
    for (size_t i = 0; i < to.size(); ++i) to[i] = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{to[i]} + c[i], UINT32_MAX));
}

// The winning groups of one buyer's purchases of a drawn period, of one purchase kind (0: every kind).
PracticeLottoWins WinsOf(const PracticeLottoCounter& c, uint16_t period, const std::array<uint8_t, 7>& draw, uint8_t kind = 0) {
    PracticeLottoWins wins{};
    for (const LottoPurchase& p : c.bought)
        if (p.period == period && (kind == 0 || p.kind == kind)) Add(wins, CountLottoPrizes(p, draw));
    return wins;
}

// Every buyer's winning groups of a drawn period.
PracticeLottoWins AllWins(const PracticeLotteryDraw& l, uint16_t period) {
    PracticeLottoWins wins{};
    const auto it = l.drawn.find(period);
    // An undrawn period gives all zeros, the same as a period without winners; callers that must
    // tell them apart ask Drawn.
    if (it == l.drawn.end() || !l.buyers) return wins;
    for (const auto& [id, c] : *l.buyers) Add(wins, WinsOf(c, period, it->second));
    return wins;
}

bool Won(const PracticeLottoWins& c) {
    // Prize classes start at index 3; CountLottoPrizes leaves indexes 0 to 2 at zero.
    return std::any_of(c.begin() + 3, c.end(), [](uint32_t v) { return v != 0; });
}

// The empty list means the client gets no answer; the reason goes to the log only.
std::vector<std::string> Refuse(std::string& log, const char* why) {
    log = why;
    return {};
}

bool Drawn(const PracticeLotteryDraw& l, uint16_t period) { return l.drawn.count(period) != 0; }

std::vector<std::string> Results(const PracticeLotteryDraw& l, bytes::Cursor& in, std::string& log) {
    const uint16_t first = in.U16(), last = in.U16();
    if (in.Overrun() || !in.AtEnd()) return Refuse(log, "lottery results query malformed");
    // The span check comes to at most 100 periods: 1..100 passes with a difference of 99, 1..101
    // is refused. Only the last period has to be drawn; an earlier one without numbers is sent as
    // zeros.
    if (first == 0 || last < first || last - first >= PracticeLottoResultSpan || !Drawn(l, last))
        return Refuse(log, "lottery results query for undrawn periods refused");
    std::string m = Msg(36), numbers, counts;
    bytes::PutU16(m, first);
    bytes::PutU16(m, static_cast<uint16_t>(last - first + 1));
    // The counter is wider than the period on purpose: a 16-bit one would wrap from 65535 to 0 and
    // the loop would not end when last is 65535.
    for (uint32_t p = first; p <= last; ++p) {
        const auto it = l.drawn.find(static_cast<uint16_t>(p));
        const std::array<uint8_t, 7> n = it == l.drawn.end() ? std::array<uint8_t, 7>{} : it->second;
        numbers.append(n.begin(), n.end());
        PutCounts(counts, AllWins(l, static_cast<uint16_t>(p)));
    }
    log = "lottery results " + std::to_string(first) + ".." + std::to_string(last) + " sent";
    // All periods' numbers come first, then all periods' counts, not period by period.
    return {m + numbers + counts};
}

// One purchase as a record of sub-code 38 of its kind (computer picks: one record a ticket).
void PutRecords(std::string& out, const LottoPurchase& p, uint16_t& count) {
    // Every run has a fixed width on the wire: shorter lists are filled up with zero bytes, longer
    // ones cut.
    auto run = [&out](const std::vector<uint8_t>& numbers, size_t width) {
        std::string r(width, '\0');
        std::copy_n(numbers.begin(), std::min(numbers.size(), width), r.begin());
        out += r;
    };
    switch (p.kind) {
        case 1: run(p.numbersA, 6); break;
        case 2:
            for (const auto& t : p.picks) {
                // The record count travels as 16 bits, so tickets past 65535 are left out together
                // with their count.
                if (count == UINT16_MAX) return;
                out.append(t.begin(), t.end());
                ++count;
            }
            return;
        case 3: run(p.numbersA, 49); break;
        case 4:
            run(p.numbersA, 5);
            run(p.numbersB, 48);
            break;
        case 5:
            // The record has both group sizes in front of both lists: a count of 2 is written as 2
            // and 4. In the purchase request each size stands before its own list.
            out.push_back(char(p.count));
            out.push_back(char(6 - p.count));
            run(p.numbersA, 48);
            run(p.numbersB, 48);
            break;
        default: return;
    }
    if (count < UINT16_MAX) ++count;
}

std::vector<std::string> Purchases(const PracticeLotteryDraw& l, int32_t playerId, bytes::Cursor& in, std::string& log) {
    const uint16_t period = in.U16();
    if (in.Overrun() || !in.AtEnd()) return Refuse(log, "lottery purchases query malformed");
    const auto drawn = l.drawn.find(period);
    std::vector<std::string> out;
    const PracticeLottoCounter* own = nullptr;
    // find is used and not operator[], so that asking does not create a counter for a player who
    // never bought.
    if (l.buyers)
        if (const auto it = l.buyers->find(playerId); it != l.buyers->end()) own = &it->second;
    for (uint8_t kind = 1; own && kind <= 5; ++kind) {
        std::string records;
        uint16_t count = 0;
        for (const LottoPurchase& p : own->bought)
            if (p.period == period && p.kind == kind) PutRecords(records, p, count);
        // A kind without purchases in the period gets no message, while the kind 6 message below
        // is always sent.
        if (count == 0) continue;
        std::string m = Msg(38);
        bytes::PutU16(m, period);
        m.push_back(char(kind));
        bytes::PutU16(m, count);
        m += records;
        // Before the draw the records go out with zero wins, so players can look at their tickets
        // of the running period.
        PutCounts(m, drawn == l.drawn.end() ? PracticeLottoWins{} : WinsOf(*own, period, drawn->second, kind));
        out.push_back(m);
    }
    // The head-prize winners, most groups first.
    std::vector<std::pair<uint32_t, std::string>> heads;
    if (drawn != l.drawn.end() && l.buyers)
        for (const auto& [id, c] : *l.buyers)
            if (const uint32_t n = WinsOf(c, period, drawn->second)[6]; n > 0) heads.emplace_back(n, c.name);
    // The sort is stable, so buyers with equally many groups stay in the map's order, by ascending
    // player id.
    std::stable_sort(heads.begin(), heads.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string m = Msg(38);
    bytes::PutU16(m, period);
    m.push_back(char(6));
    bytes::PutU16(m, 0);
    std::string entries;
    for (size_t i = 0; i < std::min<size_t>(heads.size(), 10); ++i) {
        // An entry is 19 bytes: the name's length, 16 bytes of name and the count, low byte first.
        // The cut to 16 keeps the name out of the count at 17 and 18. 300 groups are written as 44
        // and 1.
        const std::string name = heads[i].second.substr(0, 16);
        std::string e(19, '\0');
        e[0] = char(name.size());
        std::copy(name.begin(), name.end(), e.begin() + 1);
        e[17] = char(std::min<uint32_t>(heads[i].first, UINT16_MAX) & 0xFF);
        e[18] = char(std::min<uint32_t>(heads[i].first, UINT16_MAX) >> 8);
        entries += e;
    }
    // The list has room for ten entries of 19 bytes and is sent at that full size even when nobody
    // won.
    entries.resize(190, '\0');
    out.push_back(m + entries);
    log = "lottery purchases of period " + std::to_string(period) + ": " + std::to_string(out.size() - 1) + " kinds";
    return out;
}

std::vector<std::string> PrizeInfo(const PracticeLotteryDraw& l, bytes::Cursor& in, std::string& log) {
    const uint16_t period = in.U16();
    if (in.Overrun() || !in.AtEnd()) return Refuse(log, "lottery prize query malformed");
    std::string m = Msg(41);
    bytes::PutU16(m, period);
    const bool drawn = Drawn(l, period);
    const PracticeLottoWins wins = AllWins(l, period);
    bytes::PutI64(m, drawn ? 0 : PlPool);
    // The order on the wire is six matches, five with the special number (index 7), five without
    // it, then four. The class of three matches is not part of this message.
    for (auto [amount, groups] : {std::pair{PlHead, wins[6]}, std::pair{PlSecond, wins[7]},
                                  std::pair{PlThird, wins[5]}, std::pair{PlFourth, wins[4]}}) {
        bytes::PutI64(m, amount);
        bytes::PutU32(m, drawn ? groups : 0);
    }
    log = "lottery prize information of period " + std::to_string(period) + " sent";
    return {m};
}

std::vector<std::string> Claim(PracticeLotteryDraw& l, int32_t playerId, bytes::Cursor& in, std::string& log) {
    const uint16_t period = in.U16();
    const uint8_t kind = in.U8();
    constexpr std::array<uint8_t, 4> panes = {3, 3, 3, 2};
    std::array<uint8_t, 4> choice{};
    for (uint8_t& c : choice) c = in.U8();
    if (in.Overrun() || !in.AtEnd() || kind < 1 || kind > 6)
        return Refuse(log, "lottery claim malformed");
    for (size_t i = 0; i < panes.size(); ++i)
        if (choice[i] < 1 || choice[i] > panes[i]) return Refuse(log, "lottery claim choice out of range");
    const auto drawn = l.drawn.find(period);
    if (drawn == l.drawn.end()) return Refuse(log, "lottery claim on an undrawn period refused");
    const PracticeLottoCounter* own = nullptr;
    if (l.buyers)
        if (const auto it = l.buyers->find(playerId); it != l.buyers->end()) own = &it->second;
    std::vector<uint8_t> paid;
    // Kind 6 claims all five purchase kinds at once, any other value just its own; only kinds with
    // a winning group go into the list.
    for (uint8_t k = kind == 6 ? 1 : kind; own && k <= (kind == 6 ? 5 : kind); ++k)
        if (Won(WinsOf(*own, period, drawn->second, k))) paid.push_back(k);
    // This comes before the claim is recorded, so a claim that wins nothing does not use up the
    // player's claim for the period.
    if (paid.empty()) return Refuse(log, "lottery claim with no winning group refused");
    // The insert tests and records in one step. The key has no purchase kind: after a successful
    // claim for kind 1, a claim for kind 2 of the same period counts as repeated.
    if (!l.claimed.insert({playerId, period}).second) {
        std::string m = Msg(40);
        bytes::PutU16(m, period);
        log = "lottery claim repeated";
        return {m};
    }
    std::string m = Msg(39);
    bytes::PutU16(m, period);
    m.append(4, '\0');
    for (uint8_t k : paid) {
        m.push_back(char(k));
        m.append(32, '\0');
    }
    log = "lottery claim of period " + std::to_string(period) + " kind " + std::to_string(kind) + " paid";
    return {m};
}

}  // namespace

PracticeLotteryDraw& ThePracticeLotteryDraw() {
    // Building the lottery calls PracticeLottoCounters for its buyers pointer, so the counters are
    // finished first and destroyed later than the lottery that points to them.
    static PracticeLotteryDraw lottery;
    return lottery;
}

bool IsPracticeLottoDrawCommand(std::string_view chatRequest) {
    while (!chatRequest.empty() && chatRequest.back() == '\0') chatRequest.remove_suffix(1);
    if (chatRequest.empty()) return false;
    const auto type = static_cast<uint8_t>(chatRequest[0]);
    const std::string_view command = PracticeLottoDrawCommand;
    return type >= 2 && type <= 4 && chatRequest.size() > command.size() && chatRequest.ends_with(command);
}

std::array<uint8_t, 7> DrawLottoNumbers(std::mt19937& random) {
    std::array<uint8_t, 49> pool{};
    for (size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<uint8_t>(i + 1);
    std::shuffle(pool.begin(), pool.end(), random);
    std::array<uint8_t, 7> numbers{};
    std::copy_n(pool.begin(), 7, numbers.begin());
    // Only the first six are sorted. The seventh has to stay last, because the prize count takes
    // index 6 as the special number.
    std::sort(numbers.begin(), numbers.begin() + 6);
    return numbers;
}

std::vector<std::string> PracticeLottoDraw(PracticeLotteryDraw& l) {
    const std::array<uint8_t, 7> numbers = DrawLottoNumbers(l.random);
    const uint16_t period = l.period;
    // The numbers are stored under the old period before the period moves on. Drawing period 3
    // sends events 2 and 4 with 3, then event 1 with 4.
    l.drawn[period] = numbers;
    l.period = static_cast<uint16_t>(period + 1);

    std::string result = Event(4, period);
    result.append(numbers.begin(), numbers.end());
    std::string open = Msg(37);
    // The braces make a string of two bytes; built from a C string, the zero byte would be lost.
    open += std::string{char(5), char(0)};
    return {Event(2, period), result, Event(1, l.period), open};
}

std::vector<std::string> PracticeLottoDue(PracticeLotteryDraw& l, int64_t now) {
    // The first call only starts the clock and draws nothing unless a time was already set.
    if (l.nextDrawAt < 0) l.nextDrawAt = now + PracticeLottoDrawMs;
    if (now < l.nextDrawAt) return {};
    // The next draw is counted from now and not from the missed time, so a late tick makes one
    // draw. Started at 1000, the draw is due at 601000; a tick at 700000 draws once and sets
    // 1300000.
    l.nextDrawAt = now + PracticeLottoDrawMs;
    return PracticeLottoDraw(l);
}

std::vector<std::string> AnswerPracticeLotto(PracticeLotteryDraw& l, int32_t playerId, std::string_view request,
                                             std::string& log) {
    bytes::Cursor in(request);
    if (in.U8() != Request) return {};
    switch (in.U8()) {
        case 26: return Results(l, in, log);
        case 27: return Purchases(l, playerId, in, log);
        case 28: return Claim(l, playerId, in, log);
        case 29: return PrizeInfo(l, in, log);
        default: return {};
    }
}
