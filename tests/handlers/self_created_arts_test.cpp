// Type 182, the self-created arts: the creation window's questions and refusals, the art table's parts,
// the learning points a new level costs, and the light preview of either partner.
#include <gtest/gtest.h>

#include "account/zor_dialogs.h"
#include "artwin/dask_lightform.h"
#include "artwin/dask_mainwugon.h"
#include "artwin/rald_editlight.h"
#include "hud/zor_commandform.h"
#include "handlers/routing.h"
#include "martial/quen_kf_unit.h"
#include "base/gbk.h"
#include "service_bench.h"
#include "world/own_character.h"

namespace svcbench {
namespace {

struct SelfCreatedArts : ServiceBench {
    std::unique_ptr<Made<Tzor_CommandForm>> panel;
    void SetUp() override {
        ServiceBench::SetUp();
        panel = std::make_unique<Made<Tzor_CommandForm>>();
    }
    void TearDown() override {
        TDask_MainWugon::CloseInstance();
        panel.reset();
        ServiceBench::TearDown();
    }
    bool Run(const std::string& body) { return DispatchGuarded(182, body); }
    static std::string Record(uint16_t art) {
        std::string r = U16(art) + std::string(7, '\0') + U8(2) + "ab";
        r.resize(24, '\0');
        return r;
    }
};

TEST_F(SelfCreatedArts, ARefusedPartnerAsksForAnotherThroughTheCreationWindow) {
    TDask_MainWugon::Open(1, -1);
    TakeSent();
    struct Case {
        uint8_t reason;
        const char* notice;  // nullptr: none
        bool asks;
    } cases[] = {{5, "名声不足", true}, {14, "基本武功不符或等级不足", true}, {1, "被邀请人条件不符", false},
                 {15, "线上同时创合体技人数过多", false}, {2, nullptr, false}};
    for (const Case& c : cases) {
        (*panel)->inviteAgain = true;
        role().SetCreationBusy(true);
        Ask().prompt.clear();
        notes->texts.clear();
        ASSERT_TRUE(Run(U8(14) + U8(c.reason)));
        EXPECT_EQ(notes->texts, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}) << int(c.reason);
        EXPECT_EQ(Ask().prompt == "请邀请合体技对象"_gbk, c.asks) << int(c.reason);
        EXPECT_FALSE((*panel)->inviteAgain);
        EXPECT_FALSE(role().creationBusy);
        // OK goes on to pick a partner: the creation goes on.
        if (c.asks) Ask().OKClick();
        EXPECT_NE(find<TDask_MainWugon>(), nullptr);
    }
    // Without the invite-again flag no question, whatever the reason.
    Ask().prompt.clear();
    ASSERT_TRUE(Run(U8(14) + U8(5)));
    EXPECT_TRUE(Ask().prompt.empty());
    // The question the window asked is the window's: Cancel ends the creation and tells the server.
    (*panel)->inviteAgain = true;
    ASSERT_TRUE(Run(U8(14) + U8(7)));
    ASSERT_EQ(Ask().prompt, "请邀请合体技对象"_gbk);
    Ask().CancelClick();
    EXPECT_EQ(find<TDask_MainWugon>(), nullptr);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{U8(150) + U8(10)});
    // A cut body ends the message.
    EXPECT_FALSE(Run(U8(14)));
}

