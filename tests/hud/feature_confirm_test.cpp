// The feature lists' choices: what each click asks, what its OK sends byte for byte, the refusals in the
// order the checks run, and what the lists and the own character keep afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "account/feature_confirm.h"
#include "artwin/info_point_pages.h"
#include "base/gbk.h"
#include "account/feature_choice_list.h"
#include "sea/windows/holy_beast.h"
#include "featurewin/npc_services.h"
#include "handlers/routing.h"
#include "player/attribute_weapon_tables.h"
#include "list_fixture.h"
#include "support/scoped_window_openers.h"
#include "support/scripted_role_host.h"
#include "ui/zor_edit.h"
#include "world/zor_controlform_events.h"
#include "world/zor_directory.h"
#include "world/crafts_services.h"
#include "world/trade_services.h"

namespace {

using accounttest::B;
using listtest::ListBench;

class FeatureConfirm : public ListBench {
protected:
    FeatureConfirm() {
        host.sendUseRequest = [this](uint16_t item, uint16_t, uint8_t, uint8_t, int32_t) { used.push_back(item); };
        role->id = OwnId;
        role->name = "Me";
        list->SetBounds(280, 150, 353, 217);
    }
    ~FeatureConfirm() override {
        TheFeatureConfirmHooks() = FeatureConfirmHooks{};
        TheAttributeWeapons().first.Clear();
        TheServiceHooks().fact = nullptr;
    }

    static constexpr int32_t OwnId = 4242;

