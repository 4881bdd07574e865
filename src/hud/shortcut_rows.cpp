// The interpreter of the shortcut bar's item rows. A row's steps run in order; each acts only when its
// condition holds. The standard actions find the entry's linked bag slot themselves, so a stale entry
// is emptied or reset and never sends a use request.
#include "hud/shortcut_rows.h"

#include <algorithm>
#include <climits>

#include "base/frametick.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "features/world/pick_actions.h"
#include "hud/bolk_normalform.h"
#include "hud/fyx_airlight.h"
#include "hud/fyx_giveflower.h"
#include "hud/greeting_card.h"
#include "net/zor_comm.h"
#include "account/list_item_use.h"
#include "hud/zor_commandform.h"
#include "itemwin/zor_itemform.h"
#include "martial/quen_kf_unit.h"
#include "platform/codepage.h"
#include "net/msgsender.h"
#include "player/item_use_frame.h"
#include "player/item_use_rows.h"
#include "player/role_lookups.h"
#include "player/rule_tables.h"
#include "player/attribute_weapon_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "player/battle_services.h"
#include "world/objects/world_objects.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using W = ScWhen;
using D = ScDo;

// The state of one row's run. use starts as a copy of the bar entry and later gains the bag slot
// found, so steps can still name the item after the entry has been cleared. world is a snapshot
// from the start of the run, while role is live.
struct SrRun {
    Tzor_Role& role;
    ItemRowUse use;
    ItemUseWorld world;
    bool searched = false;
    std::string refusal;  // a text a condition produced itself
};

int32_t SrSkill(int32_t which) {
    // Without the hook each skill counts as 0, so conditions that ask for a minimum level hold and
    // their steps run.
    const auto& h = TheItemRowHooks().skillLevel;
    return h ? h(which) : 0;
}

// An unset hook gives the answer the caller names, so each condition chooses its own default.
template <class F> bool SrAsk(const F& hook, bool unset) { return hook ? hook() : unset; }

// The equipped weapon (equipment slot 6).
std::pair<uint16_t, uint16_t> SrWeapon(const Tzor_Role& role) {
    return {role.equipment[6].item, role.equipment[6].value};
}

uint16_t SrWord(const std::string& rec, size_t at) {
    // Low byte first: bytes 0x10 and 0x27 give 10000. The casts to uint8_t keep bytes from 0x80 up
    // from turning negative. A record too short for the word reads as 0.
    return rec.size() >= at + 2 ? static_cast<uint16_t>(static_cast<uint8_t>(rec[at]) | static_cast<uint8_t>(rec[at + 1]) << 8)
                                : 0;
}

bool SrAncientRecordHolds(const Tzor_Role& role) {
    const auto [item, value] = SrWeapon(role);
    // A record matches only when both the weapon's value (bytes 0 and 1) and its item number
    // (bytes 6 and 7) agree. Records under 25 bytes are passed over.
    for (size_t k = 1; k <= 20; ++k) {
        const std::string& rec = TheAttributeWeapons().second.Record(k);
        if (rec.size() >= 25 && SrWord(rec, 0) == value && SrWord(rec, 6) == item) return true;
    }
    return false;
}

bool SrAttributeRecordHolds(const Tzor_Role& role) {
    const uint16_t value = SrWeapon(role).second;
    // Here the weapon's value alone decides; the item number is not compared.
    for (size_t k = 1; k <= 2; ++k) {
        const std::string& rec = TheAttributeWeapons().first.Record(k);
        if (rec.size() >= 24 && SrWord(rec, 0) == value) return true;
    }
    return false;
}

bool SrMerchantFigure(const ItemUseWorld& w) { return Tzor_ItemUse::IsMerchantFace(w.ownFigure); }

// The planting tools 59601..59696: position within the group and grade.
bool SrPlantLevelOk(uint16_t item) {
    const auto& h = TheItemRowHooks().plantLevelOk;
    // Without the hook no level is enough, so PlantLevelFails holds for every item.
    if (!h) return false;
    if (item >= 59601 && item <= 59630) return h(item - 59600, 1);
    // Each group covers 30 items, counted from 1: 59634 asks for position 1 of grade 2. The
    // numbers between the groups, such as 59631, fail.
    if (item >= 59634 && item <= 59663) return h(item - 59633, 2);
    if (item >= 59667 && item <= 59696) return h(item - 59666, 3);
    return false;
}

// The life skill that gates a group-B tool; -1 for an ungated one.
int32_t SrLifeGate(uint16_t item) {
    struct G {
        uint16_t items[6];
        int32_t skill;
    };
    // Shorter lists are filled up with zeros, which is why the search below skips 0; otherwise
    // item 0 would match the first list with a free place.
    static constexpr G gates[] = {
        {{45404, 45424}, 0},
        {{45419, 45439}, 1},
        {{45412, 45413, 45432, 45433}, 2},
        {{45409, 45410, 45429, 45430}, 4},
        {{45402, 45422}, 5},
        {{45414, 45434}, 6},
        {{45406, 45407, 45411, 45426, 45427, 45431}, 9},
        {{45418, 45438}, 10},
    };
    for (const G& g : gates)
        for (uint16_t i : g.items)
            if (i != 0 && i == item) return g.skill;
    return -1;
}

