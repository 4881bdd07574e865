/*
 * Fills a list window with the carried equipment that suits one tool or job, and turns a click on
 * a line into a request to the server. Each of the three builders walks bag pages, stores matching
 * slots in item table A or B in step with the lines it adds, and installs the click and hover
 * handlers. Handlers turn line n back into entry n - 1, check uses, holes or level where the job
 * needs it, then send or show a notice. The list's user values carry picture or tool, mode,
 * material and recipe between them, so a builder must run before its handlers.
 */
#include <algorithm>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

// Modes kept in userValue2. 1 and 2 are jobs without a tool number; the others are item numbers,
// which the punch, knock-out and raise requests send on unchanged.
constexpr int32_t EqRepairAtNpc = 1, EqMaterial = 2, EqRepairTool = 37419;
constexpr int32_t EqPunchFirst = 37407, EqPunchLast = 37414;
constexpr int32_t EqKnockFirst = 37415, EqKnockLast = 37417;
constexpr int32_t EqRaiseFirst = 37512, EqRaiseLast = 37515;

bool EqIn(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }

void EqNotice(const std::string& text) {
    notices::Notice(text, 0);
}

// Without a connection object the message is dropped silently, so callers need no check of their
// own.
void EqQueue(std::string message) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(message));
}

// The item part shared by the requests here: number and value as words, then uses as one byte. The
// order is part of the message format, so a change here changes each request built with it.
std::string EqFields(const ListItemEntry& e) {
    return Tzor_MsgSender::PackWord(e.item) + Tzor_MsgSender::PackWord(e.value) + static_cast<char>(e.uses);
}

// Entry n - 1 of item table A for line n; none for a line the list never had.
const ListItemEntry* EqEntry(const TDask_Form& list, int32_t line) {
    if (line < 1 || line > std::min(list.LineCount(), TDask_Form::ItemTableACapacity)) return nullptr;
    return &list.itemTableA[static_cast<size_t>(line - 1)];
}

// Gives 0 without an item table. RepairChosenItem then treats any item as whole and sends nothing.
uint8_t EqUsesMax(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->UsesMaxOf(item) : 0;
}

// The socket record's byte at an offset for an item value, 0 without a record.
uint8_t EqSocketByte(uint16_t value, size_t offset) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return 0;
    const int32_t at = table->FindInlayRecord(value);
    // Record positions are 1-based and anything below 1 means no record, so position 1 reads
    // sockets[0]. A position past the end or an offset past the record also gives 0, the same
    // result as an empty socket.
    if (at < 1 || at > static_cast<int32_t>(table->sockets.size())) return 0;
    const std::string& record = table->sockets[static_cast<size_t>(at - 1)];
    return offset < record.size() ? static_cast<uint8_t>(record[offset]) : 0;
}

// The holes an item value says were added: bits 2 and 3.
int32_t EqAddedHoles(uint16_t value) { return (value >> 2) & 3; }

