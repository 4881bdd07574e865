#include <algorithm>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

constexpr int32_t EqRepairAtNpc = 1, EqMaterial = 2, EqRepairTool = 37419;
constexpr int32_t EqPunchFirst = 37407, EqPunchLast = 37414;
constexpr int32_t EqKnockFirst = 37415, EqKnockLast = 37417;
constexpr int32_t EqRaiseFirst = 37512, EqRaiseLast = 37515;

bool EqIn(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }

void EqNotice(const std::string& text) {
    if (auto* notes = find<Tzor_NoteForm>()) notes->AddNotice(text, 0);
}

void EqQueue(std::string message) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(message));
}

std::string EqFields(const ListItemEntry& e) {
    return Tzor_MsgSender::PackWord(e.item) + Tzor_MsgSender::PackWord(e.value) + static_cast<char>(e.uses);
}

// Entry n - 1 of item table A for line n; none for a line the list never had.
const ListItemEntry* EqEntry(const TDask_Form& list, int32_t line) {
    if (line < 1 || line > std::min(list.LineCount(), TDask_Form::ItemTableACapacity)) return nullptr;
    return &list.itemTableA[static_cast<size_t>(line - 1)];
}

uint8_t EqUsesMax(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->UsesMaxOf(item) : 0;
}

// The socket record's byte at an offset for an item value, 0 without a record.
uint8_t EqSocketByte(uint16_t value, size_t offset) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return 0;
    const int32_t at = table->FindInlayRecord(value);
    if (at < 1 || at > static_cast<int32_t>(table->sockets.size())) return 0;
    const std::string& record = table->sockets[static_cast<size_t>(at - 1)];
    return offset < record.size() ? static_cast<uint8_t>(record[offset]) : 0;
}

bool EqHasSocketRecord(uint16_t value) {
    const auto* table = find<Tzor_ItemTable>();
    return table && table->FindInlayRecord(value) >= 1;
}

}  // namespace

std::function<int32_t(uint16_t item)>& SpecialWeaponClassOf() {
    static std::function<int32_t(uint16_t)> rule;
    return rule;
}

bool IsEquipmentCandidate(const TDask_Form& list, uint16_t item, uint16_t, uint8_t uses) {
    const int32_t mode = list.userValue2;
    int32_t socketValue = 0;
    if (mode == EqRepairAtNpc || mode == EqRepairTool || EqIn(mode, EqKnockFirst, EqKnockLast) ||
        EqIn(mode, EqPunchFirst, EqPunchLast))
        return IsSocketedItem(item, socketValue) && socketValue != 0;
    if (mode == EqMaterial) return item == list.userValue3 && uses == EqUsesMax(item);
    if (EqIn(mode, EqRaiseFirst, EqRaiseLast)) {
        const auto& rule = SpecialWeaponClassOf();
        return rule && rule(item) == mode - (EqRaiseFirst - 1);
    }
    return true;
}

void ShowEquipmentChoice(TDask_Form& list, int32_t mode) {
    using Handler = void (*)(TDask_Form&, int32_t);
    Handler click = nullptr;
    if (mode == EqRepairAtNpc || mode == EqRepairTool) click = RepairChosenItem;
    else if (mode == EqMaterial) click = ComposeWithChosenItem;
    else if (EqIn(mode, EqPunchFirst, EqPunchLast)) click = PunchHole;
    else if (EqIn(mode, EqKnockFirst, EqKnockLast)) click = KnockOutStone;
    else if (EqIn(mode, EqRaiseFirst, EqRaiseLast)) click = RaiseWeaponLevel;
    if (!click) return;

    list.CloseForRefill();
    const int32_t material = list.userValue3, recipe = list.userValue4;
    list.SetBounds(280, 140, 275, 326);
    list.userValue2 = mode;
    list.userValue3 = material;
    list.userValue4 = recipe;
    list.backgroundName = "cwugon2";
    list.closeButton->SetBounds(260, 18, 16, 16);
    list.title = "请选择武器装备"_gbk;
    list.onClick = [&list, click](int32_t n) { click(list, n); };
    list.onHover = [&list](int32_t i) { ShowRowItemTip(list, i); };

    const auto* role = find<Tzor_Role>();
    const auto* table = find<Tzor_ItemTable>();
    int32_t count = 0;
    for (int32_t page = 1; role && page <= 4; ++page) {
        const BagPage& p = role->Page(page);
        const int32_t slots = std::clamp(p.count, 0, BagPage::Slots);
        for (int32_t i = 0; i < slots && count < TDask_Form::ItemTableACapacity; ++i) {
            const InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (!IsEquipmentCandidate(list, s.item, s.value, s.uses)) continue;
            list.itemTableA[static_cast<size_t>(count++)] = {s.item, s.value, s.uses};
            list.AddLine(table ? table->NameOf(s.item) : std::string());
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        const ListItemEntry& e = list.itemTableA[static_cast<size_t>(i)];
        list.lineStrings.push_back(list.lines[static_cast<size_t>(i)]);
        list.values1.push_back(e.item);
        list.values2.push_back(e.value);
        list.values3.push_back(e.uses);
    }
    list.titleColor = 2113;
    list.titleY = 42;
    list.lineColor = 31;
    if (list.userValue1 == 0) list.userValue1 = Painter().FindPic("add004");
    list.ShowList(TDask_Form::ScrollMode);
    list.SetRowHeight(20);
    list.firstLineTop = 58;
}

void RepairChosenItem(TDask_Form& list, int32_t line) {
    const ListItemEntry* e = EqEntry(list, line);
    if (!e) return;
    if (e->uses >= EqUsesMax(e->item)) {
        EqNotice("此物品良率完整,无须修复"_gbk);
        return;
    }
    std::string m = std::string{char(159), char(57)} + EqFields(*e);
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
    const int32_t line = index + 1;
    hooks.showItemTip(static_cast<uint16_t>(list.Value1(line)), static_cast<uint16_t>(list.Value2(line)), -1, 80, 210,
                      static_cast<uint8_t>(list.Value3(line)));
}