// Tests one step's condition. The meaning of a and b depends on the condition: a limit, an index,
// a bit mask or an item number. Apart from FigureRefusal, which also leaves its text in the run,
// the cases only read. A condition not listed in the switch does not hold.
bool SrHolds(SrRun& r, const ScStep& s) {
    const ItemUseWorld& w = r.world;
    Tzor_Role& role = r.role;
    const ItemRowHooks& h = TheItemRowHooks();
    const ItemUseState& st = Tzor_ItemUse::State();
    switch (s.when) {
        case W::Always: return true;
        case W::InBattle: return w.inBattle;
        case W::OutsideBattle: return !w.inBattle;
        // a is a mask with one bit per battle kind: 10 has bits 1 and 3 set, so it holds for kinds
        // 1 and 3. The test against 64 comes first because a shift by the full width or more is
        // undefined.
        case W::BattleKindIn: return w.inBattle && w.battleKind < 64 && ((s.a >> w.battleKind) & 1) != 0;
        case W::Unconscious: return role.statuses[9] > 30;
        case W::Status12Zero: return role.statuses[12] == 0;
        // b narrows the place: 0 is anywhere, 1 only in battle, any other value only outside
        // battle. The gate itself is asked only when the place fits.
        case W::BattleGate: return (s.b == 0 || (s.b == 1) == w.inBattle) && CheckBattleItemGate(static_cast<int32_t>(s.a));
        case W::PillBusy: return PillRowBusy(s.a);
        case W::AnyPillBusy: return AnyPillRowBusy(s.a, s.b);
        case W::DefenceBusy: return DefencePillBusy(s.a);
        case W::EatenTwice: {
            // Items 28219..28221 map to counters 0..2; other items never hold.
            const int32_t i = r.use.item - 28219;
            return i >= 0 && i < 3 && st.eatenCounts[static_cast<size_t>(i)] == 2;
        }
        case W::NoAncientRecord: return !SrAncientRecordHolds(role);
        case W::NoAttributeRecord: return !SrAttributeRecordHolds(role);
        case W::CardOpen: return find<TRald_ReadBeatifyCard>() != nullptr;
        case W::HandOver: return w.handOver;
        // The last flower is the command panel's, whether the bag or the bar sent it.
        case W::FlowerTooSoon: return st.flowerSent && FrameTick - st.lastFlowerMs < static_cast<uint32_t>(s.a);
        case W::SectNot: return role.GetSect() != s.a;
        // The test for a above 0 keeps the remainder from dividing by zero.
        case W::MapNotMultiple: return s.a > 0 && w.ownMap % s.a != 0;
        case W::HoldsItem: return role.CompareItemCount(static_cast<uint16_t>(s.a), 0, 1);
        case W::NoHorse: return !w.riding;
        case W::SkillBelow: return SrSkill(static_cast<int32_t>(s.a)) < s.b;
        case W::SkillAtMost: return SrSkill(static_cast<int32_t>(s.a)) <= s.b;
        case W::NoOrganisation: return role.GetOrganizationId() == 0;
        case W::OwnObject: return ItemRowOwnObjectExists(static_cast<int32_t>(s.a));
        case W::KnowsSkill: return role.GetSkillLevel(static_cast<uint16_t>(s.a)) >= 1;
        case W::AttrBelow: return role.Attr(static_cast<int32_t>(s.a)) < s.b;
        case W::AttrAbove: return role.Attr(static_cast<int32_t>(s.a)) > s.b;
        case W::AttrNot: return role.Attr(static_cast<int32_t>(s.a)) != s.b;
        case W::BasicBelow: return BasicSkillLevel(static_cast<int32_t>(s.a)) < s.b;
        case W::OnlineHoursBelow:
            // The count times 75 is turned into whole hours with the fraction dropped: 47 gives 0
            // and 48 gives 1. The condition can hold only when the edition hook is set and accepts
            // a.
            return RuleHooks().editionMark && RuleHooks().editionMark(static_cast<int32_t>(s.a)) && role.OnlineKe() * 75 / 3600 < s.b;
        case W::NotHengShan: {
            const int64_t sect = role.GetSect();
            // Sects 1..99 other than 19 hold; 0, 19 and everything from 100 up do not.
            return sect != 0 && sect != 19 && sect < 100;
        }
        case W::SceneKindNot0: {
            const auto* scene = find<Tzor_SceneCtrl>();
            return scene && scene->sceneKind != 0;
        }
        case W::Blocker: {
            const auto* bag = find<Tzor_ItemForm>();
            // With no bag window the blocker counts as 0, so a step asking for 0 holds.
            return (bag ? bag->GetActivityBlocker(1) : 0) == s.a;
        }
        case W::MerchantFigure: return SrMerchantFigure(w);
        case W::NotMerchantFigure: return !SrMerchantFigure(w);
        case W::InUseByte: return st.merchantItemInUse == 1;
        case W::FigureInEffect: return w.inBattle && w.clayFigure != 0;
        case W::FigureRefusal:
            // Cleared first, so that an older text cannot pass for this check's answer. A Refuse
            // step without a text of its own then shows what was left here.
            r.refusal.clear();
            CheckUltimateFigureUse(r.use.item, r.refusal);
            return !r.refusal.empty();
        case W::InTeam: return w.inTeam;
        case W::PlantLevelFails: return !SrPlantLevelOk(r.use.item);
        case W::OnFerry: return ItemRowOnFerry();
        case W::OnFerryOrShip: return ItemRowOnFerry() || SrAsk(h.onShip, false);
        // With the hook unset there is no captain, so this condition holds.
        case W::NotCaptain: return !SrAsk(h.captainAboard, false);
        case W::WindowExists: return h.windowExists && h.windowExists(s.text);
        case W::SceneRefuses: return h.sceneRefuses && h.sceneRefuses(r.use.item);
        case W::SceneRefusesUnless1624Battle:
            return !(w.ownMap == 1624 && w.inBattle) && h.sceneRefuses && h.sceneRefuses(r.use.item);
        // Found and NotFound are both false until a step has searched, so a row must place a
        // searching action before either of them.
        case W::Found: return r.searched && r.use.found;
        case W::NotFound: return r.searched && !r.use.found;
        case W::LifeGate: {
            const int32_t skill = SrLifeGate(r.use.item);
            // Holds only for a gated tool whose skill is 0 or less; an ungated tool gives -1 and
            // passes.
            return skill >= 0 && SrSkill(skill) <= 0;
        }
    }
    return false;
}

