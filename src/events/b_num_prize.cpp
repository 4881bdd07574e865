/*
 * Shows a lottery period's drawn numbers, winners and prizes beside the player's own tickets, and
 * starts a claim. The constructor lists up to four periods and requests the drawn ones' results,
 * which SetPeriodResults stores at the same indices as Periods. QueryClick clears the list and the
 * own totals, then requests purchases and prize information. ShowPurchases appends each kind's
 * tickets and adds its prize counts to OwnTotals, and ShowPrizeInfo multiplies those totals by the
 * share per winning group. The winnings it prints therefore cover just the purchases shown before
 * it runs. ClaimClick leads through a chooser to ClaimChosen, which fixes ClaimKind and opens the
 * exchange.
 */
#include "events/b_num_prize.h"

#include <algorithm>
#include <limits>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/b_num_draw.h"
#include "events/b_num_exchange.h"
#include "events/b_num_lottery.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "ui/kit_chooseform.h"
#include "ui/kit_listbox.h"
#include "ui/kit_selectform.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

// ShowPrizeInfo compares this with the period it is given to choose between the two sets of item
// prizes. The periods listed by the window start at 1, so 0 matches none of them.
uint16_t TB_Num_Gift_Form::ItemPrizePeriod = 0;

namespace {

std::string Dec(uint64_t v) { return std::to_string(v); }

// Numbers two digits each, every one followed by ",", the last of the list without it; a line holds
// `first` numbers, the lines after it `rest`.
void AppendNumberLines(std::vector<std::string>& lines, std::string_view numbers, size_t first, size_t rest) {
    // With 20 numbers, first = 9 and rest = 8, the lines hold 9, 8 and 3 numbers. A full line that
    // is not the last keeps its trailing comma.
    std::string line;
    size_t onLine = 0, limit = first;
    for (size_t i = 0; i < numbers.size(); ++i) {
        line += LottoNumberText(static_cast<uint8_t>(numbers[i]));
        if (i + 1 < numbers.size()) line += ',';
        if (++onLine == limit) {
            lines.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is cleared before the next line
            // is built in it.
            line.clear();
            onLine = 0;
            limit = rest;
        }
    }
    // Adds the last, partly filled line. Empty input, or a count that exactly fills the lines,
    // adds no blank line.
    if (onLine > 0) lines.push_back(std::move(line));
}

// The bytes of a field before its first zero.
std::string_view UpToZero(std::string_view field) { return field.substr(0, field.find('\0')); }

// Counts over the whole field, also behind a zero, so it equals the length of UpToZero only when
// the numbers are packed at the front.
size_t NonZero(std::string_view field) {
    return static_cast<size_t>(std::count_if(field.begin(), field.end(), [](char c) { return c != 0; }));
}

// Reads the counts in index order. Callers check the length first and pass exactly PrizeCountsSize
// bytes.
LottoPrizeCounts ReadPrizeCounts(std::string_view block) {
    bytes::Cursor in(block);
    LottoPrizeCounts c;
    for (uint32_t& v : c.counts) v = in.U32();
    in.Require();
    return c;
}

// kind must be 1..5, which ShowPurchases checks beforehand. For 0 the unsigned subtraction wraps
// to a huge index, so at() throws just as it does for 6.
const std::string& KindName(uint8_t kind) {
    static const std::array<std::string, 5> names = {"玩家选号"_gbk, "电脑选号"_gbk, "连碰包牌"_gbk, "聪明包牌"_gbk,
                                                     "组合包牌"_gbk};
    return names.at(kind - 1u);
}

// The comparison is made against the room left above a, so it cannot overflow itself: for a =
// 0xFFFFFFF0 the room is 15, and b = 32 gives the maximum instead of wrapping to 16.
uint32_t SaturatingAdd(uint32_t a, uint32_t b) {
    return b > std::numeric_limits<uint32_t>::max() - a ? std::numeric_limits<uint32_t>::max() : a + b;
}

}  // namespace

// Dec widens the byte to an integer, so it prints as a number and not as a character; 7 gives "07"
// and 0 gives "00".
std::string LottoNumberText(uint8_t n) { return (n < 10 ? "0" : "") + Dec(n); }

