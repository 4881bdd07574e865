/*
 * Turns a selector number into the list of products it offers, with their names, pointer file and
 * work skill. Run first looks up a pointer, then tries the plain tables, and only when none of
 * them knows the selector goes through the special branches, whose conditions depend on the held
 * tool, skills, scene or event phase. Nearly all of them pass a condition to Scan, which walks the
 * recipe table and adds each accepted product under its item-table name. A number outside its
 * range throws RangeError; Run catches it, marks the list abandoned and keeps what was added. The
 * free functions at the end hold the number rules, some of which Run shares.
 */
#include "crafts/recipe_rules.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "platform/codepage.h"
#include "player/zor_items.h"

namespace {

struct Span {
    int32_t lo, hi;  // both included
    bool Holds(int64_t v) const { return v >= lo && v <= hi; }
};

bool InSpans(std::initializer_list<Span> spans, int64_t v) {
    for (const Span& s : spans)
        if (s.Holds(v)) return true;
    return false;
}

bool InSpans(const std::vector<Span>& spans, int64_t v) {
    for (const Span& s : spans)
        if (s.Holds(v)) return true;
    return false;
}

template <size_t N> bool InSpans(const std::array<Span, N>& spans, int64_t v) {
    for (const Span& s : spans)
        if (s.Holds(v)) return true;
    return false;
}

// ---- the tables ----

// Advanced tools: the three tool numbers of a row share its offset window (both bounds excluded).
struct AdvancedTool {
    std::array<int32_t, 3> tools;
    int32_t lo, hi;
};
// With both bounds excluded, {100, 131} admits the offsets 101..130. The last row has a single
// tool number, repeated to fill its three places.
constexpr std::array<AdvancedTool, 23> AdvancedTools{{
    {{45205, 45260, 45312}, 100, 131}, {{45252, 45303, 45355}, 133, 164}, {{45253, 45304, 45356}, 166, 197},
    {{45209, 45264, 45316}, 400, 431}, {{45254, 45305, 45357}, 433, 464}, {{45255, 45306, 45358}, 466, 497},
    {{45212, 45267, 45319}, 566, 597}, {{45213, 45268, 45320}, 533, 564}, {{45215, 45270, 45322}, 166, 200},
    {{45216, 45271, 45323}, 133, 164}, {{45217, 45272, 45324}, 230, 261}, {{45218, 45273, 45325}, 900, 932},
    {{45219, 45274, 45326}, 933, 965}, {{45220, 45275, 45327}, 966, 998}, {{45239, 45294, 45346}, 800, 831},
    {{45240, 45295, 45347}, 833, 864}, {{45241, 45296, 45348}, 866, 897}, {{45224, 45279, 45331}, 200, 232},
    {{45225, 45280, 45332}, 233, 265}, {{45226, 45281, 45333}, 266, 298}, {{45242, 45297, 45349}, 600, 634},
    {{45243, 45298, 45350}, 500, 537}, {{45244, 45244, 45244}, 200, 362},
}};

// The result points into the constant table, so it stays valid for the whole run; null means the
// selector is no advanced tool.
const AdvancedTool* FindAdvancedTool(int32_t s) {
    for (const AdvancedTool& a : AdvancedTools)
        if (std::find(a.tools.begin(), a.tools.end(), s) != a.tools.end()) return &a;
    return nullptr;
}

// Gives the thousands part of the products an advanced tool lists. 59 is the fallback for whatever
// the tests above do not name, so the answer means something only for a number that
// FindAdvancedTool has found.
int32_t AdvancedToolFamily(int32_t s) {
    if (InSpans({{45215, 45217}, {45270, 45272}, {45322, 45324}}, s)) return 61;
    if (InSpans({{45242, 45243}, {45297, 45298}, {45349, 45350}}, s)) return 31;
    if (s == 45244) return 45;
    return 59;
}

struct PointerRow {
    const char* file;
    std::vector<Span> selectors;
};
// Run applies this table before all others, and a later Pointer call replaces its choice. Selector
// 45402, for example, gets cur09_02 here and keeps it, because its row in ProductRangeRows has
// pointer 0.
const std::array<PointerRow, 6>& PointerTable() {
    static const std::array<PointerRow, 6> rows{{
        {"cursor\\cur09_02.ani",
         {{45205, 45205}, {45252, 45253}, {45260, 45260}, {45303, 45304}, {45312, 45312}, {45355, 45356}, {45402, 45402}, {45422, 45422}}},
        {"cursor\\cur03_02.ani",
         {{45209, 45209}, {45254, 45255}, {45264, 45264}, {45305, 45306}, {45316, 45316}, {45357, 45358}, {45404, 45404}, {45424, 45424}}},
        {"cursor\\cur02_02.ani",
         {{45212, 45213}, {45215, 45217}, {45267, 45268}, {45270, 45272}, {45319, 45320}, {45322, 45324}, {45406, 45407},
          {45409, 45410}, {45426, 45427}, {45429, 45430}}},
        {"cursor\\cur04_02.ani",
         {{45218, 45220}, {45239, 45241}, {45273, 45275}, {45294, 45296}, {45325, 45327}, {45346, 45348}, {45412, 45413},
          {45432, 45433}}},
        {"cursor\\cur10_02.ani",
         {{45224, 45226}, {45244, 45244}, {45279, 45281}, {45331, 45333}, {45414, 45414}, {45419, 45419}, {45434, 45434},
          {45439, 45439}}},
        {"cursor\\cur15_02.ani", {{45242, 45243}, {45297, 45298}, {45349, 45350}, {45418, 45418}, {45438, 45438}}},
    }};
    return rows;
}

std::string Cur(int n) {
    char b[32];
    std::snprintf(b, sizeof b, "cursor\\cur%02d_02.ani", n);
    return b;
}

// Rows that list the recipes of fixed product ranges, in file order, with no other condition.
struct ProductRangeRow {
    // Either number selects the row; a row with one selector repeats it.
    std::array<int32_t, 2> selectors;
    std::vector<Span> products;
    int pointer;      // 0: none
    int workSkill;    // 0: unchanged
};
const std::vector<ProductRangeRow>& ProductRangeRows() {
    static const std::vector<ProductRangeRow> rows{
        {{45017, 45017}, {{28063, 28098}, {29008, 29016}}, 51, 0},
        {{45031, 45031}, {{58027, 58031}}, 51, 0},
        {{45402, 45422}, {{16171, 16175}}, 0, 0},
        {{45404, 45424}, {{16111, 16115}}, 0, 0},
        {{45406, 45426}, {{16221, 16225}}, 0, 0},
        {{45407, 45427}, {{16211, 16215}}, 0, 0},
        {{45409, 45429}, {{16261, 16265}}, 0, 0},
        {{45410, 45430}, {{16241, 16245}}, 0, 0},
        {{45411, 45431}, {{16271, 16275}}, 3, 5},
        {{45412, 45432}, {{16151, 16155}}, 0, 0},
        {{45413, 45433}, {{16141, 16145}}, 0, 0},
        {{45414, 45434}, {{16181, 16185}}, 0, 0},
        {{45418, 45438}, {{31701, 31708}}, 0, 0},
        {{45419, 45439}, {{45401, 45440}}, 0, 0},
        {{58098, 58098}, {{28005, 28005}, {28007, 28007}, {28027, 28027}, {28048, 28048}, {28144, 28154}, {28256, 28256}, {58032, 58097}}, 51, 0},
    };
    return rows;
}

// Categories 101..113: a range and three single products.
struct CategoryD {
    Span range;
    std::array<int32_t, 3> singles;
};
// Found by position, not by a stored key: selector 101 reads the first row and 113 the last, so
// the order of the rows must not change.
constexpr std::array<CategoryD, 13> TableD{{
    {{34101, 34110}, {34361, 34362, 34363}}, {{34121, 34130}, {34381, 34382, 34383}},
    {{34141, 34150}, {34401, 34402, 34403}}, {{34161, 34170}, {34421, 34422, 34423}},
    {{34181, 34190}, {34441, 34442, 34443}}, {{34201, 34210}, {34461, 34462, 34463}},
    {{34301, 34310}, {34721, 34741, 34761}}, {{34341, 34350}, {34841, 34861, 34881}},
    {{34221, 34230}, {34481, 34501, 34521}}, {{34241, 34250}, {34541, 34561, 34581}},
    {{34321, 34330}, {34781, 34801, 34821}}, {{34261, 34270}, {34601, 34621, 34641}},
    {{34281, 34290}, {34661, 34681, 34701}},
}};

struct PracticeBlock {
    int32_t start, group, skill;
};
// Each block covers 30 products from its start, so {61262, 1, 8} reaches 61291. The numbers
// 61532..61543, between the ninth and tenth block, belong to none.
constexpr std::array<PracticeBlock, 15> TableE{{
    {61262, 1, 8}, {61292, 2, 8}, {61322, 3, 8}, {61352, 1, 4}, {61382, 2, 4}, {61412, 3, 4}, {61442, 1, 2},
    {61472, 2, 2}, {61502, 3, 2}, {61544, 1, 7}, {61574, 2, 7}, {61604, 3, 7}, {61634, 1, 3}, {61664, 2, 3},
    {61694, 3, 3},
}};

struct FixedLine {
    const char* name;
    uint16_t product;
};
// These lines carry their own names and go straight to Add, so neither the recipe table nor the
// item table is asked about them. The names are stored as UTF-8 and converted to GBK when listed.
struct FixedList {
    std::vector<int32_t> selectors;
    std::vector<FixedLine> lines;
    int pointer, workSkill;
};
const std::vector<FixedList>& FixedLists() {
    static const std::vector<FixedList> rows{
        {{41003, 41006, 41027},
         {{"麻线线轴", 44314}, {"棉线线轴", 44315}, {"羊毛线线轴", 44316}, {"五行草纤维线轴", 44334}, {"格纹地毯", 49510}, {"熊皮地毯", 49511}},
         4, 3},
        {{41011}, {{"棉布", 44329}, {"麻布", 44330}, {"羊毛布", 44331}, {"五行天丝绸缎", 44335}}, 4, 3},
        {{42001},
         {{"木炭", 44157}, {"焦炭", 44158}, {"黑炭", 44159}, {"无烟炭", 44160}, {"白炭", 44161}, {"赤炭", 44168}, {"千年桃花木炭", 44170}},
         3, 1},
        {{42002},
         {{"兔皮皮革", 44317}, {"鹿皮皮革", 44318}, {"貂皮皮革", 44319}, {"鳄鱼皮皮革", 44320}, {"蛇皮皮革", 44321}, {"狼皮皮革", 44322},
          {"豹皮皮革", 44323}, {"虎皮皮革", 44324}, {"熊皮皮革", 44325}, {"狐皮皮革", 44326}, {"羊皮皮革", 44327}, {"牛皮皮革", 44328},
          {"千年蛇皮皮革", 44333}},
         3, 5},
        {{42003},
         {{"玄铁矿", 44008}, {"乌金矿", 44009}, {"白金矿", 44010}, {"红石矿", 44011}, {"紫石矿", 44012}, {"绿石矿", 44013}, {"青铜矿", 44014},
          {"玄冰离火矿", 44024}},
         9, 6},
    };
    return rows;
}

// Items listed by their item-table names without a recipe.
struct ItemSpanList {
    int32_t selector;
    std::vector<Span> items;
    int pointer, workSkill;
};
const std::vector<ItemSpanList>& ItemSpanLists() {
    static const std::vector<ItemSpanList> rows{
        {42115, {{59001, 59007}, {59034, 59040}, {59067, 59073}}, 9, 6},
        {42116, {{59301, 59307}, {59334, 59340}, {59367, 59373}}, 3, 1},
    };
    return rows;
}

// Workbenches 41262..41267 by event phase.
struct WorkbenchSet {
    int32_t bench, phase;
    std::vector<Span> products;
};
// A bench and phase pair without a row, such as 41262 in phase 1, yields an empty list, not an
// error.
const std::vector<WorkbenchSet>& WorkbenchSets() {
    static const std::vector<WorkbenchSet> rows{
        {41262, 2, {{63860, 63862}, {63864, 63865}, {63867, 63868}, {63872, 63872}, {63879, 63880}, {63883, 63883}, {63885, 63885}, {63888, 63888}, {63906, 63906}}},
        {41262, 4, {{63602, 63602}, {63644, 63645}}},
        {41262, 7, {{41126, 41147}, {41180, 41180}, {41182, 41183}, {41186, 41186}, {41188, 41188}, {41190, 41190}, {41192, 41200}}},
        {41263, 1, {{63757, 63757}}},
        {41263, 2, {{63858, 63858}, {63908, 63908}}},
        {41263, 3, {{41064, 41065}, {41068, 41068}, {63977, 63978}, {63980, 63981}, {63983, 63983}, {63985, 63985}}},
        {41263, 4, {{63621, 63622}}},
        {41263, 5, {{63797, 63797}, {63815, 63815}, {63827, 63827}, {63837, 63837}}},
        {41264, 1, {{63735, 63735}, {63737, 63737}, {63739, 63739}, {63741, 63741}, {63746, 63746}, {63758, 63760}, {63762, 63764}, {63771, 63772}, {63776, 63776}, {63779, 63779}, {63787, 63787}}},
        {41264, 2, {{63881, 63881}}},
        {41264, 3, {{41054, 41059}, {41061, 41062}, {41067, 41067}, {63951, 63952}, {63954, 63954}, {63956, 63956}, {63958, 63959}, {63963, 63964}, {63966, 63967}, {63970, 63971}, {63974, 63975}}},
        {41264, 4, {{63617, 63617}, {63619, 63619}, {63646, 63648}}},
        {41264, 5, {{63846, 63849}}},
        {41264, 6, {{63670, 63671}, {63681, 63681}}},
        {41264, 7, {{41107, 41107}, {41109, 41109}, {41111, 41112}, {41114, 41115}, {41117, 41117}, {41119, 41119}, {41122, 41122}, {41124, 41124}}},
        {41265, 3, {{41063, 41063}, {41066, 41066}, {41069, 41069}, {63990, 63991}, {63993, 63993}, {63995, 63995}, {63998, 63998}}},
        {41265, 4, {{63610, 63610}, {63614, 63614}}},
        {41265, 5, {{63838, 63841}}},
        {41265, 6, {{63653, 63653}, {63657, 63657}, {63667, 63667}, {63669, 63669}, {63674, 63674}, {63677, 63677}}},
        {41265, 7, {{41096, 41099}, {41125, 41125}}},
        {41266, 1, {{63761, 63761}, {63765, 63766}, {63768, 63770}, {63778, 63778}, {63785, 63785}, {63790, 63790}}},
        {41266, 3, {{41051, 41053}, {41060, 41060}, {63996, 63997}, {63999, 64000}}},
        {41266, 4, {{63611, 63612}, {63615, 63615}}},
        {41266, 5, {{63791, 63796}, {63798, 63814}, {63816, 63826}, {63842, 63845}}},
        {41266, 6, {{63661, 63661}, {63663, 63663}, {63665, 63666}, {63668, 63668}, {63672, 63673}, {63675, 63676}}},
        {41266, 7, {{41100, 41106}, {41121, 41121}, {41123, 41123}}},
        {41267, 1, {{63714, 63733}}},
        {41267, 2, {{63930, 63949}}},
        {41267, 3, {{41070, 41089}}},
        {41267, 4, {{63624, 63643}}},
        {41267, 5, {{63910, 63929}}},
        {41267, 6, {{63694, 63713}}},
        {41267, 7, {{41201, 41220}}},
    };
    return rows;
}

// For these selectors the number is also the product family: selector 11 lists products
// 11000..11999.
bool IsItemCategory(int32_t s) { return InSpans({{11, 15}, {18, 18}, {20, 20}, {22, 22}, {25, 27}}, s); }

// ---- the interpreter ----



class Builder {
public:
    // Only references to the tables and facts are kept, so they must outlive the builder. The
    // result gathers in `out`, which Run does not clear, so each list needs a fresh builder.
    Builder(uint16_t s, const TVosk_ComPos& t, const Tzor_ItemTable& i, const RecipeListFacts& f)
        : S(s), table(t), items(i), facts(f) {}