void SrFind(SrRun& r) {
    // One search per run. Later steps rely on the first result, because the entry may be cleared
    // or the bag slot marked by then.
    if (r.searched) return;
    r.searched = true;
    r.use.found = r.role.FindShortcutLinkedSlot(r.use.item, r.use.value, r.use.slot, r.use.page, r.use.uses);
}

const ShortcutSlot& SrEntry(SrRun& r) { return r.role.shortcuts[static_cast<size_t>(r.use.entry)]; }

void SrEmpty(SrRun& r) { r.role.BlankShortcutEntry(r.use.entry); }

void SrReset(SrRun& r) { r.role.ResetShortcutEntry(r.use.entry); }

InventorySlot* SrFoundSlot(SrRun& r) {
    // Page and slot are both checked before the lookup, so a failed or odd result gives null
    // instead of a reference outside the bag.
    if (!r.use.found || r.use.page < 1 || r.use.page > 4) return nullptr;
    BagPage& p = r.role.Page(r.use.page);
    if (r.use.slot < 0 || r.use.slot >= static_cast<int32_t>(p.slots.size())) return nullptr;
    return &p.slots[static_cast<size_t>(r.use.slot)];
}

// The bag slot a tool marks: the entry's own slot when it is linked, else the one found.
InventorySlot* SrToolSlot(SrRun& r) {
    const ShortcutSlot& e = SrEntry(r);
    if (e.toolFlag != 0) {
        // The entry's link is looked up on bag page 3. A link beyond that page's slots falls
        // through to the slot found by the search.
        BagPage& p = r.role.Page(3);
        if (e.bagSlot < p.slots.size()) return &p.slots[e.bagSlot];
    }
    return SrFoundSlot(r);
}

void SrMark(SrRun& r, bool busy) {
    // Only page 3 slots are marked. Busy keeps the top bit and sets the rest to 4, so 0x81 becomes
    // 0x84; normal clears the whole byte, top bit included.
    if (InventorySlot* s = SrFoundSlot(r); s && r.use.page == 3) s->state = busy ? static_cast<uint8_t>((s->state & 0x80) | 4) : 0;
}

Tzor_MsgSender::StoredItem SrStored(const SrRun& r) { return {r.use.item, r.use.value, r.use.uses}; }

std::string SrFields(const SrRun& r) {
    return Tzor_MsgSender::PackWord(r.use.item) + Tzor_MsgSender::PackWord(r.use.value) + static_cast<char>(r.use.uses);
}

// The requests go out through the game stage's builder; before it stands nothing is sent.
template <class F> void SrSend(SrRun&, const char*, F f) {
    // The text argument only labels the request where it is called; nothing reads it.
    if (auto* sender = find<Tzor_MsgSender>()) f(*sender);
}

void SrWindow(SrRun& r, std::string_view name, int32_t mode) {
    // A few names are handled here, each with its own opening steps. Any other name goes to the
    // openWindow hook with the mode and the use, and without that hook nothing opens.
    if (name == "flower") return OpenFlowerWindow(r.use.item);
    if (name == "sky lantern") return OpenSkyLanternWindow(r.use.item);
    if (name == "greeting card") {
        if (auto* manager = find<Tzor_MenuHandler>()) OpenGreetingCard(*manager);
        return;
    }
    if (name == "firework launch") {
        // The launch itself fires at the next click (the command panel's firework launch).
        auto* cursor = find<Tzor_Cursor>();
        if (!cursor) return;
        // The running action is cancelled before the new arguments are set, so that the cancel
        // cannot undo them.
        cursor->CancelAction();
        cursor->SetActionArgs(r.use.item, r.use.value, r.use.uses);
        cursor->LoadModeCursor(1, 44, "cursor\\cur46_01.ani");
        // As from the bag: picture 44 with the pick armed, so that the next click reaches the pick and
        // launches there. Left in action mode, the click would go to the pointer's cancel instead.
        cursor->actionMode = false;
        cursor->BeginPickTarget(nullptr);
        return;
    }
    if (name == "elixir question") {
        // Any earlier instance is closed before a new one opens. The form number is 4 when the
        // role holds item 62803 and 3 otherwise.
        TBolk_NormalForm::CloseInstance();
        TBolk_NormalForm& w = TBolk_NormalForm::Open(r.role.CompareItemCount(62803, 0, 1) ? 4 : 3);
        w.ShowQuestion({});
        if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(49), char(175), char(2)});
        return;
    }
    if (const auto& open = TheItemRowHooks().openWindow) open(name, mode, r.use);
}

