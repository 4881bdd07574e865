// The practice server's mercenaries driven through the client's own message handlers: a hire, the kept
// list in the mercenary window, collecting, changing the action mode and dismissing keep the server's
// and the client's slots alike; cut requests and impossible slots get no answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/global.h"
#include "devserver/practice_pet_mercenary.h"
#include "handlers/routing.h"
#include "pets/windows/fyx_mercenaryform.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

struct PracticeMercenaries : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_Role> role;
    Made<Tzor_MessageForm> box;
    void SetUp() override { ResetPracticeMercenaries(); }
    void TearDown() override {
        destroy<Tfyx_MercenaryForm>();
        destroy<Tfyx_ListForm>();
    }
    // Every answer goes through the client's router, type byte first.
    void Deliver(const std::vector<std::string>& answers) {
        for (const std::string& m : answers) {
            ASSERT_GE(m.size(), 2u);
            ASSERT_EQ(static_cast<uint8_t>(m[0]), 183);
            RouteMessage(183, m.substr(1));
        }
    }
};

TEST_F(PracticeMercenaries, RequestsAndAnswersKeepBothSidesInStep) {
    Deliver(PracticeMercenaryGreeting());
    EXPECT_EQ(role->currentMercenary, 1);
    EXPECT_EQ(role->GetMercenaryName(), "Lin");
    EXPECT_EQ(role->GetMercenaryKind(), 43003);

    Deliver(AnswerMercenaryRequest(bytes::Of({151, 1, 5}) + "Bo"));
    EXPECT_EQ(ThePracticeMercenaries().kept.size(), 2u);
    EXPECT_EQ(role->Money(), 42'000u);

    MercenaryFormInstance().pendingMode = 2;
    Deliver(AnswerMercenaryRequest(bytes::Of({151, 3})));
    ASSERT_EQ(MercenaryFormInstance().records.size(), 2u);
    EXPECT_EQ(MercenaryFormInstance().records[1].kind, 43005u);
    EXPECT_EQ(MercenaryFormInstance().mode, 2);

    Deliver(AnswerMercenaryRequest(bytes::Of({151, 4, 2})));
    EXPECT_EQ(role->currentMercenary, 2);
    Deliver(AnswerMercenaryRequest(bytes::Of({151, 6, 5})));
    EXPECT_EQ(role->GetMercenaryMode(), 5);
    Deliver(AnswerMercenaryRequest(bytes::Of({151, 26})));
    EXPECT_EQ(role->GetMercenaryMaxQi(), 100);

    Deliver(AnswerMercenaryRequest(bytes::Of({151, 5, 1})));
    EXPECT_EQ(ThePracticeMercenaries().kept.size(), 1u);
    EXPECT_EQ(role->currentMercenary, 1);
    EXPECT_EQ(role->GetMercenaryName(), "Bo");
}

TEST_F(PracticeMercenaries, UnreadableOrImpossibleRequestsGetNoAnswerOrARefusal) {
    for (const std::string& r : {bytes::Of({151}), bytes::Of({151, 1}), bytes::Of({151, 1, 11}) + "x",
                                 bytes::Of({151, 4}), bytes::Of({151, 4, 3}), bytes::Of({151, 6}), bytes::Of({150, 3}),
                                 bytes::Of({151, 99})})
        EXPECT_TRUE(AnswerMercenaryRequest(r).empty()) << bytes::Hex(r);
    // A name longer than ten bytes, and a fifth mercenary, are refused with result 2.
    const auto refused = AnswerMercenaryRequest(bytes::Of({151, 1, 1}) + "ABCDEFGHIJK");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(refused[0][3]), 2);
    for (int i = 0; i < 3; ++i) AnswerMercenaryRequest(bytes::Of({151, 1, 1}) + "x");
    const auto full = AnswerMercenaryRequest(bytes::Of({151, 1, 1}) + "y");
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(full[0][3]), 2);
    EXPECT_EQ(ThePracticeMercenaries().kept.size(), 4u);
    const auto mode = AnswerMercenaryRequest(bytes::Of({151, 6, 8}));
    ASSERT_EQ(mode.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(mode[0][3]), 2);
}

}  // namespace
