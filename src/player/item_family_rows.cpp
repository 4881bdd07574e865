// The item families' rows of the bag's right click: books and stored points, tools, festival and social
// items, equipment items, boxes, service windows, travel, ships, sects and guardian gods. Windows,
// questions and picks go by name to ItemUseHooks.openWindow (app/item_families_wiring.cpp).
#include <iterator>
#include <tuple>

#include "base/gbk.h"
#include "platform/codepage.h"
#include "player/item_use_rows.h"

namespace {

using W = IuWhen;
using D = IuDo;

IuStep IfDo(IuDo act, int64_t a = 0, int64_t b = 0) { return {W::Always, a, b, act, {}}; }
IuStep IfRefuse(IuWhen when, const std::string& text, int64_t a = 0, int64_t b = 0) { return {when, a, b, D::Refuse, text}; }
IuStep IfWhen(IuWhen when, IuDo act, int64_t a = 0, int64_t b = 0) { return {when, a, b, act, {}}; }
IuStep IfWindow(const char* name, int64_t mode = 0) { return {W::Always, mode, 0, D::Window, name}; }
IuStep IfNotice(const std::string& text) { return {W::Always, 0, 0, D::Notice, text}; }
IuStep IfConfirm(const std::string& text, int64_t kind = 0) { return {W::Always, kind, 0, D::ConfirmUse, text}; }
IuStep IfAsk(const std::string& text, IuAnswer answer, int64_t id = -1) { return {W::Always, id, answer, D::ConfirmDo, text}; }
IuStep IfPointer(const char* file, int64_t slot, int64_t how) { return {W::Always, slot, how, D::PointerFile, file}; }
constexpr int64_t IfReq(int type, int sub) { return int64_t{type} << 8 | sub; }
const IuStep IfClose = IfDo(D::CloseBag);
const IuStep IfKind = IfDo(D::KindDispatch);
const IuStep IfNext = IfDo(D::NextTable);

IuRow IfOne(uint16_t item, std::vector<IuStep> steps) { return {{{item, item}}, std::move(steps)}; }

// A refusal that still closes the bag: notice, close, end.
void IfRefuseClosing(std::vector<IuStep>& steps, IuWhen when, const std::string& text, int64_t a = 0, int64_t b = 0) {
    steps.push_back({when, a, b, D::Notice, text});
    steps.push_back({when, a, b, D::CloseBag, {}});
    steps.push_back({when, a, b, D::Stop, {}});
}

// ---- books, practice items and stored points ----

std::vector<IuRow> IfBooks() {
    const std::string& battle = "战斗中不能使用此物品"_gbk;
    std::vector<IuRow> rows;
    rows.push_back({{{33553, 33557}, {33624, 33635}, {33742, 33742}, {33788, 33813}, {57701, 57900}},
                    {IfDo(D::Book, 1, 7), IfClose}});
    rows.push_back({{{33618, 33619}, {33782, 33784}, {57501, 57523}}, {IfDo(D::Book, 2, 7), IfClose}});
    rows.push_back({{{56001, 56999}}, {IfDo(D::Book, 3, 3), IfClose}});
    rows.push_back({{{57001, 57499}}, {IfDo(D::Book, 4, 3), IfClose}});
    rows.push_back({{{33550, 33552}, {33620, 33622}, {33727, 33728}, {33785, 33787}, {57901, 57950}},
                    {IfWindow("master book"), IfWhen(W::InBattle, D::CloseBag), IfWhen(W::InBattle, D::Stop),
                     IfWhen(W::HoldsItem, D::KindDispatch, 28408), IfClose}});
    // Manuals: the grant level and the room for a new art are the martial-arts manager's.
    rows.push_back({{{33612, 33615}, {33704, 33709}, {33818, 33819}, {57967, 57980}, {58668, 58678}},
                    {IfRefuse(W::InBattle, battle), IfWhen(W::SkillRoomRefusal, D::Refuse), IfDo(D::ManualQuestion)}});
    // Special-skill books: the book's own requirements, then room among the 50 special skills (attribute 180).
    rows.push_back({{{58652, 58661}, {58998, 58998}},
                    {IfWhen(W::UltimateBookRefusal, D::Refuse), IfRefuse(W::AttrAtLeast, "可以学习的特殊武功已经满了"_gbk, 180, 50),
                     IfDo(D::Use), IfClose}});
    // Skill-set books: each teaches one martial art, under the scroll test of that art.
    constexpr std::pair<uint16_t, int64_t> SetBooks[] = {{57981, 4247}, {58662, 4021}, {58663, 3827},
                                                         {58664, 4019}, {58665, 4018}, {58666, 4010},
                                                         {58667, 4020}, {58451, 3809}, {58452, 3879}};
    for (const auto& [book, art] : SetBooks)
        rows.push_back(IfOne(book, {IfRefuse(W::InBattle, battle), IfWhen(W::SkillSetRefusal, D::Refuse, art),
                                    IfDo(D::Use), IfClose}));
    {
        // The bag closes on every answer of this book, its refusals included.
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::HasSkill, "已有葵花宝典武功"_gbk, 3004);
        IfRefuseClosing(steps, W::AttrBelow, "胆识不足"_gbk, 31, 30);
        IfRefuseClosing(steps, W::AttrBelow, "悟性不足"_gbk, 32, 40);
        IfRefuseClosing(steps, W::AttrBelow, "机敏不足"_gbk, 35, 50);
        IfRefuseClosing(steps, W::AttrBelow, "江湖历练不足"_gbk, 68, 46000);
        IfRefuseClosing(steps, W::BasicSkillBelow, "基本内功不足"_gbk, 5, 100);
        IfRefuseClosing(steps, W::EditionOrNewcomer, "上线时数不足"_gbk);
        steps.insert(steps.end(), {IfWhen(W::CastrationSet, D::Use), IfWhen(W::CastrationSet, D::CloseBag),
                                   IfWhen(W::CastrationSet, D::Stop), IfWindow("castration question"), IfClose});
        rows.push_back(IfOne(58005, std::move(steps)));
    }
    rows.push_back(IfOne(28389, {IfRefuse(W::AnyBasicSkill, "已拥有基本武功，无法使用此物品"_gbk),
                                 IfRefuse(W::BaseAttributesAbove, "初始属性错误，不能使用"_gbk, 145), IfClose, IfKind}));
    rows.push_back(IfOne(48035, {IfRefuse(W::NotMerchantFigure, "使用条件不符"_gbk), IfClose, IfWindow("TClrLearnPt")}));
    rows.push_back({{{33542, 33542}, {33617, 33617}, {33781, 33781}, {58184, 58194}, {64806, 64807}},
                    {IfWindow("sect copy book"), IfClose}});
    // Stored learning points and killing spirit: refused, else asked; OK uses the item and changes the
    // value at once (the server's attribute messages follow).
    struct Store {
        uint16_t item;
        IuWhen refused;
        int64_t attr, limit;
        const std::string& refusal;
        const std::string& question;
        IuAnswer answer;
    };
    const std::string& keep = "确定现在要记忆学点吗？"_gbk;
    const std::string& take = "确定现在要把学点取出？"_gbk;
    const Store stores[] = {
        {58264, W::AttrBelow, 40, 10000, "学点为10000以上才能记忆"_gbk, keep, AnswerStorePoints10000},
        {58265, W::AttrAbove, 40, 55200, "学点为55200以下才能记忆"_gbk, take, AnswerTakePoints10000},
        {63523, W::AttrBelow, 40, 25000, "学点为25000以上才能记忆"_gbk, keep, AnswerStorePoints25000},
        {63524, W::AttrAbove, 40, 40200, "学点为40200以下才能记忆"_gbk, take, AnswerTakePoints25000},
        {48026, W::AttrBelow, 40, 65200, "学点为65200才能记忆"_gbk, keep, AnswerMemoriseAll},
        {58181, W::AttrBelow, 40, 65200, "学点为65200才能记忆"_gbk, keep, AnswerMemoriseAll},
        {48027, W::AttrNot, 40, 0, "学点为零才能使用"_gbk, take, AnswerMemoriseAll},
        {58182, W::AttrNot, 40, 0, "学点为零才能使用"_gbk, take, AnswerMemoriseAll},
        {58399, W::AttrBelow, 55, 500000, "杀气需大于500000才能储存"_gbk, "确定现在要储存杀气吗？"_gbk, AnswerStoreAura},
        {58400, W::AttrAbove, 55, 500000, "杀气需小于500000才能使用"_gbk, "确定现在要把杀气取出？"_gbk, AnswerTakeAura},
    };
    for (const Store& st : stores) {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, st.refused, st.refusal, st.attr, st.limit);
        steps.push_back(IfAsk(st.question, st.answer));
        steps.push_back(IfClose);
        rows.push_back(IfOne(st.item, std::move(steps)));
    }
    rows.push_back(IfOne(63553, {IfRefuse(W::SlotsBelow, "记忆天书(满)不足！"_gbk, 58182, 8), IfDo(D::Remember),
                                 IfAsk("确定将八本记忆天书(满)与一本武学全书(空)转换为一本武学全书(满)？"_gbk, AnswerConvertBooks),
                                 IfClose}));
    rows.push_back(IfOne(63575, {IfRefuse(W::SlotsBelow, "中记忆天书(满)不足！"_gbk, 63524, 4), IfDo(D::Remember),
                                 IfAsk("确定将四本中记忆天书(满)与一本武学秘本(空)转换为一本武学秘本(满)？"_gbk, AnswerConvertBooks),
                                 IfClose}));
    rows.push_back(IfOne(58520, {IfRefuse(W::InBattle, battle), IfDo(D::Remember), IfWindow("book merge list"), IfKind}));
    rows.push_back(IfOne(58522, {IfRefuse(W::InBattle, battle), IfWindow("book restore list"), IfClose}));
    rows.push_back(IfOne(58535, {IfRefuse(W::InBattle, battle), IfWindow("doubling list"), IfClose}));
    return rows;
}