void SrRemember(SrRun& r) {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->shortcutEntry = static_cast<uint8_t>(r.use.entry);
}

void SrSetPending(SrRun& r) {
    // The pending item is kept in two places, and both must change together, or a later step would
    // act on an older item.
    TheUsedItem() = {r.use.item, r.use.value, r.use.uses};
    // The bag's item use keeps the same pending item; the treasure dig repeats it.
    ItemUseState& pending = Tzor_ItemUse::State();
    pending.rememberedItem = r.use.item;
    pending.rememberedValue = r.use.value;
    pending.rememberedUses = r.use.uses;
}

void SrPick(SrRun& r, const std::string& file, int32_t slot, int32_t handler) {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return;
    // Only the picture and the pick: a pointer in action mode would give the next click to its own
    // cancel, and the pick would never fire.
    cursor->LoadPicture(slot, file);
    cursor->SetMode(slot);
    // PickNone arms the pick without a callback, so the click is awaited but runs no handler from
    // here.
    if (handler == PickNone) return cursor->BeginPickTarget(nullptr);
    // The use is captured by copy because this run is over long before the click comes.
    cursor->BeginPickTarget([handler, use = r.use] { RunItemRowPick(handler, use); });
}

void SrFireworks(SrRun&, bool atPointer) {
    if (const auto& f = Tzor_ItemUse::Hooks().fireworks) f(atPointer);
}

void SrStartToolWork(SrRun& r, InventorySlot* slot, bool page4) {
    // State 17 is set only when the step allows it and the slot is on page 4. In all other cases
    // the top bit stays and the rest becomes 4, so 0x80 becomes 0x84. Without a slot the work
    // still begins, only unmarked.
    if (slot) slot->state = page4 && r.use.page == 4 ? 17 : static_cast<uint8_t>((slot->state & 0x80) | 4);
    r.role.BeginToolWork(r.use.item, r.use.value, r.use.uses);
}

void SrWorkState(int32_t state) {
    if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->workState = state;
}

void SrCopyComposition(SrRun& r) {
    r.role.SetCombineItem(r.use.item, r.use.value, r.use.uses);
}

// The stores of learning points and killing intent: refusal limit, question and change on OK.
struct SrStore {
    uint16_t item;
    int32_t attr;
    bool refuseBelow;  // else refuse above
    int64_t limit;
    const char* refusal;
    const char* question;
    int64_t change;  // 0: the 65200 swap
};
// The limit itself is accepted: with 58264, exactly 10000 passes and 9999 is refused. The upper
// limits leave room for the change, as 55200 + 10000 and 40200 + 25000 both come to 65200. A limit
// of 0 with refusal above it accepts nothing but an empty store.
const SrStore SrStores[] = {
    {58264, 40, true, 10000, "学点为10000以上才能记忆", "确定现在要记忆学点吗？", -10000},
    {58265, 40, false, 55200, "学点为55200以下才能记忆", "确定现在要把学点取出？", 10000},
    {63523, 40, true, 25000, "学点为25000以上才能记忆", "确定现在要记忆学点吗？", -25000},
    {63524, 40, false, 40200, "学点为40200以下才能记忆", "确定现在要把学点取出？", 25000},
    {58181, 40, true, 65200, "学点为65200才能记忆", "确定现在要记忆学点吗？", 0},
    {48026, 40, true, 65200, "学点为65200才能记忆", "确定现在要记忆学点吗？", 0},
    {58182, 40, false, 0, "学点为零才能使用", "确定现在要把学点取出？", 0},
    {48027, 40, false, 0, "学点为零才能使用", "确定现在要把学点取出？", 0},
    {58399, 55, true, 500000, "杀气需大于500000才能储存", "确定现在要储存杀气吗？", -500000},
    {58400, 55, false, 500000, "杀气需小于500000才能使用", "确定现在要把杀气取出？", 500000},
};

void SrNotice(const std::string& gbk) { notices::Notice(gbk, 0); }

// Runs the store of the item; false when refused.
bool SrStoreAsk(SrRun& r) {
    // Looks up the item's store, tests the limit, finds the bag slot and asks the player. The
    // return value tells only whether the item was refused: a missing bag slot or an unset confirm
    // hook still gives true.
    const SrStore* store = nullptr;
    for (const SrStore& s : SrStores)
        if (s.item == r.use.item) store = &s;
    if (!store) return false;
    const int64_t now = r.role.Attr(store->attr);
    if (store->refuseBelow ? now < store->limit : now > store->limit) {
        SrNotice(platform::Utf8ToGbk(store->refusal));
        return false;
    }
    SrFind(r);
    if (!r.use.found) {
        SrReset(r);
        return true;
    }
    // The entry leaves the bar before the question is asked, so an answer of no sends nothing but
    // does not put it back.
    r.role.ClearShortcutSlot(r.use.entry);
    const auto& confirm = Tzor_ItemUse::Hooks().confirm;
    if (!confirm) return true;
    // The value changes at once on OK; the next attribute update from the server overwrites it.
    confirm(r.use.slot, platform::Utf8ToGbk(store->question), [store](bool ok, int32_t slot) {
        // The role is looked up again because the answer comes later. The lambda keeps only the
        // store pointer, which points into a static table, and nothing of the run.
        auto* role = find<Tzor_Role>();
        if (!ok || !role) return;
        role->SendUseItem(3, slot, 0);
        // The value is read afresh at the answer and changed from there: 12000 with a change of
        // -10000 leaves 2000. With a change of 0 the value is swapped, 65200 or more to 0 and 0 to
        // 65200, and anything between stays.
        const int64_t v = role->Attr(store->attr);
        if (store->change != 0) role->StoreAttr(store->attr, v + store->change);
        else if (v >= 65200) role->StoreAttr(store->attr, 0);
        else if (v == 0) role->StoreAttr(store->attr, 65200);
    });
    return true;
}

