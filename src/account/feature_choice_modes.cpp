// The modes of the feature choice lists, one row each: frame, title, appearance, how the lines are built
// from the caller's data, the fixed tables or the role's records, and how the window is shown. What a
// click does is the handler the list window's feature confirmations install for the mode.
#include "account/feature_choice_common.h"
#include "account/feature_choice_list.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "account/dask_form.h"
#include "account/feature_choice_items.h"
#include "account/feature_confirm.h"
#include "account/list_actions.h"
#include "account/list_fills.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "martial/quen_kf_unit.h"
#include "platform/codepage.h"
#include "player/guardians.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/map_names.h"

namespace {

// Colours are 16-bit values with 5 bits red, 6 green and 5 blue: 31 fills the blue bits, 0xF800
// the red ones, and 2113 (0x0841) leaves one step of red, two of green and one of blue.
constexpr uint16_t TitleBlue = 31, NearBlack = 2113, HeaderRed = 0xF800;
constexpr int32_t WeaponSlot = 6;
constexpr int32_t TrueMartialTipX = 333, TrueMartialTipY = 320;

struct FrameBox {
    int16_t left, top, width, height;
    const char* picture;
};
enum Frame { A, B, C, D, E, F };
// Indexed by Frame, so the rows must keep the order of the enum: A is the first row, a 353 by 217
// window at (280, 150).
constexpr FrameBox Frames[] = {
    {280, 150, 353, 217, "amuse21"}, {285, 85, 295, 326, "cwugon2"}, {290, 115, 274, 184, "cwugon1"},
    {280, 120, 290, 340, "child02"}, {282, 100, 464, 325, "maze"},    {150, 50, 570, 449, "lote06"},
};

std::string Gbk(std::string_view utf8) { return platform::Utf8ToGbk(utf8); }

// Gives an empty name when the item table is not made. The fills still add the line then, so line
// numbers keep their meaning.
std::string ItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

Tzor_Role* Role() { return find<Tzor_Role>(); }

// Closes an open list first (its question answered Cancel), then places and resets the window.
void SetFrame(TDask_Form& list, Frame frame, const std::string& title, uint8_t lineLeft, bool bigTitle = false) {
    // Has to stay ahead of every change below, so that a pending question is settled while the
    // window still holds the lines it was asked about.
    list.CloseForRefill();
    const FrameBox& f = Frames[frame];
    list.SetBounds(f.left, f.top, f.width, f.height);
    list.backgroundName = f.picture;
    list.title = title;
    list.titleColor = TitleBlue;
    list.lineColor = NearBlack;
    list.subtitleColor = HeaderRed;
    list.lineMargin = lineLeft;
    list.largeTitle = bigTitle;
    // What the window's reset leaves as the last mode set it.
    list.titleX = list.subtitleX = list.thirdX = 0;
    list.thirdColor = 0;
    // Modes that lock lines or keep exchange data set these after SetFrame. Without the reset,
    // lines locked by the treasure list would stay locked in the next list.
    list.lineDisable = false;
    list.disabledLines.fill(0);
    list.exchangeData.clear();
}

void Header(TDask_Form& list, const std::string& text, uint8_t left) {
    list.subtitle = text;
    list.subtitleX = left;
}

using fchoice::AddValued;
using fchoice::ParseDecimal;

uint8_t Byte(std::string_view data, size_t at) { return static_cast<uint8_t>(data[at]); }
// Low byte first: the bytes 0x34, 0x12 give 0x1234. Neither reader checks the length, so the
// caller must make sure that at + 1 lies inside the data.
uint16_t Word(std::string_view data, size_t at) {
    return static_cast<uint16_t>(Byte(data, at) | Byte(data, at + 1) << 8);
}

// Only the memory-point list passes its data on; the other modes install the handler with an empty
// view.
void Install(TDask_Form& list, int32_t mode, std::string_view data = {}) {
    InstallFeatureConfirmHandler(list, mode, data);
}

// ---- modes from the caller's data and fixed tables ----

bool ShowTreasureCounts(TDask_Form& list, std::string_view data) {
    static const char* const labels[5] = {"1.任督丹              ", "2.生日祝福            ",
                                          "3.属性提升            ", "4.气血涌现            ",
                                          "5.浴火重生            "};
    // Five pairs of used and total need ten bytes. Shorter data returns before SetFrame, so an
    // open list is neither closed nor changed.
    if (data.size() < 10) return false;
    SetFrame(list, A, Gbk("宝藏      剩余次数/总数"), 50);
    list.lineDisable = true;
    Install(list, 1);
    for (size_t k = 0; k < 5; ++k) {
        const uint8_t a = Byte(data, 2 * k), b = Byte(data, 2 * k + 1);
        list.AddLine(Gbk(labels[k]) + std::to_string(a) + "/" + std::to_string(b));
        // A treasure is locked once its count reaches the total: 3/3 locks the line, 2/3 leaves it
        // open. The sixth line has no limit and keeps the 0 that SetFrame wrote.
        list.disabledLines[k] = a >= b ? 1 : 0;
    }
    list.AddLine(Gbk("6.随机财富           不 限"));
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

bool ShowPracticeDummies(TDask_Form& list, std::string_view data) {
    static const char* const grades[6] = {"一", "二", "三", "四", "五", "六"};
    static const char* const fits[6] = {"适合实战10万玩家",  "适合实战500万玩家", "适合实战1千万玩家",
                                        "适合实战5千万玩家", "适合实战1亿玩家",   "适合实战1亿5千万玩家"};
    SetFrame(list, A, Gbk("请选择练功木偶"), 30);
    // The caller's number is kept on the window and is not shown in any line.
    list.userValue1 = ParseDecimal(data);
    Install(list, 2);
    for (int n = 0; n < 6; ++n)
        list.AddLine(Gbk(grades[n]) + Gbk("级") + Gbk("练功木偶") + "  (" + Gbk(fits[n]) + ")");
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

bool ShowPrizes(TDask_Form& list, std::string_view) {
    // The order of this table is the order of the lines, so moving an entry changes which prize a
    // line number means.
    static const uint16_t prizes[10] = {11176, 14091, 12177, 13101, 18116, 15115, 27173, 25082, 20085, 22093};
    SetFrame(list, B, Gbk("请选择要兑换的奖品"), 30);
    Install(list, 3);
    for (uint16_t item : prizes) list.AddLine(ItemName(item));
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

bool ShowRewardPair(TDask_Form& list, int32_t mode, std::string_view data) {
    SetFrame(list, C, Gbk("请选择要兑换的奖品"), 30);
    // Modes 4 and 26 share the two prizes, but only mode 4 brings a number in its data.
    if (mode == 4) {
        list.userValue1 = ParseDecimal(data);
    }
    Install(list, mode);
    for (uint16_t item : {58591, 58592}) list.AddLine(ItemName(item));
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

bool ShowWeaponCategories(TDask_Form& list, std::string_view) {
    static const char* const categories[6] = {"制作『爪』类武器", "制作『刀』类武器", "制作『枪』类武器",
                                              "制作『剑』类武器", "制作『鞭』类武器", "制作『棍』类武器"};
    SetFrame(list, A, Gbk("请选择武器类别"), 50);
    Install(list, 5);
    for (int n = 0; n < 6; ++n) list.AddLine(std::to_string(n + 1) + "." + Gbk(categories[n]));
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

bool ShowMovementSkill(TDask_Form& list, std::string_view data) {
    SetFrame(list, C, Gbk("凌波微步"), 30, true);
    Install(list, 8);
    for (const char* line : {"加速行走", "记忆此地", "选择欲前往的记忆点"}) list.AddLine(Gbk(line));
    // The memory-point records travel on to the kind-2 and kind-3 lists.
    list.lineStrings.assign(1, std::string(data));
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

// The scene name of a memory point: the wild-area table first, then the map names.
std::string MemorySceneName(uint16_t scene) {
    static const std::pair<uint16_t, const char*> wild[] = {
        {1000, "野外1"}, {2000, "野外2"}, {3000, "野外3"}, {4000, "野外4"}, {5000, "京城外"},
        {6000, "西域"},  {7000, "野外7"}, {8000, "扬州外"}, {9000, "大漠"},  {9151, "东北"},
        {9350, "西伯利亚"}, {9351, "云南"}, {9352, "新疆"}};
    // Only exact scene numbers match: 1000 is in the table, 1001 goes on to the map names.
    for (const auto& [number, name] : wild)
        if (number == scene) return Gbk(name);
    return GetMapName(scene);
}

bool ShowMemoryPoints(TDask_Form& list, std::string_view data) {
    if (data.empty()) return false;
    // The first byte is the kind: 2 stores the present place, 3 travels to a stored one. Another
    // kind still lists the points, under an empty title.
    const uint8_t kind = Byte(data, 0);
    SetFrame(list, B, kind == 2 ? Gbk("记忆此地") : kind == 3 ? Gbk("前往此记忆点") : std::string(), 30, true);
    Install(list, 9, data);
    constexpr size_t RecordBytes = 6;
    int32_t n = 0;
    // Records of scene, x and y, two bytes each, follow the kind byte. Data of 13 bytes holds two,
    // at 1 and 7; a rest shorter than six bytes is ignored.
    for (size_t at = 1; at + RecordBytes <= data.size(); at += RecordBytes) {
        const uint16_t scene = Word(data, at), x = Word(data, at + 2), y = Word(data, at + 4);
        const std::string name = MemorySceneName(scene);
        // Empty points are counted too, so the number shown is the point's position in the data.
        const std::string number = std::to_string(++n) + ".";
        if (name.empty()) {
            // Value 0 marks a point without a record; a named point carries its scene number
            // instead.
            AddValued(list, number + Gbk("无纪录"), {}, 0);
        } else {
            AddValued(list, PadRight(number + name, 14) + PadRight("X:" + std::to_string(x), 8) +
                                PadRight("Y:" + std::to_string(y), 8),
                      {}, scene);
        }
    }
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

bool ShowPetMerchant(TDask_Form& list, std::string_view data) {
    static const char* const services[6] = {"１.购买Ｑ宝", "２.医疗Ｑ宝", "３.寄养Ｑ宝",
                                            "４.提领Ｑ宝", "５.购买Ｑ宝用品", "６.Ｑ宝休息"};
    // The text is the uses left, then optionally '@' and a second number. "12@5" shows 12 and
    // keeps 5 in userValue1; "12" alone shows 12 and keeps -1, because substr with npos takes the
    // whole text.
    const size_t at = data.find('@');
    const std::string_view uses = data.substr(0, at);
    SetFrame(list, B, Gbk("Ｑ宝商人呼叫卷"), 30);
    Header(list, Gbk("剩余使用次数:") + std::to_string(ParseDecimal(uses)), 146);
    list.subtitleY = 50;
    list.userValue1 = at == std::string_view::npos ? -1 : ParseDecimal(data.substr(at + 1));
    Install(list, 11);
    for (const char* s : services) list.AddLine(Gbk(s));
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

bool ShowRename(TDask_Form& list, std::string_view) {
    SetFrame(list, C, Gbk("更改外号及名称"), 20, true);
    Install(list, 12);
    list.AddLine(Gbk("1.更改外号"));
    list.AddLine(Gbk("2.更改名称(需扣除游戏点数100点)"));
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

bool ShowExchange(TDask_Form& list, std::string_view data) {
    SetFrame(list, E, Gbk("虚拟物品兑换"), 50);
    Header(list, Gbk("物品名称             所需点数       剩余数量"), 54);
    list.userValue1 = -1;
    InstallItemChoiceHandler(list, 13);
    // Must come after SetFrame, which empties exchangeData.
    list.exchangeData = std::string(data);
    list.ShowList(TDask_Form::ScrollMode);
    // The first tab is chosen the way a click on it is.
    list.page = 2;
    list.chosenTab = 1;
    // Runs last, after the window is shown and the page and tab are set, and so fills the tab on a
    // window that is already open.
    ShowExchangeTab(list, 1);
    return true;
}

bool ShowGangMembers(TDask_Form& list, std::string_view data) {
    SetFrame(list, F, Gbk("请选取所要「开除」的帮众"), 30, true);
    // These colours replace the ones SetFrame has just set, so the block can't move above that
    // call.
    list.titleColor = NearBlack;
    list.titleY = 24;
    list.subtitleY = 55;
    list.lineColor = TitleBlue;
    // The list stays open after a click, so another member can be chosen without asking for the
    // list again.
    list.closeOnClick = false;
    Install(list, 14);
    // Each record is a rank byte, a length byte and the name. A name of 4 bytes makes a record of
    // 6, so the next one starts at 6. An empty name still moves on by 2, so the loop always ends.
    for (size_t at = 0; at + 2 <= data.size();) {
        const uint8_t rank = Byte(data, at), length = Byte(data, at + 1);
        if (at + 2 + length > data.size()) break;  // a record cut short is not shown
        const std::string name(data.substr(at + 2, length));
        // The bare name is kept beside the line, since the line itself also carries the rank text.
        AddValued(list, Gbk("第") + std::to_string(rank) + Gbk("位阶") + "  " + name, name, 0);
        at += 2 + length;
    }
    list.ShowList(TDask_Form::ScrollMode);
    return true;
}

bool ShowRebirthTreasure(TDask_Form& list, std::string_view data) {
    // Two pairs of used and total, checked before the window is touched. Unlike the five-treasure
    // list, this one locks no line when a count is used up.
    if (data.size() < 4) return false;
    SetFrame(list, A, Gbk("宝藏      使用次数/总数"), 50);
    Install(list, 15);
    const char* const labels[2] = {"1.人物三转            ", "2.属性提升            "};
    for (size_t k = 0; k < 2; ++k)
        list.AddLine(Gbk(labels[k]) + std::to_string(Byte(data, 2 * k)) + "/" + std::to_string(Byte(data, 2 * k + 1)));
    list.AddLine(Gbk("3.随机财富           不 限"));
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

bool ShowPokePrizes(TDask_Form& list, std::string_view data) {
    SetFrame(list, A, Gbk("青岚戳戳乐"), 20, true);
    Header(list, Gbk("请选择「戳戳乐」的「头奖」物品"), 50);
    Install(list, 16);
    int32_t n = 0;
    // Four bytes a prize: the item number, then the points for one cell. An incomplete last record
    // is left out.
    for (size_t at = 0; at + 4 <= data.size(); at += 4) {
        const uint16_t item = Word(data, at), points = Word(data, at + 2);
        const std::string name = ItemName(item);
        // The line carries the item number as its value and the plain name as its string, so
        // neither has to be cut out of the text again.
        AddValued(list,
                  std::to_string(++n) + "." + name + " (" + Gbk("「每格」所需点数:") + std::to_string(points) +
                      Gbk("点") + ")",
                  name, item);
    }
    list.ShowList(TDask_Form::ScrollMode);
    return true;
}

bool ShowIslands(TDask_Form& list, std::string_view data) {
    SetFrame(list, C, Gbk("请选择欲前往岛屿"), 30, true);
    Install(list, 17);
    for (const char* island : {"神龙岛", "侠客岛", "冰火岛", "桃花岛"}) list.AddLine(Gbk(island));
    list.lineStrings.assign(1, std::string(data));
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

// Modes 19 and 46 differ only in title and heading. No click handler is installed here, as the
// list is only for reading.
bool ShowUsageRecords(TDask_Form& list, int32_t mode, std::string_view data) {
    if (mode == 19) {
        SetFrame(list, A, Gbk("特殊物品使用纪录"), 20, true);
        Header(list, Gbk("物品名               已用/可用"), 50);
    } else {
        SetFrame(list, A, Gbk("特殊物品领取纪录"), 20, true);
        Header(list, Gbk("物品名              已领取/可领取"), 50);
    }
    for (size_t at = 0; at + 4 <= data.size(); at += 4) {
        const uint8_t used = Byte(data, at + 2), allowed = Byte(data, at + 3);
        // An allowance of 0 is shown as "N": 3 used gives "3/N", while 3 used of 5 gives "3/5".
        list.AddLine("  " + PadRight(ItemName(Word(data, at)), 26) + std::to_string(used) + "/" +
                     (allowed == 0 ? std::string("N") : std::to_string(allowed)));
    }
    list.ShowList(TDask_Form::ScrollMode);
    return true;
}

bool ShowTeamMembers(TDask_Form& list, std::string_view data) {
    SetFrame(list, B, Gbk("队伍成员"), 30, true);
    // Names come in fields of 16 bytes, taken whole. The last field may be shorter, because substr
    // stops at the end of the data.
    for (size_t at = 0; at < data.size(); at += 16) list.AddLine(std::string(data.substr(at, 16)));
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

// ---- modes from the role's records ----

uint16_t EquippedWeaponValue() {
    // Reads the slot's value, not its item number: this value is the key by which the weapon
    // records below are matched.
    Tzor_Role* role = Role();
    return role ? role->Equipment(WeaponSlot).value : 0;
}

// Line 1..11 of an attribute kind (1..4, 11..17), 0 for any other.
int32_t AttributeLine(uint8_t kind) {
    if (kind >= 1 && kind <= 4) return kind;
    if (kind >= 11 && kind <= 17) return kind - 6;
    return 0;
}

const char* AttributeShortName(uint8_t kind) {
    static const char* const names[] = {"视", "隐", "召", "唤", "爆", "回", "吸", "补", "攻", "防", "反"};
    const int32_t line = AttributeLine(kind);
    return line ? names[line - 1] : "";
}

bool ShowWeaponAttributes(TDask_Form& list, std::string_view data) {
    static const char* const texts[11] = {"视(战斗中才有效)", "隐(战斗中才有效)", "召(战斗中才有效)",
                                          "唤(战斗中才有效)", "爆(需指定武功)",   "回(战斗与非战斗皆有效)",
                                          "吸(非战斗中无效)", "补(非战斗中无效)", "攻(战斗中才有效)",
                                          "防(战斗中才有效)", "反(战斗中才有效)"};
    SetFrame(list, D, Gbk("请设定武器属性"), 50);
    list.userValue1 = ParseDecimal(data);
    Install(list, 6);
    // The texts are collected first, because the weapon's raised levels are appended to them
    // before any line goes to the window.
    std::array<std::string, 11> lines;
    // One-digit numbers get a leading space, so that the texts after them line up with those of 10
    // and 11.
    for (int n = 1; n <= 11; ++n) lines[n - 1] = (n < 10 ? " " : "") + std::to_string(n) + "." + Gbk(texts[n - 1]);
    const uint16_t weapon = EquippedWeaponValue();
    for (int32_t entry = 1; entry <= 4; ++entry) {
        const auto e = RaisedAttributeWeapon(entry);
        // The first entry whose key equals the equipped weapon's value is used, and the search
        // stops there. Without a match the eleven lines show no levels.
        if (!e || e->key != weapon) continue;
        for (size_t pair = 0; pair < 2; ++pair)
            if (const int32_t line = AttributeLine(e->kinds[pair]))
                lines[line - 1] += "  +" + std::to_string(e->levels[pair]);
        break;
    }
    for (const auto& line : lines) list.AddLine(line);
    list.ShowList(TDask_Form::FixedMode);
    list.page = 1;  // the red and blue zones
    return true;
}

// The weapon class an ancient weapon's item number gives; 0 for any other item.
int32_t AncientWeaponClass(uint16_t item) {
    // Each class covers five item numbers in a row, starting at the one given: 11180 to 11184 are
    // class 1, and 11185 is in no range.
    static const std::array<std::pair<uint16_t, int32_t>, 6> firsts = {
        {{11180, 1}, {14095, 2}, {12181, 3}, {15119, 4}, {13105, 5}, {18120, 12}}};
    for (const auto& [first, cls] : firsts)
        if (item >= first && item <= first + 4) return cls;
    return 0;
}

std::optional<AncientWeaponEntry> EquippedAncientWeapon() { return FindOwnAncientWeapon(EquippedWeaponValue()); }

// The learnt martial arts of a weapon class, numbered from 1 (class 12 also takes art 2708); nothing
// without a class (no weapon record matched).
void AddArtsOfClass(TDask_Form& list, std::optional<int32_t> cls) {
    const Tzor_Role* role = Role();
    const auto* kf = find<TQuen_KFManager>();
    // A missing role, a missing manager or an empty class leaves the list without lines; the
    // caller still shows the window.
    if (!role || !kf || !cls) return;
    int32_t k = 0;
    for (const SkillSlot& s : role->skills) {
        if (s.skill < 1 || s.skill > 9999) continue;
        const int32_t at = kf->FindSkillAttr(s.skill);
        if (at < 0 || static_cast<size_t>(at) >= SkillAttrs.size()) continue;  // unknown arts are skipped
        const bool matches = SkillAttrs[static_cast<size_t>(at)].ArtClass == *cls || (*cls == 12 && s.skill == 2708);
        if (!matches) continue;
        // The number in front counts only the arts that matched, so it is no index into the role's
        // skills. The art's own number travels as the line's value.
        AddValued(list, std::to_string(++k) + "." + kf->GetSkillName(s.skill), {}, s.skill);
    }
}

bool ShowBurstArts(TDask_Form& list, int32_t mode, std::string_view data) {
    SetFrame(list, D, Gbk("请设定『爆』搭配的武功"), 50);
    if (mode == 7) Header(list, Gbk("  投第10点后将无法更换属性武功！"), 0);
    list.userValue1 = ParseDecimal(data);
    Install(list, mode);
    const uint16_t weapon = EquippedWeaponValue();
    std::optional<int32_t> cls;
    if (mode == 7) {
        // Only entries 1 and 2 are searched for the burst arts, while the attribute list goes
        // through all four.
        for (int32_t entry = 1; entry <= 2; ++entry) {
            const auto e = RaisedAttributeWeapon(entry);
            if (!e || e->key != weapon) continue;
            // Class code 1 stands for class 12 and the others are one too high: 2 gives 1 and 6
            // gives 5.
            cls = e->classCode == 1 ? 12 : e->classCode - 1;
            break;
        }
    } else if (const auto e = EquippedAncientWeapon()) {
        // Mode 23 finds the class by the ancient weapon's item number; with no such weapon
        // equipped cls stays empty and no art is listed.
        cls = AncientWeaponClass(e->weaponItem);
    }
    AddArtsOfClass(list, cls);
    list.ShowList(TDask_Form::ScrollMode);
    return true;
}

bool ShowForgettableAttributes(TDask_Form& list, std::string_view) {
    SetFrame(list, C, Gbk("请选择要遗忘的属性"), 30, true);
    Install(list, 24);
    if (const auto e = EquippedAncientWeapon()) {
        const std::pair<uint8_t, uint8_t> pairs[2] = {{e->code1, e->level1}, {e->code2, e->level2}};
        for (const auto& [kind, level] : pairs) {
            // Kind 0 is an empty place, so the list has two lines at most, and the first line may
            // be the weapon's second attribute. The kind is therefore kept as the line's value.
            if (kind == 0) continue;
            const std::string name = Gbk(AttributeShortName(kind));
            AddValued(list, Gbk("属性:") + name + "  " + Gbk(" 等级:") + std::to_string(level), name, kind);
        }
    }
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

// The tier-one and tier-three arrays use this order directly from 0; the tier-two entries count
// skills from 1 and subtract one.
const char* const LifeSkillNames[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                        "打铁", "铸剑", "农夫", "捕鱼", "厨师"};

std::string GroupName(uint8_t group) {
    if (group == 2) return Gbk("月");
    if (group == 3) return Gbk("星");
    // Every group other than 2 and 3 gets this name, 0 included.
    return Gbk("日");
}

// Value 2 is the level in the single-tier lists and the tier in the lists of all three.
void AddTierLevels(TDask_Form& list, const std::array<uint8_t, 11>& levels, const std::string& prefix, int32_t tier) {
    for (int32_t p = 0; p < 11; ++p) {
        // Level 0 means the skill is not learnt, so lines and skill numbers drift apart; the
        // skill's index p goes along as the first value.
        if (levels[static_cast<size_t>(p)] == 0) continue;
        const std::string name = Gbk(LifeSkillNames[p]);
        const uint8_t level = levels[static_cast<size_t>(p)];
        // With tier 0 the second value is the level, say 7; with tier 3 it is 3 and the level is
        // only in the text. The last value, the group, is 0 here.
        AddValued(list, prefix + name + Gbk(" 等级:") + std::to_string(level), name, p, tier ? tier : level, 0);
    }
}

void AddTierTwo(TDask_Form& list, const Tzor_Role& role, bool allTiers) {
    for (const LifeSkillEntry& e : role.lifeSkills) {
        // Entries outside 1 to 11 are skipped, which also keeps the name index below within the
        // table.
        if (e.skill < 1 || e.skill > 11) continue;
        const std::string name = Gbk(LifeSkillNames[e.skill - 1]);
        // In the single-tier list skills 5, 10 and 11 show no group. Four spaces take its place,
        // as wide as two brackets and one two-byte GBK character, so the names stay in one column.
        const bool ungrouped = e.skill == 5 || e.skill == 10 || e.skill == 11;
        std::string line = allTiers ? Gbk("二阶  (") + GroupName(e.group) + ")"
                                    : (ungrouped ? std::string("    ") : "(" + GroupName(e.group) + ")");
        line += name + Gbk(" 等级:") + std::to_string(e.level);
        // The first value is the skill number from 1, whereas AddTierLevels passes an index from
        // 0. In the list of all tiers the second value, here 2, tells which count applies.
        AddValued(list, line, name, e.skill, allTiers ? 2 : e.level, e.group);
    }
}

bool ShowLifeSkillTiers(TDask_Form& list, int32_t mode, std::string_view data) {
    SetFrame(list, D, Gbk("请选择技能"), 50);
    list.userValue1 = ParseDecimal(data);
    InstallItemChoiceHandler(list, mode);
    if (const Tzor_Role* role = Role()) {
        if (mode == 37) AddTierLevels(list, role->lifeSkillTier1, {}, 0);
        if (mode == 38) AddTierTwo(list, *role, false);
        if (mode == 39) AddTierLevels(list, role->lifeSkillTier3, {}, 0);
        // Modes 40 to 43 show all three tiers in one list, each line starting with its tier.
        // Without a role no lines are added and the list opens empty.
        if (mode >= 40) {
            AddTierLevels(list, role->lifeSkillTier1, Gbk("一阶  "), 1);
            AddTierTwo(list, *role, true);
            AddTierLevels(list, role->lifeSkillTier3, Gbk("三阶  "), 3);
        }
    }
    list.ShowList(TDask_Form::ScrollMode);
    return true;
}

bool ShowTrueMartial(TDask_Form& list, std::string_view) {
    static const std::pair<const char*, int32_t> effects[7] = {
        {"破甲霹雳式", 800}, {"玉锁金钟诀", 800}, {"掷象爆击篇", 650}, {"御风闪避经", 650},
        {"凌云反击式", 450}, {"玄修天勤篇", 500}, {"傲天属性诀", 250}};
    SetFrame(list, A, Gbk("真武系统"), 20, true);
    Header(list, Gbk("真武效果            现有值/最大值"), 50);
    // The explanation stands at (333, 320) on the screen, inside the frame's lower part.
    list.onHover = [&list](int32_t row) {
        list.third = ZhenwuEffectText(row);
        list.thirdColor = TitleBlue;
        // The position inside the window is the screen point less the window's corner: with frame
        // A at (280, 150) it is (53, 170). thirdX is a byte, so the text must start less than 256
        // to the right of the window's left edge.
        list.thirdX = static_cast<uint8_t>(TrueMartialTipX - list.left);
        list.thirdY = static_cast<uint16_t>(TrueMartialTipY - list.top);
    };
    const Tzor_Role* role = Role();
    for (size_t n = 0; n < 7; ++n) {
        // Without a role every effect shows 0 against its maximum. The index ties the table's
        // order to the order of the role's values.
        const int32_t value = role ? role->TrueMartialValues[n] : 0;
        list.AddLine("    " + PadRight(Gbk(effects[n].first), 20) + std::to_string(value) + "/" +
                     std::to_string(effects[n].second));
    }
    list.ShowList(TDask_Form::ScrollMode);
    return true;
}

using Fill = bool (*)(TDask_Form& list, int32_t mode, std::string_view data);

// Gives fills that don't need the mode the signature of Fill. The fill is a template argument, so
// each use is a plain function whose address fits the constant table.
template <bool (*F)(TDask_Form&, std::string_view)>
bool DataOnly(TDask_Form& list, int32_t, std::string_view data) {
    return F(list, data);
}

// Both ends belong to the range, and one fill may serve several modes, as 37 to 43 do. The ranges
// must not overlap, because the first row that matches is taken.
struct ModeRow {
    int32_t first, last;
    Fill fill;
};

// Modes 10, 18, 21, 22, 25, 27..29 and 32..36 are the list window's item fills (feature_choice_items.cpp).
constexpr ModeRow Modes[] = {
    {1, 1, DataOnly<ShowTreasureCounts>},
    {2, 2, DataOnly<ShowPracticeDummies>},
    {3, 3, DataOnly<ShowPrizes>},
    {4, 4, ShowRewardPair},
    {5, 5, DataOnly<ShowWeaponCategories>},
    {6, 6, DataOnly<ShowWeaponAttributes>},
    {7, 7, ShowBurstArts},
    {8, 8, DataOnly<ShowMovementSkill>},
    {9, 9, DataOnly<ShowMemoryPoints>},
    {11, 11, DataOnly<ShowPetMerchant>},
    {12, 12, DataOnly<ShowRename>},
    {13, 13, DataOnly<ShowExchange>},
    {14, 14, DataOnly<ShowGangMembers>},
    {15, 15, DataOnly<ShowRebirthTreasure>},
    {16, 16, DataOnly<ShowPokePrizes>},
    {17, 17, DataOnly<ShowIslands>},
    {19, 19, ShowUsageRecords},
    {20, 20, DataOnly<ShowTeamMembers>},
    {23, 23, ShowBurstArts},
    {24, 24, DataOnly<ShowForgettableAttributes>},
    {26, 26, ShowRewardPair},
    {37, 43, ShowLifeSkillTiers},
    {45, 45, DataOnly<ShowTrueMartial>},
    {46, 46, ShowUsageRecords},
};

}  // namespace

bool ShowFeatureChoiceMode(TDask_Form& list, int32_t mode, std::string_view data) {
    const auto* row = std::find_if(std::begin(Modes), std::end(Modes),
                                   [mode](const ModeRow& r) { return mode >= r.first && mode <= r.last; });
    // False means either that no row holds the mode or that the fill refused its data as too
    // short; ShowFeatureChoiceList passes the mode on to the item fills in both cases.
    return row != std::end(Modes) && row->fill(list, mode, data);
}

std::string DealCardText() {
    static const uint16_t cards[10] = {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37510, 37511};
    // The deck holds card numbers from 1 to 10, not card values. The first ten places get one of
    // each, so every card is dealt at least once; the other eight are drawn at random and may
    // repeat.
    std::array<int32_t, 18> deck{};
    for (int32_t n = 0; n < 18; ++n)
        deck[static_cast<size_t>(n)] = n < 10 ? n + 1 : static_cast<int32_t>(ClientRandom(10)) + 1;
    // Ten swaps of two random places mix the fixed part with the drawn one. Both places may be the
    // same, which changes nothing. The generator is seeded, so an added or dropped draw would
    // change the rest of the deal.
    for (int swap = 0; swap < 10; ++swap)
        std::swap(deck[ClientRandom(18)], deck[ClientRandom(18)]);
    std::string text = "s";
    for (int32_t number : deck) {
        // Numbers start at 1, the table at 0. Card 1 is 37269 (0x9195) and goes out as the bytes
        // 1, 0x95, 0x91, 1. With the leading "s" the text is 1 + 18 * 4 = 73 bytes long.
        const uint16_t card = cards[number - 1];
        text += '\x01';
        text += static_cast<char>(card & 0xFF);
        text += static_cast<char>(card >> 8);
        text += '\x01';
    }
    return text;
}