    // Fills the list as a mode leaves it: lines with value 1 and string per line.
    void Lines(std::initializer_list<std::tuple<const char*, int32_t, const char*>> rows) {
        for (const auto& [text, value, string] : rows) {
            list->AddLine(text);
            list->values1.push_back(value);
            list->values2.push_back(0);
            list->values3.push_back(0);
            list->lineStrings.push_back(string);
        }
    }
    // Answers the shared question; the messages it queued.
    std::vector<std::string> Answer(bool ok) {
        const size_t before = Queued().size();
        ok ? ask->OKClick() : ask->CancelClick();
        const auto all = Queued();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    // Runs a step; the messages it queued.
    std::vector<std::string> Sent(const std::function<void()>& step) {
        const size_t before = Queued().size();
        step();
        const auto all = Queued();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    // A scroll, dummy or guide item in bag page 3.
    void Hold(int32_t slot, uint16_t item) { role->Page(3).slots[static_cast<size_t>(slot)].item = item; }

    ScriptedRoleHost host;
    std::vector<uint16_t> used;
};

using Strings = std::vector<std::string>;

// ---- prizes, treasures and the choices that ask once and send once ----

TEST_F(FeatureConfirm, EachChoiceAsksItsQuestionAndSendsOnOkOnly) {
    struct Case {
        const char* name;
        void (*click)(TDask_Form&, int32_t);
        int32_t line;
        std::string prompt;
        int32_t id;
        Strings sent;
    };
    const Case cases[] = {
        {"treasure", AskTreasure, 3, "确定选择「属性提升」"_gbk, 13, {B({155, 56, 3})}},
        {"random wealth", AskTreasure, 6, "确定选择「随机财富」"_gbk, 16, {B({155, 56, 6})}},
        {"weapon class", AskWeaponClass, 6, "确定选择制作『棍』类武器_"_gbk, 6, {B({49, 53, 6})}},
        {"island", AskIsland, 4, "确定选择「桃花岛」？"_gbk, 14, {B({49, 72, 4})}},
        {"rebirth line 2", AskRebirthTreasure, 2, "确定选择「属性提升」"_gbk, 2, {B({155, 56, 8})}},
        {"rebirth line 3", AskRebirthTreasure, 3, "确定选择「随机财富」"_gbk, 3, {B({155, 56, 9})}},
        {"poke prize", AskPokePrize, 2, "确定选择「Pill」？"_gbk, 12, {B({49, 69, 0xEA, 0x03})}},
        {"gift prize", AskGiftPrize, 2, "确定选择「」"_gbk, 32, {B({49, 50, 1}), B({49, 52, 2})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->ClearLines();
        Lines({{"1.Herb", 1001, "Herb"}, {"2.Pill", 1002, "Pill"}});
        c.click(*list, c.line);
        EXPECT_EQ(ask->prompt, c.prompt);
        EXPECT_EQ(ask->requestId, c.id);
        EXPECT_EQ(Answer(false), Strings{}) << "Cancel sends nothing";
        c.click(*list, c.line);
        EXPECT_EQ(Answer(true), c.sent);
    }
    // Lines outside a list's own choices ask nothing.
    ask->requestId = -7;
    AskTreasure(*list, 7);
    AskIsland(*list, 0);
    AskWeaponClass(*list, 7);
    EXPECT_EQ(ask->requestId, -7);
}

TEST_F(FeatureConfirm, APrizeOpensTheSecondListOnlyForTheThreeListedPlayers) {
    AfterPrizeChoice(true, 37);
    EXPECT_EQ(Queued().back(), B({49, 50, 7})) << "not listed: the prize goes at once";
    EXPECT_FALSE(list->IsOpen());

    players->trioIds = {11, OwnId, 12};
    const auto sent = Sent([] { AfterPrizeChoice(true, 37); });
    EXPECT_TRUE(sent.empty());
    // The second prize list, with the first prize as its tag.
    ASSERT_TRUE(list->IsOpen());
    EXPECT_EQ(list->title, "请选择要兑换的奖品"_gbk);
    EXPECT_EQ(list->userValue1, 7);

    // The second list sends the first prize, then the second line, in that order.
    list->userValue1 = 7;
    AskSecondPrize(*list, 2);
    EXPECT_EQ(ask->requestId, 32);
    EXPECT_EQ(Answer(true), (Strings{B({49, 50, 7}), B({49, 52, 2})}));
    EXPECT_EQ(Sent([] { AfterPrizeChoice(false, 37); }), Strings{});
}

TEST_F(FeatureConfirm, SendingClearsTheListStringsWhereTheChoiceSaysSo) {
    Lines({{"a", 0, "secret"}});
    AskTreasure(*list, 1);
    Answer(false);
    EXPECT_EQ(list->lineStrings.size(), 1u) << "Cancel keeps them";
    AskTreasure(*list, 1);
    Answer(true);
    EXPECT_TRUE(list->lineStrings.empty());
}

TEST_F(FeatureConfirm, ThePracticeDummyUsesTheItemThenAsksForItsBattle) {
    Hold(9, 58521);
    list->userValue1 = 9;
    Lines({{"x", 0, "x"}});
    AskPracticeDummy(*list, 3);
    EXPECT_EQ(ask->prompt, "确定选择「三级练功木偶」"_gbk);
    EXPECT_EQ(ask->requestId, 14);
    const auto sent = Answer(true);
    EXPECT_EQ(used, std::vector<uint16_t>{58521});
    ASSERT_EQ(sent.size(), 1u);
    // 48, target 0, the options 1 1 0 3 0 0, dummy 12023, a seed below 99999, no scene object.
    const std::string& m = sent[0];
    ASSERT_GE(m.size(), 23u);
    EXPECT_EQ(m.substr(0, 15), B({48, 0, 0, 0, 0, 1, 1, 0, 3, 0, 0, 0xF7, 0x2E, 0, 0}));
    EXPECT_LT(static_cast<uint8_t>(m[15]) | static_cast<uint8_t>(m[16]) << 8 | static_cast<uint8_t>(m[17]) << 16, 99999);
    EXPECT_EQ(m.substr(19, 4), B({0, 0, 0, 0}));
    EXPECT_EQ(list->userValue1, 0);
    EXPECT_TRUE(list->lineStrings.empty());

    // Opened without a dummy slot: nothing is used or sent, the strings still go.
    list->userValue1 = -1;
    Lines({{"x", 0, "x"}});
    AskPracticeDummy(*list, 1);
    EXPECT_EQ(Answer(true), Strings{});
    EXPECT_EQ(used.size(), 1u);
    EXPECT_TRUE(list->lineStrings.empty());
}

TEST_F(FeatureConfirm, TheThirdRebirthIsRefusedInItsOrderAndAlwaysClearsTheStrings) {
    bool faceOffOpen = false;
    std::vector<std::string> calls;
    auto& h = TheFeatureConfirmHooks();
    h.faceOffOpen = [&] { return faceOffOpen; };
    h.openFaceOff = [&](uint8_t, uint8_t, int32_t kind) { calls.push_back("open " + std::to_string(kind)); };
    struct Case {
        uint8_t meridians;
        bool done;
        std::string notice;
    };
    const Case cases[] = {
        {0, true, "尚未舒精活脉"_gbk},
        {1, true, "选项不符,你已完成人物三转"_gbk},
        {1, false, "条件不足"_gbk},  // the character knows none of the arts the third rebirth asks
    };
    for (const Case& c : cases) {
        role->meridiansOpened = c.meridians;
        role->SetThirdTurn(c.done ? 1 : 0);
        Lines({{"x", 0, "x"}});
        notes->notices.clear();
        AskRebirthTreasure(*list, 1);
        EXPECT_EQ(Answer(true), Strings{});
        EXPECT_EQ(Notices(), Strings{c.notice});
        EXPECT_TRUE(list->lineStrings.empty());
        EXPECT_EQ(role->thirdTurn, c.done ? 1 : 0) << "a refusal leaves the rebirth as it was";
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(role->thirdTurn, 0);

    // With the arts it asks: the choice goes out, the role's turn is marked and the appearance window
    // opens; an appearance window already open keeps the mark as it was.
    role->skills = {SkillSlot{.level = 342, .skill = 5500}, SkillSlot{.level = 138, .skill = 2202},
                    SkillSlot{.level = 270, .skill = 3827}};
    for (bool open : {true, false}) {
        faceOffOpen = open;
        Lines({{"x", 0, "x"}});
        AskRebirthTreasure(*list, 1);
        EXPECT_EQ(Answer(true), Strings{B({155, 56, 7})}) << open;
        EXPECT_EQ(role->thirdTurn, open ? 0 : 1) << open;
    }
    EXPECT_EQ(calls, (Strings{"open 3", "open 3"}));
}

// ---- the pet merchant's scroll ----

TEST_F(FeatureConfirm, PetServicesRefuseInOrderAndChargeAtTheirBoundaries) {
    bool away = false;
    TheFeatureConfirmHooks().petAway = [&] { return away; };
    std::vector<std::string> opens;
    ScopedWindowOpeners openers;
    openers->Register(ServiceWindow::PetStore, [&](int32_t) { opens.push_back("stable"); });
    struct ShopOpens final : TradeServices {
        std::vector<std::string>* opens = nullptr;
        void PrepareNpcShop() override { opens->push_back("shop"); }
    } trade;
    trade.opens = &opens;
    TradeServicesSlot().Install(&trade);
    struct Uninstall {
        ~Uninstall() { TradeServicesSlot().Install(nullptr); }
    } uninstall;
    Hold(4, 63036);
    list->userValue1 = 4;
    const std::string noPet = "目前无Q宝跟随,无法使用此指令"_gbk, noSilver = "银两不足,无法使用此功能"_gbk;
    struct Case {
        const char* name;
        int32_t line;
        uint32_t money;
        bool following, away, full, petMoney;
        std::string notice;  // empty: allowed
        Strings sent;
    };
    const Case cases[] = {
        {"heal at 500", 2, 500, true, false, false, false, "", {B({151, 19})}},
        {"heal at 499", 2, 499, true, false, false, false, noSilver, {}},
        {"heal without a pet", 2, 9999, false, true, false, false, noPet, {}},
        {"heal while away", 2, 9999, true, true, false, false, "目前Q宝外出,无法治疗"_gbk, {}},
        {"board at 999", 3, 999, true, false, false, false, noSilver, {}},
        {"board at 1000", 3, 1000, true, false, false, false, "", {B({151, 10})}},
        {"board a pet with money", 3, 0, true, true, false, true, "目前Q宝还有金钱或物品,无法寄养"_gbk, {}},
        {"rest at 99", 6, 99, true, false, false, false, noSilver, {}},
        {"rest at 100", 6, 100, true, false, false, false, "", {B({151, 20})}},
        {"buy with five pets", 1, 0, true, false, true, false, "你目前拥有的Q宝已达最大数量,无法再雇用!"_gbk, {}},
        {"buy with one following", 1, 0, true, false, false, false, "身上已有一只Q宝,无法再购买,请先寄养"_gbk, {}},
        {"buy", 1, 0, false, false, false, false, "", {}},
        {"collect with none kept", 4, 0, false, false, false, false, "目前无Q宝可供领取"_gbk, {}},
        {"goods", 5, 0, true, true, true, true, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        role->StoreAttr(60, c.money);
        role->currentPet = c.following ? 1 : 0;
        for (int32_t i = 1; i <= 5; ++i) role->pets[static_cast<size_t>(i)].state = c.full ? 2 : 0;
        role->pets[1].money = c.petMoney ? 5 : 0;
        away = c.away;
        notes->notices.clear();
        used.clear();
        opens.clear();
        ConfirmPetService(*list, c.line);
        const auto sent = Answer(true);
        EXPECT_EQ(Notices(), c.notice.empty() ? Strings{} : Strings{c.notice});
        EXPECT_EQ(used, c.notice.empty() ? std::vector<uint16_t>{63036} : std::vector<uint16_t>{}) << "the scroll";
        if (c.line != 5) {
            EXPECT_EQ(sent, c.sent);
        }
        if (c.line == 1 && c.notice.empty()) {
            EXPECT_EQ(opens, Strings{"stable"});
        }
        if (c.line == 5) {
            EXPECT_EQ(opens, Strings{"shop"});
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].substr(0, 3), B({9, 145, 0})) << "NPC action 145";
        }
    }
}

// ---- weapon attributes ----

TEST_F(FeatureConfirm, AttributeLinesSendTheirCodesAndTheBurstOpensItsArtList) {
    list->userValue1 = 0x1234;
    const std::pair<int32_t, int32_t> codes[] = {{1, 1}, {4, 4}, {6, 12}, {11, 17}};
    for (const auto& [line, code] : codes) {
        AskWeaponAttribute(*list, line);
        EXPECT_EQ(ask->requestId, line);
        EXPECT_EQ(Answer(true), Strings{B({49, 54, code, 0x34, 0x12})}) << "line " << line;
    }
    AskWeaponAttribute(*list, 5);
    EXPECT_EQ(ask->prompt, "确定选择「爆」？"_gbk);
    EXPECT_EQ(Answer(true), Strings{});
    // The burst's art list, tagged with the weapon.
    EXPECT_EQ(list->title, "请设定『爆』搭配的武功"_gbk);
    EXPECT_EQ(list->userValue1, 4660);
}

// A raised weapon as message 50/75 lists it: its key, its owner (the own character's records take
// places 1 and 2, another player's 3 and 4), the two attribute kinds and their levels.
void ListRaisedWeapon(uint16_t key, int32_t owner, std::array<uint8_t, 2> kinds, std::array<uint8_t, 2> levels) {
    std::string record(24, '\0');
    record[0] = static_cast<char>(key & 0xFF);
    record[1] = static_cast<char>(key >> 8);
    for (int i = 0; i < 4; ++i) record[static_cast<size_t>(2 + i)] = static_cast<char>((owner >> (8 * i)) & 0xFF);
    record[8] = static_cast<char>(kinds[0]);
    record[9] = static_cast<char>(levels[0]);
    record[10] = static_cast<char>(kinds[1]);
    record[11] = static_cast<char>(levels[1]);
    RouteMessage(50, std::string{char(75), 0, 0} + record);
}

TEST_F(FeatureConfirm, TheBurstAtItsNinthPointWarnsFirst) {
    // The own second raised weapon (the first holds another key) has the burst at its ninth point.
    std::array<uint8_t, 2> levels{9, 9};
    auto listRaised = [&] {
        TheAttributeWeapons().first.Clear();
        ListRaisedWeapon(5, 0, {3, 11}, {1, 1});
        ListRaisedWeapon(77, 0, {3, 11}, levels);
    };
    listRaised();
    role->Equipment(6) = {15903, 77, 0, 0};
    list->userValue1 = 77;
    AskWeaponAttribute(*list, 5);
    Answer(true);
    EXPECT_EQ(ask->requestId, 5);
    EXPECT_EQ(ask->prompt, "投第10点后将无法更换「爆」属性武功！"_gbk);
    Answer(false);
    EXPECT_FALSE(list->IsOpen()) << "Cancel on the warning does nothing";

    AskWeaponAttribute(*list, 5);
    Answer(true);
    Answer(true);
    EXPECT_TRUE(list->IsOpen());

    // Eight points, another weapon or another weapon's entry: no warning.
    for (auto change : std::initializer_list<std::function<void()>>{
             [&] { levels = {9, 8}; }, [&] { role->Equipment(6) = {15907, 77, 0, 0}; },
             [&] { role->Equipment(6) = {15903, 78, 0, 0}; }}) {
        levels = {9, 9};
        role->Equipment(6) = {15903, 77, 0, 0};
        change();
        listRaised();
        list->Close();
        AskWeaponAttribute(*list, 5);
        Answer(true);
        EXPECT_TRUE(list->IsOpen());
    }
}

TEST_F(FeatureConfirm, BurstArtsAndForgettingSendTheLineValueWithTheWeapon) {
    list->userValue1 = 0x0201;
    role->Equipment(6) = {15901, 0x0605, 0, 0};
    Lines({{"1.Tiger", 0x0A0B, "ignored"}, {"2.Crane", 0x0C0D, "Attack 9"}});
    AskBurstSkill(*list, 2);
    EXPECT_EQ(ask->prompt, "确定选择「Crane」？"_gbk);
    EXPECT_EQ(ask->requestId, 1);
    EXPECT_EQ(Answer(true), (Strings{B({49, 54, 11, 1, 2}), B({49, 56, 0x0D, 0x0C, 1, 2})}));
    AskBurstSkillB(*list, 1);
    EXPECT_EQ(Answer(true), Strings{B({49, 116, 0x0B, 0x0A, 1, 2})});
    AskForgetAttribute(*list, 2);
    EXPECT_EQ(ask->prompt, "确定选择「"_gbk + "Attack 9" + "」？"_gbk);
    EXPECT_EQ(Answer(true), Strings{B({49, 118, 5, 6, 0x0D, 0x0C})});
}

// ---- the movement skill and memory points ----

TEST_F(FeatureConfirm, MemoryTravelIsRefusedOnTheListedMaps) {
    struct Case {
        int32_t map;
        bool refused;
    };
    for (const Case& c : {Case{2, true}, Case{65, true}, Case{66, false}, Case{67, true}, Case{69, true},
                          Case{70, false}, Case{11399, true}, Case{11400, false}, Case{17108, true}, Case{0, false}})
        EXPECT_EQ(IsNoMemoryTravelMap(c.map), c.refused) << c.map;
}

TEST_F(FeatureConfirm, TheMovementSkillNeedsItsArtAndOpensTheMemoryList) {
    Lines({{"加速行走", 0, "PTS"}, {"记忆此地", 0, ""}, {"选择欲前往的记忆点", 0, ""}});
    const auto inner = Sent([&] { ChooseMovementSkill(*list, 1); });
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].substr(0, 2), B({98, 5})) << "inner-force command 5";
    ChooseMovementSkill(*list, 3);
    EXPECT_FALSE(list->IsOpen()) << "without the art in the eleventh place";
    role->StoreAttr(95, 1305);
    // The memory-point list of the kind the line names, from the records the first line keeps.
    Lines({{"", 0, "x"}});
    list->lineStrings[0] = B({0xE8, 3, 1, 0, 2, 0});
    ChooseMovementSkill(*list, 3);
    EXPECT_EQ(list->title, "前往此记忆点"_gbk);
    EXPECT_EQ(list->values1, (std::vector<int32_t>{1000}));
    Lines({{"", 0, "x"}});
    list->lineStrings[0] = B({0xE8, 3, 1, 0, 2, 0});
    ChooseMovementSkill(*list, 2);
    EXPECT_EQ(list->title, "记忆此地"_gbk);

    // The travel list keeps the chosen point on the role; a map that cannot be remembered only says so.
    EXPECT_EQ(Sent([&] { GoToMemoryPoint(*list, 4); }), Strings{B({153, 32, 4})});
    EXPECT_EQ(role->chosenMemoryPoint, 4);
    AskRememberPlace(*list, 1);
    EXPECT_EQ(Notices(), Strings{"无法记忆这个地点"_gbk});
}

TEST_F(FeatureConfirm, TheInstalledHandlerFollowsTheModeAndTheMemoryListKind) {
    EXPECT_FALSE(InstallFeatureConfirmHandler(*list, 13, ""));
    EXPECT_FALSE(InstallFeatureConfirmHandler(*list, 30, ""));
    for (int32_t mode : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 14, 15, 16, 17, 23, 24, 26}) {
        list->onClick = nullptr;
        EXPECT_TRUE(InstallFeatureConfirmHandler(*list, mode, ""));
        EXPECT_TRUE(list->onClick) << mode;
    }
    list->onClick = nullptr;
    EXPECT_TRUE(InstallFeatureConfirmHandler(*list, 9, "\x04"));
    EXPECT_FALSE(list->onClick) << "a memory list of another kind has no handler";
    InstallFeatureConfirmHandler(*list, 9, "\x03");
    EXPECT_EQ(Sent([&] { list->onClick(2); }), Strings{B({153, 32, 2})});
}

// ---- gang expulsion ----

TEST_F(FeatureConfirm, ExpellingAMemberKeepsTheListOpenAndScrolledBack) {
    Made<Tzor_OrgManager> orgs;
    AddPlayer(0x01020304, "Known");
    list->closeOnClick = false;
    for (int i = 0; i < 14; ++i) Lines({{"line", 0, i == 12 ? "Known" : i == 13 ? "Away" : "Me"}});
    list->ShowList(TDask_Form::ScrollMode);
    list->scrollBar->LineDown();
    ASSERT_EQ(list->ScrollOffset(), 1);

    AskExpelGangMember(*list, 1);
    EXPECT_NE(manager->modalWindow, &*ask) << "the own name asks nothing";
    AskExpelGangMember(*list, 13);
    EXPECT_EQ(ask->prompt, "确定要开除「Known」"_gbk);
    const auto sent = Answer(true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 5), B({80, 4, 3, 2, 1}));
    EXPECT_EQ(list->LineCount(), 13);
    EXPECT_EQ(list->ScrollOffset(), 0);
    EXPECT_EQ(manager->modalWindow, &*list);

