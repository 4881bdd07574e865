/*
 * Answers small questions about the own role from its bag pages, attributes and fixed number
 * tables, and carries out a few actions such as using a practice potion or answering a card trade.
 * The role comes in as a parameter or through find, whose result is tested for null before it is
 * used. State that outlives a call sits in function-local statics handed out by reference, so
 * every caller reads and writes the same flags. Two flows depend on order: the frame step starts a
 * potion whose timer then holds off the next one, and battle values must be saved before they can
 * be restored.
 */
#include "player/role_lookups.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "player/attribute_weapon_tables.h"
#include "player/item_ranges.h"
#include "player/role_host.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

// A closed range: both ends are refused maps, and a single map is written with first equal to
// last.
struct RlMapRange {
    int32_t first, last;
};

// The maps on which no item may be used from the bag or the shortcut bar.
constexpr RlMapRange RlRefusedMaps[] = {
    {2, 2},         {65, 65},       {67, 69},       {74, 74},       {87, 87},       {96, 98},       {101, 108},
    {111, 112},     {117, 119},     {121, 121},     {123, 130},     {141, 162},     {1206, 1206},   {1253, 1273},
    {1326, 1326},   {1332, 1332},   {1344, 1346},   {1348, 1350},   {1362, 1367},   {1405, 1408},   {1504, 1504},
    {1512, 1512},   {1618, 1636},   {1802, 1802},   {1909, 1910},   {1921, 1925},   {2106, 2107},   {2110, 2111},
    {2206, 2206},   {2220, 2221},   {2223, 2244},   {2260, 2263},   {2403, 2403},   {2410, 2410},   {2417, 2446},
    {2450, 2450},   {2455, 2466},   {2481, 2493},   {2505, 2505},   {2508, 2508},   {2510, 2510},   {2701, 2701},
    {2836, 2838},   {2848, 2850},   {2871, 2874},   {2877, 2877},   {2886, 2886},   {3102, 3102},   {3207, 3214},
    {3324, 3324},   {3329, 3332},   {3347, 3356},   {3406, 3409},   {3504, 3505},   {3708, 3708},   {3812, 3812},
    {4103, 4103},   {4110, 4110},   {4115, 4116},   {4203, 4204},   {4301, 4301},   {4306, 4306},   {4309, 4309},
    {4385, 4385},   {4388, 4388},   {4392, 4395},   {4406, 4409},   {4505, 4505},   {4771, 4772},   {4801, 4801},
    {4805, 4829},   {4912, 4912},   {5102, 5102},   {5104, 5105},   {5202, 5206},   {5211, 5216},   {5305, 5306},
    {5401, 5405},   {6117, 6120},   {6305, 6310},   {6401, 6401},   {6452, 6452},   {6458, 6459},   {7110, 7110},
    {7113, 7116},   {7120, 7120},   {8144, 8166},   {8169, 8175},   {8194, 8203},   {9116, 9121},   {9140, 9141},
    {9855, 9856},   {10100, 10103}, {10110, 10111}, {10200, 10201}, {10203, 10230}, {10300, 10326}, {10330, 10332},
    {10400, 10404}, {10500, 10501}, {10508, 10514}, {10644, 10648}, {11000, 11020}, {11200, 11399}, {12000, 12200},
    {15935, 15949},
};

// Each list has 30 places, but the first two name only 15 items, so their other places are 0. A
// search for item 0 would therefore match, which is why IsShowItem turns 0 away first.
constexpr std::array<std::array<uint16_t, 30>, 3> RlShowItems = {{
    {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137},
    {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135},
    {12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133,
     14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847},
}};

// Returns false whatever the text, so that a check can post its notice and refuse in one return
// statement.
bool RlNotice(const std::string& text) {
    notices::Notice(text, 0);
    return false;
}

// Keeps a page's length within 0..Slots, so the loops built on it never index past the slot array,
// even when the stored length is negative or too large.
int32_t RlLength(const BagPage& p) { return std::clamp(p.length, 0, BagPage::Slots); }

