/*
 * Answers lookups on the fixed lines and stations from two built-in tables: the rows with stop
 * names and station codes, and a copy of the texts converted to GBK. Both are built on first use
 * and shared afterwards, so the returned references stay valid between calls. Callers count lines,
 * positions and station codes from 1, and a lookup checks its range before it subtracts 1 for the
 * index. Input out of range gives an empty text or 0.
 */
#include "sea/transport/cart_lines.h"

#include <array>
#include <vector>

#include "base/gbk.h"

namespace {
struct CartLineRow {
    const char* name;
    // Must be as long as codes: StopName checks the position against the number of codes and then
    // indexes the texts.
    std::vector<const char*> stops;
    std::vector<int32_t> codes;  // one per stop
};

const std::array<CartLineRow, 6>& CartLineRows() {
    static const std::array<CartLineRow, 6> rows{{
        {"京华上行线",
         {"京 城 站", "扬 州 站", "衡 山 站", "大 理 站", "苗族市集", "西 夏 站", "回族市集", "华 山 站", "外国市集",
          "京 城 站"},
         {1, 10, 2, 3, 18, 4, 19, 5, 17, 1}},
        {"京衡下行线",
         {"京 城 站", "外国市集", "华 山 站", "回族市集", "西 夏 站", "苗族市集", "大 理 站", "衡 山 站", "扬 州 站",
          "京 城 站"},
         {1, 17, 5, 19, 4, 18, 3, 2, 10, 1}},
        {"西雁下行线",
         {"西夏站", "高昌迷宫站", "血刀山洞站", "大理站", "峨嵋逍遥洞站", "梅庄山洞站", "扬州山洞站", "扬州站",
          "京城站", "丐帮山洞站", "雁门马洞站", "西夏站"},
         {4, 6, 7, 3, 8, 11, 12, 10, 1, 13, 9, 4}},
        {"西高上行线",
         {"西夏站", "雁门马洞站", "丐帮山洞站", "京城站", "扬州站", "扬州山洞站", "梅庄山洞站", "峨嵋逍遥洞站",
          "大理站", "血刀山洞站", "高昌迷宫站", "西夏站"},
         {4, 9, 13, 1, 10, 12, 11, 8, 3, 7, 6, 4}},
        {"扬州艋舯线", {"扬州港", "艋舯港", "扬州港"}, {14, 16, 14}},
        {"扬州赤嵌线", {"扬州港", "赤嵌港", "扬州港"}, {14, 15, 14}},
    }};
    return rows;
}

// The GBK texts, converted once.
struct CartLineTexts {
    std::array<std::string, 19> stations;
    std::array<std::string, 6> lines;
    std::array<std::vector<std::string>, 6> stops;
    CartLineTexts() {
        // The order is that of the station codes, starting at 1: code 14 reads index 13, 扬州港.
        // Moving an entry would rename stations.
        static constexpr const char* names[19] = {
            "京城站",     "衡山站",       "大理站",       "西夏站",       "华山站",   "高昌迷宫站", "血刀山洞站",
            "峨嵋逍遥洞站", "雁门马洞站", "扬州",         "梅庄山洞",     "扬州山洞", "丐帮山洞",   "扬州港",
            "赤嵌港",     "艋舯港",       "外国市集",     "苗族市集",     "回族市集"};
        for (size_t i = 0; i < stations.size(); ++i) stations[i] = platform::Utf8ToGbk(names[i]);
        const auto& rows = CartLineRows();
        for (size_t l = 0; l < rows.size(); ++l) {
            lines[l] = platform::Utf8ToGbk(rows[l].name);
            for (const char* s : rows[l].stops) stops[l].push_back(platform::Utf8ToGbk(s));
        }
    }
};

const CartLineTexts& Texts() {
    static const CartLineTexts texts;
    return texts;
}

const std::string& NoCartText() {
    static const std::string none;
    return none;
}
}  // namespace

const std::string& StationNameTable::Name(int32_t code) {
    if (code < 1 || code > cartline::StationCount) return NoCartText();
    return Texts().stations[static_cast<size_t>(code - 1)];
}

const std::string& LineTable::Name(int32_t line) {
    if (!cartline::IsLine(line)) return NoCartText();
    return Texts().lines[static_cast<size_t>(line - 1)];
}

int32_t LineTable::TicketItem(int32_t line) { return cartline::IsLine(line) ? 38000 + line : 0; }

int32_t LineTable::StopCount(int32_t line) {
    if (!cartline::IsLine(line)) return 0;
    return static_cast<int32_t>(CartLineRows()[static_cast<size_t>(line - 1)].codes.size());
}

const std::string& LineTable::StopName(int32_t line, int32_t position) {
    // StopCount gives 0 for a bad line, so this one test also rejects the line before it serves as
    // an index.
    if (position < 1 || position > StopCount(line)) return NoCartText();
    return Texts().stops[static_cast<size_t>(line - 1)][static_cast<size_t>(position - 1)];
}

int32_t LineTable::StationAt(int32_t line, int32_t position) {
    if (position < 1 || position > StopCount(line)) return 0;
    return CartLineRows()[static_cast<size_t>(line - 1)].codes[static_cast<size_t>(position - 1)];
}

int32_t LineTable::Position(int32_t line, int32_t code) {
    const int32_t n = StopCount(line);
    for (int32_t p = 1; p <= n; ++p)
        if (StationAt(line, p) == code) return p;
    return 0;
}