// The item's grade, which the hole tools read as its hole limit.
int32_t EqGrade(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return 0;
    const std::string& r = table->GetItemRecord(item);
    // An item the table lacks has an empty record: no grade.
    if (r.size() < itemrec::Grade + 4) return 0;
    uint32_t v = 0;
    // The grade is stored low byte first: bytes 44, 1, 0, 0 give 44 + 256 = 300. Each byte goes
    // through uint8_t first, since a signed char of 128 or more would otherwise spread its sign
    // over the higher bytes.
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(r[itemrec::Grade + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

// An upgradable weapon: handling class 11 with a grade.
bool EqUpgradable(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    // The conditional yields a string of its own, and binding it to the reference keeps it alive
    // to the end of the function. Without a table it is empty and fails the size test below.
    const std::string& r = table ? table->GetItemRecord(item) : std::string();
    return r.size() > itemrec::Class && static_cast<uint8_t>(r[itemrec::Class]) == 11 && EqGrade(item) != 0;
}

// The exchange class and hole limit of the hole stone and the exchange tools: the item's upgrade tier
// (0 for an item they do not take) and its group.
int32_t EqInlayClass(uint16_t item, int32_t& holeLimit) {
    holeLimit = 0;
    return GetItemUpgradeTier(item, holeLimit);
}

// Takes a 0-based index, unlike EqEntry, and checks only the capacity. A caller that must not
// reach an entry without a line has to compare with LineCount itself, as ConfirmTableItem does.
const ListItemEntry* EqTableBEntry(const TDask_Form& list, int32_t index) {
    if (index < 0 || index >= TDask_Form::ItemTableBCapacity) return nullptr;
    return &list.itemTableB[static_cast<size_t>(index)];
}

void EqShowTip(const TDask_Form& list, int32_t index, uint16_t item, uint16_t value, uint8_t uses) {
    const auto& hooks = TheListWindowHooks();
    // The hover can repeat for the same row, so a tip already visible for it is left alone;
    // another row, or a hidden tip, shows it anew.
    if (hooks.itemTipVisible && hooks.itemTipVisible() && index == list.hoveredLine) return;
    if (hooks.showItemTip) hooks.showItemTip(item, value, -1, 80, 210, uses);
}

// The hole panel beside the list: "full" at the limit, else the count and the limit.
void EqDrawHolePanel(const TDask_Form& list, int32_t count, int32_t limit) {
    UiPainter& p = Painter();
    p.DrawPic(list.userValue1, list.left + 298, list.top, true);
    if (count >= limit) {
        p.DrawText(0, list.left + 315, list.top + 30, 0, 31, 0, 168, 16, "已经到该物品最大上限无法使用"_gbk, true);
        return;
    }
    const std::string made = "目前该装备打洞数: "_gbk + std::to_string(count);
    const std::string most = "该装备洞数上限: "_gbk + std::to_string(limit);
    // The width is counted in bytes at 8 pixels each, which fits GBK, where a Chinese character
    // takes two bytes and so 16 pixels. The label's 18 bytes plus one digit make 19 bytes, or 152
    // pixels.
    p.DrawText(0, list.left + 312, list.top + 30, 0, 31, 0, 8 * static_cast<int32_t>(made.size()), 16, made, true);
    p.DrawText(0, list.left + 312, list.top + 60, 0, 31, 0, 8 * static_cast<int32_t>(most.size()), 16, most, true);
}

bool EqHasSocketRecord(uint16_t value) {
    const auto* table = find<Tzor_ItemTable>();
    return table && table->FindInlayRecord(value) >= 1;
}

}  // namespace

// Reads the mode from userValue2 and, for a recipe, the material from userValue3, so both must be
// set before the bag is walked. The item value plays no part in the choice.
bool IsEquipmentCandidate(const TDask_Form& list, uint16_t item, uint16_t, uint8_t uses) {
    const int32_t mode = list.userValue2;
    int32_t socketValue = 0;
    if (mode == EqRepairAtNpc || mode == EqRepairTool || EqIn(mode, EqKnockFirst, EqKnockLast) ||
        EqIn(mode, EqPunchFirst, EqPunchLast))
        return IsSocketedItem(item, socketValue) && socketValue != 0;
    // A material must have its full uses; a worn piece of the right item is not offered.
    if (mode == EqMaterial) return item == list.userValue3 && uses == EqUsesMax(item);
    // The tools map to weapon classes in order: 37512 takes class 1 and 37515 takes class 4.
    if (EqIn(mode, EqRaiseFirst, EqRaiseLast)) return GetSpecialWeaponClass(item) == mode - (EqRaiseFirst - 1);
    return true;
}

void ShowEquipmentChoice(TDask_Form& list, int32_t mode) {
    using Handler = void (*)(TDask_Form&, int32_t);
    // Stays null for an unknown mode, which lets the function return before it has touched the
    // window.
    Handler click = nullptr;
    if (mode == EqRepairAtNpc || mode == EqRepairTool) click = RepairChosenItem;
    else if (mode == EqMaterial) click = ComposeWithChosenItem;
    else if (EqIn(mode, EqPunchFirst, EqPunchLast)) click = PunchHole;
    else if (EqIn(mode, EqKnockFirst, EqKnockLast)) click = KnockOutStone;
    else if (EqIn(mode, EqRaiseFirst, EqRaiseLast)) click = RaiseWeaponLevel;
    if (!click) return;

    // Read before the list is opened and written back afterwards, so that the material and recipe
    // set by the caller survive the reopening. IsEquipmentCandidate and ComposeWithChosenItem need
    // them later.
    const int32_t material = list.userValue3, recipe = list.userValue4;
    OpenChoiceList(list, 275, "请选择武器装备"_gbk);
    list.userValue2 = mode;
    list.userValue3 = material;
    list.userValue4 = recipe;
    list.closeButton->SetBounds(260, 18, 16, 16);
    list.onClick = [&list, click](int32_t n) { click(list, n); };
    if (EqIn(mode, EqPunchFirst, EqPunchLast)) list.onHover = [&list](int32_t i) { DrawSocketHoleInfo(list, i); };
    else list.onHover = [&list](int32_t i) { ShowRowItemTip(list, i); };

    const auto* role = find<Tzor_Role>();
    const auto* table = find<Tzor_ItemTable>();
    int32_t count = 0;
    for (int32_t page = 1; role && page <= 4; ++page) {
        const BagPage& p = role->Page(page);
        // The clamp keeps the walk inside the fixed slot array even if the page's count is
        // negative or too large.
        const int32_t slots = std::clamp(p.count, 0, BagPage::Slots);
        for (int32_t i = 0; i < slots && count < TDask_Form::ItemTableACapacity; ++i) {
            const InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (!IsEquipmentCandidate(list, s.item, s.value, s.uses)) continue;
            // The entry and its line are added together, so line n stays entry n - 1. The line is
            // added even when the name is empty; skipping it would make later clicks pick the
            // wrong item.
            list.itemTableA[static_cast<size_t>(count++)] = {s.item, s.value, s.uses};
            list.AddLine(table ? table->NameOf(s.item) : std::string());
        }
    }
    // Copies the entries into the per-line values, which ShowRowItemTip reads in place of item
    // table A.
    for (int32_t i = 0; i < count; ++i) {
        const ListItemEntry& e = list.itemTableA[static_cast<size_t>(i)];
        list.lineStrings.push_back(list.lines[static_cast<size_t>(i)]);
        list.values1.push_back(e.item);
        list.values2.push_back(e.value);
        list.values3.push_back(e.uses);
    }
    // userValue1 holds the picture that EqDrawHolePanel draws behind its text; it is looked up
    // only when none is set.
    if (list.userValue1 == 0) list.userValue1 = Painter().FindPic("add004");
    ShowChoiceList(list);
}

void ShowEquipmentList(TDask_Form& list, uint16_t tool) {
    const bool exchange = EqIn(tool, 37395, 37401);
    if (!exchange && tool != 37402 && tool != 58513) return;
    const auto* table = find<Tzor_ItemTable>();
    auto takes = [&](uint16_t item) {
        int32_t limit = 0;
        const int32_t tier = EqInlayClass(item, limit);
        // Tool 37395 takes tier 1, and so on up to 37401, which takes tier 7.
        if (exchange) return tier == tool - 37394;
        if (tool == 37402) return tier != 0;
        return EqUpgradable(item);
    };
    OpenChoiceList(list, 295, exchange ? "请选择武器装备"_gbk : "请选择要加洞装备"_gbk);
    list.userValue1 = Painter().FindPic("add004");
    if (exchange) {
        list.onClick = [&list](int32_t n) { ExchangeEquipment(list, n); };
        list.onHover = [&list](int32_t i) { ShowRowItemTip(list, i); };
    } else {
        // The tool is captured by value because the handler runs after this function has returned.
        list.onClick = [&list, tool](int32_t n) { tool == 37402 ? AddHoleWithStone(list, n) : AddHoleByTool(list, n); };
        list.onHover = [&list](int32_t i) { DrawHoleInfo(list, i); };
    }
    const auto* role = find<Tzor_Role>();
    int32_t count = 0;
    for (int32_t page = 1; role && page <= 2; ++page) {
        const BagPage& p = role->Page(page);
        const int32_t slots = std::clamp(p.length, 0, BagPage::Slots);
        // The count runs on across both pages, so the table's capacity limits the whole list and
        // not each page.
        for (int32_t i = 0; i < slots && count < TDask_Form::ItemTableACapacity; ++i) {
            const InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (s.item == 0 || !takes(s.item)) continue;
            list.itemTableA[static_cast<size_t>(count++)] = {s.item, s.value, s.uses};
            list.AddLine(table ? table->NameOf(s.item) : std::string());
            list.values1.push_back(s.item);
            list.values2.push_back(s.value);
            list.values3.push_back(s.uses);
        }
    }
    ShowChoiceList(list);
}

void ShowNibbleChoice(TDask_Form& list, uint16_t tool) {
    if (!EqIn(tool, 37159, 37161)) return;
    // Each tool raises its own nibble of the item value: bits 4..7, 8..11 or 12..15.
    const int32_t shift = 4 + 4 * (tool - 37159);
    const auto* table = find<Tzor_ItemTable>();
    auto takes = [&](int32_t page, uint16_t item) {
        if (page == 1) {
            // Page 1 accepts three item numbers at the start of each block of 20: 34361 to 34363,
            // 34381 to 34383, up to 34461 to 34463. Page 2 accepts eight per block, from 34481 to
            // 34488 up to 34881 to 34888. Items outside these ranges can still qualify as
            // upgradable weapons.
            for (int32_t first = 34361; first <= 34461; first += 20)
                if (EqIn(item, first, first + 2)) return true;
        } else {
            for (int32_t first = 34481; first <= 34881; first += 20)
                if (EqIn(item, first, first + 7)) return true;
        }
        return EqUpgradable(item);
    };
    // The old list is closed before its lines and table entries are replaced, so that a prompt
    // still open on it is settled against the old contents.
    list.CloseForRefill();
    list.SetBounds(280, 120, 290, 340);
    list.backgroundName = "child02";
    list.title = "请选择武器装备"_gbk;
    list.titleColor = 31;
    list.lineColor = 2113;
    list.lineMargin = 50;
    // ConfirmTableItem reads the tool from here when a line is clicked. In this list userValue1 is
    // therefore not a picture.
    list.userValue1 = tool;
    const auto* role = find<Tzor_Role>();
    for (int32_t page = 1; role && page <= 2; ++page) {
        const BagPage& p = role->Page(page);
        const int32_t slots = std::clamp(p.length, 0, BagPage::Slots);
        for (int32_t i = 0; i < slots && list.LineCount() < TDask_Form::ItemTableBCapacity; ++i) {
            const InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (s.item == 0 || ((s.value >> shift) & 0xF) == 0 || !takes(page, s.item)) continue;
            // LineCount serves as the index of the next entry, so the entry must be written before
            // AddLine raises it.
            list.itemTableB[static_cast<size_t>(list.LineCount())] = {s.item, s.value, s.uses};
            list.AddLine(table ? table->NameOf(s.item) : std::string());
        }
    }
    list.onClick = [&list](int32_t n) { ConfirmTableItem(list, n); };
    list.onHover = [&list](int32_t i) { ShowTableItemTip(list, i); };
    list.ShowList(TDask_Form::ScrollMode);
    list.SetRowHeight(20);
}

void RepairChosenItem(TDask_Form& list, int32_t line) {
    const ListItemEntry* e = EqEntry(list, line);
    if (!e) return;
    if (e->uses >= EqUsesMax(e->item)) {
        EqNotice("此物品良率完整,无须修复"_gbk);
        return;
    }
    // The braces make a string of exactly these two bytes. With round brackets the same arguments
    // would mean a repeat count and a character.
    std::string m = std::string{char(159), char(57)} + EqFields(*e);
    // The last byte tells the server which way of repair was chosen: 1 at an NPC, 2 with the
    // repair tool.
    if (list.userValue2 == EqRepairAtNpc) m.push_back(1);
    else if (list.userValue2 == EqRepairTool) m.push_back(2);
    EqQueue(std::move(m));
}

void ComposeWithChosenItem(TDask_Form& list, int32_t line) {
    const ListItemEntry* e = EqEntry(list, line);
    if (!e) return;
    if (auto* s = find<Tzor_MsgSender>())
        s->SendComposeRequest(static_cast<uint16_t>(list.userValue4), {e->item, e->value, e->uses});
}

void PunchHole(TDask_Form& list, int32_t line) {
    const ListItemEntry* e = EqEntry(list, line);
    if (!e) return;
    int32_t limit = 0;
    IsSocketedItem(e->item, limit);
    // Byte 5 of the socket record is the number of holes already made, and 0 without a record.
    // With a limit of 3, an item with 2 holes is sent and one with 3 gets the notice.
    if (EqSocketByte(e->value, 5) >= limit) {
        EqNotice("已经到该物品最大上限无法使用"_gbk);
        return;
    }
    EqQueue(std::string{char(49), char(187), char(1)} + EqFields(*e) +
            Tzor_MsgSender::PackWord(static_cast<uint16_t>(list.userValue2)));
}

void KnockOutStone(TDask_Form& list, int32_t line) {
    const ListItemEntry* e = EqEntry(list, line);
    if (!e) return;
    const int32_t mode = list.userValue2;
    // Each knock-out tool works on one socket, whose byte in the record must not be 0: 37415 reads
    // offset 18, 37416 offset 14 and 37417 offset 10.
    const size_t offset = mode == 37415 ? 18 : mode == 37416 ? 14 : 10;
    if (!EqHasSocketRecord(e->value) || EqSocketByte(e->value, offset) == 0) {
        EqNotice("无法敲除，没有相对应的镶嵌石"_gbk);
        return;
    }
    EqQueue(std::string{char(49), char(187), char(2)} + EqFields(*e) + Tzor_MsgSender::PackWord(static_cast<uint16_t>(mode)));
}

void RaiseWeaponLevel(TDask_Form& list, int32_t line) {
    const ListItemEntry* e = EqEntry(list, line);
    if (!e) return;
    // The whole item value is compared as the level here: 17 can still be raised, 18 cannot.
    if (e->value >= 18) {
        EqNotice("已达上限"_gbk);
        return;
    }
    EqQueue(std::string{char(49), char(191)} + Tzor_MsgSender::PackWord(static_cast<uint16_t>(list.userValue2)) +
            EqFields(*e));
}

void ShowRowItemTip(TDask_Form& list, int32_t index) {
    const auto& hooks = TheListWindowHooks();
    if (hooks.itemTipVisible && hooks.itemTipVisible() && index == list.hoveredLine) return;
    if (!hooks.showItemTip) return;
    // The row index is 0-based while the per-line values are read by 1-based line.
    const int32_t line = index + 1;
    hooks.showItemTip(static_cast<uint16_t>(list.Value1(line)), static_cast<uint16_t>(list.Value2(line)), -1, 80, 210,
                      static_cast<uint8_t>(list.Value3(line)));
}

void ShowTableItemTip(TDask_Form& list, int32_t index) {
    if (const ListItemEntry* e = EqTableBEntry(list, index)) EqShowTip(list, index, e->item, e->value, e->uses);
}

void DrawHoleInfo(TDask_Form& list, int32_t index) {
    const ListItemEntry* e = EqEntry(list, index + 1);
    if (!e) return;
    int32_t limit = 0;
    // An item with an upgrade tier shows the limit of its group; one without a tier falls back to
    // its grade.
    if (EqInlayClass(e->item, limit) == 0) limit = EqGrade(e->item);
    EqDrawHolePanel(list, EqAddedHoles(e->value), limit);
}

void DrawSocketHoleInfo(TDask_Form& list, int32_t index) {
    const ListItemEntry* e = EqEntry(list, index + 1);
    if (!e) return;
    int32_t limit = 0;
    IsSocketedItem(e->item, limit);
    EqDrawHolePanel(list, EqSocketByte(e->value, 5), limit);
}

void AddHoleByTool(TDask_Form& list, int32_t line) {
    const ListItemEntry* e = EqEntry(list, line);
    if (!e) return;
    // The limit is the grade, not the tier's limit that AddHoleWithStone uses. An item of grade 2
    // with value 8 (binary 1000) already has 2 added holes and is refused.
    if (EqAddedHoles(e->value) >= EqGrade(e->item)) {
        EqNotice("已经到该物品最大上限无法使用"_gbk);
        return;
    }
    if (auto* s = find<Tzor_MsgSender>()) s->SendServiceRequest81(EqFields(*e));
}

void AddHoleWithStone(TDask_Form& list, int32_t line) {
    const ListItemEntry* e = EqEntry(list, line);
    int32_t limit = 0;
    // The tier is checked again at the click, and the same call supplies the limit for the next
    // test.
    if (!e || EqInlayClass(e->item, limit) == 0) return;
    if (EqAddedHoles(e->value) >= limit) {
        EqNotice("已经到该物品最大上限无法使用"_gbk);
        return;
    }
    EqQueue(std::string{char(49), char(184)} + EqFields(*e));
}

void ExchangeEquipment(TDask_Form& list, int32_t line) {
    const ListItemEntry* e = EqEntry(list, line);
    int32_t limit = 0;
    const int32_t exchangeClass = e ? EqInlayClass(e->item, limit) : 0;
    if (exchangeClass == 0) return;
    // Only an item with full uses can be exchanged, so a worn one has to be repaired first.
    if (e->uses < EqUsesMax(e->item)) {
        EqNotice("完整物品方可置换"_gbk);
        return;
    }
    // The class byte comes from the item, not from the tool. The two agree because the list holds
    // only items whose tier matches the tool.
    EqQueue(std::string{char(49), char(185), static_cast<char>(exchangeClass)} + EqFields(*e));
}

void ConfirmTableItem(TDask_Form& list, int32_t line) {
    const ListItemEntry* e = EqTableBEntry(list, line - 1);
    auto* ask = find<Tzor_OKCancelForm>();
    // A line below 1 gives a negative index and so no entry. The line count is compared here
    // because item table B may still hold entries of an earlier, longer list.
    if (!e || !ask || line > list.LineCount()) return;
    const auto* table = find<Tzor_ItemTable>();
    const std::string name = table ? table->NameOf(e->item) : std::string();
    // The answer sends what was asked about, even when another list has refilled the table meanwhile.
    const ListItemEntry chosen = *e;
    const int32_t tool = list.userValue1;
    // The answer captures copies and no reference to the list, so it does not depend on what the
    // window shows by then.
    ask->AskWithId(line - 1, "确定选择「"_gbk + name + "」？"_gbk,
                   [chosen, tool](bool ok, int32_t) { SendTableItemChoice(tool, chosen, ok); });
}

void SendTableItemChoice(int32_t tool, const ListItemEntry& chosen, bool ok) {
    // Cancel sends nothing, so the server hears of the choice only after OK.
    if (!ok) return;
    EqQueue(std::string{char(163), char(21)} + Tzor_MsgSender::PackWord(static_cast<uint16_t>(tool)) + EqFields(chosen));
}