// Shared body of the two potion uses. autoFlag and timer are references to the caller's own state:
// clearing the flag here is what ends the automatic use, and starting the timer is what holds off
// the next one.
void RlUsePotion(Tzor_Role& role, uint16_t potion, uint8_t& autoFlag, KTime& timer, uint32_t now,
                 const std::string& stopText, const std::string& startText) {
    OwnRoleHooks& h = TheOwnRoleHooks();
    // A lambda, not a stored result, because role.shortcuts has to be searched afresh after each
    // page turn.
    const auto onPage = [&role, potion] {
        return std::find_if(role.shortcuts.begin(), role.shortcuts.end(),
                            [potion](const ShortcutSlot& s) { return s.item == potion; });
    };
    const int32_t pages = h.shortcutPageCount ? std::max(h.shortcutPageCount(), 1) : 1;
    bool found = false;
    // The page shown is searched before any turn. With 3 pages there are passes 0 to 3, so four
    // searches, each failed one followed by a turn. Without a page-turn hook only the shown page
    // is searched.
    for (int32_t pass = 0; pass <= pages; ++pass) {
        if (onPage() != role.shortcuts.end()) {
            found = true;
            break;
        }
        if (!h.nextShortcutPage) break;
        h.nextShortcutPage();
    }
    if (!found) {
        autoFlag = 0;
        notices::Notice(stopText, 0);
    }
    // Searched once more on the page now shown; without an entry no request goes out and the timer
    // stays as it was.
    const auto entry = onPage();
    if (entry == role.shortcuts.end()) return;
    // The request's target field carries the entry's uses byte, as the server reads it for this use.
    Tzor_Role::Host().SendUseRequest(potion, entry->value, 0, 1, entry->uses);
    timer.Start(now, PracticePotionSeconds);
    notices::Notice(startText, 0);
    // Emptied last, because the request above still reads value and uses through entry. The index
    // counts from 0.
    role.ClearShortcutSlot(static_cast<int32_t>(entry - role.shortcuts.begin()));
}

}  // namespace

// ---- famous places ----

const std::array<std::string, FamousPlaceCount>& FamousPlaceNames() {
    // Built on the first call and kept for the life of the program, so the UTF-8 to GBK conversion
    // runs once and returned references stay valid.
    static const std::array<std::string, FamousPlaceCount> names = [] {
        static constexpr const char* Utf8[FamousPlaceCount] = {
            "比武场", "扬州码头", "西夏", "大理", "京城", "扬州", "破军", "贪狼", "天魁", "艮山", "巽风", "血刀洞",
            "马洞", "大理洞", "逍遥洞", "丐帮洞", "天禄洞", "梅庄洞", "扬州洞", "西夏镇", "大理镇", "京城小镇",
            "扬州小镇", "百花村", "雁阳村", "绿柳村", "剑芫村", "怀湘村", "天禄村", "梅村", "欣合村", "沁扬村",
            "青郎村", "少林", "武当", "峨嵋", "华山", "恒山", "终南山", "丐帮", "血刀", "星宿", "灵鹫", "大兴安岭",
            "莞香镇", "蝴蝶谷", "百花谷", "绝情谷", "黑龙潭", "青城派", "雪山派", "崆峒派", "黑木崖", "剑冢", "衡山",
            "五毒教", "嵩山", "高昌迷宫", "光明顶", "天鹰教", "摩天崖", "梅庄", "泰山", "药王庄", "外国市集",
            "苗族市集", "回族市集", "明教", "桃花岛", "大理段氏", "昆仑", "逍遥", "光明顶", "大燕城", "五毒城"};
        std::array<std::string, FamousPlaceCount> out;
        for (size_t i = 0; i < out.size(); ++i) out[i] = platform::Utf8ToGbk(Utf8[i]);
        return out;
    }();
    return names;
}

// The name must be GBK, since the bytes are compared as they are. The array index is raised by one
// to keep 0 free for no match: "扬州码头" at index 1 gives 2. A name listed twice gives its first
// place.
int32_t FindPlaceIndex(std::string_view name) {
    const auto& names = FamousPlaceNames();
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? 0 : static_cast<int32_t>(at - names.begin()) + 1;
}

// ---- using an item in the scene ----

bool IsItemRefusedMap(int32_t map) {
    return std::any_of(std::begin(RlRefusedMaps), std::end(RlRefusedMaps),
                       [map](const RlMapRange& r) { return map >= r.first && map <= r.last; });
}

bool IsEscortGoods(uint16_t item) {
    return InItemRanges({{47001, 47163}, {51019, 51054}, {51204, 51209}, {51283, 51320}}, item);
}

