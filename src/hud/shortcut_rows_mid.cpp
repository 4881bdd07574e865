// The shortcut bar's item rows for items 45001..55048: the life-skill tools by group and the battle,
// travel and learning-point items.
#include "hud/shortcut_rows_table.h"

using namespace shortcut_rows;

namespace {

// Builds the row for a life-skill tool group that needs no check of its own. Groups 'C' and 'D'
// end with ByKind, which sends UseItemShortcut on to SuByKind; a new group that needs the same
// must be added to the condition.
ScRow SrmGroup(std::vector<ItemRange> items, char group) {
    // Pointer picks and the restoring choice go on by kind afterwards.
    if (group == 'C' || group == 'D') return {std::move(items), {Do(D::ToolGroup, group), Do(D::ByKind)}};
    return {std::move(items), {Do(D::ToolGroup, group)}};
}

// The learning-point stores 48026 and 48027 (the question and its change live with the other stores).
ScRow SrmStore(uint16_t item) { return {{{item, item}}, {Do(D::StoreAsk)}}; }

// Builds the rows one by one. Tools in 45201 to 45306, 45308 to 45358 and 45401 to 45440 have
// already passed the common team and advanced-skill refusals, so their rows test only what is
// left.
std::vector<ScRow> SrmRows() {
    std::vector<ScRow> rows;
    // SkillAtMost puts level 30 itself on the refused side, so 31 is the first level that passes.
    // BasicBelow, used further down, lets its limit through.
    rows.push_back({{{45002, 45002}},
                    {Refuse(W::SkillAtMost, "捕鱼技能等级不足", ItemRowSecondFishing, 30), Do(D::ToolGroup, 'g')}});
    rows.push_back({{{45003, 45004}, {45009, 45009}, {45012, 45013}, {45019, 45019}, {45022, 45022}, {45025, 45025}},
                    {Do(D::TargetRequest)}});
    // Both rows pass the fixed number 45006 to Composition, including the row for 45020. The steps
    // after FindSlot depend on Found, and MarkNormal closes what MarkBusy opened, so it has to
    // stay last.
    for (uint16_t item : {45006, 45020})
        rows.push_back({{{item, item}},
                        {Do(D::Empty), Do(D::FindSlot), When(W::Found, D::MarkBusy), When(W::Found, D::Composition, 1, 45006),
                         When(W::Found, D::RememberEntry), When(W::Found, D::UseOnTarget), When(W::Found, D::MarkNormal)}});
    // Composition gets no item number here, so its second argument is 0.
    rows.push_back({{{45011, 45011}, {45024, 45024}},
                    {Do(D::Empty), Do(D::FindSlot), When(W::Found, D::MarkBusy), When(W::Found, D::Composition, 2),
                     When(W::Found, D::RememberEntry), When(W::Found, D::UseOnTarget), When(W::Found, D::MarkNormal)}});
    // The WindowExists test keeps a second window from being opened. It finds the window by name,
    // so both texts must stay identical.
    rows.push_back({{{45016, 45016}},
                    {Refuse(W::BasicBelow, "基本毒术需达20级以上", 8, 20),
                     {W::WindowExists, 0, 0, D::Nothing, "headquarters donation"}, Window("headquarters donation", 2)}});
    // Unlike the rows above, this one has no UseOnTarget step.
    rows.push_back({{{45017, 45017}},
                    {Do(D::Empty), Do(D::FindSlot), When(W::Found, D::MarkBusy), When(W::Found, D::Composition, 2, 45017),
                     When(W::Found, D::RememberEntry), When(W::Found, D::MarkNormal)}});
    // The notice stands behind the three refusals, so it appears only when a campfire can really
    // be placed.
    rows.push_back({{{45028, 45028}},
                    {Refuse(W::SceneKindNot0, "此地不能生火"), Refuse(W::OnFerryOrShip, "目前状态无法生火"),
                     Refuse(W::OwnObject, "你已经有一个营火堆", 1), DoText(D::Notice, "找个好地方，起个火烤肉去罗"),
                     Pick("cursor\\Cur56_02.ani", 51, PickCampfire)}});
    // Picks with slot 51 like the campfire does; the handler, PickRoasting, tells the two apart.
    // The extra picture goes to slot 52, so it doesn't replace the pointer.
    rows.push_back({{{45029, 45029}},
                    {Refuse(W::SceneKindNot0, "此地不能生火"), Refuse(W::OnFerryOrShip, "目前状态无法生火"),
                     DoText(D::Notice, "放置营火堆上即可烤肉"), {W::Always, 52, 0, D::LoadPicture, "cursor\\Cur58_02.ani"},
                     Pick("cursor\\Cur57_02.ani", 51, PickRoasting)}});
    // In battle the item is handled by its kind; the window is for use outside one.
    rows.push_back({{{45030, 45030}}, {When(W::InBattle, D::ByKind), Window("little devil")}});
    // Tests the same basic skill as 45016, number 8, but asks for level 60 instead of 20.
    rows.push_back({{{45031, 45031}},
                    {Refuse(W::BasicBelow, "基毒等级未达六十级，不能使用蛊毒钵", 8, 60), Do(D::FindSlot),
                     When(W::Found, D::Composition, 2, 45031)}});
    // Same limit as 45002, read from the other fishing skill. Both numbers are left out of the 'B'
    // ranges below, so they match this row alone.
    rows.push_back({{{45405, 45405}, {45425, 45425}},
                    {Refuse(W::SkillAtMost, "捕鱼技能等级不足", ItemRowFishing, 30), Do(D::ToolGroup, 'g')}});
    rows.push_back(SrmGroup({{45230, 45232}, {45236, 45238}, {45245, 45247}, {45285, 45287}, {45291, 45293},
                             {45299, 45301}, {45337, 45339}, {45343, 45345}, {45351, 45353}, {45415, 45415},
                             {45417, 45417}, {45420, 45420}, {45435, 45435}, {45437, 45437}, {45440, 45440}},
                            'A'));
    // The ranges are cut so that no number also appears in another group; check the neighbouring
    // lists before widening one. LifeGate is tested here because SrmGroup adds no refusal.
    rows.push_back({{{45205, 45205}, {45209, 45209}, {45212, 45213}, {45215, 45220}, {45224, 45226}, {45239, 45244},
                     {45252, 45255}, {45260, 45260}, {45264, 45264}, {45267, 45268}, {45270, 45275}, {45279, 45281},
                     {45294, 45298}, {45303, 45306}, {45312, 45312}, {45316, 45316}, {45319, 45320}, {45322, 45327},
                     {45331, 45333}, {45346, 45350}, {45355, 45358}, {45402, 45402}, {45404, 45404}, {45406, 45407},
                     {45409, 45414}, {45418, 45419}, {45422, 45422}, {45424, 45424}, {45426, 45427}, {45429, 45434},
                     {45438, 45439}},
                    {Refuse(W::LifeGate, "技能等级不足.."), Do(D::ToolGroup, 'B')}});
    rows.push_back(SrmGroup({{45233, 45235}, {45288, 45290}, {45340, 45342}, {45416, 45416}, {45436, 45436}}, 'C'));
    rows.push_back(SrmGroup({{45227, 45229}, {45282, 45284}, {45334, 45336}}, 'D'));
    // Written out instead of using SrmGroup because of the ferry refusal.
    rows.push_back({{{45201, 45203}, {45206, 45208}, {45210, 45210}, {45221, 45223}, {45256, 45258}, {45261, 45263},
                     {45265, 45265}, {45276, 45278}, {45308, 45310}, {45313, 45315}, {45317, 45317}, {45328, 45330}},
                    {Refuse(W::OnFerry, "在渡轮上无法探勘"), Do(D::ToolGroup, 'E')}});
    rows.push_back(SrmGroup({{45204, 45204}, {45211, 45211}, {45251, 45251}, {45259, 45259}, {45266, 45266},
                             {45302, 45302}, {45311, 45311}, {45318, 45318}, {45354, 45354}},
                            'F'));
    // The items up to 45040 lie outside the common tool checks, so a team doesn't stop them; 45214
    // and the later ones are covered.
    rows.push_back(SrmGroup({{45001, 45001}, {45007, 45007}, {45010, 45010}, {45014, 45014}, {45018, 45018},
                             {45021, 45021}, {45023, 45023}, {45026, 45026}, {45033, 45040}, {45214, 45214},
                             {45269, 45269}, {45321, 45321}, {45401, 45401}, {45403, 45403}, {45408, 45408},
                             {45421, 45421}, {45423, 45423}, {45428, 45428}},
                            'G'));
    rows.push_back({{{48008, 48008}, {48040, 48040}, {48042, 48043}}, {Do(D::Use)}});
    rows.push_back({{{48009, 48009}}, {Refuse(W::NotCaptain, "在船上是船长才能使用"), Do(D::GameCommand, 10, 256)}});
    // Empty runs only when no slot was found; a linked item goes through Unlink and ItemAction 0
    // instead. Team members who don't lead are refused before this row is reached.
    rows.push_back({{{48013, 48013}},
                    {When(W::InBattle, D::Nothing), Do(D::FindSlot), When(W::Found, D::Unlink), When(W::Found, D::ItemAction, 0),
                     When(W::NotFound, D::Empty)}});
    // Differs from 48013 only in passing 1 to ItemAction.
    rows.push_back({{{48014, 48014}},
                    {When(W::InBattle, D::Nothing), Do(D::FindSlot), When(W::Found, D::Unlink), When(W::Found, D::ItemAction, 1),
                     When(W::NotFound, D::Empty)}});
    rows.push_back({{{48017, 48017}}, {When(W::BattleGate, D::Nothing, 0, 2), When(W::BattleGate, D::Nothing, 2, 1), Do(D::ByKind)}});
    // Outside battle the item is used and Stop ends the row. Without Stop the use would run on to
    // ByKind and be handled twice.
    rows.push_back({{{48020, 48020}}, {When(W::OutsideBattle, D::Use), When(W::OutsideBattle, D::Stop),
                                       When(W::BattleGate, D::Nothing, 1, 1), Do(D::ByKind)}});
    // The scene test comes first, so a refused trip opens no window and leaves no pending uses.
    rows.push_back({{{48022, 48022}},
                    {When(W::SceneRefuses, D::Nothing), Window("travel", 1), Do(D::PendingUses), Do(D::RememberEntry),
                     Do(D::ByKind)}});
    rows.push_back({{{48024, 48024}, {48028, 48028}, {48030, 48032}, {48034, 48034}, {48037, 48037}, {48041, 48041}},
                    {Do(D::Nothing)}});
    rows.push_back(SrmStore(48026));
    rows.push_back(SrmStore(48027));
    // Consume follows the figure check, so a refused character keeps the item.
    rows.push_back({{{48035, 48035}},
                    {Refuse(W::NotMerchantFigure, "使用条件不符"), Do(D::Consume), Window("TClrLearnPt"), Do(D::ByKind)}});
    rows.push_back({{{48036, 48036}}, {Window("hunt"), Do(D::RememberEntry)}});
    // The numbers 55004 to 55027 are not part of this group.
    rows.push_back(SrmGroup({{55001, 55003}, {55028, 55048}}, 'Q'));
    return rows;
}

}  // namespace

const std::vector<ScRow>& ShortcutRowsMid() {
    // Filled on the first call and shared by later ones; the reference returned stays valid until
    // the program ends.
    static const std::vector<ScRow> rows = SrmRows();
    return rows;
}
