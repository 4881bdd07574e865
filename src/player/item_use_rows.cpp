// The right click's item rows and the interpreter that reads them. A row names its items by closed
// ranges; its steps run in order, each acting only when its condition holds.
#include "player/item_use_rows.h"

#include <algorithm>

#include "base/filelog.h"
#include "base/gbk.h"
#include "platform/codepage.h"
#include "player/item_use_frame.h"
#include "player/zor_role.h"

namespace {

using W = IuWhen;
using D = IuDo;

constexpr int64_t IrKinds(std::initializer_list<int32_t> kinds) {
    int64_t mask = 0;
    for (int32_t k : kinds) mask |= int64_t{1} << k;
    return mask;
}

IuStep IrDo(IuDo act, int64_t a = 0) { return {W::Always, a, 0, act, {}}; }
IuStep IrWhen(IuWhen when, IuDo act, const std::string& text = {}) { return {when, 0, 0, act, text}; }
IuStep IrWhenA(IuWhen when, int64_t a, IuDo act, const std::string& text = {}) { return {when, a, 0, act, text}; }
IuStep IrWhenAB(IuWhen when, int64_t a, int64_t b, IuDo act, const std::string& text = {}) {
    return {when, a, b, act, text};
}
IuStep IrFeature(const char* name, int64_t mode = 0) { return {W::Always, mode, 0, D::Feature, name}; }
IuRow IrUseAndClose(std::vector<ItemRange> items, std::vector<IuStep> before = {}) {
    before.push_back(IrDo(D::Use));
    before.push_back(IrDo(D::CloseBag));
    return {std::move(items), std::move(before)};
}

std::vector<IuRow> IrFirstGates() {
    return {
        {{{28046, 28046}, {28094, 28095}, {28143, 28143}, {28172, 28172}, {58084, 58085}},
         {IrWhen(W::Status10InBattle, D::Nothing)}},
        {{{28285, 28310}, {40788, 40797}, {63026, 63027}}, {IrWhen(W::InBattle, D::Refuse, "战斗中不能使用此物品"_gbk)}},
        {{{28409, 28410}}, {IrDo(D::Use), IrDo(D::CloseBag), IrDo(D::Stop)}},
        // --- practice books: the advanced skills' and the ordinary life skills' ---
        {{{58679, 58900}}, {IrFeature("advanced practice book"), IrDo(D::Stop)}},
        {{{58901, 58922}, {63182, 63511}},
         {IrWhen(W::InBattle, D::Refuse, "战斗中不能使用此物品"_gbk), IrWhen(W::Riding, D::Refuse, "骑马中不能使用修练书"_gbk),
          IrFeature("ordinary practice book"), IrDo(D::Stop)}},
        {{{33719, 33719}, {63589, 63589}}, {IrFeature("graduation token"), IrDo(D::Stop)}},
        // --- the guardian gods' items (37185 + kind) open the guardian window ---
        {{{37186, 37191}}, {IrFeature("guardian god"), IrDo(D::Stop)}},
        // --- the special box opens on the key machine's ring ---
        {{{37509, 37509}}, {IrFeature("special box"), IrDo(D::Stop)}},
        // --- the stall items open their stock windows (the street stall asks for a trade-skill level) ---
        {{{58257, 58257}}, {IrFeature("street stall"), IrDo(D::Stop)}},
        {{{37148, 37148}}, {IrFeature("portable stall"), IrDo(D::Stop)}},
        // --- the portable service windows: escort agency, logistics office, bank ---
        {{{58518, 58519}}, {IrWhen(W::InBattle, D::Refuse, "战斗中不能使用此物品"_gbk), IrFeature("portable service"), IrDo(D::Stop)}},
        {{{48012, 48012}, {48015, 48015}},
         {IrWhen(W::InBattle, D::Nothing), IrWhenAB(W::OwnMapIn, 1744, 1744, D::Refuse, "特殊场景不能使用此物品"_gbk),
          IrWhenAB(W::OwnMapIn, 1755, 1755, D::Refuse, "特殊场景不能使用此物品"_gbk), IrFeature("portable service"), IrDo(D::Stop)}},
        {{{48013, 48014}}, {IrWhen(W::TeamMemberNotLeader, D::Refuse, "队员无法使用此物品"_gbk)}},
        {{{58521, 58521}, {58523, 58523}}, {IrWhen(W::InTeam, D::Refuse, "组队状态下不可使用此物品"_gbk)}},
    };
}

std::vector<IuRow> IrMazeCommand() {
    return {{{{33780, 33780}},
             {IrWhenAB(W::OwnMapIn, 2807, 2807, D::CloseBag), {W::OwnMapIn, 2807, 2807, D::Feature, "command panel target pick"},
              IrDo(D::Stop)}}};
}

std::vector<IuRow> IrStageOne() {
    std::vector<IuRow> rows;
    rows.push_back(IrUseAndClose({{28280, 28281}, {28289, 28298}, {28306, 28308}, {28310, 28310}, {37138, 37139},
                                  {37142, 37145}, {37149, 37151}, {37157, 37157}, {37167, 37168}, {37173, 37173},
                                  {37183, 37184}, {37193, 37196}, {37201, 37202}, {37214, 37214}}));
    rows.push_back(IrUseAndClose({{28283, 28283}},
                                 {IrWhenAB(W::AttrAtLeast, 61, 100'000'000, D::Refuse, "名声已达100000000!"_gbk)}));
    rows.push_back(IrUseAndClose({{28284, 28284}},
                                 {IrWhenAB(W::AttrAtLeast, 68, 100'000'000, D::Refuse, "江湖历练已达100000000!"_gbk)}));
    rows.push_back(IrUseAndClose({{28319, 28319}}, {IrWhenA(W::OnlineHoursBelow, 2500, D::Refuse, "累计在线时间不足！"_gbk)}));
    rows.push_back(IrUseAndClose({{28356, 28356}}, {IrWhenA(W::OnlineHoursBelow, 2000, D::Refuse, "累计在线时间不足！"_gbk)}));
    rows.push_back(IrUseAndClose({{31195, 31218}}, {IrWhenA(W::OnlineHoursBelow, 1500, D::Refuse, "累计在线时间不足！"_gbk)}));
    rows.push_back({{{37152, 37155}},
                    {IrWhen(W::InOrganisation, D::Use),
                     IrWhen(W::NoOrganisation, D::Notice, "你不属于任何组织,无法使用此功能"_gbk), IrDo(D::CloseBag)}});
    // --- offline practice ---
    rows.push_back({{{37368, 37368}}, {IrFeature("TBolk_LogoutStudy"), IrDo(D::CloseBag)}});
    return rows;
}

std::vector<IuRow> IrStageTwo() {
    const std::string& battle = "战斗中不能使用此物品"_gbk;
    return {
        {{{28263, 28263}}, {IrWhenAB(W::AttrAbove, 180, 49, D::Nothing), IrDo(D::KindDispatch)}},
        IrUseAndClose({{63067, 63067}}, {IrWhen(W::InTeam, D::Refuse, "组队状况下,不能使用此指令"_gbk)}),
        IrUseAndClose({{28274, 28274}, {63066, 63066}}),
        {{{37169, 37169}},
         {IrWhenA(W::HoldsItem, 41004, D::Use), IrWhenA(W::HoldsItem, 41004, D::CloseBag),
          IrWhenA(W::HoldsItem, 41004, D::Stop), IrDo(D::NextTable)}},
        IrUseAndClose({{37174, 37176}, {63062, 63062}}, {IrWhenA(W::LoadShort, 10, D::Refuse, "空间或负重不足"_gbk)}),
        IrUseAndClose({{37182, 37182}}, {IrWhenA(W::LoadShort, 61, D::Refuse, "空间或负重不足"_gbk)}),
        {{{63065, 63065}},
         {IrWhen(W::MerchantItemInUse, D::Refuse, "已经在使用中..."_gbk),
          IrWhenAB(W::EquipmentHolds, 8, 23062, D::Refuse, "已经在使用中..."_gbk), IrWhen(W::Merchant, D::Use),
          IrWhen(W::Merchant, D::CloseBag), IrWhen(W::Merchant, D::Stop),
          IrWhen(W::Always, D::Refuse, "非商人不能用..."_gbk)}},
        {{{63534, 63534}, {63537, 63537}},
         {IrWhen(W::InBattle, D::Refuse, battle), IrWhen(W::InTeam, D::Refuse, "组队状态下不可使用此物品"_gbk),
          IrDo(D::NextTable)}},
    };
}

std::vector<IuRow> IrPermissions() {
    return {
        {{{31701, 31705}}, {IrWhen(W::NoPermissionA, D::Refuse, "使用条件不符"_gbk)}},
        {{{31706, 31708}}, {IrWhen(W::NoPermissionB, D::Refuse, "使用条件不符"_gbk)}},
    };
}

std::vector<IuRow> IrStageThreeFirst() {
    return {
        {{{29017, 29017}}, {IrWhenA(W::HolyBeastBelow, 1, D::Nothing), IrDo(D::KindDispatch)}},
        {{{40788, 40797}},
         {IrWhenA(W::HolyBeastBelow, 1, D::Nothing), IrWhen(W::InBattle, D::Nothing), IrFeature("holy-beast feeding")}},
        {{{63026, 63027}}, {IrFeature("Trald_OkCancelForm"), IrDo(D::KindDispatch)}},
        IrUseAndClose({{37170, 37172}}, {IrWhenA(W::LoadShort, 60, D::Refuse, "空间或负重不足"_gbk)}),
        IrUseAndClose({{63593, 63594}}, {IrWhenA(W::LoadShort, 5, D::Refuse, "空间或负重不足"_gbk)}),
        IrUseAndClose({{58523, 58523}, {63025, 63025}, {63056, 63056}, {63532, 63532}, {63535, 63535}, {63537, 63537},
                       {63551, 63552}, {63578, 63578}, {63586, 63586}, {63592, 63592}, {63598, 63598}}),
        {{{41004, 41004}}, {IrFeature("Trald_ShowMap"), IrDo(D::CloseBag)}},
        {{{45032, 45032}}, {IrFeature("crystal refining"), IrDo(D::CloseBag)}},
        {{{58256, 58256}}, {IrFeature("alchemy help"), IrDo(D::CloseBag)}},
        // --- practice books and pills: the point-distribution window ---
        {{{28285, 28288}, {28309, 28309}, {28344, 28344}, {28348, 28348}, {37849, 37849}, {58495, 58495},
          {63554, 63554}, {63576, 63576}},
         {IrFeature("Trald_DrillWugon"), IrDo(D::CloseBag)}},
        {{{58521, 58521}},
         {IrWhen(W::InBattle, D::Refuse, "战斗中不能使用此物品"_gbk), IrFeature("ShowFeatureChoiceList", 2),
          IrDo(D::CloseBag)}},
    };
}

std::vector<IuRow> IrGroupGates() {
    const std::string& scene = "特殊场景,不能使用此物品"_gbk;
    const std::string& team = "组队中 不能工作"_gbk;
    const std::string& skill = "无此进阶技能 无法使用此工具"_gbk;
    return {
        {{{28055, 28056}, {28168, 28168}, {28173, 28173}, {28205, 28205}, {28267, 28268}, {28331, 28331}, {48016, 48016}},
         {IrWhenAB(W::OwnMapIn, 1744, 1744, D::Refuse, scene), IrWhenAB(W::OwnMapIn, 1755, 1755, D::Refuse, scene),
          IrWhen(W::SpecialCampaign, D::Refuse, "特殊战役不能使用此物品"_gbk)}},
        {{{45001, 45002}, {45018, 45018}, {45033, 45033}, {45037, 45037}, {45211, 45211}, {45405, 45405}, {45425, 45425}},
         {IrWhen(W::ShipUnberthed, D::Refuse, "船必须停泊"_gbk)}},
        {{{45201, 45306}, {45308, 45358}},
         {IrWhen(W::InTeam, D::Refuse, team), IrWhenA(W::NoAdvancedSkill, 0, D::Refuse, skill)}},
        {{{45401, 45440}}, {IrWhen(W::InTeam, D::Refuse, team), IrWhenA(W::NoAdvancedSkill, 1, D::Refuse, skill)}},
    };
}

// A jade item: refused while a jade works, else named as it is used.
IuRow IrJade(uint16_t item, const char* inEffect, const char* used) {
    return IrUseAndClose({{item, item}}, {IrWhen(W::JadeInEffect, D::Refuse, platform::Utf8ToGbk(inEffect)),
                                          IrWhen(W::Always, D::Notice, platform::Utf8ToGbk(used))});
}

// Items the server takes back through 152/150 with their sub-code; the bag drops them at once.
IuRow IrGameItem(uint16_t item, uint8_t subCode) {
    return {{{item, item}}, {IrDo(D::GameItem, subCode), IrDo(D::CloseBag)}};
}

// The busy texts of the working pills, by entry (11, 13 and 14 belong to other families).
const std::string& IrPillBusyText(int64_t entry) {
    static const char* const texts[17] = {
        "自修加倍丹药效中...", "海洋之心药效中...", "圣洁之心药效中...", "热血之心药效中...", "涌泉之心药效中...",
        "正露丸药效中...", "战斗狼烟药效中...", "朝阳无极丹药效中...", "烈阳乾坤丹药效中...", "炽阳扭转丹药效中...",
        "幸运之星药效中...", "", "自修加倍丹(大)药效中...", "", "", "爆击丹药效中...", "闪避丹药效中..."};
    static const std::vector<std::string> gbk = [] {
        std::vector<std::string> out;
        for (const char* t : texts) out.push_back(platform::Utf8ToGbk(t));
        return out;
    }();
    static const std::string none;
    return entry >= 0 && entry < 17 ? gbk[static_cast<size_t>(entry)] : none;
}

// A pill the server keeps working: `first` checks, then refused while its own slot works, then `then`
// checks; otherwise stored and asked for with 158/80 under its pill number.
IuRow IrWorkingPill(uint16_t item, int64_t entry, int64_t number, std::vector<IuStep> first = {},
                    std::vector<IuStep> then = {}) {
    std::vector<IuStep> steps = std::move(first);
    steps.push_back(IrWhenA(W::PillBusy, entry, D::Refuse, IrPillBusyText(entry)));
    steps.insert(steps.end(), then.begin(), then.end());
    steps.push_back(IrDo(D::StorePill, entry));
    steps.push_back(IrWhenAB(W::Always, 80, number, D::PillRequest));
    steps.push_back(IrDo(D::CloseBag));
    return {{{item, item}}, std::move(steps)};
}

// 烈日丹, 月痕丹, 星梦丹 and 寒冰丹: a busy value only, asked for with 158/74.
IuRow IrDefencePill(uint16_t item, int64_t slot, int64_t number, const char* busy) {
    return {{{item, item}},
            {IrWhenAB(W::PillBusy, slot, 1, D::Refuse, platform::Utf8ToGbk(busy)), IrWhenAB(W::Always, 74, number, D::PillRequest),
             IrDo(D::CloseBag)}};
}

// The three sun pills: refused in the tournament battles, while their own slot works, and while another
// of the three works.
IuRow IrSunPill(uint16_t item, int64_t entry, int64_t number) {
    const std::string& meet = "武林大会,无法食用此丹药"_gbk;
    return IrWorkingPill(item, entry, number,
                         {IrWhenA(W::BattleKindIn, IrKinds({6, 18}), D::Refuse, meet),
                          IrWhenA(W::BattleKindIn, IrKinds({10}), D::Refuse, "门派比武,无法食用此丹药"_gbk),
                          IrWhenA(W::BattleKindIn, IrKinds({32}), D::Refuse, "模拟比武,无法食用此丹药"_gbk)},
                         {IrWhenAB(W::AnyPillBusy, 7, 9, D::Refuse, "丹药药效中..."_gbk)});
}

// The battle-restricted consumables; the first row that holds an item is its row.
std::vector<IuRow> IrStageThree() {
    const std::string& battle = "战斗中不能使用此物品"_gbk;
    const std::string& outside = "非战斗中,无法使用"_gbk;
    const IuStep then = IrDo(D::KindDispatch);
    return {
        {{{28011, 28011}, {28202, 28202}}, {IrWhenAB(W::BattleModeRefuses, 1, 1, D::Nothing), then}},
        {{{28054, 28054}, {28164, 28164}, {28390, 28390}}, {IrDo(D::CloseBag), then}},
        {{{28268, 28268}},
         {IrWhenA(W::BattleKindIn, IrKinds({32}), D::Refuse, "模拟比武,无法使用"_gbk),
          IrWhenA(W::BattleKindIn, IrKinds({10}), D::Refuse, "门派竞技中无法使用此道具"_gbk), then}},
        {{{28055, 28056}, {28267, 28267}, {28331, 28331}},
         {IrWhenA(W::BattleKindIn, IrKinds({10}), D::Refuse, "门派竞技中无法使用此道具"_gbk), then}},
        {{{28166, 28166}, {28178, 28184}}, {IrWhen(W::InBattle, D::Refuse, battle), then}},
        {{{28169, 28169}}, {IrWhen(W::Status12Zero, D::Refuse, "没有中生死符"_gbk), then}},
        {{{28171, 28171}},
         {IrWhenAB(W::BattleModeRefuses, 0, 0, D::Nothing), IrWhenAB(W::BattleModeRefuses, 1, 1, D::Nothing), then}},
        {{{28172, 28172}, {31907, 31907}},
         {IrWhen(W::Unconscious, D::Refuse, "昏迷中......"_gbk), IrWhen(W::OutsideBattle, D::ClearStatuses), then}},
        {{{28199, 28200}, {48023, 48023}, {48029, 48029}}, {IrWhen(W::OutsideBattle, D::Use), IrDo(D::CloseBag)}},
        {{{28203, 28203}},
         {IrWhenAB(W::OwnMapIn, 13000, 13185, D::KindDispatch), IrWhen(W::Always, D::Refuse, "此场景不能使用「练功丹」"_gbk)}},
        {{{28206, 28215}, {31132, 31132}, {40331, 40331}, {40333, 40333}, {40515, 40515}, {40840, 40840}},
         {IrDo(D::Nothing)}},
        {{{28270, 28271}, {30004, 30004}}, {IrWhen(W::OutsideBattle, D::Refuse, outside), then}},
        {{{28272, 28272}},
         {IrWhen(W::OutsideBattle, D::Refuse, outside), IrWhenA(W::BattleKindIn, IrKinds({6, 10, 32}), D::Nothing), then}},
        {{{63585, 63585}}, {IrWhen(W::InBattle, D::Refuse, battle), IrDo(D::Use)}},
        {{{28062, 28062}, {28269, 28269}, {28273, 28273}, {28388, 28388}, {29018, 29018}, {31082, 31082},
          {33035, 33035}, {35053, 35053}, {40295, 40295}, {40332, 40332}, {40781, 40781}, {48008, 48008},
          {58241, 58242}, {58596, 58602}, {58637, 58637}, {63010, 63010}, {63031, 63035}, {63044, 63044},
          {63531, 63531}, {63536, 63536}, {63538, 63538}},
         {IrDo(D::Use)}},
        {{{48013, 48013}}, {IrWhenA(W::OutsideBattle, 5, D::ItemAction), IrWhen(W::OutsideBattle, D::CloseBag)}},
        {{{48014, 48014}}, {IrWhenA(W::OutsideBattle, 6, D::ItemAction), IrWhen(W::OutsideBattle, D::CloseBag)}},
        {{{48017, 48017}}, {IrWhenAB(W::BattleModeRefuses, 0, 2, D::Nothing), then}},
        {{{48020, 48020}},
         {IrWhen(W::OutsideBattle, D::Use), IrWhen(W::OutsideBattle, D::CloseBag), IrWhen(W::OutsideBattle, D::Stop),
          IrWhenAB(W::BattleModeRefuses, -1, 1, D::Nothing), then}},
        {{{58603, 58635}},
         {IrWhen(W::OutsideBattle, D::Refuse, outside), IrWhen(W::ClayRefusal, D::Refuse), IrDo(D::ClayFigure)}},
        // Consumables with their own checks.
        IrUseAndClose({{31134, 31134}}, {IrWhen(W::InBattle, D::Refuse, "战斗中无法使用轻盈之烟"_gbk),
                                         IrWhen(W::Riding, D::Refuse, "骑马无法使用轻盈之烟"_gbk)}),
        IrUseAndClose({{37880, 37880}, {48040, 48040}, {48042, 48043}, {58589, 58589}, {63561, 63562}}),
        {{{40825, 40826}}, {IrWhen(W::NotRiding, D::Refuse, "无马匹跟随"_gbk), IrDo(D::Use)}},
        IrJade(48034, "七彩玄玉效用仍在", "使用七彩玄玉"), IrJade(48037, "七彩玄玉效用仍在", "使用小七彩玄玉"),
        IrJade(58636, "七彩玄玉效用仍在", "使用玄玉"), IrJade(63064, "精致玄玉效用仍在", "使用精致玄玉"),
        {{{58593, 58593}},
         {IrWhen(W::MerchantItemInUse, D::Refuse, "已经在使用中..."_gbk), IrWhen(W::MerchantFigure, D::Use),
          IrWhen(W::MerchantFigure, D::CloseBag), IrWhen(W::MerchantFigure, D::Stop),
          IrWhen(W::Always, D::Refuse, "非商人不能用..."_gbk)}},
        {{{58638, 58640}, {58642, 58642}, {63023, 63023}, {63522, 63522}, {63533, 63533}, {63583, 63584}},
         {IrWhen(W::MerchantFigure, D::Refuse, "此角色无法使用..."_gbk), IrDo(D::Use)}},
        {{{58641, 58641}},
         {IrWhen(W::NotMerchantFigure, D::Refuse, "此角色无法使用..."_gbk),
          IrWhen(W::MerchantItemInUse, D::Refuse, "已经在使用中..."_gbk), IrDo(D::Use), IrDo(D::MarkInUse)}},
        IrUseAndClose({{63040, 63043}}, {IrWhen(W::InBattle, D::Refuse, battle)}),
        {{{28276, 28279}, {37113, 37113}, {37117, 37121}, {37126, 37129}, {37132, 37135}}, {IrDo(D::Use)}},
        {{{58233, 58233}, {58494, 58494}}, {IrDo(D::Nothing)}},
        // The pills the server keeps working.
        IrDefencePill(28216, 0, 1, "烈日丹药效中..."), IrDefencePill(28217, 1, 2, "月痕丹药效中..."),
        IrDefencePill(28218, 2, 3, "星梦丹药效中..."), IrDefencePill(28282, 3, 4, "寒冰丹药效中..."),
        {{{28219, 28221}},
         {IrWhen(W::EatenTwice, D::Refuse, "只能吃两颗唷"_gbk), IrDo(D::SeaZone)}},
        IrSunPill(28249, 7, 8), IrSunPill(28250, 8, 9), IrSunPill(28251, 9, 10),
        IrWorkingPill(28254, 5, 6),
        IrWorkingPill(28256, 0, 1, {}, {IrWhenA(W::PillBusy, 12, D::Refuse, "自修加倍丹(大)药效中..."_gbk)}),
        {{{28311, 28311}},
         {IrWhenA(W::PillBusy, 0, D::Refuse, "自修加倍丹药效中..."_gbk), IrDo(D::StorePill, 12), IrDo(D::KindDispatch)}},
        IrWorkingPill(58514, 1, 2), IrWorkingPill(58515, 2, 3, {IrWhen(W::InBattle, D::Refuse, battle)}),
        IrWorkingPill(58516, 3, 4), IrWorkingPill(58517, 4, 5),
        IrWorkingPill(58524, 6, 7, {IrWhen(W::InTeam, D::Refuse, "组队状态下不可使用此物品"_gbk)}),
        IrWorkingPill(58525, 10, 11),
        IrGameItem(58011, 1), IrGameItem(48019, 8), IrGameItem(58425, 9), IrGameItem(31161, 10),
        IrGameItem(63018, 12), IrGameItem(63020, 13), IrGameItem(63022, 14), IrGameItem(63021, 15),
        IrGameItem(63019, 16), IrGameItem(37268, 17),
    };
}

// ---- the interpreter ----

struct IrRun {
    Tzor_Role& role;
    const ItemClick& click;
    const ItemUseWorld& world;
    std::string refusal;  // a text the condition itself produced (the clay-figure test)
};

bool IrHolds(IrRun& run, const IuStep& s) {
    const ItemUseWorld& w = run.world;
    const Tzor_Role& role = run.role;
    const ItemUseHooks& h = Tzor_ItemUse::Hooks();
    switch (s.when) {
        case W::Always: return true;
        case W::InBattle: return w.inBattle;
        case W::OutsideBattle: return !w.inBattle;
        case W::Status10InBattle: return w.inBattle && role.statuses[10] != 0;
        case W::TeamMemberNotLeader: return w.inTeam && !w.teamLeader;
        case W::InTeam: return w.inTeam;
        case W::Unconscious: return role.statuses[9] > 30;
        case W::Status12Zero: return role.statuses[12] == 0;
        case W::BattleKindIn: return w.inBattle && w.battleKind < 64 && ((s.a >> w.battleKind) & 1) != 0;
        case W::OwnMapIn: return w.ownMap >= s.a && w.ownMap <= s.b;
        case W::SpecialCampaign: return w.inBattle && w.specialCampaignBattle;
        case W::ShipUnberthed: return w.shipUnberthed;
        case W::NoAdvancedSkill: return !h.hasAdvancedSkill || !h.hasAdvancedSkill(run.click.item, s.a != 0);
        case W::BattleModeRefuses: {
            const int64_t mode = w.inBattle ? s.b : s.a;
            return mode >= 0 && h.battleModeRefuses && h.battleModeRefuses(static_cast<int32_t>(mode));
        }
        case W::NoPermissionA: return role.itemPermissionA == 0;
        case W::NoPermissionB: return role.itemPermissionB == 0;
        case W::AttrAtLeast: return role.Attr(static_cast<int32_t>(s.a)) >= s.b;
        case W::AttrAbove: return role.Attr(static_cast<int32_t>(s.a)) > s.b;
        case W::OnlineHoursBelow: return w.onlineUnits < s.a * 48;
        case W::InOrganisation: return role.GetOrganizationId() != 0;
        case W::NoOrganisation: return role.GetOrganizationId() == 0;
        case W::LoadShort: return role.GetMaxLoad() < role.GetCarriedWeight() + s.a;
        case W::HoldsItem: return role.CompareItemCount(static_cast<uint16_t>(s.a), 0, 1);
        case W::HolyBeastBelow: return w.holyBeastValue < s.a;
        case W::Merchant: return Tzor_ItemUse::IsMerchantFace(w.ownFace);
        case W::NotMerchant: return !Tzor_ItemUse::IsMerchantFace(w.ownFace);
        case W::MerchantFigure: return Tzor_ItemUse::IsMerchantFace(w.ownFigure);
        case W::NotMerchantFigure: return !Tzor_ItemUse::IsMerchantFace(w.ownFigure);
        case W::Riding: return w.riding;
        case W::NotRiding: return !w.riding;
        case W::MerchantItemInUse: return Tzor_ItemUse::State().merchantItemInUse != 0;
        case W::EquipmentHolds:
            return s.a >= 1 && s.a < static_cast<int64_t>(role.equipment.size()) && role.equipment[static_cast<size_t>(s.a)].item == s.b;
        case W::JadeInEffect: return w.jadeInEffect;
        case W::PillBusy: {
            const ItemUseState& st = Tzor_ItemUse::State();
            if (s.b == 1) return s.a >= 0 && s.a < 4 && st.defencePillBusy[static_cast<size_t>(s.a)] != 0;
            return s.a >= 0 && s.a < 17 && st.workingPills[static_cast<size_t>(s.a)].busy != 0;
        }
        case W::AnyPillBusy: {
            const ItemUseState& st = Tzor_ItemUse::State();
            for (int64_t e = std::max<int64_t>(s.a, 0); e <= s.b && e < 17; ++e)
                if (st.workingPills[static_cast<size_t>(e)].busy != 0) return true;
            return false;
        }
        case W::EatenTwice: {
            const int64_t i = static_cast<int64_t>(run.click.item) - 28219;
            return i >= 0 && i < 3 && Tzor_ItemUse::State().eatenCounts[static_cast<size_t>(i)] == 2;
        }
        case W::ClayRefusal:
            run.refusal = h.clayFigureRefusal ? h.clayFigureRefusal(run.click.item) : std::string();
            return !run.refusal.empty();
    }
    return false;
}

void IrFeatureOpen(const IuStep& s, const ItemClick& click) {
    if (auto& open = Tzor_ItemUse::Hooks().openFeature) return open(s.text, click.item, click.slot);
    LogInfo("item " + std::to_string(click.item) + ": " + s.text + " is not built here");
}

void IrSend(uint8_t type, uint8_t sub, const std::string& payload, uint16_t item) {
    if (auto& send = Tzor_ItemUse::Hooks().sendRequest) return send(type, sub, payload);
    LogInfo("item " + std::to_string(item) + ": request " + std::to_string(type) + "/" + std::to_string(sub) + " is not wired");
}

// Runs one step; true when the row ends here with `flow`.
bool IrAct(IrRun& run, const IuStep& s, IuFlow& flow) {
    const ItemUseHooks& h = Tzor_ItemUse::Hooks();
    const ItemClick& c = run.click;
    switch (s.act) {
        case D::Refuse: {
            const std::string& text = s.text.empty() ? run.refusal : s.text;
            if (!text.empty()) Tzor_Role::ShowRoleNotice(text);
            flow = IuFlow::Stop;
            return true;
        }
        case D::Notice: Tzor_Role::ShowRoleNotice(s.text); return false;
        case D::Nothing:
        case D::Stop: flow = IuFlow::Stop; return true;
        case D::Use: run.role.SendUseItem(static_cast<uint8_t>(s.a == 0 ? 3 : s.a), c.slot, 0); return false;
        case D::CloseBag:
            if (h.closeBag) h.closeBag();
            return false;
        case D::KindDispatch: flow = IuFlow::KindDispatch; return true;
        case D::NextTable: flow = IuFlow::Continue; return true;
        case D::ItemAction:
            if (h.sendItemAction) h.sendItemAction(static_cast<uint8_t>(s.a));
            return false;
        case D::ClearStatuses:
            for (size_t i = 0; i < run.role.statuses.size(); ++i)
                if (i != 17) run.role.statuses[i] = 0;
            return false;
        case D::ClayFigure:
            run.role.SendUseItem(3, c.slot, 0);
            if (h.setClayFigure) h.setClayFigure(c.item);
            return false;
        case D::Feature: IrFeatureOpen(s, c); return false;
        case D::StorePill:
            if (s.a >= 0 && s.a < 17) {
                ItemUseState::WorkingPill& p = Tzor_ItemUse::State().workingPills[static_cast<size_t>(s.a)];
                p.item = c.item;
                p.value = c.value;
                p.uses = c.uses;
            }
            return false;
        case D::PillRequest: {
            std::string payload{static_cast<char>(s.b), '\x01'};
            if (s.a == 80) {
                payload += static_cast<char>(c.item & 0xFF);
                payload += static_cast<char>(c.item >> 8);
                payload += static_cast<char>(c.value & 0xFF);
                payload += static_cast<char>(c.value >> 8);
                payload += static_cast<char>(c.uses);
            }
            IrSend(158, static_cast<uint8_t>(s.a), payload, c.item);
            return false;
        }
        case D::SeaZone:
            IrSend(166, 9, std::string(1, static_cast<char>(c.item - 28218)), c.item);
            return false;
        case D::MarkInUse: Tzor_ItemUse::State().merchantItemInUse = 1; return false;
        case D::GameItem:
            if (h.sendGameItemRequest) h.sendGameItemRequest(static_cast<uint8_t>(s.a), c.uses);
            else LogInfo("item " + std::to_string(c.item) + ": 152/150 is not wired");
            run.role.RemoveItems(c.item, c.value, 1, 0, c.uses);
            return false;
    }
    return false;
}

const std::vector<IuRow>& IrTable(IuTable table) {
    static const std::vector<IuRow> firstGates = IrFirstGates(), maze = IrMazeCommand(), one = IrStageOne(),
                                     two = IrStageTwo(), permissions = IrPermissions(),
                                     threeFirst = IrStageThreeFirst(), groupGates = IrGroupGates(),
                                     three = IrStageThree();
    switch (table) {
        case IuTable::FirstGates: return firstGates;
        case IuTable::MazeCommand: return maze;
        case IuTable::StageOne: return one;
        case IuTable::StageTwo: return two;
        case IuTable::Permissions: return permissions;
        case IuTable::StageThreeFirst: return threeFirst;
        case IuTable::GroupGates: return groupGates;
        case IuTable::StageThree: return three;
    }
    return three;
}

bool IrIsGateTable(IuTable table) {
    return table == IuTable::FirstGates || table == IuTable::Permissions || table == IuTable::GroupGates;
}

}  // namespace

bool IuRow::Has(uint16_t item) const {
    return std::any_of(items.begin(), items.end(), [&](const ItemRange& r) { return item >= r.first && item <= r.last; });
}

const std::vector<IuRow>& ItemUseTable(IuTable table) { return IrTable(table); }

const IuRow* FindItemUseRow(IuTable table, uint16_t item) {
    for (const IuRow& row : IrTable(table))
        if (row.Has(item)) return &row;
    return nullptr;
}

IuFlow RunItemUseTable(IuTable table, Tzor_Role& role, const ItemClick& click, const ItemUseWorld& world) {
    const IuRow* row = FindItemUseRow(table, click.item);
    if (!row) return IuFlow::Continue;
    IrRun run{role, click, world, {}};
    for (const IuStep& s : row->steps) {
        if (!IrHolds(run, s)) continue;
        IuFlow flow = IuFlow::Stop;
        if (IrAct(run, s, flow)) return flow;
    }
    // A gate the item passed lets it go on; an item's own row ends the click.
    return IrIsGateTable(table) ? IuFlow::Continue : IuFlow::Stop;
}
