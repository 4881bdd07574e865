/*
 * Splits a count of ke into date parts by division and remainder, then words them in GBK.
 */
#include "text/gamedate.h"

#include "base/gbk.h"
#include "text/consttexts.h"

ShownGameDate SplitGameDate(uint32_t ke) {
    ShownGameDate d;
    d.year = static_cast<uint8_t>(ke / KePerYear);
    // For ke 40003 the year is 1 and 5443 ke remain; 5443 / 2880 is 1, so month 2.
    d.month = static_cast<uint8_t>(ke % KePerYear / KePerMonth + 1);
    // 40003 % 2880 is 2563, and 2563 / 96 is 26, so day 27.
    d.day = static_cast<uint8_t>(ke % KePerMonth / KePerDay + 1);
    return d;
}

std::string TwoCharNumber(uint8_t n) { return n >= 10 ? std::to_string(n) : " " + std::to_string(n); }

std::string GameDateText(uint32_t ke, uint8_t kind) {
    const ShownGameDate d = SplitGameDate(ke);
    // Stays within 0..11, so the name lookup below cannot raise.
    const uint8_t shichen = static_cast<uint8_t>(ke % KePerDay / 8);
    const uint8_t k = static_cast<uint8_t>(ke % 8);
    const std::string monthDay = TwoCharNumber(d.month) + "月"_gbk + TwoCharNumber(d.day) + "日"_gbk;
    switch (kind) {
        case 1: return monthDay;
        case 2: return std::to_string(d.year);
        case 3: return TwoCharNumber(d.month);
        case 4: return TwoCharNumber(d.day);
        case 5: return TwoCharNumber(shichen);
        case 6: return TwoCharNumber(k);
        default: return monthDay + ShichenNames[shichen] + "时"_gbk + std::to_string(k) + "刻"_gbk;
    }
}
