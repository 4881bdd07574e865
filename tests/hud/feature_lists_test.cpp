// The feature choice lists on the shared list window: what each mode shows for its data or the role's
// records (lines, per-line values, what a choice sends), a request while a list shows, and the modes
// that show nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "account/feature_choice_items.h"
#include "account/feature_confirm.h"
#include "base/gbk.h"
#include "base/random.h"
#include "account/feature_choice_list.h"
#include "features/events/stage_events.h"
#include "handlers/routing.h"
#include "list_fixture.h"
#include "martial/quen_kf_unit.h"
#include "player/attribute_weapon_tables.h"
#include "player/guardians.h"

namespace {

using accounttest::B;
using listtest::ListBench;

std::string W(int v) { return B({v & 0xFF, (v >> 8) & 0xFF}); }

class FeatureLists : public ListBench {
protected:
    FeatureLists() {
        role->id = OwnId;
        role->name = "Me";
    }
    ~FeatureLists() override {
        TheFeatureChoiceHooks() = FeatureChoiceHooks{};
        TheFeatureConfirmHooks() = FeatureConfirmHooks{};
        TheAttributeWeapons().first.Clear();
        TheAttributeWeapons().second.Clear();
        TheGuardians() = GuardianTable{};
        list->Close();
    }
    static constexpr int32_t OwnId = 4242;

    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : list->lines) out.push_back(GbkToUtf8(l));
        return out;
    }
    void Show(int32_t mode, std::string_view data = {}) { ShowFeatureChoiceList(0, mode, data); }
    void Carry(int32_t page, int32_t slot, uint16_t item) {
        role->Slot(page, slot) = InventorySlot{item, 7, 1, 1, 0, 0};
        role->Page(page).count = std::max(role->Page(page).count, slot + 1);
        role->Page(page).length = std::max(role->Page(page).length, slot + 1);
    }
    std::vector<std::string> Answer(bool ok) {
        const size_t before = Queued().size();
        ok ? ask->OKClick() : ask->CancelClick();
        const auto all = Queued();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
};

TEST_F(FeatureLists, ModesBuildTheirLinesFromTheData) {
    struct Case {
        int32_t mode;
        std::string data;
        std::string title;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {1, B({0, 3, 3, 3, 1, 2, 5, 4, 0, 0}), "宝藏      剩余次数/总数",
         {"1.任督丹              0/3", "2.生日祝福            3/3", "3.属性提升            1/2",
          "4.气血涌现            5/4", "5.浴火重生            0/0", "6.随机财富           不 限"}},
        {15, B({1, 2, 0, 9}), "宝藏      使用次数/总数",
         {"1.人物三转            1/2", "2.属性提升            0/9", "3.随机财富           不 限"}},
        // Scene 1000 is a wild area; 0 has no name; a cut record is not shown.
        {9, B({2}) + W(1000) + W(12) + W(345) + W(0) + W(1) + W(2) + B({1, 2}), "记忆此地",
         {"1.野外1       X:12    Y:345   ", "2.无纪录"}},
        {19, W(1001) + B({2, 5}) + W(1002) + B({1, 0}) + B({9}), "特殊物品使用纪录",
         {"  Herb                      2/5", "  Pill                      1/N"}},
        {46, W(1003) + B({0, 0}), "特殊物品领取纪录", {"  Sword                     0/N"}},
        {20, "AAAAAAAAAAAAAAAABBBBBBBBBBBBBBBBCCCC", "队伍成员",
         {"AAAAAAAAAAAAAAAA", "BBBBBBBBBBBBBBBB", "CCCC"}},
        {14, B({3, 5}) + "Alice" + B({12, 2}) + "Bo" + B({1, 9}) + "cut", "请选取所要「开除」的帮众",
         {"第3位阶  Alice", "第12位阶  Bo"}},
        {16, W(1001) + W(30) + W(1003), "青岚戳戳乐", {"1.Herb (「每格」所需点数:30点)"}},
        {11, "4@17", "Ｑ宝商人呼叫卷",
         {"１.购买Ｑ宝", "２.医疗Ｑ宝", "３.寄养Ｑ宝", "４.提领Ｑ宝", "５.购买Ｑ宝用品", "６.Ｑ宝休息"}},
    };
    for (const Case& c : cases) {
        Show(c.mode, c.data);
        ASSERT_TRUE(list->IsOpen()) << c.mode;
        EXPECT_EQ(GbkToUtf8(list->title), c.title) << c.mode;
        EXPECT_EQ(Lines(), c.lines) << c.mode;
        list->Close();
    }
    Show(9, B({2}) + W(1000) + W(12) + W(345) + W(0) + W(1) + W(2));
    EXPECT_EQ(list->values1, (std::vector<int32_t>{1000, 0}));
    list->Close();
    Show(11, "4@17");
    EXPECT_EQ(GbkToUtf8(list->subtitle), "剩余使用次数:4");
    EXPECT_EQ(list->userValue1, 17);
    list->Close();
    Show(14, B({3, 5}) + "Alice");
    EXPECT_FALSE(list->closeOnClick);
    EXPECT_EQ(list->lineStrings, (std::vector<std::string>{"Alice"}));
}