// The remainder of the division is lost: 1000 shared by 3 winning groups is 333 each, so 3 own
// groups get 999.
int64_t LottoClassWin(int64_t amount, uint32_t winners, uint32_t ownGroups) {
    if (winners == 0) return 0;
    const int64_t share = amount / static_cast<int64_t>(winners);
    int64_t win = 0;
    // ownGroups cannot be negative, so the sign of share tells which end of the range an
    // overflowing product passed.
    if (__builtin_mul_overflow(share, static_cast<int64_t>(ownGroups), &win))
        return share < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return win;
}

// Kind 4 is 5 priority numbers plus 48 others; kind 5 is 2 leading bytes plus two groups of 48.
// LottoPurchaseRecordLines cuts its records at these offsets, so both must change together.
size_t LottoPurchaseRecordSize(uint8_t kind) {
    switch (kind) {
        case 1: case 2: return 6;
        case 3: return 49;
        case 4: return 53;
        case 5: return 98;
        default: return 0;
    }
}

// For kind 3 with count 2 and 60 bytes, the first record is listed, the 11 bytes left are too few
// for the second, and the result is used = 49 with whole false. A count of 0 with a known kind
// gives no lines and whole true; an unknown kind leaves whole false.
std::vector<std::string> LottoPurchaseRecordLines(uint8_t kind, uint16_t count, std::string_view data,
                                                  size_t& used, bool& whole) {
    std::vector<std::string> lines;
    used = 0;
    whole = false;
    const size_t size = LottoPurchaseRecordSize(kind);
    if (size == 0) return lines;
    // k is wider than count: a 16-bit k would wrap to 0 after 65535 and the loop would not end for
    // that count.
    for (uint32_t k = 1; k <= count; ++k) {
        // used does not pass data.size(), because it grows only after this check, so the
        // subtraction cannot wrap.
        if (data.size() - used < size) return lines;
        const std::string_view r = data.substr(used, size);
        used += size;
        switch (kind) {
            case 1:
            case 2: AppendNumberLines(lines, r, 6, 6); break;
            case 3: {
                const std::string_view n = UpToZero(r);
                lines.push_back("第"_gbk + Dec(k) + "组有"_gbk + Dec(n.size()) + "个数字："_gbk);
                AppendNumberLines(lines, n, 8, 8);
                break;
            }
            case 4: {
                lines.push_back("第"_gbk + Dec(k) + "组号码："_gbk);
                const std::string_view priority = r.substr(0, 5), other = r.substr(5);
                const size_t p = NonZero(priority), o = NonZero(other);
                lines.push_back("优先使用的号码数："_gbk + Dec(p));
                if (p > 0) AppendNumberLines(lines, UpToZero(priority), 5, 5);
                lines.push_back("其他可使用的号码数："_gbk + Dec(o));
                if (o > 0) AppendNumberLines(lines, UpToZero(other), 9, 8);
                lines.emplace_back();
                break;
            }
            case 5: {
                lines.push_back("第"_gbk + Dec(k) + "组号码："_gbk);
                // The groups start at bytes 2 and 50. Byte 0 is how many numbers are used from the
                // first group.
                const std::string_view first = UpToZero(r.substr(2, 48)), second = UpToZero(r.substr(50, 48));
                lines.push_back("第一组数字数:"_gbk + Dec(first.size()) + "个:"_gbk);
                lines.push_back("第一组数字使用数:"_gbk + Dec(static_cast<uint8_t>(r[0])));
                AppendNumberLines(lines, first, 9, 8);
                lines.push_back("第二组数字数:"_gbk + Dec(second.size()) + "个:"_gbk);
                AppendNumberLines(lines, second, 9, 8);
                lines.emplace_back();
                break;
            }
        }
    }
    whole = true;
    return lines;
}

// ---- the window ----

