/*
 * Decodes the number lottery's messages and passes the results to the ticket window, the prize
 * window, the draw and the exchange menu. HandleNumberLottery picks a routine by the sub-code at
 * offset 0, and each routine reads its fields at fixed offsets in the same body. Purchases replace
 * the ticket counts and go through StoreMoney, while period events keep the current period and the
 * SalesClosed flag that Drawn relies on. Purchase and claim results appear as notices; period news
 * goes to the chat through Broadcast.
 */
#include "events/handlers/number_lottery.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/b_num_draw.h"
#include "events/b_num_exchange.h"
#include "events/b_num_lottery.h"
#include "events/b_num_prize.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "player/battle_services.h"
#include "world/zor_manmanager.h"

NumberLotteryHooks& TheNumberLotteryHooks() {
    // One object made at the first call and shared by all callers, so a hook set here is the one
    // Drawn asks.
    static NumberLotteryHooks hooks;
    return hooks;
}

namespace {

constexpr int32_t BroadcastKind = 12;

// The carried money after a purchase, when the own character is on the map. A negative amount is no
// money the role can hold: the last known amount stays.
void StoreMoney(int32_t money) {
    auto* role = find<Tzor_Role>();
    auto* men = find<Tzor_ManManager>();
    if (!role || !men || !men->OwnCharacter() || money < 0) return;
    role->SetAttribute(60, money);
}

void Broadcast(const std::string& text) { notices::ChatLine(text, BroadcastKind, -1, 1); }

LottoTicket TicketAt(std::string_view body, size_t offset) {
    // Six one-byte numbers. The callers make sure that six bytes remain at the offset before they
    // call.
    const std::string_view n = bytes::Slice(body, offset, 6);
    LottoTicket t{};
    for (size_t i = 0; i < 6; ++i) t[i] = static_cast<uint8_t>(n[i]);
    return t;
}

void OwnPickBought(std::string_view body) {
    auto& tickets = TB_SelectNumForm::Open();
    const uint16_t count = bytes::GetU16(body, 1);
    // The server sends the new total, so the count is replaced and not added to.
    tickets.OwnPickCount = count;
    StoreMoney(bytes::GetI32(body, 3));
    notices::Notice("购买玩家选号成功"_gbk, 0);
    notices::Notice("您的玩家选号已有"_gbk + std::to_string(count) + "组"_gbk, 0);
    // The count takes offsets 1 to 2, the money 3 to 6 and the ticket 7 to 12. A body shorter than
    // 13 bytes still updates count and money but adds no ticket.
    if (body.size() >= 7 + 6) tickets.AddTicket(TicketAt(body, 7));
}

void ComputerPicksBought(std::string_view body) {
    auto& tickets = TB_SelectNumForm::Open();
    const uint16_t count = bytes::GetU16(body, 1);
    tickets.ComputerPickCount = count;
    StoreMoney(bytes::GetI32(body, 3));
    // The read still matters: it fails on a body shorter than 9 bytes, which keeps the unsigned
    // body.size() - at in the loop below from wrapping around.
    bytes::GetU16(body, 7);  // not used
    notices::Notice("购买电脑选号成功"_gbk, 0);
    notices::Notice("您的电脑选号已有"_gbk + std::to_string(count) + "组"_gbk, 0);
    // A cut last group is not a ticket.
    for (size_t at = 9; body.size() - at >= 6; at += 6) tickets.AddTicket(TicketAt(body, at));
}

// Handles the three package purchases, which share one layout: result at offset 1, money at 2. The
// money is stored whatever the result says.
void WheelBought(uint8_t sub, std::string_view body) {
    TB_SelectNumForm::Open();
    static const std::array<std::string, 3> names = {"连碰包牌"_gbk, "聪明包牌"_gbk, "组合包牌"_gbk};
    const uint8_t result = bytes::At(body, 1);
    const int32_t money = bytes::GetI32(body, 2);
    StoreMoney(money);
    // Sub-codes 33, 34 and 35 give indexes 0, 1 and 2; the switch in HandleNumberLottery lets no
    // other value through to here.
    const std::string& name = names[sub - 33u];
    if (result == 1) notices::Notice("购买"_gbk + name + "成功"_gbk, 0);
    else if (result == 2) notices::Notice("购买"_gbk + name + "失败"_gbk, 0);
}

void PeriodResults(std::string_view body) {
    const uint16_t count = bytes::GetU16(body, 3);
    const std::string_view data = body.substr(5);
    // The number records come first and the rest of the body follows them. The size is capped at
    // the data present, so a count larger than the data hands over all of it as numbers and leaves
    // the second part empty.
    const size_t numbersSize = std::min(data.size(), size_t(count) * TB_Num_Gift_Form::ResultSize);
    TB_Num_Gift_Form::OpenWindow().SetPeriodResults(count, data.substr(0, numbersSize), data.substr(numbersSize));
}

// Six numbers, each with a comma, then the special one: 1 to 7 gives "1,2,3,4,5,6,特别号:7".
std::string DrawResultLine(const std::array<uint8_t, 7>& numbers) {
    std::string line;
    for (size_t i = 0; i < 6; ++i) line += std::to_string(numbers[i]) + ",";
    return line + "特别号:"_gbk + std::to_string(numbers[6]);
}

void Drawn(std::string_view body) {
    const uint16_t period = bytes::GetU16(body, 2);
    const std::string_view drawn = bytes::Slice(body, 4, 7);
    std::array<uint8_t, 7> numbers{};
    for (size_t i = 0; i < 7; ++i) numbers[i] = static_cast<uint8_t>(drawn[i]);

    auto& tickets = TB_SelectNumForm::Open();
    // Only a draw of the period on sale ends the sale and puts away the prize and ticket windows;
    // a result for another period is still shown below.
    if (period == tickets.Period) {
        tickets.SalesClosed = true;
        if (find<TB_Num_Gift_Form>()) TB_Num_Gift_Form::CloseWindow();
        HideTicketWindow();
    }
    const auto& animate = TheNumberLotteryHooks().drawAnimationOn;
    // The animation needs a hook that is set and answers true, and a player who is not in battle.
    // Otherwise the result goes to the chat.
    if (animate && animate() && !TheBattleServices().InBattle()) {
        StartLottoDraw(period, numbers);
        // The reply with the player's own purchases is handled by OwnPurchases, which fills the
        // draw's list while the draw is showing.
        if (auto* sender = find<Tzor_MsgSender>()) sender->RequestLottoPurchases(period);
        return;
    }
    Broadcast("乐透讯息:第"_gbk + std::to_string(period) + "期乐透彩开奖结果"_gbk);
    Broadcast(DrawResultLine(numbers));
}

void PeriodEvent(std::string_view body) {
    auto& tickets = TB_SelectNumForm::Open();
    switch (bytes::At(body, 1)) {
        case 1: tickets.Period = bytes::GetU16(body, 2); break;
        case 2: Broadcast("乐透讯息:第"_gbk + std::to_string(bytes::GetU16(body, 2)) + "期乐透彩即将开奖"_gbk); break;
        case 4: Drawn(body); break;
        case 5: {
            const uint8_t flag = bytes::At(body, 2);
            // Only 0 and 1 are accepted; another value leaves the sale state alone.
            if (flag <= 1) tickets.SalesClosed = flag == 1;
            break;
        }
        default: break;  // 3, one drawn number, is not shown
    }
}

void OwnPurchases(std::string_view body) {
    const uint8_t kind = bytes::At(body, 3);
    const uint16_t count = bytes::GetU16(body, 4);
    const std::string_view data = body.substr(6);
    // The same message serves two views: the running draw takes it if there is one, otherwise the
    // prize window opens with it.
    if (LottoDrawShowing()) FillPicksList(kind, count, data);
    else TB_Num_Gift_Form::OpenWindow().ShowPurchases(kind, count, data);
}

void ClaimsPaid(std::string_view body) {
    static const std::array<std::string, 5> paid = {"自选号码兑奖成功"_gbk, "电脑号码兑奖成功"_gbk, "连碰包牌兑奖成功"_gbk,
                                                    "聪明包牌兑奖成功"_gbk, "组合包牌兑奖成功"_gbk};
    constexpr size_t RecordSize = 33;
    if (body.size() < 7) throw RangeError();  // the period and four unused bytes come first
    std::string_view records = body.substr(7);
    // A record of an unknown kind repeats the notice before it; before the first there is none to repeat.
    const std::string* last = nullptr;
    // Each whole 33-byte record gives at most one notice, chosen by its first byte. A 73-byte body
    // holds two records after the 7-byte head, and a shorter tail is ignored.
    for (; records.size() >= RecordSize; records.remove_prefix(RecordSize)) {
        const uint8_t kind = static_cast<uint8_t>(records[0]);
        if (kind >= 1 && kind <= 5) last = &paid[kind - 1u];
        if (last) notices::Notice(*last, 0);
    }
}

LottoPrizeInfo ReadPrizeInfo(std::string_view body, size_t offset) {
    bytes::Cursor in(body, offset);
    LottoPrizeInfo p;
    p.pool = in.I64();
    p.headAmount = in.I64();
    p.headGroups = in.U32();
    p.secondAmount = in.I64();
    p.secondGroups = in.U32();
    p.thirdAmount = in.I64();
    p.thirdGroups = in.U32();
    p.fourthAmount = in.I64();
    p.fourthGroups = in.U32();
    // The fields take 56 bytes: 8 for the pool and 12 for each of the four prizes. The check comes
    // before the result is returned, so the prize window never opens on a cut body.
    in.Require();
    return p;
}

// The four amounts are taken whole or not at all: a negative or cut amount leaves the stored ones.
void ExchangeAmounts(std::string_view body) {
    std::array<uint32_t, 4> amounts{};
    for (size_t i = 0; i < 4; ++i) {
        // Four-byte amounts at offsets 1, 5, 9 and 13. They gather in a local array, and the
        // shared amounts are replaced only after the fourth has passed.
        const int32_t v = bytes::GetI32(body, 1 + 4 * i);
        if (v < 0) throw RangeError();
        amounts[i] = static_cast<uint32_t>(v);
    }
    LottoExchangeAmounts() = amounts;
    OpenLottoExchange();
}

}  // namespace

void HandleNumberLottery(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    switch (sub) {
        case 31: OwnPickBought(body); break;
        case 32: ComputerPicksBought(body); break;
        case 33:
        case 34:
        case 35: WheelBought(sub, body); break;
        case 36: PeriodResults(body); break;
        case 37: PeriodEvent(body); break;
        case 38: OwnPurchases(body); break;
        case 39: ClaimsPaid(body); break;
        case 40: notices::Notice("第"_gbk + std::to_string(bytes::GetU16(body, 1)) + "期的奖已经兑过了"_gbk, 0); break;
        case 41: {
            const uint16_t period = bytes::GetU16(body, 1);
            // Read in full before OpenWindow, for the same reason as the amounts of sub-code 42:
            // bad data must change nothing on screen.
            const LottoPrizeInfo info = ReadPrizeInfo(body, 3);
            TB_Num_Gift_Form::OpenWindow().ShowPrizeInfo(period, info);
            break;
        }
        case 42: ExchangeAmounts(body); break;
        default: break;
    }
}

void HandleItemPrizePeriod(const std::string& body) { TB_Num_Gift_Form::ItemPrizePeriod = bytes::GetU16(body, 1); }
