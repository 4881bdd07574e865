#include "base/notices.h"
#include "hud/shortcut_use.h"
#include "hud/shortcut_rows.h"

#include <initializer_list>
#include <iterator>

#include "base/global.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "net/zor_comm.h"
#include "platform/codepage.h"
#include "player/item_use_frame.h"
#include "player/item_use_rows.h"
#include "player/role_lookups.h"
#include "player/rule_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "player/pet_services.h"
#include "player/battle_services.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct SuRange {
    uint16_t first, last;
};
bool SuIn(uint16_t item, std::initializer_list<SuRange> ranges) {
    for (const SuRange& r : ranges)
        if (item >= r.first && item <= r.last) return true;
    return false;
}
bool SuIs(int32_t v, std::initializer_list<int32_t> values) {
    for (int32_t x : values)
        if (v == x) return true;
    return false;
}
template <class F, class... A> auto SuAsk(const F& f, A... args) -> decltype(f(args...)) {
    return f ? f(args...) : decltype(f(args...)){};
}

struct SuContext {
    Tzor_Role& role;
    int32_t entry;
    uint16_t item, value;
    uint8_t uses;
    int32_t map, sceneKind;
    bool inBattle;
};

struct SuStep {
    ShortcutRefusal what;
    bool (*stops)(const SuContext&);
};

bool SuMerchant() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    const uint8_t face = own ? own->GetFace() : 0;
    return (face >= 11 && face <= 18) || (face >= 138 && face <= 145);
}

// The common refusals, in the order they are tried. A step that stops either shows its notice or ends
// the use silently; step 13 (the pointer's entry mark) runs between steps 12 and 14.
const SuStep SuSteps[] = {
    {{"mini-game scene", nullptr}, [](const SuContext& c) { return c.sceneKind == 3; }},
    {{"battle item-use block", nullptr}, [](const SuContext& c) { return c.inBattle && TheBattleServices().ItemUseBlocked(); }},
    {{"ultimate figure in effect", "绝学泥偶效用仍在,不得使用此指令"},
     [](const SuContext& c) { return c.inBattle && SuAsk(ShortcutUse().ultimateFigure) != 0; }},
    {{"shark-race room open", nullptr}, [](const SuContext&) { return ThePetServices().SharkRaceRoomOpen(); }},
    {{"special scene", "特殊场景不能使用此指令"}, [](const SuContext& c) { return SuIs(c.map, {1741, 1742, 1743, 6457}); }},
    {{"quiz event running", "「智力大挑战活动尚未结束」"},
     [](const SuContext& c) { return SuIs(c.map, {1300, 2800, 3300, 8100}) && c.role.quizEventFlag == 1; }},
    {{"empty entry", nullptr}, [](const SuContext& c) { return c.item == 0; }},
    {{"use requirements", "使用条件不符"},
     [](const SuContext& c) { return !c.role.MeetsItemRequirements(c.item); }},
    {{"jail", "狱中不能使用任何物品"}, [](const SuContext& c) { return c.map == 1802; }},
    {{"merchant", "商人,不能使用此指令"},
     [](const SuContext& c) {
         return SuIn(c.item, {{44001, 44400}, {45001, 45360}, {56001, 57999}, {35001, 35054}, {28285, 28310}}) ||
                        SuIs(c.item, {40787, 58494, 58495, 63554, 63576})
                    ? SuMerchant()
                    : false;
     }},
    {{"items without a shortcut use", nullptr},
     [](const SuContext& c) {
         return SuIn(c.item, {{56001, 57000}, {57001, 57499}, {57701, 57860}, {33553, 33557}, {33624, 33635}});
     }},
    {{"coma", "昏迷状态下无法使用"}, [](const SuContext& c) { return c.role.statuses[9] > 30; }},
    {{"masked link", nullptr},
     [](const SuContext& c) {
         const auto* link = find<Tzor_Commute>();
         return link && link->RestrictedMode() && (SuIn(c.item, {{37122, 37124}}) || SuIs(c.item, {37162, 37163}));
     }},
    {{"status 10 in battle", nullptr},
     [](const SuContext& c) {
         return c.inBattle && c.role.statuses[10] != 0 && SuIs(c.item, {28046, 28094, 28095, 28143, 28172, 58084, 58085});
     }},
    {{"team member", "队员无法使用此物品"},
     [](const SuContext& c) { return SuIs(c.item, {48013, 48014}) && OwnPartyId() != 0 && !LeadsOwnParty(); }},
    {{"entry mark cleared", nullptr},
     [](const SuContext&) {
         if (auto* cursor = find<Tzor_Cursor>()) cursor->shortcutEntry = 255;
         return false;
     }},
    {{"special scene item", "特殊场景,不能使用此物品"},
     [](const SuContext& c) {
         return SuIs(c.item, {28055, 28056, 28168, 28173, 28205, 28267, 28268, 28331, 48016}) && SuIs(c.map, {1744, 1755});
     }},
    {{"special campaign", "特殊战役不能使用此物品"},
     [](const SuContext& c) {
         return SuIs(c.item, {28055, 28056, 28168, 28173, 28205, 28267, 28268, 28331, 48016}) && c.inBattle &&
                IsSpecialCampaignBattle();
     }},
    {{"items without a use", nullptr}, [](const SuContext& c) { return SuIs(c.item, {58518, 58519, 58520, 58522}); }},
    {{"tool in a team", "组队中 不能工作"},
     [](const SuContext& c) {
         return SuIn(c.item, {{45201, 45306}, {45308, 45358}, {45401, 45440}}) && OwnPartyId() != 0;
     }},
    {{"tool without the advanced skill", "无此进阶技能 无法使用此工具"},
     [](const SuContext& c) {
         if (SuIn(c.item, {{45201, 45306}, {45308, 45358}})) return SuAsk(ShortcutUse().lacksAdvancedSkill, c.item);
         if (SuIn(c.item, {{45401, 45440}})) return SuAsk(ShortcutUse().lacksSecondAdvancedSkill, c.item);
         return false;
     }},
    {{"rebirth items", "使用条件不符"},
     [](const SuContext& c) {
         if (SuIn(c.item, {{31701, 31705}})) return c.role.thirdTurn == 0;
         if (SuIn(c.item, {{31706, 31708}})) return c.role.meridiansOpened == 0;
         return false;
     }},
    {{"market goods", nullptr}, [](const SuContext& c) { return SuIn(c.item, {{56001, 57999}}); }},
};