// ---- tools, gathering, planting and crafting ----

std::vector<IuRow> IfTools() {
    std::vector<IuRow> rows;
    const IuStep work[] = {IfDo(D::MarkSlot, 4), IfDo(D::ToolWork), IfClose};
    // The tools that work on the two mines' maps only where their own map allows them.
    const std::vector<ItemRange> map9122 = {{45403, 45403}, {45423, 45423}, {45007, 45007}, {45021, 45021}, {45034, 45034}, {45038, 45038}};
    const std::vector<ItemRange> map9123 = {{45401, 45401}, {45421, 45421}, {45010, 45010}, {45023, 45023}, {45035, 45035}, {45039, 45039}};
    const std::vector<ItemRange> mapTools = {{45001, 45001}, {45007, 45007}, {45010, 45010}, {45014, 45014}, {45018, 45018},
                                             {45021, 45021}, {45023, 45023}, {45026, 45026}, {45033, 45040}, {45214, 45214},
                                             {45269, 45269}, {45321, 45321}, {45401, 45401}, {45403, 45403}, {45408, 45408},
                                             {45421, 45421}, {45423, 45423}, {45428, 45428}};
    for (const ItemRange& r : mapTools)
        for (uint32_t item = r.first; item <= r.last; ++item) {
            const auto in = [&](const std::vector<ItemRange>& list) {
                for (const ItemRange& m : list)
                    if (item >= m.first && item <= m.last) return true;
                return false;
            };
            std::vector<IuStep> steps;
            if (!in(map9122)) steps.push_back({W::OwnMapIn, 9122, 9122, D::Nothing, {}});
            if (!in(map9123)) steps.push_back({W::OwnMapIn, 9123, 9123, D::Nothing, {}});
            if (item == 45214 || item == 45269 || item == 45321) steps.push_back(IfDo(D::ClearWorkTool));
            steps.insert(steps.end(), std::begin(work), std::end(work));
            rows.push_back(IfOne(static_cast<uint16_t>(item), std::move(steps)));
        }
    rows.push_back(IfOne(45002, {IfRefuse(W::SkillAtMost, "捕鱼技能等级不足"_gbk, 11, 30), work[0], work[1], work[2]}));
    rows.push_back({{{45405, 45405}, {45425, 45425}},
                    {IfRefuse(W::SkillAtMost, "捕鱼技能等级不足"_gbk, 9, 0), work[0], work[1], work[2]}});
    rows.push_back({{{45003, 45004}, {45009, 45009}, {45012, 45013}, {45019, 45019}, {45022, 45022}, {45025, 45025}},
                    {IfDo(D::MarkSlot, 4), IfDo(D::UseOnTarget), IfDo(D::CombineTarget), IfClose}});
    rows.push_back({{{44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229}, {44231, 44231}, {55001, 55003}, {55028, 55048}},
                    {IfDo(D::MarkSlot, 0x11), IfDo(D::ToolWork), IfClose, IfDo(D::WorkState, 1)}});
    rows.push_back({{{59601, 59630}, {59634, 59663}, {59667, 59696}},
                    {IfRefuse(W::InTeam, "组队中 不能工作"_gbk), IfRefuse(W::SeedRefused, "此进阶技能等级不足 无法种植"_gbk),
                     IfDo(D::MarkSlot, 0x11), IfDo(D::ToolWork), IfClose, IfDo(D::WorkState, 2)}});
    // Composition windows: the slot is held while the window is set up, then given back.
    const auto compose = [](int64_t window, int64_t category, bool request) {
        std::vector<IuStep> s = {IfDo(D::MarkSlot, 4), IfDo(D::CombineItem),
                                 {W::Always, category, 0, D::Window, window == 1 ? "composition 1" : "composition 2"}, IfClose};
        if (request) s.push_back(IfDo(D::UseOnTarget));
        s.push_back(IfDo(D::ClearSlot));
        return s;
    };
    rows.push_back({{{45006, 45006}, {45020, 45020}}, compose(1, 45006, true)});
    rows.push_back({{{45011, 45011}, {45024, 45024}}, compose(2, 0, true)});
    rows.push_back({{{45230, 45232}, {45236, 45238}, {45245, 45247}, {45285, 45287}, {45291, 45293}, {45299, 45301},
                     {45337, 45339}, {45343, 45345}, {45351, 45353}, {45415, 45415}, {45417, 45417}, {45420, 45420},
                     {45435, 45435}, {45437, 45437}, {45440, 45440}},
                    compose(1, 0, true)});
    rows.push_back({{{45017, 45017}, {40145, 40145}}, compose(2, 0, false)});
    {
        std::vector<IuStep> s = {IfRefuse(W::BasicSkillBelow, "基毒等级未达六十级，不能使用蛊毒钵"_gbk, 8, 60)};
        for (const IuStep& c : compose(2, 45031, false)) s.push_back(c);
        rows.push_back(IfOne(45031, std::move(s)));
    }
    {
        std::vector<IuStep> steps;
        for (auto [first, last] : {std::pair{1, 18}, std::pair{20, 99}}) {
            steps.push_back({W::SectIn, first, last, D::Notice, "你不是恒山派"_gbk});
            steps.push_back({W::SectIn, first, last, D::CloseBag, {}});
            steps.push_back({W::SectIn, first, last, D::ClearSlot, {}});
            steps.push_back({W::SectIn, first, last, D::Stop, {}});
        }
        for (const IuStep& c : compose(2, 58098, false)) steps.push_back(c);
        rows.push_back(IfOne(58098, std::move(steps)));
    }
    // Gathering tools: those of an advanced skill need a level in it.
    struct Gate {
        std::vector<ItemRange> items;
        int64_t skill;
    };
    const Gate gates[] = {{{{45404, 45404}, {45424, 45424}}, 0},
                          {{{45419, 45419}, {45439, 45439}}, 1},
                          {{{45412, 45413}, {45432, 45433}}, 2},
                          {{{45409, 45411}, {45429, 45431}}, 4},
                          {{{45402, 45402}, {45422, 45422}}, 5},
                          {{{45414, 45414}, {45434, 45434}}, 6},
                          {{{45406, 45407}, {45426, 45427}}, 9},
                          {{{45418, 45418}, {45438, 45438}}, 10}};
    for (const Gate& g : gates) {
        std::vector<IuStep> s = {IfRefuse(W::SkillAtMost, "技能等级不足.."_gbk, g.skill, 0)};
        for (const IuStep& c : compose(2, 0, true)) s.push_back(c);
        rows.push_back({g.items, std::move(s)});
    }
    rows.push_back({{{45205, 45205}, {45209, 45209}, {45212, 45213}, {45215, 45220}, {45224, 45226}, {45239, 45244},
                     {45252, 45255}, {45260, 45260}, {45264, 45264}, {45267, 45268}, {45270, 45275}, {45279, 45281},
                     {45294, 45298}, {45303, 45306}, {45312, 45312}, {45316, 45316}, {45319, 45320}, {45322, 45327},
                     {45331, 45333}, {45346, 45350}, {45355, 45358}},
                    compose(2, 0, true)});
    rows.push_back({{{45201, 45203}, {45206, 45208}, {45210, 45210}, {45221, 45223}, {45256, 45258}, {45261, 45263},
                     {45265, 45265}, {45276, 45278}, {45308, 45310}, {45313, 45315}, {45317, 45317}, {45328, 45330}},
                    {IfRefuse(W::OnFerry, "在渡轮上无法探勘"_gbk), IfDo(D::Remember), IfWindow("prospecting"), IfClose}});
    rows.push_back({{{45204, 45204}, {45259, 45259}, {45311, 45311}},
                    {IfWindow("work tool"), IfPointer("cursor\\cur08_03.ani", 63, 2), IfClose}});
    rows.push_back({{{45211, 45211}, {45266, 45266}, {45318, 45318}},
                    {IfWindow("work tool"), IfPointer("cursor\\cur14_03.ani", 63, 2), IfClose}});
    rows.push_back({{{45251, 45251}, {45302, 45302}, {45354, 45354}},
                    {IfWindow("work tool"), IfPointer("cursor\\cur01_03.ani", 63, 2), IfClose}});
    rows.push_back({{{45227, 45229}, {45282, 45284}, {45334, 45336}}, {IfWindow("gathering"), IfClose, IfKind}});
    rows.push_back({{{45233, 45235}, {45288, 45290}, {45340, 45342}, {45416, 45416}, {45436, 45436}},
                    {IfDo(D::Remember), IfWindow("invitation pick"), IfClose, IfKind}});
    // Planting and campfires.
    for (auto [item, owned, kind] : {std::tuple{uint16_t{44232}, "只能同时种一株南瓜", int64_t{2}},
                                     std::tuple{uint16_t{44234}, "只能同时种一颗和平树", int64_t{5}}}) {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::SkillAtMost, "农夫技能等级必须5级以上"_gbk, 12, 4);
        IfRefuseClosing(steps, W::NoOrganisation, "你不是组织成员"_gbk);
        IfRefuseClosing(steps, W::OwnsObject, platform::Utf8ToGbk(owned), kind);
        steps.push_back(IfDo(D::Remember));
        steps.push_back(IfWindow("planting pick"));
        steps.push_back(IfClose);
        rows.push_back(IfOne(item, std::move(steps)));
    }
    rows.push_back(IfOne(45028, {IfRefuse(W::SceneKindNot0, "此地不能生火"_gbk),
                                 IfRefuse(W::OnFerryOrShip, "目前状态无法生火"_gbk), IfWhen(W::OwnsObject, D::CloseBag, 1),
                                 IfRefuse(W::OwnsObject, "你已经有一个营火堆"_gbk, 1),
                                 IfNotice("找个好地方，起个火烤肉去罗"_gbk), IfWindow("campfire pick"), IfClose}));
    rows.push_back(IfOne(45029, {IfRefuse(W::SceneKindNot0, "此地不能生火"_gbk), IfRefuse(W::OnFerryOrShip, "目前状态无法生火"_gbk),
                                 IfNotice("放置营火堆上即可烤肉"_gbk), IfPointer("cursor\\Cur58_02.ani", 52, 0),
                                 IfWindow("roasting pick"), IfClose}));
    {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::BasicSkillBelow, "基本毒术需达20级以上"_gbk, 8, 20);
        steps.push_back(IfWindow("headquarters donation", 2));
        steps.push_back(IfClose);
        rows.push_back(IfOne(45016, std::move(steps)));
    }
    rows.push_back(IfOne(45030, {IfWhen(W::InBattle, D::KindDispatch), IfWindow("little devil"), IfClose}));
    rows.push_back(IfOne(58384, {IfWindow("resource owl")}));
    {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::SectIn, "你不是恒山派"_gbk, 1, 18);
        IfRefuseClosing(steps, W::SectIn, "你不是恒山派"_gbk, 20, 99);
        IfRefuseClosing(steps, W::BasicSkillBelow, "基本医术必须80级以上"_gbk, 9, 80);
        steps.push_back(IfWindow("medicine chest"));
        steps.push_back(IfClose);
        rows.push_back(IfOne(58099, std::move(steps)));
    }
    return rows;
}

