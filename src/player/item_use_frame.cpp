// The right click's frame: the refusals that come before any item row, the equip path of the first two
// pages, then the ordered item tables, and last the stages that read the item record.
#include "player/item_use_frame.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/effect_tables.h"
#include "player/item_use_checks.h"
#include "player/item_use_rows.h"
#include "player/role_lookups.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

// Scenes where no item may be used (15934 is not among them).
constexpr ItemRange FrClosedScenes[] = {{1741, 1743}, {6457, 6457}, {15904, 15933}, {15935, 15949}};
constexpr ItemRange FrQuizScenes[] = {{1300, 1300}, {2800, 2800}, {3300, 3300}, {8100, 8100}};
// Items the restriction flag holds back, and the items merchants may not use.
constexpr ItemRange FrRestrictedUse[] = {{37122, 37124}, {37162, 37163}};
constexpr ItemRange FrMerchantRefused[] = {{28285, 28310}, {33788, 33813}, {35001, 35054}, {37162, 37163},
                                           {37185, 37191}, {40787, 40787}, {44001, 44400}, {45001, 45360},
                                           {56001, 57999}};
// Weapons that cannot be equipped while the restriction flag is set.
constexpr ItemRange FrRestrictedWeapons[] = {
    {11176, 11176}, {11180, 11184}, {12177, 12177}, {12181, 12185}, {13101, 13101}, {13105, 13109},
    {14091, 14091}, {14095, 14099}, {15115, 15115}, {15119, 15123}, {15901, 15906}, {18116, 18116},
    {18120, 18124}, {20085, 20085}, {22093, 22093}, {25082, 25082}, {27173, 27173}, {58591, 58592}};
// The uniform equipment of the contest scenes 1744 and 1755.
constexpr uint16_t FrUniformGear[] = {20047, 22055, 23032, 24026, 25045, 26062, 27123,
                                      11128, 12122, 13062, 14050, 15073, 18057};

template <size_t N> bool FrIn(const ItemRange (&ranges)[N], int32_t v) {
    for (const ItemRange& r : ranges)
        if (v >= r.first && v <= r.last) return true;
    return false;
}

bool FrRefuse(const std::string& text) {
    Tzor_Role::ShowRoleNotice(text);
    return true;
}

// The record of the item, or null when the table has none.
const std::string* FrRecord(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table || item == 0 || table->GetItemRecordIndex(item) == 0) return nullptr;
    return &table->GetItemRecord(item);
}

// Pages 1 and 2: the scene's equipment rules, then the equip request.
void FrEquipPath(Tzor_Role& role, const ItemClick& c, const ItemUseWorld& w) {
    if (w.restricted && FrIn(FrRestrictedWeapons, c.item)) return;
    if ((w.sceneMap == 1744 || w.sceneMap == 1755) &&
        std::find(std::begin(FrUniformGear), std::end(FrUniformGear), c.item) == std::end(FrUniformGear)) {
        FrRefuse("特殊场景,请装备统一装备"_gbk);
        return;
    }
    if (w.sceneMap >= 1706 && w.sceneMap <= 1721 && IsSpecialEquipment(c.item)) {
        FrRefuse("特殊场景,不得装备此装备"_gbk);
        return;
    }
    if (w.handOver && !w.restricted && IsUnifiedEquipment(c.item))
        for (int32_t slot = 1; slot <= 9; ++slot) {
            const uint16_t worn = role.Equipment(slot).item;
            if (worn != 0 && !IsUnifiedEquipment(worn)) role.UnequipSlot(slot);
        }
    const std::string* record = FrRecord(c.item);
    const uint8_t position = record ? bytes::At(*record, itemrec::Slot) : 0;
    if (position != 0) role.EquipFromBag(position, c.page, c.slot);
}

// Steps of pages 3 and 4 before the item tables; true ends the click.
bool FrUseRefused(Tzor_Role& role, const ItemClick& c, const ItemUseWorld& w) {
    if (c.state != 0 && c.state != 4) return true;
    if (!role.CheckItemUseConditions(c.item)) return FrRefuse("使用条件不符"_gbk);
    if (w.ownMap == 1802) return FrRefuse("狱中不能使用任何物品"_gbk);
    if (w.restricted && FrIn(FrRestrictedUse, c.item)) return true;
    if (FrIn(FrMerchantRefused, c.item) && Tzor_ItemUse::IsMerchantFace(w.ownFace))
        return FrRefuse("商人,不能使用此指令"_gbk);
    if (w.inBattle && w.clayFigure != 0) return FrRefuse("绝学泥偶效用仍在,不得使用此指令"_gbk);
    if (role.statuses[9] > 30) return FrRefuse("昏迷状态下无法使用"_gbk);
    if (w.inBattle && w.battleKind == 25 && (c.item == 48016 || c.item == 63026 || c.item == 63027))
        return FrRefuse("战斗中不能使用此物品"_gbk);
    return false;
}

