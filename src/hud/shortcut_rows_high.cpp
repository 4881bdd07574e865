// The shortcut bar's item rows for items 58005..64807.
#include "hud/shortcut_rows_table.h"

using namespace shortcut_rows;

namespace {

// Builds the one-item row of a timed pill. Steps passed in `first` come ahead of the pill's own
// busy check, so 58515 is refused for being in battle before row 2 is looked at. The list is taken
// by value, so the steps added below go into this row's own copy.
ScRow SrhPill(uint16_t item, int64_t row, const char* busy, std::vector<ScStep> first = {}) {
    // Has to come before StartPill: while the row is still active the use must end here, or a
    // running pill would be started a second time.
    first.push_back(Refuse(W::PillBusy, busy, row));
    // The second number is derived as row + 1: 58514 starts with 1 and 2, 58525 with 10 and 11. A
    // pill that breaks this pattern needs its row written out.
    first.push_back(Do(D::StartPill, row, row + 1));
    return {{{item, item}}, std::move(first)};
}

// The snowball, firecracker and water-balloon blockers: riding, in a carriage, at sea, any other state.
std::vector<ScStep> SrhBlocked(const char* riding, const char* carriage, const char* sea, const char* other) {
    // The numbers 1 to 4 tell the Blocker condition which state to test, and each text belongs to
    // one of them. All four parameters are plain strings, so two swapped arguments still compile
    // and show the wrong notice.
    return {Refuse(W::Blocker, riding, 1), Refuse(W::Blocker, carriage, 2), Refuse(W::Blocker, sea, 3),
            Refuse(W::Blocker, other, 4)};
}

// Joins a shared opening list with a row's own steps. The throwing rows use it to keep the four
// blockers ahead of Unlink and the pointer pick, so a refused throw leaves the entry linked.
std::vector<ScStep> With(std::vector<ScStep> a, std::initializer_list<ScStep> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds the rows UseItemShortcut looks up once its common refusals have passed. An item without a
// row goes on to SuByKind, as does one whose row ends with ByKind.
std::vector<ScRow> SrhRows() {
    // Used by the rows of 58515 and 63585. It stays UTF-8 here because Refuse converts it to GBK;
    // text that is already GBK must not be passed in.
    const char* battle = "战斗中不能使用此物品";
    // Order inside a row matters: refusals stand ahead of steps that spend, unlink or open
    // something. The rows of 59601 to 59696 carry their own InTeam refusal because the common team
    // check covers only tools numbered 45201 to 45440. Window names and cursor paths are stored
    // unconverted, unlike refusal texts.
    std::vector<ScRow> rows = {
        {{{58005, 58005}},
         {Refuse(W::KnowsSkill, "已有葵花宝典武功", 3004), Refuse(W::AttrBelow, "胆识不足", 31, 30),
          Refuse(W::AttrBelow, "悟性不足", 32, 40), Refuse(W::AttrBelow, "机敏不足", 35, 50),
          Refuse(W::AttrBelow, "江湖历练不足", 68, 46000), Refuse(W::BasicBelow, "基本内功不足", 5, 100),
          Refuse(W::OnlineHoursBelow, "上线时数不足", 3, 1000), Do(D::Castration)}},
        {{{58006, 58006}}, {{W::WindowExists, 0, 0, D::Nothing, "TDask_Bonus"}, Window("TDask_Bonus", 5)}},
        {{{58011, 58011}}, {Do(D::GameItem, 1), Do(D::Drop)}},
        {{{58012, 58016}}, {Do(D::PendingUses), Window("Tmirv_CutBBInfoForm"), Do(D::RememberEntry)}},
        {{{58098, 58098}},
         {Refuse(W::NotHengShan, "你不是恒山派"), Do(D::Empty), Do(D::FindSlot), When(W::Found, D::MarkBusy),
          When(W::Found, D::Composition, 2, 58098), When(W::Found, D::LinkEntry),
          When(W::Found, D::RememberEntry), When(W::Found, D::MarkNormal)}},
        {{{58099, 58099}},
         {Refuse(W::NotHengShan, "你不是恒山派"), Refuse(W::BasicBelow, "基本医术必须80级以上", 9, 80),
          Window("FillListWindow", 255)}},
        {{{58106, 58106}},
         {Refuse(W::NoOrganisation, "你不是组织成员"), Refuse(W::SceneKindNot0, "此地不能堆雪人"), Do(D::Unlink),
          Pick("cursor\\Cur61_02.ani", 59)}},
        {{{58107, 58107}},
         With(SrhBlocked("骑马不能进行雪球pk", "坐马车不能进行雪球pk", "航海不能进行雪球pk", "目前状态不能进行雪球pk"),
              {Do(D::Unlink), Pick("cursor\\cur60_02.ani", 57)})},
        {{{58108, 58108}}, {Window("wish text"), Do(D::RememberEntry)}},
        {{{58109, 58109}},
         With(SrhBlocked("骑马不能放鞭炮", "坐马车不能放鞭炮", "航海不能放鞭炮", "目前状态不能放鞭炮"),
              {Do(D::Unlink), Pick("cursor\\cur63_02.ani", 57)})},
        {{{58110, 58110}}, {Do(D::Consume), Do(D::GameCommand, 3, 4), Do(D::ArmFireworks)}},
        {{{58117, 58117}},
         {When(W::SceneRefusesUnless1624Battle, D::Nothing), Window("travel", 2), Do(D::PendingUses), Do(D::RememberEntry),
          Do(D::ByKind)}},
        {{{58118, 58118}},
         {When(W::SceneRefuses, D::Nothing), Window("qiankun list"), Do(D::PendingUses), Do(D::RememberEntry),
          Do(D::ByKind)}},
        {{{58181, 58182}, {58264, 58265}, {58399, 58400}, {63523, 63524}}, {Do(D::StoreAsk)}},
        {{{58184, 58194}, {64806, 64807}}, {Window("sect copy book")}},
        {{{58215, 58215}}, {Do(D::RememberEntry), {W::Always, 56, 0, D::LoadCursor, "cursor\\Cur59_02.ani"}}},
        {{{58241, 58242}, {58589, 58589}, {63561, 63562}}, {Do(D::Use)}},
        {{{58256, 58256}}, {Do(D::ConsumeOrEmpty), Window("alchemy help"), Do(D::ByKind)}},
        {{{58257, 58257}}, {Refuse(W::SkillBelow, "商道等级不足", ItemRowTrade, 1), Window("stall goods"), Do(D::ByKind)}},
        {{{58414, 58414}}, {Do(D::Nothing)}},
        {{{58422, 58422}, {58643, 58643}}, {Do(D::Consume), Do(D::FireworkBurst), Do(D::SendFoundUse)}},
        {{{58423, 58423}},
         {Refuse(W::InBattle, "战斗中不能使用"), When(W::CardOpen, D::Nothing), Window("greeting card"), Do(D::Consume),
          Do(D::SendFoundUse)}},
        {{{58425, 58425}}, {Do(D::GameItem, 9), Do(D::Drop)}},
        {{{58449, 58449}}, {Do(D::ServiceRequest64), Do(D::ByKind)}},
        {{{58465, 58465}},
         With(SrhBlocked("骑马不能丢水球", "坐马车不能丢水球", "航海不能丢水球", "目前状态不能丢水球"),
              {Do(D::Unlink), Pick("cursor\\cur68_02.ani", 57)})},
        {{{58509, 58512}}, {Do(D::FindSlot), When(W::Found, D::MarkNormal), {W::Found, 0, 0, D::Window, "flower"}, Do(D::Empty)}},
        SrhPill(58514, 1, "海洋之心药效中..."),
        SrhPill(58515, 2, "圣洁之心药效中...", {Refuse(W::InBattle, battle)}),
        SrhPill(58516, 3, "热血之心药效中..."),
        SrhPill(58517, 4, "涌泉之心药效中..."),
        SrhPill(58524, 6, "战斗狼烟药效中..."),
        SrhPill(58525, 10, "幸运之星药效中..."),
        {{{58536, 58538}, {58636, 58636}, {63064, 63064}, {63553, 63553}, {63575, 63575}}, {Do(D::Nothing)}},
        {{{58590, 58590}}, {Pick("cursor\\Cur62_02.ani", 70), Do(D::PointerItem), Do(D::RememberEntry)}},
        {{{58593, 58593}},
         {Refuse(W::InUseByte, "已经在使用中..."), Refuse(W::NotMerchantFigure, "非商人不能用..."), Do(D::Use)}},
        {{{58596, 58602}, {58637, 58637}, {63010, 63010}, {63538, 63538}}, {Do(D::Use)}},
        {{{63585, 63585}}, {Refuse(W::InBattle, battle), Do(D::Use)}},
        {{{58603, 58635}},
         {Refuse(W::OutsideBattle, "非战斗中,无法使用"), Refuse(W::FigureInEffect, "绝学泥偶效用仍在"), Refuse(W::FigureRefusal),
          Do(D::ClayFigure)}},
        {{{58638, 58640}, {58642, 58642}, {63023, 63024}, {63522, 63522}, {63533, 63533}, {63583, 63584}},
         {Refuse(W::MerchantFigure, "此角色无法使用..."), Do(D::Use)}},
        {{{58641, 58641}},
         {Refuse(W::NotMerchantFigure, "此角色无法使用..."), Refuse(W::InUseByte, "已经在使用中..."), Do(D::MarkInUse)}},
        {{{59601, 59630}, {59634, 59663}, {59667, 59696}},
         {Refuse(W::InTeam, "组队中 不能工作"), Refuse(W::PlantLevelFails, "此进阶技能等级不足 无法种植"), Do(D::WorkState, 2),
          Do(D::ToolWork, 1), Do(D::Empty)}},
        {{{63011, 63011}}, {Window("ShowFeatureChoiceList", 10)}},
        {{{63012, 63012}},
         {Refuse(W::NoOrganisation, "你不是组织成员"), Refuse(W::SceneKindNot0, "此地不能堆沙堡"), Do(D::Unlink),
          Pick("cursor\\Cur61_02.ani", 102)}},
    };
    // The game items the server takes back, each under its own sub-code.
    const std::pair<uint16_t, int64_t> games[] = {{63018, 12}, {63019, 16}, {63020, 13}, {63021, 15}, {63022, 14}};
    // The sub-codes don't follow the item numbers (63019 has 16, 63020 has 13), so they are listed
    // in pairs and can't be computed. 63018 becomes a row with GameItem 12 and then Drop.
    for (const auto& [item, sub] : games) rows.push_back({{{item, item}}, {Do(D::GameItem, sub), Do(D::Drop)}});
    return rows;
}

}  // namespace

const std::vector<ScRow>& ShortcutRowsHigh() {
    // Built on the first call, which is also when the notices are converted to GBK, and kept until
    // the program ends. Pointers to its rows therefore stay valid between calls.
    static const std::vector<ScRow> rows = SrhRows();
    return rows;
}
