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
#include "support/catalogue_roundtrip.h"
#include "world/zor_scene.h"

namespace {

// Two independent checks share this file. A table pairs a call on the sender with the text the
// practice server must log for it, and CatalogueRoundTrip carries the calls across and hands back
// the logged lines for comparison by index. The fixture below serves the other check, which needs
// a logged-in client with a live scene: it calls the ship builder directly and watches the scene's
// effect queue instead of the server's log.
struct CatalogueBRoad : GameRoad {};

// Both strings are long and distinctive, so finding one in the log can only mean that a password
// was written there. The first goes to Run, the second travels inside the SendPasswordConfirm
// request.
const char* const CatBPassword = "catalogue-b-secret";
const char* const CatBSecond = "second-code-9";

std::vector<RoundTripCase> CatalogueBCases() {
    using S = Tzor_MsgSender;
    // The expected lengths count the type byte and the sub-code. SendShipCommand(46, two words)
    // gives 1 + 1 + 4 = 6, and SendPasswordConfirm gives 19: two leading bytes, "pw" with 2, the
    // second password with 13, and two more. SendGameCommand(5, "dropped") must come to 2 bytes,
    // which shows that its text is left out for this sub-code. A third number, as in 158/8/2, is a
    // second sub-code and also takes a byte.
    return {
        {"SendGameCommand", [](S& s) { s.SendGameCommand(5, "dropped"); }, "type 152/5, 2 bytes"},
        {"SendSkyLantern", [](S& s) { s.SendSkyLantern(300, 2, "abcd"); }, "type 152/1, 16 bytes"},
        {"SendPasswordConfirm", [](S& s) { s.SendPasswordConfirm("pw", CatBSecond); }, "type 152/13, 19 bytes"},
        {"SendMahjongCommand", [](S& s) { s.SendMahjongCommand(43, 7, "p"); }, "type 152/43, 5 bytes"},
        {"SendGoBangWin", [](S& s) { s.SendGoBangWin(7, 2, 1, 3, 4, 9); }, "type 152/113, 8 bytes"},
        {"SendCatchManResult", [](S& s) { s.SendCatchManResult(27); }, "type 152/163, 5 bytes"},
        {"SendShipCommand", [](S& s) { s.SendShipCommand(46, PackWord(300) + PackWord(1200)); }, "type 156/46, 6 bytes"},
        {"SendSeaZoneCommand", [](S& s) { s.SendSeaZoneCommand(8, std::string(1, '\2')); }, "type 166/8, 3 bytes"},
        {"SendWorkRequest", [](S& s) { s.SendWorkRequest(1, 4, 2, 0, 0, 0, 0); }, "type 160/4, 16 bytes"},
        {"SendFurnaceRequest", [](S& s) { s.SendFurnaceRequest(513); }, "type 160/29, 4 bytes"},
        {"SendStallCommand", [](S& s) { s.SendStallCommand(24, ""); }, "type 160/24, 2 bytes"},
        {"SendSectCommand", [](S& s) { s.SendSectCommand(7, "m"); }, "type 161/7, 3 bytes"},
        {"SendChildCommand", [](S& s) { s.SendChildCommand(25, std::string(1, '\1')); }, "type 164/25, 3 bytes"},
        {"SendOrgMergeCommand", [](S& s) { s.SendOrgMergeCommand(6, "", 300); }, "type 79/6, 6 bytes"},
        {"SendLeaveGang", [](S& s) { s.SendLeaveGang(); }, "type 79/7, 2 bytes"},
        {"SendActionCommand", [](S& s) { s.SendActionCommand(11, ""); }, "type 163/11, 2 bytes"},
        {"SendContestCommand", [](S& s) { s.SendContestCommand(17, ""); }, "type 155/17, 2 bytes"},
        {"SendEventReport", [](S& s) { s.SendEventReport(5, {1, 2}, {3}, -4); }, "type 107, 26 bytes"},
        {"SendEventStep", [](S& s) { s.SendEventStep(5, 9); }, "type 111, 16 bytes"},
        {"SendItemActionChecked", [](S& s) { s.SendItemActionChecked(); }, "type 87/6, 7 bytes"},
        {"SendPetBankCommand", [](S& s) { s.SendPetBankCommand(31, "", 1000); }, "type 151/31, 6 bytes"},
        {"SendSummonCommand", [](S& s) { s.SendSummonCommand(45, "ab", 3, 4); }, "type 151/45, 6 bytes"},
        {"SendLeapRequest", [](S& s) { s.SendLeapRequest(16, 32, 48, 64); }, "type 159/7, 10 bytes"},
        {"SendStrongBoxText36", [](S& s) { s.SendStrongBoxText36(""); }, "type 153/36, 3 bytes"},
        {"SendTeachingConfirm", [](S& s) { s.SendTeachingConfirm("pw", ""); }, "type 153/19, 6 bytes"},
        {"SendStrongBoxItem", [](S& s) { s.SendStrongBoxItem(300, 2, 1); }, "type 153/39, 7 bytes"},
        {"SendPlayerBoxItem", [](S& s) { s.SendPlayerBoxItem(7, 1, 9, 300, 2); }, "type 157/7, 8 bytes"},
        {"SendHouseRequest8b", [](S& s) { s.SendHouseRequest8b(); }, "type 158/8/2, 3 bytes"},
        {"SendLogisticsAuthorise", [](S& s) { s.SendLogisticsAuthorise(2, "name"); }, "type 158/43/2, 7 bytes"},
        {"SendServiceAnswer39", [](S& s) { s.SendServiceAnswer39(3); }, "type 158/39, 3 bytes"},
        {"SendColourBallTradeAnswer", [](S& s) { s.SendColourBallTradeAnswer(300, 2); }, "type 162/5, 7 bytes"},
        {"RequestLottoResults", [](S& s) { s.RequestLottoResults(1, 20); }, "type 162/26, 6 bytes"},
        {"SendExchangeChoice", [](S& s) { s.SendExchangeChoice(40200, 2); }, "type 162/51, 5 bytes"},
        {"SendMonsterContact130", [](S& s) { s.SendMonsterContact130(1, {41}); }, "type 130, 3 bytes"},
        {"SendFlowerToPlayer", [](S& s) { s.SendFlowerToPlayer(7, 0, 200, 300); }, "type 128, 10 bytes"},
        {"SendAppearanceChange", [](S& s) { s.SendAppearanceChange(3, 4, 2); }, "type 145, 9 bytes"},
        {"SendRescueListChoice", [](S& s) { s.SendRescueListChoice(2, 5); }, "type 139/2, 8 bytes"},
        {"SendMailListRequest", [](S& s) { s.SendMailListRequest("x"); }, "type 199/3, 3 bytes"},
    };
}

TEST(CatalogueBRoundTrip, EveryFamilyReachesThePracticeServerWholeAndNoPasswordIsLogged) {
    CatalogueRoundTrip trip;
    const std::vector<RoundTripCase> cases = CatalogueBCases();
    const std::vector<std::string> lines = trip.Run(cases, CatBPassword);
    // Lines and cases are matched by position, so one lost request shifts the rows after it; the
    // first mismatch names the place. The loop stops at the shorter list to stay in bounds, and
    // the size check after it reports the shortage.
    for (size_t i = 0; i < std::min(cases.size(), lines.size()); ++i) EXPECT_EQ(lines[i], cases[i].logged) << cases[i].name;
    EXPECT_EQ(lines.size(), cases.size());
    EXPECT_TRUE(trip.Unqueued().empty());
    for (const std::string& line : trip.ServerLog())
        for (const char* secret : {CatBPassword, CatBSecond}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(CatalogueBRoad, EveryShipRequestEndsTheSceneHeadEffectARefusedOneNone) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    // Two queued effects tell ending the head one (2 to 1) apart from emptying the queue (2 to 0).
    scene.queuedEffects = 2;
    scene.effectRunning = true;
    // The refused request has to go first: it must leave the count at 2 and the flag set, which
    // could no longer be seen once an accepted request had changed both.
    the<Tzor_MsgSender>().SendShipCommand(0, "");
    EXPECT_EQ(scene.queuedEffects, 2u);
    EXPECT_TRUE(scene.effectRunning);
    the<Tzor_MsgSender>().SendShipCommand(46, PackWord(300) + PackWord(1200));
    EXPECT_EQ(scene.queuedEffects, 1u);
    EXPECT_FALSE(scene.effectRunning);
}

}  // namespace