// ---- festival, target and social items ----

std::vector<IuRow> IfFestival() {
    std::vector<IuRow> rows;
    struct Thrown {
        uint16_t item;
        const char* what;
        const char* file;
    };
    const Thrown thrown[] = {{58107, "进行雪球pk", "cursor\\cur60_02.ani"},
                             {58109, "放鞭炮", "cursor\\cur63_02.ani"},
                             {58465, "丢水球", "cursor\\cur68_02.ani"}};
    for (const Thrown& t : thrown) {
        const std::string what = platform::Utf8ToGbk(t.what);
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::Blocker, "骑马不能"_gbk + what, 1);
        IfRefuseClosing(steps, W::Blocker, "坐马车不能"_gbk + what, 2);
        IfRefuseClosing(steps, W::Blocker, "航海不能"_gbk + what, 3);
        IfRefuseClosing(steps, W::Blocker, "目前状态不能"_gbk + what, 4);
        steps.push_back(IfPointer(t.file, 57, 1));
        steps.push_back(IfClose);
        rows.push_back(IfOne(t.item, std::move(steps)));
    }
    for (auto [item, refusal, slot] : {std::tuple{uint16_t{58106}, "此地不能堆雪人", int64_t{59}},
                                        std::tuple{uint16_t{63012}, "此地不能堆沙堡", int64_t{102}}}) {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::NoOrganisation, "你不是组织成员"_gbk);
        IfRefuseClosing(steps, W::SceneKindNot0, platform::Utf8ToGbk(refusal));
        steps.push_back(IfPointer("cursor\\Cur61_02.ani", slot, 1));
        steps.push_back(IfClose);
        rows.push_back(IfOne(item, std::move(steps)));
    }
    rows.push_back({{{37007, 37011}, {37013, 37015}}, {IfWhen(W::InBattle, D::Nothing), IfWindow("firework launch"), IfClose}});
    rows.push_back(IfOne(37012, {IfWhen(W::InBattle, D::Nothing), IfWindow("firework text"), IfClose}));
    rows.push_back({{{37130, 37130}, {58422, 58422}, {58643, 58643}}, {IfDo(D::Fireworks, 1), IfDo(D::Use), IfClose}});
    rows.push_back(IfOne(37380, {IfPointer("cursor\\cur24_02.ani", 71, 3), IfClose}));
    rows.push_back(IfOne(58590, {IfPointer("cursor\\cur62_02.ani", 70, 3), IfClose}));
    rows.push_back({{{40992, 40992}, {58215, 58215}}, {IfPointer("cursor\\Cur59_02.ani", 56, 2), IfClose}});
    rows.push_back(IfOne(58108, {IfWindow("wish text"), IfClose}));
    for (auto [item, byte] : {std::pair{40774, 1}, std::pair{31062, 2}, std::pair{40917, 3}, std::pair{58110, 4},
                              std::pair{31080, 5}}) {
        std::vector<IuStep> s = {IfDo(D::Send, IfReq(152, 3), byte), IfDo(D::Fireworks, 0)};
        if (item == 40917) s.push_back(IfNotice("祝端午节愉快..."_gbk));
        s.push_back(IfClose);
        rows.push_back(IfOne(static_cast<uint16_t>(item), std::move(s)));
    }
    rows.push_back(IfOne(40787, {IfDo(D::Send, IfReq(152, 4), -1), IfClose}));
    rows.push_back({{{37180, 37180}, {41014, 41014}}, {IfDo(D::Send, IfReq(152, 8), 256), IfDo(D::Remember), IfClose}});
    rows.push_back({{{40304, 40306}, {58509, 58512}}, {IfWhen(W::SlotBusy, D::Nothing), IfWindow("flower"), IfClose}});
    rows.push_back(IfOne(40386, {IfWhen(W::FlowerTooSoon, D::Nothing, 5000), IfDo(D::GiveFlower), IfClose}));
    rows.push_back({{{40497, 40499}}, {IfWhen(W::SlotBusy, D::Nothing), IfWindow("sky lantern"), IfClose}});
    rows.push_back(IfOne(40759, {IfRefuse(W::HoldsItem, "请先卸下盟主令牌"_gbk, 40785), IfWhen(W::SlotBusy, D::Nothing),
                                 IfClose, IfWindow("Tfyx_FaceOffForm", 1)}));
    rows.push_back({{{37125, 37125}, {58423, 58423}},
                    {IfRefuse(W::InBattle, "战斗中不能使用"_gbk), {W::WindowExists, 0, 0, D::Nothing, "greeting card"},
                     IfWindow("greeting card"), IfDo(D::Use), IfClose}});
    rows.push_back({{{37309, 37313}}, {IfWhen(W::HandOver, D::Nothing), IfWindow("elixir question"), IfClose}});
    rows.push_back(IfOne(58464, {IfClose, IfWindow("mini-game", 50)}));
    rows.push_back(IfOne(48036, {IfWindow("hunt"), IfClose}));
    rows.push_back(IfOne(48021, {IfWhen(W::InBattle, D::KindDispatch), IfWindow("find person"), IfClose}));
    return rows;
}