void SrSectBook(SrRun& r) {
    const auto* table = find<Tzor_ItemTable>();
    const std::string& rec = table ? table->GetItemRecord(r.use.item) : std::string();
    // The skill number is the word at byte 174 of the item's record. Without an item table the
    // record is empty and the skill reads as 0.
    const uint16_t skill = SrWord(rec, 174);
    const uint16_t level = r.role.GetSkillLevel(skill);
    const auto* arts = find<TQuen_KFManager>();
    const std::string skillName = arts ? arts->GetSkillName(skill) : std::string();
    // Levels 1..199 may go on. These tests and the hook's own refusal come before the search, so a
    // refused book leaves both the bar entry and the bag untouched.
    if (level < 1) return SrNotice(skillName + platform::Utf8ToGbk("等级不足"));
    if (level >= 200) return SrNotice(skillName + platform::Utf8ToGbk("等级超过200级"));
    if (const auto& check = TheItemRowHooks().sectBookRefusal) {
        const std::string text = check(skill);
        if (!text.empty()) return SrNotice(text);
    }
    SrFind(r);
    // An entry with no matching bag slot ends here without a notice and stays on the bar.
    if (!r.use.found) return;
    r.role.ClearShortcutSlot(r.use.entry);
    r.role.SendUseItem(static_cast<uint8_t>(r.use.page), r.use.slot, 0);
    SrSetPending(r);
}

bool SrIsAncientWeapon(uint16_t item) {
    return InItemRanges({{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123}, {18120, 18124}},
                        item);
}

// Declared ahead because the two call each other: SrAct hands tool groups over, and the groups run
// single actions through SrAct.
void SrToolGroup(SrRun& r, char group);

