// Sect honour titles and the organisation commands' checks before anything goes to the server.
#include "base/errors.h"
#include "base/gbk.h"
#include "handlers/routing.h"
#include "items_fixture.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace {

using namespace itemstest;

// Builds the message ReadHonours takes: a group count, then for each group its code, its number of
// ids and the ids at four bytes each.
std::string Honours(std::initializer_list<std::pair<uint8_t, std::vector<int32_t>>> groups) {
    std::string s(1, static_cast<char>(groups.size()));
    for (const auto& [code, ids] : groups) {
        s.push_back(static_cast<char>(code));
        s.push_back(static_cast<char>(ids.size()));
        for (int32_t id : ids) bytes::PutU32(s, static_cast<uint32_t>(id));
    }
    return s;
}

TEST(FactionHonours, TitlesFollowThePlaceAndTheFemaleLists) {
    Tzor_FactionManager f;
    // An id's position in its group decides the title, so the six zeros put 307 in seventh place.
    // A zero only holds a place open: asking for id 0 below gives no title.
    f.ReadHonours(Honours({{33, {101, 102, 103}}, {10, {201, 202}}, {23, {0, 0, 0, 0, 0, 0, 307}}}));
    struct Case {
        int32_t id;
        uint8_t figure;
        const std::string& title;
    };
    // The top bit of the figure picks the female title: 0x81 and 0x80 have it, 0x10 does not. Code
    // 10 makes no such difference, so 202 keeps the male form with 0x80.
    for (const Case& c : {Case{102, 0x81, "二师姐"_gbk}, Case{102, 0x10, "二师兄"_gbk}, Case{101, 0x80, "大师姐"_gbk},
                          Case{202, 0x80, "达摩师兄"_gbk}, Case{307, 0, "摇光真人"_gbk},
                          Case{999, 0, std::string()}, Case{0, 0, std::string()}})
        EXPECT_EQ(f.GetHonourTitle(c.id, c.figure), c.title) << c.id;
    EXPECT_TRUE(f.IsFirstPlace(33, 101));
    EXPECT_FALSE(f.IsFirstPlace(33, 102));
    EXPECT_THROW(f.GetHonourTitle(-1, 0), RangeError);
    // An id that this hook reports as listed gets no title, although 101 still holds first place
    // in group 33.
    f.isListedId = [](int32_t id) { return id == 101; };
    EXPECT_EQ(f.GetHonourTitle(101, 0), "");
}

TEST(FactionHonours, AChampionCodeEndsTheReadingAndBadGroupsRaise) {
    Tzor_FactionManager f;
    // The champion's id is returned at once and the group behind it is not read, so 201 has no
    // title afterwards.
    EXPECT_EQ(f.ReadHonours(Honours({{150, {555}}, {10, {201}}})), 555);
    EXPECT_EQ(f.GetHonourTitle(201, 0), "");
    EXPECT_EQ(f.ReadHonours(Honours({{99, {1}}, {10, {201}}})), std::nullopt); // a code without a row ends it too
    EXPECT_EQ(f.GetHonourTitle(201, 0), "");
    // Eight ids in a group are refused, where the seven of code 23 in the test above were taken.
    EXPECT_THROW(f.ReadHonours(Honours({{10, {1, 2, 3, 4, 5, 6, 7, 8}}})), RangeError);
    EXPECT_THROW(f.ReadHonours(Honours({{10, {-4}}})), RangeError);
    // The cut leaves the three leading bytes and only two of the id's four.
    EXPECT_THROW(f.ReadHonours(Honours({{10, {7}}}).substr(0, 5)), RangeError);
}

struct OrgCommands : ItemBench {
    Tzor_OrgManager& orgs() { return the<Tzor_OrgManager>(); }
    // ASSERT_NE needs a function returning void, and a failure leaves only this helper, not the
    // test that called it.
    void AddPlayer(int32_t id, const std::string& name, uint16_t org) {
        auto& players = the<Tzor_PlayerManager>();
        Tzor_Player* p = players.GetPlayer(players.AddPlayer(id));
        ASSERT_NE(p, nullptr);
        p->SetName(name);
        p->orgId = org;
    }
    // The expected message. A player in the directory goes by id with an empty name, an absent one
    // by id 0 with the name.
    static std::string SetRank(int32_t id, uint8_t rank, const std::string& name) {
        std::string m(1, 'H');
        bytes::PutU32(m, static_cast<uint32_t>(id));
        m.push_back(static_cast<char>(rank));
        return m + name;
    }
};

