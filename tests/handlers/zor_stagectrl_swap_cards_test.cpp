// The colour-ball card exchange request: another player on the scene asks, the own player answers, and
// the answer (with the card request after an agreement) goes to the server.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/gbk.h"
#include "events/handlers/colour_ball_messages.h"
#include "player/role_lookups.h"
#include "service_bench.h"

namespace {

using namespace svcbench;

constexpr int32_t CbAsker = itemstest::OtherId;  // a character on the scene

struct ColourBallExchange : ServiceBench {
    void SetUp() override {
        ServiceBench::SetUp();
        NamePlayer(CbAsker, "bob");
        ColourBallTradeMode() = 0;
    }
    void TearDown() override {
        ColourBallTradeMode() = 0;
        ServiceBench::TearDown();
    }
    static std::string Asked(int32_t id) { return U8(15) + I32(id); }
};

TEST_F(ColourBallExchange, AnAgreementAnswersOneAndAsksForTheOwnCard) {
    HandleColourBallCard(Asked(CbAsker));
    EXPECT_EQ(Ask().prompt, "bob" + "想与你换彩球卡，是否同意？"_gbk);
    EXPECT_EQ(Ask().requestId, CbAsker);
    Ask().OKClick();
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{U8(162) + U8(5) + I32(CbAsker) + U8(1), U8(162) + U8(1)}));
    EXPECT_EQ(ColourBallTradeMode(), 1);
}

TEST_F(ColourBallExchange, ARefusalAnswersTwoAndNothingElse) {
    HandleColourBallCard(Asked(CbAsker));
    Ask().CancelClick();
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{U8(162) + U8(5) + I32(CbAsker) + U8(2)}));
    EXPECT_EQ(ColourBallTradeMode(), 0);
}

TEST_F(ColourBallExchange, AnAskerOffTheSceneOrAShortBodyAsksNothing) {
    Ask().prompt.clear();
    HandleColourBallCard(Asked(CbAsker + 1));
    EXPECT_TRUE(Ask().prompt.empty());
    EXPECT_THROW(HandleColourBallCard(U8(15) + "\x01\x02"), RangeError);
    EXPECT_TRUE(Ask().prompt.empty());
    // An answer from a player off the scene asks for no card either.
    HandleColourBallCard(U8(16) + I32(CbAsker + 1) + U8(1));
    EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