TEST_F(FeatureLists, ShortDataShowsNothing) {
    for (const auto& [mode, data] : std::vector<std::pair<int32_t, std::string>>{
             {1, B({1, 2, 3, 4, 5, 6, 7, 8, 9})}, {15, B({1, 2, 3})}, {9, ""}}) {
        Show(mode, data);
        EXPECT_FALSE(list->IsOpen()) << mode;
    }
}

TEST_F(FeatureLists, TreasureLinesAtTheirLimitCannotBeChosen) {
    Show(1, B({0, 3, 3, 3, 1, 2, 5, 4, 0, 0}));
    EXPECT_TRUE(list->lineDisable);
    EXPECT_EQ(std::vector<uint8_t>(list->disabledLines.begin(), list->disabledLines.begin() + 6),
              (std::vector<uint8_t>{0, 1, 0, 1, 1, 0}));
    ClickLine(1);  // 3/3: nothing asked
    EXPECT_FALSE(ask->visible);
    ClickLine(5);  // the random fortune is always open
    EXPECT_EQ(Answer(true), (std::vector<std::string>{B({155, 56, 6})}));
}

TEST_F(FeatureLists, BagModesListEachItemOnce) {
    table->SetRecord(4, listtest::ItemRecord(41051, "Ore", 1, 1));
    table->SetRecord(5, listtest::ItemRecord(44076, "Crystal", 1, 1));
    table->SetRecord(6, listtest::ItemRecord(11521, "Blade", 1, 1));
    table->BuildIndex();
    Carry(3, 0, 41051);
    Carry(3, 1, 1001);
    Carry(3, 2, 41051);
    Carry(4, 0, 44076);
    Carry(4, 3, 44076);
    Carry(1, 0, 1001);
    Carry(1, 4, 11521);
    Carry(2, 0, 11521);  // page 2 is not looked at
    // The count after "X" is the role's count of the item's slots in normal state (its page by kind).
    const std::pair<int32_t, std::string> cases[] = {
        {21, "Ore                  X"}, {27, "Crystal              X"}, {28, "Crystal              X"}, {10, "1.Blade"}};
    for (const auto& [mode, line] : cases) {
        Show(mode, "12");
        ASSERT_EQ(Lines().size(), 1u) << mode;
        EXPECT_EQ(Lines()[0].substr(0, line.size()), line) << mode;
        list->Close();
    }
}

TEST_F(FeatureLists, RequestWhileShownAnswersTheOpenQuestionCancelFirst) {
    Show(5);
    ClickLine(2);
    ASSERT_TRUE(ask->visible);
    const size_t before = Queued().size();
    Show(17);
    EXPECT_EQ(Queued().size(), before);  // the weapon-class question went unanswered: nothing sent
    EXPECT_EQ(GbkToUtf8(list->title), "请选择欲前往岛屿");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"神龙岛", "侠客岛", "冰火岛", "桃花岛"}));
    EXPECT_FALSE(list->lineDisable);
}

TEST_F(FeatureLists, ModesWithoutAListLeaveTheWindowAlone) {
    std::vector<std::string> events;
    TheFeatureChoiceHooks().extendedEvent = [&events](const std::string& body) { events.push_back(body); };
    for (int32_t mode : {0, 30, 31, 47, 200, 44}) Show(mode, "x");
    EXPECT_FALSE(list->IsOpen());
    ASSERT_EQ(events.size(), 1u);  // mode 44 deals its cards
    EXPECT_EQ(events[0][0], char(115));
}

TEST_F(FeatureLists, CardDealIsSeededAndUsesTheCardTable) {
    SeedClientRandom(99);
    const std::string a = DealCardText();
    SeedClientRandom(99);
    EXPECT_EQ(DealCardText(), a);
    ASSERT_EQ(a.size(), 1u + 18 * 4);
    EXPECT_EQ(a[0], 's');
    const std::vector<int> cards = {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37510, 37511};
    std::vector<int> seen(10, 0);
    for (size_t at = 1; at < a.size(); at += 4) {
        EXPECT_EQ(a[at], '\x01');
        EXPECT_EQ(a[at + 3], '\x01');
        const int card = static_cast<uint8_t>(a[at + 1]) | static_cast<uint8_t>(a[at + 2]) << 8;
        const auto it = std::find(cards.begin(), cards.end(), card);
        ASSERT_NE(it, cards.end()) << card;
        ++seen[static_cast<size_t>(it - cards.begin())];
    }
    // Every card is dealt at least once (positions 1..10 hold 1..10 before the swaps).
    for (int n : seen) EXPECT_GE(n, 1);
}