TEST_F(OrgCommands, CreateChecksTheNameBeforeSending) {
    const std::string eight = "一二三四五六七八"_gbk, nine = eight + "九"_gbk;
    // A1 A1 is the full-width space in GBK, so this name has four bytes but nothing visible.
    const std::string blanks = "\xA1\xA1\xA1\xA1";
    std::vector<std::string> boxes;
    orgs().hooks.messageBox = [&](const std::string& t) { boxes.push_back(t); };
    orgs().hooks.hasForbiddenWord = [](const std::string& t) { return t == "bad"; };

    // A cancelled dialog is silent. The next three fail on length, blankness and a forbidden word;
    // the first two of them give a notice, the last a message box.
    orgs().OnCreate(false, eight);
    orgs().OnCreate(true, nine);
    orgs().OnCreate(true, blanks);
    orgs().OnCreate(true, "bad");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Notices(), (std::vector<std::string>{"名字不能超过8个字"_gbk, "组织名字不能空白"_gbk}));
    EXPECT_EQ(boxes, std::vector<std::string>{"请输入正确名称"_gbk});

    orgs().OnCreate(true, eight);
    EXPECT_EQ(Sent(), std::vector<std::string>{"E" + eight});
}

TEST_F(OrgCommands, SetRankAcceptsTwoToFiveForMembersAndAbsentNames) {
    role().StoreAttr(70, 9);
    AddPlayer(scenetest::OwnId, "me", 9);
    AddPlayer(600, "mate", 9);
    AddPlayer(601, "stranger", 4);
    struct Case {
        std::string answer;
        std::string notice; // empty: sent
    };
    // The answer starts with the name's length in bytes because nothing has to separate name and
    // rank: "4@#@mate6" is the name "mate" and the rank "6". A length beyond the text, such as 99,
    // counts as a missing name.
    const Case cases[] = {Case{"0@#@ 5", "姓名不能空白"_gbk}, Case{"4@#@mate", "位阶不能空白"_gbk},
                          Case{"4@#@mate6", "请输入2~5数字"_gbk}, Case{"4@#@mate1", "请输入2~5数字"_gbk},
                          Case{"4@#@mate 25", "请输入2~5数字"_gbk}, Case{"99@#@mate5", "姓名不能空白"_gbk},
                          Case{"2@#@me3", "帮主可以让位，位阶不能改变"_gbk},
                          Case{"8@#@stranger3", "此人不是帮内人"_gbk}};
    for (const Case& c : cases) {
        the<Tzor_NoteForm>().notices.clear();
        orgs().OnSetRank(true, c.answer);
        EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << c.answer;
    }
    EXPECT_TRUE(Sent().empty());

    // A space before the digit is accepted. mate is found and sent as 600; ghost is not in the
    // directory, so the name itself goes out and is kept in rankChangeName.
    orgs().OnSetRank(true, "4@#@mate 5");
    orgs().OnSetRank(true, "5@#@ghost2");
    EXPECT_EQ(Sent(), (std::vector<std::string>{SetRank(600, 5, ""), SetRank(0, 2, "ghost")}));
    EXPECT_EQ(orgs().rankChangeName, "ghost");
}

// Only the rank view's rules request waits for the role's request quota (five a second); the
// commands the player confirmed in a dialog go out each time.
TEST_F(OrgCommands, OnlyTheRulesRequestWaitsForTheQuota) {
    for (int i = 0; i < 8; ++i)
        orgs().OnCreate(true, "abc");
    // Sent does not empty itself in this fixture, so the later sizes add to these eight.
    EXPECT_EQ(Sent().size(), 8u);
    for (int i = 0; i < 8; ++i)
        orgs().OnRankMenu("ViewRule");
    EXPECT_EQ(Sent().size(), 8u + 5u);
    // Moves the clock just past a second, which gives the quota room again.
    FrameTick += 1001;
    orgs().OnRankMenu("ViewRule");
    EXPECT_EQ(Sent().size(), 8u + 6u);
}