// The checks run in a fixed order and stop at the first refusal, so at most one of the notices
// below is posted. The bag walk comes last, after the checks that only look at single values.
bool UseItemInScene(const Tzor_Role& role, const ItemSceneFacts& facts) {
    if (IsItemRefusedMap(facts.map)) return RlNotice("此场景无法使用此物品"_gbk);
    // The callback may be left empty, hence the test before the call. It posts its own text, so
    // this branch adds none.
    if (facts.sceneNotice && facts.sceneNotice()) return false;
    if (role.IsCarryingEscortCargo()) return RlNotice("运镖时无法使用此物品"_gbk);
    if (role.carriageId != 0) return RlNotice("坐马车时无法使用此物品"_gbk);
    if (role.shipId > 0) return RlNotice("坐船时无法使用此物品"_gbk);
    if (facts.inGroup) {
        // A group's leader answers for its members: the battle and horse checks are not its to make.
        if (!facts.groupLeader) return RlNotice("队员无法使用此物品"_gbk);
    } else {
        if (facts.inBattle) return RlNotice("战斗中无法使用此物品"_gbk);
        if (facts.hasHorse) return RlNotice("带马时无法使用此物品"_gbk);
    }
    for (int32_t page = 1; page <= Tzor_Role::Pages; ++page) {
        const BagPage& p = role.Page(page);
        const int32_t length = RlLength(p);
        for (int32_t i = 0; i < length; ++i)
            if (IsEscortGoods(p.slots[static_cast<size_t>(i)].item)) return RlNotice("运镖时无法使用此物品"_gbk);
    }
    return true;
}

// ---- counting, using and sorting ----

bool BagSlotGoesAfter(uint16_t itemA, uint16_t itemB, uint8_t stateA) {
    // An empty b never draws a filled a behind it, and equal numbers stay put: (300, 200) gives
    // true, (300, 0) and (300, 300) give false unless a is in state 17.
    return itemA == 0 || stateA == 17 || (itemB != 0 && itemB < itemA);
}

// An exchange sort within each page. Whole slots are swapped, so value, uses and state travel with
// their item, and page length and counts stay the same. An item never changes page.
void SortBagPages(Tzor_Role& role) {
    for (int32_t page = 1; page <= 4; ++page) {
        BagPage& p = role.Page(page);
        const size_t length = static_cast<size_t>(RlLength(p));
        for (size_t i = 0; i < length; ++i)
            for (size_t j = i + 1; j < length; ++j)
                if (BagSlotGoesAfter(p.slots[i].item, p.slots[j].item, p.slots[i].state)) std::swap(p.slots[i], p.slots[j]);
    }
}

void EatFullMeal(Tzor_Role& role) {
    role.fullFlag = 1;
    role.StoreAttr(52, 100);
    role.StoreAttr(54, 100);
}

// ---- automatic practice potions ----

PracticePotionAuto& ThePracticePotionAuto() {
    static PracticePotionAuto flags;
    return flags;
}

OwnRoleHooks& TheOwnRoleHooks() {
    static OwnRoleHooks hooks;
    return hooks;
}

// Pairs the potion with its own flag and timer; pillTimers[1] belongs to this one and
// pillTimers[2] to the force potion. The automatic step tests the same pairs, so the pairing has
// to match in both places.
void UsePracticePotion(Tzor_Role& role, uint32_t now) {
    RlUsePotion(role, PracticePotion, ThePracticePotionAuto().practice, role.pillTimers[1], now, "停止,自动使用「练功丹」"_gbk,
                "「练功丹」药效开始"_gbk);
}

void UseForcePracticePotion(Tzor_Role& role, uint32_t now) {
    RlUsePotion(role, ForcePracticePotion, ThePracticePotionAuto().force, role.pillTimers[2], now,
                "停止,自动使用「内力练功丹」"_gbk, "「内力练功丹」药效开始"_gbk);
}

// Meant to be called every frame. A potion that is not found has its flag cleared by the use
// itself, so the stop notice does not come back on the next frame. Both end maps, 13000 and 13185,
// count as inside.
void StepAutomaticPracticePotions(Tzor_Role& role, int32_t ownMap, uint32_t now) {
    if (ownMap < 13000 || ownMap > 13185) return;
    const PracticePotionAuto& a = ThePracticePotionAuto();
    if (a.practice != 0 && role.pillTimers[1].running == 0) UsePracticePotion(role, now);
    if (a.force != 0 && role.pillTimers[2].running == 0) UseForcePracticePotion(role, now);
}