    AskExpelGangMember(*list, 13);
    const auto away = Answer(true);
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(away[0].substr(0, 5), B({80, 0, 0, 0, 0}));
    EXPECT_NE(away[0].find("Away"), std::string::npos);
    EXPECT_EQ(orgs->rankChangeName, "Away") << "the answer names the member outside the directory";

    AskExpelGangMember(*list, 2);
    EXPECT_EQ(Answer(false), Strings{});
    EXPECT_EQ(list->LineCount(), 12);
    EXPECT_EQ(manager->modalWindow, &*list) << "Cancel gives the list the modal state back too";
}

// ---- profession tools, removal, sect merge, sea base ----

TEST_F(FeatureConfirm, ProfessionsListTheirToolsAndEachToolStartsItsWork) {
    Hold(6, 48033);
    list->userValue3 = 6;
    ChooseProfession(*list, 5);
    EXPECT_EQ(used, std::vector<uint16_t>{48033});
    EXPECT_EQ(list->title, "工具种类"_gbk);
    EXPECT_EQ(list->lines, Strings{"1."_gbk + "烤炉"_gbk});
    EXPECT_EQ(Sent([&] { ChooseTool(*list, 1); }), Strings{}) << "the oven does nothing";

    // Asked while the list still shows, the tools replace its lines rather than join them.
    ChooseProfession(*list, 11);
    EXPECT_EQ(list->LineCount(), 2);
    const auto sent = Sent([&] { ChooseTool(*list, 2); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], B({95, 0xCC, 0xAF, 0, 0, 60})) << "the steamer 45004 is used on its target";
    EXPECT_EQ(role->combineItem, 45004);
    list->Close();

    // The composition tools open their crafts windows through the slice's door.
    struct RecipeOpens final : CraftsServices {
        std::vector<uint16_t> recipes, categories;
        void OpenRecipeWindow(uint16_t c) override { recipes.push_back(c); }
        void OpenCategoryWindow(uint16_t tool) override { categories.push_back(tool); }
    } crafts;
    CraftsServicesSlot().Install(&crafts);
    struct Uninstall {
        ~Uninstall() { CraftsServicesSlot().Install(nullptr); }
    } uninstall;
    ChooseProfession(*list, 2);
    ChooseTool(*list, 1);
    EXPECT_EQ(crafts.recipes, std::vector<uint16_t>{45011});
    EXPECT_TRUE(crafts.categories.empty());
    EXPECT_EQ(role->workTool, 45011);
    EXPECT_EQ(role->workToolUses, 60);
    list->Close();
    ChooseProfession(*list, 4);
    ChooseTool(*list, 1);
    EXPECT_EQ(crafts.categories, std::vector<uint16_t>{45006}) << "the sewing kit opens its category window";
    list->Close();

    ChooseProfession(*list, 10);
    ChooseTool(*list, 2);
    EXPECT_EQ(role->workTool, 45002) << "the net waits for its work target";
}

TEST_F(FeatureConfirm, TheSeaBaseLayoutNeedsAnOfficerOfTheOwningOrganisation) {
    Made<Tzor_OrgManager> orgs;
    bool owns = true;
    TheServiceHooks().fact = [&](ServiceFact f) -> int64_t { return f == ServiceFact::SeaHqOwnOrg && owns; };
    role->SetOrganizationId(9);
    Tzor_Organization& org = *orgs->GetOrg(orgs->AddOrg(9));
    org.memberIds[7] = OwnId;  // place 8
    EXPECT_EQ(Sent([&] { ChooseSeaBaseService(*list, 1); }), Strings{});
    EXPECT_EQ(Notices(), Strings{"组织位阶不够"_gbk});
    org.memberIds[6] = OwnId;  // place 7
    const auto sent = Sent([&] { ChooseSeaBaseService(*list, 1); });
    ASSERT_EQ(sent.size(), 1u);
    owns = false;
    notes->notices.clear();
    EXPECT_EQ(Sent([&] { ChooseSeaBaseService(*list, 1); }), Strings{});
    EXPECT_EQ(Notices(), Strings{}) << "another organisation's base: nothing at all";
    ChooseSeaBaseService(*list, 4);
    EXPECT_EQ(Notices(), Strings{"您不是帮主,无法使用此指令"_gbk});
}

// ---- kind groups and exchange tabs ----

TEST_F(FeatureConfirm, KindGroupsAndTabsDifferOnlyWhereTheyShould) {
    struct Case {
        uint8_t kind;
        int32_t group;  // 0 none
        int32_t tab;
    };
    const Case cases[] = {{0, 1, 1},  {9, 1, 1},  {10, 2, 2}, {17, 2, 2}, {18, 3, 3}, {33, 3, 3}, {34, 4, 4},
                          {35, 3, 3}, {39, 3, 3}, {40, 0, 0}, {43, 0, 0}, {44, 0, 3}, {45, 0, 4}, {46, 0, 3},
                          {47, 0, 3}, {48, 0, 0}, {255, 0, 0}};
    for (const Case& c : cases) {
        const int32_t group = IsWeaponKind(c.kind) ? 1 : IsArmourKind(c.kind) ? 2 : IsOtherKind(c.kind) ? 3
                                                                         : IsMaterialKind(c.kind) ? 4 : 0;
        EXPECT_EQ(group, c.group) << int(c.kind);
        EXPECT_EQ(ExchangeTabOfKind(c.kind), c.tab) << int(c.kind);
    }
}

TEST_F(FeatureConfirm, AnExchangeTabListsItsRecordsNumberedFromOne) {
    // Kinds: the herb 0 (weapons), the pill 0, the sword 45 (materials).
    std::string record = listtest::ItemRecord(SwordItem, "Sword", 40, 9, 9);
    record[itemrec::Kind] = 45;
    table->SetRecord(3, record);
    table->BuildIndex();
    auto rec = [](uint16_t item, uint8_t count, uint16_t points, uint16_t left) {
        return B({item & 0xFF, item >> 8, count, points & 0xFF, points >> 8, left & 0xFF, left >> 8});
    };
    // Item 999 is unknown to the table: it belongs to no tab.
    list->exchangeData = rec(HerbItem, 1, 30, 5) + rec(999, 1, 1, 1) + rec(SwordItem, 2, 400, 12) +
                         rec(PillItem, 3, 7, 0) + "\x01\x02";
    ShowExchangeTab(*list, 1);
    EXPECT_EQ(list->lines, (Strings{"1.Herb              " "    30点"_gbk + "/1个"_gbk + "            5",
                                    "2.Pill              " "     7点"_gbk + "/3个"_gbk + "           0"}));
    EXPECT_EQ(list->values1, (std::vector<int32_t>{HerbItem, PillItem}));
    EXPECT_EQ(list->values3, (std::vector<int32_t>{5, 0}));
    EXPECT_EQ(list->lineStrings, (Strings{"Herb", "Pill"}));
    EXPECT_EQ(list->scrollBar->rowCount, 2);
    ShowExchangeTab(*list, 4);
    ASSERT_EQ(list->LineCount(), 1);
    EXPECT_EQ(list->lines[0].substr(0, 7), "1.Sword");
    ShowExchangeTab(*list, 2);
    EXPECT_EQ(list->LineCount(), 0);
    EXPECT_EQ(list->scrollBar->rowCount, 0);
}

// ---- camp battles and the panel's points ----

TEST_F(FeatureConfirm, ACampAttacksOnlyTheOtherCampsNpcs) {
    struct Case {
        uint16_t kind;
        int32_t camp;
        uint16_t heads, tails;  // the monster for the coin 0 and 1
    };
    const Case cases[] = {{60028, 1, 0, 0},         {60028, 2, 18003, 18003}, {60030, 2, 0, 0},
                          {60030, 1, 18001, 18001}, {60032, 2, 18011, 18012}, {60034, 2, 18011, 18012},
                          {60040, 1, 18005, 18006}, {60063, 1, 18017, 18017}, {60064, 1, 0, 0},
                          {60027, 2, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CampMonster(c.kind, c.camp, 0), c.heads) << c.kind << " camp " << c.camp;
        EXPECT_EQ(CampMonster(c.kind, c.camp, 1), c.tails) << c.kind << " camp " << c.camp;
    }

    Made<Tzor_ControlEvents> events;
    events->camp = 1;
    EXPECT_EQ(Sent([] { AttackCampNpc(60028, 100, 5, 200); }), Strings{});
    events->camp = 2;
    const auto sent = Sent([] { AttackCampNpc(60028, 0x0102, 5, 0x0304); });
    ASSERT_EQ(sent.size(), 1u);
    // 48, target 0, options 1 1, kind low 0x7C, mode 3, kind high 0xEA, flag 5, monster 18003, seed, x, y.
    EXPECT_EQ(sent[0].substr(0, 15), B({48, 0, 0, 0, 0, 1, 1, 0x7C, 3, 0xEA, 5, 0x53, 0x46, 0, 0}));
    EXPECT_EQ(sent[0].substr(19, 4), B({2, 1, 4, 3}));
}

TEST_F(FeatureConfirm, ResistancePointsComeBackAfterTheQuestion) {
    ask->requestId = -1;
    AskRemoveSkillPoints(2, 0, "抗混乱"_gbk);
    EXPECT_EQ(ask->requestId, -1) << "no points, no question";
    AskRemoveSkillPoints(2, 7, "抗混乱"_gbk);
    EXPECT_EQ(ask->prompt, "确定扣除「抗混乱」属性的点数"_gbk);
    EXPECT_EQ(Answer(false), Strings{});
    AskRemoveSkillPoints(2, 7, "抗混乱"_gbk);
    EXPECT_EQ(Answer(true), Strings{B({49, 29, 2})});
    OpenWeaponAttributes(513);
    EXPECT_EQ(list->title, "请设定武器属性"_gbk);
    EXPECT_EQ(list->userValue1, 513);
}

TEST_F(FeatureConfirm, ThePanelPagesDrawTheirValuesAndPlaceTheWeaponButton) {
    SkillPointPage skills;
    skills.points = {1, 2, 3, 4, 5};
    skills.remaining = 17;
    painter.Clear();
    EXPECT_TRUE(DrawSkillPointPage(skills));
    EXPECT_EQ(painter.TextsOf("/210").size(), 1u);
    ASSERT_EQ(painter.TextsOf("5").size(), 1u);
    EXPECT_EQ(painter.TextsOf("5")[0].y, 275);
    skills.thirdRebirth = true;
    skills.readOnly = true;
    EXPECT_FALSE(DrawSkillPointPage(skills)) << "read-only: the buttons hide";
    EXPECT_EQ(painter.TextsOf("/250").size(), 1u);

    WeaponPointPage weapon;
    weapon.hasSect = true;
    weapon.weaponItem = 15906;
    weapon.weaponValue = 300;
    AttributeWeaponEntry entry;
    entry.key = 300;
    entry.proficiency = 1234;
    entry.points = 2;
    weapon.entries[2] = entry;
    painter.Clear();
    WeaponAttributeButton b = DrawWeaponPointPage(weapon);
    EXPECT_TRUE(b.shown);
    EXPECT_EQ(b.tag, 300);
    EXPECT_EQ(b.y, 290);
    EXPECT_EQ(painter.TextsOf("1234").at(0).y, 302);

    weapon.hasSect = false;
    weapon.entries[2]->points = 0;
    painter.Clear();
    b = DrawWeaponPointPage(weapon);
    EXPECT_FALSE(b.shown) << "no points left";
    EXPECT_EQ(b.y, 307);
    EXPECT_EQ(painter.TextsOf("1234").at(0).y, 319) << "17 pixels lower without a sect";

    for (auto change : std::initializer_list<std::function<void()>>{[&] { weapon.weaponItem = 15907; },
                                                                    [&] { weapon.weaponValue = 301; }}) {
        weapon.weaponItem = 15906;
        weapon.weaponValue = 300;
        change();
        painter.Clear();
        EXPECT_FALSE(DrawWeaponPointPage(weapon).shown);
        EXPECT_TRUE(painter.texts.empty());
    }
}

}  // namespace
