/*
 * Answers questions about a map number from constant tables: its GBK name, its group, its world
 * offset, the actions it forbids and its scene kind. No state is kept, so the calls need no order.
 * A name passes the fixed cases for mazes, villages and towns first, then the list of numbers that
 * have one, and last goes to the nearest table row. Group and scene kind are chains of rules in
 * which an earlier match hides a later one.
 */
#include "world/map_names.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/gbk.h"
#include "platform/codepage.h"

namespace {

// The numbers that have a name.
constexpr std::pair<uint16_t, uint16_t> NamedRanges[] = {
    {1, 6}, {8, 12}, {14, 34}, {36, 60}, {62, 63}, {66, 86}, {88, 99}, {101, 112}, {117, 121}, {123, 136},
    {141, 146}, {149, 167}, {1000, 1000}, {1100, 1189}, {1200, 1206}, {1234, 1235}, {1253, 1277},
    {1300, 1331}, {1333, 1335}, {1338, 1340}, {1343, 1356}, {1361, 1368}, {1400, 1413}, {1500, 1504},
    {1510, 1518}, {1600, 1640}, {1700, 1737}, {1741, 1744}, {1756, 1757}, {1800, 1914}, {1920, 1920},
    {2000, 2000}, {2100, 2111}, {2117, 2119}, {2200, 2208}, {2210, 2221}, {2223, 2249}, {2260, 2266},
    {2300, 2303}, {2308, 2309}, {2400, 2464}, {2468, 2475}, {2480, 2516}, {2600, 2701}, {2800, 2811},
    {2822, 2838}, {2840, 2890}, {2892, 2893}, {2900, 2901}, {2950, 2953}, {3000, 3000}, {3100, 3103},
    {3200, 3216}, {3300, 3326}, {3328, 3346}, {3350, 3357}, {3359, 3363}, {3400, 3409}, {3500, 3510},
    {3600, 3699}, {3701, 3707}, {3709, 3709}, {3800, 3812}, {3820, 3823}, {3901, 3907}, {4000, 4000},
    {4100, 4116}, {4200, 4204}, {4206, 4209}, {4211, 4211}, {4300, 4306}, {4309, 4309}, {4311, 4385},
    {4387, 4396}, {4400, 4405}, {4407, 4409}, {4500, 4507}, {4600, 4799}, {4801, 4829}, {4901, 4911},
    {5000, 5000}, {5100, 5105}, {5200, 5206}, {5208, 5210}, {5212, 5217}, {5301, 5306}, {5401, 5405},
    {6000, 6000}, {6100, 6122}, {6200, 6202}, {6300, 6303}, {6305, 6310}, {6400, 6401}, {6450, 6452},
    {6455, 6456}, {6458, 6463}, {7000, 7000}, {7101, 7116}, {7120, 7121}, {7201, 7202}, {7301, 7311},
    {8000, 8000}, {8100, 8208}, {9000, 9020}, {9135, 9135}, {9151, 9151}, {9350, 9355}, {9360, 9363},
    {9501, 9529}, {9601, 9613}, {9701, 9705}, {9711, 9713}, {9851, 9856}, {10100, 10109}, {10112, 10113},
    {10200, 10201}, {10227, 10230}, {10250, 10250}, {10300, 10326}, {10330, 10333}, {10400, 10404},
    {10500, 10517}, {10600, 10609}, {10611, 10649}, {10701, 10715}, {10718, 10718}, {10731, 10733},
    {10800, 10803}, {11200, 11335}, {12000, 12200}, {13000, 13185}, {14000, 14060}, {14101, 14142},
    {14177, 14272}, {15000, 15020}, {15044, 15045}, {15049, 15049}, {15151, 15599}, {15601, 15770},
    {15801, 15951}, {16001, 16020}, {16041, 16100}, {17107, 17108}, {17131, 17137}, {17337, 17338},
    {17342, 17346}, {17357, 17358}, {17361, 17401}, {21000, 21009}, {22000, 22006}, {23001, 23846},
    {24001, 24344},
};

// Names of single maps (UTF-8 here, GBK when returned).
struct NamedMap {
    uint16_t map;
    const char* name;
};
// The rows need no order, since NameOfRow compares the whole table. A number added here must also
// lie in NamedRanges, or GetMapName returns an empty name for it before this table is read.
constexpr NamedMap NamedMaps[] = {
    {1, "擂台"},       {4, "总坛市集"},   {134, "丐帮大会"}, {150, "扬州码头"}, {1000, "野外"},
    {1100, "高昌"},    {1101, "高昌迷宫"}, {1200, "星宿海"}, {1300, "西夏城门"}, {1301, "西夏市街"},
    {1302, "西夏皇宫"}, {1303, "客栈"},    {1304, "武馆"},   {1305, "镖局"},     {1306, "驿站"},
    {1307, "衙门"},    {1308, "钱庄"},     {2000, "野外"},   {2400, "少林寺"},   {2800, "京城城门"},
    {3000, "野外"},    {3300, "大理城"},   {4000, "野外"},   {4300, "终南山"},   {5000, "野外"},
    {6000, "西域"},    {7000, "野外"},     {8000, "野外"},   {8100, "扬州城"},   {9000, "大漠"},
    {9135, "沙漠迷宫"}, {9360, "库盟的家"}, {9501, "农田"},   {9601, "破军城"},   {9701, "破军城寨"},
    {10100, "码头"},   {10400, "神龙岛"},  {10800, "异次元"}, {15903, "公孙冶墓"}, {15934, "广寒宫"},
    {21000, "百花村"}, {22000, "大理镇"},
};

// A named map without a row of its own takes the name of the nearest row below it in its block of a
// hundred (the block's town, gate or area); a block without any takes the area by its thousand.
constexpr NamedMap AreaNames[] = {
    {0, "中原"},     {1000, "高昌"},  {2000, "京城"},  {3000, "大理"},  {4000, "终南山"}, {5000, "野外"},
    {6000, "西域"},  {7000, "野外"},  {8000, "扬州"},  {9000, "大漠"},  {10000, "海外"},  {11000, "异域"},
    {12000, "秘境"}, {13000, "秘境"}, {14000, "秘境"}, {15000, "迷宫"}, {16000, "秘境"},  {17000, "战场"},
    {21000, "百花村"}, {22000, "大理镇"},
};

// Both ends of a range count, and a single map is a range from itself to itself. The number stays
// 32 bits wide in the comparison, so 66536 is not mistaken for 1000.
bool Named(uint32_t map) {
    for (auto [a, b] : NamedRanges)
        if (map >= a && map <= b) return true;
    return false;
}

std::string Gbk(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// Keeps the highest row that is not above the map and shares its hundred: 2450 finds 2400 and
// takes that name. 16050 has no row in block 160, so the second search takes the highest area
// start not above it, 16000.
std::string NameOfRow(uint32_t map) {
    const NamedMap* best = nullptr;
    for (const NamedMap& n : NamedMaps)
        if (n.map <= map && n.map / 100 == map / 100 && (!best || n.map > best->map)) best = &n;
    if (best) return Gbk(best->name);
    const NamedMap* area = nullptr;
    for (const NamedMap& n : AreaNames)
        if (n.map <= map && (!area || n.map > area->map)) area = &n;
    return area ? Gbk(area->name) : std::string();
}

std::string MazeLevel(uint32_t level) { return "迷宫"_gbk + std::to_string(level) + "层"_gbk; }

}  // namespace

std::string GetParitySuffix(uint32_t map) { return map % 2 ? "1加"_gbk : "2加"_gbk; }

// The computed names stand before the Named test and the table. Without them 23001 would pass
// Named, find no row in its hundred and take the area name of 22000.
std::string GetMapName(uint32_t map) {
    if (map == 4396) return "终南山"_gbk + "后山"_gbk;
    // 15904 is level 1 and 15933 level 30; the second maze counts from 15935 as level 1 to 15949
    // as level 15.
    if (map >= 15904 && map <= 15933) return MazeLevel(map - 15903);
    if (map >= 15935 && map <= 15949) return MazeLevel(map - 15934);
    if (map >= 23001 && map <= 23846) return "村庄"_gbk + GetParitySuffix(map);
    if (map >= 24001 && map <= 24344) return "城镇"_gbk + GetParitySuffix(map);
    if (!Named(map)) return {};
    return NameOfRow(map);
}

// Exceptions come first, then the sets, then the 4311 to 4399 rule; what remains is grouped by its
// hundred, so 1315 gives 13. Numbers up to and including 100 that no rule names share group 106.
int32_t GetMapGroup(int32_t map) {
    struct Exception {
        int32_t first, last, group;  // group < 0: the map less -group
    };
    static constexpr Exception Exceptions[] = {
        {1, 1, 101},   {3, 3, 101},   {8, 8, 28},    {15, 15, 102}, {16, 16, 103}, {17, 17, 104}, {18, 18, 105},
        {64, 64, 108}, {1234, 1235, 107}, {9001, 9005, 201}, {9006, 9010, 202}, {9011, 9015, 203},
        {9016, 9020, 204}, {9101, 9106, -8890}, {9111, 9113, 251}, {9114, 9114, 252}, {9151, 9160, -8800},
        {9201, 9210, 217}, {9211, 9211, 218}, {9212, 9219, 219}, {9501, 9517, -9280}, {9851, 9860, -9400},
    };
    struct Set {
        int32_t group;
        int32_t maps[7];
    };
    static constexpr Set Sets[] = {
        {111, {20, 25, 26, 36, 37, 46, 47}}, {112, {21, 27, 28, 38, 39, 48, 49}},
        {113, {22, 29, 30, 40, 41, 50, 51}}, {114, {23, 31, 32, 42, 43, 52, 53}},
        {115, {24, 33, 34, 44, 45, 54, 55}}, {121, {9601, 9606, 9701}},
        {122, {9602, 9607, 9702}},           {123, {9603, 9608, 9612, 9703, 9712}},
        {124, {9604, 9609, 9613, 9704, 9713}}, {125, {9605, 9610, 9611, 9705, 9711}},
    };
    // 9103 matches the row with -8890 and becomes group 213, so the maps of such a row get a group
    // each. A row with a positive group puts its whole range into that one.
    for (const Exception& e : Exceptions)
        if (map >= e.first && map <= e.last) return e.group < 0 ? map + e.group : e.group;
    // The shorter sets end in zeros, which are no map of theirs.
    for (const Set& s : Sets)
        if (map != 0 && std::find(std::begin(s.maps), std::end(s.maps), map) != std::end(s.maps)) return s.group;
    if (map >= 4311 && map <= 4399) return 46;
    return map > 100 ? map / 100 : 106;
}

bool SameMapGroup(int32_t a, int32_t b) { return GetMapGroup(a) == GetMapGroup(b); }

// Map 1000 lies at (0, 0) itself, so a caller cannot tell it from an unplaced map by the result.
WorldOffset GetWorldOffset(int32_t map) {
    struct Row {
        int32_t map;
        // Unsigned because 51200, the x of map 9000, is above the 32767 that a signed 16-bit field
        // holds.
        uint16_t x, y;
    };
    // The tiles of the larger world areas side by side.
    static constexpr Row Rows[] = {
        {4641, 1920, 2880}, {4644, 3840, 2160}, {4657, 5760, 720}, {4661, 5760, 0}, {4662, 6720, 0},
        {4711, 0, 9900},    {4716, 4800, 12600}, {5000, 25600, 0},
        {1000, 0, 0},       {2000, 6400, 0},     {3000, 12800, 0}, {4000, 19200, 0}, {6000, 32000, 0},
        {7000, 38400, 0},   {8000, 44800, 0},    {9000, 51200, 0},
    };
    for (const Row& r : Rows)
        if (r.map == map) return {r.x, r.y};
    return {};
}

std::string SceneRuleNotice(int32_t map, uint8_t action) {
    static const char* const Actions[] = {"组队", "PK", "切磋", "交易", "使用挪动仪", "使用凌波微步", "抓拿公敌", "叫战"};
    if (action > 7) return {};
    bool forbidden = false;
    // On maps 15935 to 15949 just action 5 is refused, on 17369 the whole list. On 17372 action 1
    // gives a notice and action 3 an empty string.
    if (map >= 15935 && map <= 15949) forbidden = action == 5;
    else if (map == 17369) forbidden = true;
    else if (map >= 17370 && map <= 17379) forbidden = action == 0 || action == 1 || action == 2 || action == 6;
    return forbidden ? "此场景无法"_gbk + Gbk(Actions[action]) : std::string();
}

uint8_t SceneKindOfMap(int32_t map, bool afterBattle) {
    // Must stand before the thousand rule below: 9601 also divides to 9 and would otherwise be
    // entered as a world map.
    if (map / 100 == 96 || map / 100 == 97) return 6;
    if (!afterBattle && (map == 9902 || map == 9903)) return 0;
    if (map / 1000 == 23 || map / 1000 == 24) return 8;
    if (map == 1000 || map == 2000 || map == 3000 || map == 4000) return 0;
    // 9360 to 9363 are excepted here and, being in neither list below, end as kind 1.
    if (map / 1000 == 9 && !(map >= 9360 && map <= 9363)) return 0;
    // The two lists differ in 6457 and 109, which are kind 0 on a normal entry and kind 1 after a
    // battle.
    static constexpr int32_t WorldMaps[] = {7000, 8000, 6457, 8201, 15046, 5000, 6000, 7, 61, 109};
    static constexpr int32_t AfterBattleWorldMaps[] = {5000, 6000, 7000, 8000, 8201, 15046, 7, 61};
    if (afterBattle) {
        if (std::find(std::begin(AfterBattleWorldMaps), std::end(AfterBattleWorldMaps), map) != std::end(AfterBattleWorldMaps)) return 0;
    } else if (std::find(std::begin(WorldMaps), std::end(WorldMaps), map) != std::end(WorldMaps)) {
        return 0;
    }
    return 1;
}