// ---- equipment and weapon items ----

std::vector<IuRow> IfEquipment() {
    std::vector<IuRow> rows;
    const std::string& ancient = "请先装备上古武器"_gbk;
    rows.push_back({{{37395, 37401}}, {IfWindow("equipment list", 1), IfClose}});
    rows.push_back(IfOne(37402, {IfWindow("equipment list", 2), IfClose}));
    rows.push_back(IfOne(58513, {IfWindow("equipment list", 3), IfClose}));
    rows.push_back({{{37159, 37161}}, {IfWindow("nibble list"), IfClose}});
    rows.push_back({{{37407, 37417}, {37419, 37419}, {37512, 37515}}, {IfWindow("equipment choice"), IfClose}});
    rows.push_back(IfOne(63011, {IfWindow("feature choice", 10), IfClose}));
    rows.push_back({{{37111, 37112}, {37115, 37115}},
                    {IfWhen(W::InBattle, D::Nothing), IfRefuse(W::NoAncientRecord, ancient, 20), IfDo(D::Use)}});
    rows.push_back(IfOne(37114, {IfRefuse(W::NoAncientRecord, ancient, 20), IfConfirm("确定使用还原娃娃?"_gbk)}));
    rows.push_back(IfOne(37116, {IfRefuse(W::NoAncientRecord, ancient, 20), IfWindow("feature choice", 24)}));
    rows.push_back(IfOne(44097, {IfWindow("ancient weapon list")}));
    rows.push_back({{{44048, 44050}},
                    {IfWhen(W::InBattle, D::Nothing), IfRefuse(W::NoAttributeRecord, "请先装备属性武器"_gbk), IfDo(D::Use, 4)}});
    rows.push_back(IfOne(44087, {IfDo(D::Use, 4)}));
    rows.push_back({{{48030, 48032}, {48041, 48041}, {58536, 58538}},
                    {{W::WindowExists, 0, 0, D::CloseBag, "repair box"}, {W::WindowExists, 0, 0, D::Stop, "repair box"},
                     IfWhen(W::InBattle, D::CloseBag), IfWhen(W::InBattle, D::Stop), IfWindow("repair box"), IfClose}});
    return rows;
}

