// The second request catalogue end to end: the client's builders queue their requests, the transport
// paces, frames and scrambles them, and the practice server takes each one as a well-formed request of
// its type and sub-code.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "road_fixture.h"
#include "world/zor_scene.h"

namespace {

struct CatalogueBRoad : GameRoad {
    std::vector<std::string> serverLines;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLines.push_back(line); };
    }
    bool Logged(const std::string& piece) const {
        return std::any_of(serverLines.begin(), serverLines.end(),
                           [&](const std::string& l) { return l.find(piece) != std::string::npos; });
    }
};

TEST_F(CatalogueBRoad, EveryFamilyReachesThePracticeServerWhole) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    Tzor_MsgSender& s = the<Tzor_MsgSender>();
    struct Case {
        std::function<void()> send;
        const char* taken;  // what the server logs: type, sub-codes and length
    } cases[] = {
        {[&] { s.SendGameCommand(5, "dropped"); }, "type 152/5, 2 bytes"},
        {[&] { s.SendSkyLantern(300, 2, "abcd"); }, "type 152/1, 16 bytes"},
        {[&] { s.SendPasswordConfirm("pw", "second"); }, "type 152/13, 12 bytes"},
        {[&] { s.SendMahjongCommand(43, 7, "p"); }, "type 152/43, 5 bytes"},
        {[&] { s.SendGoBangWin(7, 2, 1, 3, 4, 9); }, "type 152/113, 8 bytes"},
        {[&] { s.SendCatchManResult(27); }, "type 152/163, 5 bytes"},
        {[&] { s.SendShipCommand(46, PackWord(300) + PackWord(1200)); }, "type 156/46, 6 bytes"},
        {[&] { s.SendSeaZoneCommand(8, std::string(1, '\2')); }, "type 166/8, 3 bytes"},
        {[&] { s.SendWorkRequest(1, 4, 2, 0, 0, 0, 0); }, "type 160/4, 16 bytes"},
        {[&] { s.SendFurnaceRequest(513); }, "type 160/29, 4 bytes"},
        {[&] { s.SendStallCommand(24, ""); }, "type 160/24, 2 bytes"},
        {[&] { s.SendSectCommand(7, "m"); }, "type 161/7, 3 bytes"},
        {[&] { s.SendChildCommand(25, std::string(1, '\1')); }, "type 164/25, 3 bytes"},
        {[&] { s.SendOrgMergeCommand(6, "", 300); }, "type 79/6, 6 bytes"},
        {[&] { s.SendLeaveGang(); }, "type 79/7, 2 bytes"},
        {[&] { s.SendActionCommand(11, ""); }, "type 163/11, 2 bytes"},
        {[&] { s.SendContestCommand(17, ""); }, "type 155/17, 2 bytes"},
        {[&] { s.SendEventReport(5, {1, 2}, {3}, -4); }, "type 107, 26 bytes"},
        {[&] { s.SendEventStep(5, 9); }, "type 111, 16 bytes"},
        {[&] { s.SendItemActionChecked(); }, "type 87/6, 7 bytes"},
        {[&] { s.SendPetBankCommand(31, "", 1000); }, "type 151/31, 6 bytes"},
        {[&] { s.SendSummonCommand(45, "ab", 3, 4); }, "type 151/45, 6 bytes"},
        {[&] { s.SendLeapRequest(16, 32, 48, 64); }, "type 159/7, 10 bytes"},
        {[&] { s.SendStrongBoxText36(""); }, "type 153/36, 3 bytes"},
        {[&] { s.SendTeachingConfirm("pw", ""); }, "type 153/19, 6 bytes"},
        {[&] { s.SendStrongBoxItem(300, 2, 1); }, "type 153/39, 7 bytes"},
        {[&] { s.SendPlayerBoxItem(7, 1, 9, 300, 2); }, "type 157/7, 8 bytes"},
        {[&] { s.SendHouseRequest8b(); }, "type 158/8/2, 3 bytes"},
        {[&] { s.SendLogisticsAuthorise(2, "name"); }, "type 158/43/2, 7 bytes"},
        {[&] { s.SendServiceAnswer39(3); }, "type 158/39, 3 bytes"},
        {[&] { s.SendCardExchangeAnswer(300, 2); }, "type 162/5, 7 bytes"},
        {[&] { s.SendNumberLotteryPeriods(1, 20); }, "type 162/26, 6 bytes"},
        {[&] { s.SendMonsterContact130(1, {41}); }, "type 130, 3 bytes"},
        {[&] { s.SendFlowerToPlayer(7, 0, 200, 300); }, "type 128, 10 bytes"},
        {[&] { s.SendAppearanceChange(3, 4, 2); }, "type 145, 9 bytes"},
        {[&] { s.SendRescueListChoice(2, 5); }, "type 139/2, 8 bytes"},
        {[&] { s.SendMailListRequest("x"); }, "type 199/3, 3 bytes"},
    };
    for (const Case& c : cases) c.send();
    ASSERT_TRUE(RunUntil(
        [&] { return std::all_of(std::begin(cases), std::end(cases), [&](const Case& c) { return Logged(c.taken); }); },
        2000));
    for (const Case& c : cases) {
        const auto line = std::find_if(serverLines.begin(), serverLines.end(),
                                       [&](const std::string& l) { return l.find(c.taken) != std::string::npos; });
        ASSERT_NE(line, serverLines.end()) << c.taken;
        EXPECT_EQ(line->find("dropped"), std::string::npos) << *line;
    }
    EXPECT_FALSE(Logged("dropped"));
    // Passwords cross the link but never reach the server's log.
    EXPECT_FALSE(Logged("second"));
}

TEST_F(CatalogueBRoad, EveryShipRequestEndsTheSceneHeadEffectARefusedOneNone) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    scene.queuedEffects = 2;
    scene.effectRunning = true;
    the<Tzor_MsgSender>().SendShipCommand(0, "");
    EXPECT_EQ(scene.queuedEffects, 2u);
    EXPECT_TRUE(scene.effectRunning);
    the<Tzor_MsgSender>().SendShipCommand(46, PackWord(300) + PackWord(1200));
    EXPECT_EQ(scene.queuedEffects, 1u);
    EXPECT_FALSE(scene.effectRunning);
}

}  // namespace