// ---- equipment ----

bool IsShowItem(uint16_t item) {
    if (item == 0) return false;
    return std::any_of(RlShowItems.begin(), RlShowItems.end(),
                       [item](const auto& list) { return std::find(list.begin(), list.end(), item) != list.end(); });
}

// Group 3 reads attribute 106; the odd code after it holds the proficiency, as the stats block
// stores them. No role, a level of 0 or less, and one too large for 32 bits all give 0.
int32_t BasicSkillLevel(int32_t group) {
    const auto* role = find<Tzor_Role>();
    if (!role || group < 0 || group >= 15) return 0;
    const int64_t level = role->Attr(100 + 2 * group);
    return level > 0 && level <= INT32_MAX ? static_cast<int32_t>(level) : 0;
}

bool IsSpecialEquipment(uint16_t item) {
    if (item == 0) return false;
    return IsShowItem(item) ||
           InItemRanges({{11023, 11023}, {11068, 11077}, {11111, 11120}, {12057, 12066}, {12102, 12111}, {13017, 13017},
                         {13024, 13033}, {13049, 13058}, {14019, 14028}, {14040, 14049}, {15020, 15029}, {15053, 15062},
                         {18013, 18022}, {18038, 18047}, {20028, 20029}, {20044, 20045}, {20048, 20048}, {20827, 20827},
                         {22028, 22029}, {22051, 22052}, {22056, 22056}, {23020, 23020}, {23033, 23033}, {24027, 24028},
                         {25026, 25027}, {25041, 25042}, {25046, 25046}, {26033, 26034}, {26059, 26060}, {26827, 26827},
                         {27078, 27079}, {27113, 27114}, {27124, 27125}},
                        item);
}

// Always 7 bytes. The text is built from a character list, not a C string, so the zero in the
// middle is kept. Sub-code 5, item byte 3 and id 0x01020304 give 05 00 03 04 03 02 01. The id is
// made unsigned first, so a negative one is sent as its plain bit pattern.
std::string ItemActionPayload(uint8_t subCode, uint8_t itemByte, int32_t characterId) {
    std::string out{static_cast<char>(subCode), '\0', static_cast<char>(itemByte)};
    const auto id = static_cast<uint32_t>(characterId);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((id >> shift) & 0xFF));
    return out;
}

uint8_t ItemActionByte(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return 0;
    const std::string& record = table->GetItemRecord(item);
    // The length is tested before the byte is read, so a record too short to hold it gives 0 as
    // well.
    return record.size() > itemrec::UsesMax ? static_cast<uint8_t>(record[itemrec::UsesMax]) : 0;
}

void RequestItemAction(int32_t characterId, uint8_t subCode, uint8_t itemByte) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameItemRequest(ItemActionPayload(subCode, itemByte, characterId));
}

// ---- life skills, ultimate points, money ----

uint16_t GetLifeSkillValue(const Tzor_Role& role, int32_t group, int32_t skill) {
    for (const LifeSkillEntry& e : role.lifeSkills)
        if (e.skill == skill && (group == 0 ? e.level != 0 : e.group == group)) return e.level;
    return 0;
}

int32_t FindLifeSkillEntry(const Tzor_Role& role, int32_t group, int32_t skill) {
    for (size_t i = 0; i < role.lifeSkills.size(); ++i) {
        const LifeSkillEntry& e = role.lifeSkills[i];
        if (e.skill == skill && (group == 0 || e.group == group)) return static_cast<int32_t>(i);
    }
    return NoLifeSkillEntry;
}

// Each point is read as a byte, so five of them come to at most 1275 and cannot overflow 16 bits.
uint16_t SumUltimateSkillPoints(const Tzor_Role& role) {
    uint16_t sum = 0;
    for (uint8_t p : role.stuntPoints) sum = static_cast<uint16_t>(sum + p);
    return sum;
}

int32_t UltimateSkillPointLimit(const Tzor_Role& role) { return role.thirdTurn != 0 ? 249 : 209; }

uint8_t& RoleMoneyLock() {
    static uint8_t lock = 0;
    return lock;
}