void SuNotice(const char* utf8) {
    notices::Notice(platform::Utf8ToGbk(utf8), 0);
}

bool SuRefuse(const char* utf8) {
    SuNotice(utf8);
    return true;
}

void SuResetEntry(Tzor_Role& role, int32_t entry) { role.ResetShortcutEntry(entry); }

// The bag slot the entry links to, and the bar's slot spent for it; a stale entry (no such bag slot) is
// reset instead and false returned.
bool SuTakeLinkedSlot(const SuContext& c, int32_t& slot, int32_t& page) {
    if (!c.role.FindShortcutLinkedSlot(c.item, c.value, slot, page, c.uses)) {
        SuResetEntry(c.role, c.entry);
        return false;
    }
    c.role.ClearShortcutSlot(c.entry);
    return true;
}

// The page the linked slot was found on maps to the use request's kind (pages 1, 3 and 4 can be used).
void SuSendUse(Tzor_Role& role, int32_t page, int32_t slot) {
    if (page == 1 || page == 3 || page == 4) role.SendUseItem(static_cast<uint8_t>(page), slot, 0);
}

// consume-or-reset, then the use request of page 3.
void SuUsePage3(const SuContext& c) {
    int32_t slot = 0, page = 0;
    if (SuTakeLinkedSlot(c, slot, page)) c.role.SendUseItem(3, slot, 0);
}

// use-or-reset.
void SuUseOrReset(const SuContext& c) {
    int32_t slot = 0, page = 0;
    if (SuTakeLinkedSlot(c, slot, page)) SuSendUse(c.role, page, slot);
}

ItemUseWorld SuWorld() {
    const auto& world = Tzor_ItemUse::Hooks().world;
    return world ? world() : ItemUseWorld{};
}

