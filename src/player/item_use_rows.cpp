// The right click's item rows and the interpreter that reads them. A row names its items by closed
// ranges; its steps run in order, each acting only when its condition holds.
#include "player/item_use_rows.h"

#include <algorithm>
#include <array>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/codepage.h"
#include "player/item_use_checks.h"
#include "player/item_use_frame.h"
#include "player/role_lookups.h"
#include "player/rule_tables.h"
#include "player/attribute_weapon_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "player/battle_services.h"

namespace {

using W = IuWhen;
using D = IuDo;

// Builds the bit mask that BattleKindIn tests, one bit per battle kind: {6, 18} gives 64 + 262144
// = 262208. Each number has to lie from 0 to 63, because the shift is on a 64-bit value and the
// test ignores kinds from 64 up.
constexpr int64_t IrKinds(std::initializer_list<int32_t> kinds) {
    int64_t mask = 0;
    for (int32_t k : kinds) mask |= int64_t{1} << k;
    return mask;
}

// A step has a single a and a single b, and its condition and its act both read them. Always
// ignores both, so here a belongs wholly to the act, such as the entry of StorePill or the
// sub-code of GameItem.
IuStep IrDo(IuDo act, int64_t a = 0) { return {W::Always, a, 0, act, {}}; }
// Both numbers are 0, so Use sends kind 3 when built here, and a Refuse whose text is left out
// falls back on what the condition wrote to run.refusal.
IuStep IrWhen(IuWhen when, IuDo act, const std::string& text = {}) { return {when, 0, 0, act, text}; }
IuStep IrWhenA(IuWhen when, int64_t a, IuDo act, const std::string& text = {}) { return {when, a, 0, act, text}; }
// With a condition that takes no number, a and b are free for the act. PillRequest is built with
// Always for that reason, leaving a for the sub-type and b for the pill number.
IuStep IrWhenAB(IuWhen when, int64_t a, int64_t b, IuDo act, const std::string& text = {}) {
    return {when, a, b, act, text};
}
IuStep IrFeature(const char* name, int64_t mode = 0) { return {W::Always, mode, 0, D::Feature, name}; }
// The steps in `before` run first, and a Refuse or Nothing among them that applies ends the row,
// so neither the request nor the closing happens. A Notice there does not end it.
IuRow IrUseAndClose(std::vector<ItemRange> items, std::vector<IuStep> before = {}) {
    before.push_back(IrDo(D::Use));
    before.push_back(IrDo(D::CloseBag));
    return {std::move(items), std::move(before)};
}

// This table is a gate: an item whose steps all pass goes on to later tables, and therefore the
// rows that settle an item here end with Stop. 28285, for example, has only the battle refusal
// here and has its practice window row in IrStageThreeFirst.
std::vector<IuRow> IrFirstGates() {
    // A step carries one act, so a condition with several consequences is repeated: the GodHoused
    // steps show a notice, close the bag and then stop, and Stop has to be the last of them.
    // SectIn takes a closed range, with 0 to 0 for no sect; 33719 refuses that and 101 upward,
    // 63589 refuses it and 1 to 99.
    return {
        {{{28046, 28046}, {28094, 28095}, {28143, 28143}, {28172, 28172}, {58084, 58085}},
         {IrWhen(W::Status10InBattle, D::Nothing)}},
        {{{28285, 28310}, {40788, 40797}, {63026, 63027}}, {IrWhen(W::InBattle, D::Refuse, "战斗中不能使用此物品"_gbk)}},
        {{{28409, 28410}}, {IrDo(D::Use), IrDo(D::CloseBag), IrDo(D::Stop)}},
        // --- practice books: the advanced skills' and the ordinary life skills' ---
        {{{58679, 58900}},
         {IrWhen(W::InBattle, D::Refuse, "战斗中不能使用此物品"_gbk), IrFeature("advanced practice book"), IrDo(D::Stop)}},
        {{{58901, 58922}, {63182, 63511}},
         {IrWhen(W::InBattle, D::Refuse, "战斗中不能使用此物品"_gbk), IrWhen(W::OnFerry, D::Refuse, "目前状态不能修练"_gbk),
          IrWhen(W::Riding, D::Refuse, "骑马中不能使用修练书"_gbk),
          IrFeature("ordinary practice book"), IrDo(D::Stop)}},
        // --- the graduation tokens: the NPC sects' (33719) and the players' sects' (63589) ---
        {{{33719, 33719}},
         {IrWhen(W::Merchant, D::Refuse, "商人,不能使用此指令"_gbk), IrWhenAB(W::SectIn, 0, 0, D::Refuse, "你没有门派 无法使用此指令"_gbk),
          IrWhenAB(W::SectIn, 101, 0xFFFF, D::Refuse, "您是玩家门派,不可使用此物品"_gbk),
          {W::Always, 0, 0, D::ConfirmUse, "确定使用毕业令吗？"_gbk}, IrDo(D::CloseBag), IrDo(D::Stop)}},
        {{{63589, 63589}},
         {IrWhen(W::Merchant, D::Refuse, "商人,不能使用此指令"_gbk), IrWhenAB(W::SectIn, 0, 0, D::Refuse, "你没有门派 无法使用此指令"_gbk),
          IrWhenAB(W::SectIn, 1, 99, D::Refuse, "您是NPC终身门派,不可使用此物品"_gbk),
          {W::Always, 0, 0, D::ConfirmUse, "确定使用毕业令吗？"_gbk}, IrDo(D::CloseBag), IrDo(D::Stop)}},
        // --- the guardian gods' items (37185 + god number) open the guardian window of their god ---
        {{{37186, 37191}},
         {IrWhen(W::InBattle, D::Refuse, "战斗中不能使用此物品"_gbk), IrWhen(W::NoGodForItem, D::NextTable),
          IrWhen(W::GodHoused, D::Notice, "守护神寄祀中..."_gbk), IrWhen(W::GodHoused, D::CloseBag),
          IrWhen(W::GodHoused, D::Stop), {W::Always, 0, 0, D::Window, "guardian god"}, IrDo(D::CloseBag), IrDo(D::Stop)}},
        // --- the special box opens on the key machine's ring ---
        {{{37509, 37509}}, {IrFeature("special box"), IrDo(D::Stop)}},
        // --- the stall items open their stock windows (the street stall asks for a trade-skill level) ---
        {{{58257, 58257}}, {IrFeature("street stall"), IrDo(D::Stop)}},
        {{{37148, 37148}}, {IrFeature("portable stall"), IrDo(D::Stop)}},
        // --- the portable service windows: escort agency, logistics office, bank ---
        {{{58518, 58519}}, {IrWhen(W::InBattle, D::Refuse, "战斗中不能使用此物品"_gbk), IrFeature("portable service"), IrDo(D::Stop)}},
        {{{48012, 48012}, {48015, 48015}},
         {IrWhen(W::MoneyLocked, D::Refuse, "钱装上锁，请开通手机锁"_gbk),
          IrWhenAB(W::SceneMapIn, 1744, 1744, D::Refuse, "特殊场景不能使用此物品"_gbk),
          IrWhenAB(W::SceneMapIn, 1755, 1755, D::Refuse, "特殊场景不能使用此物品"_gbk), IrWhen(W::InBattle, D::Nothing),
          IrFeature("portable service"), IrDo(D::Stop)}},
        {{{48013, 48014}}, {IrWhen(W::TeamMemberNotLeader, D::Refuse, "队员无法使用此物品"_gbk)}},
        {{{58521, 58521}, {58523, 58523}}, {IrWhen(W::InTeam, D::Refuse, "组队状态下不可使用此物品"_gbk)}},
    };
}

// On map 2807 the item closes the bag and opens the target pick. On any other map both steps are
// skipped and Stop ends the click without a notice.
std::vector<IuRow> IrMazeCommand() {
    return {{{{33780, 33780}},
             {IrWhenAB(W::OwnMapIn, 2807, 2807, D::CloseBag), {W::OwnMapIn, 2807, 2807, D::Feature, "command panel target pick"},
              IrDo(D::Stop)}}};
}

// This table is no gate, so an item whose row runs to its end is finished here and does not go on.
std::vector<IuRow> IrStageOne() {
    std::vector<IuRow> rows;
    rows.push_back(IrUseAndClose({{28280, 28281}, {28289, 28298}, {28306, 28308}, {28310, 28310}, {37138, 37139},
                                  {37142, 37145}, {37149, 37151}, {37157, 37157}, {37167, 37168}, {37173, 37173},
                                  {37183, 37184}, {37193, 37196}, {37201, 37202}, {37214, 37214}}));
    // The limit refuses from 100000000 up, and 99999999 still passes. It stands before the Use
    // step, so a role at the limit does not send the request. The next row does the same for
    // attribute 68.
    rows.push_back(IrUseAndClose({{28283, 28283}},
                                 {IrWhenAB(W::AttrAtLeast, 61, 100'000'000, D::Refuse, "名声已达100000000!"_gbk)}));
    rows.push_back(IrUseAndClose({{28284, 28284}},
                                 {IrWhenAB(W::AttrAtLeast, 68, 100'000'000, D::Refuse, "江湖历练已达100000000!"_gbk)}));
    // Hours are compared in units of 48 to the hour: 2500 means onlineUnits of 120000, 2000 means
    // 96000 and 1500 means 72000. A role exactly at the limit may use the item.
    rows.push_back(IrUseAndClose({{28319, 28319}}, {IrWhenA(W::OnlineHoursBelow, 2500, D::Refuse, "累计在线时间不足！"_gbk)}));
    rows.push_back(IrUseAndClose({{28356, 28356}}, {IrWhenA(W::OnlineHoursBelow, 2000, D::Refuse, "累计在线时间不足！"_gbk)}));
    rows.push_back(IrUseAndClose({{31195, 31218}}, {IrWhenA(W::OnlineHoursBelow, 1500, D::Refuse, "累计在线时间不足！"_gbk)}));
    // Members send the request and the others get the notice; the bag is closed for both, since
    // neither step ends the row.
    rows.push_back({{{37152, 37155}},
                    {IrWhen(W::InOrganisation, D::Use),
                     IrWhen(W::NoOrganisation, D::Notice, "你不属于任何组织,无法使用此功能"_gbk), IrDo(D::CloseBag)}});
    // --- offline practice ---
    rows.push_back({{{37368, 37368}}, {IrFeature("TBolk_LogoutStudy"), IrDo(D::CloseBag)}});
    return rows;
}

std::vector<IuRow> IrStageTwo() {
    const std::string& battle = "战斗中不能使用此物品"_gbk;
    // For 63065 the three Merchant steps use the item, close the bag and stop, so the Refuse after
    // them is reached by non-merchants alone. A row that ends in NextTable hands the click on:
    // 63537 is checked for battle and team here and has its Use step in IrStageThreeFirst.
    return {
        {{{28263, 28263}}, {IrWhenA(W::SkillCapacityAbove, 49, D::Nothing), IrDo(D::KindDispatch)}},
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
    // These rows only refuse. With thirdTurn or meridiansOpened set no step acts, and because the
    // table is a gate the item goes on.
    return {
        {{{31701, 31705}}, {IrWhen(W::NoPermissionA, D::Refuse, "使用条件不符"_gbk)}},
        {{{31706, 31708}}, {IrWhen(W::NoPermissionB, D::Refuse, "使用条件不符"_gbk)}},
    };
}

std::vector<IuRow> IrStageThreeFirst() {
    // A closing KindDispatch leaves the table and lets the item's record decide. 29017 gets there
    // with a holyBeastValue of at least 1; at 0, Nothing ends the click without a notice. The
    // practice window has two silent stops, a withheld id and a busy pointer, with the notice for
    // scene map 1802 between them.
    return {
        {{{29017, 29017}}, {IrWhenA(W::HolyBeastBelow, 1, D::Nothing), IrDo(D::KindDispatch)}},
        {{{40788, 40797}},
         {IrWhenA(W::HolyBeastBelow, 1, D::Nothing), IrWhen(W::InBattle, D::Nothing),
          {W::Always, 0, 0, D::Window, "holy-beast feeding"}}},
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
         {IrWhen(W::PracticeWithheld, D::Nothing), IrWhenAB(W::SceneMapIn, 1802, 1802, D::Refuse, "此处无法修练武功"_gbk),
          IrWhen(W::PointerBusy, D::Nothing), IrFeature("Trald_DrillWugon"), IrDo(D::CloseBag)}},
        {{{58521, 58521}},
         {IrWhen(W::InBattle, D::Refuse, "战斗中不能使用此物品"_gbk), {W::Always, 2, 0, D::Window, "feature choice slot"},
          IrDo(D::CloseBag)}},
    };
}

std::vector<IuRow> IrGroupGates() {
    const std::string& scene = "特殊场景,不能使用此物品"_gbk;
    const std::string& team = "组队中 不能工作"_gbk;
    const std::string& skill = "无此进阶技能 无法使用此工具"_gbk;
    // A gate again, so an item that passes its row goes on. In the last two rows the a of
    // NoAdvancedSkill is handed to the hook as a bool: false for the 452xx and 453xx tools, true
    // for 45401 to 45440. The team test comes first, so a team member without the skill is told
    // about the team.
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

// A jade item, named as it is used.
IuRow IrJade(uint16_t item, const char* used) {
    // Notice does not end the row, so the Use and CloseBag steps that IrUseAndClose appends still
    // follow. The text is converted once, when the table is built.
    return IrUseAndClose({{item, item}}, {IrWhen(W::Always, D::Notice, platform::Utf8ToGbk(used))});
}

// Items the server takes back through 152/150 with their sub-code; the bag drops them at once.
IuRow IrGameItem(uint16_t item, uint8_t subCode) {
    // The sub-code travels as the step's a; IrAct puts it in front of the request bytes.
    return {{{item, item}}, {IrDo(D::GameItem, subCode), IrDo(D::CloseBag)}};
}

// The busy texts of the working pills, by entry (11, 13 and 14 belong to other families).
const std::string& IrPillBusyText(int64_t entry) {
    // The entry number is the position in this array. The empty strings hold places 11, 13 and 14
    // so that 12, 15 and 16 keep their numbers; removing one would shift every text after it.
    static const char* const texts[17] = {
        "自修加倍丹药效中...", "海洋之心药效中...", "圣洁之心药效中...", "热血之心药效中...", "涌泉之心药效中...",
        "正露丸药效中...", "战斗狼烟药效中...", "朝阳无极丹药效中...", "烈阳乾坤丹药效中...", "炽阳扭转丹药效中...",
        "幸运之星药效中...", "", "自修加倍丹(大)药效中...", "", "", "爆击丹药效中...", "闪避丹药效中..."};
    // The conversion runs once, on the first call, and callers get a reference into this static
    // vector.
    static const std::vector<std::string> gbk = [] {
        std::vector<std::string> out;
        for (const char* t : texts) out.push_back(platform::Utf8ToGbk(t));
        return out;
    }();
    static const std::string none;
    // An entry outside 0 to 16 gives an empty text instead of reading past the array.
    return entry >= 0 && entry < 17 ? gbk[static_cast<size_t>(entry)] : none;
}

// A pill the server keeps working: `first` checks, then refused while its own slot works, then `then`
// checks; otherwise stored and asked for with 158/80 under its pill number.
IuRow IrWorkingPill(uint16_t item, int64_t entry, int64_t number, std::vector<IuStep> first = {},
                    std::vector<IuStep> then = {}) {
    // Refusals come first and changes after them, so the pill is stored only when no check has
    // ended the row. 28256 shows the places of the checks: a busy entry 0 is reported first, then
    // a busy entry 12, and only then is entry 0 stored and 158/80 sent with number 1.
    std::vector<IuStep> steps = std::move(first);
    steps.push_back(IrWhenA(W::PillBusy, entry, D::Refuse, IrPillBusyText(entry)));
    steps.insert(steps.end(), then.begin(), then.end());
    steps.push_back(IrDo(D::StorePill, entry));
    // The pill number is passed in separately and not computed here; in the rows of IrStageThree
    // it is the entry plus 1, as with 28249 and its 7 and 8.
    steps.push_back(IrWhenAB(W::Always, 80, number, D::PillRequest));
    steps.push_back(IrDo(D::CloseBag));
    return {{{item, item}}, std::move(steps)};
}

// 烈日丹, 月痕丹, 星梦丹 and 寒冰丹: a busy value only, asked for with 158/74.
IuRow IrDefencePill(uint16_t item, int64_t slot, int64_t number, const char* busy) {
    // The 1 in b sends PillBusy to DefencePillBusy instead of PillRowBusy, so slots 0 to 3 are not
    // mixed up with entries 0 to 3 of the working pills. No StorePill step follows; the row only
    // asks and closes the bag.
    return {{{item, item}},
            {IrWhenAB(W::PillBusy, slot, 1, D::Refuse, platform::Utf8ToGbk(busy)), IrWhenAB(W::Always, 74, number, D::PillRequest),
             IrDo(D::CloseBag)}};
}

// The three sun pills: refused in the tournament battles, while their own slot works, and while another
// of the three works.
IuRow IrSunPill(uint16_t item, int64_t entry, int64_t number) {
    const std::string& meet = "武林大会,无法食用此丹药"_gbk;
    // The battle kinds are tested before the pill's own entry and the shared test after it, so a
    // pill that is itself at work gives its own text. With 28249 (entry 7) at work, 28250 passes
    // its own entry 8 and is then refused by the range 7 to 9.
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
    // This step has no condition and ends the row, so it has to come last; a step behind it would
    // not run.
    const IuStep then = IrDo(D::KindDispatch);
    // Some rows rely on step order. 28203 is dispatched on maps 13000 to 13185 and refused
    // elsewhere, 12999 included. 28311 mirrors 28256: it is refused while entry 0 works, then
    // stores entry 12 and leaves the rest to the kind dispatch. 48020 uses the item, closes the
    // bag and stops outside battle, so its BattleModeRefuses step is reached in battle alone.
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
        IrJade(48034, "使用七彩玄玉"), IrJade(48037, "使用小七彩玄玉"), IrJade(58636, "使用玄玉"),
        IrJade(63064, "使用精致玄玉"),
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
         {IrDo(D::SeaZone)}},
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
    // The three references are borrowed for one RunItemUseTable call. Whatever outlives that call,
    // such as a confirm callback, has to copy what it needs.
    Tzor_Role& role;
    const ItemClick& click;
    const ItemUseWorld& world;
    std::string refusal;  // a text the condition itself produced (the clay-figure test)
};

// The guardian-god record 1..2's god number (0 free).
int32_t IrGod(int32_t record) {
    const auto& god = Tzor_ItemUse::Hooks().guardianGod;
    // A missing hook reads as a free record, so NoGodForItem then holds while GodsFull and
    // GodInUse do not.
    return god ? god(record) : 0;
}

// The record (1..2) whose god number + 37185 is the item, 0 when none.
int32_t IrGodRecordOf(uint16_t item) {
    // The test for 0 keeps a free record from matching item 37185. With god 5 in record 1 and god
    // 3 in record 2, item 37188 gives 2, because 3 + 37185 = 37188.
    for (int32_t record = 1; record <= 2; ++record)
        if (IrGod(record) != 0 && IrGod(record) + 37185 == item) return record;
    return 0;
}

// Both bytes must be present from `at`; a record that is too short reads as 0 and not past its
// end.
uint16_t IrWord(const std::string& rec, size_t at) { return rec.size() >= at + 2 ? bytes::GetU16(rec, at) : 0; }

// An ancient-weapon record 1..last whose weapon and key are the equipped weapon's number and value.
bool IrAncientRecordHolds(const Tzor_Role& role, int32_t last) {
    const EquipmentSlot& weapon = role.equipment[6];
    // Records are counted from 1. The length test below comes before the words are compared,
    // because IrWord gives 0 for a short record and that 0 could match a slot whose value and item
    // are 0.
    for (int32_t k = 1; k <= last; ++k) {
        const std::string& rec = TheAttributeWeapons().second.Record(static_cast<size_t>(k));
        if (rec.size() >= 25 && IrWord(rec, 0) == weapon.value && IrWord(rec, 6) == weapon.item) return true;
    }
    return false;
}

bool IrAttributeRecordHolds(const Tzor_Role& role) {
    // One word is compared, the weapon's value, so unlike the ancient test the item number plays
    // no part. The minimum of 24 bytes keeps an empty record's 0 from matching a value of 0.
    for (size_t k = 1; k <= 2; ++k) {
        const std::string& rec = TheAttributeWeapons().first.Record(k);
        if (rec.size() >= 24 && IrWord(rec, 0) == role.equipment[6].value) return true;
    }
    return false;
}

// Tells whether the step's condition holds for this click; IrAct runs only then. A hook that is
// not set is decided case by case: NoAdvancedSkill, SeedRefused and NotCaptainAtSea hold without
// theirs, while OwnsObject, WindowExists, SceneRefuses, GhostShip and GodHoused do not. A new
// condition has to choose which of the two it wants.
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
        // The limit of 64 has to precede the shift, since shifting a 64-bit value by 64 or more is
        // undefined. With the mask of {6, 18}, battle kind 18 finds its bit set and holds, and
        // kind 10 finds 0.
        case W::BattleKindIn: return w.inBattle && w.battleKind < 64 && ((s.a >> w.battleKind) & 1) != 0;
        case W::OwnMapIn: return w.ownMap >= s.a && w.ownMap <= s.b;
        case W::SpecialCampaign: return w.inBattle && w.specialCampaignBattle;
        case W::ShipUnberthed: return w.shipUnberthed;
        case W::NoAdvancedSkill: return !h.hasAdvancedSkill || !h.hasAdvancedSkill(run.click.item, s.a != 0);
        case W::BattleModeRefuses: {
            // a is the mode outside battle and b the mode in battle, and a negative one skips the
            // check. The pair 0, 2 thus tests mode 0 outside and mode 2 inside, while -1, 1 tests
            // nothing outside battle.
            const int64_t mode = w.inBattle ? s.b : s.a;
            return mode >= 0 && CheckBattleItemGate(static_cast<int32_t>(mode));
        }
        // 31701..31705 want the third rebirth (188/96), 31706..31708 the opened meridians (188/63).
        case W::NoPermissionA: return role.thirdTurn == 0;
        case W::NoPermissionB: return role.meridiansOpened == 0;
        case W::AttrAtLeast: return role.Attr(static_cast<int32_t>(s.a)) >= s.b;
        case W::AttrAbove: return role.Attr(static_cast<int32_t>(s.a)) > s.b;
        case W::OnlineHoursBelow: return w.onlineUnits < s.a * 48;
        case W::InOrganisation: return role.GetOrganizationId() != 0;
        case W::NoOrganisation: return role.GetOrganizationId() == 0;
        // Short means that the addition would pass the maximum: carrying 90 of 100 with a = 10 is
        // still allowed, carrying 91 is not.
        case W::LoadShort: return role.GetMaxLoad() < role.GetCarriedWeight() + s.a;
        case W::HoldsItem: return role.CompareItemCount(static_cast<uint16_t>(s.a), 0, 1);
        case W::HolyBeastBelow: return w.holyBeastValue < s.a;
        case W::SkillCapacityAbove: return w.skillCapacity > s.a;
        case W::Merchant: return Tzor_ItemUse::IsMerchantFace(w.ownFace);
        case W::NotMerchant: return !Tzor_ItemUse::IsMerchantFace(w.ownFace);
        case W::MerchantFigure: return Tzor_ItemUse::IsMerchantFace(w.ownFigure);
        case W::NotMerchantFigure: return !Tzor_ItemUse::IsMerchantFace(w.ownFigure);
        case W::Riding: return w.riding;
        case W::NotRiding: return !w.riding;
        case W::MerchantItemInUse: return Tzor_ItemUse::State().merchantItemInUse != 0;
        case W::EquipmentHolds:
            // The bounds are tested before the array is read. Index 0 and indexes past the end do
            // not hold.
            return s.a >= 1 && s.a < static_cast<int64_t>(role.equipment.size()) && role.equipment[static_cast<size_t>(s.a)].item == s.b;
        // b picks the source: 1 asks the defence pills, anything else the pill rows. IrWhenA
        // leaves b at 0 and so asks the rows.
        case W::PillBusy: return s.b == 1 ? DefencePillBusy(s.a) : PillRowBusy(s.a);
        case W::AnyPillBusy: return AnyPillRowBusy(s.a, s.b);
        case W::ClayRefusal:
            // A condition that writes: the check's text lands in run.refusal, where a Refuse step
            // without a text of its own finds it. Clearing first keeps a text left by an earlier
            // step from counting as this one's.
            run.refusal.clear();
            CheckUltimateFigureUse(run.click.item, run.refusal);
            return !run.refusal.empty();
        case W::SkillSetRefusal:
            CheckSkillScrollLearn(std::to_string(s.a), run.refusal);
            return !run.refusal.empty();
        case W::UltimateBookRefusal:
            CheckUltimateBookUse(run.click.item, run.refusal);
            return !run.refusal.empty();
        case W::SkillRoomRefusal:
            CheckSkillSlotsFree(run.refusal);
            return !run.refusal.empty();
        case W::SceneMapIn: return w.sceneMap >= s.a && w.sceneMap <= s.b;
        case W::PracticeWithheld:
            // The list is read at each test, so ranges changed through PracticeWithheldIds take
            // effect without rebuilding a table. Both ends of a range are withheld.
            return std::any_of(PracticeWithheldIds().begin(), PracticeWithheldIds().end(),
                               [&](const IuIdRange& r) { return w.ownId >= r.first && w.ownId <= r.last; });
        case W::PointerBusy: return w.pointerBusy;
        // Both ends count: 72000 to 79200, which as seconds of a day is 20:00:00 to 22:00:00.
        case W::EventHours: return w.serverSecond >= 20 * 3600 && w.serverSecond <= 22 * 3600;
        case W::Blocker: return w.activityBlocker == s.a;
        case W::SceneKindNot0: return w.sceneKind != 0;
        case W::OnFerry: return w.onFerry;
        case W::OnFerryOrShip: return w.onFerry || w.inShip;
        case W::OwnsObject: return h.ownObjectExists && h.ownObjectExists(static_cast<int32_t>(s.a));
        case W::SkillAtMost: return (h.skillLevel ? h.skillLevel(static_cast<int32_t>(s.a)) : 0) <= s.b;
        case W::BasicSkillBelow: return BasicSkillLevel(static_cast<int32_t>(s.a)) < s.b;
        case W::SeedRefused: {
            const int32_t item = run.click.item;
            // Items are split at 59630 and 59663 and counted from the base of their group: 59601
            // is group 1, position 1; 59640 is group 2, position 7; 59667 is group 3, position 1.
            const int32_t group = item <= 59630 ? 1 : item <= 59663 ? 2 : 3;
            const int32_t position = item - (group == 1 ? 59600 : group == 2 ? 59633 : 59666);
            return !h.plantLevelOk || !h.plantLevelOk(position, group);
        }
        case W::AttrBelow: return role.Attr(static_cast<int32_t>(s.a)) < s.b;
        case W::AttrNot: return role.Attr(static_cast<int32_t>(s.a)) != s.b;
        case W::SectIn: return role.GetSect() >= s.a && role.GetSect() <= s.b;
        case W::SectNot: return role.GetSect() != s.a;
        // The test of a comes before the remainder, because a remainder by 0 is undefined. With a
        // = 10, map 1205 holds and map 1200 does not.
        case W::MapNotMultiple: return s.a > 0 && w.ownMap % s.a != 0;
        case W::FlowerTooSoon: {
            const ItemUseState& st = Tzor_ItemUse::State();
            // flowerSent makes lastFlowerMs count only after GiveFlower has written it; without it
            // the first flower could be measured against a time that was not set. At exactly a
            // milliseconds the wait is over.
            return st.flowerSent && w.nowMs - st.lastFlowerMs < static_cast<uint32_t>(s.a);
        }
        case W::SlotBusy: return run.click.state != 0;
        case W::WindowExists: return h.windowExists && h.windowExists(s.text);
        case W::SceneRefuses: return h.sceneRefuses && h.sceneRefuses(run.click.item);
        case W::SceneRefusesUnless1624Battle:
            // In battle on map 1624 the scene is not asked at all. On that map outside battle it
            // is asked just as in SceneRefuses.
            return !(w.ownMap == 1624 && w.inBattle) && h.sceneRefuses && h.sceneRefuses(run.click.item);
        case W::NotCaptainAtSea: return !h.captainAtSea || !h.captainAtSea();
        case W::GhostShip: return h.ghostShip && h.ghostShip();
        case W::HoldsAtLeast: return role.CompareItemCount(static_cast<uint16_t>(s.a), 0, static_cast<int32_t>(s.b));
        case W::HandOver: return w.handOver;
        case W::MoneyLocked: return RoleMoneyLock() == 1;
        case W::LacksItem: return !role.CompareItemCount(static_cast<uint16_t>(s.a), 0, 1);
        case W::SlotsBelow: return role.CountItemSlots(static_cast<uint16_t>(s.a)) < s.b;
        case W::GodsFull: return IrGod(1) != 0 && IrGod(2) != 0;
        case W::GodInUse: return IrGod(1) != 0 || IrGod(2) != 0;
        case W::NoGodForItem: return IrGodRecordOf(run.click.item) == 0;
        case W::GodHoused: {
            const int32_t record = IrGodRecordOf(run.click.item);
            return record != 0 && h.guardianHoused && h.guardianHoused(record);
        }
        case W::HasSkill: return role.GetSkillLevel(static_cast<uint16_t>(s.a)) >= 1;
        case W::AnyBasicSkill:
            // Fifteen basic skills, numbered 0 to 14; one with a level other than 0 is enough.
            for (int32_t b = 0; b < 15; ++b)
                if (BasicSkillLevel(b) != 0) return true;
            return false;
        case W::BaseAttributesAbove: {
            int64_t sum = 0;
            for (int32_t code = 1; code <= 7; ++code) sum += role.Attr(code);
            return sum > s.a;
        }
        case W::CastrationSet: return role.Attr(37) != 0;
        case W::NoAncientRecord: return !IrAncientRecordHolds(role, static_cast<int32_t>(s.a));
        case W::NoAttributeRecord: return !IrAttributeRecordHolds(role);
        // Both ends of the range count as inside, so a weapon numbered a or b does not hold.
        case W::WeaponNotIn: return role.equipment[6].item < s.a || role.equipment[6].item > s.b;
        case W::EditionOrNewcomer: {
            const auto& edition = RuleHooks().editionMark;
            // At the 48 units an hour that OnlineHoursBelow uses, 192000 units are 4000 hours,
            // with the limit itself still included. A yes from the hook is enough on its own, and
            // without the hook only the time counts.
            return (edition && edition(3)) || w.onlineUnits <= 192'000;
        }
    }
    // A condition without a case above does not hold, so its step is skipped.
    return false;
}

