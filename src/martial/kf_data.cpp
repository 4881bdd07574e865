// The data side of the martial-arts manager: the three tables, names, attributes, strengths and tiers.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/global.h"
#include "martial/kf_effect_cache.h"
#include "martial/kf_script.h"
#include "martial/kf_sprites.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_file.h"
#include "platform/codepage.h"
#include "platform/msgbox.h"
#include "player/zor_role.h"

// One table for the whole program, filled by LoadAttrTable and emptied by the manager's
// destructor. Self-created arts refer to its records by position (BaseIndex), so the file's order
// must be kept: sorting it would give them other arts' attributes.
std::vector<SkillAttrRecord> SkillAttrs;

namespace {

// Takes the four bytes as the bit pattern of a float and does not convert the integer: 0x3F800000
// gives 1.0.
float KfFloat(bytes::Cursor& c) {
    const uint32_t bits = c.U32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// No value means the file was not found or could not be opened. An existing but empty file gives
// an empty string, which KfParseTable turns into an empty table without logging.
std::optional<std::string> KfReadDataFile(std::string_view name) {
    auto path = ResolveDataPath(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The records a table file holds: its count, cut to the whole records present (a short file is logged).
template <class Rec, class Parse>
std::vector<Rec> KfParseTable(std::string_view file, size_t recordBytes, Parse parse, const char* what) {
    std::vector<Rec> out;
    if (file.size() < 2) {
        if (!file.empty()) LogError(std::string(what) + ": no record count");
        return out;
    }
    // The count is 16 bits, low byte first: the bytes 2C 01 in hex promise 300 records. No table
    // can therefore exceed 65535 entries, which is why the managers' uint16 counters hold the
    // sizes without loss.
    const size_t count = static_cast<uint8_t>(file[0]) | (size_t(static_cast<uint8_t>(file[1])) << 8);
    // The division drops a partial record at the end. With 300 promised and 250 whole ones
    // present, 250 are parsed; records beyond the promised count are ignored.
    const size_t present = (file.size() - 2) / recordBytes;
    if (present < count)
        LogError(std::string(what) + ": " + std::to_string(count) + " records promised, " +
                 std::to_string(present) + " present");
    const size_t n = std::min(count, present);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(parse(file.substr(2 + i * recordBytes, recordBytes)));
    return out;
}

// Names of the special arts' moves, in UTF-8; converted to GBK once.
struct KfSpecialArt {
    int32_t art;
    // A null entry means that the art has no name at that position.
    const char* names[5];
};
// GetSpecialMoveName indexes this table with art - 5500, so the rows must stay in order and
// without gaps from 5500 to 5529. A new row at the end also needs the upper limit raised there and
// in GetSkillName.
constexpr KfSpecialArt KfSpecialMoves[] = {
    {5500, {"降龙十八掌之亢龙有悔", "降龙十八掌之神龙摆尾", "降龙十八掌之潜龙勿用", "降龙十八掌之飞龙在天", "降龙十八掌之或跃在渊"}},
    {5501, {"独孤九剑奥义之破剑式", "独孤九剑奥义之破刀式", "独孤九剑奥义之总诀式", "独孤九剑奥义之破鞭式", "独孤九剑奥义之破掌式"}},
    {5502, {"六脉神剑之少商剑", "六脉神剑之商阳剑", "六脉神剑之关冲剑", "六脉神剑之少冲剑", "六脉神剑之少泽剑"}},
    {5503, {"真·辟邪剑法之扫荡群魔", "真·辟邪剑法之群邪辟易", "真·辟邪剑法之钟馗抉目", "真·辟邪剑法之飞燕穿柳", "真·辟邪剑法之指打奸邪"}},
    {5504, {"黯然销魂掌之杞人忧天", "黯然销魂掌之心惊肉跳", "黯然销魂掌之行尸走肉", "黯然销魂掌之拖泥带水", "黯然销魂掌之魂不守舍"}},
    {5505, {"金蛇剑法之金蛇吐信式", "金蛇剑法之金蛇游身式", "金蛇剑法之金蛇盘身式", "金蛇剑法之金蛇升天式", "金蛇剑法之金蛇缠丝式"}},
    {5506, {"大金刚掌", nullptr, nullptr, nullptr, nullptr}},
    {5507, {"胡家刀法之八方藏刀式", "胡家刀法之穿手藏刀式", "胡家刀法之进步连环刀", "胡家刀法之缠身摘心刀", "胡家刀法之闭门铁扇刀"}},
    {5508, {"野球拳之剪刀", "野球拳之石头", "野球拳之布", nullptr, nullptr}},
    {5509, {"金刚伏魔鞭法之行气如虹", "金刚伏魔鞭法之韦陟朵云", "金刚伏魔鞭法之浮云蔽日", "金刚伏魔鞭法之地网天罗", "金刚伏魔鞭法之千屡意飞"}},
    {5510, {"打狗棒法之棒打双犬", "打狗棒法之拨狗朝天", "打狗棒法之獒口夺仗", "打狗棒法之压扁狗背", "打狗棒法之天下无狗"}},
    {5511, {"亢龙有悔", "神龙摆尾", "潜龙勿用", "飞龙在天", "或跃在渊"}},
    {5512, {"荡剑式", "破剑式", "离剑式", "撩剑式", "弹剑式"}},
    {5513, {"少商剑", "商阳剑", "关冲剑", "少冲剑", "少泽剑"}},
    {5514, {"扫荡群魔", "群邪辟易", "钟馗抉目", "飞燕穿柳", "指打奸邪"}},
    {5515, {"杞人忧天", "心惊肉跳", "行尸走肉", "拖泥带水", "魂不守舍"}},
    {5516, {"金蛇吐信式", "金蛇游身式", "金蛇盘身式", "金蛇升天式", "金蛇缠丝式"}},
    {5517, {"八方藏刀式", "穿手藏刀式", "进步连环刀", "缠身摘心刀", "闭门铁扇刀"}},
    {5518, {"剪刀", "石头", "布", nullptr, nullptr}},
    {5519, {"行气如虹", "韦陟朵云", "浮云蔽日", "地网天罗", "千屡意飞"}},
    {5520, {"棒打双犬", "拨狗朝天", "獒口夺仗", "压扁狗背", "天下无狗"}},
    {5521, {"西毒杖法之蛇盘青竹", "西毒杖法之蛇口蜂针", "西毒杖法之封豕长蛇", "西毒杖法之常山蛇势", "西毒杖法之蛇行鼠窜"}},
    {5522, {"杨家霸王枪之霸王解甲", "杨家霸王枪之回马枪", "杨家霸王枪之追魂枪", "杨家霸王枪之收枪式", "杨家霸王枪之旋风劈把"}},
    {5523, {"冰蚕神掌之天凝地闭", "冰蚕神掌之滴水成冰", "冰蚕神掌之雪窖冰天", "冰蚕神掌之天寒地坼", nullptr}},
    {5524, {"大金刚掌之礼敬如来", "大金刚掌之玄印悟佛", "大金刚掌之一拍两散", "大金刚掌之万佛朝宗", nullptr}},
    {5525, {"火焰刀法之干柴烈火", "火焰刀法之趁火打劫", "火焰刀法之刀山火海", "火焰刀法之扇风点火", nullptr}},
    {5526, {"正两仪剑法之金针渡劫", "正两仪剑法之峭壁断云", "正两仪剑法之无声无色", "正两仪剑法之四象八卦", nullptr}},
    {5527, {"太极拳奥义之揽雀尾", "太极拳奥义之如封似闭", "太极拳奥义之双风贯耳", "太极拳奥义之手挥琵琶", nullptr}},
    {5528, {"白蟒鞭法之水送浮萍", "白蟒鞭法之风吹柳絮", "白蟒鞭法之如鬼似魅", "白蟒鞭法之笔走龙蛇", nullptr}},
    {5529, {"逍遥御风诀之乘正天地", "逍遥御风诀之御辩六气", "逍遥御风诀之圣人无名", "逍遥御风诀之至人无己", "逍遥御风诀之神人无功"}},
};

// The table position 1..5 of move mm of art a; 0 when the art names no such move.
int32_t KfSpecialPosition(int32_t art, int32_t mm) {
    // These two results lie above the five table positions, so the caller must deal with them
    // before it indexes names.
    if (art == 5521 && (mm == 16 || mm == 17)) return mm;  // the two extra moves
    if (mm < 1) return 0;
    if (art == 5506) return (mm == 1 || mm == 6 || mm == 11) ? 1 : 0;
    // Three names repeat over moves 1 to 9: move 8 gives (8 - 1) % 3 + 1 = 2.
    if (art == 5508 || art == 5518) return mm <= 9 ? (mm - 1) % 3 + 1 : 0;
    if (mm > 15) return 0;
    // Five names repeat over moves 1 to 15: move 12 gives (12 - 1) % 5 + 1 = 2.
    const int32_t pos = (mm - 1) % 5 + 1;
    // These arts have four names, so the fifth place of a round falls back to the fourth: move 10
    // gives 5 and then 4. Without this the caller would meet the null entry.
    if (art >= 5523 && art <= 5528 && pos == 5) return 4;
    return pos;
}

// Animation tier rules, as art lists; a pair is an inclusive range.
struct KfRange {
    int32_t lo, hi;
};
constexpr KfRange KfThreeSteps[] = {
    {1027, 1029}, {1039, 1040}, {1046, 1046}, {1106, 1112}, {1114, 1123}, {1202, 1204}, {1209, 1211},
    {1521, 1521}, {1601, 1609}, {1701, 1703}, {1801, 1802}, {2509, 2509}, {2601, 2602}, {2604, 2605},
    {2607, 2610}, {2612, 2612}, {2614, 2614}, {2616, 2617}, {2619, 2620}, {3502, 3504}, {3804, 3804},
    {3806, 3811}, {3813, 3820}, {3822, 3826}, {3831, 3831}, {3840, 3840}, {3844, 3857}, {3861, 3861},
    {3866, 3866}, {3870, 3873}, {3875, 3879}, {3881, 3882}, {3884, 3886}, {3889, 3890}, {3893, 3897},
    {3905, 3906}, {3916, 3916}, {3923, 3923}, {3931, 3931}, {3942, 3942}, {3960, 3962}, {3964, 3965},
    {3984, 3989}, {5400, 5400}};
constexpr KfRange KfLevel50[] = {{1050, 1050}, {1125, 1125}, {1214, 1214}, {1424, 1424}, {1523, 1523},
                                 {1915, 1915}, {2130, 2130}, {2225, 2225}, {2311, 2311}, {2514, 2514},
                                 {2623, 2623}, {3207, 3207}, {3314, 3314}, {3613, 3613}};
constexpr KfRange KfFiveSteps[] = {{1206, 1207}, {1401, 1401}, {1517, 1518}, {1901, 1903}, {1909, 1909},
                                   {2103, 2105}, {2206, 2206}, {2208, 2208}, {2303, 2307}, {2309, 2309},
                                   {2401, 2402}, {2405, 2405}, {3205, 3205}, {3308, 3308}, {3800, 3800},
                                   {3868, 3868}, {3874, 3874}, {3898, 3898}};

// Both ends count as inside, and a single art is written as a pair with equal ends. The scan is
// linear, so the lists need no particular order.
template <size_t N> bool KfInRanges(const KfRange (&ranges)[N], int32_t n) {
    return std::any_of(std::begin(ranges), std::end(ranges), [n](const KfRange& r) { return n >= r.lo && n <= r.hi; });
}

// Steps 1 and 2 give tier 1, 3 and 4 tier 2, 5 and 6 tier 3, 7 and 8 tier 4, and from 9 on tier 5.
int32_t KfFiveStepTier(int32_t t) { return t >= 9 ? 5 : t >= 7 ? 4 : t >= 5 ? 3 : t >= 3 ? 2 : 1; }

// The shared rule table of both tier operations; with1335 says whether 1335 counts as a level-50 art.
int32_t KfTierRule(int32_t n, int32_t t, int32_t level, bool with1335) {
    if (n == 1022) return std::min(t, 18);
    if (KfInRanges(KfThreeSteps, n)) return t >= 8 ? 3 : t >= 5 ? 2 : 1;
    if (KfInRanges(KfLevel50, n) || (with1335 && n == 1335)) return level >= 50 ? 2 : 1;
    if (KfInRanges(KfFiveSteps, n)) return KfFiveStepTier(t);
    if (n == 1511 || n == 3703) return std::min(t, 8);
    if (n == 2308) return std::min(t, 7);
    if (n == 2709) return t >= 10 ? 6 : KfFiveStepTier(t);
    if (n == 2618) return t >= 6 ? 2 : 1;
    if (n == 4071) return level > 100 ? 2 : 1;
    return 1;
}

}  // namespace

// ---- records ----

SkillAttrRecord SkillAttrRecord::Parse(std::string_view b) {
    // Fields sit at fixed offsets, and Seek jumps over the bytes that are not read. The floats at
    // 28, the command value at 64 and the flags from 72 on therefore keep their places whatever is
    // read before them.
    bytes::Cursor c(b);
    SkillAttrRecord r;
    r.Number = c.I32();
    r.ArtClass = c.U8();
    c.Skip(2);
    for (auto& v : r.Categories) v = c.U8();
    c.Seek(28);
    r.StrengthFactor = KfFloat(c);
    r.StrengthExponent = KfFloat(c);
    r.StrengthOffset = KfFloat(c);
    c.Seek(64);
    r.CommandValue = c.I16();
    c.Seek(72);
    r.SpecialClass = c.U8();
    r.ArtKind = c.U8();
    c.Seek(76);
    r.UltimateFlag = c.U8();
    return r;
}

// Apart from two short skips the fields are read strictly one after another, and the loops take
// their lengths from the record's arrays. Changing the size or element type of one array shifts
// the fields that follow it.
LearnRecord LearnRecord::Parse(std::string_view b) {
    bytes::Cursor c(b, 1);
    LearnRecord r;
    r.Number = c.U16();
    c.Skip(1);
    r.Sect = c.U16();
    r.SexRule = c.U8();
    r.MinGoodEvil = c.I16();
    r.MaxGoodEvil = c.I16();
    r.ForbiddenSkill = c.U8();
    for (auto& v : r.SkillCodes) v = c.U8();
    for (auto& v : r.SkillLevels) v = c.U8();
    for (auto& v : r.BasicCodes) v = c.U8();
    for (auto& v : r.BasicLevels) v = c.U16();
    for (auto& v : r.PrereqArts) v = c.U16();
    for (auto& v : r.PrereqLevels) v = c.U16();
    for (auto& v : r.AttrCodes) v = c.U8();
    c.Skip(2);
    for (auto& v : r.AttrValues) v = c.I32();
    r.ItemLow = c.I32();
    r.ItemHigh = c.I32();
    return r;
}

SelfCreatedArt SelfCreatedArt::Parse(std::string_view b) {
    bytes::Cursor c(b);
    SelfCreatedArt r;
    r.Number = c.U16();
    r.BaseIndex = c.U8();
    r.Kept = c.U8();
    for (auto& v : r.Layers) v = c.U8();
    r.Sound = c.U8();
    // The name field is 15 bytes with its length byte, so at most 14 bytes of text.
    r.Name = KfShortText(c.Bytes(15));
    return r;
}

// A player's table is created on the first request and stays owned by this object; the caller gets
// a borrowed pointer to PerPlayer entries. Player numbers start at 1 and index tables_ directly.
SelfCreatedArt* PlayerSelfCreatedTables::Table(int32_t player) {
    if (player < 1 || player > Players) return nullptr;
    auto& t = tables_[static_cast<size_t>(player)];
    if (!t) t = std::make_unique<std::array<SelfCreatedArt, PerPlayer>>();
    return t->data();
}

// Unlike Table, a lookup creates nothing: a player without a table simply has no arts. Number 0 is
// refused at once, since it would otherwise match an entry whose Number is 0.
const SelfCreatedArt* PlayerSelfCreatedTables::Find(int32_t player, int32_t number) const {
    if (player < 1 || player > Players || number == 0) return nullptr;
    const auto& t = tables_[static_cast<size_t>(player)];
    if (!t) return nullptr;
    for (const SelfCreatedArt& r : *t)
        if (r.Number == number) return &r;
    return nullptr;
}

// The first byte is the text's length and the rest is the text with possible filler. The length is
// cut to the bytes present: a length byte of 200 in a 31-byte field gives 30 bytes instead of
// reading on.
std::string KfShortText(std::string_view field) {
    if (field.empty()) return {};
    const size_t n = std::min<size_t>(static_cast<uint8_t>(field[0]), field.size() - 1);
    return std::string(field.substr(1, n));
}

// The digit count tells the kinds of number apart: 4 digits are a table art and 5 a self-created
// one, while 6 and 7 are the same two with a two-digit move number appended. Dividing by 100 gets
// the art back.
int32_t ArtDigits(int32_t n) { return static_cast<int32_t>(std::to_string(n).size()); }

// ---- life ----

KFManagerHooks& TQuen_KFManager::Hooks() {
    static KFManagerHooks hooks;
    return hooks;
}

TQuen_KFManager::TQuen_KFManager() {
    LoadSkillNames();
    LoadLearnTable();
    LoadAttrTable();
    EffectCount = 1;
    static constexpr const char* ScriptNames[ScriptArchives] = {
        "dat\\KKF.dat",  "dat\\KKF2.dat", "dat\\KKF3.dat", "dat\\KKF4.dat", "dat\\KKF5.dat",
        "dat\\KKF6.dat", "dat\\KKF7.dat", "dat\\KKF8.dat", "dat\\KKF9.dat", "dat\\KKF10.dat"};
    static constexpr const char* PictureNames[PictureArchives] = {
        "pic\\KongFu.mrg",  "pic\\KongFu2.mrg", "pic\\KongFu3.mrg", "pic\\KongFu4.mrg", "pic\\KongFu5.mrg",
        "pic\\KongFu6.mrg", "pic\\KongFu7.mrg", "pic\\KongFu8.mrg", "pic\\KongFu9.mrg"};
    // A damaged archive costs its effects, not the start-up: it is replaced by an empty one.
    auto open = [](const char* name) {
        // Only ClientError is caught here; another exception still leaves the constructor. The
        // replacement keeps the array slot filled, so later code needs no check for a missing
        // archive.
        try {
            return std::make_unique<Tzor_MrgFile>(name);
        } catch (const ClientError& e) {
            LogError(std::string(name) + ": " + e.what());
            return Tzor_MrgFile::FromBytes(std::string(8, '\0'), name);
        }
    };
    for (int32_t i = 0; i < ScriptArchives; ++i) ScriptFiles[static_cast<size_t>(i)] = open(ScriptNames[i]);
    for (int32_t i = 0; i < PictureArchives; ++i) PictureFiles[static_cast<size_t>(i)] = open(PictureNames[i]);
    FighterStatuses.clear();
    ClearSlots();
    NextSlot = 0;
}

TQuen_KFManager::~TQuen_KFManager() {
    TRALD_PureShow::Release();
    Effects.clear();
    // The attribute table is a global and does not go away with the manager, so it is emptied by
    // hand. Pointers and indexes into it are invalid from here on.
    SkillAttrs.clear();
    forget<TQuen_KFManager>(this);
}

// The second archive is searched first, then the ninth down to the third, and the first one last.
// The pointers are borrowed from PictureFiles and hold while the manager keeps its archives.
std::vector<Tzor_MrgFile*> TQuen_KFManager::PictureSearchOrder() const {
    static constexpr int32_t Order[] = {1, 8, 7, 6, 5, 4, 3, 2, 0};
    std::vector<Tzor_MrgFile*> out;
    for (int32_t i : Order) out.push_back(PictureFiles[static_cast<size_t>(i)].get());
    return out;
}

std::vector<SkillNameRecord> TQuen_KFManager::ParseSkillNames(std::string_view file) {
    return KfParseTable<SkillNameRecord>(file, SkillNameRecord::Bytes, [](std::string_view b) {
        bytes::Cursor c(b);
        SkillNameRecord r;
        r.Number = c.I32();
        r.Name = KfShortText(c.Bytes(31));
        return r;
    }, "dat\\KFName.dat");
}

std::vector<LearnRecord> TQuen_KFManager::ParseLearnTable(std::string_view file) {
    return KfParseTable<LearnRecord>(file, LearnRecord::Bytes, LearnRecord::Parse, "dat\\KFLearn.dat");
}

std::vector<SkillAttrRecord> TQuen_KFManager::ParseAttrTable(std::string_view file) {
    return KfParseTable<SkillAttrRecord>(file, SkillAttrRecord::Bytes, SkillAttrRecord::Parse, "dat\\KFAtr.dat");
}

// A missing name file is passed over without a message, whereas the learn table shows a box and
// the attribute table writes a log line. The old records are cleared first in all three loads, so
// a failed reload leaves an empty table and not a stale one.
void TQuen_KFManager::LoadSkillNames() {
    SkillNames.clear();
    if (auto file = KfReadDataFile("dat\\KFName.dat")) SkillNames = ParseSkillNames(*file);
    SkillNameCount = static_cast<uint16_t>(SkillNames.size());
}

void TQuen_KFManager::LoadLearnTable() {
    LearnRecords.clear();
    if (auto file = KfReadDataFile("dat\\KFLearn.dat")) LearnRecords = ParseLearnTable(*file);
    else platform::ShowMessageBox("no KFLearn.dat", "", platform::MessageButtons::Ok);
    LearnCount = static_cast<uint16_t>(LearnRecords.size());
}

void TQuen_KFManager::LoadAttrTable() {
    SkillAttrs.clear();
    if (auto file = KfReadDataFile("dat\\KFAtr.dat")) SkillAttrs = ParseAttrTable(*file);
    else LogError("dat\\KFAtr.dat missing: no martial-art attributes");
    SkillAttrCount = static_cast<uint16_t>(SkillAttrs.size());
}

// ---- lookups ----

int32_t TQuen_KFManager::OwnSelfCount() const {
    const auto& h = Hooks();
    const int32_t n = h.selfCreatedCount ? h.selfCreatedCount() : 0;
    return std::clamp<int32_t>(n, 0, static_cast<int32_t>(OwnSelfCreated.size()));
}

const SelfCreatedArt* TQuen_KFManager::FindOwnSelfCreated(int32_t number) const {
    const int32_t n = OwnSelfCount();
    for (int32_t i = 0; i < n; ++i)
        if (OwnSelfCreated[static_cast<size_t>(i)].Number == number) return &OwnSelfCreated[static_cast<size_t>(i)];
    return nullptr;
}

// A player number from 1 to Players searches that player's table and does not fall back to the own
// list when nothing is found. Numbers outside that range, such as 0, mean the own list.
const SelfCreatedArt* TQuen_KFManager::FindSelfCreated(int32_t number, int32_t player) const {
    if (player >= 1 && player <= PlayerSelfCreatedTables::Players) {
        const auto& h = Hooks();
        const PlayerSelfCreatedTables* tables = h.playerSelfCreated ? h.playerSelfCreated() : nullptr;
        return tables ? tables->Find(player, number) : nullptr;
    }
    return FindOwnSelfCreated(number);
}

// The new list takes the place of the old storage, so pointers from FindOwnSelfCreated must not be
// kept across this call. The same holds for PutOwnSelfCreated when it adds an art.
void TQuen_KFManager::ReplaceOwnSelfCreated(std::vector<SelfCreatedArt> list) {
    OwnSelfCreated = std::move(list);
    if (Hooks().setSelfCreatedCount) Hooks().setSelfCreatedCount(static_cast<int32_t>(OwnSelfCreated.size()));
}

// An art whose number is already listed is overwritten in place and the count stays. Otherwise it
// is appended: with 5 entries stored and a count of 3, the list is cut to 3, grows to 4, and the
// count becomes 4.
void TQuen_KFManager::PutOwnSelfCreated(const SelfCreatedArt& art) {
    const int32_t n = OwnSelfCount();
    for (int32_t i = 0; i < n; ++i)
        if (OwnSelfCreated[static_cast<size_t>(i)].Number == art.Number) {
            OwnSelfCreated[static_cast<size_t>(i)] = art;
            return;
        }
    // Entries past the count are stale: the new art takes the first of them.
    OwnSelfCreated.resize(static_cast<size_t>(n));
    OwnSelfCreated.push_back(art);
    if (Hooks().setSelfCreatedCount) Hooks().setSelfCreatedCount(n + 1);
}

// The number is the art times 100 plus the move: 550012 is art 5500, move 12, position 2, hence
// the second name of the first row. When nothing fits, name is left as it was, so GetSkillName
// clears it beforehand.
void TQuen_KFManager::GetSpecialMoveName(int32_t number, std::string& name) {
    const int32_t art = number / 100, mm = number % 100;
    if (number < 100000 || art < 5500 || art > 5529) return;
    const int32_t pos = KfSpecialPosition(art, mm);
    if (pos == 0) return;
    const KfSpecialArt& a = KfSpecialMoves[art - 5500];
    // Positions 16 and 17 must be tested first, because names has five entries.
    const char* utf8 = pos == 16 ? "西毒杖法之龙蛇飞动" : pos == 17 ? "西毒杖法之万蛇汹涌" : a.names[pos - 1];
    if (utf8) name = platform::Utf8ToGbk(utf8);
}

void TQuen_KFManager::GetSkillName(int32_t n, int32_t player, std::string& name) const {
    name.clear();
    const int32_t digits = ArtDigits(n);
    if (digits == 4 || digits == 6) {
        // A special move is answered from the move table alone. If its move number has no name the
        // result is empty, with no fall back to the art's own name.
        if (n / 100 >= 5500 && n / 100 <= 5529) return GetSpecialMoveName(n, name);
        // A six-digit number loses its move part: 120203 is looked up as 1202.
        const int32_t k = n <= 9999 ? n : n / 100;
        for (const SkillNameRecord& r : SkillNames)
            if (r.Number == k) {
                name = r.Name;
                return;
            }
    } else if (digits == 5 || digits == 7) {
        const int32_t k = n <= 99999 ? n : n / 100;
        if (const SelfCreatedArt* r = FindSelfCreated(k, player)) name = r->Name;
    }
}

std::string TQuen_KFManager::GetSkillName(int32_t number, int32_t player) const {
    std::string name;
    GetSkillName(number, player, name);
    return name;
}

// Returns a position in SkillAttrs, or -1 when nothing is found. For a self-created art that is
// its BaseIndex as stored, not checked against the table's size, so callers must test the upper
// limit too. Such arts are looked up in the own list, not in another player's.
int32_t TQuen_KFManager::FindSkillAttr(int32_t n) const {
    const int32_t digits = ArtDigits(n);
    if (digits == 4 || digits == 6) {
        const int32_t k = n <= 9999 ? n : n / 100;
        for (size_t i = 0; i < SkillAttrs.size(); ++i)
            if (SkillAttrs[i].Number == k) return static_cast<int32_t>(i);
    } else if (digits == 5 || digits == 7) {
        const int32_t k = n <= 99999 ? n : n / 100;
        if (const SelfCreatedArt* r = FindOwnSelfCreated(k)) return r->BaseIndex;
    }
    return -1;
}

double TQuen_KFManager::GetSkillStrength(int32_t number, int32_t level) const {
    const int32_t i = FindSkillAttr(number);
    // A self-created art's base index may lie past the table; it has no strength then.
    if (i < 0 || static_cast<size_t>(i) >= SkillAttrs.size()) return -1.0;
    const SkillAttrRecord& r = SkillAttrs[static_cast<size_t>(i)];
    // Strength is factor * level ^ exponent + offset: factor 2, exponent 1.5 and offset 5 at level
    // 100 give 2 * 1000 + 5 = 2005. The -1.0 above means that there is no record.
    return double(r.StrengthFactor) * std::pow(double(level), double(r.StrengthExponent)) + double(r.StrengthOffset);
}

// Reads the level from the role's skill slots; an art the role lacks counts as level 1, step 1.
// The step here is level / 10 + 1 but in SkillTier it is level / 10, so the two can differ: at
// level 40 a KfThreeSteps art gets step 5 and tier 2 here, step 4 and tier 1 there.
int32_t TQuen_KFManager::OwnSkillTier(int32_t n) const {
    int32_t level = 1, t = 1;
    if (const Tzor_Role* role = find<Tzor_Role>())
        for (const SkillSlot& s : role->skills)
            if (s.skill != 0 && s.skill == n) {
                level = s.level;
                t = level / 10 + 1;
                break;
            }
    if (level == 0) level = 1;
    return KfTierRule(n, t, level, false);
}

int32_t TQuen_KFManager::SkillTier(int32_t n, int32_t level) const {
    if (n > 9999) n /= 100;
    int32_t t = level / 10;
    // Levels below 10 would give step 0; they count as step 1.
    if (t == 0) t = 1;
    if (level == 0) level = 1;
    return KfTierRule(n, t, level, true);
}

// Names are compared byte for byte, so the text must come in the same encoding as the loaded
// names. Own arts past the current count do not block a name.
bool TQuen_KFManager::IsSkillNameTaken(std::string_view text) const {
    for (const SkillNameRecord& r : SkillNames)
        if (r.Name == text) return true;
    const int32_t n = OwnSelfCount();
    for (int32_t i = 0; i < n; ++i)
        if (OwnSelfCreated[static_cast<size_t>(i)].Name == text) return true;
    return false;
}

// The kind is the base index plus one, which leaves 0 free for "not self-created": base index 4
// gives 5. A seven-digit number loses its move part first, so 1234507 is looked up as 12345.
uint8_t TQuen_KFManager::SelfCreatedKind(int32_t n) const {
    const int32_t k = n <= 999999 ? n : n / 100;
    const SelfCreatedArt* r = FindOwnSelfCreated(k);
    // A base index of 255 has no kind that fits the byte: it reads as "not self-created".
    return r ? static_cast<uint8_t>(r->BaseIndex + 1) : 0;
}

// The caller must have checked for 4 or 6 digits: a five-digit 12345 would be cut to 123 and
// searched as that. The pointer leads into SkillAttrs and is good until the table is loaded again
// or cleared.
const SkillAttrRecord* TQuen_KFManager::AttrOf4or6(int32_t n) const {
    const int32_t k = n <= 9999 ? n : n / 100;
    for (const SkillAttrRecord& r : SkillAttrs)
        if (r.Number == k) return &r;
    return nullptr;
}

uint8_t TQuen_KFManager::GetSpecialClass(int32_t n) const {
    const int32_t d = ArtDigits(n);
    if (d != 4 && d != 6) return 0;
    const SkillAttrRecord* r = AttrOf4or6(n);
    return r ? r->SpecialClass : 0;
}

// A number of another length gives 3, while a table art without a record gives 0, so callers can
// tell the two apart. GetUltimateFlag does the same with 7 and 0; GetSpecialClass gives 0 for
// both.
uint8_t TQuen_KFManager::GetArtKind(int32_t n) const {
    const int32_t d = ArtDigits(n);
    if (d != 4 && d != 6) return 3;
    const SkillAttrRecord* r = AttrOf4or6(n);
    return r ? r->ArtKind : 0;
}

uint8_t TQuen_KFManager::GetUltimateFlag(int32_t n) const {
    const int32_t d = ArtDigits(n);
    if (d != 4 && d != 6) return 7;
    const SkillAttrRecord* r = AttrOf4or6(n);
    return r ? r->UltimateFlag : 0;
}