// Runs one step; true when the row ends here with `end`.
bool SrAct(SrRun& r, const ScStep& s, ScEnd& end) {
    Tzor_Role& role = r.role;
    ItemRowUse& u = r.use;
    // Every case starts from Done. A case that ends the row in another way sets end before it
    // returns true; with false the row goes on and end is not used.
    end = ScEnd::Done;
    switch (s.act) {
        case D::Refuse: {
            // The step's own text comes first, then the one left by a condition. With neither, no
            // notice shows, but the row still ends as Refused.
            const std::string& text = s.text.empty() ? r.refusal : s.text;
            if (!text.empty()) SrNotice(text);
            end = ScEnd::Refused;
            return true;
        }
        case D::Notice: SrNotice(s.text); return false;
        // The three plain endings differ only in what the caller is told: Silent here, Done for
        // Stop, ByKind for the last.
        case D::Nothing: end = ScEnd::Silent; return true;
        case D::Stop: return true;
        case D::ByKind: end = ScEnd::ByKind; return true;
        case D::Use:
            // Searches, clears the entry and sends the request with the page and slot kept in u,
            // which the clearing does not touch. When nothing is found the entry is emptied, no
            // request goes out and the row continues with its next step.
            SrFind(r);
            if (!u.found) {
                SrEmpty(r);
                return false;
            }
            role.ClearShortcutSlot(u.entry);
            role.SendUseItem(static_cast<uint8_t>(u.page), u.slot, 0);
            return false;
        case D::UseOrReset:
            // The same path as Use, except that a missing item resets the entry instead of
            // blanking it.
            SrFind(r);
            if (!u.found) {
                SrReset(r);
                return false;
            }
            role.ClearShortcutSlot(u.entry);
            role.SendUseItem(static_cast<uint8_t>(u.page), u.slot, 0);
            return false;
        case D::Consume:
            // The Consume actions take a found entry off the bar without a use request; they
            // differ only in what happens when nothing is found.
            SrFind(r);
            if (u.found) role.ClearShortcutSlot(u.entry);
            return false;
        case D::ConsumeOrEmpty:
            SrFind(r);
            if (u.found) role.ClearShortcutSlot(u.entry);
            else SrEmpty(r);
            return false;
        case D::ConsumeOrReset:
            SrFind(r);
            if (u.found) role.ClearShortcutSlot(u.entry);
            else SrReset(r);
            return false;
        // Clears the entry without a search, whether or not the bag still holds the item.
        case D::Unlink: role.ClearShortcutSlot(u.entry); return false;
        case D::UsePage3:
            SrFind(r);
            if (!u.found) {
                SrReset(r);
                return false;
            }
            role.ClearShortcutSlot(u.entry);
            // The request names page 3 whatever page the search gave, so this action suits only
            // items kept there.
            role.SendUseItem(3, u.slot, 0);
            return false;
        case D::Drop:
            role.ClearShortcutSlot(u.entry);
            // The item is named from the run's copy, since the entry itself has just been cleared.
            role.RemoveItem(u.item, u.value, 0, u.uses);
            return false;
        case D::Empty: SrEmpty(r); return false;
        case D::FindSlot: SrFind(r); return false;
        case D::SendFoundUse:
            // Does not search by itself: without an earlier searching step nothing is sent.
            if (u.found) role.SendUseItem(3, u.slot, 0);
            return false;
        case D::MarkBusy: SrMark(r, true); return false;
        case D::MarkNormal: SrMark(r, false); return false;
        case D::ToolWork:
            SrFind(r);
            if (u.found) SrStartToolWork(r, SrFoundSlot(r), s.a == 1);
            return false;
        case D::WorkState: SrWorkState(static_cast<int32_t>(s.a)); return false;
        case D::PickTarget: SrPick(r, s.text, static_cast<int32_t>(s.a), static_cast<int32_t>(s.b)); return false;
        case D::LoadCursor:
            if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(1, static_cast<int32_t>(s.a), s.text);
            return false;
        case D::LoadPicture:
            if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadPicture(static_cast<int32_t>(s.a), s.text);
            return false;
        case D::PointerItem:
            if (auto* cursor = find<Tzor_Cursor>()) cursor->itemNumber = u.item;
            return false;
        case D::RememberEntry: SrRemember(r); return false;
        case D::SetPending: SrSetPending(r); return false;
        case D::PendingUses:
            // Changes only the use count of TheUsedItem; the copy kept in the item-use state stays
            // as it was.
            TheUsedItem().uses = u.uses;
            return false;
        case D::ArmFireworks: SrFireworks(r, false); return false;
        case D::FireworkBurst: SrFireworks(r, true); return false;
        case D::StartPill: {
            // A row number outside the table stops the whole action, before anything is stored or
            // sent.
            if (s.a < 0 || s.a >= static_cast<int64_t>(Tmirv_HighLevelSkill::PillRows)) return false;
            StorePillRow(s.a, u.item, u.value, u.uses);
            // The payload is the byte b, a fixed 1, then the item, its value and its uses.
            const std::string payload = std::string{static_cast<char>(s.b), '\x01'} + SrFields(r);
            SrSend(r, "158/80", [&](Tzor_MsgSender& m) { m.SendServiceRequest80(payload); });
            SrFind(r);
            if (u.found) role.ClearShortcutSlot(u.entry);
            return false;
        }
        case D::StorePill: StorePillRow(s.a, u.item, u.value, u.uses); return false;
        case D::DefencePill:
            SrSend(r, "158/74", [&](Tzor_MsgSender& m) { m.SendServiceRequest74(std::string{static_cast<char>(s.a), '\x01'}); });
            return false;
        case D::SeaZone:
            SrSend(r, "166/9", [&](Tzor_MsgSender& m) {
                // The command carries the item's place in its group: 28219 sends 1, 28220 sends 2.
                m.SendSeaZoneCommand(9, std::string(1, static_cast<char>(u.item - 28218)));
            });
            return false;
        case D::GameCommand: {
            // b chooses the payload: below 0 none, 256 the item's fields, otherwise b itself as
            // one byte. 256 does not fit in a byte, so it cannot clash with a real value.
            const std::string payload = s.b < 0 ? std::string() : s.b == 256 ? SrFields(r) : std::string(1, static_cast<char>(s.b));
            SrSend(r, "152", [&](Tzor_MsgSender& m) { m.SendGameCommand(static_cast<uint8_t>(s.a), payload); });
            return false;
        }
        case D::GameItem:
            SrSend(r, "152/150", [&](Tzor_MsgSender& m) {
                m.SendGameItemRequest(std::string{static_cast<char>(s.a), '\0', static_cast<char>(u.uses)});
            });
            return false;
        case D::GiveFlower:
            SrSend(r, "the flower request", [&](Tzor_MsgSender& m) { m.SendGiveFlower(SrStored(r)); });
            // FlowerTooSoon reads this time and flag, so the waiting time starts here for the next
            // flower.
            Tzor_ItemUse::State().lastFlowerMs = FrameTick;
            Tzor_ItemUse::State().flowerSent = true;
            return false;
        case D::MiscRequest:
            SrSend(r, "148", [&](Tzor_MsgSender& m) { m.SendMiscRequest(static_cast<uint8_t>(s.a), 0, 0, {}); });
            return false;
        case D::ServiceRequest64: SrSend(r, "158/64", [](Tzor_MsgSender& m) { m.SendServiceRequest64(); }); return false;
        case D::ItemAction:
            SrSend(r, "87", [&](Tzor_MsgSender& m) { s.a == 0 ? m.SendItemAction() : m.SendItemActionChecked(); });
            return false;
        case D::ClearStatuses:
            // In battle the statuses stay as they are and the row simply goes on.
            if (!r.world.inBattle)
                role.ClearStatusesButSeventeen();
            return false;
        case D::ClayFigure:
        case D::MarkInUse:
            SrFind(r);
            if (!u.found) {
                SrEmpty(r);
                return false;
            }
            role.ClearShortcutSlot(u.entry);
            role.SendUseItem(static_cast<uint8_t>(u.page), u.slot, 0);
            // Both actions run like Use; only after the request is sent does one set the in-use
            // mark and the other the clay figure. A missing item sets neither.
            if (s.act == D::MarkInUse) Tzor_ItemUse::State().merchantItemInUse = 1;
            else TheBattleServices().SetClayFigure(u.item);
            return false;
        case D::Window: SrWindow(r, s.text, static_cast<int32_t>(s.a)); return false;
        case D::StoreAsk:
            // The row ends here either way; only a refusal changes the result from Done.
            if (!SrStoreAsk(r)) end = ScEnd::Refused;
            return true;
        case D::SectBook: SrSectBook(r); return true;
        case D::AncientWeapons:
            // The equipped weapon is tested, not the item on the bar. Without one of the listed
            // weapons the list does not open.
            if (!SrIsAncientWeapon(SrWeapon(role).first)) {
                SrNotice(platform::Utf8ToGbk("尚未装备上古武器"));
                end = ScEnd::Refused;
                return true;
            }
            SrWindow(r, "ancient weapon list", 0);
            return true;
        case D::Composition:
            SrCopyComposition(r);
            // The window's mode is b, or the item number itself when b is 0.
            SrWindow(r, s.a == 1 ? "TVosk_ComChooseForm1" : "TVosk_ComChooseForm2", static_cast<int32_t>(s.b == 0 ? u.item : s.b));
            return false;
        case D::UseOnTarget: SrSend(r, "the target request", [&](Tzor_MsgSender& m) { m.SendUseItemOnTarget(SrStored(r)); }); return false;
        case D::ToolGroup: SrToolGroup(r, static_cast<char>(s.a)); return false;
        case D::Castration:
            // With attribute 37 other than 0 the item is used directly, through an ordinary Use
            // step. At 0 the player is asked first and only a yes goes on; nothing is sent from
            // here.
            if (role.Attr(37) != 0) {
                ScEnd ignored;
                SrAct(r, ScStep{W::Always, 0, 0, D::Use, {}}, ignored);
                return true;
            }
            if (const auto& confirm = Tzor_ItemUse::Hooks().confirm)
                confirm(0, platform::Utf8ToGbk("欲练神功，引刀自宫"), [](bool ok, int32_t) {
                    if (auto* panel = find<Tzor_CommandForm>(); ok && panel) panel->ConfirmCastration(true);
                });
            return true;
        case D::LinkEntry:
            // Links only a slot that an earlier step has found; the stored link is the slot number
            // alone.
            if (u.found) {
                r.role.LinkShortcutEntryTool(r.use.entry, static_cast<uint16_t>(u.slot));
            }
            return false;
        case D::TargetRequest:
            SrFind(r);
            if (u.found) {
                // The tool slot must be taken while the entry still holds its link, so the
                // emptying comes last. The entry is emptied and remembered even when the search
                // finds nothing.
                if (InventorySlot* slot = SrToolSlot(r)) slot->state = 4;
                SrSend(r, "the target request", [&](Tzor_MsgSender& m) { m.SendUseItemOnTarget(SrStored(r)); });
                SrWindow(r, "composition hold", 1);
                role.BeginCombineTargeting(u.item, u.value, u.uses);
            }
            SrEmpty(r);
            SrRemember(r);
            return false;
    }
    return false;
}

