/*
 * Runs an NPC's service by looking its number up in a constant table and interpreting the row
 * found. The row's checks come first, in order, and the first one that fails ends the service,
 * with or without a notice; only then does the row's action run. Actions send requests through the
 * message sender, queue raw messages, refill the shared list window or open other windows through
 * the hooks. The hooks are the shared state here, and nearly every use tests that the hook is set
 * first.
 */
#include "features/services/npc_services.h"

#include <array>
#include <string_view>

#include "account/dask_form.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

enum class SvcCheck : uint8_t {
    None,
    Quota,            // the role's request quota; refused silently
    HoldsExactly,     // a = item, b = count
    HoldsAtLeast,     // a = item, b = count
    OnThirdPage,      // a = item
    MoneyAbove,       // a = amount
    MoneyForNote,     // the note-recording cost of the literacy level
    RankingClosed,    // the ranking menu and board are both closed; refused silently
};

// A default row has kind None and passes, which is how a service with fewer than two checks fills
// its array.
struct SvcCheckRow {
    SvcCheck kind = SvcCheck::None;
    int32_t a = 0, b = 0;
    const char* notice = nullptr;  // UTF-8; nullptr refuses silently
};

struct SvcRow;
using SvcAction = void (*)(const SvcRow&);

// An action reads window and arg only if it needs them. Service 1 leaves window at its default,
// yet SvcBillboardMenu opens no window.
struct SvcRow {
    int16_t service;
    std::array<SvcCheckRow, 2> checks;
    SvcAction action;
    ServiceWindow window = ServiceWindow::PostOfficeHandler;
    int32_t arg = 0;
    bool running = false;  // the opened window ends the effect
};

Tzor_MsgSender& SvcSender() { return the<Tzor_MsgSender>(); }

// Does nothing while no open hook is wired.
void SvcOpen(ServiceWindow w, int32_t arg) {
    if (auto& h = TheServiceHooks(); h.open) h.open(w, arg);
}

void SvcOpenRow(const SvcRow& r) { SvcOpen(r.window, r.arg); }
void SvcBillboardMenu(const SvcRow&) { SvcSender().SendBillboardOpen(); }
void SvcPostOffice(const SvcRow&) {
    SvcOpen(ServiceWindow::PostOfficeHandler, 0);
    SvcSender().SendService59();
}
// The portable escort is cleared before the window opens, so the consign handler starts without
// it.
void SvcConsign(const SvcRow& r) {
    if (auto& h = TheServiceHooks(); h.clearPortableEscort) h.clearPortableEscort();
    SvcOpenRow(r);
}
// Services 8 and 10 share this action and differ in arg, 0 or 1, which becomes the mode the bank's
// answer is handled in.
void SvcOpenBank(const SvcRow& r) {
    SvcSender().SendOpenBank();
    if (auto& h = TheServiceHooks(); h.setBankMode) h.setBankMode(r.arg);
}
void SvcBillboard9(const SvcRow&) { SvcSender().SendBillboardRequest(9); }
void SvcWordLottery(const SvcRow&) { SvcSender().SendZihuaRequest(); }

// Work items the agencies hand out are dropped from the bag locally; the server forgets them itself.
void SvcDropWorkItems(const SvcRow&) {
    Tzor_Role& role = the<Tzor_Role>();
    const Tzor_ItemTable* table = find<Tzor_ItemTable>();
    struct Span { int32_t page; uint16_t from, to; };
    // Both ends of a span are included: on page 3 item 40718 is dropped and 40719 stays.
    static constexpr Span spans[] = {{3, 40544, 40718}, {5, 50805, 50999}, {5, 53001, 53047}};
    for (const Span& s : spans) {
        // Collect first: removing packs nothing, but the walk must not depend on that.
        std::vector<uint16_t> found;
        const BagPage& page = role.Page(s.page);
        for (const InventorySlot& slot : page.slots)
            if (slot.item >= s.from && slot.item <= s.to) found.push_back(slot.item);
        // An item lying in two slots was collected twice and so gets two calls. Without the item
        // table, 0 is passed as its uses maximum.
        for (uint16_t item : found)
            role.RemoveItem(item, 0, 0, table ? table->UsesMaxOf(item) : 0);
    }
}