// ---- boxes, service windows, travel, ships, sects and guardian gods ----

std::vector<IuRow> IfBoxesStageOne() {
    std::vector<IuRow> rows;
    struct Key {
        uint16_t item, box;
        const std::string& refusal;
        const std::string& question;
        int64_t id;
        IuAnswer answer;
    };
    const std::string& classic = "需有「经典秘宝」才能开启"_gbk;
    const std::string& ultimate = "需有「究极宝盒」才能开启"_gbk;
    const Key keys[] = {
        {37158, 37156, classic, "确定使用「经典秘钥」开启宝箱吗？"_gbk, 0, AnswerClassicKey},
        {37257, 37156, classic, "确定使用「经典金钥」开启宝箱吗？"_gbk, 1, AnswerClassicKey},
        {37198, 37197, ultimate, "确定使用「究极金钥」开启宝箱吗？"_gbk, 0, AnswerUltimateKey},
        {37199, 37197, ultimate, "确定使用「究极银钥」开启宝箱吗？"_gbk, 0, AnswerUltimateKey},
        {37333, 37197, ultimate, "确定使用「黄金钥匙」开启宝箱吗？"_gbk, 0, AnswerGoldenKey},
    };
    for (const Key& k : keys) {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::LacksItem, k.refusal, k.box);
        steps.push_back(IfAsk(k.question, k.answer, k.id));
        steps.push_back(IfClose);
        rows.push_back(IfOne(k.item, std::move(steps)));
    }
    {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::LacksItem, "需有「武学宝盒」才能开启"_gbk, 37255);
        steps.push_back(IfDo(D::Use));
        steps.push_back(IfClose);
        rows.push_back(IfOne(37254, std::move(steps)));
    }
    rows.push_back(IfOne(37136, {IfWindow("feature choice slot", 27), IfClose}));
    rows.push_back(IfOne(37137, {IfWindow("feature choice slot", 28), IfClose}));
    rows.push_back({{{28299, 28305}}, {IfWindow("skill choice"), IfClose}});
    rows.push_back({{{37284, 37284}, {37338, 37338}}, {IfWindow("guardian choice"), IfClose}});
    {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::GodsFull, "守护神数量已达上限"_gbk);
        steps.push_back(IfDo(D::Use));
        steps.push_back(IfDo(D::Send, IfReq(49, 140), -1));
        steps.push_back(IfClose);
        rows.push_back(IfOne(37162, std::move(steps)));
    }
    rows.push_back(IfOne(37163, {{W::GodInUse, 36, 0, D::Window, "feature choice"}, IfWhen(W::GodInUse, D::CloseBag),
                                 IfWhen(W::GodInUse, D::Stop), IfNext}));
    return rows;
}