// The battle takes a command from the own fighter once it is ready to act. Nothing tells the client when
// the battle itself stops taking commands, so readiness is all that is asked.
bool SuBattleTakesCommand(const ItemUseWorld& w) { return w.readyToAct; }

// Team sparring: the battles of kind 12 on grounds 9601..9603.
bool SuTeamSparring(const ItemUseWorld& w) { return w.battleKind == 12 && w.battleMap >= 9601 && w.battleMap <= 9603; }

// The three pills' own refusals in battle; true when one refused. 28203 and 28204 take effect only in
// the practice caves, where their battle mark is set.
bool SuTimedPillRefuses(const SuContext& c, const ItemUseWorld& w) {
    struct Pill {
        uint16_t item;
        const char* running;
        const char* outsideCaves;  // null: usable on every map
    };
    static const Pill pills[] = {
        {28202, "「杀气不减丹」药效时间未过，不能使用此物品", nullptr},
        {28203, "「练功丹」药效时间未过，不能使用此物品", "此场景不能使用「练功丹」"},
        {28204, "「内力练功丹」药效时间未过，不能使用此物品", "此场景不能使用「内力练功丹」"},
    };
    for (size_t i = 0; i < std::size(pills); ++i) {
        const Pill& p = pills[i];
        if (p.item != c.item) continue;
        if (c.item == 28202 && SuIs(w.battleKind, {6, 10, 32})) return SuRefuse("此类战役，不能使用此物品");
        if (c.role.pillTimers[i].IsRunning(FrameTick)) return SuRefuse(p.running);
        if (!p.outsideCaves) return false;
        if (c.map < 13000 || c.map > 13185) return SuRefuse(p.outsideCaves);
        notices::Notice(std::string(), 0);
        (c.item == 28203 ? c.role.drillPillValue : c.role.innerDrillPillValue) = 1;
        return false;
    }
    return false;
}

// 28252 and 28253 need life or inner force to spare, and the contests forbid them; true when refused.
bool SuLifePillRefuses(const SuContext& c, const ItemUseWorld& w) {
    if (c.item == 28252 && c.role.Attr(24) < 10000) return SuRefuse("你的血量太低了, 先治疗一下吧!");
    if (c.item == 28253 && c.role.Attr(27) * 2 < c.role.Attr(28)) return SuRefuse("你的内力太少了, 先补充一下吧!");
    if (c.item != 28252 && c.item != 28253) return false;
    switch (w.battleKind) {
        case 6: case 18: return SuRefuse("武林大会,无法食用此丹药");
        case 10: return SuRefuse("门派比武,无法食用此丹药");
        case 32: return SuRefuse("模拟比武,无法食用此丹药");
        case 11: case 13: case 14: case 15: return SuRefuse("名门之战,无法食用此丹药");
        default: return false;
    }
}

// A hidden weapon (kind 6) in battle: refused on the safe side of the field, else the battle takes it as
// the own fighter's throw once the bar's slot is spent.
ShortcutUseEnd SuHiddenWeapon(const SuContext& c) {
    const ItemUseWorld w = SuWorld();
    if ((SuIs(w.battleKind, {5, 11, 13, 15}) || SuTeamSparring(w)) && TheBattleServices().OwnColumn() >= 90) {
        SuNotice("安全区内无法使用暗器");
        return ShortcutUseEnd::Refused;
    }
    if (!SuBattleTakesCommand(w) || SuIs(c.item, {16013, 16016, 16017, 16020, 16050, 16051})) return ShortcutUseEnd::Silent;
    int32_t slot = 0, page = 0;
    if (!SuTakeLinkedSlot(c, slot, page)) return ShortcutUseEnd::Silent;
    TheBattleServices().BeginItemUse(c.item, c.value, c.uses);
    return ShortcutUseEnd::Proceeded;
}

// A summoning item (kind 38) in battle: the use goes to the server and the battle marks the summon made.
// The contests and the watching sub-mode summon nothing.
ShortcutUseEnd SuSummon(const SuContext& c) {
    const ItemUseWorld w = SuWorld();
    if (TheBattleServices().SetupMode() == 6 || SuIs(w.battleKind, {6, 9, 18, 32}) || !SuBattleTakesCommand(w))
        return ShortcutUseEnd::Silent;
    int32_t slot = 0, page = 0;
    if (!SuTakeLinkedSlot(c, slot, page)) return ShortcutUseEnd::Silent;
    SuSendUse(c.role, page, slot);
    TheBattleServices().MarkSummonItemUsed(c.item);
    return ShortcutUseEnd::Proceeded;
}