    RecipeList Run();

private:
    const uint16_t S;
    const TVosk_ComPos& table;
    const Tzor_ItemTable& items;
    const RecipeListFacts& facts;
    RecipeList out;

    // Rejects row 0 and anything past the table by throwing, which ends the whole list in Run
    // instead of skipping one product.
    int32_t Row(uint16_t item) const {
        const int32_t row = items.GetItemRecordIndex(item);
        if (row < 1 || row >= ItemTableRows) throw RangeError();
        return row;
    }
    // The capacity is tested before either push, so a full list throws with products and names
    // still of equal length; the two are matched by index.
    void Add(uint16_t product, std::string name) {
        if (out.products.size() >= RecipeList::Capacity) throw RangeError();
        out.products.push_back(product);
        out.names.push_back(std::move(name));
    }
    void AddItem(uint16_t product) {
        // Called only for its range check, so that an unknown product throws before its name is
        // looked up.
        Row(product);
        Add(product, items.NameOf(product));
    }
    // Records 1..16999 in file order (record 17000 is never listed), empty records skipped.
    template <class F> void Scan(F&& take) {
        const int32_t last = std::min(table.RecordCount(), TVosk_ComPos::Capacity - 1);
        for (int32_t n = 1; n <= last; ++n) {
            const RecipeRecord& r = *table.Record(n);
            if (r.product != 0 && take(r)) AddItem(r.product);
        }
    }
    // The skill number is split by its digits: 190011 gives 19 from the division by 10000, and 11
    // / 10 + 1 = 2 as the second value. The thousands digit takes no part. The recipe's first
    // skill supplies the level to reach.
    bool Advanced(const RecipeRecord& r) const {
        const int32_t s = r.skills[0].number;
        return facts.HasSkillLevel(s / 10000, (s % 1000) / 10 + 1, r.skills[0].level);
    }
    // Having a first material and no station is the usual condition for a listed recipe; branches
    // that also admit others test the two fields themselves.
    static bool Ordinary(const RecipeRecord& r) { return r.materials[0].item != 0 && r.station == 0; }
    static int32_t Family(const RecipeRecord& r) { return r.product / 1000; }
    static int32_t Offset(const RecipeRecord& r) { return r.product % 1000; }
    void Pointer(int n) { out.pointerFile = Cur(n); }

