/*
 * Maps lotto words between wire numbers and GBK text, and decides from the player's allocated
 * balls whether a gift can be had and which balls pay for it. LottoGiftMet gives the yes or no,
 * and LottoGiftWords asks it first before choosing concrete entries, so the two switches must
 * change together. Both are keyed by the gift's row in LottoGifts, and both read the allocation by
 * word number. The texts are kept as UTF-8 and converted when asked for, the words only once.
 */
#include "events/colour_ball_words.h"

#include <algorithm>
#include <numeric>

#include "base/bytes.h"
#include "base/gbk.h"

namespace {

// The position fixes the wire number, index + 1: 天 is word 4, 刀 word 15, 千 word 22. The rules
// below use these numbers directly, so reordering this list would change what each gift costs.
constexpr const char* LottoWordsUtf8[LottoWordCount] = {"飞", "雪", "连", "天", "射", "白", "鹿", "笑",
                                                        "书", "神", "侠", "倚", "碧", "鸳", "刀", "剑",
                                                        "爪", "枪", "鞭", "杖", "隐", "千"};

constexpr const char* LottoFourHint = "收集「白」、「鹿」、「碧」、「鸳」四个字各一个";
constexpr const char* LottoRunHint = "收集任意连续顺序五个字，例：「飞雪连天射」、「倚碧鸳飞雪」";

// The row number is the gift number used by both switches below; `code` is a separate value that
// does not follow the row order, as row 3 has 0x0A and row 4 has 0x04. Inserting or moving a row
// means renumbering the cases.
const LottoGift LottoGifts[LottoGiftCount] = {
    {"《易筋洗髓丹》", 0x01, "收集乐透字14种各一个加不限顺序、种类(可重复)六个字"},
    {"《脱胎换骨丹》", 0x02, "收集乐透字14种各一个"},
    {"《负重袋》", 0x03, LottoFourHint},
    {"《黄金工具组》", 0x0A, LottoFourHint},
    {"《头极明符x5》", 0x04, "收集「飞」、「雪」、「连」、「天」、「射」、「白」、「鹿」七个字各一个"},
    {"《腊八粥x3》", 0x05, "收集「笑」、「书」、「神」、「侠」、「倚」、「碧」、「鸳」七个字各一个"},
    {"《生生造化丹x3》", 0x06, "收集「天」字六个，或「天」字三个加任意三个字(可重复)"},
    {"《典藏百宝卷》", 0x07, LottoRunHint},
    {"《大狂暴丹x3》", 0x18, LottoRunHint},
    {"《九门诀x5》", 0x08, "收集不同种类，不限顺序四个字，例：「雪白神鸳」"},
    {"《乾坤诀x5》", 0x09, "收集不限顺序、种类(可重复)四个字"},
    {"《游龙刀》", 0x10, "收集一个「刀」字"},
    {"《游龙剑》", 0x11, "收集一个「剑」字"},
    {"《游龙爪》", 0x12, "收集一个「爪」字"},
    {"《游龙枪》", 0x13, "收集一个「枪」字"},
    {"《游龙鞭》", 0x14, "收集一个「鞭」字"},
    {"《游龙杖》", 0x15, "收集一个「杖」字"},
    {"《隐身丹》", 0x16, "收集一个「隐」字"},
    {"《千里定位仪》", 0x17, "收集一个「千」字"},
};

constexpr const char* LottoToolsUtf8[LottoGoldenToolCount] = {"黄金钓竿", "黄金十字镐", "黄金斧头",
                                                               "黄金锄头", "黄金锅子", "黄金梭子"};

constexpr int32_t LottoKinds = 14;  // the words the gift rules count: 1..14

bool AllAllocated(const LottoAllocation& a, std::initializer_list<int32_t> words) {
    for (int32_t w : words)
        if (a[static_cast<size_t>(w)] < 1) return false;
    return true;
}

bool AllAllocatedRange(const LottoAllocation& a, int32_t from, int32_t to) {
    for (int32_t w = from; w <= to; ++w)
        if (a[static_cast<size_t>(w)] < 1) return false;
    return true;
}

std::vector<WordEntry> OneEach(std::initializer_list<int32_t> words) {
    std::vector<WordEntry> out;
    for (int32_t w : words) out.push_back({static_cast<uint8_t>(w), 1});
    return out;
}

std::vector<WordEntry> OneEachRange(int32_t from, int32_t to) {
    std::vector<WordEntry> out;
    for (int32_t w = from; w <= to; ++w) out.push_back({static_cast<uint8_t>(w), 1});
    return out;
}

// Takes `need` balls over the words 1..14 in order (skipping `skip`), as much of each word as it has left.
bool GreedyFill(LottoAllocation left, int32_t need, int32_t skip, std::vector<WordEntry>& out) {
    for (int32_t w = 1; w <= LottoKinds && need > 0; ++w) {
        const int32_t have = left[static_cast<size_t>(w)];
        if (w == skip || have <= 0) continue;
        const int32_t take = std::min(have, need);
        out.push_back({static_cast<uint8_t>(w), static_cast<uint16_t>(take)});
        need -= take;
    }
    return need == 0;
}

// Five words in a row: the first run found scanning 1..14, or a run at the end carried on through 1, 2, 3, 4.
std::optional<std::vector<WordEntry>> RunOfFive(const LottoAllocation& a) {
    std::vector<int32_t> run;
    for (int32_t w = 1; w <= LottoKinds; ++w) {
        if (a[static_cast<size_t>(w)] < 1) {
            // A gap throws the run away, so whatever is left after the loop with fewer than five
            // words is a run that ends at word 14.
            run.clear();
            continue;
        }
        run.push_back(w);
        if (run.size() == 5) break;
    }
    // Carries that run on from word 1. With 12, 13, 14, 1 and 2 allocated, the scan leaves 12, 13,
    // 14 and this adds 1 and 2. Four steps suffice because the run already has at least one word;
    // if word 14 is missing the run is empty and nothing is added.
    for (int32_t w = 1; !run.empty() && run.size() < 5 && w <= 4; ++w) {
        if (a[static_cast<size_t>(w)] < 1) return std::nullopt;
        run.push_back(w);
    }
    if (run.size() != 5) return std::nullopt;
    std::vector<WordEntry> out;
    for (int32_t w : run) out.push_back({static_cast<uint8_t>(w), 1});
    return out;
}

}  // namespace

