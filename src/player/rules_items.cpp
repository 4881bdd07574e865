// Item-use rules shared by the bag and the shortcut bar: battle gates, ultimate-figure costs, special
// battles and safe zones, unified equipment, and the attribute-weapon texts.
#include <algorithm>
#include <iterator>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/rule_tables.h"
#include "player/attribute_weapon_tables.h"
#include "player/zor_role.h"
#include "player/battle_services.h"

// Decides whether an item may be used in the present battle or place, and builds texts for
// refusals and weapon attributes. The rules read the battle through TheBattleServices and the
// character through Tzor_Role at call time, so an answer holds only for that moment. A refusal
// comes back as a true result, with or without a notice, or as a text that stays empty when
// nothing objects. RuleHooks hands out the one hook table, built on the first call and read by the
// scroll rules too; a hook may be unset, so callers test it before calling.
RuleTableHooks& RuleHooks() {
    static RuleTableHooks hooks;
    return hooks;
}

namespace {

void RiNotice(const std::string& text) {
    notices::Notice(text);
}

int32_t RiOwnMap() { return Tzor_Role::Host().SceneNumber(); }

// The gates: which battle kinds refuse, with their notice. `noBattle` refuses when no battle runs.
struct RiGate {
    int32_t gate;
    bool noBattle;
    int32_t kind;  // -1: any kind but `except`
    int32_t except;
    const char* notice;
};
// A gate refuses as soon as one of its rows does: gate 1 turns away kinds 6, 10 and 32 and lets
// other battles pass. Gate 2 works the other way round and refuses each kind but 5. Gate 3 has an
// empty notice, so it refuses silently.
constexpr RiGate RiGates[] = {
    {0, true, 0, 0, "非战斗中,无法使用"},  {1, false, 6, 0, "武林大会,无法使用"},
    {1, false, 10, 0, "门派比武,无法使用"}, {1, false, 32, 0, "模拟比武,无法使用"},
    {2, false, -1, 5, "非总坛战,无法使用"}, {3, true, 0, 0, ""},
    {4, false, 6, 0, "武林大会,无法使用"},
};

constexpr uint16_t RiUnified[] = {11177, 12178, 13102, 14092, 15116, 18117, 20086,
                                  22094, 23051, 24044, 25083, 26097, 27174};

// The letters of the weapon attribute kinds; kind 11 names its skill as well.
const char* RiAttributeLetter(int32_t kind) {
    switch (kind) {
        case 1: return "视";
        case 2: return "隐";
        case 3: return "召";
        case 4: return "唤";
        case 11: return "爆";
        case 12: return "回";
        case 13: return "吸";
        case 14: return "补";
        case 15: return "攻";
        case 16: return "防";
        case 17: return "反";
        default: return nullptr;
    }
}

// One attribute line of a weapon record: kind and value at `kindAt`, the 爆 skill number at `skillAt`.
void RiFormat(const std::string& record, size_t kindAt, size_t skillAt, int32_t line, std::string& text) {
    // The "not set" text goes in first, so a short record or an unknown kind can simply return.
    text = "尚未设定武器属性"_gbk;
    const size_t at = kindAt + (line == 1 ? 0 : 2);
    // The skill bytes must be present even for kinds that do not read them. With kindAt 9 and
    // skillAt 23 a record needs 25 bytes, whichever line is asked.
    if (record.size() < std::max(at + 2, skillAt + 2)) return;
    const int32_t kind = static_cast<uint8_t>(record[at]);
    const int32_t value = static_cast<uint8_t>(record[at + 1]);
    const char* letter = RiAttributeLetter(kind);
    if (!letter) return;
    const std::string head = "属性:"_gbk + platform::Utf8ToGbk(letter);
    if (kind == 11) {
        const auto skill = static_cast<int32_t>(bytes::GetLE(record, skillAt, 2));
        const std::string name = Tzor_Role::Host().SkillName(skill);
        text = head + " (" + name + ") +" + std::to_string(value);
        return;
    }
    text = head + " +" + std::to_string(value);
}

}  // namespace

// True means refused. Outside battle only the noBattle rows can refuse, and in battle only the
// others; a gate number without rows refuses nothing.
bool CheckBattleItemGate(int32_t gate) {
    const bool fight = TheBattleServices().InBattle();
    const uint8_t kind = TheBattleServices().BattleKind();
    for (const RiGate& g : RiGates) {
        if (g.gate != gate) continue;
        bool refused = false;
        if (!fight)
            refused = g.noBattle;
        else if (!g.noBattle)
            refused = g.kind >= 0 ? kind == g.kind : kind != g.except;
        if (!refused) continue;
        if (*g.notice) RiNotice(platform::Utf8ToGbk(g.notice));
        return true;
    }
    return false;
}