TB_Num_Gift_Form::TB_Num_Gift_Form() {
    SetBounds(300, 50, 317, 449);
    picture = Painter().FindPic("lote04");
    enabled = true;
    const bool simplified = IsSimplifiedChinese(false);

    PeriodLabel = new Tzor_Label(this);
    PeriodLabel->SetAutoSize(false);
    PeriodLabel->SetBounds(55, 25, 40, 20);
    PeriodLabel->SetFontColor(0x0841);
    PeriodLabel->SetBackColor(0);
    PeriodLabel->SetCaption("期数"_gbk);

    PeriodBox = new TB_ComboBox(this);
    PeriodBox->MoveBy(100, 20);

    // Each button is created with the window as its parent and is enabled and visible at once.
    auto button = [this](int32_t x, int32_t y, int32_t w, int32_t h, std::string_view pic) {
        auto* b = new Tzor_Button(this);
        b->SetBounds(x, y, w, h);
        b->picture = Painter().FindPic(pic);
        b->enabled = true;
        b->visible = true;
        return b;
    };
    QueryButton = button(40, 63, 86, 30, simplified ? "lote12s" : "lote12");
    QueryButton->OnClick = [this] { QueryClick(); };
    ClaimButton = button(190, 63, 86, 30, simplified ? "lote11s" : "lote11");
    ClaimButton->OnClick = [this] { ClaimClick(); };
    CloseButton = button(292, 9, 16, 16, "cls002");
    CloseButton->SetCursorId(9);
    CloseButton->OnClick = [] { CloseWindow(); };

    List = new TB_ListBox(this);
    List->MoveTo(29, 103);

    // The listed periods: the last three before the current one and the current one. Results exist
    // only for drawn periods, so the current one is asked for only once its sales have closed.
    TB_SelectNumForm& tickets = TB_SelectNumForm::Open();
    const uint16_t current = tickets.Period;
    // Up to period 3 the list starts at 1, since subtracting 3 would reach 0 or below. With
    // current = 10 it holds 7 to 10.
    const uint16_t first = current <= 3 ? 1 : static_cast<uint16_t>(current - 3);
    // Holds only for current = 0: period 1 is listed alone, nothing is requested and ResultRoom
    // stays 0.
    if (current < first) {
        Periods.push_back(1);
    } else {
        // The 32-bit counter lets the loop end even when current is 65535.
        for (uint32_t p = first; p <= current; ++p) Periods.push_back(static_cast<uint16_t>(p));
        const uint16_t last = tickets.SalesClosed ? current : static_cast<uint16_t>(current - 1);
        // For current = 10 this is 3 while sales are open (7 to 9) and 4 once they are closed.
        // SetPeriodResults accepts no other count.
        ResultRoom = last >= first ? size_t(last - first + 1) : 0;
        if (auto* sender = find<Tzor_MsgSender>()) sender->RequestLottoResults(first, last);
    }
    // The box gets its entries in the order of Periods, because ChosenPeriod and ChosenIndex use a
    // box index directly as an index into Periods.
    for (uint16_t p : Periods) PeriodBox->AddItem(Dec(p));
}

TB_Num_Gift_Form::~TB_Num_Gift_Form() { forget<TB_Num_Gift_Form>(this); }

// Returns the existing window if there is one. A new one is registered but not made modal or
// focused; ShowWindow does that.
TB_Num_Gift_Form& TB_Num_Gift_Form::OpenWindow() {
    if (auto* open = find<TB_Num_Gift_Form>()) return *open;
    auto* form = new TB_Num_Gift_Form;
    adopt<TB_Num_Gift_Form>(form);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(form);
    return *form;
}

void TB_Num_Gift_Form::ShowWindow() {
    auto* form = find<TB_Num_Gift_Form>();
    auto* manager = find<Tzor_MenuHandler>();
    if (!form || !manager) return;
    manager->SetFormVisible(form, true);
    manager->SetFocus(form);
    manager->SetModal(true, form);
}

void TB_Num_Gift_Form::CloseWindow() {
    if (auto* scene = find<Tzor_SceneCtrl>(); scene && scene->effectRunning) scene->EndEffect();
    TB_Num_Gift_Form* form = find<TB_Num_Gift_Form>();
    if (!form) return;
    // Freed at the manager's fixed point of the frame, not here: the close button is its own child.
    if (auto* manager = find<Tzor_MenuHandler>()) {
        // Modality is given up only if this window holds it, so another modal window keeps its
        // own.
        if (manager->modalWindow == form) manager->SetModal(false, form);
        manager->SetFormVisible(form, false);
        manager->RemoveForm(form);
        manager->QueueFree(form);
        // The global is cleared now, not when the queued free runs, so late callbacks no longer
        // find the closed window and OpenWindow can make a new one.
        forget<TB_Num_Gift_Form>(form);
    } else {
        delete form;
    }
}