TEST_F(OrgCommands, NameCommandsCheckTheDirectoryBeforeSending) {
    role().StoreAttr(70, 9);
    AddPlayer(scenetest::OwnId, "me", 9);
    AddPlayer(600, "mate", 9);
    AddPlayer(601, "free", 0);
    using Command = void (Tzor_OrgManager::*)(bool, const std::string&);
    struct Case {
        Command command;
        std::string name;
        std::string notice;  // empty: none
        size_t sent;
    };
    // free has organisation 0 and can be recruited, while mate already belongs to one. An answer
    // to an inviter who is not in the directory is dropped without a notice.
    const Case cases[] = {Case{&Tzor_OrgManager::OnNominate, "ghost", "此人目前不在线上"_gbk, 0},
                          Case{&Tzor_OrgManager::OnAbdicate, "me", "你已经是帮主了"_gbk, 0},
                          Case{&Tzor_OrgManager::OnAbdicate, "ghost", "此人目前不在线上"_gbk, 0},
                          Case{&Tzor_OrgManager::OnRecruit, "mate", "此人已被招收"_gbk, 0},
                          Case{&Tzor_OrgManager::OnRecruit, "free", "招收讯息已送出"_gbk, 1},
                          Case{&Tzor_OrgManager::OnAbdicate, "mate", "", 1},
                          Case{&Tzor_OrgManager::OnNominate, "mate", "", 1},
                          Case{&Tzor_OrgManager::OnJoinAnswer, "ghost", "", 0}};
    for (const Case& c : cases) {
        the<Tzor_NoteForm>().notices.clear();
        const size_t before = Sent().size();
        (orgs().*c.command)(true, c.name);
        EXPECT_EQ(Notices(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice})
            << c.name;
        EXPECT_EQ(Sent().size() - before, c.sent) << c.name;
    }
    // The invitation is answered both ways, to an inviter in the directory.
    orgs().OnJoinAnswer(false, "mate");
    // Three sends from the table above plus this refusal.
    EXPECT_EQ(Sent().size(), 4u);
    // Keeps the quota from being the reason that the two menu choices below add only one message.
    FrameTick += 1001;
    orgs().OnRuleMenu("EditRule");
    orgs().OnRuleMenu("ViewRank");
    EXPECT_EQ(Sent().size(), 5u);
}

TEST_F(OrgCommands, BidsAndTheRankMenuGoOutOnlyWhenValid) {
    struct Case {
        bool ok;
        int32_t price;
        uint8_t slot;
        bool sent;
    };
    // A bid needs a confirmed dialog, a price above zero and a slot below 10, so slot 9 is the
    // last that passes.
    for (const Case& c : {Case{false, 100, 0, false}, Case{true, 0, 0, false}, Case{true, -5, 0, false},
                          Case{true, 100, 10, false}, Case{true, 100, 9, true}}) {
        orgs().bidSlot = c.slot;
        const size_t before = Sent().size();
        orgs().SendBid(c.ok, c.price);
        ASSERT_EQ(Sent().size() - before, c.sent ? 1u : 0u) << c.price << " slot " << int(c.slot);
    }
    // The slot follows the first two bytes, then come the price and a zero, four bytes each.
    std::string bid{char(146), char(2), char(9)};
    bytes::PutU32(bid, 100);
    bytes::PutU32(bid, 0);
    EXPECT_EQ(Sent().back(), bid);

    auto& hooks = TheOrgManagerHooks();
    const auto savedOpen = hooks.openWindow.Function();
    std::vector<std::string> opened;
    hooks.openWindow = [&](std::string_view w, int32_t mode) { opened.push_back(std::string(w) + " " + std::to_string(mode)); };
    const size_t before = Sent().size();
    orgs().OnRankMenu("Other");
    orgs().OnRankMenu("ChangeRank");
    EXPECT_EQ(opened, std::vector<std::string>{"Tzor_OrgRankForm 2"});
    EXPECT_EQ(Sent().size(), before);
    orgs().OnRankMenu("ViewRule");
    ASSERT_EQ(Sent().size(), before + 1);
    // The hooks are global and the replacement refers to the local vector, so it must not stay in
    // place after the test ends.
    hooks.openWindow = savedOpen;
}