// Containers; false when the use ends here. `used` tells whether a use request went out, so the
// direct-use flag that follows does not ask for the same item twice.
bool SuContainer(const SuContext& c, bool& used) {
    if (c.role.CheckMedicineUse(c.item, c.value, c.uses)) {
        SuUsePage3(c);
        used = true;
    }
    const ItemUseWorld w = SuWorld();
    if (w.inBattle && SuIn(c.item, {{58027, 58031}, {58179, 58179}})) {
        if (!w.readyToAct || w.actionLocked) return false;
        if (c.item == 58179 && !w.iceTalismanSkill) {
            SuNotice("资格不符,无法使用");
            return false;
        }
        if (w.battleKind == 5 && w.battleSafeZone) {
            SuNotice(c.item == 58179 ? "安全区内无法使用寒冰生死符" : "安全区内无法使用蛊雷");
            return false;
        }
        TheBattleServices().BeginItemUse(c.item, c.value, c.uses);
        Tzor_Role::Host().SetPointerPickedEntry(c.entry);
    }
    if (c.item == 58424)
        if (const auto& fireworks = Tzor_ItemUse::Hooks().fireworks) fireworks(true);
    if (SuIn(c.item, {{58372, 58383}})) {
        int32_t slot = 0, page = 0;
        if (!SuTakeLinkedSlot(c, slot, page)) return true;
        used = true;
        const auto* skills = find<Tmirv_HighLevelSkill>();
        const auto& confirm = Tzor_ItemUse::Hooks().confirm;
        if (!skills || skills->scrollInUse == 0 || !confirm) {
            c.role.SendUseItem(3, slot, 0);
            return true;
        }
        confirm(slot, skills->scrollInUseName + " 使用中"_gbk + "确定要使用吗?"_gbk, [](bool ok, int32_t id) {
            if (auto* role = find<Tzor_Role>(); ok && role) role->SendUseItem(3, id, 0);
        });
    }
    return true;
}

// A potion, medicine or poison (kinds 18..20, 32) used in battle starts the battle's item use: the
// linked bag slot is spent at once and the targeting of the item's action begins.
ShortcutUseEnd SuInBattleConsumable(const SuContext& c) {
    if (SuIs(c.item, {28165, 28176, 28201, 28275, 28351, 28352, 28353, 48025, 63555}) || SuIn(c.item, {{28185, 28196}})) {
        SuNotice("战斗中不能使用此物品");
        return ShortcutUseEnd::Refused;
    }
    const ItemUseWorld w = SuWorld();
    if (SuTimedPillRefuses(c, w) || SuLifePillRefuses(c, w)) return ShortcutUseEnd::Refused;
    if (TheBattleServices().SetupMode() == 6 || !SuBattleTakesCommand(w)) return ShortcutUseEnd::Silent;
    // On the event maps the battle spends the item itself: no bag slot is searched, and the item leaves
    // the saved shortcut pages instead.
    if (SuIs(c.map, {1741, 1742, 1743, 1750, 1751})) {
        TheBattleServices().BeginItemUse(c.item, c.value, c.uses);
        RemoveFromShortcutPages(c.item);
        return ShortcutUseEnd::Proceeded;
    }
    int32_t slot = 0, page = 0;
    if (!SuTakeLinkedSlot(c, slot, page)) return ShortcutUseEnd::Silent;
    TheBattleServices().BeginItemUse(c.item, c.value, c.uses);
    c.role.RemoveItemAtSlot(page, slot);
    return ShortcutUseEnd::Proceeded;
}