void TB_Num_Gift_Form::Draw() { Painter().DrawPic(picture, left, top, true); }

void TB_Num_Gift_Form::AddLine(std::string_view text) { List->AddLine(text); }

std::vector<std::string> TB_Num_Gift_Form::ListTexts() const {
    std::vector<std::string> out;
    for (int64_t i = 0; i < List->LineCount; ++i) out.push_back(List->GetLine(i).Text);
    return out;
}

// The result is wider than a period so that -1 cannot be confused with one. The text is looked up
// anew on each call, so it can differ from ChosenIndex, which keeps the choice of the last query.
int32_t TB_Num_Gift_Form::ChosenPeriod() const {
    const int32_t index = PeriodBox->IndexOf(PeriodBox->GetText());
    return index < 0 || static_cast<size_t>(index) >= Periods.size() ? -1 : Periods[static_cast<size_t>(index)];
}

void TB_Num_Gift_Form::SetPeriodResults(uint16_t count, std::string_view numbers, std::string_view prizeCounts) {
    // The count must match exactly because Results[i] is taken to belong to Periods[i]. For 3
    // periods the parts need at least 21 and 96 bytes; a refused answer leaves the stored results
    // as they were.
    if (count != ResultRoom || numbers.size() < ResultSize * count || prizeCounts.size() < PrizeCountsSize * count)
        return;
    Results.assign(count, {});
    for (size_t i = 0; i < count; ++i) {
        const std::string_view n = numbers.substr(ResultSize * i, ResultSize);
        std::copy(n.begin(), n.end(), Results[i].numbers.begin());
        Results[i].counts = ReadPrizeCounts(prizeCounts.substr(PrizeCountsSize * i, PrizeCountsSize));
    }
}

void TB_Num_Gift_Form::ShowPurchases(uint8_t kind, uint16_t count, std::string_view data) {
    if (kind == 6) {
        // Ten records of 19 bytes, 190 in all, are required before any winner is overwritten.
        if (data.size() < WinnerCount * WinnerSize) return;
        for (size_t i = 0; i < WinnerCount; ++i) {
            const std::string_view w = data.substr(WinnerSize * i, WinnerSize);
            // The record is a length byte, 16 name bytes and a 16-bit group count at offset 17.
            // Capping the length at 16 keeps the name out of the count, and the unsigned cast
            // keeps a length byte above 127 from turning negative.
            const size_t length = std::min<size_t>(static_cast<uint8_t>(w[0]), 16);
            Winners[i].name = std::string(w.substr(1, length));
            Winners[i].headGroups = bytes::GetU16(w, 17);
        }
        ShowPeriodResult();
        return;
    }
    if (kind < 1 || kind > 5) return;
    AddLine("您所购买的"_gbk + KindName(kind) + "共有"_gbk + Dec(count) + "组_"_gbk);
    size_t used = 0;
    bool whole = false;
    for (const std::string& line : LottoPurchaseRecordLines(kind, count, data, used, whole)) AddLine(line);
    // After a cut record, used does not point at the prize counts, so the lines already listed
    // stay but the totals are not touched.
    if (!whole) return;
    // With no purchases no prize counts are read, and just the closing blank line follows the
    // heading.
    if (count > 0) {
        if (data.size() - used < PrizeCountsSize) return;
        const LottoPrizeCounts c = ReadPrizeCounts(data.substr(used, PrizeCountsSize));
        AddLine("您所购买的"_gbk + KindName(kind) + "中奖情形："_gbk);
        // Index 6 is the head prize, 7 the second, then 5, 4 and 3 for the third, fourth and
        // general prizes. ShowPeriodResult and ShowPrizeInfo use the same order.
        AddLine("头奖 x"_gbk + Dec(c.counts[6]));
        AddLine("二奖 x"_gbk + Dec(c.counts[7]));
        AddLine("三奖 x"_gbk + Dec(c.counts[5]));
        AddLine("四奖 x"_gbk + Dec(c.counts[4]));
        AddLine("普奖 x"_gbk + Dec(c.counts[3]));
        // Totals add up over the kinds until QueryClick resets them, so showing the same kind
        // twice without a new query counts it twice.
        for (size_t i = 0; i < c.counts.size(); ++i) OwnTotals.counts[i] = SaturatingAdd(OwnTotals.counts[i], c.counts[i]);
    }
    AddLine("");
}