TEST_F(OrgCommands, TheRankingFillsEightPlacesAndRefusesCutLists) {
    // The count is passed apart from the ids so that a body can announce more than it holds.
    auto body = [](uint8_t n, std::initializer_list<uint16_t> ids) {
        std::string b{char(6), static_cast<char>(n)};
        for (uint16_t id : ids) bytes::PutU16(b, id);
        return b;
    };
    using Top = std::array<uint16_t, Tzor_OrgManager::TopPlaces>;
    orgs().SetTopOrgs(body(3, {11, 12, 13}));
    EXPECT_EQ(orgs().topOrgs, (Top{11, 12, 13, 0, 0, 0, 0, 0}));
    // A cut list changes nothing.
    EXPECT_THROW(orgs().SetTopOrgs(body(4, {21, 22})), RangeError);
    EXPECT_THROW(orgs().SetTopOrgs(std::string{char(6)}), RangeError);
    EXPECT_EQ(orgs().topOrgs, (Top{11, 12, 13, 0, 0, 0, 0, 0}));
    // More than eight: the eight places are filled, then the count is refused.
    EXPECT_THROW(orgs().SetTopOrgs(body(9, {1, 2, 3, 4, 5, 6, 7, 8, 9})), RangeError);
    EXPECT_EQ(orgs().topOrgs, (Top{1, 2, 3, 4, 5, 6, 7, 8}));
    // The routed message reaches it.
    RouteMessage(157, body(1, {40}));
    EXPECT_EQ(orgs().topOrgs[0], 40);
}

TEST_F(OrgCommands, TitlesGoToRankedMembersAndTheOwnRankFollowsTheEntry) {
    role().StoreAttr(70, 9);
    AddPlayer(scenetest::OwnId, "me", 9);
    AddPlayer(600, "mate", 9);
    AddPlayer(602, "newbie", 9);
    Tzor_Organization& org = *orgs().GetOrg(orgs().AddOrg(9));
    // The entry in this table decides a member's rank. newbie belongs to organisation 9 but has no
    // entry, so a title is refused as too low in rank.
    org.memberIds[0] = 600;
    org.memberIds[3] = scenetest::OwnId;
    // The answers are length first, as in the rank dialog, with the title after the name. The
    // 17-byte name is one byte over eight two-byte characters.
    for (auto [answer, notice] : {std::pair<std::string, std::string>{"0@#@x", "姓名不能空白"_gbk},
                                  {"17@#@" + std::string(17, 'a') + "t", "不可超过八个字"_gbk},
                                  {"4@#@mate", "封号不能空白"_gbk},
                                  {"5@#@ghost t", "此人目前不在线上"_gbk},
                                  {"6@#@newbie t", "此人位阶太低，不足封号"_gbk}}) {
        the<Tzor_NoteForm>().notices.clear();
        orgs().OnGrantTitle(true, answer);
        EXPECT_EQ(Notices(), std::vector<std::string>{notice}) << answer;
    }
    EXPECT_TRUE(Sent().empty());
    orgs().OnGrantTitle(true, "4@#@mate hero");
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(orgs().GetOwnRank(), 3);  // entries 4..7 hold rank 3
    // The rank is worked out from the entries at each call, so clearing the own entry gives -1 at
    // once.
    org.memberIds[3] = 0;
    EXPECT_EQ(orgs().GetOwnRank(), -1);
}

TEST_F(OrgCommands, SectMastersAndOfficers) {
    auto& sects = the<Tzor_FactionManager>();
    AddPlayer(600, "mate", 0);
    the<Tzor_PlayerManager>().GetPlayer(the<Tzor_PlayerManager>().IndexOfId(600))->sectId = 12;
    const int32_t at = sects.SetFaction(77, 12, "emei");
    EXPECT_EQ(sects.SetFaction(78, 12, "emei"), at);  // a known sect in place
    EXPECT_EQ(sects.GetMaster(12), 78);
    EXPECT_TRUE(sects.IsMaster(12, 78));
    EXPECT_EQ(sects.GetMaster(999), -1);
    // No sect is passed, yet the officer lands in sect 12, the sect of player 600, so the player's
    // sectId has to be set first.
    sects.SetOfficer(4, 600);  // rank 2, place 2
    sects.SetOfficer(9, 600);  // no such place
    EXPECT_TRUE(sects.IsOfficer(12, 600, 2));
    EXPECT_FALSE(sects.IsOfficer(12, 600, 1));
    EXPECT_FALSE(sects.IsOfficer(999, 600, 2));
    // A rank out of range raises for a known sect, while an unknown sect simply answers false.
    EXPECT_THROW(sects.IsOfficer(12, 600, 5), RangeError);
    sects.ClearMaster(12);
    // 0 means a known sect without a master; -1, as for 999 above, means an unknown sect.
    EXPECT_EQ(sects.GetMaster(12), 0);
    // Removing the sect also resets the sectId of the player who belonged to it, so no record
    // points at a missing sect.
    sects.RemoveFaction(12);
    EXPECT_EQ(sects.IndexOfId(12), -1);
    EXPECT_EQ(the<Tzor_PlayerManager>().GetPlayer(the<Tzor_PlayerManager>().IndexOfId(600))->sectId, 0);
}

} // namespace