// Clears the first saved slot that holds the item and stops there, so a second slot with the same
// item keeps it.
void RemoveFromShortcutPages(uint16_t item) {
    Tzor_Role* role = find<Tzor_Role>();
    std::vector<uint8_t>* saved = Tzor_Role::Host().SavedShortcuts();
    if (!role || !saved) return;
    constexpr size_t perPage = 8;
    for (size_t page = 0; page < static_cast<size_t>(Tzor_Role::ShortcutPages); ++page)
        for (size_t e = 0; e < perPage; ++e) {
            // Slots lie page after page: page 2, entry 3 is slot 2 * 8 + 3 = 19, and its offset is
            // 19 times the slot size.
            const size_t at = (page * perPage + e) * ShortcutSlot::Bytes;
            if (at + ShortcutSlot::Bytes > saved->size()) return;
            // The item number is stored low byte first: bytes 0x2C 0x01 give 300.
            if (((*saved)[at] | (*saved)[at + 1] << 8) != item) continue;
            std::fill_n(saved->begin() + static_cast<std::ptrdiff_t>(at), ShortcutSlot::Bytes, 0);
            role->LoadShortcutPage();
            return;
        }
}

bool IsSpecialCampaignBattle() {
    if (!TheBattleServices().InBattle()) return false;
    const uint8_t kind = TheBattleServices().BattleKind();
    // For kind 14 either the map or the battle number is enough; the range 127500 to 127510
    // includes both ends.
    if (kind == 14) {
        const int32_t map = RiOwnMap();
        const int32_t n = TheBattleServices().BattleNumber();
        static constexpr int32_t numbers[] = {380200, 380300, 380900, 645500, 645600, 819100};
        return map == 4802 || map == 4302 || map == 4600 || (n >= 127500 && n <= 127510) ||
               std::find(std::begin(numbers), std::end(numbers), n) != std::end(numbers);
    }
    if (kind == 10) {
        const Tzor_Role* role = find<Tzor_Role>();
        return role && role->Attr(65) > 100;
    }
    return false;
}

// An empty text means no objection, which is also the answer for items outside the range, outside
// battle and without a role. Nothing is deducted here; the costs are only compared.
void CheckUltimateFigureUse(uint16_t item, std::string& text) {
    text.clear();
    if (item < 58603 || item > 58635) return;
    static constexpr int32_t power[3] = {250, 300, 350};
    static constexpr int32_t intent[3] = {10000, 15000, 20000};
    // The items run in threes: 58607 is offset 4, so p is 1 and it asks 300 inner power and 15000
    // of attribute 55. The reducedCost hook lowers only the power, here to 30.
    const size_t p = static_cast<size_t>((item - 58603) % 3);
    int32_t cost = power[p];
    if (RuleHooks().reducedCost && RuleHooks().reducedCost()) cost /= 10;
    const Tzor_Role* role = find<Tzor_Role>();
    if (!TheBattleServices().InBattle() || !role) return;
    if (TheBattleServices().BattleKind() == 10)
        text = "门派比武,无法使用"_gbk;
    else if (TheBattleServices().OwnInnerPower() < cost)
        text = "内力不足"_gbk;
    else if (role->Attr(55) < intent[p])
        text = "杀气不足"_gbk;
    else if (!TheBattleServices().OwnWeaponFits(item))
        text = "手上武器不符"_gbk;
}

bool IsUnifiedEquipment(uint16_t item) {
    auto unified = [](uint16_t n) { return std::find(std::begin(RiUnified), std::end(RiUnified), n) != std::end(RiUnified); };
    // Item 0 asks about the worn equipment instead, slots 1 to 9; slot 0 is not looked at.
    if (item != 0) return unified(item);
    const Tzor_Role* role = find<Tzor_Role>();
    if (!role) return false;
    for (size_t slot = 1; slot <= 9; ++slot)
        if (unified(role->equipment[slot].item)) return true;
    return false;
}

// Records 1 to 40 are valid; another number passes an empty string, which RiFormat answers with
// its "not set" text.
void FormatAttributeWeaponText(int32_t record, int32_t line, std::string& text) {
    RiFormat(record >= 1 && record <= 40 ? TheAttributeWeapons().second.Record(static_cast<size_t>(record)) : std::string{},
             9, 23, line, text);
}

// The equipped records, 1 to 4, hold the same fields one byte earlier than those of the other
// table.
void FormatEquippedAttributeWeaponText(int32_t record, int32_t line, std::string& text) {
    RiFormat(record >= 1 && record <= 4 ? TheAttributeWeapons().first.Record(static_cast<size_t>(record)) : std::string{},
             8, 22, line, text);
}

bool IsInBattleSafeZone() {
    if (!TheBattleServices().InBattle()) return false;
    struct Zone {
        int32_t map, column;
    };
    static constexpr Zone zones[] = {{9606, 149}, {9607, 153}, {9608, 151}, {9612, 151}, {9609, 152},
                                     {9613, 152}, {9610, 147}, {9611, 147}};
    const int32_t map = RiOwnMap();
    // The column of the matching map is the first one inside: on map 9606 column 149 is in the
    // zone and 148 is not. A map without a row has no zone.
    for (const Zone& z : zones)
        if (z.map == map) return TheBattleServices().OwnColumn() >= z.column;
    return false;
}