void TB_Num_Gift_Form::ShowPeriodResult() {
    // Results can be shorter than Periods, as a current period still on sale has none, or empty
    // before the answer arrives; then nothing is listed.
    if (ChosenIndex < 0 || static_cast<size_t>(ChosenIndex) >= Results.size() ||
        static_cast<size_t>(ChosenIndex) >= Periods.size())
        return;
    const PeriodResult& r = Results[static_cast<size_t>(ChosenIndex)];
    const std::string p = Dec(Periods[static_cast<size_t>(ChosenIndex)]);
    const auto& c = r.counts.counts;
    AddLine("第"_gbk + p + "期的开奖号码："_gbk);
    std::string numbers;
    for (size_t i = 0; i < 6; ++i) numbers += LottoNumberText(r.numbers[i]) + ",";
    AddLine(numbers + "特别号:"_gbk + LottoNumberText(r.numbers[6]));
    AddLine("");
    AddLine("第"_gbk + p + "期所有玩家中奖总组数："_gbk);
    AddLine("头奖：共"_gbk + Dec(c[6]) + "组_"_gbk);
    for (const LottoWinner& w : Winners)
        if (!w.name.empty()) AddLine("由"_gbk + w.name + "获得"_gbk + Dec(w.headGroups) + "组_"_gbk);
    AddLine("二奖：共"_gbk + Dec(c[7]) + "组_"_gbk);
    AddLine("三奖：共"_gbk + Dec(c[5]) + "组_"_gbk);
    AddLine("四奖：共"_gbk + Dec(c[4]) + "组_"_gbk);
    AddLine("普奖：共"_gbk + Dec(c[3]) + "组_"_gbk);
    AddLine("");
}

void TB_Num_Gift_Form::ShowPrizeInfo(uint16_t period, const LottoPrizeInfo& info) {
    auto money = [](int64_t v) { return std::to_string(v); };
    // A positive pool is shown with the accumulated amounts alone; the distribution and the own
    // winnings are listed only otherwise.
    if (info.pool > 0) {
        AddLine("总奖金："_gbk + money(info.pool));
        AddLine("上期累积奖金如下："_gbk);
        AddLine("头奖：共："_gbk + money(info.headAmount));
        AddLine("二奖：共："_gbk + money(info.secondAmount));
        AddLine("三奖：共："_gbk + money(info.thirdAmount));
        AddLine("四奖：共："_gbk + money(info.fourthAmount));
        return;
    }
    AddLine("本期乐透总彩金分布:"_gbk);
    AddLine("头奖:"_gbk + money(info.headAmount) + "元"_gbk);
    AddLine("二奖:"_gbk + money(info.secondAmount) + "元"_gbk);
    AddLine("三奖:"_gbk + money(info.thirdAmount) + "元"_gbk);
    AddLine("四奖:"_gbk + money(info.fourthAmount) + "元"_gbk);
    AddLine("");
    AddLine("您各奖所中的数量："_gbk);

    const auto& t = OwnTotals.counts;
    // Each class pairs its amount and all players' groups from info with the own groups at that
    // class's index, so the indices here must match those in ShowPurchases.
    const int64_t win1 = LottoClassWin(info.headAmount, info.headGroups, t[6]);
    const int64_t win2 = LottoClassWin(info.secondAmount, info.secondGroups, t[7]);
    const int64_t win3 = LottoClassWin(info.thirdAmount, info.thirdGroups, t[5]);
    const int64_t win4 = LottoClassWin(info.fourthAmount, info.fourthGroups, t[4]);
    const bool itemPeriod = period == ItemPrizePeriod;
    const std::string pieces = " "_gbk + "个"_gbk;
    // n is 64 bits wide so that the item multiples below cannot overflow 32 bits.
    if (uint64_t n = t[6]) {
        AddLine("头奖："_gbk);
        if (itemPeriod) {
            AddLine("易经洗髓丹,脱胎换骨丹X"_gbk + Dec(n) + pieces);
            AddLine(money(win1) + "元"_gbk);
        } else {
            AddLine("晶化钻X"_gbk + Dec(n) + pieces + money(win1) + "元"_gbk);
        }
        AddLine("");
    }
    if (uint64_t n = t[7]) {
        AddLine("二奖："_gbk);
        if (itemPeriod) {
            // With 3 own groups this offers 12 pieces or the bag, and the next line adds 6 more.
            AddLine("乾坤丹X"_gbk + Dec(4 * n) + "或小孩书包"_gbk);
            AddLine("+乾坤丹X"_gbk + Dec(2 * n) + pieces + money(win2) + "元"_gbk);
        } else {
            AddLine("神威钻X"_gbk + Dec(2 * n) + pieces + money(win2) + "元"_gbk);
        }
        AddLine("");
    }
    if (uint64_t n = t[5]) {
        AddLine("三奖："_gbk);
        if (itemPeriod) {
            AddLine("替身娃娃X"_gbk + Dec(6 * n) + pieces);
            AddLine(money(win3) + "元"_gbk);
        } else {
            AddLine("替身娃娃X"_gbk + Dec(3 * n) + pieces + money(win3) + "元"_gbk);
        }
        AddLine("");
    }
    if (t[4] > 0) {
        AddLine("四奖："_gbk);
        AddLine(money(win4) + "元"_gbk);
        AddLine("");
    }
    if (t[3] > 0) {
        AddLine("普奖："_gbk);
        // The general prize is a fixed 2000 per group, not a share of an amount. The cast comes
        // before the product, which passes 32 bits from 2147484 groups on.
        AddLine(Dec(uint64_t(t[3]) * 2000) + "元"_gbk);
        AddLine("");
    }
}