    void Category();
    void Headquarters();
    bool Tables();
};

// The held tool decides which part of the family is shown. It is made canonical first, so that the
// alternative tool numbers reach the same two ranges; a tool in neither range gets the general
// rule at the end.
void Builder::Category() {
    const int32_t tool = CanonicalTool(facts.HeldTool());
    if (tool >= 45236 && tool <= 45238) {
        const int32_t t = tool - 45236;
        Pointer(11);
        return Scan([&](const RecipeRecord& r) {
            const int32_t d = Offset(r);
            // Each tool opens its own hundred in two bands. Tool 45237 gives t = 1: offsets
            // 301..400 and 601..700, plus everything above 800 for any of the three tools. Only
            // the first band checks material and station, and it also admits station 24000; the
            // skill level is required throughout.
            const bool first = d > 100 * t + 200 && d <= 100 * t + 300 && r.materials[0].item != 0 &&
                               (r.station == 0 || r.station == 24000);
            return Family(r) == S && (first || (d > 100 * t + 500 && d <= 100 * t + 600) || d > 800) && Advanced(r);
        });
    }
    if (tool >= 45230 && tool <= 45232) {
        const int32_t t = tool - 45230;
        Pointer(4);
        return Scan([&](const RecipeRecord& r) {
            const int32_t d = Offset(r);
            // Here the upper bound is excluded: t = 1 admits 601..699, not 700. Unlike the branch
            // above, all products must be ordinary, those above 800 included.
            return Family(r) == S && ((d > 100 * t + 500 && d < 100 * t + 600) || d > 800) && Ordinary(r) && Advanced(r);
        });
    }
    Pointer(S <= 18 ? 11 : 4);
    Scan([&](const RecipeRecord& r) {
        return Family(r) == S && r.skills[0].number != 190011 && IsRecipeOffered(S, r, items);
    });
}

void Builder::Headquarters() {
    uint16_t s = S;
    // The else chain matters: 96 and 97 trade places, and separate tests would turn the first swap
    // back. 93, 94 and 95 pass unchanged.
    if (s == 96 || s == 160) s = 97;
    else if (s == 97 || s == 162) s = 96;
    else if (s == 161) s = 95;
    // Maps 93..97 to the stations 25001..25005.
    const int32_t code = s + 24908;
    Scan([&](const RecipeRecord& r) { return r.station == code && r.materials[0].item != 0 && r.skills[0].number <= 200000; });
    // Folds the scene number to 1..8: remainders 1..5 stand, and 6..13 drop by 5, so scene 9607
    // gives 7 and then 2. Remainder 0 or anything above 13 ends here with the products of the
    // first scan only.
    int32_t z = facts.SceneNumber() % 9600;
    if (z > 5) z -= 5;
    if (z < 1 || z > 8) return;
    const int32_t branch = facts.BeastBranch(z), level = facts.BeastLevel(z);
    if (branch == 0) return;
    // A second pass, so these products follow those of the first. Every level up to the current
    // one counts: with branch 2, level 2 and s = 93 the stations are 25121 and 25221. At level 0
    // nothing matches.
    Scan([&](const RecipeRecord& r) {
        if (r.materials[0].item == 0) return false;
        for (int32_t k = 1; k <= level; ++k)
            if (r.station == 25000 + 100 * k + 10 * branch + (s - 92)) return true;
        return false;
    });
}

// The rows that are plain tables; false when the selector is in none of them.
bool Builder::Tables() {
    // The tables are tried in turn and the first one that knows the selector settles it. True
    // means the selector was recognised, even if its list stays empty, and Run then skips its own
    // branches.
    for (const FixedList& f : FixedLists()) {
        if (std::find(f.selectors.begin(), f.selectors.end(), S) == f.selectors.end()) continue;
        for (const FixedLine& l : f.lines) Add(l.product, platform::Utf8ToGbk(l.name));
        Pointer(f.pointer);
        out.workSkill = static_cast<uint8_t>(f.workSkill);
        return true;
    }
    for (const ItemSpanList& l : ItemSpanLists()) {
        if (l.selector != S) continue;
        Pointer(l.pointer);
        out.workSkill = static_cast<uint8_t>(l.workSkill);
        for (const Span& sp : l.items)
            for (int32_t item = sp.lo; item <= sp.hi; ++item) AddItem(static_cast<uint16_t>(item));
        return true;
    }
    for (const ProductRangeRow& row : ProductRangeRows()) {
        if (row.selectors[0] != S && row.selectors[1] != S) continue;
        // Zero means no change, so the pointer Run took from PointerTable survives; calling
        // Pointer(0) would overwrite it with cur00_02.
        if (row.pointer) Pointer(row.pointer);
        if (row.workSkill) out.workSkill = static_cast<uint8_t>(row.workSkill);
        Scan([&](const RecipeRecord& r) { return InSpans(row.products, r.product); });
        return true;
    }
    if (S >= 41262 && S <= 41267) {
        const int32_t phase = facts.EventPhase();
        for (const WorkbenchSet& w : WorkbenchSets())
            if (w.bench == S && w.phase == phase) Scan([&](const RecipeRecord& r) { return InSpans(w.products, r.product); });
        return true;
    }
    if (S >= 101 && S <= 113) {
        // The surrounding range test keeps this index within the 13 rows.
        const CategoryD& d = TableD[static_cast<size_t>(S - 101)];
        Pointer(S <= 106 ? 11 : 4);
        Scan([&](const RecipeRecord& r) {
            return d.range.Holds(r.product) || std::find(d.singles.begin(), d.singles.end(), r.product) != d.singles.end();
        });
        return true;
    }
    return false;
}

RecipeList Builder::Run() {
    try {
        const AdvancedTool* advanced = FindAdvancedTool(S);
        for (const PointerRow& p : PointerTable())
            if (InSpans(p.selectors, S)) out.pointerFile = p.file;
        // Must come after the pointer lookup, since the rows with pointer 0 rely on it, and before
        // the branches below, which assume a selector outside the tables.
        if (Tables()) return out;
        if (IsItemCategory(S)) {
            Category();
        } else if (S == 23 || S == 24) {
            const int32_t tool = CanonicalTool(facts.HeldTool());
            // Without one of these three tools, or an alias of them, the list is empty. Tool 45246
            // gives t = 1 and so the offsets 601..699 of the selector's family. Products
            // 23047..23050 appear under both 23 and 24, but only as ordinary recipes.
            if (tool < 45245 || tool > 45247) return out;
            const int32_t t = tool - 45245;
            Pointer(11);
            Scan([&](const RecipeRecord& r) {
                const int32_t d = Offset(r);
                return ((Family(r) == S && d > 100 * t + 500 && d < 100 * t + 600) ||
                        (r.product >= 23047 && r.product <= 23050 && Ordinary(r))) &&
                       Advanced(r);
            });
        } else if (InSpans({{93, 97}, {160, 162}}, S)) {
            Headquarters();
        } else if (S == 99) {
            out.freeFlag = true;
            Scan([](const RecipeRecord& r) { return r.product >= 49053 && r.product <= 49063 && Ordinary(r); });
        } else if (S == 201) {
            Scan([](const RecipeRecord& r) { return r.station == 27001 && r.materials[0].item != 0 && r.skills[0].number <= 200000; });
        } else if (S == 40145) {
            Pointer(51);
            Scan([](const RecipeRecord& r) {
                const int32_t f = Family(r);
                // Families 42 and 46 are listed whole, whatever their materials or station; family
                // 43 only where the recipe is ordinary.
                return InSpans({{28045, 28051}, {28100, 28142}}, r.product) || f == 42 || f == 46 || (f == 43 && Ordinary(r));
            });
        } else if (S == 41001) {
            Pointer(10);
            Scan([&](const RecipeRecord& r) { return IsRecipeOffered(S, r, items) && !facts.IsExcludedCraftItem(r.product); });
        } else if (S == 41010 || S == 41055) {
            // Only the pointer depends on the held tool here, compared by its raw number and not
            // its canonical one. Any other tool leaves the pointer unset, and the products are the
            // same for all.
            switch (facts.HeldTool()) {
                case 45003: case 45019: Pointer(15); break;
                case 45004: Pointer(16); break;
                case 45009: case 45022: Pointer(4); break;
                case 45012: Pointer(2); break;
                default: break;
            }
            // Two passes put all of family 31 before family 32; a single pass testing for both
            // would mix them in file order.
            for (const int32_t family : {31, 32})
                Scan([&](const RecipeRecord& r) { return Family(r) == family && Ordinary(r) && r.skills[0].number <= 200000; });
        } else if (S == 41037) {
            out.freeFlag = true;
            Pointer(10);
            Scan([](const RecipeRecord& r) {
                return r.product >= 49000 && r.product <= 49499 && Ordinary(r) &&
                       !InSpans({{49001, 49006}, {49008, 49008}, {49053, 49063}}, r.product);
            });
        } else if (S == 45011 || S == 45024) {
            Pointer(2);
            Scan([&](const RecipeRecord& r) {
                if (r.product == 48024 || !IsRecipeOffered(S, r, items) || facts.IsExcludedCraftItem(r.product)) return false;
                // Products above 49499 pass without their kind being read; up to that number, kind
                // 39 is left out.
                return r.product > 49499 || items.KindOf(r.product) != 39;
            });
        } else if (IsPracticeBlockStart(S)) {
            // Every block start lies inside its own block, so the optional holds a value here.
            const PracticeSkill ps = *PracticeSkillOf(S);
            const int32_t v = facts.LifeSkillValue(ps.group, ps.skill);
            for (int32_t o = 0; o < 30; ++o) {
                // Looked up by product number, so the list follows the numbers and not the record
                // order. A product without a recipe abandons the list, keeping those before it.
                const RecipeRecord* r = table.RecipeOf(S + o);
                if (!r) throw RangeError();
                if (v >= r->skills[0].level) AddItem(r->product);
            }
        } else if (advanced) {
            const int32_t family = AdvancedToolFamily(S);
            if (family == 45) {
                Scan([&](const RecipeRecord& r) {
                    const int32_t d = Offset(r);
                    // The family and offset test requires an ordinary recipe, while 58214,
                    // 58535..58538 and 45033..45040 are admitted without that check. The skill
                    // level is required of all of them.
                    const bool listed = (Family(r) == 45 && d > 200 && d < 362 && Ordinary(r)) || r.product == 58214 ||
                                        InSpans({{58535, 58538}, {45033, 45040}}, r.product);
                    return listed && Advanced(r);
                });
            } else {
                Scan([&](const RecipeRecord& r) {
                    const int32_t d = Offset(r);
                    const bool window = d > advanced->lo && d < advanced->hi;
                    // Family 31 also shows everything above offset 900, whichever of its tools is
                    // held; the other families keep to the row's window.
                    return Family(r) == family && (window || (family == 31 && d > 900)) && Ordinary(r) && Advanced(r);
                });
            }
        }
    } catch (const RangeError&) {
        out.abandoned = true;
    }
    return out;
}

}  // namespace

