/*
 * Splits the sub-codes into openings, which fill and show the attribute window, and results, which
 * give a notice and may close it. HandleAttributePill asks the opening table first, then checks
 * for a result code; other sub-codes are ignored. RebirthOpeningOf and RebirthResultOf only
 * translate codes and touch no window.
 */
#include "handlers/rebirth_messages.h"

#include <array>

#include "artwin/quen_transmigration.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/notices.h"

namespace {

struct OpeningRow {
    uint8_t subCode, kind;
    int32_t freePoints;
};
// Each row is sub-code, kind, free points: sub-code 13 opens kind 7 with 1 free point.
constexpr OpeningRow Openings[] = {{1, 1, 0},  {4, 2, 0},  {5, 5, 1},  {7, 3, 0},  {9, 4, 0},   {11, 6, 1},
                                   {13, 7, 1}, {15, 8, 0}, {17, 9, 1}, {19, 10, 0}, {21, 11, 0}, {23, 12, 0}};

const std::string& NotAllowed() { return "您所设定的属性值不符合规定"_gbk; }
const std::string& Done() { return "设定属性成功"_gbk; }

}  // namespace

std::optional<RebirthOpening> RebirthOpeningOf(uint8_t subCode) {
    for (const OpeningRow& r : Openings)
        if (r.subCode == subCode) return RebirthOpening{r.kind, r.freePoints};
    return std::nullopt;
}

RebirthResult RebirthResultOf(uint8_t sub, uint8_t result) {
    if (sub == 2 || sub == 3) {
        if (result == 1) return {sub == 2 ? "您已经使用过脱胎换骨丹"_gbk : "您已经使用过易筋洗髓丹"_gbk, true};
        if (result == 2) return {NotAllowed(), true};
        if (result == 3) return {Done(), true};
        // An unknown result for 2 or 3 leaves the window open, whereas the later sub-codes close
        // it without a notice.
        return {};
    }
    if (sub >= 6 && sub <= 24 && sub % 2 == 0) {
        // Sub-codes 16, 22 and 24 have no text of their own, so their result 1 closes the window
        // silently.
        std::string first;
        if (sub == 6) first = "吃红蛋的数量太多"_gbk;
        else if (sub == 8) first = "一生最多吃10颗"_gbk;
        else if (sub == 10 || sub == 12 || sub == 14 || sub == 18 || sub == 20) first = "使用超过次数"_gbk;
        if (result == 1) return {first, true};
        if (result == 2) return {NotAllowed(), true};
        if (result == 3) return {Done(), true};
        return {{}, true};
    }
    if (sub == 25) {
        static const std::array<const std::string*, 4> texts = {
            &"已使用过完美属性丹"_gbk, &"已拥有基本武功，无法使用此物品"_gbk, &"初始属性错误，不能使用"_gbk,
            &"已佩戴用于属性的装备，无法使用此物品"_gbk};
        if (result >= 1 && result <= 4) return {*texts[result - 1], true};
        return {{}, true};
    }
    return {};
}

void HandleAttributePill(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    // An empty body is ignored quietly; a known sub-code with too few bytes throws instead.
    if (in.Overrun()) return;
    if (const auto opening = RebirthOpeningOf(sub)) {
        std::array<uint8_t, TQuenTransmigration::Attributes> values{};
        for (uint8_t& v : values) v = in.U8();
        if (in.Overrun()) throw RangeError("176: an opening with fewer than seven values");
        TQuenTransmigration::OpenWith(values, opening->kind, opening->freePoints);
        return;
    }
    // Repeats the sub-codes RebirthResultOf knows, so the two must change together. Testing before
    // the next read keeps an unrelated sub-code without a result byte from throwing.
    const bool resultCode = sub == 2 || sub == 3 || sub == 25 || (sub >= 6 && sub <= 24 && sub % 2 == 0);
    if (!resultCode) return;
    const uint8_t result = in.U8();
    if (in.Overrun()) throw RangeError("176: a result without its byte");
    const RebirthResult r = RebirthResultOf(sub, result);
    if (!r.notice.empty()) notices::Notice(r.notice, 0);
    if (r.closes) TQuenTransmigration::CloseInstance();
}
