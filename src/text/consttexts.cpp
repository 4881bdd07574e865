/*
 * Serves fixed texts by number and pass codes by row and column. The UTF-8 rows are compile-time
 * data; a table turns into GBK as a whole when an entry is first read, and later reads index the
 * converted copy. The pass codes are likewise built on demand, as one list kept until the seed
 * changes. An index outside its range raises RangeError before anything is built.
 */
#include "text/consttexts.h"

#include <array>
#include <optional>
#include <vector>

#include "base/errors.h"
#include "base/settings.h"
#include "platform/codepage.h"

const std::string& ConstTextTable::operator[](int64_t n) const {
    if (!Has(n)) throw RangeError();
    // The array is filled once and never replaced, so returned references stay valid as long as
    // the table.
    if (!gbk_) {
        gbk_ = std::make_unique<std::string[]>(count_);
        // A null row becomes an empty text.
        for (size_t i = 0; i < count_; ++i) gbk_[i] = utf8_[i] ? platform::Utf8ToGbk(utf8_[i]) : std::string();
    }
    return gbk_[static_cast<size_t>(n - first_)];
}

namespace {

constexpr const char* ChatChannelRows[] = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                           "组织交谈", "队伍交谈", "好友交谈", "客服中心"};
constexpr const char* CapitalRows[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                       "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr const char* ShichenRows[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
constexpr const char* RepairBoxRows[] = {"↓点选", "物品", "良率", "状况"};
constexpr const char* MusicCaptionRows[] = {"《江湖路》",         "《勇闯海波浪》",     "《群侠聚青岚》", "《天涯任我行》",
                                            "《风起云涌震九州》", "《石破天惊憾武林》", "《预设值》"};
constexpr const char* MusicNameRows[] = {"scene1", "sea", "bak001", "scene2", "fight3", "fight", ""};
// The initialiser sets entry 0; the other 51 pointers are null, so they pass the index check and
// read as empty.
constexpr const char* HeroRows[52] = {"随机英雄"};
constexpr const char* NumeralRows[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

std::optional<uint32_t> passCodeSeed;
std::vector<std::string> passCodes;
uint32_t tableSeed = 0;

}  // namespace

const ConstTextTable ChatChannelNames(ChatChannelRows);
const ConstTextTable CapitalLetters(CapitalRows);
const ConstTextTable ShichenNames(ShichenRows);
const ConstTextTable RepairBoxHeadings(RepairBoxRows);
const ConstTextTable MusicCategoryCaptions(MusicCaptionRows);
const ConstTextTable MusicCategoryNames(MusicNameRows);
const ConstTextTable HeroNames(HeroRows);
const ConstTextTable ChineseNumerals(NumeralRows);

void SetPassCodeSeed(uint32_t seed) {
    passCodeSeed = seed;
    // An empty list makes the next PassCode call rebuild. References returned earlier end here.
    passCodes.clear();
}

const std::string& PassCode(int32_t row, int32_t column) {
    if (row < 1 || row > PassCodeRows || column < 1 || column > PassCodeColumns) throw RangeError();
    const uint32_t seed = passCodeSeed.value_or(TheSharedKeys().passCodeSeed);
    // The emptiness test is needed besides the seed: tableSeed starts at 0, so a seed of 0 would
    // otherwise match a list that was never built.
    if (passCodes.empty() || seed != tableSeed) {
        passCodes.assign(static_cast<size_t>(PassCodeRows * PassCodeColumns), std::string());
        tableSeed = seed;
        // Upper-case letters and digits without the ones players mistake for each other (0/O, 1/I).
        static constexpr char Alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
        // Xorshift never leaves a state of 0, so seed 0 runs as seed 1.
        uint32_t state = seed ? seed : 1;
        for (std::string& code : passCodes)
            for (int k = 0; k < 4; ++k) {
                state ^= state << 13, state ^= state >> 17, state ^= state << 5;
                // The size less the closing zero byte is 32, so the remainder is 0..31.
                code += Alphabet[state % (sizeof Alphabet - 1)];
            }
    }
    // Rows lie one after another: row 2, column 1 is element 100.
    return passCodes[static_cast<size_t>((row - 1) * PassCodeColumns + (column - 1))];
}