// The item fields as Send with b = 256 and GiveFlower put them behind the two type bytes: item,
// value, uses, in that order.
std::string IrFields(const ItemClick& c) {
    return Tzor_MsgSender::PackWord(c.item) + Tzor_MsgSender::PackWord(c.value) + static_cast<char>(c.uses);
}

// The click is only borrowed by the run, so its fields are copied into the shared state for later
// use. The slot is kept without its page.
void IrRemember(const ItemClick& c) {
    ItemUseState& st = Tzor_ItemUse::State();
    st.rememberedItem = c.item;
    st.rememberedValue = c.value;
    st.rememberedUses = c.uses;
    st.rememberedSlot = c.slot;
}

// A window that cannot be made now (its shared dialog is gone with the game stage) opens nothing.
void IrWindow(IrRun& run, std::string_view name, int64_t mode) {
    if (const auto& open = Tzor_ItemUse::Hooks().openWindow) open(name, static_cast<int32_t>(mode), run.click);
}

// Each handler gets ok as it came, a declined question included, so telling yes from no is left to
// the handler; the callbacks that send a use request test ok themselves. An answer number without
// a case does nothing.
void IrAnswer(Tzor_Role& role, int32_t answer, bool ok, int32_t at) {
    switch (answer) {
        case AnswerStorePoints10000: return ItemFormChecks::ConfirmStorePoints10000(role, ok, at);
        case AnswerTakePoints10000: return ItemFormChecks::ConfirmTakePoints10000(role, ok, at);
        case AnswerStorePoints25000: return ItemFormChecks::ConfirmStorePoints25000(role, ok, at);
        case AnswerTakePoints25000: return ItemFormChecks::ConfirmTakePoints25000(role, ok, at);
        case AnswerMemoriseAll: return ItemFormChecks::ConfirmMemoriseAllPoints(role, ok, at);
        case AnswerStoreAura: return ItemFormChecks::ConfirmStoreKillAura(role, ok, at);
        case AnswerTakeAura: return ItemFormChecks::ConfirmTakeKillAura(role, ok, at);
        case AnswerConvertBooks: return ItemFormChecks::ConfirmConvertBooks(role, ok, at);
        case AnswerClassicKey: return ItemFormChecks::ConfirmClassicKey(role, ok, at);
        case AnswerUltimateKey: return ItemFormChecks::ConfirmUltimateKey(role, ok, at);
        case AnswerGoldenKey: return ItemFormChecks::ConfirmGoldenKey(role, ok, at);
        default: return;
    }
}