// The three pills the client times itself outside a battle: timer, length, texts and, for the two
// practice pills, the mark that has them eaten again by themselves in the practice caves.
struct SuTimedPill {
    uint16_t item;
    int32_t seconds;
    const char* running;
    const char* started;
    const char* automatic;  // null: no automatic use
    uint8_t PracticePotionAuto::*mark;
};
const SuTimedPill SuTimedPills[] = {
    {28202, 1200, "「杀气不减丹」药效时间未过，不能使用此物品", "「杀气不减丹」药效开始", nullptr, nullptr},
    {28203, 7200, "「练功丹」药效时间未过，不能使用此物品", "「练功丹」药效开始", "开始,自动使用「练功丹」",
     &PracticePotionAuto::practice},
    {28204, 7200, "「内力练功丹」药效时间未过，不能使用此物品", "「内力练功丹」药效开始", "开始,自动使用「内力练功丹」",
     &PracticePotionAuto::force},
};

// The attribute pills: each is refused once its attribute has reached 100.
struct SuAttributePill {
    uint16_t item;
    int32_t code;
    const char* name;
};
const SuAttributePill SuAttributePills[] = {{28324, 32, "悟性"}, {28325, 33, "福缘"}, {28326, 35, "机敏"}, {28327, 34, "定力"},
                                            {28328, 31, "胆识"}, {28329, 30, "臂力"}, {28330, 36, "根骨"}};

ShortcutUseEnd SuRefused(const std::string& gbk) {
    notices::Notice(gbk, 0);
    return ShortcutUseEnd::Refused;
}

// A consumable outside a battle (kinds 21..24, 27 and 33 also inside one): the marks, timers and pills
// the client keeps for some of them come first, in this order; a refusal leaves the entry and the bag as
// they were, anything else ends in the use of the linked slot.
ShortcutUseEnd SuConsumable(const SuContext& c) {
    Tzor_Role& role = c.role;
    ItemUseState& st = Tzor_ItemUse::State();
    const uint16_t item = c.item;
    if (item == 31142) EatFullMeal(role);
    if (SuIs(item, {28252, 28253, 28331})) return SuRefused("此物品只能在战斗中使用..."_gbk);
    if (SuIs(item, {28165, 28201, 63555})) {
        if (st.quickRemovalRunning) return SuRefused("药效尚未消除 无法使用此物品"_gbk);
        if (role.Attr(40) < 1000) return SuRefused("学点不够 至少要1000点"_gbk);
        st.quickRemovalRunning = true;
        st.quickRemovalStart = FrameTick;
        st.quickRemovalItem = item;
        st.quickRemovalAmount = item == 63555 ? 2500 : 250;
        st.quickRemovalExpiryStart = item == 63555 ? FrameTick : 0;
        SuNotice("你现在是快速消点状态 快去消点吧!");
    }
    if (SuIs(item, {28176, 48025, 28196, 28275}) || SuIn(item, {{28185, 28195}})) {
        if (st.doubling != 0) return SuRefused("药效尚未消除 无法使用此物品"_gbk);
        st.doublingStart = FrameTick;
        st.doubling = item == 28176 ? 1 : item == 48025 ? 2 : (item == 28196 || item == 28275) ? 4 : 3;
        SuNotice("你现在是熟练度加倍加成状态!");
    }
    if (item == 31128) {
        SuNotice("吃了法国面包 饱食度将维持一天");
        st.breadFlag = 1;
    } else if (item == 31129) {
        SuNotice("喝了矿泉水 饮水度度将维持一天");
        st.waterFlag = 1;
    } else if (item == 58258) {
        if (const auto& fireworks = Tzor_ItemUse::Hooks().fireworks) fireworks(false);
    }
    for (size_t i = 0; i < std::size(SuTimedPills); ++i) {
        const SuTimedPill& p = SuTimedPills[i];
        if (p.item != item) continue;
        if (!role.StartPillTimer(i, FrameTick, p.seconds)) return SuRefused(platform::Utf8ToGbk(p.running));
        SuNotice(p.started);
        if (p.mark) {
            ThePracticePotionAuto().*p.mark = 1;
            SuNotice(p.automatic);
        }
    }
    if (item == 28322 || item == 28323) {
        const int64_t row = item == 28322 ? 15 : 16;
        if (PillRowBusy(row)) return SuRefused(item == 28322 ? "爆击丹药效中..."_gbk : "闪避丹药效中..."_gbk);
        // The row's start is its active value: a start on tick 0 is kept as 1.
        StorePillRow(row, item, c.value, c.uses, FrameTick != 0 ? FrameTick : 1u);
        notices::Notice(std::string(), 0);  // the start text of these two is empty
    }
    for (const SuAttributePill& p : SuAttributePills)
        if (p.item == item && role.Attr(p.code) >= 100) return SuRefused(platform::Utf8ToGbk(p.name) + "已达上限"_gbk);
    if (item == 28343 && role.Attr(56) == 0) return SuRefused("使用条件不符"_gbk);
    SuUseOrReset(c);
    return ShortcutUseEnd::Proceeded;
}

