/*
 * Shows the login gifts by day and requests today's when the player clicks the claim text. The
 * stored login word and date are compared with the local day number: ShownGiftDay decides which
 * day to highlight, DailyGiftRowKeys which rows surround it. TakeReward describes the player's bag
 * to DailyGiftRefusal and sends the request only if no refusal text comes back. The calculations
 * are free functions that take their data as arguments; the window gathers it.
 */
#include "events/windows/daily_gift.h"

#include <algorithm>
#include <cstdio>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/windows/prize_choice.h"
#include "hud/hud_button.h"
#include "net/card_requests.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/effect_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr int64_t DgUnixEpochDay = 25569;  // 1970-01-01 counted from 1899-12-30
constexpr int64_t DgMsPerDay = 86'400'000;
constexpr int32_t DgRows = 16;
// The total must stay below this, so 299 pieces is the most a claim may lead to.
constexpr int32_t DgItemLimit = 300;

// One text for several refusals: no gift for the day, an unknown item, too much weight or too many
// pieces.
const std::string& DgFull() { return "领取失败，请确认空间负重。"_gbk; }

}  // namespace

int32_t TodayDayNumber() {
    const int64_t ms = platform::LocalEpochMs();
    // Rounds down for times before 1970 too, where plain division would round towards zero: -1 ms
    // gives -(86400000 / 86400000) = -1, the day before, not day 0.
    const int64_t days = ms >= 0 ? ms / DgMsPerDay : -((-ms + DgMsPerDay - 1) / DgMsPerDay);
    return static_cast<int32_t>(DgUnixEpochDay + days);
}

// The low byte of loginWord is the streak day and a non-zero high byte means taken: 0x0103 is day
// 3, taken. On the same date that is returned as it is; one day later it becomes day 4, not taken.
DailyGiftDay ShownGiftDay(uint16_t loginWord, int32_t loginDate, int32_t today, int32_t lastGiftDay) {
    const int32_t d = loginWord & 0xFF;
    const bool t = (loginWord >> 8) != 0;
    // Widened so that the subtraction cannot overflow, whatever dates are stored.
    const int64_t diff = int64_t{today} - loginDate;
    if (diff == 0) return {d, t};
    if (diff == 1 && t) {
        const int32_t e = d + 1;
        // After the last gift day the streak starts over: with 30 gift days, day 31 becomes day 1.
        return {e > lastGiftDay ? 1 : e, false};
    }
    // A gap of two or more days, a gift not taken yesterday, or a stored date in the future starts
    // again at day 1.
    return {1, false};
}

std::vector<int32_t> DailyGiftRowKeys(int32_t shownDay, const TDayLoginItemTBManager& table) {
    std::vector<int32_t> keys;
    // Starts at the shown day, but early enough for the last key to fill the bottom row. With a
    // highest key of 30, day 5 lists 5 to 20, while day 20 lists 15 to 30.
    const int64_t first = std::min<int64_t>(int64_t{table.GetMaxKey()} - (DgRows - 1), shownDay);
    for (int64_t k = first; k < first + DgRows; ++k)
        if (k >= INT32_MIN && k <= INT32_MAX && table.FindByKey(static_cast<int32_t>(k)))
            keys.push_back(static_cast<int32_t>(k));
    return keys;
}

std::string DailyGiftDayLabel(int32_t key) {
    char number[16];
    // The precision pads to two digits: 5 prints as 05, 12 as 12.
    std::snprintf(number, sizeof number, "%.2d", key);
    return "第 "_gbk + number + " 天可得到："_gbk;
}

std::string DailyGiftText(const DayLoginItemRecord& gift, const std::function<std::string(uint16_t)>& nameOf) {
    std::string text;
    for (size_t i = 0; i < gift.items.size(); ++i) {
        if (gift.items[i] == 0 || gift.counts[i] == 0) continue;
        // Tests the text rather than the index, so skipped slots leave no stray plus: counts 2, 0
        // and 1 for items A, B and C give AX2+CX1.
        if (!text.empty()) text += '+';
        text += (nameOf ? nameOf(gift.items[i]) : std::string()) + "X" + std::to_string(gift.counts[i]);
    }
    return text;
}

// An empty result means that the claim may be sent; otherwise the text is the reason to show.
std::string DailyGiftRefusal(uint16_t loginWord, int32_t loginDate, int32_t today,
                             const TDayLoginItemTBManager& table, const DailyGiftBag& bag) {
    if (int64_t{today} - loginDate == 0 && (loginWord >> 8) != 0) return "今日奖励已经领取!"_gbk;
    // The gift weighed is the streak's stored day, not the day the table shows after midnight: the server
    // counts the claim from what it stored.
    const DayLoginItemRecord* gift = table.FindByKey(loginWord & 0xFF);
    if (!gift) return DgFull();
    int64_t weight = 0, pieces = 0;
    for (size_t i = 0; i < gift->items.size(); ++i) {
        if (gift->items[i] == 0 || gift->counts[i] == 0) continue;
        // An item that the bag cannot identify refuses the whole gift, as its weight could not be
        // judged.
        if (!bag.known || !bag.known(gift->items[i])) return DgFull();
        weight += int64_t{gift->counts[i]} * (bag.weightOf ? bag.weightOf(gift->items[i]) : 0);
        pieces += gift->counts[i];
    }
    // Both limits are strict: carrying 600 of 1000, a gift weighing 399 passes and one weighing
    // 400 is refused.
    if (weight + bag.carriedWeight < bag.maxLoad && pieces + bag.carriedItems < DgItemLimit) return {};
    return DgFull();
}

// ---- TDay_Login --------------------------------------------------------------------------------------------