RecipeList BuildRecipeList(uint16_t selector, const TVosk_ComPos& table, const Tzor_ItemTable& items,
                           const RecipeListFacts& facts) {
    return Builder(selector, table, items, facts).Run();
}

// A selector outside these two groups fits no family. That includes 41001, for which
// ToolProductItem therefore gives -1 whenever it returns.
bool ProductFitsSelector(uint16_t s, int32_t family) {
    if (IsItemCategory(s)) return family == s;
    if (s == 45011 || s == 45024) return family == 23 || family == 24;
    return false;
}

// Returns the product's item row when the item has use class 2 with value 1 and fits the selector,
// otherwise -1. A row outside the table throws RangeError, which Run turns into an abandoned list;
// a direct caller has to expect it.
int32_t ToolProductItem(uint16_t s, const RecipeRecord& r, const Tzor_ItemTable& items) {
    const int32_t row = items.GetItemRecordIndex(r.product);
    if (row < 1 || row >= ItemTableRows) throw RangeError();
    const std::string& rec = items.records[static_cast<size_t>(row)];
    // A shorter record cannot hold the fields read below, so it counts as no match.
    if (rec.size() < ItemRecordSize) return -1;
    const uint8_t use = static_cast<uint8_t>(rec[itemrec::UseClass]);
    const int32_t value = static_cast<int32_t>(bytes::GetU32(rec, itemrec::ClassValue));
    return use == 2 && value == 1 && ProductFitsSelector(s, r.product / 1000) ? row : -1;
}