ShortcutUseEnd SuByKind(const SuContext& c) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return ShortcutUseEnd::Silent;
    const uint8_t kind = table->KindOf(c.item);
    const bool consumable = (kind >= 18 && kind <= 24) || kind == 27 || kind == 32 || kind == 33;
    // Hidden weapons, summons and the in-battle consumables act through the battle; outside a battle the
    // first two do nothing.
    if (kind == 6 || kind == 38) {
        if (!c.inBattle) return ShortcutUseEnd::Silent;
        return kind == 6 ? SuHiddenWeapon(c) : SuSummon(c);
    }
    if (consumable) {
        if (c.inBattle && kind >= 18 && kind <= 21 && SuTeamSparring(SuWorld())) {
            SuNotice("团体切磋模式不可使用");
            return ShortcutUseEnd::Refused;
        }
        if (c.inBattle && (kind <= 20 || kind == 32)) return SuInBattleConsumable(c);
        return SuConsumable(c);
    }
    bool used = false;
    if (kind == 25) {
        // Reading arms the reading pointer; another book waits until it has been armed 5 s.
        const ItemUseWorld w = SuWorld();
        if (!w.readingTimeSet || FrameTick - w.readingTimeMs > 5000) c.role.StudyItem(c.item, c.value, c.uses);
    }
    if (kind == 30 && !SuContainer(c, used)) return ShortcutUseEnd::Refused;
    const std::string& record = table->GetItemRecord(c.item);
    if (!used && record.size() > itemrec::UseClass && static_cast<uint8_t>(record[itemrec::UseClass]) == 1) {
        SuUsePage3(c);
        used = true;
    }
    return used || kind == 25 ? ShortcutUseEnd::Proceeded : ShortcutUseEnd::Silent;
}

}  // namespace

ShortcutUseHooks& ShortcutUse() {
    static ShortcutUseHooks hooks;
    return hooks;
}

ShortcutUseEnd UseItemShortcut(int32_t entry) {
    auto* role = find<Tzor_Role>();
    if (!role || entry < 0 || entry >= static_cast<int32_t>(role->shortcuts.size())) return ShortcutUseEnd::Silent;
    const ShortcutSlot& e = role->shortcuts[static_cast<size_t>(entry)];
    const auto* scene = find<Tzor_SceneCtrl>();
    const int32_t battleMode = Tzor_Role::Host().BattleMode();
    const SuContext c{*role, entry, e.item, e.value, e.uses, scene ? scene->sceneNumber : 0, scene ? scene->sceneKind : 0,
                      battleMode >= 0};
    for (const SuStep& s : SuSteps) {
        if (!s.stops(c)) continue;
        if (!s.what.notice) return ShortcutUseEnd::Silent;
        SuNotice(s.what.notice);
        return ShortcutUseEnd::Refused;
    }
    if (const ScRow* row = FindShortcutRow(c.item)) {
        switch (RunShortcutRow(*row, c.role, entry)) {
            case ScEnd::Refused: return ShortcutUseEnd::Refused;
            case ScEnd::Silent: return ShortcutUseEnd::Silent;
            case ScEnd::Done: return ShortcutUseEnd::Proceeded;
            case ScEnd::ByKind: return SuByKind(c);
        }
    }
    return SuByKind(c);
}

void Tzor_ControlForm::RightClickItemShortcut(int32_t slot, int32_t, int32_t) {
    if (slot >= 1 && slot <= 8) UseItemShortcut(slot - 1);
}