TEST_F(SelfCreatedArts, AnInvitationDuringACreationIsRefusedUnasked) {
    NamePlayer(5001, "bob");
    TDask_MainWugon::Open(1, -1);
    TakeSent();
    ASSERT_TRUE(Run(U8(5) + I32(5001) + U8(2)));
    EXPECT_EQ(TakeSent(), std::vector<std::string>{U8(150) + U8(6) + I32(5001) + U8(2)});
    EXPECT_TRUE(Ask().prompt.empty());
    EXPECT_FALSE(Run(U8(5) + I32(-3) + U8(2)));
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(SelfCreatedArts, AnAcceptedInvitationAsksForThePracticeBattleAndARefusedOneEndsTheCreation) {
    NamePlayer(5001, "bob");
    Made<TDask_OKCancelForm> countdown;
    (*manager)->AddForm(&*countdown);
    // The invitation names the set the partner creates and asks for 30 seconds.
    ASSERT_TRUE(Run(U8(5) + I32(5001) + U8(2)));
    EXPECT_EQ(GbkToUtf8(countdown->prompt), "bob想要邀你共创合体技武功");
    EXPECT_EQ((*panel)->creationSet, 2);
    countdown->OKClick();
    std::vector<std::string> sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    // 48: target 0, the joint move's practice battle 1, 1, 0, 9, 1, 3 on battleground 11002.
    const std::string setup{1, 1, 0, 9, 1, 3};
    EXPECT_EQ(sent[0].substr(0, 15), U8(48) + I32(0) + setup + I32(11002));
    EXPECT_EQ(sent[1], U8(150) + U8(6) + I32(5001) + U8(1));
    // Refused: the refusal, then the end of the creation; no battle.
    ASSERT_TRUE(Run(U8(5) + I32(5001) + U8(1)));
    countdown->CancelClick();
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{U8(150) + U8(6) + I32(5001) + U8(2), U8(150) + U8(10)}));
    (*manager)->RemoveForm(&*countdown);
}

TEST_F(SelfCreatedArts, TablePartsAndTheLevelsPrice) {
    Made<TQuen_KFManager> made;
    auto& kf = the<TQuen_KFManager>();
    ASSERT_TRUE(Run(U8(3) + Record(7) + Record(8)));
    ASSERT_EQ(kf.OwnSelfCreated.size(), 2u);
    // Part 1 with two records: 2702 entries, the two at 2700 and 2701; the first part stays.
    ASSERT_TRUE(Run(U8(21) + Record(31) + Record(32)));
    ASSERT_EQ(kf.OwnSelfCreated.size(), 2702u);
    EXPECT_EQ(kf.OwnSelfCreated[0].Number, 7);
    EXPECT_EQ(kf.OwnSelfCreated[2700].Number, 31);
    EXPECT_EQ(kf.OwnSelfCreated[2701].Number, 32);
    ASSERT_TRUE(Run(U8(3)));
    EXPECT_TRUE(kf.OwnSelfCreated.empty());
    // A new level costs 65200 learning points, at most all of them.
    for (auto [before, after] : {std::pair{65300, 100}, std::pair{65200, 0}, std::pair{500, 0}}) {
        role().StoreAttr(40, before);
        ASSERT_TRUE(Run(U8(15) + U16(3090) + U16(4)));
        EXPECT_EQ(role().Attr(40), after) << before;
    }
    EXPECT_FALSE(Run(U8(15) + U16(3090)));
}

TEST_F(SelfCreatedArts, TheLightPreviewOfTheOwnArtPlaysOnAndThePartnersRestarts) {
    const int32_t own = OwnCharacterId();
    ASSERT_NE(own, 0);
    auto preview = [](int32_t owner, int32_t partner, uint8_t light) {
        return U8(9) + I32(owner) + I32(partner) + std::string{1, 2, 3, 4} + U8(light);
    };
    TDask_MainWugon::Open(1, -1);
    ASSERT_TRUE(Run(preview(own, 5001, 7)));
    ASSERT_NE(find<TRALD_EditLight>(), nullptr);
    EXPECT_EQ(the<TRALD_EditLight>().PartnerId, 5001);
    EXPECT_TRUE(the<TDask_MainWugon>().visible);
    // The own art told again: the running preview plays on.
    ASSERT_TRUE(Run(preview(own, 5002, 7)));
    EXPECT_EQ(the<TRALD_EditLight>().PartnerId, 5001);
    // The partner's: the creation window hides and the preview starts again with the partner's art.
    ASSERT_TRUE(Run(preview(5001, own, 8)));
    EXPECT_EQ(the<TRALD_EditLight>().CasterId, 5001);
    EXPECT_FALSE(the<TDask_MainWugon>().visible);
    // Lights outside 1..120, negative ids and cut bodies start nothing.
    EXPECT_TRUE(Run(preview(5003, own, 121)));
    EXPECT_EQ(the<TRALD_EditLight>().CasterId, 5001);
    EXPECT_FALSE(Run(preview(-1, own, 8)));
    EXPECT_FALSE(Run(preview(5003, own, 8).substr(0, 13)));
    EXPECT_EQ(the<TRALD_EditLight>().CasterId, 5001);
    destroy<TRALD_EditLight>();
}

}  // namespace
}  // namespace svcbench