// The skill books: the book's art must be learnt below level 200, then the row's own test.
void IrBook(IrRun& run, int64_t test, int64_t kind) {
    const ItemClick& c = run.click;
    Tzor_Role& role = run.role;
    const auto* table = find<Tzor_ItemTable>();
    // Without an item table the art is 0 and the level tests below run on that number. A level
    // from 1 to 199 gets through; 200 is already refused.
    const uint16_t art = table ? IrWord(table->GetItemRecord(c.item), itemrec::BookSkill) : 0;
    const std::string name = Tzor_Role::Host().SkillName(art);
    const uint16_t level = role.GetSkillLevel(art);
    if (level < 1) return Tzor_Role::ShowRoleNotice(name + "等级不足"_gbk);
    if (level >= 200) return Tzor_Role::ShowRoleNotice(name + "等级超过200级"_gbk);
    bool passed = false;
    // Tests 1, 3 and 4 share CheckTrainingManual with the modes 2, 0 and 1, while test 2 looks at
    // the art instead. Test 4 is also closed from server second 72000 to 79200. An unknown test
    // returns before anything is sent.
    switch (test) {
        case 1: passed = ItemFormChecks::CheckTrainingManual(role, 2); break;
        case 2: passed = ItemFormChecks::CheckNpcSectManual(role, art); break;
        case 3: passed = ItemFormChecks::CheckTrainingManual(role, 0); break;
        case 4:
            if (run.world.serverSecond >= 20 * 3600 && run.world.serverSecond <= 22 * 3600)
                return Tzor_Role::ShowRoleNotice("活动期间无法使用"_gbk);
            passed = ItemFormChecks::CheckTrainingManual(role, 1);
            break;
        default: return;
    }
    if (!passed) return;
    // Only a passed test gets here, so a refused book sends nothing and leaves the item remembered
    // earlier in place.
    role.SendUseItem(static_cast<uint8_t>(kind), c.slot, 0);
    IrRemember(c);
}

