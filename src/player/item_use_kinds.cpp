// What a right click does once the item rows are through: the item record's kind decides battle use,
// consumables and tools, then its use class decides the prize items.
#include <cstdio>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "player/item_ranges.h"
#include "player/item_use_frame.h"
#include "player/item_use_rows.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "player/battle_services.h"

namespace {

// The lookup gives null in three cases: no item table is found, the item number is 0, or the table
// has no index for it. Both dispatchers return on null, so an unknown item ends there with no
// notice and no request.
const std::string* IkRecord(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table || item == 0 || table->GetItemRecordIndex(item) == 0) return nullptr;
    return &table->GetItemRecord(item);
}

void IkCloseBag() {
    if (auto& close = Tzor_ItemUse::Hooks().closeBag) close();
}

void IkFeature(std::string_view what, const ItemClick& c) {
    if (auto& open = Tzor_ItemUse::Hooks().openFeature) open(what, c.item, c.slot);
}

// Returns true after showing the notice, so that a caller can refuse and end the click in a single
// return.
bool IkStop(const std::string& text) {
    Tzor_Role::ShowRoleNotice(text);
    return true;
}

// Item kinds 38 and 35 share this test. Outside battle, and in battle kinds 6, 9, 18 and 32, it is
// false and the dispatch skips the summon without a notice.
bool IkSummonBattle(const ItemUseWorld& w) {
    return w.inBattle && w.battleKind != 6 && w.battleKind != 9 && w.battleKind != 18 && w.battleKind != 32;
}

// The three pill timers: item, its timer index, its name and its duration in seconds.
struct IkPill {
    uint16_t item;
    // Index into role.pillTimers. The two texts after it are plain UTF-8 and have to pass through
    // IkGbk before they are shown, unlike the _gbk literals elsewhere.
    int32_t timer;
    const char* refusal;
    const char* started;
    int32_t seconds;
};

const IkPill* IkFindPill(uint16_t item) {
    static const IkPill pills[] = {
        {28202, 0, "「杀气不减丹」药效时间未过，不能使用此物品", "「杀气不减丹」药效开始", 1200},
        {28203, 1, "「练功丹」药效时间未过，不能使用此物品", "「练功丹」药效开始", 7200},
        {28204, 2, "「内力练功丹」药效时间未过，不能使用此物品", "「内力练功丹」药效开始", 7200},
    };
    for (const IkPill& p : pills)
        if (p.item == item) return &p;
    return nullptr;
}