// The fixed step sequences of the tool groups, named by one letter. The order within a group
// matters because the steps share the run's search result and the bar entry. An unknown letter
// does nothing.
void SrToolGroup(SrRun& r, char group) {
    Tzor_Role& role = r.role;
    ItemRowUse& u = r.use;
    ScEnd ignored;
    // Runs a single action without a condition. Its ending is dropped, so it cannot end the row
    // that called the group.
    auto act = [&](ScDo d, int64_t a = 0, int64_t b = 0) { SrAct(r, ScStep{W::Always, a, b, d, {}}, ignored); };
    switch (group) {
        case 'A':
        case 'B':
            // The entry can be emptied before the search, because the search uses the run's copy
            // of the item. A tool missing from the bag therefore still leaves the bar.
            SrEmpty(r);
            SrFind(r);
            if (!u.found) return;
            // The slot is marked busy while the composition is set up and the request goes out,
            // then returned to normal at the end.
            SrMark(r, true);
            act(D::Composition, group == 'A' ? 1 : 2);
            SrRemember(r);
            act(D::UseOnTarget);
            SrMark(r, false);
            return;
        case 'C': {
            // The pending item is stored before the pick is armed, and it is stored even when the
            // tool is not in the bag or no cursor exists.
            SrSetPending(r);
            act(D::ConsumeOrEmpty);
            // The handler tells 45416 and 45436 (which need a mark of their own) by the item it gets.
            auto* cursor = find<Tzor_Cursor>();
            if (!cursor) return;
            cursor->SetMode(6);
            cursor->BeginPickTarget([use = u] { RunItemRowPick(PickWorkTarget, use); });
            return;
        }
        case 'D':
            SrSetPending(r);
            act(D::ConsumeOrEmpty);
            SrWindow(r, "restoring choice", 0);
            return;
        case 'E':
            SrSetPending(r);
            act(D::ConsumeOrEmpty);
            SrWindow(r, "exploring choice", 0);
            return;
        case 'F': {
            // The tool is set on the role before its entry leaves the bar; the cursor picture is
            // then chosen by item number, with cur01_04 for every tool not listed.
            role.SetWorkTool(u.item, u.value, u.uses);
            act(D::ConsumeOrEmpty);
            const char* file = InItemRanges({{45204, 45204}, {45259, 45259}, {45311, 45311}}, u.item)   ? "cursor\\cur08_03.ani"
                               : InItemRanges({{45211, 45211}, {45266, 45266}, {45318, 45318}}, u.item) ? "cursor\\cur14_03.ani"
                                                                                                        : "cursor\\cur01_04.ani";
            if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(1, 63, file);
            return;
        }
        case 'G':
        case 'g': {  // 'g': without the map rule
            if (group == 'G') {
                const int32_t map = r.world.ownMap;
                // Maps 9122 and 9123 each allow six tools. Any other tool returns before the
                // search, so its entry and bag slot stay as they are; on other maps this rule does
                // not apply.
                if (map == 9122 && !InItemRanges({{45403, 45403}, {45423, 45423}, {45007, 45007}, {45021, 45021},
                                                  {45034, 45034}, {45038, 45038}}, u.item))
                    return;
                if (map == 9123 && !InItemRanges({{45401, 45401}, {45421, 45421}, {45010, 45010}, {45023, 45023},
                                                  {45035, 45035}, {45039, 45039}}, u.item))
                    return;
                // These three tools drop the work tool held so far before they begin their own
                // work.
                if (u.item == 45214 || u.item == 45269 || u.item == 45321) role.DropWorkTool();
            }
            SrFind(r);
            if (u.found) {
                // The slot's link is read from the entry, so this must come before the emptying
                // below. State 4 is written whole here, without keeping the top bit.
                if (InventorySlot* slot = SrToolSlot(r)) slot->state = 4;
                role.BeginToolWork(u.item, u.value, u.uses);
            }
            SrEmpty(r);
            SrRemember(r);
            return;
        }
        case 'Q':
            // The 1 permits the special mark for page 4. The work state below is set even if the
            // tool was not found and no work began.
            act(D::ToolWork, 1);
            SrEmpty(r);
            SrWorkState(1);
            return;
        default: return;
    }
}

}  // namespace