TEST_F(FeatureLists, WeaponAttributesShowTheMatchingRecordsPoints) {
    role->Equipment(6).value = 77;
    // Message 50/75 lists the own weapon 5 (place 1) and another player's 77 (place 3): a record as the
    // server sends it, key at 0, owner at 2, the two kinds and levels at 8..11.
    std::string body{char(75), 0, 0};
    for (auto [key, owner] : {std::pair<uint16_t, uint8_t>{5, 0}, {77, 99}}) {
        std::string record(24, '\0');
        record[0] = static_cast<char>(key);
        record[2] = static_cast<char>(owner);
        record[8] = 11, record[9] = 3, record[10] = 12, record[11] = 5;
        body += record;
    }
    RouteMessage(50, body);
    Show(6, "9");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], " 1.视(战斗中才有效)");
    EXPECT_EQ(lines[4], " 5.爆(需指定武功)  +3");
    EXPECT_EQ(lines[5], " 6.回(战斗与非战斗皆有效)  +5");
    EXPECT_EQ(lines[9], "10.防(战斗中才有效)");
    EXPECT_EQ(lines[10], "11.反(战斗中才有效)");
    EXPECT_EQ(list->page, 1);
    EXPECT_EQ(list->userValue1, 9);
    ClickLine(1);
    EXPECT_EQ(Answer(true), (std::vector<std::string>{B({49, 54, 2}) + W(9)}));
    // Mode 7 looks only at raising slots 1 and 2: record 3 matches no slot there.
    Show(7, "9");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(GbkToUtf8(list->subtitle), "  投第10点后将无法更换属性武功！");
}

// Message 50/106: own ancient-weapon records of 25 bytes as the server sends them (owner 0 is the own
// character here): value at 0, item number at 6, the two kinds and levels at 9..12, the paired art at 23.
std::string AncientRecord(uint16_t value, uint16_t item, uint8_t kind1, uint8_t level1, uint8_t kind2 = 0,
                          uint8_t level2 = 0, uint16_t art = 0) {
    std::string r(25, '\0');
    r.replace(0, 2, W(value));
    r.replace(6, 2, W(item));
    r[9] = static_cast<char>(kind1), r[10] = static_cast<char>(level1);
    r[11] = static_cast<char>(kind2), r[12] = static_cast<char>(level2);
    r.replace(23, 2, W(art));
    return r;
}
void SendAncientWeapons(const std::vector<std::string>& records) {
    std::string body = B({106}) + W(static_cast<int>(records.size()));
    for (const std::string& r : records) body += r;
    RouteMessage(50, body);
}

TEST_F(FeatureLists, AncientWeaponAttributesToForget) {
    role->Equipment(6).value = 300;
    SendAncientWeapons({AncientRecord(100, 11180, 1, 4), AncientRecord(300, 11181, 11, 2, 16, 7)});
    Show(24);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"属性:爆   等级:2", "属性:防   等级:7"}));
    EXPECT_EQ(list->values1, (std::vector<int32_t>{11, 16}));
    ClickLine(1);
    EXPECT_EQ(Answer(true), (std::vector<std::string>{B({49, 118}) + W(300) + W(16)}));
}

TEST_F(FeatureLists, LifeSkillTiersAndTrueMartialValues) {
    role->SetLifeSkillTier1(0, 3, 0);
    role->SetLifeSkillTier3(10, 1, 0);
    role->SetLifeSkillEntry(0, {2, 4, 7, 0});
    role->SetLifeSkillEntry(1, {9, 10, 2, 0});
    Show(38, "28300");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"(月)裁缝 等级:7", "    捕鱼 等级:2"}));
    ClickLine(0);
    EXPECT_EQ(Answer(true), (std::vector<std::string>{B({49, 162, 4, 2, 2}) + W(28300)}));
    Show(40, "28302");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"一阶  伐木 等级:3", "二阶  (月)裁缝 等级:7", "二阶  (日)捕鱼 等级:2",
                                                 "三阶  厨师 等级:1"}));
    ClickLine(3);
    EXPECT_EQ(Answer(true), (std::vector<std::string>{B({49, 162, 10, 3, 0}) + W(28302)}));
    // Message 169/151/45 stores one value per effect; the seventh opens the list.
    const int values[7] = {900, 0, 1, 2, 3, 4, 5};
    for (int g = 1; g <= 7; ++g) {
        EXPECT_FALSE(list->IsOpen()) << g;
        RouteMessage(169, B({151, 45, g}) + W(values[g - 1]));
    }
    ASSERT_TRUE(list->IsOpen());
    ASSERT_EQ(list->lines.size(), 7u);
    EXPECT_EQ(Lines()[0], "    破甲霹雳式          900/800");  // shown as stored, above the maximum
    list->onHover(5);
    EXPECT_EQ(GbkToUtf8(list->third), "每10点增加自修所获得的熟练度+1");
}