// A pointer file into its screen cursor slot; b: 0 only loaded, 1 shown with a pick that the pointer
// handles itself, 2 the same with the pointer's current action cancelled first, 3 the pick also carries
// the item number. Only the picture and the pick: a pointer in action mode would give the next click on
// the map to its own cancel, and the pick would never fire.
void IrPointer(IrRun& run, const IuStep& s) {
    auto* cursor = find<Tzor_Cursor>();
    if (!cursor) return LogInfo("item " + std::to_string(run.click.item) + ": no pointer for " + s.text);
    const auto slot = static_cast<int32_t>(s.a);
    // The cancel comes before the mode and the pick are set, so that it ends the old action and
    // not the new pick. With b = 0 the function returns after loading: no mode is set and no pick
    // begins.
    if (s.b == 2) cursor->CancelAction();
    cursor->LoadPicture(slot, s.text);
    if (s.b == 0) return;
    cursor->SetMode(slot);
    if (s.b == 3) cursor->itemNumber = run.click.item;
    cursor->BeginPickTarget(nullptr);
}

void IrFeatureOpen(const IuStep& s, const ItemClick& click) {
    if (auto& open = Tzor_ItemUse::Hooks().openFeature) open(s.text, click.item, click.slot);
}

void IrSend(uint8_t type, uint8_t sub, const std::string& payload) {
    // Type and sub-type lead as two raw bytes and the payload follows. With no link the message is
    // dropped without a notice, and the caller is not told.
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{static_cast<char>(type), static_cast<char>(sub)} + payload);
}

