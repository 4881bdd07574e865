// Storage, money, shops and information services.
#include <array>
#include <string_view>
#include <vector>

#include "account/dask_form.h"
#include "features/world/command_rules.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/service_rows.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/trade_services.h"

namespace svc {

// Fills the shared list form from a ListSpec and answers the storage, money, shop and information
// services. FillList lies outside the unnamed namespace because the other service tables build
// their menus with it too. It returns the form filled but not shown, or null when there is no
// form; the caller then sets onClick and calls ShowList, in that order. The rows of kStorageRows
// pair service numbers with checks and handlers: many just open a window, while the rest send
// requests, change the bag or ask the player first.
TDask_Form* FillList(const ListSpec& l) {
    TDask_Form* list = find<TDask_Form>();
    if (!list) return nullptr;
    list->CloseForRefill();
    list->SetBounds(l.left, l.top, l.width, l.height);
    // Lines left from the previous use must go first, because the loop below only appends.
    list->ClearLines();
    list->backgroundName = l.background;
    // Specs hold UTF-8 text while the form takes GBK, so the title and each line are converted. A
    // null title becomes an empty string, which also clears an older title.
    list->title = l.title ? platform::Utf8ToGbk(l.title) : std::string();
    list->titleColor = l.titleColor;
    // A negative value means the spec does not set this position. Others are narrowed to eight
    // bits, so they must not exceed 255.
    if (l.titleTop >= 0) list->titleY = static_cast<uint8_t>(l.titleTop);
    list->lineColor = l.lineColor;
    // Zero is a real margin here and is applied, unlike the row height and first line position
    // below, where zero means not set.
    if (l.margin >= 0) list->lineMargin = static_cast<uint8_t>(l.margin);
    if (l.rowHeight) list->SetRowHeight(l.rowHeight);
    if (l.firstLineTop) list->SetFirstLineTop(l.firstLineTop);
    // Null entries add no line, so a spec may offer fewer options than it has slots. Put nulls
    // last: one in the middle would move later options up a line, away from the numbers that click
    // handlers test.
    for (const char* line : l.lines)
        if (line) list->AddLine(platform::Utf8ToGbk(line));
    return list;
}


namespace {

// Unlike the scrolling lists, this one uses FixedMode and gives its own row height and first line
// position, 30 and 70.
constexpr ListSpec SvcConfessionList{"add005", 280, 120, 238, 210, "您要使用下列哪一项功能", 1397, -1, 31, 0,
    {"观赏告白功能", "我要刊登告白", "我要帮人加油", "我要删除告白"}, TDask_Form::FixedMode, 30, 70};
constexpr ListSpec SvcItemEffectList{"cwugon2", 280, 140, 295, 326, "请点选要查询的物品效用", 2113, 42, 31, -1,
    {"根骨令牌", "胆识令牌", nullptr, nullptr}, TDask_Form::ScrollMode, 0, 0};


void SvcBillboardMenu(const Row&, const Ctx&) { Sender().SendBillboardOpen(); }
void SvcPostOffice(const Row&, const Ctx&) {
    Open(ServiceWindow::PostOfficeHandler, 0);
    Sender().SendService59();
}
void SvcConsign(const Row& r, const Ctx&) {
    // The escort state is cleared before the window opens. Service 5 goes straight through OpenRow
    // and does not clear it.
    if (auto& h = TheServiceHooks(); h.clearPortableEscort) h.clearPortableEscort();
    Open(r.window, r.arg);
}
void SvcOpenBank(const Row& r, const Ctx&) {
    Sender().SendOpenBank();
    // The row argument tells the two bank services apart: service 8 stores 0 and service 10 stores
    // 1. This handler does not read the window named in those rows.
    TheTradeServices().SetBankService(r.arg);
}
void SvcBillboard9(const Row&, const Ctx&) { Sender().SendBillboardRequest(9); }
void SvcWordLottery(const Row&, const Ctx&) { Sender().SendZihuaRequest(); }

// Work items the agencies hand out are dropped from the bag locally; the server forgets them itself.
void SvcDropWorkItems(const Row&, const Ctx&) {
    Tzor_Role& role = the<Tzor_Role>();
    const Tzor_ItemTable* table = find<Tzor_ItemTable>();
    struct Span { int32_t page; uint16_t from, to; };
    // Each span gives a bag page and an item range with both ends included. On page 3, item 40718
    // is dropped and 40719 stays. An item in one of these ranges but on another page is not
    // touched.
    static constexpr Span spans[] = {{3, 40544, 40718}, {5, 50805, 50999}, {5, 53001, 53047}};
    for (const Span& s : spans) {
        // Collect first: removing packs nothing, but the walk must not depend on that.
        std::vector<uint16_t> found;
        const BagPage& page = role.Page(s.page);
        // An item lying in two slots is collected twice, so RemoveItem is called once for each
        // slot.
        for (const InventorySlot& slot : page.slots)
            if (slot.item >= s.from && slot.item <= s.to) found.push_back(slot.item);
        // Without an item table the last argument falls back to 0; the removal still takes place.
        for (uint16_t item : found)
            role.RemoveItem(item, 0, 0, table ? table->UsesMaxOf(item) : 0);
    }
}

void SvcRecordNote(const Row&, const Ctx&) {
    auto& h = TheServiceHooks();
    // A missing level hook counts as level 0. The cost goes only into the question's text; the
    // confirmation callback is not given it.
    const uint32_t cost = NoteRecordingCost(h.literacyLevel ? h.literacyLevel() : 0);
    const std::string text = "记录武功要花银两"_gbk + std::to_string(cost) + "，要记录吗？"_gbk;
    if (!h.askOkCancel) return;
    h.askOkCancel(text, cmdrule::OnRecordSkillsConfirmed);
}

void SvcQueueStored(const Row&, const Ctx&) {
    auto& h = TheServiceHooks();
    if (h.storedRequest) {
        std::string s = h.storedRequest();
        // An empty stored request is dropped rather than queued as an empty message.
        if (!s.empty()) the<Tzor_Commute>().QueueMessage(std::move(s));
    }
}

void SvcInlay(const Row&, const Ctx&) { Open(ServiceWindow::Inlay, 1); }

void SvcConfessionBoard(const Row&, const Ctx&) {
    // A missing form skips only the menu. The counters are still cleared and both mail requests
    // still go out, unlike the other list handlers, which stop at this point.
    if (TDask_Form* list = FillList(SvcConfessionList)) {
        list->onClick = [](int32_t line) { Open(ServiceWindow::ConfessionBoard, line); };
        list->ShowList(SvcConfessionList.mode);
    }
    if (auto& h = TheServiceHooks(); h.clearConfessionCounters) h.clearConfessionCounters();
    Sender().SendMailRequest(1);
    Sender().SendMailRequest(3);
}

void SvcItemEffectLookup(const Row&, const Ctx&) {
    TDask_Form* list = FillList(SvcItemEffectList);
    if (!list) return;
    list->onClick = [](int32_t line) {
        // The line is sent as a single byte, so only 1 to 255 are accepted. Without the upper
        // limit, 256 would wrap to 0.
        if (line <= 0 || line > 255) return;
        std::string m{char(49), char(189), static_cast<char>(line)};
        the<Tzor_Commute>().QueueMessage(std::move(m));
    };
    list->ShowList(SvcItemEffectList.mode);
}

constexpr CheckRow kQuota{Check::Quota};
// A default check that visibly fills the second slot in rows with one real check.
constexpr CheckRow kNoCheck{};

// Storage, money, shops and information, by service number.
const Row kStorageRows[] = {
    {1, {}, SvcBillboardMenu},
    {3, {}, SvcPostOffice},
    {4, {kQuota, kNoCheck}, SvcConsign, ServiceWindow::EscortConsign, 1},
    {5, {kQuota, kNoCheck}, OpenRow, ServiceWindow::EscortRequestJob, 2},
    {6, {}, OpenRow, ServiceWindow::EscortAskJobKind, 3},
    {7, {}, OpenRow, ServiceWindow::BankAskDeposit},
    {8, {}, SvcOpenBank, ServiceWindow::BankAskDeposit, 0},
    {9, {kQuota, kNoCheck}, OpenRow, ServiceWindow::BankItemWindow},
    {10, {kQuota, kNoCheck}, SvcOpenBank, ServiceWindow::BankAskDeposit, 1},
    {11, {}, OpenRow, ServiceWindow::EscortDeliver, 4},
    {12, {}, OpenRow, ServiceWindow::PostOfficeDeliver},
    {13, {}, SvcBillboard9},
    {14, {CheckRow{Check::RankingClosed}, kNoCheck}, OpenRow, ServiceWindow::RankingMenu, 1},
    {15, {}, OpenRow, ServiceWindow::BountyAskTarget},
    {16, {}, OpenRow, ServiceWindow::BountyLicence},
    {17, {}, OpenRow, ServiceWindow::ForgetLifeSkills},
    {18, {CheckRow{Check::RankingClosed}, kNoCheck}, OpenRow, ServiceWindow::RankingMenu, 2},
    {19, {CheckRow{Check::RankingClosed}, kNoCheck}, OpenRow, ServiceWindow::RankingMenu, 3},
    {25, {CheckRow{Check::OnThirdPage, Cmp::Eq, 40322, 0, "您的身上没有字花"}, kNoCheck}, SvcWordLottery},
    {26, {}, OpenRow, ServiceWindow::EscortValuableJob, 3},
    {27, {}, OpenRow, ServiceWindow::NumberLotteryEntry},
    {40, {}, OpenRow, ServiceWindow::BankAskRemitName},
    {41, {}, SvcDropWorkItems},
    {57, {HoldsExactly(40787, 1, "身上无武功手札"),
          CheckRow{Check::MoneyForNote, Cmp::Eq, 0, 0, "钱不够，纪录费用："}}, SvcRecordNote},
    {99, {}, OpenRow, ServiceWindow::LotteryTickets, 1, true},
    {100, {}, OpenRow, ServiceWindow::LotteryResults, 0, true},
    {102, {}, OpenRow, ServiceWindow::PasswordConfirm, 6},
    {149, {}, OpenRow, ServiceWindow::ItemMall},
    {150, {}, SvcInlay},
    {152, {}, OpenRow, ServiceWindow::StrongBox, 3},
    {206, {}, OpenRow, ServiceWindow::OfflineStudy},
    {208, {}, SvcConfessionBoard},
    {223, {}, SvcQueueStored},
    {224, {Money(499999, "钱不够"),
           Holds(44015, 3, "条件不足")}, OpenRow, ServiceWindow::EquipmentChoice, 1},
    {227, {}, SvcItemEffectLookup},
};

}  // namespace

// Gives read-only access to the table without copying it; the array itself is private to this
// source file.
std::span<const Row> StorageRows() { return kStorageRows; }

}  // namespace svc