std::string IkGbk(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// The battle-kind refusal of 28252 and 28253; true when it refused.
bool IkPillBattleKindRefuses(uint8_t kind) {
    switch (kind) {
        case 6: case 18: return IkStop("武林大会,无法食用此丹药"_gbk);
        case 10: return IkStop("门派比武,无法食用此丹药"_gbk);
        case 32: return IkStop("模拟比武,无法食用此丹药"_gbk);
        case 11: case 13: case 14: case 15: case 19: return IkStop("名门之战,无法食用此丹药"_gbk);
        // A battle kind without a case, 5 or 12 for instance, passes silently and the caller goes
        // on to BeginItemUse.
        default: return false;
    }
}

// Kinds 18..20 and 32 in battle; true ends the click.
bool IkBattleConsumable(Tzor_Role& role, const ItemClick& c, const ItemUseWorld& w, uint8_t kind) {
    // Team sparring is battle kind 12 on maps 9601 to 9603; kind 12 on map 9604 does not count.
    // Item kind 32 also comes through here but is left out of the refusal below, which covers 18
    // to 20.
    const bool teamSpar = w.battleKind == 12 && w.battleMap >= 9601 && w.battleMap <= 9603;
    if (kind >= 18 && kind <= 20 && teamSpar) return IkStop("团体切磋模式不可使用"_gbk);
    // Among these are the items with which IkConsumable starts quick removal or doubling, so
    // neither state can be started from this function. Unlike the other refusals here, this one
    // also closes the bag.
    if (InItemRanges({{28165, 28165}, {28176, 28176}, {28185, 28196}, {28201, 28201}, {28275, 28275},
                      {28351, 28353}, {48025, 48025}, {63555, 63555}},
                     c.item)) {
        Tzor_Role::ShowRoleNotice("战斗中不能使用此物品"_gbk);
        IkCloseBag();
        return true;
    }
    if (const IkPill* pill = IkFindPill(c.item)) {
        // In battle the timer is only tested; IkConsumable is what starts it. The test precedes
        // the two resets, so a pill refused while its timer runs leaves drillPillValue and
        // innerDrillPillValue as they were.
        if (role.pillTimers[static_cast<size_t>(pill->timer)].IsRunning(FrameTick)) return IkStop(IkGbk(pill->refusal));
        if (c.item == 28203) role.drillPillValue = 0;
        if (c.item == 28204) role.innerDrillPillValue = 0;
    }
    if (c.item == 28252) {
        if (role.Attr(24) < 10000) return IkStop("你的血量太低了, 先治疗一下吧!"_gbk);
        if (IkPillBattleKindRefuses(w.battleKind)) return true;
    }
    if (c.item == 28253) {
        // The pill needs at least half of Attr(28) in Attr(27): with Attr(28) at 1000, 500 passes
        // and 499 is refused. The battle-kind test comes after, so a low value is reported first.
        if (role.Attr(28) / 2 > role.Attr(27)) return IkStop("你的内力太少了, 先补充一下吧!"_gbk);
        if (IkPillBattleKindRefuses(w.battleKind)) return true;
    }
    // The refusals all lie before this point, since what follows takes the item out of its bag
    // slot. The false return lets KindDispatch go on to ClassDispatch, which can still act on the
    // same click.
    TheBattleServices().BeginItemUse(c.item, c.value, c.uses);
    role.RemoveItemAtSlot(c.page, c.slot);
    IkCloseBag();
    return false;
}

struct IkAttributePill {
    uint16_t item;
    // The attribute number handed to CompareAttribute. It does not follow the item order: 28326
    // uses 35 and 28327 uses 34.
    int32_t code;
    const char* name;
};
constexpr IkAttributePill IkAttributePills[] = {{28324, 32, "悟性"}, {28325, 33, "福缘"}, {28326, 35, "机敏"},
                                                {28327, 34, "定力"}, {28328, 31, "胆识"}, {28329, 30, "臂力"},
                                                {28330, 36, "根骨"}};

// Kinds 18..20 and 32 outside battle, and kinds 21..24, 27 and 33; true ends the click.
bool IkConsumable(Tzor_Role& role, const ItemClick& c) {
    // The blocks below run in sequence, and an item that matched one still reaches SendUseItem at
    // the end unless a refusal returns first.
    ItemUseState& st = Tzor_ItemUse::State();
    const uint16_t item = c.item;
    if (item == 31142) {
        role.fullFlag = 1;
        role.StoreAttr(52, 100);
        role.StoreAttr(54, 100);
    }
    if (item == 28252 || item == 28253 || item == 28331) return IkStop("此物品只能在战斗中使用..."_gbk);
    if (item == 28165 || item == 28201 || item == 63555) {
        // Both refusals come before the first write, so a refused item leaves a running removal
        // untouched. Attr(40) of exactly 1000 is enough.
        if (st.quickRemovalRunning) return IkStop("药效尚未消除 无法使用此物品"_gbk);
        if (role.Attr(40) < 1000) return IkStop("学点不够 至少要1000点"_gbk);
        st.quickRemovalRunning = true;
        st.quickRemovalStart = FrameTick;
        st.quickRemovalItem = item;
        // 63555 gets 2500 and a start tick for its expiry; 28165 and 28201 get 250 and an expiry
        // start of 0.
        st.quickRemovalAmount = item == 63555 ? 2500 : 250;
        st.quickRemovalExpiryStart = item == 63555 ? FrameTick : 0;
        Tzor_Role::ShowRoleNotice("你现在是快速消点状态 快去消点吧!"_gbk);
    }
    if (InItemRanges({{28176, 28176}, {48025, 48025}, {28185, 28196}, {28275, 28275}}, item)) {
        if (st.doubling != 0) return IkStop("药效尚未消除 无法使用此物品"_gbk);
        st.doublingStart = FrameTick;
        // Within the accepted ranges 28176 gives 1, 48025 gives 2, 28196 and 28275 give 4, and the
        // remaining 28185 to 28195 give 3. Zero is kept for no doubling, which the test above
        // relies on.
        st.doubling = item == 28176 ? 1 : item == 48025 ? 2 : (item == 28196 || item == 28275) ? 4 : 3;
        Tzor_Role::ShowRoleNotice("你现在是熟练度加倍加成状态!"_gbk);
    }
    if (item == 31128) {
        Tzor_Role::ShowRoleNotice("吃了法国面包 饱食度将维持一天"_gbk);
        st.breadFlag = 1;
    } else if (item == 31129) {
        Tzor_Role::ShowRoleNotice("喝了矿泉水 饮水度度将维持一天"_gbk);
        st.waterFlag = 1;
    } else if (item == 58258) {
        if (auto& fireworks = Tzor_ItemUse::Hooks().fireworks) fireworks(false);
    }
    if (const IkPill* pill = IkFindPill(item)) {
        KTime& timer = role.pillTimers[static_cast<size_t>(pill->timer)];
        if (timer.IsRunning(FrameTick)) return IkStop(IkGbk(pill->refusal));
        timer.Start(FrameTick, pill->seconds);
        Tzor_Role::ShowRoleNotice(IkGbk(pill->started));
    }
    if (item == 28322 || item == 28323) {
        // The rows 15 and 16 are also the entries of these two pills in IrPillBusyText.
        const int64_t row = item == 28322 ? 15 : 16;
        if (PillRowBusy(row)) return IkStop(item == 28322 ? "爆击丹药效中..."_gbk : "闪避丹药效中..."_gbk);
        // 0 means free: a start on tick 0 is kept as 1.
        StorePillRow(row, item, c.value, c.uses, FrameTick != 0 ? FrameTick : 1u);
        // The pill table's start texts of these two are empty; the notice still goes into the queue.
        Tzor_Role::ShowRoleNotice(std::string());
    }
    for (const IkAttributePill& p : IkAttributePills)
        if (p.item == item && role.CompareAttribute(p.code, 0, 100)) return IkStop(IkGbk(p.name) + "已达上限"_gbk);
    // The shortcut bar's use of this item names the value it needs: the role's attribute 56.
    if (item == 28343 && role.Attr(56) == 0) return IkStop("使用条件不符"_gbk);
    role.SendUseItem(3, c.slot, 0);
    return false;
}

// Kind 30: items with their own use test; true ends the click.
bool IkOwnTest(Tzor_Role& role, const ItemClick& c, const ItemUseWorld& w) {
    const ItemUseHooks& h = Tzor_ItemUse::Hooks();
    // The request goes out before the battle checks below may stop the click.
    if (role.CheckMedicineUse(c.item, c.value, c.uses)) role.SendUseItem(3, c.slot, 0);
    // Three stops come before the battle action: a role not ready to act ends the click silently,
    // 58179 without iceTalismanSkill gets a notice, and battle kind 5 in the safe zone gets a text
    // that depends on the item.
    if (w.inBattle && ((c.item >= 58027 && c.item <= 58031) || c.item == 58179)) {
        if (!w.readyToAct) return true;
        if (c.item == 58179 && !w.iceTalismanSkill) return IkStop("资格不符,无法使用"_gbk);
        if (w.battleKind == 5 && w.battleSafeZone)
            return IkStop(c.item == 58179 ? "安全区内无法使用寒冰生死符"_gbk : "安全区内无法使用蛊雷"_gbk);
        TheBattleServices().BeginItemUse(c.item, c.value, c.uses);
        IkCloseBag();
    }
    if (c.item == 58424) {
        if (h.fireworks) h.fireworks(true);
        IkCloseBag();
    }
    return false;
}

// Kind 34: the advanced tools 16121..16125; true ends the click.
bool IkTool(Tzor_Role& role, const ItemClick& c) {
    // Other items of kind 34 are left alone here and still go to ClassDispatch.
    if (c.item < 16121 || c.item > 16125) return false;
    if (role.SeedToolSkillLevel() == 0) return IkStop("技能等级不足.."_gbk);
    RoleHost& rh = Tzor_Role::Host();
    rh.SetAdvancedWorkState(3);
    InventorySlot& s = role.Slot(c.page, c.slot);
    // The mask keeps the top bit and replaces the lower seven with 0x11: 0x85 becomes 0x91 and
    // 0x05 becomes 0x11.
    s.state = static_cast<uint8_t>((s.state & 0x80) | 0x11);
    role.BeginToolWork(c.item, c.value, c.uses);
    IkCloseBag();
    rh.SetAdvancedWorkState(1);
    return false;
}

// The exchange list of a prize item: one "name x count" line per component.
}  // namespace