const std::string& LottoWord(int32_t word) {
    // Converted on the first call and kept for the life of the program, which is what lets the
    // function return a reference, also for the empty text of an unknown number.
    static const std::array<std::string, LottoWordCount> words = [] {
        std::array<std::string, LottoWordCount> out;
        for (size_t i = 0; i < out.size(); ++i) out[i] = platform::Utf8ToGbk(LottoWordsUtf8[i]);
        return out;
    }();
    static const std::string none;
    return word >= 1 && word <= LottoWordCount ? words[static_cast<size_t>(word - 1)] : none;
}

int32_t LottoWordNumber(std::string_view text) {
    for (int32_t w = 1; w <= LottoWordCount; ++w)
        if (LottoWord(w) == text) return w;
    return 0;
}

std::vector<WordEntry> ReadWordEntries(std::string_view b) {
    std::vector<WordEntry> out;
    for (size_t at = 0; at + 3 <= b.size(); at += 3) {
        const uint8_t word = static_cast<uint8_t>(b[at]);
        // Skips just this entry; the loop still moves on by 3, so the entries after it stay
        // aligned. A count of 0 is kept.
        if (word < 1 || word > LottoWordCount) continue;
        out.push_back({word, bytes::GetU16(b, at + 1)});
    }
    return out;
}

// The inverse of ReadWordEntries, but without its filter: a word outside 1..22 is written as it
// stands.
std::string PackWordEntries(const std::vector<WordEntry>& entries) {
    std::string out;
    for (const WordEntry& e : entries) {
        out.push_back(static_cast<char>(e.word));
        bytes::PutU16(out, e.count);
    }
    return out;
}

// An out-of-range gift is clamped to the nearest row, so -1 gives row 0 and 40 gives row 18;
// LottoGoldenTool instead answers a bad number with an empty text.
const LottoGift& LottoGiftAt(int32_t gift) { return LottoGifts[std::clamp(gift, 0, LottoGiftCount - 1)]; }
std::string LottoGiftText(int32_t gift) { return platform::Utf8ToGbk(LottoGiftAt(gift).text); }
std::string LottoGiftHint(int32_t gift) { return platform::Utf8ToGbk(LottoGiftAt(gift).hint); }
std::string LottoGoldenTool(int32_t tool) {
    if (tool < 0 || tool >= LottoGoldenToolCount) return {};
    return platform::Utf8ToGbk(LottoToolsUtf8[tool]);
}

