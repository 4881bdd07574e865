// Rules on the own character's gear and held items: requirements, use preconditions, the contest gear a
// scene hands out or takes back, and how the server's answers about one item reach the bag, the
// equipment and the shortcut bar.
#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/item_ranges.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

const Tzor_ItemTable* IrItems() { return find<Tzor_ItemTable>(); }

// Without an item table this hands back a record of zeros, in which gender, skill and requirement
// read as none, so the requirement checks pass. The zero record is static because callers receive
// a reference.
const std::string& IrRecord(uint16_t item) {
    static const std::string empty(ItemRecordSize, '\0');
    const Tzor_ItemTable* t = IrItems();
    return t ? t->GetItemRecord(item) : empty;
}

int32_t IrMapNumber() { return Tzor_Role::Host().SceneNumber(); }

constexpr uint16_t IrContestWeapons[] = {11128, 12122, 13062, 14050, 15073, 18057};

}  // namespace

namespace {

// The shared requirement test: code 0 passes; group g = (code div 10) mod 100 with last digit 1 (the
// group's level) or 2 (its proficiency). Codes outside the table never meet the requirement.
bool IrRequirementMet(const Tzor_Role& role, uint16_t item, int32_t code, int64_t amount, bool readingCodes) {
    if (code == 0) return true;
    // These two codes name their attribute directly and must be tested before the group
    // arithmetic, where 170 and 172 would both become group 17 and be turned down as outside the
    // table.
    if (readingCodes && code == 170) return role.Attr(170) >= amount;
    if (readingCodes && code == 172) return role.Attr(172) >= amount;
    // Code 32 gives group 3 with last digit 2, and so does 1032, since the hundreds of the
    // quotient are dropped. Negative codes are caught first because division rounds toward zero:
    // -5 / 10 would pass as group 0.
    const int32_t group = code < 0 ? -1 : (code / 10) % 100;
    if (group < 0 || group > 14) {
        LogError("item " + std::to_string(item) + ": requirement code " + std::to_string(code) + " outside the table");
        return false;
    }
    switch (code % 10) {
        // Each group owns two neighbouring attributes, level first and proficiency second: group 0
        // uses 100 and 101, group 14 uses 128 and 129.
        case 1: return role.Attr(100 + 2 * group) >= amount;
        case 2: return role.Attr(101 + 2 * group) >= amount;
        default: return true;
    }
}

// True when a learnt slot holds the skill at a lower level; a skill found in no slot gives false.
// The learnt count comes from attribute 180 and is capped so that the loop cannot run past the
// skill array.
bool IrSkillBelow(const Tzor_Role& role, uint16_t skill, int32_t level) {
    const int32_t learnt = std::min<int32_t>(static_cast<int32_t>(role.Attr(180)), Tzor_Role::SkillSlots);
    for (int32_t i = 0; i < learnt; ++i) {
        const SkillSlot& s = role.skills[static_cast<size_t>(i)];
        if (s.skill == skill && s.level < level) return true;
    }
    return false;
}

}  // namespace

// Tests gender, then skill, then the requirement code, and shows no notice. It does not accept the
// reading codes 170 and 172, which CheckItemUseConditions does.
bool Tzor_Role::MeetsItemRequirements(uint16_t item) const {
    const std::string& r = IrRecord(item);
    const uint8_t gender = bytes::At(r, itemrec::Gender);
    if (gender != 0 && gender != Attr(64)) return false;
    const uint16_t skill = bytes::GetU16(r, itemrec::Skill);
    if (skill != 0 && IrSkillBelow(*this, skill, bytes::GetU16(r, itemrec::SkillLevel))) return false;
    return IrRequirementMet(*this, item, bytes::GetI32(r, itemrec::Requirement), bytes::GetU16(r, itemrec::Amount),
                            false);
}