// Both parts are widened before the arithmetic: money 1,500,000,000 with a count of 2 gives
// 5,500,000,000, which 32 bits could not hold.
int64_t GetTotalMoney(const Tzor_Role& role, uint8_t overflowCount) {
    return static_cast<int64_t>(role.Money()) + static_cast<int64_t>(overflowCount) * MoneyOverflowUnit;
}

uint8_t& MoneyOverflowCount() {
    static uint8_t count = 0;
    return count;
}

// ---- battle values kept across a sect contest ----

SavedBattleValues& TheSavedBattleValues() {
    static SavedBattleValues saved;
    return saved;
}

// Values and codes share one index, so values[i] belongs to ContestKeptValueCodes[i]. A second
// save before a restore overwrites the first copies.
void SaveBattleValues(const Tzor_Role& role) {
    SavedBattleValues& s = TheSavedBattleValues();
    for (size_t i = 0; i < ContestKeptValueCodes.size(); ++i) s.values[i] = role.Attr(ContestKeptValueCodes[i]);
    s.saved = true;
}

void RestoreBattleValues(Tzor_Role& role) {
    SavedBattleValues& s = TheSavedBattleValues();
    if (!s.saved) return;
    // Cleared before the values are written, so one save serves one restore and a repeated call
    // cannot bring back old values.
    s.saved = false;
    for (size_t i = 0; i < ContestKeptValueCodes.size(); ++i) role.StoreAttr(ContestKeptValueCodes[i], s.values[i]);
}

// ---- colour-ball cards ----

uint8_t& ColourBallTradeMode() {
    static uint8_t flag = 0;
    return flag;
}

// A refusal sends only the answer, 2. An acceptance sends 1, sets the trade mode and then asks for
// the card data; the mode is set before that request so that the data is taken as part of the
// exchange. A negative asker id sends nothing.
void Tzor_Role::AnswerColourBallTrade(bool accepted, int32_t askerId) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender || askerId < 0) return;
    sender->SendColourBallTradeAnswer(askerId, accepted ? 1 : 2);
    if (!accepted) return;
    ColourBallTradeMode() = 1;
    sender->SendColourBallRequest();
}

// ---- attribute weapons ----

namespace {
// Byte offsets into a weapon record: serial, item and burst art are 16-bit, the two kinds single
// bytes. The 11 of RlSecondKind is a position, whereas RlBurstKind below is a value compared with
// the byte found there.
constexpr size_t RlWeaponSerial = 0, RlWeaponItem = 6, RlFirstKind = 9, RlSecondKind = 11, RlBurstArt = 23;
constexpr uint8_t RlBurstKind = 11;
constexpr int32_t RlWeaponHand = 6;  // the equipment slot of the weapon in hand
}  // namespace

// A record belongs to the held weapon only when both item number and serial match, the slot's
// value being the serial. The first match decides: without a burst kind, or with its art already
// set, the answer is empty and no later record is tried. Places count from 1.
std::optional<uint16_t> BurstWeaponToAsk(const Tzor_Role& role) {
    const EquipmentSlot& held = role.equipment[RlWeaponHand];
    if (held.item == 0) return std::nullopt;
    const AttributeWeaponTable& t = TheAttributeWeapons().second;
    for (size_t place = 1; place <= t.Places(); ++place) {
        const std::string& r = t.Record(place);
        // The burst art is the last field read and ends at byte 25, so this one test covers the
        // other reads too.
        if (r.size() < RlBurstArt + 2) continue;
        if (bytes::GetU16(r, RlWeaponItem) != held.item || bytes::GetU16(r, RlWeaponSerial) != held.value) continue;
        const bool burst = bytes::At(r, RlFirstKind) == RlBurstKind || bytes::At(r, RlSecondKind) == RlBurstKind;
        if (burst && bytes::GetU16(r, RlBurstArt) == 0) return bytes::GetU16(r, RlWeaponSerial);
        return std::nullopt;
    }
    return std::nullopt;
}

int32_t CountWeaponRecords() {
    const AttributeWeaponTable& t = TheAttributeWeapons().second;
    int32_t n = 0;
    // Stops at place 20 or at the table's end, whichever comes first. A record shorter than 8
    // bytes cannot hold the item number and is not counted.
    for (size_t place = 1; place <= std::min<size_t>(20, t.Places()); ++place) {
        const std::string& r = t.Record(place);
        if (r.size() >= RlWeaponItem + 2 && bytes::GetU16(r, RlWeaponItem) != 0) ++n;
    }
    return n;
}