// The art a manual teaches, as its question names it; 33704 and 33705 name none.
std::string IrManualName(uint16_t item) {
    // The index is the distance from the first item of a run: 57970 - 57967 = 3 and 58672 - 58669
    // = 3 both name the fourth art. The second run ends at 58678, index 9, and so stops short of
    // the last name, which 57977 reaches with index 10. Reordering the names would change both
    // runs.
    static const char* const Arts[] = {"降龙十八掌", "独孤九剑奥义", "六脉神剑", "打狗棒法", "胡家刀法", "金刚伏魔鞭法",
                                       "黯然销魂掌", "真．辟邪剑法", "西毒杖法", "金蛇剑法", "杨家霸王枪"};
    const char* name = "";
    if (item == 33612 || item == 33613) name = "大金刚掌";
    else if (item == 33614 || item == 33615) name = "火焰刀法";
    else if (item == 33706 || item == 33707) name = "太极拳奥义";
    else if (item == 33708 || item == 33709) name = "白蟒鞭法";
    else if (item == 33818 || item == 33819) name = "逍遥御风诀";
    else if (item >= 57967 && item <= 57977) name = Arts[item - 57967];
    else if (item == 57978) name = "杨家霸王枪";
    else if (item == 57979 || item == 57980) name = "冰蚕掌法";
    else if (item == 58668) name = "野球拳";
    else if (item >= 58669 && item <= 58678) name = Arts[item - 58669];
    return platform::Utf8ToGbk(name);
}