bool Tzor_Role::CheckItemUseConditions(uint16_t item) const {
    const std::string& r = IrRecord(item);
    // Effects are stored as pairs of a four-byte code and a four-byte value, so +8 is the second
    // code and +12 its value. If that value is 30, the item is refused at attribute 71 (101 > 100)
    // and allowed at 70.
    if (bytes::GetI32(r, itemrec::Effects) == 40 && bytes::GetI32(r, itemrec::Effects + 8) == 52 &&
        bytes::GetI32(r, itemrec::Effects + 12) + Attr(52) > 100) {
        Tzor_Role::ShowRoleNotice("饱食度太高，无法食用"_gbk);
        return false;
    }
    uint16_t skill = bytes::GetU16(r, itemrec::Skill);
    int32_t level = bytes::GetU16(r, itemrec::SkillLevel);
    // Skill 3616 may stand in for 3607. The swap also replaces the record's level with 60, and has
    // to happen before the skill test below, which sees only the chosen pair.
    if (skill == 3607 && !TestSkillLevel(3607, 60, 2) && TestSkillLevel(3616, 60, 2)) {
        skill = 3616;
        level = 60;
    }
    if (skill != 0 && IrSkillBelow(*this, skill, level)) return false;
    if (!IrRequirementMet(*this, item, bytes::GetI32(r, itemrec::Requirement), bytes::GetU16(r, itemrec::Amount), true))
        return false;
    const uint8_t gender = bytes::At(r, itemrec::Gender);
    return gender == 0 || gender == Attr(64);
}

// Totals a list of item and count pairs. A negative count stands for an item that leaves the bag,
// so a list may sum below zero; both totals are then raised to 0. The sums run in 64 bits and are
// narrowed at the end. Without a table the weight is 0 but the count is still right.
void Tzor_Role::SumItemListLoad(const std::vector<std::pair<uint16_t, int32_t>>& list, int32_t& weight,
                                int32_t& count) {
    const Tzor_ItemTable* t = IrItems();
    int64_t w = 0, c = 0;
    for (auto [item, n] : list) {
        w += static_cast<int64_t>(t ? t->WeightOf(item) : 0) * n;
        c += n;
    }
    weight = static_cast<int32_t>(std::max<int64_t>(0, w));
    count = static_cast<int32_t>(std::max<int64_t>(0, c));
}