bool IsRecipeOffered(uint16_t s, const RecipeRecord& r, const Tzor_ItemTable& items) {
    const int32_t g = recipeskill::RecipeGrade(r.skills[0].number);
    // Takes the tens digits of the skill number: 190011 gives 11 / 10 = 1, which selectors 45011
    // and 45024 require, while 41001 wants 6. Other selectors do not look at it and only limit the
    // grade.
    const int32_t k = (r.skills[0].number % 1000) / 10;
    int32_t allowed = 1;
    if (s == 41001) {
        if (k != 6) return false;
        allowed = 2;
    } else if (s == 45011 || s == 45024) {
        if (k != 1) return false;
    }
    if (g > allowed) return false;
    // A matching tool product is offered at once, even with a station or without materials. The
    // rest must pass the ordinary test below.
    if (ToolProductItem(s, r, items) != -1) return true;
    return r.materials[0].item != 0 && r.station == 0;
}

bool IsPracticeProduct(uint32_t p) { return (p >= 61262 && p <= 61531) || (p >= 61544 && p <= 61723); }

// Product 61300 lies in the block starting at 61292 and so gives group 2, skill 8.
std::optional<PracticeSkill> PracticeSkillOf(uint32_t p) {
    if (!IsPracticeProduct(p)) return std::nullopt;
    for (const PracticeBlock& b : TableE)
        if (p >= static_cast<uint32_t>(b.start) && p < static_cast<uint32_t>(b.start + 30)) return PracticeSkill{b.group, b.skill};
    return std::nullopt;
}

