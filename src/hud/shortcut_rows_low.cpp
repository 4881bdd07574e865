// The shortcut bar's item rows for items 16121..44234, in item-number order.
#include "hud/shortcut_rows_table.h"

using namespace shortcut_rows;

namespace {

// A pill the server keeps working: refused while its row is active, else started with 158/80.
ScRow SrlPill(uint16_t item, int64_t row, int64_t sub, const char* busy, std::vector<ScStep> first = {},
              std::vector<ScStep> then = {}) {
    // The finished order is: the caller's `first` steps, the pill's own busy check, the `then`
    // steps, the start. Each refusal ends the use, so this order decides which notice the player
    // sees when several apply.
    std::vector<ScStep> steps = std::move(first);
    // The pill's own row is tested before the related rows in `then`, so the notice names the very
    // pill that is running whenever it is this one.
    steps.push_back(Refuse(W::PillBusy, busy, row));
    // Checks on other pills go here, still ahead of the start. 28256 uses this: it tests its own
    // row 0, then row 12, which 28311 stores. 28311 in turn tests row 0, so the two pills exclude
    // each other.
    steps.insert(steps.end(), then.begin(), then.end());
    // Comes last, so no refusal can follow a start. The sub-code is passed separately from the
    // row: 28254 gives 5 and 6, 28256 gives 0 and 1.
    steps.push_back(Do(D::StartPill, row, sub));
    // First and last of the range are the same number, so the row matches this single item.
    return {{{item, item}}, std::move(steps)};
}

// The three sun pills occupy rows 7, 8 and 9, and the sub-code is the row plus one, so 28251
// starts with 9 and 10. They exclude one another: with 28249 running, 28250 passes its own check
// on row 8 and is then refused by the check over rows 7 to 9. A further pill of this group would
// need that span widened.
ScRow SrlSunPill(uint16_t item, int64_t row, const char* busy) {
    // The contests are tested first, so their notices win over a busy one. Kinds turns battle
    // kinds into a bit mask: {6, 18} gives 64 + 262144 = 262208, and {10} gives 1024. Kind 32
    // needs bit 32, which is why the mask is 64 bits wide.
    return SrlPill(item, row, row + 1, busy,
                   {Refuse(W::BattleKindIn, "武林大会,无法食用此丹药", Kinds({6, 18})),
                    Refuse(W::BattleKindIn, "门派比武,无法食用此丹药", Kinds({10})),
                    Refuse(W::BattleKindIn, "模拟比武,无法食用此丹药", Kinds({32}))},
                   {Refuse(W::AnyPillBusy, "丹药药效中...", 7, 9)});
}

// Builds the row of a defence pill. The index counts from 0 for the busy check, while the
// DefencePill step takes it from 1: 28216 tests 0 and passes 1, 28282 tests 3 and passes 4. The
// index can't be derived from the item, since 28282 doesn't follow 28218.
ScRow SrlDefence(uint16_t item, int64_t index, const char* busy) {
    // Consume stands behind the refusal, so a pill refused as still active is not spent.
    return {{{item, item}}, {Refuse(W::DefenceBusy, busy, index), Do(D::DefencePill, index + 1), Do(D::Consume)}};
}

// Firework tubes 37007..37011, 37013..37015: the launch pointer with the item as its arguments.
std::vector<ScStep> SrlTube() {
    // Unlink and the launch window depend on Found, so FindSlot has to run before them. The window
    // step is written out because the Window helper has no condition to set. Empty and
    // RememberEntry run whether or not a slot was found, unlike in the row of 37012, where both
    // depend on Found.
    return {When(W::InBattle, D::Nothing), Do(D::FindSlot), When(W::Found, D::Unlink),
            {W::Found, 44, 0, D::Window, "firework launch"}, Do(D::Empty), Do(D::RememberEntry)};
}

// Builds the table in one go. The common refusals of UseItemShortcut have already run by the time
// a row is used: 40787, for instance, is refused to merchants there, so its row doesn't test for
// them.
std::vector<ScRow> SrlRows() {
    // Shared by the rows of 28270 to 28271 and 28272; Refuse makes the GBK copy each step keeps.
    const char* outside = "非战斗中,无法使用";
    // One tool step shared by two rows: 16121 to 16125 put a skill check before it, the items from
    // 44201 to 44231 use it alone. The group letter travels as its character code, so 'Q' is
    // stored as 81.
    const ScStep tools[] = {Do(D::ToolGroup, 'Q')};
    // Steps that spend or mark something follow the checks that can end the use. 28272 shows a
    // mask with several kinds: {6, 10, 32} is 64 + 1024 + 4294967296 = 4294968384. The rows of
    // 44232 and 44234 differ in their OwnObject number, 2 against 5, so each plant is limited
    // separately and owning one doesn't block the other.
    return {
        {{{16121, 16125}}, {Refuse(W::SkillBelow, "技能等级不足..", ItemRowToolSkill, 1), tools[0]}},
        {{{23045, 23046}}, {Do(D::Nothing)}},
        {{{28011, 28011}}, {When(W::BattleGate, D::Nothing, 1), Do(D::ByKind)}},
        {{{28268, 28268}},
         {Refuse(W::BattleKindIn, "模拟比武,无法使用", Kinds({32})),
          Refuse(W::BattleKindIn, "门派竞技中无法使用此道具", Kinds({10})), Do(D::ByKind)}},
        {{{28055, 28056}, {28267, 28267}, {28331, 28331}},
         {Refuse(W::BattleKindIn, "门派竞技中无法使用此道具", Kinds({10})), Do(D::ByKind)}},
        {{{28062, 28062}, {28269, 28269}, {28273, 28273}, {28388, 28388}}, {Do(D::Use)}},
        {{{28166, 28166}, {28178, 28184}}, {Refuse(W::InBattle, "战斗中不能使用此物品"), Do(D::ByKind)}},
        {{{28169, 28169}}, {Refuse(W::Status12Zero, "没有中生死符"), Do(D::ByKind)}},
        {{{28171, 28171}}, {When(W::BattleGate, D::Nothing, 0), When(W::BattleGate, D::Nothing, 1), Do(D::ByKind)}},
        {{{28172, 28172}}, {Refuse(W::Unconscious, "昏迷中......"), Do(D::ClearStatuses), Do(D::ByKind)}},
        {{{28206, 28215}}, {Do(D::Nothing)}},
        SrlDefence(28216, 0, "烈日丹药效中..."), SrlDefence(28217, 1, "月痕丹药效中..."),
        SrlDefence(28218, 2, "星梦丹药效中..."), SrlDefence(28282, 3, "寒冰丹药效中..."),
        // The eaten counter is the server's: the client only refuses a third.
        {{{28219, 28221}}, {Refuse(W::EatenTwice, "只能吃两颗唷"), Do(D::SeaZone), Do(D::Consume)}},
        SrlSunPill(28249, 7, "朝阳无极丹药效中..."), SrlSunPill(28250, 8, "烈阳乾坤丹药效中..."),
        SrlSunPill(28251, 9, "炽阳扭转丹药效中..."),
        SrlPill(28254, 5, 6, "正露丸药效中..."),
        SrlPill(28256, 0, 1, "自修加倍丹药效中...", {}, {Refuse(W::PillBusy, "自修加倍丹(大)药效中...", 12)}),
        {{{28270, 28271}}, {Refuse(W::OutsideBattle, outside), Do(D::ByKind)}},
        {{{28272, 28272}},
         {Refuse(W::OutsideBattle, outside), When(W::BattleKindIn, D::Nothing, Kinds({6, 10, 32})), Do(D::ByKind)}},
        {{{28276, 28277}}, {Do(D::Use)}},
        {{{28311, 28311}}, {Refuse(W::PillBusy, "自修加倍丹药效中...", 0), Do(D::StorePill, 12), Do(D::ByKind)}},
        {{{31062, 31062}}, {Do(D::Consume), Do(D::GameCommand, 3, 2), Do(D::ArmFireworks)}},
        {{{31080, 31080}}, {Do(D::Consume), Do(D::GameCommand, 3, 5), Do(D::ArmFireworks)}},
        {{{31082, 31082}}, {Do(D::Use)}},
        {{{31132, 31132}, {31134, 31134}}, {Do(D::Nothing)}},
        {{{31161, 31161}}, {Do(D::GameItem, 10), Do(D::Drop)}},
        {{{33035, 33035}}, {Do(D::Use)}},
        {{{33542, 33542}, {33617, 33617}, {33781, 33781}}, {Window("sect copy book")}},
        {{{33618, 33619}, {33782, 33784}}, {Do(D::SectBook)}},
        {{{35053, 35053}}, {Do(D::Use)}},
        {{{37007, 37011}, {37013, 37015}}, SrlTube()},
        {{{37012, 37012}},
         {When(W::InBattle, D::Nothing), Do(D::FindSlot), {W::Found, 0, 0, D::Window, "firework text"},
          When(W::Found, D::Empty), When(W::Found, D::RememberEntry)}},
        {{{37111, 37112}, {37115, 37115}},
         {When(W::InBattle, D::Nothing), Refuse(W::NoAncientRecord, "请先装备上古武器"), Do(D::Use)}},
        {{{37113, 37113}, {37117, 37121}, {37132, 37135}}, {Do(D::Use)}},
        {{{37114, 37114}},
         {When(W::InBattle, D::Nothing), Refuse(W::NoAncientRecord, "请先装备上古武器"), Window("restoring doll")}},
        {{{37116, 37116}},
         {When(W::InBattle, D::Nothing), Refuse(W::NoAncientRecord, "请先装备上古武器"), Window("ShowFeatureChoiceList", 24)}},
        {{{37125, 37125}},
         {Refuse(W::InBattle, "战斗中不能使用"), When(W::CardOpen, D::Nothing), Window("greeting card"), Do(D::Consume),
          Do(D::SendFoundUse)}},
        {{{37130, 37130}}, {Do(D::Consume), Do(D::FireworkBurst), Do(D::SendFoundUse)}},
        {{{37180, 37180}, {41014, 41014}}, {Do(D::GameCommand, 8, 256), Do(D::SetPending)}},
        {{{37268, 37268}}, {Do(D::GameItem, 17), Do(D::Drop)}},
        {{{37309, 37313}}, {When(W::HandOver, D::Nothing), Window("elixir question")}},
        {{{37380, 37380}}, {Pick("cursor\\cur24_02.ani", 71), Do(D::PointerItem), Do(D::RememberEntry)}},
        {{{40145, 40145}},
         {Do(D::Empty), Do(D::FindSlot), When(W::Found, D::MarkBusy), When(W::Found, D::Composition, 2, 40145),
          When(W::Found, D::MarkNormal)}},
        {{{40295, 40295}, {40332, 40332}, {40781, 40781}}, {Do(D::Use)}},
        {{{40304, 40306}}, {Do(D::FindSlot), When(W::Found, D::MarkNormal), {W::Found, 0, 0, D::Window, "flower"}, Do(D::Empty)}},
        {{{40331, 40331}, {40333, 40333}}, {Do(D::Nothing)}},
        {{{40386, 40386}}, {When(W::FlowerTooSoon, D::Nothing, 5000), Do(D::GiveFlower), Do(D::ByKind)}},
        {{{40420, 40420}},
         {Refuse(W::InBattle, "战斗中不能使用"), Refuse(W::SectNot, "非丐帮", 26),
          Refuse(W::MapNotMultiple, "必须在野外才能使用", 1000), Do(D::MiscRequest, 4)}},
        {{{40497, 40499}},
         {Do(D::FindSlot), When(W::Found, D::MarkNormal), {W::Found, 0, 0, D::Window, "sky lantern"}, Do(D::Empty)}},
        {{{40515, 40515}}, {Do(D::Nothing)}},
        {{{40759, 40759}},
         {Refuse(W::HoldsItem, "请先卸下盟主令牌", 40785), Do(D::FindSlot), When(W::Found, D::MarkNormal),
          {W::Found, 1, 0, D::Window, "Tfyx_FaceOffForm"}, Do(D::Empty)}},
        {{{40774, 40774}}, {Do(D::Consume), Do(D::GameCommand, 3, 1), Do(D::ArmFireworks)}},
        {{{40787, 40787}}, {Do(D::GameCommand, 4, -1)}},
        {{{40825, 40826}}, {Refuse(W::NoHorse, "无马匹跟随"), Do(D::Use)}},
        {{{40840, 40840}}, {Do(D::Nothing)}},
        {{{40917, 40917}}, {Do(D::GameCommand, 3, 3), DoText(D::Notice, "祝端午节愉快..."), Do(D::ArmFireworks)}},
        {{{40992, 40992}}, {Do(D::RememberEntry), {W::Always, 56, 0, D::LoadCursor, "cursor\\Cur59_02.ani"}}},
        {{{44048, 44050}},
         {When(W::InBattle, D::Nothing), Refuse(W::NoAttributeRecord, "请先装备属性武器"), Do(D::Use)}},
        {{{44087, 44087}}, {Do(D::Use)}},
        {{{44097, 44097}}, {Do(D::AncientWeapons)}},
        {{{44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229}, {44231, 44231}}, {tools[0]}},
        {{{44232, 44232}},
         {Refuse(W::SkillBelow, "农夫技能等级必须5级以上", ItemRowFarming, 5), Refuse(W::NoOrganisation, "你不是组织成员"),
          Refuse(W::OwnObject, "只能同时种一株南瓜", 2), Do(D::RememberEntry), Pick("cursor\\Cur44_01.ani", 54, PickPlanting),
          Do(D::SetPending)}},
        {{{44234, 44234}},
         {Refuse(W::SkillBelow, "农夫技能等级必须5级以上", ItemRowFarming, 5), Refuse(W::NoOrganisation, "你不是组织成员"),
          Refuse(W::OwnObject, "只能同时种一颗和平树", 5), Do(D::RememberEntry), Pick("cursor\\Cur44_01.ani", 54, PickPlanting),
          Do(D::SetPending)}},
    };
}

}  // namespace

const std::vector<ScRow>& ShortcutRowsLow() {
    // The rows are made once, on the first call, and not changed afterwards. Returning a reference
    // to this static object avoids copying the whole table at each lookup.
    static const std::vector<ScRow> rows = SrlRows();
    return rows;
}