// True lets the use go ahead. This is more than a query: some cases raise a counter, call the host
// to take a slot or open a window, so call it once per use. A number that no case or range names
// gets false without a notice.
bool Tzor_Role::CheckMedicineUse(uint16_t item, uint16_t value, uint8_t uses) {
    RoleHost& h = Host();
    auto refuse = [](const std::string& text) {
        Tzor_Role::ShowRoleNotice(text);
        return false;
    };
    const int64_t combat = GetTotalCombatExperience();
    // Tests the bag as it would be after the gift is opened. The used item is listed with -1: for
    // 28315 the count is 10 + 3 + 5 + 1 - 1 = 18, so at most 282 items may be carried beforehand.
    auto giftRoom = [&](const std::vector<std::pair<uint16_t, int32_t>>& contents) {
        int32_t w = 0, n = 0;
        SumItemListLoad(contents, w, n);
        return GetMaxLoad() >= GetCarriedWeight() + w && CountCarriedItems(false) + n <= 300;
    };
    // Needs one free place, hence the strict < 300, while giftRoom already includes the new items
    // and may reach 300 exactly.
    const bool freeSpace = GetMaxLoad() >= GetCarriedWeight() && CountCarriedItems(false) < 300;
    const bool noSect = GetSect() == 0;
    // These numbers may be used without any further condition, so they are answered before the
    // switch.
    if (InItemRanges({{28314, 28314}, {28317, 28317}, {28319, 28321}, {33558, 33607}, {37206, 37209}, {37216, 37216},
              {37218, 37224}, {37227, 37253}, {37258, 37267}, {37278, 37278}, {37282, 37282}, {37285, 37286},
              {37288, 37288}, {37290, 37292}, {37294, 37295}, {37420, 37420}, {37762, 37762}, {40937, 40941},
              {40953, 40953}, {40975, 40978}, {48011, 48011}, {58133, 58135}, {58213, 58213}, {58424, 58424},
              {58496, 58501}, {58504, 58506}, {58583, 58584}, {58996, 58997}, {63560, 63560}},
             item))
        return true;
    switch (item) {
        case 28315:
            if (combat > 20'000'000) return refuse("已超过使用之实战上限"_gbk);
            if (!giftRoom({{58182, 10}, {40270, 3}, {28201, 5}, {58595, 1}, {28315, -1}})) return refuse("空间或负重不足"_gbk);
            return true;
        case 28316:
            if (combat > 20'000'000) return refuse("已超过使用之实战上限"_gbk);
            // Both ends are included: exactly 5,000,000 and exactly 20,000,000 experience still
            // pass.
            if (combat < 5'000'000) return refuse("未达使用之实战上限"_gbk);
            if (!giftRoom({{58182, 10}, {40270, 3}, {63555, 2}, {28199, 1}, {28316, -1}})) return refuse("空间或负重不足"_gbk);
            return true;
        case 37217: case 37296: case 37301: case 37302:
            return freeSpace ? true : refuse("空间或负重不足"_gbk);
        case 33777: case 37731:
            return noSect && Attr(64) == 1 ? true : refuse("使用条件不符"_gbk);
        case 37729: case 37730:
            return noSect && Attr(64) == 2 ? true : refuse("使用条件不符"_gbk);
        case 37299:
            // The counter is raised here as part of the check, so a second call is refused until
            // it has gone back to 0.
            if (destinyHammer != 0) return refuse("天命锤效果仍在"_gbk);
            ++destinyHammer;
            return true;
        case 37306:
            if (goldenHammer != 0) return refuse("黄金锤效果仍在"_gbk);
            ++goldenHammer;
            return true;
        case 37307:
            return h.InBattle() ? refuse("战斗中不能使用此物品"_gbk) : true;
        case 37321:
            return Money() <= 5'800'000 ? true : refuse("身上金钱空间不足。不可使用"_gbk);
        case 37339: case 37340:
            if (h.TakePillSlot(item, value, uses)) return true;
            return refuse(item == 37339 ? "无极武卷使用中..."_gbk : "无极铠卷使用中..."_gbk);
        case 37466: case 37750:
            // Opening the window is all that happens for these items; false here stops the
            // ordinary use and is not a refusal, so no notice appears.
            h.OpenItemWindow(item);
            return false;
        case 37589:
            return GetOrganizationId() != 0 ? true : refuse("你未加入组织"_gbk);
        case 64819:
            return GetOrganizationId() != 0 ? true : refuse("没有组织不能使用"_gbk);
        default: break;
    }
    if (item >= 48044 && item <= 48103) {
        // The record holds a four-byte number, low byte first. The last byte is widened to
        // unsigned before the shift so that a value of 128 or more does not turn the result
        // negative.
        const int64_t online = static_cast<int64_t>(onlineRecord[0] | onlineRecord[1] << 8 | onlineRecord[2] << 16 |
                                                    static_cast<uint32_t>(onlineRecord[3]) << 24);
        // The upper bound also protects the table below: 48044 to 48078 are 35 items, seven groups
        // of five, which keeps g within 0..6.
        if (online < 480'000 || item > 48078) return false;
        constexpr uint16_t Caps[7] = {800, 800, 650, 650, 450, 500, 250};
        // Item 48061 is 17 past the start, and 17 / 5 = 3 selects the fourth cap, 650.
        const size_t g = static_cast<size_t>(item - 48044) / 5;
        return capEffectCounters[g] < Caps[g] ? true : refuse("该效果已达上限"_gbk);
    }
    return false;
}

// The tests run from scene to vehicle to group, and the first that fails gives the one notice
// shown. A role without a group passes before the battle test, which applies to a group leader
// alone.
bool Tzor_Role::CanUseSummonToken() const {
    const int32_t m = IrMapNumber();
    const bool allowed = m == 1000 || m == 2000 || m == 3000 || m == 4000 || m == 5000 || m == 6000 || m == 7000 ||
                         m == 8000 || m == 9000 || m == 9151 || m == 17108 ||
                         InItemRanges({{1300, 1306}, {2800, 2803}, {3300, 3305}, {6460, 6462}, {8100, 8106}, {9350, 9352},
                               {10701, 10704}},
                              m);
    if (!allowed) return Tzor_Role::ShowRoleNotice("此场景无法使用此物品"_gbk), false;
    if (carriageId > 0) return Tzor_Role::ShowRoleNotice("坐马车时无法使用此物品"_gbk), false;
    if (shipId > 0) return Tzor_Role::ShowRoleNotice("坐船时无法使用此物品"_gbk), false;
    const int32_t leader = Host().OwnGroupLeader();
    if (leader == 0) return true;
    if (leader != id) return Tzor_Role::ShowRoleNotice("队员无法使用此物品"_gbk), false;
    if (Host().InBattle()) return Tzor_Role::ShowRoleNotice("战斗中无法使用此物品"_gbk), false;
    return true;
}

bool Tzor_Role::CanPutOnShortcutBar(uint16_t item) const {
    const std::string& r = IrRecord(item);
    const uint8_t useType = bytes::At(r, itemrec::UseClass);
    const int32_t param = bytes::GetI32(r, itemrec::ClassValue);
    if (bytes::At(r, itemrec::Kind) == 44 || (useType == 1 && (param == 3 || param == 4))) {
        Tzor_Role::ShowRoleNotice("此物品不能放置快捷列上"_gbk);
        return false;
    }
    // These two are refused without a notice, unlike the other refusals here.
    if (item == 23045 || item == 23046) return false;
    if (InItemRanges({{28263, 28263}, {28285, 28305}, {28309, 28310}, {28344, 28344}, {37284, 37284}, {37300, 37300},
              {37338, 37338}, {37368, 37368}},
             item)) {
        Tzor_Role::ShowRoleNotice("此物品不能放置快捷列上"_gbk);
        return false;
    }
    return true;
}

bool Tzor_Role::IsAdvancedWorkItem(uint16_t item) {
    return InItemRanges({{16121, 16125}, {44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229}, {44231, 44231},
                 {55001, 55003}, {55028, 55048}, {59601, 59630}, {59634, 59663}, {59667, 59696}},
                item);
}

uint8_t Tzor_Role::SeedToolSkillLevel() const { return lifeSkillTier1[8]; }

bool Tzor_Role::HasContestWeaponOnFirstPage() const {
    const BagPage& p = pages[0];
    for (int32_t i = 0; i < p.length; ++i)
        if (IsContestWeapon(p.slots[static_cast<size_t>(i)].item)) return true;
    return false;
}

// Applies the gear rules of the current scene in two steps: first restricted equipment comes off
// in scenes 64 and 1744, then a contest request may be sent. Request 9 goes out only while the
// first page holds no contest weapon and request 10 only while it holds one. The bag itself is not
// changed by the requests here.
void Tzor_Role::ApplySceneGearRules() {
    const int32_t m = IrMapNumber();
    const int32_t s = GetSect();
    RoleHost& h = Host();
    auto request = [&](uint8_t sub) {
        h.SendContestRequest(sub, static_cast<uint16_t>(s));
    };
    auto tooMany = [&] {
        // This is a warning only; the request that follows is sent all the same.
        if (totalCount > 385) Tzor_Role::ShowRoleNotice("身上物品太多，门派装备可能放不下"_gbk);
    };
    if (m == 64 || m == 1744) {
        bool any = false;
        for (int32_t slot = 1; slot <= 9; ++slot) {
            EquipmentSlot& e = equipment[static_cast<size_t>(slot)];
            if (e.item == 0 || !IsContestRestrictedItem(e.item)) continue;
            Unequip(slot);
            any = true;
        }
        if (any) Tzor_Role::ShowRoleNotice("进入武林大会会场，卸下总坛装备"_gbk);
    }
    // This set must match the keys of Homes below. The search result there is used without
    // comparing it to the end, so a sect added here and not there would read past the table.
    const bool contestSect = s == 10 || s == 15 || s == 19 || s == 23 || s == 32 || s == 36;
    const std::vector<std::pair<uint16_t, uint8_t>> rows = h.ContestRows();
    // Sects up to 100 are finished inside this branch on every map. Past it, the sect is above 100
    // and the map is 1744 or 2000.
    if (s <= 100 || (m != 1744 && m != 2000)) {
        if (m >= 1706 && m <= 1721 && contestSect) {
            constexpr std::pair<int32_t, int32_t> Homes[] = {{10, 1710}, {15, 1713}, {19, 1714}, {23, 1715}, {32, 1718}, {36, 1720}};
            const int32_t home = std::find_if(std::begin(Homes), std::end(Homes), [&](auto p) { return p.first == s; })->second;
            if (m != home) return;
            // The first eleven rows are searched for the own sect, and a row with 0 ends the
            // matter without a request. If the sect has no row, the request may still go out.
            for (size_t r = 0; r < std::min<size_t>(rows.size(), 11); ++r)
                if (rows[r].first == s && rows[r].second == 0) return;
            tooMany();
            if (!HasContestWeaponOnFirstPage()) request(9);
            return;
        }
        const bool returnMap = m == 2100 || m == 2201 || m == 2401 || m == 3100 || m == 4000 || m == 5100 || m == 5101;
        if (returnMap && contestSect && HasContestWeaponOnFirstPage()) request(10);
        return;
    }
    if (m == 1744) {
        // The twelfth row serves the sects above 100. The size test comes first because the host
        // may return fewer rows.
        if (rows.size() >= 12 && rows[11].first > 100 && rows[11].second == 1) {
            tooMany();
            if (!HasContestWeaponOnFirstPage()) request(9);
        }
        return;
    }
    // Only map 2000 with a sect above 100 gets this far.
    if (HasContestWeaponOnFirstPage()) request(10);
}

bool Tzor_Role::MustStableHorse(int32_t m) const {
    if (mountKind == 0 && !Host().OwnHasMount()) return false;
    // Scenes where the mount may stay: full thousands up to 9000 and the listed numbers. 3000 is
    // exempt, 10000 is not.
    if ((m % 1000 == 0 && m <= 9000) || m == 9151 || InItemRanges({{9350, 9352}, {9801, 9825}, {9851, 9854}}, m)) return false;
    return true;
}

// Writes a new use count to the held work tool and to one item on the bag page with index 2. Items
// carry no identity of their own, so item, value and the old count must all match.
void Tzor_Role::ApplyUseResult(uint16_t item, uint16_t value, uint8_t now, uint8_t before) {
    if (workTool == item && workToolValue == value && workToolUses == before) workToolUses = now;
    BagPage& p = pages[2];
    // Among equal items the state decides which was meant: 4 first, then 20, then 0. The outer
    // loop has to be the state, otherwise an earlier slot would win over a better state.
    for (uint8_t state : {uint8_t{4}, uint8_t{20}, uint8_t{0}})
        for (int32_t i = 0; i < p.length; ++i) {
            InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (s.item != item || s.value != value || s.uses != before || s.Code() != state) continue;
            s.uses = now;
            // Clears everything but the top bit, so 0x84 becomes 0x80.
            if (state == 4) s.state &= 0x80;
            // State 20 is what RelinkShortcutSlot gives a bag slot tied to a shortcut entry. The
            // entry keeps its own copy of the count, which must follow or later matches on it
            // would fail.
            if (state == 20) SetPendingShortcutUses(item, value, now, before);
            return;
        }
}

void Tzor_Role::SetPendingShortcutUses(uint16_t item, uint16_t value, uint8_t now, uint8_t before) {
    const int32_t e = Host().PointerPickedEntry();
    if (e < 0 || e > 7) return;
    ShortcutSlot& entry = shortcuts[static_cast<size_t>(e)];
    // The entry is still compared with the old count, so this must run before anything else renews
    // it.
    if (entry.toolFlag == 0 || entry.item != item || entry.value != value || entry.uses != before) return;
    entry.uses = now;
    SaveShortcutPage();
}

// Looks at the weapon slot first and then at the item's bag page, and changes the first full match
// only. Nothing happens for item 0, for an item without a page or when no slot matches.
void Tzor_Role::SetItemValue(uint16_t item, uint16_t value, uint16_t newValue, uint8_t uses) {
    EquipmentSlot& weapon = equipment[6];
    if (weapon.item == item && weapon.value == value && weapon.uses == uses) {
        weapon.value = newValue;
        return;
    }
    const int32_t page = item == 0 ? 0 : PageOfItem(item);
    if (page == 0) return;
    BagPage& p = Page(page);
    for (int32_t i = 0; i < p.length; ++i) {
        InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (s.item == item && s.value == value && s.uses == uses) {
            s.value = newValue;
            return;
        }
    }
}

// Copies a bag slot into its shortcut entry and marks the slot with state 20, which ApplyUseResult
// later looks for. 255 means no entry and is ignored; other numbers outside 0..7 throw, as does a
// bag slot past the page, before either is used as an index.
void Tzor_Role::RelinkShortcutSlot(int32_t e) {
    if (e == 255) return;
    if (e < 0 || e > 7) throw RangeError();
    ShortcutSlot& entry = shortcuts[static_cast<size_t>(e)];
    if (entry.toolFlag == 0) return;
    if (entry.bagSlot >= BagPage::Slots) throw RangeError();
    InventorySlot& s = pages[2].slots[entry.bagSlot];
    entry.item = s.item;
    entry.value = s.value;
    entry.uses = s.uses;
    entry.present = 1;
    s.state = 20;
}