// Only the exact first number of a block is a selector; 61263 is a practice product but starts
// nothing.
bool IsPracticeBlockStart(uint32_t s) {
    return std::any_of(TableE.begin(), TableE.end(), [s](const PracticeBlock& b) { return static_cast<uint32_t>(b.start) == s; });
}

std::optional<BaseItemRule> BaseItemRuleOf(uint32_t p) {
    static const std::array<Span, 15> GroupD{{
        {20533, 20536}, {20632, 20635}, {20732, 20735}, {22532, 22535}, {22632, 22635}, {22732, 22735},
        {25532, 25535}, {25632, 25635}, {25732, 25735}, {26532, 26535}, {26632, 26635}, {26732, 26735},
        {27532, 27535}, {27633, 27636}, {27733, 27736},
    }};
    // For these short runs the base item is simply the number before: 20533 gives 20532, and 20534
    // gives 20533.
    if (InSpans(GroupD, p)) return BaseItemRule{'D', 2, static_cast<uint16_t>(p - 1)};
    const int32_t family = static_cast<int32_t>(p / 1000), d = static_cast<int32_t>(p % 1000);
    if (!InSpans({{11, 15}, {18, 18}}, family)) return std::nullopt;
    if (d >= 201 && d <= 500) {
        // The first ten of each hundred step to another band, the rest step back by ten: 11205
        // gives 11525, but 11215 gives 11205. The limit of 410 leaves everything from 411 to 500
        // on the second rule.
        const bool first = (d % 100) >= 1 && (d % 100) <= 10 && d <= 410;
        return BaseItemRule{'E', 1, static_cast<uint16_t>(first ? p + 320 : p - 10)};
    }
    if ((d >= 551 && d <= 600) || (d >= 651 && d <= 700) || (d >= 751 && d <= 800)) {
        // Subtracting 1 before the division keeps a full hundred in the block it closes: 600 gives
        // 100, not 0. Product 11555 gives 55, one of the first ten, and so the base 11295; 11565
        // gives 65 and the base 11555.
        const int32_t inBlock = d - ((d - 1) / 100) * 100;  // 51..100 of its block
        const bool first = inBlock >= 51 && inBlock <= 60;
        return BaseItemRule{'G', 1, static_cast<uint16_t>(first ? p - 260 : p - 10)};
    }
    return std::nullopt;
}

// Maps three consecutive numbers per alias onto the basic tool, keeping the place within the
// three: 45338 becomes 45231. Callers compare with the basic ranges only, so they must convert
// first. Any other number comes back unchanged.
int32_t CanonicalTool(int32_t tool) {
    struct Alias {
        int32_t from, to;
    };
    static constexpr std::array<Alias, 6> Aliases{{
        {45285, 45230}, {45337, 45230}, {45291, 45236}, {45343, 45236}, {45299, 45245}, {45351, 45245},
    }};
    for (const Alias& a : Aliases)
        if (tool >= a.from && tool <= a.from + 2) return a.to + (tool - a.from);
    return tool;
}