// The price in the question comes from the same function as the MoneyForNote check made just
// before, so the two agree for an unchanged literacy level. Nothing is sent unless the player
// confirms.
void SvcRecordNote(const SvcRow&) {
    auto& h = TheServiceHooks();
    const uint32_t cost = NoteRecordingCost(h.literacyLevel ? h.literacyLevel() : 0);
    const std::string text = "记录武功要花银两"_gbk + std::to_string(cost) + "，要记录吗？"_gbk;
    if (!h.askOkCancel) return;
    // The callback captures nothing and fetches the sender when it runs, so it does not depend on
    // this function's locals.
    h.askOkCancel(text, [](bool ok) {
        if (ok) the<Tzor_MsgSender>().SendGameCommand(5, {});
    });
}

// An empty stored string queues nothing.
void SvcQueueStored(const SvcRow&) {
    auto& h = TheServiceHooks();
    if (h.storedRequest) {
        std::string s = h.storedRequest();
        if (!s.empty()) the<Tzor_Commute>().QueueMessage(std::move(s));
    }
}

void SvcInlay(const SvcRow&) { SvcOpen(ServiceWindow::Inlay, 1); }

// ---- list windows ----
struct SvcList {
    const char* background;
    int16_t left, top, width, height;
    const char* title;
    uint16_t titleColor;
    int16_t titleTop;  // -1 keeps the default
    uint16_t lineColor;
    int16_t margin;    // -1 keeps the default
    // Null entries are skipped, so a list may have fewer than four lines.
    const char* lines[4];
    uint8_t mode;
    // 0 here, or in firstLineTop, leaves the list window's current value alone.
    uint8_t rowHeight;
    int16_t firstLineTop;
};

constexpr SvcList SvcConfessionList{"add005", 280, 120, 238, 210, "您要使用下列哪一项功能", 1397, -1, 31, 0,
    {"观赏告白功能", "我要刊登告白", "我要帮人加油", "我要删除告白"}, TDask_Form::FixedMode, 30, 70};
constexpr SvcList SvcItemEffectList{"cwugon2", 280, 140, 295, 326, "请点选要查询的物品效用", 2113, 42, 31, -1,
    {"根骨令牌", "胆识令牌", nullptr, nullptr}, TDask_Form::ScrollMode, 0, 0};

// Refills the one shared list window without showing it, and returns null when there is none. The
// caller must then set onClick, which replaces the previous list's handler, before calling
// ShowList.
TDask_Form* SvcFillList(const SvcList& l) {
    TDask_Form* list = find<TDask_Form>();
    if (!list) return nullptr;
    list->CloseForRefill();
    list->SetBounds(l.left, l.top, l.width, l.height);
    // Without this the lines of the previous list would stay in front of the new ones.
    list->ClearLines();
    list->backgroundName = l.background;
    list->title = platform::Utf8ToGbk(l.title);
    list->titleColor = l.titleColor;
    if (l.titleTop >= 0) list->titleY = static_cast<uint8_t>(l.titleTop);
    list->lineColor = l.lineColor;
    if (l.margin >= 0) list->lineMargin = static_cast<uint8_t>(l.margin);
    if (l.rowHeight) list->SetRowHeight(l.rowHeight);
    if (l.firstLineTop) list->SetFirstLineTop(l.firstLineTop);
    for (const char* line : l.lines)
        if (line) list->AddLine(platform::Utf8ToGbk(line));
    return list;
}

void SvcConfessionBoard(const SvcRow&) {
    if (TDask_Form* list = SvcFillList(SvcConfessionList)) {
        list->onClick = [](int32_t line) { SvcOpen(ServiceWindow::ConfessionBoard, line); };
        list->ShowList(SvcConfessionList.mode);
    }
    // The counters are cleared and both mail requests go out even when there is no list window to
    // show.
    if (auto& h = TheServiceHooks(); h.clearConfessionCounters) h.clearConfessionCounters();
    SvcSender().SendMailRequest(1);
    SvcSender().SendMailRequest(3);
}