TDay_Login::TDay_Login() {
    SetBounds(160, 35, 500, 450);
    borderWidth = 8;
    UiPainter& paint = Painter();
    background_ = paint.FindPic("cser_1");
    panel_ = paint.FindPic("cser_3");
    underline_ = paint.FindPic("Life07");
    MakeHudButton<Tzor_CloseButton>(this, 470, 0, 16, 16, "cls002", [this] { Close(); });
    for (size_t i = 0; i < cells.size(); ++i) {
        auto* cell = new Tzor_OrderImage(this);
        cell->SetBounds(200 + 40 * static_cast<int32_t>(i), 387, 36, 36);
        cell->SetItem(ShownItems[i]);
        cell->visible = true;
        cells[i] = cell;
    }
    // Visible from construction; ShowWindow only adds focus and modality.
    visible = true;
}

TDay_Login::~TDay_Login() { forget<TDay_Login>(this); }

void TDay_Login::ShowWindow() {
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// Deferred because it is called from the close button, a child of this window, whose click is
// still being handled.
void TDay_Login::Close() { CloseFormLater(this); }

void TDay_Login::TakeReward() {
    const auto* role = find<Tzor_Role>();
    const auto* table = find<TDayLoginItemTBManager>();
    if (!role) return;
    const auto* items = find<Tzor_ItemTable>();
    DailyGiftBag bag;
    // Without an item table no item counts as known, so a gift with anything in it is refused.
    bag.known = [items](uint16_t item) { return items && items->GetItemRecordIndex(item) != 0; };
    bag.weightOf = [items](uint16_t item) { return items ? int32_t{items->WeightOf(item)} : 0; };
    bag.carriedWeight = role->GetCarriedWeight();
    bag.maxLoad = role->GetMaxLoad();
    bag.carriedItems = role->CountCarriedItems(false);
    // Stands in for a missing table, so that case takes the same path as a day without a gift.
    static const TDayLoginItemTBManager noGifts;
    const std::string refusal =
        DailyGiftRefusal(role->DailyLoginState, role->DailyLoginDate, TodayDayNumber(), table ? *table : noGifts, bag);
    if (!refusal.empty()) return notices::Notice(refusal, 0);
    // Nothing on the role is changed here; the row shows as taken once the role's stored login
    // state says so.
    if (find<Tzor_Commute>()) SendDailyReward();
}

void TDay_Login::Draw() {
    UiPainter& paint = Painter();
    const int32_t x0 = left, y0 = top;
    paint.DrawPic(background_, x0, y0, true);
    paint.DrawPic(panel_, x0 + 24, y0 + 40, true);
    paint.DrawText(2, x0 + 170, y0 + 15, 1, 0x07FF, 0, 500, 20, "每日登入好礼"_gbk, true);
    paint.DrawText(0, x0 + 70, y0 + 50, 1, 0xFFE0, 0, 500, 20, "连续登入天数"_gbk, true);
    paint.DrawText(0, x0 + 230, y0 + 50, 1, 0xFFE0, 0, 500, 20, "奖励内容"_gbk, true);
    const auto* role = find<Tzor_Role>();
    const auto* table = find<TDayLoginItemTBManager>();
    if (role && table) {
        const auto* items = find<Tzor_ItemTable>();
        const auto nameOf = [items](uint16_t item) { return items ? items->NameOf(item) : std::string(); };
        // Worked out on each draw, so the highlight moves on at midnight even while the window is
        // open.
        const DailyGiftDay shown =
            ShownGiftDay(role->DailyLoginState, role->DailyLoginDate, TodayDayNumber(), table->GetMaxKey());
        int32_t k = 0;
        for (int32_t key : DailyGiftRowKeys(shown.day, *table)) {
            // k counts drawn rows, not days, so missing keys leave no gap. The sixteenth row
            // starts at 70 + 19 * 15 = 355, clear of the item cells at 387.
            const int32_t y = y0 + 70 + 19 * k++;
            uint16_t colour = 0xFFFF;
            if (key == shown.day) {
                // A run of spaces with a background colour makes the highlight bar; it has to be
                // drawn before the row's text.
                paint.DrawText(0, x0 + 70, y, 0, 0, 0xF800, 500, 20, std::string(46, ' '), false);
                colour = shown.taken ? 0xFC00 : 0xFFE0;
            }
            paint.DrawText(0, x0 + 70, y, 0, colour, 0, 500, 20, DailyGiftDayLabel(key), true);
            if (const auto* gift = table->FindByKey(key))
                paint.DrawText(0, x0 + 230, y, 0, colour, 0, 200, 20, DailyGiftText(*gift, nameOf), true);
        }
    }
    paint.DrawText(0, x0 + 24, y0 + 400, 1, 0xFC00, 0, 500, 20, "奖励限当天领取"_gbk, true);
    paint.DrawText(0, x0 + 24, y0 + 420, 1, 0xFC00, 0, 500, 20, "登入以凌晨0点为基准"_gbk, true);
    // This text is no control. MouseDown tests the area by coordinates, so moving the text or its
    // underline means changing the numbers there too.
    paint.DrawText(2, x0 + 355, y0 + 400, 1, 0xFFE0, 0, 500, 20, "领取奖励"_gbk, true);
    paint.DrawPicRect(underline_, x0 + 355, y0 + 425, UiRect{0, 0, 100, 2}, true);
}

void TDay_Login::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDay_Login::MouseDown(uint8_t, int32_t x, int32_t y) {
    // Made relative to the window, so the claim area follows it: at left 160 and top 35 it spans x
    // 515 to 615 and y 435 to 460 on screen, edges included.
    const int32_t wx = x - left, wy = y - top;
    if (wx >= 355 && wx <= 455 && wy >= 400 && wy <= 425) TakeReward();
}