bool LottoGiftMet(int32_t gift, const LottoAllocation& a) {
    // Adds up the balls of words 1..14 except `skip`, counting a negative allocation as none.
    // Words 15..22 never count towards the mixed gifts.
    auto sum = [&](int32_t skip) {
        int32_t s = 0;
        for (int32_t w = 1; w <= LottoKinds; ++w)
            if (w != skip) s += std::max(a[static_cast<size_t>(w)], 0);
        return s;
    };
    switch (gift) {
        case 0: {
            // This must come before the sum below: with at least one of each word, no term of
            // `extra` can be negative and hide a missing word behind a surplus of another.
            if (!AllAllocatedRange(a, 1, LottoKinds)) return false;
            int32_t extra = 0;
            for (int32_t w = 1; w <= LottoKinds; ++w) extra += a[static_cast<size_t>(w)] - 1;
            // One of each plus six more is 20 balls; fourteen single balls with word 3 raised to 7
            // just meet it.
            return extra >= 6;
        }
        case 1: return AllAllocatedRange(a, 1, LottoKinds);
        case 2:
        case 3: return AllAllocated(a, {6, 7, 13, 14});
        case 4: return AllAllocatedRange(a, 1, 7);
        case 5: return AllAllocatedRange(a, 8, 14);
        case 6: return a[4] >= 3 && (a[4] >= 6 || sum(4) >= 3);
        case 7:
        case 8: return RunOfFive(a).has_value();
        case 9: {
            int32_t kinds = 0;
            for (int32_t w = 1; w <= LottoKinds; ++w) kinds += a[static_cast<size_t>(w)] >= 1;
            return kinds >= 4;
        }
        case 10: return sum(0) >= 4;
        // Gifts 11..18 each need one ball of word gift + 4: gift 11 takes word 15, gift 18 word
        // 22. The bounds are tested first because the sum is used as an array index.
        default: return gift >= 11 && gift <= 18 && a[static_cast<size_t>(gift + 4)] >= 1;
    }
}

std::optional<std::vector<WordEntry>> LottoGiftWords(int32_t gift, const LottoAllocation& a) {
    if (!LottoGiftMet(gift, a)) return std::nullopt;
    std::vector<WordEntry> out;
    switch (gift) {
        case 0: {
            out = OneEachRange(1, LottoKinds);
            LottoAllocation left = a;
            // The one-of-each set is taken off before the six extras are picked, so no ball is
            // spent twice. The extras are appended as entries of their own: if word 1 has 7 and
            // the others 1, the result ends with {1, 6} although {1, 1} is already at its start.
            for (int32_t w = 1; w <= LottoKinds; ++w) --left[static_cast<size_t>(w)];
            if (!GreedyFill(left, 6, 0, out)) return std::nullopt;
            return out;
        }
        case 1: return OneEachRange(1, LottoKinds);
        case 2:
        case 3: return OneEach({6, 7, 13, 14});
        case 4: return OneEachRange(1, 7);
        case 5: return OneEachRange(8, 14);
        case 6:
            if (a[4] >= 6) return std::vector<WordEntry>{{4, 6}};
            // All allocated balls of word 4 are spent first and the rest is made up to six from
            // other words: four of word 4 leave two to fill. Word 4 is skipped in the fill because
            // this entry already uses it up.
            out.push_back({4, static_cast<uint16_t>(a[4])});
            if (!GreedyFill(a, 6 - a[4], 4, out)) return std::nullopt;
            return out;
        case 7:
        case 8: return RunOfFive(a);
        case 9:
            // Takes the four lowest-numbered words that have a ball, one of each, however many
            // more are allocated.
            for (int32_t w = 1; w <= LottoKinds && out.size() < 4; ++w)
                if (a[static_cast<size_t>(w)] >= 1) out.push_back({static_cast<uint8_t>(w), 1});
            return out;
        case 10:
            if (!GreedyFill(a, 4, 0, out)) return std::nullopt;
            return out;
        // Only gifts 11..18 arrive here, since LottoGiftMet has already returned false for any
        // other number without a case.
        default: return OneEach({gift + 4});
    }
}