void SvcItemEffectLookup(const SvcRow&) {
    TDask_Form* list = SvcFillList(SvcItemEffectList);
    if (!list) return;
    list->onClick = [](int32_t line) {
        if (line <= 0 || line > 255) return;
        std::string m{char(49), char(189), static_cast<char>(line)};
        the<Tzor_Commute>().QueueMessage(std::move(m));
    };
    list->ShowList(SvcItemEffectList.mode);
}

constexpr SvcCheckRow kQuota{SvcCheck::Quota};
constexpr SvcCheckRow kNoCheck{};

// Storage, money, shops and information, by service number.
const SvcRow kServiceRows[] = {
    {1, {}, SvcBillboardMenu},
    {3, {}, SvcPostOffice},
    {4, {kQuota, kNoCheck}, SvcConsign, ServiceWindow::EscortConsign, 1},
    {5, {kQuota, kNoCheck}, SvcOpenRow, ServiceWindow::EscortRequestJob, 2},
    {6, {}, SvcOpenRow, ServiceWindow::EscortAskJobKind, 3},
    {7, {}, SvcOpenRow, ServiceWindow::BankAskDeposit},
    {8, {}, SvcOpenBank, ServiceWindow::BankAskDeposit, 0},
    {9, {kQuota, kNoCheck}, SvcOpenRow, ServiceWindow::BankItemWindow},
    {10, {kQuota, kNoCheck}, SvcOpenBank, ServiceWindow::BankAskDeposit, 1},
    {11, {}, SvcOpenRow, ServiceWindow::EscortDeliver, 4},
    {12, {}, SvcOpenRow, ServiceWindow::PostOfficeDeliver},
    {13, {}, SvcBillboard9},
    {14, {SvcCheckRow{SvcCheck::RankingClosed}, kNoCheck}, SvcOpenRow, ServiceWindow::RankingMenu, 1},
    {15, {}, SvcOpenRow, ServiceWindow::BountyAskTarget},
    {16, {}, SvcOpenRow, ServiceWindow::BountyLicence},
    {17, {}, SvcOpenRow, ServiceWindow::ForgetLifeSkills},
    {18, {SvcCheckRow{SvcCheck::RankingClosed}, kNoCheck}, SvcOpenRow, ServiceWindow::RankingMenu, 2},
    {19, {SvcCheckRow{SvcCheck::RankingClosed}, kNoCheck}, SvcOpenRow, ServiceWindow::RankingMenu, 3},
    {25, {SvcCheckRow{SvcCheck::OnThirdPage, 40322, 0, "您的身上没有字花"}, kNoCheck}, SvcWordLottery},
    {26, {}, SvcOpenRow, ServiceWindow::EscortValuableJob, 3},
    {27, {}, SvcOpenRow, ServiceWindow::NumberLotteryEntry},
    {40, {}, SvcOpenRow, ServiceWindow::BankAskRemitName},
    {41, {}, SvcDropWorkItems},
    {57, {SvcCheckRow{SvcCheck::HoldsExactly, 40787, 1, "身上无武功手札"},
          SvcCheckRow{SvcCheck::MoneyForNote, 0, 0, "钱不够，纪录费用："}}, SvcRecordNote},
    {99, {}, SvcOpenRow, ServiceWindow::LotteryTickets, 1, true},
    {100, {}, SvcOpenRow, ServiceWindow::LotteryResults, 0, true},
    {102, {}, SvcOpenRow, ServiceWindow::PasswordConfirm, 6},
    {149, {}, SvcOpenRow, ServiceWindow::ItemMall},
    {150, {}, SvcInlay},
    {152, {}, SvcOpenRow, ServiceWindow::StrongBox, 3},
    {206, {}, SvcOpenRow, ServiceWindow::OfflineStudy},
    {208, {}, SvcConfessionBoard},
    {223, {}, SvcQueueStored},
    {224, {SvcCheckRow{SvcCheck::MoneyAbove, 499999, 0, "钱不够"},
           SvcCheckRow{SvcCheck::HoldsAtLeast, 44015, 3, "条件不足"}}, SvcOpenRow, ServiceWindow::EquipmentChoice, 1},
    {227, {}, SvcItemEffectLookup},
};