std::vector<IuRow> IfBoxesStageTwo() {
    std::vector<IuRow> rows;
    rows.push_back(IfOne(37300, {IfWhen(W::InBattle, D::Nothing), IfWindow("special class list")}));
    rows.push_back(IfOne(44069, {IfRefuse(W::WeaponNotIn, "需装备养成武器"_gbk, 15901, 15906), IfDo(D::Use, 4), IfClose}));
    // The voucher marks the house tax list it asks for as paid with the voucher (the housing windows).
    rows.push_back(IfOne(63063, {IfWindow("house tax voucher"), IfDo(D::Send, IfReq(158, 24), -1), IfClose}));
    return rows;
}

std::vector<IuRow> IfBoxesStageThree() {
    const std::string& battle = "战斗中不能使用此物品"_gbk;
    const std::string& special = "特殊场景不能使用此物品"_gbk;
    std::vector<IuRow> rows;
    rows.push_back({{{37122, 37124}}, {IfRefuse(W::InBattle, battle), IfWindow("feature choice item", 25), IfClose}});
    rows.push_back(IfOne(63036, {IfWindow("feature choice uses", 11), IfClose}));
    rows.push_back(IfOne(63534, {IfRefuse(W::InTeam, "组队状态下不可使用此物品"_gbk), IfWindow("feature choice", 17), IfClose}));
    {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::SlotsBelow, "身上需有20只替身娃娃"_gbk, 40270, 20);
        steps.push_back(IfDo(D::Remember));
        steps.push_back(IfWindow("doll cart question"));
        steps.push_back(IfClose);
        rows.push_back(IfOne(58526, std::move(steps)));
    }
    rows.push_back(IfOne(58449, {IfDo(D::Send, IfReq(158, 64), -1), IfClose}));
    rows.push_back(IfOne(58276, {IfRefuse(W::InBattle, battle), IfRefuse(W::SceneMapIn, special, 1744, 1744),
                                 IfRefuse(W::SceneMapIn, special, 1755, 1755), IfWindow("list window", 121), IfClose}));
    rows.push_back(IfOne(58414, {IfWhen(W::InBattle, D::KindDispatch), IfWindow("list window", 110), IfDo(D::Use), IfClose}));
    {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::InBattle, "战斗中不能使用"_gbk);
        steps.push_back(IfWindow("paid rest talk"));
        steps.push_back(IfClose);
        rows.push_back(IfOne(58204, std::move(steps)));
    }
    rows.push_back({{{58006, 58006}}, {IfWindow("TDask_Bonus", 5), IfClose}});
    rows.push_back({{{58116, 58116}}, {IfWindow("TDask_Bonus", 6), IfClose}});
    rows.push_back({{{58136, 58136}}, {IfWindow("TDask_Bonus", 7), IfClose}});
    rows.push_back(IfOne(58100, {IfWindow("treasure map"), IfClose}));
    rows.push_back({{{48018, 48018}, {58012, 58016}}, {IfWindow("disguise"), IfClose}});
    rows.push_back({{{48024, 48024}, {48028, 48028}}, {IfRefuse(W::InBattle, battle), IfDo(D::Remember), IfWindow("binding list"), IfClose}});
    rows.push_back(IfOne(48033, {IfWindow("occupation list"), IfClose}));
    // Travel.
    rows.push_back(IfOne(48022, {IfWhen(W::SceneRefuses, D::Stop), IfWindow("teleport place", 3), IfClose, IfKind}));
    rows.push_back(IfOne(58117, {IfWhen(W::SceneRefusesUnless1624Battle, D::Stop), IfWindow("teleport place", 1), IfClose, IfKind}));
    rows.push_back(IfOne(58118, {IfWhen(W::SceneRefuses, D::Stop), IfWindow("qiankun list"), IfClose, IfKind}));
    // Ships.
    {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::NotCaptainAtSea, "在船上是船长才能使用"_gbk);
        steps.push_back(IfDo(D::Send, IfReq(152, 10), 256));
        steps.push_back(IfClose);
        rows.push_back(IfOne(48009, std::move(steps)));
    }
    {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::NotCaptainAtSea, "你不是船长，无法使用"_gbk);
        IfRefuseClosing(steps, W::InBattle, "战斗中不能使用"_gbk);
        IfRefuseClosing(steps, W::GhostShip, "幽灵船不能修复"_gbk);
        steps.push_back(IfDo(D::Use));
        steps.push_back(IfClose);
        rows.push_back(IfOne(58212, std::move(steps)));
    }
    // The beggars' sect item.
    {
        std::vector<IuStep> steps;
        IfRefuseClosing(steps, W::InBattle, "战斗中不能使用"_gbk);
        IfRefuseClosing(steps, W::SectNot, "非丐帮"_gbk, 26);
        IfRefuseClosing(steps, W::MapNotMultiple, "必须在野外才能使用"_gbk, 1000);
        steps.push_back(IfDo(D::Send, IfReq(148, 4), -1));
        steps.push_back(IfClose);
        rows.push_back(IfOne(40420, std::move(steps)));
    }
    return rows;
}

}  // namespace

std::vector<IuRow> ItemFamilyRows(IuTable table) {
    std::vector<IuRow> rows;
    const auto add = [&](std::vector<IuRow> more) {
        rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };
    switch (table) {
        case IuTable::StageOne: add(IfBoxesStageOne()); break;
        case IuTable::StageTwo: add(IfBoxesStageTwo()); break;
        case IuTable::StageThree:
            add(IfBooks());
            add(IfTools());
            add(IfFestival());
            add(IfEquipment());
            add(IfBoxesStageThree());
            break;
        default: break;
    }
    return rows;
}
