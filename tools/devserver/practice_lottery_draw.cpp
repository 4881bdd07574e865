#include "devserver/practice_lottery_draw.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"

namespace {

constexpr uint8_t Lotto = 151, Request = 162;
// The practice prize money of a drawn period, per class, and how many groups of all players won it.
constexpr int64_t PlHead = 5'000'000, PlSecond = 600'000, PlThird = 90'000, PlFourth = 12'000;
constexpr uint32_t PlHeadGroups = 1, PlSecondGroups = 3, PlThirdGroups = 9, PlFourthGroups = 40, PlCommonGroups = 300;
constexpr int64_t PlPool = 1'234'000;

std::string Msg(uint8_t sub) { return std::string{char(Lotto), char(sub)}; }

std::string Event(uint8_t event, uint16_t value) {
    std::string m = Msg(37);
    m.push_back(char(event));
    bytes::PutU16(m, value);
    return m;
}

std::string PrizeCounts() {
    std::array<uint32_t, 8> c{};
    c[6] = PlHeadGroups;
    c[7] = PlSecondGroups;
    c[5] = PlThirdGroups;
    c[4] = PlFourthGroups;
    c[3] = PlCommonGroups;
    std::string s;
    for (uint32_t v : c) bytes::PutU32(s, v);
    return s;
}

std::vector<std::string> Refuse(std::string& log, const char* why) {
    log = why;
    return {};
}

bool Drawn(const PracticeLotteryDraw& l, uint16_t period) { return l.drawn.count(period) != 0; }

std::vector<std::string> Results(const PracticeLotteryDraw& l, bytes::Cursor& in, std::string& log) {
    const uint16_t first = in.U16(), last = in.U16();
    if (in.Overrun() || !in.AtEnd()) return Refuse(log, "lottery results query malformed");
    if (first == 0 || last < first || last - first >= PracticeLottoResultSpan || !Drawn(l, last))
        return Refuse(log, "lottery results query for undrawn periods refused");
    std::string m = Msg(36), numbers, counts;
    bytes::PutU16(m, first);
    bytes::PutU16(m, static_cast<uint16_t>(last - first + 1));
    for (uint32_t p = first; p <= last; ++p) {
        const auto it = l.drawn.find(static_cast<uint16_t>(p));
        const std::array<uint8_t, 7> n = it == l.drawn.end() ? std::array<uint8_t, 7>{} : it->second;
        numbers.append(n.begin(), n.end());
        counts += PrizeCounts();
    }
    log = "lottery results " + std::to_string(first) + ".." + std::to_string(last) + " sent";
    return {m + numbers + counts};
}

std::vector<std::string> Winners(const PracticeLotteryDraw& l, bytes::Cursor& in, std::string& log) {
    const uint16_t period = in.U16();
    if (in.Overrun() || !in.AtEnd()) return Refuse(log, "lottery purchases query malformed");
    std::string m = Msg(38);
    bytes::PutU16(m, period);
    m.push_back(char(6));
    bytes::PutU16(m, 0);
    std::string entries;
    if (Drawn(l, period)) {
        const std::string name = "练习侠客"_gbk;
        entries.push_back(char(name.size()));
        entries += name;
        entries.resize(17, '\0');
        bytes::PutU16(entries, PlHeadGroups);
    }
    entries.resize(190, '\0');
    log = "lottery winners of period " + std::to_string(period) + " sent";
    return {m + entries};
}

std::vector<std::string> PrizeInfo(const PracticeLotteryDraw& l, bytes::Cursor& in, std::string& log) {
    const uint16_t period = in.U16();
    if (in.Overrun() || !in.AtEnd()) return Refuse(log, "lottery prize query malformed");
    std::string m = Msg(41);
    bytes::PutU16(m, period);
    const bool drawn = Drawn(l, period);
    bytes::PutI64(m, drawn ? 0 : PlPool);
    for (auto [amount, groups] : {std::pair{PlHead, PlHeadGroups}, std::pair{PlSecond, PlSecondGroups},
                                  std::pair{PlThird, PlThirdGroups}, std::pair{PlFourth, PlFourthGroups}}) {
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
    if (!Drawn(l, period)) return Refuse(log, "lottery claim on an undrawn period refused");
    if (!l.claimed.insert({playerId, period}).second) {
        std::string m = Msg(40);
        bytes::PutU16(m, period);
        log = "lottery claim repeated";
        return {m};
    }
    std::string m = Msg(39);
    bytes::PutU16(m, period);
    m.append(4, '\0');
    for (uint8_t k = kind == 6 ? 1 : kind; k <= (kind == 6 ? 5 : kind); ++k) {
        m.push_back(char(k));
        m.append(32, '\0');
    }
    log = "lottery claim of period " + std::to_string(period) + " kind " + std::to_string(kind) + " paid";
    return {m};
}

}  // namespace

PracticeLotteryDraw& ThePracticeLotteryDraw() {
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

std::vector<std::string> PracticeLottoDraw(PracticeLotteryDraw& l) {
    std::array<uint8_t, 49> pool{};
    for (size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<uint8_t>(i + 1);
    std::shuffle(pool.begin(), pool.end(), l.random);
    std::array<uint8_t, 7> numbers{};
    std::copy_n(pool.begin(), 7, numbers.begin());
    std::sort(numbers.begin(), numbers.begin() + 6);
    const uint16_t period = l.period;
    l.drawn[period] = numbers;
    l.period = static_cast<uint16_t>(period + 1);

    std::string result = Event(4, period);
    result.append(numbers.begin(), numbers.end());
    std::string open = Msg(37);
    open += std::string{char(5), char(0)};
    return {Event(2, period), result, Event(1, l.period), open};
}

std::vector<std::string> PracticeLottoDue(PracticeLotteryDraw& l, int64_t now) {
    if (l.nextDrawAt < 0) l.nextDrawAt = now + PracticeLottoDrawMs;
    if (now < l.nextDrawAt) return {};
    l.nextDrawAt = now + PracticeLottoDrawMs;
    return PracticeLottoDraw(l);
}

std::vector<std::string> AnswerPracticeLotto(PracticeLotteryDraw& l, int32_t playerId, std::string_view request,
                                             std::string& log) {
    bytes::Cursor in(request);
    if (in.U8() != Request) return {};
    switch (in.U8()) {
        case 26: return Results(l, in, log);
        case 27: return Winners(l, in, log);
        case 28: return Claim(l, playerId, in, log);
        case 29: return PrizeInfo(l, in, log);
        default: return {};
    }
}
