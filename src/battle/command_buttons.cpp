/*
 * Prepares the battle's command buttons from the own role, the weapon in hand, the map and the
 * kind of battle. SetupCommandButtons sets label and enabled state and ends by loading the screen
 * positions, which are saved under the role's id when no such file exists yet.
 * AssignSkillsToCommands sorts the role's selected skills into per-button lists and then replays a
 * special or ultimate attack if one is pending. The methods share the buttons array and
 * fighters[0], while the free functions at the end answer 0 or false without a role.
 */
#include "battle/command_buttons.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <tuple>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/highlight.h"
#include "battle/kesh_fight.h"
#include "features/events/hero_table.h"
#include "media/zor_file.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_scene.h"

namespace {

// The equipment slot of the weapon in hand, and the role's codes of the fifteen selected skills.
constexpr int32_t WeaponSlot = 6;
constexpr int32_t SelectedSkillCode = 85;

constexpr int32_t FirstButton = 1, LastButton = 34;
// Labels are cut by bytes, and a Chinese character takes two in GBK. The names used as labels,
// entries 1..37, need at most 12, so the cut leaves them whole.
constexpr size_t LabelBytes = 20;
constexpr size_t SkillListSize = 17;
constexpr size_t RecordBytes = 8;
constexpr int32_t FirstUltimate = 5500, LastUltimate = 5529;

// A named function, not a lambda called in place: clang 14 crashes trying the lambda as a constant
// initialiser once it meets a "…"_gbk text.
std::array<std::string, 74> MakeCommandTable() {
    // Entries without an assignment below stay empty texts; buttons 26 and 29 therefore get an
    // empty label.
    std::array<std::string, 74> t{};
    t[1] = "移动(W)"_gbk;
    t[2] = "一般攻击(A)"_gbk;
    t[3] = "特殊攻击(S)"_gbk;
    t[4] = "暗器(T)"_gbk;
    t[5] = "毒术(P)"_gbk;
    t[6] = "医疗(M)"_gbk;
    t[7] = "防御(G)"_gbk;
    t[8] = "闪躲"_gbk;
    t[9] = "养精蓄锐(R)"_gbk;
    t[10] = "逃跑(E)"_gbk;
    t[11] = "自动"_gbk;
    t[12] = "装备"_gbk;
    t[13] = "武功"_gbk;
    t[14] = "系统"_gbk;
    t[15] = "属性"_gbk;
    t[16] = "阵法(D)"_gbk;
    t[17] = "内功(I)"_gbk;
    t[18] = "轻功(J)"_gbk;
    t[19] = "封穴(H)"_gbk;
    t[20] = "驯服"_gbk;
    t[21] = "佣兵"_gbk;
    t[22] = "提升攻击力"_gbk;
    t[23] = "提升防御力"_gbk;
    t[24] = "回复气,内力"_gbk;
    t[25] = "提升闪避率"_gbk;
    t[27] = "绝学(F)"_gbk;
    t[28] = "『 人斩数 』"_gbk;
    t[30] = "跌(Z)"_gbk;
    t[31] = "留(X)"_gbk;
    t[32] = "召(C)"_gbk;
    t[33] = "酬(V)"_gbk;
    t[34] = "和平(L)"_gbk;
    t[35] = "撞击城墙(A)"_gbk;
    t[36] = "放置炸弹(S)"_gbk;
    t[37] = "引爆(T)"_gbk;
    t[38] = "武林大会中无法交战"_gbk;
    t[39] = "武林大会中无法参战"_gbk;
    t[40] = "无法于总坛内使用自动功能"_gbk;
    t[46] = "无法于NPC比武大会中使用自动功能"_gbk;
    t[48] = "无法于此战役中使用自动功能"_gbk;
    t[49] = "尚未勾选武功或手上武器不符"_gbk;
    t[50] = "尚未勾选暗器武功"_gbk;
    t[51] = "尚未学会或未勾选毒术"_gbk;
    t[52] = "尚未学会或未勾选医术"_gbk;
    t[62] = "尚未学会或未勾选阵法"_gbk;
    t[63] = "尚未学会或未勾选内功"_gbk;
    t[64] = "尚未学会或未勾选轻功"_gbk;
    t[65] = "尚未勾选武功或手上武器不符"_gbk;
    t[73] = "尚未勾选武功或手上武器不符"_gbk;
    return t;
}

const std::array<std::string, 74>& CommandTable() {
    static const std::array<std::string, 74> table = MakeCommandTable();
    return table;
}

// Each byte passes through uint8_t because a plain char of 0x80 or more may be negative and would
// set all higher bits. The bytes 2C 01 00 00 give 300. The caller must make sure that four bytes
// follow `at`.
int32_t ReadI32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

void PutI32(std::string& out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Both ends of a range are included, and the numbers index the buttons unchecked. It only switches
// off, so a button that must stay usable has to be enabled again after the call.
void Disable(TKesh_Fight& f, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    for (auto [from, to] : ranges)
        for (int32_t n = from; n <= to; ++n) f.buttons[static_cast<size_t>(n)].enabled = 0;
}

bool IsUltimate(int32_t k) { return k >= FirstUltimate && k <= LastUltimate; }

// Whether an ultimate skill suits the weapon category and item in hand.
bool UltimateFitsWeapon(int32_t k, int32_t w, int32_t weapon) {
    const auto in = [k](std::initializer_list<int32_t> list) { return std::find(list.begin(), list.end(), k) != list.end(); };
    const bool bare = w == 0 || w == 18 || weapon == 15901;
    if (in({5501, 5503, 5505, 5512, 5514, 5516, 5526})) return w == 12 || weapon == 15904;
    if (in({5502, 5504, 5508, 5513, 5515, 5518, 5527})) return bare;
    if (k == 5506) return false;
    if (in({5507, 5517})) return w == 11 || weapon == 15902;
    // Items 15901, 15902, 15904 and 15906 are turned away here even in category 15; each of them
    // opens another group of ultimates in this function.
    if (in({5509, 5519, 5528}))
        return w == 15 && weapon != 15901 && weapon != 15902 && weapon != 15904 && weapon != 15906;
    if (in({5510, 5520, 5521})) return w == 13 || w == 17 || weapon == 15906;
    if (k == 5522) return w == 14 || weapon == 15903;
    // Ultimates in none of the lists, such as 5500 or 5511, fall through to the bare test; 5506 is
    // answered earlier or it would pass here too.
    return bare;
}

// The head of a layout file: one record more than a layout holds tells an overlong file, and a huge
// file is never read whole. False when it cannot be read.
bool ReadLayoutHead(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(RecordBytes * (TKesh_Fight::ButtonCount + 1), '\0');
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    // A file shorter than the buffer sets the end and fail flags, which is the normal case; only a
    // bad stream is a failure. gcount then tells how many bytes arrived.
    if (in.bad()) return false;
    out.resize(static_cast<size_t>(in.gcount()));
    return true;
}

std::string OwnLayoutName(int32_t ownId) { return "prlfile\\Btn" + std::to_string(ownId) + ".prl"; }

}  // namespace

const std::string& BattleCommandText(int32_t n) {
    if (n < 0 || n >= 74) throw RangeError();
    return CommandTable()[static_cast<size_t>(n)];
}

CommandButtonHooks& TheCommandButtonHooks() {
    static CommandButtonHooks hooks;
    return hooks;
}

// Only records that were read are written, so those past the end of a short input keep the
// caller's values. Sixteen bytes fill records 0 and 1; an empty input changes nothing and is
// Complete.
LayoutRead ReadButtonLayout(std::string_view bytes, bool ownerCheck, int32_t ownId, ButtonPositions& out) {
    size_t at = 0;
    for (size_t r = 0; at < bytes.size(); ++r) {
        if (r >= out.size() || bytes.size() - at < RecordBytes) return LayoutRead::Error;
        out[r] = {ReadI32(bytes, at), ReadI32(bytes, at + 4)};
        at += RecordBytes;
        // Record 0 is already stored at this point, so after Foreign the caller finds the other
        // owner's id in out[0]; LoadButtonLayout goes by it.
        if (r == 0 && ownerCheck && out[0].first != ownId) return LayoutRead::Foreign;
    }
    return LayoutRead::Complete;
}

void ApplyButtonDefaults(ButtonPositions& p, int32_t sameAs) {
    const auto all = [&p](int32_t v) {
        return std::all_of(p.begin() + 22, p.begin() + 26, [v](const auto& xy) { return xy.first == v; });
    };
    // One x that differs from the tested value keeps all four records and record 26. With x of 0,
    // 0, 0, 0 the row becomes 30, 70, 110 and 150 at y 400.
    if (!all(0) && !(sameAs != 0 && all(sameAs))) return;
    for (int32_t k = 0; k < 4; ++k) p[static_cast<size_t>(22 + k)] = {30 + 40 * k, 400};
    p[26] = {15, 440};
}

// Works in passes: a general rule for each button, then the restrictions of the battle kind on
// top, then the positions. The first pass resets buttons 1..34, so the previous battle's
// restrictions do not linger.
void TKesh_Fight::SetupCommandButtons() {
    CommandButtonHooks& h = TheCommandButtonHooks();
    const auto* scene = find<Tzor_SceneCtrl>();
    const int32_t map = scene ? scene->sceneNumber : 0, war = setup.battleNumber;
    for (int32_t n = FirstButton; n <= LastButton; ++n) {
        TableStructure& b = buttons[static_cast<size_t>(n)];
        b.enabled = 1;
        b.pressed = 0;
        b.label = BattleCommandText(n).substr(0, LabelBytes);
        switch (n) {
        case 8: case 11: case 21: case 22: case 23: case 24: case 25: case 26:
            b.enabled = 0;
            break;
        case 4:
            if (battleKind == 10 && ((map >= 1706 && map <= 1715) || map == 1717 || map == 1718)) b.enabled = 0;
            break;
        case 27: {
            bool knows = false;
            if (fighters[0].siegeRole != 1 && fighters[0].siegeRole != 2)
                for (int32_t k = FirstUltimate; k <= LastUltimate && !knows; ++k) knows = BattleKnowsSkill(k);
            b.enabled = knows ? 1 : 0;
            break;
        }
        case 28: case 29:
            b.enabled = (map == 1750 || map == 1751) ? 1 : 0;
            break;
        case 30: case 31: case 32: case 33:
            b.enabled = HasSectCommand(n - 29) ? 1 : 0;
            break;
        case 34:
            b.enabled = battleKind == 26 ? 1 : 0;
            break;
        default:
            break;
        }
    }
    const bool siege = fighters[0].siegeRole == 1 || fighters[0].siegeRole == 2;
    switch (battleKind) {
    case 5:
        if (siege) Disable(*this, {{2, 2}, {4, 9}, {11, 13}, {15, 21}, {27, 27}});
        break;
    case 6:
        if (map == 64) Disable(*this, {{1, 1}, {4, 5}, {18, 19}});
        break;
    case 11:
        Disable(*this, {{5, 5}, {7, 8}, {10, 13}, {15, 21}, {27, 27}});
        break;
    case 12:
        if (map == 2807) Disable(*this, {{4, 6}, {9, 10}});
        break;
    case 13:
        Disable(*this, {{5, 5}, {7, 8}, {10, 13}, {15, 21}, {27, 27}});
        if (war < 9601 || war > 9605) {
            // This must follow the Disable above, whose range 10..13 has just switched button 10
            // off.
            buttons[10].enabled = 1;
            Disable(*this, {{4, 4}, {6, 6}, {22, 26}, {28, 28}});
        }
        break;
    case 14:
        if (war == 211400 && !h.warPanelFlag()) Disable(*this, {{2, 13}, {15, 21}, {27, 27}});
        break;
    case 15:
        for (int32_t n = 2; n <= 4; ++n)
            buttons[static_cast<size_t>(n)].label = BattleCommandText(33 + n).substr(0, LabelBytes);
        Disable(*this, {{5, 9}, {11, 13}, {15, 21}, {27, 27}});
        break;
    case 25:
        Disable(*this, {{4, 6}});
        break;
    case 32:
        if (map == 2807) Disable(*this, {{4, 5}, {18, 19}});
        break;
    default:
        break;
    }
    LoadButtonLayout();
}

void TKesh_Fight::LoadButtonLayout() {
    const std::filesystem::path root = DataRoot();
    // Without a data folder there is nothing to read, and nothing may be written beside the program.
    if (root.empty()) return;
    const int32_t ownId = BattleOwnCharacterId();
    ButtonPositions p{};
    // Starting from the current positions lets a file with fewer records leave the remaining
    // buttons where they stand.
    for (size_t r = 0; r < p.size(); ++r) p[r] = {buttons[r].x, buttons[r].y};

    const std::string ownName = OwnLayoutName(ownId);
    const bool ownExists = platform::FileExists(root, ownName);
    std::optional<std::filesystem::path> first = platform::ResolveExisting(root, ownExists ? ownName : "FightDat\\Button.dat");
    std::string bytes;
    if (first && ReadLayoutHead(*first, bytes)) {
        if (ReadButtonLayout(bytes, true, ownId, p) != LayoutRead::Error) ApplyButtonDefaults(p, ownId);
    }
    // The x of record 0 serves as the owner's id, not as a coordinate. When it is not the own id,
    // for example because the file read belongs to another character, the shared layout takes
    // over.
    if (p[0].first != ownId) {
        if (auto shared = platform::ResolveExisting(root, "FightDat\\BtDefine.dat")) {
            bytes.clear();
            if (!ReadLayoutHead(*shared, bytes) || ReadButtonLayout(bytes, false, ownId, p) == LayoutRead::Error) {
                platform::ShowMessageBox("BtDefine.dat Error", "", platform::MessageButtons::Ok);
            } else {
                ApplyButtonDefaults(p, 0);
                if (p[34].first == 0) p[34] = {700, 370};
                // A missing x spreads buttons 30..33 over 50, 94, 138 and 182.
                for (int32_t k = 0; k < 4; ++k)
                    if (p[static_cast<size_t>(30 + k)].first == 0) p[static_cast<size_t>(30 + k)] = {50 + 44 * k, 15};
            }
        }
    }
    for (size_t r = 0; r < p.size(); ++r) std::tie(buttons[r].x, buttons[r].y) = p[r];
    // Saving reads the buttons, so it must come after they were filled from p.
    if (!ownExists) SaveButtonLayout();
}

void TKesh_Fight::SaveButtonLayout() {
    const std::filesystem::path root = DataRoot();
    if (root.empty()) return;
    std::string out;
    out.reserve(ButtonCount * RecordBytes);
    for (size_t r = 0; r < buttons.size(); ++r) {
        // Record 0 carries fighter 0's id instead of its x; the loader accepts the file as the own
        // one only if this equals the role's id.
        PutI32(out, r == 0 ? fighters[0].id : buttons[r].x);
        PutI32(out, buttons[r].y);
    }
    if (!platform::MakeFolders(root, "prlfile")) return;
    // The file is replaced whole or not at all: a failed write keeps the layout the player had.
    if (auto path = platform::ResolveForWrite(root, OwnLayoutName(BattleOwnCharacterId())))
        platform::WriteWholeFile(*path, out);
}

// Skills are judged by their hundreds: 1534 is in group 15, barred for sect 12 and allowed for
// sect 15. Sect 19 is stricter than the others, as every group but its own is barred, listed or
// not.
bool TKesh_Fight::IsSkillBarredInSectDuel(int32_t skill, int32_t sect) const {
    if (battleKind != 10) return false;
    const int32_t g = skill / 100;
    const auto in = [g](std::initializer_list<int32_t> list) { return std::find(list.begin(), list.end(), g) != list.end(); };
    switch (sect) {
    case 12: return in({10, 11, 15, 19, 23, 25, 26, 32, 33, 36});
    case 15: return in({10, 11, 12, 19, 23, 25, 26, 32, 33, 36});
    case 19: return g != 19;
    case 26: return in({10, 11, 12, 15, 19, 23, 25, 32, 33, 36});
    case 32: return in({10, 11, 12, 15, 19, 23, 25, 26, 33, 36});
    default: return false;
    }
}

void TKesh_Fight::AssignSkillsToCommands() {
    CommandButtonHooks& h = TheCommandButtonHooks();
    // Only the counts are reset; old entries stay in memory, so readers must go by the count. Each
    // selected skill is then placed by its slot, its weapon need and the ultimate rule.
    for (int32_t n = FirstButton; n <= LastButton; ++n) buttons[static_cast<size_t>(n)].skillCount = 0;
    static constexpr std::array<int32_t, 15> SlotCommand{3, 3, 3, 3, 3, 17, 19, 18, 5, 6, 16, 3, 0, 0, 4};
    // The weapon category each weapon-style slot 0..4 needs, and the special weapon that fits slots 11, 0..4.
    static constexpr std::array<int32_t, 5> StyleCategory{11, 14, 12, 15, 13};
    const auto [weapon, weaponValue] = BattleWeaponInHand();
    (void)weaponValue;
    const int32_t w = WeaponClass(weapon);
    const int32_t sect = BattleOwnSect();
    const bool bare = w == 0 || w == 18 || weapon == 15901;
    const bool special = weapon >= 15901 && weapon <= 15906;
    // Maps item 15901 to slot 11 and items 15902..15906 to slots 0..4, so item 15904 gives slot 2.
    const int32_t specialSlot = !special ? -1 : weapon == 15901 ? 11 : weapon - 15902;

    for (int32_t s = 0; s < 15; ++s) {
        const int32_t k = BattleSelectedSkill(s);
        if (k == 0) continue;
        h.ensureSkillData(k * 100 + 1);
        int32_t c = SlotCommand[static_cast<size_t>(s)];
        if (c == 0) continue;
        // These slots are listed whatever the weapon; the others must earn their place through one
        // of the tests below.
        bool add = s == 5 || s == 7 || s == 8 || s == 9 || s == 10 || s == 14;
        if (s <= 4) {
            const bool categoryFits = w == StyleCategory[static_cast<size_t>(s)];
            // A special item of category 15 fits slot 3 only if it is 15905.
            add = add || (s == 3 ? categoryFits && (!special || weapon == 15905) : categoryFits);
        }
        if (specialSlot == s) add = true;
        // A fitting ultimate leaves its slot's command for button 27. One that does not fit keeps
        // the slot's command and the slot's weapon test.
        if (IsUltimate(k) && UltimateFitsWeapon(k, w, weapon)) {
            c = 27;
            add = true;
        }
        if ((s == 6 || s == 11) && bare) add = true;
        if (!add) continue;
        TableStructure& b = buttons[static_cast<size_t>(c)];
        // --- entries are numbered from 1 ---
        // The menu's item i, the chosen sub-choice and the current entry (the count) all read entry i;
        // entry 0 stays unused, so a list holds at most 16 skills and room for the hero entry past them.
        const auto first = b.skills.begin() + 1;
        // The same skill selected in two slots that lead to one button is listed once.
        const bool listed = std::any_of(first, first + b.skillCount, [k](const WugonRd& e) { return e.skill == k; });
        if (!listed && !IsSkillBarredInSectDuel(k, sect) && b.skillCount + 1u < SkillListSize) {
            ++b.skillCount;
            b.skills[b.skillCount] = WugonRd{{}, k, static_cast<uint16_t>(BattleSkillLevel(k))};
        }
        // --- end of the entries numbered from 1 ---
        if (c == 17) b.skillCount = 7;
    }
    // No skills are listed here; the count opens the second choice and lets ChooseSubCommand
    // accept choices 1..9.
    buttons[21].skillCount = 10;
    commandsChanged = true;
    if ((battleKind == 11 || battleKind == 13) && setup.typeByte != 6) {
        // The own fighter's hero offers its skill on every command.
        const HeroRecord* heroRecord = HeroTable::Find(battleKind, fighters[0].heroIndex);
        if (const int32_t hero = heroRecord ? heroRecord->skill : 0; hero != 0)
            for (int32_t n = FirstButton; n <= LastButton; ++n) {
                TableStructure& b = buttons[static_cast<size_t>(n)];
                // The hero's skill goes one past the counted skills and the count is not raised:
                // with three skills it lands in entry 4. A list of 16 has no room and goes
                // without.
                if (b.skillCount + 1u < SkillListSize) b.skills[b.skillCount + 1u] = WugonRd{{}, hero, 100};
            }
    }
    // Runs after the lists are filled, because the replayed command takes its skill from them.
    if (reselectSpecial) ReselectSpecialAttack();
    if (reselectUltimate) ReselectUltimate();
}

namespace {
void Reselect(TKesh_Fight& f, uint8_t command) {
    // The old marking is cleared while no command is selected, and the new command is set before
    // ExecuteCommand, which reads selectedCommand.
    f.selectedCommand = 0;
    ClearRangeMarking(f);
    f.selectedCommand = command;
    f.lastCommand = command;
    // Carried out as a selection, not as the player's own choice.
    f.ExecuteCommand(false);
}
}  // namespace

void TKesh_Fight::ReselectSpecialAttack() {
    Reselect(*this, 3);
    reselectSpecial = false;
}

void TKesh_Fight::ReselectUltimate() {
    Reselect(*this, 27);
    reselectUltimate = false;
}

int32_t BattleOwnCharacterId() {
    const auto* role = find<Tzor_Role>();
    return role ? role->id : 0;
}

int32_t BattleOwnSect() {
    const auto* role = find<Tzor_Role>();
    return role ? static_cast<int32_t>(role->GetSect()) : 0;
}

int32_t BattleSelectedSkill(int32_t slot) {
    const auto* role = find<Tzor_Role>();
    // Slot s is read from attribute 85 + s, so slots 0..14 cover codes 85..99.
    return role && slot >= 0 && slot < 15 ? static_cast<int32_t>(role->Attr(SelectedSkillCode + slot)) : 0;
}

int32_t BattleSkillLevel(int32_t skill) {
    const auto* role = find<Tzor_Role>();
    // The range test keeps the cast from wrapping: 65537 would otherwise ask for skill 1.
    return role && skill > 0 && skill <= 0xFFFF ? static_cast<int32_t>(role->GetSkillLevel(static_cast<uint16_t>(skill))) : 0;
}

bool BattleKnowsSkill(int32_t skill) {
    const auto* role = find<Tzor_Role>();
    return role && skill != 0 &&
           std::any_of(role->skills.begin(), role->skills.end(), [skill](const SkillSlot& s) { return s.skill == skill; });
}

std::pair<int32_t, int32_t> BattleWeaponInHand() {
    auto* role = find<Tzor_Role>();
    if (!role) return {0, 0};
    const EquipmentSlot& e = role->Equipment(WeaponSlot);
    return {e.item, e.value};
}

int32_t BattleWeaponKind(int32_t item) {
    const auto* items = find<Tzor_ItemTable>();
    return items && item >= 0 && item <= 0xFFFF ? static_cast<int32_t>(items->KindOf(static_cast<uint16_t>(item))) : 0;
}