ItemRowHooks& TheItemRowHooks() {
    // One shared set for the whole program; the conditions and windows above read it at each use,
    // so a hook set later takes effect from then on.
    static ItemRowHooks hooks;
    return hooks;
}

void RunItemRowPick(int32_t handler, const ItemRowUse& use) {
    // Runs when the armed click arrives, with the copy of the use taken when the pick was armed. A
    // number without a case does nothing.
    switch (handler) {
        case PickPlanting:
            // Planting knows two items, each with its own handler; any other item ends without an
            // action.
            if (use.item == 44232) return pick::OnPumpkinPointPicked();
            if (use.item == 44234) return pick::OnTreePointPicked();
            return;
        case PickCampfire: return pick::OnFirePointPicked();
        case PickRoasting: return pick::OnRoastPointPicked();
        case PickWorkTarget:
            // The advanced-skill manager works on the picked target with the tool used.
            if (auto* skills = find<Tmirv_HighLevelSkill>()) {
                // The tool is handed over first, so that it is in place when OnPartnerPicked runs.
                skills->heldTool = {use.item, use.value, use.uses};
                skills->OnPartnerPicked();
            }
            return;
        default: return;
    }
}

bool ItemRowOwnObjectExists(int32_t kind) {
    const auto* table = find<TDask_ItemNpcManager>();
    const auto* men = find<Tzor_ManManager>();
    // The kind must be 1..255 because it is narrowed to one byte: 256 would otherwise turn into 0.
    // A missing table or manager counts as owning nothing.
    return table && men && kind > 0 && kind < 256 && table->OwnsObjectOfKind(men->ownId, static_cast<uint8_t>(kind));
}

bool ItemRowOnFerry() {
    const auto* role = find<Tzor_Role>();
    // A carriage number of 500 or less does not count as the ferry, nor does a missing role.
    return role && role->carriageId > 500;
}

bool ScRow::Has(uint16_t item) const {
    // Both ends of a range belong to it, so a range with equal ends names a single item.
    return std::any_of(items.begin(), items.end(), [&](const ItemRange& r) { return item >= r.first && item <= r.last; });
}

const ScRow* FindShortcutRow(uint16_t item) {
    // The rows are split by item number: up to 45000 low, 45001..58004 mid, from 58005 high. A row
    // placed in the wrong table is never found. Within a table the first match wins, so a narrow
    // row must stand before a wider one that overlaps it.
    const std::vector<ScRow>& table = item < 45001 ? ShortcutRowsLow() : item < 58005 ? ShortcutRowsMid() : ShortcutRowsHigh();
    for (const ScRow& row : table)
        if (row.Has(item)) return &row;
    return nullptr;
}

ScEnd RunShortcutRow(const ScRow& row, Tzor_Role& role, int32_t entry) {
    // An entry outside the bar ends as Silent, before any step runs or any hook is asked.
    if (entry < 0 || entry >= static_cast<int32_t>(role.shortcuts.size())) return ScEnd::Silent;
    const ShortcutSlot& e = role.shortcuts[static_cast<size_t>(entry)];
    const auto& world = Tzor_ItemUse::Hooks().world;
    // Item, value and uses are copied from the entry now, with nothing found yet. The world is
    // asked once, so all steps of the row judge the same moment; without the hook its default
    // values apply.
    SrRun r{role, ItemRowUse{entry, e.item, e.value, e.uses, false, 0, 0}, world ? world() : ItemUseWorld{}, false, {}};
    for (const ScStep& s : row.steps) {
        // A step whose condition fails is skipped, not treated as an end. Conditions are tested
        // just before their own step, so they see what earlier steps changed in the role or the
        // search result.
        if (!SrHolds(r, s)) continue;
        ScEnd end = ScEnd::Done;
        if (SrAct(r, s, end)) return end;
    }
    return ScEnd::Done;
}