// The ordered stages of pages 3 and 4 after the frame's own refusals; the timed-effect items come
// between the maze command and the first stage.
struct FrStage {
    IuTable table;
    bool timedEffectsFirst;
};
constexpr FrStage FrStages[] = {
    {IuTable::FirstGates, false},      {IuTable::MazeCommand, false},     {IuTable::StageOne, true},
    {IuTable::StageTwo, false},        {IuTable::Permissions, false},     {IuTable::StageThreeFirst, false},
    {IuTable::GroupGates, false},      {IuTable::StageThree, false},
};

}  // namespace

ItemUseHooks& Tzor_ItemUse::Hooks() {
    static ItemUseHooks hooks;
    return hooks;
}

ItemUseState& Tzor_ItemUse::State() {
    static ItemUseState state;
    return state;
}

bool Tzor_ItemUse::IsMerchantFace(uint8_t face) { return (face >= 11 && face <= 18) || (face >= 138 && face <= 145); }

void Tzor_ItemUse::UseBagItem(Tzor_Role& role, int32_t page, int32_t slot) {
    const ItemUseHooks& h = Hooks();
    if (h.resetPendingSlots) h.resetPendingSlots();
    const ItemUseWorld w = h.world ? h.world() : ItemUseWorld{};
    if (FrIn(FrClosedScenes, w.sceneMap)) {
        FrRefuse("特殊场景不能使用此指令"_gbk);
        return;
    }
    if (FrIn(FrQuizScenes, w.sceneMap) && role.quizEventFlag == 1) {
        FrRefuse("「智力大挑战活动尚未结束」"_gbk);
        return;
    }
    if (page < 1 || page > 4 || slot < 0 || slot >= BagPage::Slots) return;
    const InventorySlot& s = role.Slot(page, slot);
    const ItemClick c{page, slot, s.item, s.value, s.uses, s.Code()};
    if (c.item == 28408) return;
    if (page == 1 && w.inBattle && w.attributeWeaponEffect) {
        FrRefuse("属性武器效果尚未结束,无法卸下此装备"_gbk);
        return;
    }
    if (page <= 2) return FrEquipPath(role, c, w);
    if (FrUseRefused(role, c, w)) return;

    const std::string* record = FrRecord(c.item);
    for (const FrStage& stage : FrStages) {
        if (stage.timedEffectsFirst && record && bytes::At(*record, itemrec::UseClass) == 6)
            return TimedEffectItem(role, c, w);
        const IuFlow flow = RunItemUseTable(stage.table, role, c, w);
        if (flow == IuFlow::Stop) return;
        if (flow == IuFlow::KindDispatch) break;
    }
    KindDispatch(role, c, w);
}

void Tzor_ItemUse::TimedEffectItem(Tzor_Role& role, const ItemClick& c, const ItemUseWorld& w) {
    const ItemUseHooks& h = Hooks();
    const std::string* record = FrRecord(c.item);
    if (!record) return;
    if (bytes::GetU16(*record, itemrec::Number) == 63024 && IsMerchantFace(w.ownFigure)) {
        FrRefuse("此角色无法使用..."_gbk);
        return;
    }
    const int32_t number = bytes::GetI32(*record, itemrec::ClassValue);
    const auto* effects = find<TEffectTBManager>();
    const EffectTableRecord* effect = number != 0 && effects ? effects->FindEffect(number) : nullptr;
    if (!effect) {
        FrRefuse("效果添加失败"_gbk);
        return;
    }
    TEffectOperator spare;
    spare.Assign(number, 0, effect, 0, {});
    auto* manager = find<TEffectManager>();
    if (manager && !manager->CheckConditions(effect)) return;
    if (effect->kind == 12) {
        if (h.openFeature) h.openFeature("TDask_DrillWugon", c.item, c.slot);
        if (h.closeBag) h.closeBag();
        return;
    }
    if (effect->kind == 14 || effect->kind == 15) {
        TEffectOperator* running = manager ? manager->FindByKind(effect->kind) : nullptr;
        if (!running) return role.SendUseItem(3, c.slot, 0);
        const EffectTableRecord* runningRecord = running->GetRecord();
        const std::string name = runningRecord ? runningRecord->listName : "效果"_gbk;
        // The question may outlive the game stage that asked it: the answer finds the role anew.
        if (h.confirm)
            h.confirm(c.slot, name + " 使用中"_gbk + "确定要使用吗?"_gbk, [](bool ok, int32_t id) {
                if (auto* own = find<Tzor_Role>()) ItemFormChecks::ConfirmUseItem(*own, ok, id);
            });
        return;
    }
    role.SendUseItem(3, c.slot, 0);
    if (h.closeBag) h.closeBag();
}