// The burst attribute's art lists: mode 7 takes the class of raising slot 1 or 2 of the weapon worn
// (code c is class c - 1, code 1 class 12), mode 23 the class of the worn ancient weapon's item number;
// art 2708 counts as class 12, and no matching record lists nothing.
TEST_F(FeatureLists, BurstArtListsFollowTheWeaponsClass) {
    Made<TQuen_KFManager> kf;
    const std::pair<int32_t, uint8_t> arts[] = {{1100, 12}, {2708, 3}, {1200, 0}, {1300, 1}};
    for (const auto& [art, cls] : arts) {
        SkillAttrRecord a;
        a.Number = art;
        a.ArtClass = cls;
        SkillAttrs.insert(SkillAttrs.begin(), a);
        kf->SkillNames.push_back({art, "A" + std::to_string(art)});
        role->SetSkill(static_cast<uint16_t>(art), 1, 0);
    }
    role->Equipment(6) = {18121, 300, 1, 0};
    struct Case {
        const char* what;
        int32_t mode;
        std::vector<std::string> ancient;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"class 12 and art 2708", 23, {AncientRecord(300, 18121, 11, 1)}, {"1.A1100", "2.A2708"}},
        {"an unlisted item is class 0", 23, {AncientRecord(300, 17000, 11, 1)}, {"1.A1200"}},
        {"no record of the weapon", 23, {AncientRecord(301, 18121, 11, 1)}, {}},
        {"raising slot 1 with code 2", 7, {}, {"1.A1300"}},
    };
    // Raising slot 1 holds the worn weapon with class code 2.
    std::string raised = B({75, 0, 0}) + W(300) + std::string(22, '\0');
    raised[3 + 7] = 2;
    RouteMessage(50, raised);
    for (const Case& c : cases) {
        TheAttributeWeapons().second.Clear();
        if (!c.ancient.empty()) SendAncientWeapons(c.ancient);
        Show(c.mode, "300");
        EXPECT_EQ(Lines(), c.lines) << c.what;
        list->Close();
    }
    SendAncientWeapons({AncientRecord(300, 18121, 11, 1)});
    Show(23, "300");
    ClickLine(1);
    EXPECT_EQ(GbkToUtf8(ask->prompt), "确定选择「A2708」？");
    EXPECT_EQ(Answer(true), (std::vector<std::string>{B({49, 116}) + W(2708) + W(300)}));
    SkillAttrs.erase(SkillAttrs.begin(), SkillAttrs.begin() + 4);
}

// Message 169/186 describes both guardians (kind, flower offerings, entrusted value); entrusting and
// sending away list the ones at hand, recalling the entrusted ones, and the flower count is the current
// guardian's.
TEST_F(FeatureLists, GuardianListsReadTheServersRecords) {
    Made<StageEvents> events;
    auto record = [](uint8_t kind, uint8_t flowers, double entrusted) {
        std::string r(24, '\0');
        r[0] = static_cast<char>(kind);
        r[11] = static_cast<char>(flowers);
        uint64_t bits = 0;
        std::memcpy(&bits, &entrusted, sizeof bits);
        for (int i = 0; i < 8; ++i) r[12 + i] = static_cast<char>(bits >> (8 * i));
        return r;
    };
    RouteMessage(169, B({186}) + record(1, 3, 0) + record(4, 7, 2.5));
    for (int32_t mode : {34, 36}) {
        Show(mode);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"二郎神              "})) << mode;
        EXPECT_EQ(list->values1, (std::vector<int32_t>{1})) << mode;
        list->Close();
    }
    Show(35);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"雷震子              "}));
    ClickLine(0);
    EXPECT_EQ(Answer(true), (std::vector<std::string>{B({49, 148, 2, 2})}));
    TheGuardians().current = 2;  // the guardian window opened for guardian 2
    Show(33);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"供花值:7/9          "}));
    list->Close();
    TheGuardians().current = 0;
    Show(33);  // no guardian at hand: nothing shown
    EXPECT_FALSE(list->IsOpen());
}

// The true-martial explanation of the hovered row stands at (333, 320) on the screen.
TEST_F(FeatureLists, TrueMartialTipStandsInsideTheFrame) {
    Show(45);
    ASSERT_TRUE(list->onHover);
    list->onHover(2);
    EXPECT_EQ(GbkToUtf8(list->third), "每10点增加角色爆击率1%");
    EXPECT_EQ(list->left + list->thirdX, 333);
    EXPECT_EQ(list->top + list->thirdY, 320);
    EXPECT_EQ(list->thirdColor, 31);
}

}  // namespace
