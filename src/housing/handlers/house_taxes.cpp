/*
 * Turns the answers about land tax, house tax and house loans into notices for the player. The
 * handlers read their fields through a cursor, call Require before they use them, and then pick
 * the text by result code or sub-code. The house tax answer also updates the loan periods kept in
 * the home handle. One loan refusal is preceded by today's game date, worked out from the scene's
 * clock and put into words by HouseTodayText.
 */
#include "housing/handlers/house_taxes.h"

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/mirv_homehandle.h"
#include "housing/handlers/house_common.h"
#include "world/game_calendar.h"
#include "world/zor_scene.h"

namespace {

// The game clock now, in ke (the scene's clock value and the time since it came).
std::string TodayFromClock() {
    // The scene's value is carried forward by one ke per 75,000 ticks since clockStart: 150,000
    // ticks later it is 2 higher. Without a scene the count is 0.
    const auto* scene = find<Tzor_SceneCtrl>();
    const uint32_t ke = scene ? static_cast<uint32_t>(scene->clockValue) + (FrameTick - scene->clockStart) / 75'000u : 0;
    // Month and day lose one here because HouseTodayText adds one to every number: a month of 3
    // goes in as 2 and is printed as 3.
    const GameDate d = SplitGameTime(ke);
    return HouseTodayText(d.yearIndex, d.month - 1, d.day - 1, d.shichen, d.ke);
}

}  // namespace

std::string HouseTodayText(uint32_t yearIndex, uint32_t month, uint32_t day, uint32_t shichen, uint32_t ke) {
    return "今天日期: "_gbk + std::to_string(yearIndex + 1) + "年"_gbk + std::to_string(month + 1) + "月"_gbk +
           std::to_string(day + 1) + "日"_gbk + std::to_string(shichen + 1) + "时"_gbk + std::to_string(ke + 1) +
           "刻"_gbk;
}

void HandleHouseTaxPaid(const std::string& body) {
    // Reading starts at offset 3, so the two bytes after the sub-code are passed over.
    bytes::Cursor in(body, 3);
    const uint8_t result = in.U8();
    const uint8_t periodsLeft = in.U8();
    in.Require();
    // Stored before the result is looked at, so a refusal updates the periods too.
    if (auto* home = find<Tmirv_homeHandle>()) home->loanPeriodsLeft = periodsLeft;
    switch (result) {
        case 0:
            return house::Notice("你的房税贷已成功缴纳贷款期数剩"_gbk + std::to_string(periodsLeft) + "期"_gbk);
        case 1: return house::Notice("你不是屋主 交易失败"_gbk);
        case 2: return house::Notice("你的金钱不足, 缴税失败"_gbk);
        case 3: return house::Notice(" 无法提前付款 交易失败"_gbk);
        case 4: return house::Notice("已经付清"_gbk);
        default: return house::Notice("");
    }
}

void HandleHouseLoanPaid(const std::string& body) {
    bytes::Cursor in(body, 3);
    const uint8_t result = in.U8();
    in.Require();
    switch (result) {
        case 0: return house::Notice("你的房税贷已成功缴纳"_gbk);
        case 1: return house::Notice("你不是屋主 交易失败"_gbk);
        case 2: return house::Notice("你的金钱不足, 缴贷失败"_gbk);
        case 3: return house::Notice(TodayFromClock() + " 无法提前付款 交易失败"_gbk);
        case 4: return house::Notice("房贷尚未缴完前 不用缴税"_gbk);
        default: return house::Notice("");
    }
}

void HandleLandTaxPaid(const std::string& body) {
    // The result sits at offset 4 here, one byte further on than in the house tax and loan
    // answers.
    bytes::Cursor in(body, 4);
    const uint8_t result = in.U8();
    in.Require();
    switch (result) {
        case 0: return house::Notice("你已成功缴纳地税"_gbk);
        case 1: return house::Notice("非地主 缴纳地税失败"_gbk);
        case 2: return house::Notice("你的金钱不足 缴纳地税失败"_gbk);
        case 3: return house::Notice("无法提前预缴"_gbk);
        default: return house::Notice("");
    }
}

void HandleHousingReminder(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    const uint16_t map = in.U16();
    const uint8_t plot = in.U8();
    // The day count is read for the reminders 14 to 16; for the confiscations nothing is read
    // after the plot.
    const bool reminder = sub >= 14 && sub <= 16;
    const uint8_t days = reminder ? in.U8() : 0;
    in.Require();
    std::string area;
    GetHousingAreaName(map, area);
    const std::string where = area + std::to_string(plot);
    const std::string left = " 还剩"_gbk + std::to_string(days) + " 天到期"_gbk;
    switch (sub) {
        case 14: return house::Notice(where + " 號"_gbk + "  此地请赶快缴交地税,"_gbk + left);
        case 15: return house::Notice(where + " 號"_gbk + "  此屋请赶快缴交房税,"_gbk + left);
        case 16: return house::Notice(where + " 號"_gbk + "  此屋请赶快缴交房贷,"_gbk + left);
        case 17: return house::Notice(where + " 號"_gbk + "  因为地税没缴,地被没收"_gbk);
        case 18: return house::Notice(where + "  因为房税没缴,地和房子被没收"_gbk);
        case 19: return house::Notice(where + "  因为房贷没缴,地和房子被没收"_gbk);
        default: return;
    }
}