// Runs the case for the item's kind, then hands the click to ClassDispatch unless the case set
// stop. A kind without a case, or one whose condition failed, sets no stop and goes on too, as
// kind 6 does outside battle.
void Tzor_ItemUse::KindDispatch(Tzor_Role& role, const ItemClick& c, const ItemUseWorld& w) {
    const std::string* record = IkRecord(c.item);
    if (!record) return;
    const uint8_t kind = bytes::At(*record, itemrec::Kind);
    bool stop = false;
    switch (kind) {
        case 6:
            if (!w.inBattle) break;
            // Refused from column 90 up, in battle kind 5 on any map and in kind 12 on maps 9601
            // to 9603.
            if ((w.battleKind == 5 || (w.battleKind == 12 && w.battleMap >= 9601 && w.battleMap <= 9603)) &&
                TheBattleServices().OwnColumn() > 89) {
                stop = IkStop("安全区内无法使用暗器"_gbk);
                break;
            }
            // The listed items start no battle action and get no notice, yet stop stays false for
            // them.
            if (!InItemRanges({{16013, 16013}, {16016, 16017}, {16020, 16020}, {16050, 16051}}, c.item)) {
                TheBattleServices().BeginItemUse(c.item, c.value, c.uses);
                IkCloseBag();
            }
            break;
        case 18: case 19: case 20: case 32:
            stop = w.inBattle ? IkBattleConsumable(role, c, w, kind) : IkConsumable(role, c);
            break;
        case 21: case 22: case 23: case 24: case 27: case 33: stop = IkConsumable(role, c); break;
        case 38:
            if (IkSummonBattle(w)) {
                role.SendUseItem(3, c.slot, 0);
                TheBattleServices().ClearTargeting();
                IkCloseBag();
                TheBattleServices().MarkSummonItemUsed(c.item);
            }
            break;
        case 25:
            // Once a reading time is set, studying is accepted again only when more than 5000 ms
            // have passed; at exactly 5000 nothing happens here.
            if (!w.readingTimeSet || FrameTick - w.readingTimeMs > 5000) role.StudyItem(c.item, c.value, c.uses);
            break;
        case 30: stop = IkOwnTest(role, c, w); break;
        case 34: stop = IkTool(role, c); break;
        case 35:
            if (c.item == 45030 && IkSummonBattle(w)) {
                TheBattleServices().ClearTargeting();
                IkCloseBag();
                Tzor_Role::ShowRoleNotice("小鬼己经被召唤"_gbk);
                if (auto* sender = find<Tzor_MsgSender>()) sender->SendSummonCommand(44, {}, 0, 0);
            }
            break;
        case 44:
            if (c.item >= 54001 && c.item <= 54106) stop = IkStop("Q宝专用物品，请在Q宝页面使用"_gbk);
            else IkFeature("TCard_System", c);
            break;
        default: break;
    }
    if (!stop) ClassDispatch(role, c, w);
}

void Tzor_ItemUse::ClassDispatch(Tzor_Role& role, const ItemClick& c, const ItemUseWorld&) {
    const std::string* record = IkRecord(c.item);
    if (!record || bytes::At(*record, itemrec::UseClass) != 1) return;
    // Reached by use class 1 only. Value 3 opens a feature, 4 shows the exchange list, and every
    // other value sends the plain use request.
    const int32_t value = bytes::GetI32(*record, itemrec::ClassValue);
    if (value == 3) return IkFeature("TDask_Laba", c);
    if (value != 4) return role.SendUseItem(3, c.slot, 0);
    const ItemUseHooks& h = Hooks();
    if (!h.exchangeList) return LogInfo("item " + std::to_string(c.item) + ": no list window for its exchange list");
    h.exchangeList(c.item);
}
