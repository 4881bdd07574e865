/*
 * Turns the packed ticket records of one purchase kind into GBK text lines. LottoPurchaseLines
 * looks up the kind's fixed record length, writes the header and cuts the data into whole records;
 * AddRecord then lays out each one by its kind, with AddNumberLines breaking the numbers into
 * rows. The helpers do no length checks of their own, so they rely on receiving a complete record.
 */
#include "events/lotto_purchase_lines.h"

#include <array>

#include "base/gbk.h"

namespace {

std::string TwoDigits(uint8_t n) {
    std::string s = std::to_string(n);
    return n < 10 ? "0" + s : s;
}

// The bytes of data[from, from + span) before the first zero.
std::string_view UpToZero(std::string_view data, size_t from, size_t span) {
    std::string_view part = data.substr(from, span);
    const size_t zero = part.find('\0');
    return zero == std::string_view::npos ? part : part.substr(0, zero);
}

size_t NonZero(std::string_view part) {
    size_t n = 0;
    for (char c : part) n += c != 0;
    return n;
}

// The numbers in lines: a break after `first` numbers, then after every `rest`; the last number of the
// list has no comma.
void AddNumberLines(std::vector<std::string>& out, std::string_view numbers, size_t first, size_t rest) {
    // With first = 9 and rest = 8, ten numbers give a row of nine that keeps its trailing comma
    // and a row of one without. An empty list adds no row.
    std::string line;
    size_t inLine = 0, limit = first;
    for (size_t i = 0; i < numbers.size(); ++i) {
        line += TwoDigits(static_cast<uint8_t>(numbers[i]));
        if (i + 1 < numbers.size()) line += ",";
        if (++inLine == limit) {
            out.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is cleared before reuse.
            line.clear();
            inLine = 0;
            limit = rest;
        }
    }
    if (!line.empty()) out.push_back(std::move(line));
}

const std::string& Header(uint8_t kind) {
    static const std::array<const std::string*, 5> headers = {
        &"您所购买的玩家选号共有"_gbk, &"您所购买的电脑选号共有"_gbk, &"您所购买的连碰包牌共有"_gbk,
        &"您所购买的聪明包牌共有"_gbk, &"您所购买的组合包牌共有"_gbk};
    // Needs kind 1..5; LottoPurchaseLines returns before this call for other kinds, whose record
    // length is 0.
    return *headers[kind - 1];
}

void AddRecord(std::vector<std::string>& out, uint8_t kind, size_t number, std::string_view r) {
    const std::string n = std::to_string(number);
    switch (kind) {
        case 1:
        // These records are six plain numbers without padding, so no zero ends the list early.
        case 2: AddNumberLines(out, r, 6, 6); break;
        case 3: {
            const std::string_view numbers = UpToZero(r, 0, 49);
            out.push_back("第"_gbk + n + "组有"_gbk + std::to_string(numbers.size()) + "个数字："_gbk);
            AddNumberLines(out, numbers, 8, 8);
            break;
        }
        case 4: {
            out.push_back("第"_gbk + n + "组号码："_gbk);
            // A record is a field of 5 priority numbers followed by one of 48 others, 53 bytes in
            // all.
            const size_t priority = NonZero(r.substr(0, 5));
            out.push_back("优先使用的号码数："_gbk + std::to_string(priority));
            if (priority > 0) AddNumberLines(out, UpToZero(r, 0, 5), 5, 5);
            const size_t other = NonZero(r.substr(5, 48));
            out.push_back("其他可使用的号码数："_gbk + std::to_string(other));
            if (other > 0) AddNumberLines(out, UpToZero(r, 5, 48), 9, 8);
            out.emplace_back();
            break;
        }
        case 5: {
            out.push_back("第"_gbk + n + "组号码："_gbk);
            // Byte 0 holds the use count of the first group; the groups fill bytes 2..49 and
            // 50..97, each ended by a zero when shorter than 48.
            const std::string_view first = UpToZero(r, 2, 48), second = UpToZero(r, 50, 48);
            out.push_back("第一组数字数:"_gbk + std::to_string(first.size()) + "个:"_gbk);
            out.push_back("第一组数字使用数:"_gbk + std::to_string(static_cast<uint8_t>(r[0])));
            AddNumberLines(out, first, 9, 8);
            out.push_back("第二组数字数:"_gbk + std::to_string(second.size()) + "个:"_gbk);
            AddNumberLines(out, second, 9, 8);
            out.emplace_back();
            break;
        }
        default: break;
    }
}

}  // namespace

size_t LottoPurchaseRecordBytes(uint8_t kind) {
    static constexpr std::array<size_t, 6> bytes = {0, 6, 6, 49, 53, 98};
    return kind < bytes.size() ? bytes[kind] : 0;
}

std::vector<std::string> LottoPurchaseLines(uint8_t kind, uint16_t count, std::string_view data, size_t* used) {
    std::vector<std::string> out;
    if (used) *used = 0;
    const size_t size = LottoPurchaseRecordBytes(kind);
    if (size == 0) return out;
    // The header shows the announced count, even when the data holds fewer records.
    out.push_back(Header(kind) + std::to_string(count) + "组_"_gbk);
    size_t at = 0;
    // For kind 1 with count 5 and 20 bytes of data, three records fit and `used` becomes 18.
    for (size_t n = 1; n <= count && at + size <= data.size(); ++n, at += size)
        AddRecord(out, kind, n, data.substr(at, size));
    if (used) *used = at;
    return out;
}
