/*
 * Turns a ke count into date fields and text, picks one of eight directions between two points,
 * and packs integers into bytes. The text is built from the split, whose shichen indexes the name
 * table.
 */
#include "world/game_calendar.h"

#include "base/errors.h"
#include "base/gbk.h"

GameDate SplitGameTime(uint32_t t) {
    const uint32_t inYear = t % calendar::KePerYear;
    // Taken straight from t, since a year is a whole number of days: t = 2975 leaves 95, so
    // shichen 11, ke 7.
    const uint32_t keOfDay = t % calendar::KePerDay;
    return {t / calendar::KePerYear, inYear / calendar::KePerMonth + 1,
            inYear % calendar::KePerMonth / calendar::KePerDay + 1, keOfDay / calendar::KePerShichen,
            keOfDay % calendar::KePerShichen};
}

const std::array<std::string, 12>& ShichenNames() {
    static const std::array<std::string, 12> names = {"子"_gbk, "丑"_gbk, "寅"_gbk, "卯"_gbk, "辰"_gbk, "巳"_gbk,
                                                      "午"_gbk, "未"_gbk, "申"_gbk, "酉"_gbk, "戌"_gbk, "亥"_gbk};
    return names;
}

std::string GameTimeText(uint32_t t) {
    const GameDate d = SplitGameTime(t);
    if (d.yearIndex > 255) throw RangeError("game year beyond 256");
    return "青岚"_gbk + std::to_string(d.yearIndex + 1) + "年"_gbk + std::to_string(d.month) + "月"_gbk +
           std::to_string(d.day) + "日"_gbk + ShichenNames()[d.shichen] + "时"_gbk + std::to_string(d.ke) + "刻"_gbk;
}

int DirectionTowards(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const long double k = 0.41421L;
    // Widened before subtracting, so far-apart coordinates cannot overflow int32_t.
    const long double u = static_cast<long double>(x1) - x2;
    const long double v = static_cast<long double>(y2) - y1;
    // Each value rounded to a double, then only its sign counts.
    auto sign = [](long double value) {
        const double d = static_cast<double>(value);
        return d > 0 ? 1 : d < 0 ? -1 : 0;
    };
    // k is close to tan 22.5°, so the four signs place the target between sector borders. Straight
    // up, u = 0 and v = -10 give B > 0 and C < 0, hence r = 4 and result 0.
    const int A = sign(u * k - v), B = sign(u - v * k), C = sign(u + v * k), D = sign(u * k + v);
    int r = 0;
    if (C >= 0 && B < 0) r = 0;
    if (D >= 0 && C < 0) r = 1;
    if (A <= 0 && D < 0) r = 2;
    if (B <= 0 && A > 0) r = 3;
    if (C <= 0 && B > 0) r = 4;
    if (D <= 0 && C > 0) r = 5;
    if (A >= 0 && D > 0) r = 6;
    if (B >= 0 && A < 0) r = 7;
    return (r + 4) % 8;
}

std::string MenuPackInt32(int32_t value) {
    // Unsigned, so a negative value shifts in zeros: -2 packs as FE FF FF FF.
    const auto v = static_cast<uint32_t>(value);
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
            static_cast<char>(v >> 24)};
}
