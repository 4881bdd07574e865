// The top-up windows against the practice server through the real wiring: the character data switch the
// top-up on and build both QR pictures from the links; the QR window's refresh, pressed twice within
// 5 s, asks for the points once; a point card of 10 bytes reaches the server's own reader whole, is
// credited, and neither the card nor its password appears in the server's log.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "account/topup_forms.h"
#include "account/topup_qr.h"
#include "base/gbk.h"
#include "devserver/practice_topup.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"

namespace {

struct TopUpRoad : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        TheTopUpSettings().paySite = "https://pay.example";
        TheTopUpSettings().band1Path = "/Band1";  // the practice world is server 12
    }
    void TearDown() override {
        for (Tzor_Form* w : std::initializer_list<Tzor_Form*>{find<Tzor_UsePointCardForm>(), find<Tzor_SelectRechargeForm>(),
                                                              find<Tzor_PhoneRechargeForm>(), find<Tzor_MonthCardForm>()})
            if (w) {
                windows->SetModal(false, w);
                windows->RemoveForm(w);
                delete w;
            }
        windows->ProcessQueues();
        TheTopUpSettings() = TopUpSettings{};
        GameRoad::TearDown();
    }
    size_t Logged(const std::string& part) const {
        return size_t(std::count_if(serverLog.begin(), serverLog.end(),
                                    [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    void EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    }
};

TEST_F(TopUpRoad, TheCharacterDataBuildBothPicturesAndTwoRefreshesWithinFiveSecondsAskOnce) {
    EnterGame();
    const Tzor_Role& role = the<Tzor_Role>();
    EXPECT_EQ(role.qrTopUp, PracticeTopUpSwitches);
    const TQRcodeManager& qr = the<TQRcodeManager>();
    EXPECT_EQ(qr.aliLink, "https://pay.example/Band1/index/index/gsid/12/user/tester");
    EXPECT_EQ(qr.weChatLink, "https://pay.example/Band1/Index/windex/gsid/12/user/tester");
    EXPECT_TRUE(qr.ready);
    EXPECT_GT(qr.Stream(1).size(), 12u);
    EXPECT_GT(qr.Stream(2).size(), 12u);

    // Server 12 lies outside 301..400: the command offers the choice, and Alipay opens the QR window.
    RunTopUpCommand();
    auto* choice = find<Tzor_SelectRechargeForm>();
    ASSERT_NE(choice, nullptr);
    choice->ChooseQr(2);
    auto* window = find<Tzor_PhoneRechargeForm>();
    ASSERT_NE(window, nullptr);
    window->Refresh();
    ASSERT_TRUE(RunUntil([&] { return Logged("points query") == 1 && the<Tzor_Role>().points == PracticeTopUpPoints(); }));
    window->Refresh();
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_EQ(Logged("points query"), 1u);
    clock.Advance(5000);
    Frame();
    window->Refresh();
    ASSERT_TRUE(RunUntil([&] { return Logged("points query") == 2; }));
}

TEST_F(TopUpRoad, APointCardReachesTheServerWholeAndNoLogHoldsItOrItsPassword) {
    EnterGame();
    const std::string card = "GF12345678", password = "Qz98765432";
    auto& w = FormInstance<Tzor_UsePointCardForm>();
    w.Open();
    w.cardField->SetText(card);
    w.passwordField->SetText(password);
    w.UseCard();
    EXPECT_EQ(find<Tzor_UsePointCardForm>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Logged("point card top-up, card 10 bytes, password 10 bytes: credited") == 1; }));
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_Role>().points == PracticeTopUpPoints(); }));
    for (const std::string& line : serverLog) {
        EXPECT_EQ(line.find(card), std::string::npos) << line;
        EXPECT_EQ(line.find(password), std::string::npos) << line;
    }
}

}  // namespace