// Service numbers have gaps, so the rows are searched rather than indexed; if a number stood
// twice, the first row would win.
const SvcRow* SvcFind(int32_t service) {
    for (const SvcRow& r : kServiceRows)
        if (r.service == service) return &r;
    return nullptr;
}

// A matching item number is not enough: the slot must also report itself as carried.
bool SvcPageHolds(const Tzor_Role& role, int32_t page, uint16_t item) {
    for (const InventorySlot& s : role.Page(page).slots)
        if (s.item == item && s.Carried()) return true;
    return false;
}

// True when the check passes; otherwise its notice (if any) is shown.
bool SvcPasses(const SvcCheckRow& c) {
    Tzor_Role& role = the<Tzor_Role>();
    auto& h = TheServiceHooks();
    // Only MoneyForNote fills this; it completes a notice that ends in a colon. At literacy 25 the
    // index is 25 / 10 + 1 = 3, so 25000 is appended.
    std::string suffix;
    bool ok = true;
    switch (c.kind) {
        case SvcCheck::None: return true;
        case SvcCheck::Quota: ok = role.TakeRequestQuota() != 0; break;
        // The middle argument picks the comparison: 2 for an exact count, 0 for at least that
        // many.
        case SvcCheck::HoldsExactly: ok = role.CompareItemCount(static_cast<uint16_t>(c.a), 2, c.b); break;
        case SvcCheck::HoldsAtLeast: ok = role.CompareItemCount(static_cast<uint16_t>(c.a), 0, c.b); break;
        case SvcCheck::OnThirdPage: ok = SvcPageHolds(role, 3, static_cast<uint16_t>(c.a)); break;
        // Strictly above the limit: with 499999 in the row, the player needs 500000 or more.
        case SvcCheck::MoneyAbove: ok = role.Money() > static_cast<uint32_t>(c.a); break;
        case SvcCheck::MoneyForNote: {
            const uint32_t cost = NoteRecordingCost(h.literacyLevel ? h.literacyLevel() : 0);
            ok = role.Money() >= cost;
            suffix = std::to_string(cost);
            break;
        }
        case SvcCheck::RankingClosed:
            // Without an isOpen hook both windows count as closed and the check passes.
            ok = !(h.isOpen && (h.isOpen(ServiceWindow::RankingMenu) || h.isOpen(ServiceWindow::RankingBoard)));
            break;
    }
    if (!ok && c.notice) Tzor_Role::ShowRoleNotice(platform::Utf8ToGbk(c.notice) + suffix);
    return ok;
}

}  // namespace

ServiceHooks& TheServiceHooks() {
    static ServiceHooks hooks;
    return hooks;
}

// Index 0 is kept for levels of 0 and below, so each band of ten sits one place higher: 0 costs
// 50000, 1..9 cost 40000, 10..19 cost 30000, 90..99 cost 6000, and 100 reaches the last entry,
// 5000.
uint32_t NoteRecordingCost(int32_t literacy) {
    static constexpr uint32_t costs[] = {50000, 40000, 30000, 25000, 20000, 15000,
                                         10000, 9000,  8000,  7000,  6000,  5000};
    constexpr int32_t last = static_cast<int32_t>(std::size(costs)) - 1;
    int32_t r = literacy <= 0 ? 0 : literacy / 10 + 1;
    if (r > last) r = last;
    return costs[r];
}

bool HasServiceRow(int32_t service) { return SvcFind(service) != nullptr; }

ServiceResult RunNpcService(int32_t service) {
    const SvcRow* row = SvcFind(service);
    if (!row) return ServiceResult::Ended;
    // The order in the row matters: a later check is not evaluated once an earlier one has
    // refused, so at most one notice appears.
    for (const SvcCheckRow& c : row->checks)
        if (!SvcPasses(c)) return ServiceResult::Ended;
    row->action(*row);
    return row->running ? ServiceResult::Running : ServiceResult::Ended;
}