// Runs one step; true when the row ends here with `flow`.
bool IrAct(IrRun& run, const IuStep& s, IuFlow& flow) {
    // The return value tells RunItemUseTable whether the row is over, and `flow` counts only then.
    // Refuse, Nothing, Stop, KindDispatch and NextTable end the row, as does ManualQuestion at
    // level 0. The other acts return false and the next step is tried, even when the hook or
    // sender they need is missing.
    const ItemUseHooks& h = Tzor_ItemUse::Hooks();
    const ItemClick& c = run.click;
    switch (s.act) {
        case D::Refuse: {
            // The step's own text wins, and an empty one falls back on the text the condition
            // left. With both empty the row ends without a notice.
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
        // Continue ends this table but not the click, so the caller can go on to another table.
        case D::NextTable: flow = IuFlow::Continue; return true;
        case D::ItemAction:
            if (auto* sender = find<Tzor_MsgSender>()) {
                if (s.a == 5) sender->SendItemAction();
                else if (s.a == 6) sender->SendItemActionChecked();
            }
            return false;
        case D::ClearStatuses:
            // Index 17 is the one status left as it is. The others are zeroed at once, without
            // waiting for an answer to any request.
            for (size_t i = 0; i < run.role.statuses.size(); ++i)
                if (i != 17) run.role.statuses[i] = 0;
            return false;
        case D::ClayFigure:
            run.role.SendUseItem(3, c.slot, 0);
            TheBattleServices().SetClayFigure(c.item);
            return false;
        case D::Feature: IrFeatureOpen(s, c); return false;
        case D::StorePill: StorePillRow(s.a, c.item, c.value, c.uses); return false;
        case D::PillRequest: {
            // The pill number and a 1 are the whole payload of 158/74. For 158/80 five bytes
            // follow, each word with its low byte first: item 28249 is 0x6E59 and goes out as 59
            // 6E, then come the value and the uses.
            std::string payload{static_cast<char>(s.b), '\x01'};
            if (s.a == 80) {
                payload += static_cast<char>(c.item & 0xFF);
                payload += static_cast<char>(c.item >> 8);
                payload += static_cast<char>(c.value & 0xFF);
                payload += static_cast<char>(c.value >> 8);
                payload += static_cast<char>(c.uses);
            }
            IrSend(158, static_cast<uint8_t>(s.a), payload);
            return false;
        }
        case D::SeaZone:
            // Subtracting 28218 turns 28219, 28220 and 28221 into 1, 2 and 3. The row that uses
            // this step holds just these three items; a lower number would not give a usable byte.
            IrSend(166, 9, std::string(1, static_cast<char>(c.item - 28218)));
            return false;
        case D::MarkInUse: Tzor_ItemUse::State().merchantItemInUse = 1; return false;
        case D::GameItem:
            if (auto* sender = find<Tzor_MsgSender>())
                sender->SendGameItemRequest(std::string{static_cast<char>(s.a), '\0', static_cast<char>(c.uses)});
            run.role.RemoveItems(c.item, c.value, 1, 0, c.uses);
            return false;
        case D::Book: IrBook(run, s.a, s.b); return false;
        case D::Window: IrWindow(run, s.text, s.a); return false;
        case D::Remember: IrRemember(c); return false;
        case D::MarkSlot:
        case D::ClearSlot:
            // Page and slot are checked before Slot is called: pages run from 1 to 4 and slots
            // from 0 to one below BagPage::Slots. A click outside that changes nothing, and the
            // row goes on.
            if (c.page >= 1 && c.page <= 4 && c.slot >= 0 && c.slot < BagPage::Slots) {
                InventorySlot& slot = run.role.Slot(c.page, c.slot);
                // ClearSlot zeroes the whole byte, top bit included. MarkSlot keeps the top bit
                // and sets the rest from a: state 0x80 with a = 0x11 gives 0x91.
                slot.state = s.act == D::ClearSlot ? 0 : static_cast<uint8_t>((slot.state & 0x80) | s.a);
            }
            return false;
        case D::ToolWork: run.role.BeginToolWork(c.item, c.value, c.uses); return false;
        case D::ClearWorkTool: run.role.workToolValue = 0; return false;
        case D::CombineTarget: run.role.BeginCombineTargeting(c.item, c.value, c.uses); return false;
        case D::CombineItem:
            run.role.combineItem = c.item;
            run.role.combineValue = c.value;
            run.role.combineUses = c.uses;
            return false;
        case D::WorkState: Tzor_Role::Host().SetAdvancedWorkState(static_cast<int32_t>(s.a)); return false;
        case D::Send: {
            std::string payload;
            // b selects the payload: 256 takes the item fields, another number from 0 up becomes a
            // single byte, and a negative one leaves the payload empty. So b = 0 sends one zero
            // byte and not nothing.
            if (s.b == 256) payload = IrFields(c);
            else if (s.b >= 0) payload = std::string(1, static_cast<char>(s.b));
            // a holds the type in its high byte and the sub-type in its low byte: 138 * 256 + 10 =
            // 35338 would go out as 138/10.
            IrSend(static_cast<uint8_t>(s.a >> 8), static_cast<uint8_t>(s.a & 0xFF), payload);
            return false;
        }
        case D::Fireworks:
            if (h.fireworks) h.fireworks(s.a == 1);
            return false;
        case D::GiveFlower:
            IrSend(138, 10, IrFields(c));
            // The time stored is the click's own nowMs, the clock FlowerTooSoon measures against.
            // That condition needs this field and flowerSent, so they are set together.
            Tzor_ItemUse::State().lastFlowerMs = run.world.nowMs;
            Tzor_ItemUse::State().flowerSent = true;
            return false;
        case D::RemoveOne: run.role.RemoveItem(c.item, c.value, 0, c.uses); return false;
        case D::UseOnTarget:
            if (auto* sender = find<Tzor_MsgSender>()) sender->SendUseItemOnTarget({c.item, c.value, c.uses});
            return false;
        case D::PointerFile: IrPointer(run, s); return false;
        case D::ConfirmUse: {
            if (!h.confirm) return false;
            // The callback copies the kind and looks the role up again, so it holds no reference
            // into the run, which ends with the table call. A declined question or a missing role
            // sends nothing.
            const uint8_t kind = static_cast<uint8_t>(s.a == 0 ? 3 : s.a);
            h.confirm(c.slot, s.text, [kind](bool ok, int32_t slot) {
                if (auto* own = find<Tzor_Role>(); ok && own) own->SendUseItem(kind, slot, 0);
            });
            return false;
        }
        case D::ManualQuestion: {
            // At level 0 the row stops before any question is put. Otherwise the level becomes
            // part of the question, and a yes sends use kind 3 for the slot that the callback is
            // given.
            const int32_t level = GetUltimateScrollLevel(c.item);
            if (level == 0) {
                Tzor_Role::ShowRoleNotice("条件不足,无法阅读"_gbk);
                flow = IuFlow::Stop;
                return true;
            }
            if (!h.confirm) return false;
            h.confirm(c.slot, "「使用秘笈,将可获得"_gbk + IrManualName(c.item) + "武功"_gbk + std::to_string(level) + "级，确定要使用吗？」"_gbk,
                      [](bool ok, int32_t slot) {
                          if (auto* own = find<Tzor_Role>(); ok && own) own->SendUseItem(3, slot, 0);
                      });
            return false;
        }
        case D::ConfirmDo: {
            if (!h.confirm) return false;
            // A negative a puts the question under the clicked slot, any other under a itself. b
            // travels into the callback by value and picks the handler in IrAnswer, which is
            // called for a no as well as for a yes.
            const int32_t id = s.a < 0 ? c.slot : static_cast<int32_t>(s.a);
            h.confirm(id, s.text, [answer = static_cast<int32_t>(s.b)](bool ok, int32_t at) {
                if (auto* own = find<Tzor_Role>()) IrAnswer(*own, answer, ok, at);
            });
            return false;
        }
    }
    return false;
}

std::vector<IuRow> IrWithFamilies(IuTable table, std::vector<IuRow> rows) {
    // Family rows go behind the table's own rows. Since the first row that holds an item wins, an
    // own row takes precedence over a family row for the same item.
    std::vector<IuRow> more = ItemFamilyRows(table);
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    return rows;
}

const std::vector<IuRow>& IrTable(IuTable table) {
    // Built on the first call and const from then on. IrBuildIndex keeps pointers to these rows,
    // so the vectors must not be changed or rebuilt afterwards. The maze, permission and
    // group-gate tables take no family rows.
    static const std::vector<IuRow> firstGates = IrWithFamilies(IuTable::FirstGates, IrFirstGates()),
                                     maze = IrMazeCommand(), one = IrWithFamilies(IuTable::StageOne, IrStageOne()),
                                     two = IrWithFamilies(IuTable::StageTwo, IrStageTwo()), permissions = IrPermissions(),
                                     threeFirst = IrWithFamilies(IuTable::StageThreeFirst, IrStageThreeFirst()),
                                     groupGates = IrGroupGates(),
                                     three = IrWithFamilies(IuTable::StageThree, IrStageThree());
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

// Decides what it means when a row runs to its end in RunItemUseTable. A table named here lets its
// items go on after their checks; a gate left out of the list would end the click of every item
// that passed it.
bool IrIsGateTable(IuTable table) {
    return table == IuTable::FirstGates || table == IuTable::Permissions || table == IuTable::GroupGates;
}

}  // namespace

const std::vector<IuRow>& ItemUseTable(IuTable table) { return IrTable(table); }

namespace {

// Each table's rows as runs of item numbers: where a run starts and the row that holds its numbers (null
// none). An item number in two rows belongs to the first; the runs say so once, at start-up. Every 256
// numbers begin a run, so a number's high byte finds the few runs to search.
struct IrIndex {
    // The two vectors run in parallel: rows[i] holds the numbers from starts[i] up to the next
    // start.
    std::vector<uint16_t> starts;
    std::vector<const IuRow*> rows;
    std::array<uint32_t, 257> block{};  // the first run of each block of 256 numbers; the last: the end
};

IrIndex IrBuildIndex(const std::vector<IuRow>& rows) {
    // One owner for each of the 65536 item numbers, null where no row holds it. This table is
    // temporary; only the runs are kept.
    std::vector<const IuRow*> owner(65536, nullptr);
    // Walking the rows backwards lets an earlier row overwrite a later one. If the first row held
    // 100 to 200 and the second 150 to 160, number 155 would be written by the second and then by
    // the first, which keeps it. The 32-bit v lets a range that ends at 65535 leave the loop.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r)
        for (const ItemRange& range : r->items)
            for (uint32_t v = range.first; v <= range.last; ++v) owner[v] = &*r;
    IrIndex index;
    for (uint32_t v = 0; v < owner.size(); ++v) {
        if (v % 256 == 0) index.block[v / 256] = static_cast<uint32_t>(index.starts.size());
        // The block test comes first, so v = 0 does not read owner[v - 1]. Forcing a run at each
        // block start also means that every number has a start at or below it within its own
        // block, which FindItemUseRow depends on.
        if (v % 256 == 0 || owner[v] != owner[v - 1]) {
            index.starts.push_back(static_cast<uint16_t>(v));
            index.rows.push_back(owner[v]);
        }
    }
    // The end mark lets the last block, 65280 to 65535, be bounded like the others, by block[255]
    // and block[256].
    index.block[256] = static_cast<uint32_t>(index.starts.size());
    return index;
}

const std::array<IrIndex, 8>& IrIndexes() {
    static const std::array<IrIndex, 8> indexes = [] {
        std::array<IrIndex, 8> built;
        // The table's number is its place in the array, so the order of IuTable and the size of 8
        // have to stay in step with this loop.
        for (size_t t = 0; t < built.size(); ++t) built[t] = IrBuildIndex(IrTable(static_cast<IuTable>(t)));
        return built;
    }();
    return indexes;
}

}  // namespace

const IuRow* FindItemUseRow(IuTable table, uint16_t item) {
    // A table value above 7 is brought down to 7, which keeps the array index in range.
    const IrIndex& index = IrIndexes()[std::min<size_t>(static_cast<size_t>(table), 7)];
    const auto first = index.starts.begin() + index.block[item >> 8], last = index.starts.begin() + index.block[(item >> 8) + 1];
    // The first start above the number marks the end of its run, so the run before it is the right
    // one. For 28210 in the stage-three table the block is 110, the first start above is 28216,
    // and the step back lands on 28206, the row of 28206 to 28215.
    const auto at = std::upper_bound(first, last, item);
    return index.rows[static_cast<size_t>(at - index.starts.begin() - 1)];
}

std::vector<IuIdRange>& PracticeWithheldIds() {
    // Callers get the live list and not a copy, so a range they add or replace is seen at the next
    // PracticeWithheld test. It starts with the one range 71 to 400.
    static std::vector<IuIdRange> ids{{71, 400}};
    return ids;
}

IuFlow RunItemUseTable(IuTable table, Tzor_Role& role, const ItemClick& click, const ItemUseWorld& world) {
    const IuRow* row = FindItemUseRow(table, click.item);
    // An item without a row in this table goes on, whether the table is a gate or not.
    if (!row) return IuFlow::Continue;
    IrRun run{role, click, world, {}};
    for (const IuStep& s : row->steps) {
        // Conditions are tested when their turn comes, so a step sees what earlier steps changed.
        // For 28311 with entry 0 free, the Refuse is skipped, StorePill runs and returns false,
        // and KindDispatch ends the row with its own flow.
        if (!IrHolds(run, s)) continue;
        IuFlow flow = IuFlow::Stop;
        if (IrAct(run, s, flow)) return flow;
    }
    // A gate the item passed lets it go on; an item's own row ends the click.
    return IrIsGateTable(table) ? IuFlow::Continue : IuFlow::Stop;
}

namespace {

// A row number of a step as the host's row (-1, which no row has, when it does not fit).
int32_t IrPillRow(int64_t row) { return row >= 0 && row <= 255 ? static_cast<int32_t>(row) : -1; }

}  // namespace

// A number outside 0 to 255 is asked as -1, so 300 asks for no real row.
bool PillRowBusy(int64_t row) { return Tzor_Role::Host().PillRowBusy(IrPillRow(row)); }

bool AnyPillRowBusy(int64_t first, int64_t last) {
    // The range is closed and cut to 0 to 16, the seventeen pill entries. Called with 7 and 9 it
    // asks rows 7, 8 and 9 and stops at the first busy one; a first above last gives false.
    for (int64_t row = std::max<int64_t>(first, 0); row <= last && row < 17; ++row)
        if (PillRowBusy(row)) return true;
    return false;
}

// The index is bounded like a pill row but belongs to a separate set in the host: 28216 asks index
// 0 here, while 28256 asks row 0 through PillRowBusy.
bool DefencePillBusy(int64_t index) { return Tzor_Role::Host().DefencePillBusy(IrPillRow(index)); }

void StorePillRow(int64_t row, uint16_t item, uint16_t value, uint8_t uses, uint32_t start) {
    // The row passes the same bound as in the busy tests, so storing and asking agree on it. The
    // start tick is handed on unchanged, which is why IkConsumable replaces a tick of 0 before it
    // calls.
    Tzor_Role::Host().StorePillRow(IrPillRow(row), item, value, uses, start);
}