void TB_Num_Gift_Form::RequestPrizeInfo(uint16_t period) {
    LastPrizeInfoPeriod = period;
    if (auto* sender = find<Tzor_MsgSender>()) sender->RequestLottoPrizeInfo(period);
}

void TB_Num_Gift_Form::QueryClick() {
    const int32_t period = ChosenPeriod();
    if (period < 0) return notices::Notice("请选择期数"_gbk, 0);
    // Totals and list are cleared before the requests, so the answers add to an empty state and
    // not to the previous query.
    OwnTotals = {};
    // Kept for ShowPeriodResult, which runs when the winners arrive; by then the box may show
    // another period.
    ChosenIndex = PeriodBox->IndexOf(PeriodBox->GetText());
    List->Clear();
    if (auto* sender = find<Tzor_MsgSender>()) sender->RequestLottoPurchases(period);
    const TB_SelectNumForm& tickets = TB_SelectNumForm::Open();
    if (period <= tickets.Period || tickets.SalesClosed) RequestPrizeInfo(static_cast<uint16_t>(period));
}

void TB_Num_Gift_Form::ClaimClick() {
    const int32_t period = ChosenPeriod();
    if (period < 0) return notices::Notice("请选择期数"_gbk, 0);
    const TB_SelectNumForm& tickets = TB_SelectNumForm::Open();
    // Earlier periods can be claimed at any time, the current one only after its sales have
    // closed.
    if (period == tickets.Period && !tickets.SalesClosed) return notices::Notice("本期尚未开奖"_gbk, 0);
    TB_ChooseForm& chooser = TB_ChooseForm::Open();
    // The callback looks the window up instead of capturing it, since the window may be closed
    // before the player chooses.
    chooser.ShowChoice("请选择兑奖项目"_gbk, [](uint8_t confirmed, int32_t index) {
        if (auto* form = find<TB_Num_Gift_Form>()) form->ClaimChosen(confirmed, index);
    });
    // The order matters: ClaimChosen turns the position into the claim kind, so the first entry
    // gives 1 and the last, for everything, gives 6.
    for (const std::string* choice : {&"仅兑换自选号码"_gbk, &"仅兑换电脑选号"_gbk, &"仅兑换连碰包牌"_gbk,
                                      &"仅兑换聪明包牌"_gbk, &"仅兑换组合包牌"_gbk, &"全部兑换"_gbk})
        chooser.AddChoice(*choice);
}

void TB_Num_Gift_Form::ClaimChosen(uint8_t confirmed, int32_t index) {
    if (!confirmed) return;
    // Confirming without a valid choice gives a notice and leaves ClaimKind alone. The range check
    // also keeps the narrowing cast below exact.
    if (index < 0 || index > 5) return notices::Notice("請選擇選項"_gbk, 0);
    ClaimKind = static_cast<uint8_t>(index + 1);
    OpenLottoExchange();
}
