// A craftsman (a raw second link) repairs the client's player's item on the practice server: the offer,
// the genuine-client answer, the item, a crystal, the price, the owner's agreement and the craftsman's
// cancel, each answer applied by the client through the real routing, each request logged by the server
// with its bytes and the genuine-client answer judged without its bytes in the log.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "crafts/handlers/repair_messages.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "world/zor_man.h"

namespace {

using roadpeer::Raw;

std::string RrI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
std::string RrCell(uint16_t item, uint16_t value, uint8_t state) {
    std::string s;
    bytes::PutU16(s, item);
    bytes::PutU16(s, value);
    s.push_back(static_cast<char>(state));
    return s;
}

struct RepairRoad : GameRoad {
    roadpeer::SecondPlayer second;
    std::vector<std::string> serverLog;
    SharedKeys keys;
    void SetUp() override {
        // A fixture value: the shared Setting.ini of the client and the server.
        keys.clientMark = std::string("\xFE\x51\x0C\x7A\x33\x09\xE2\x44\x18", 9);
        SetSharedKeysForTest(keys);
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] { second.Frame(); };
    }
    void TearDown() override {
        CloseRepair();
        GameRoad::TearDown();
        SetSharedKeysForTest(SharedKeys{});
    }
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
        second.Start(server.Port());
        auto& players = the<Tzor_PlayerManager>();
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));
    }
    bool Logged(const std::string& text) const {
        for (const std::string& l : serverLog)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(RepairRoad, OfferItemCrystalPriceAgreementAndCancel) {
    EnterBoth();
    const int32_t own = Stage().ownCharacterId;
    auto& notes = the<Tzor_NoteForm>();
    auto& players = the<Tzor_PlayerManager>();
    const std::string craftsman = players.GetPlayer(players.IndexOfId(second.ownId))->GetName();

    // 11: the craftsman asks; the owner's client opens the repair and names him.
    second.link.QueueMessage(Raw({160, 11}) + RrI32(own));
    ASSERT_TRUE(RunUntil([&] { return TheRepairSession() != nullptr; }));
    EXPECT_EQ(notes.notices.back().text, craftsman + "要修复你的物品"_gbk);
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(189).empty(); }));
    EXPECT_EQ(second.OfType(189)[0], Raw({11}) + RrI32(second.ownId) + RrI32(0));
    // The craftsman is asked for the genuine-client answer; a raw link answers it like a client would.
    ASSERT_TRUE(RunUntil([&] { return second.OfType(189).size() >= 2; }));
    EXPECT_EQ(second.OfType(189)[1], Raw({38}));
    second.link.QueueMessage(keys.clientMark + std::string(6, '\0'));
    ASSERT_TRUE(RunUntil([&] { return server.Repairs().genuine.count(second.ownId) && server.Repairs().genuine.at(second.ownId); }));

    // 12: the owner places the item; both sides see it.
    the<Tzor_MsgSender>().SendRepairRequest12(RrCell(34101, 7, 0) + Raw({3, 0}));
    ASSERT_TRUE(RunUntil([&] { return TheRepairSession() && !TheRepairSession()->item.empty(); }));
    EXPECT_EQ(TheRepairSession()->item[0], (RepairCell{34101, 7, 0}));
    // 15: the craftsman puts a crystal in; 16: he names the price.
    second.link.QueueMessage(Raw({160, 13}) + RrCell(16307, 0, 0));
    second.link.QueueMessage(Raw({160, 16}) + RrI32(900));
    ASSERT_TRUE(RunUntil([&] { return TheRepairSession() && TheRepairSession()->priceText == "900"; }));
    EXPECT_EQ(TheRepairSession()->crystals, (std::vector<RepairCell>{{16307, 0, 0}}));

    // 17: the owner agrees; the craftsman is told, the owner's window stays.
    the<Tzor_MsgSender>().SendRepairRequest17(Raw({1}));
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(189).empty() && second.OfType(189).back() == Raw({17}) + RrI32(own) + Raw({1}); }));
    EXPECT_NE(TheRepairSession(), nullptr);
    // The craftsman cancels: the owner is told and the repair closes, flags cleared.
    second.link.QueueMessage(Raw({160, 17, 2}));
    ASSERT_TRUE(RunUntil([&] { return TheRepairSession() == nullptr; }));
    EXPECT_EQ(notes.notices.back().text, "对方已取消要修复"_gbk);
    if (auto* skills = find<Tmirv_HighLevelSkill>()) {
        EXPECT_FALSE(skills->pickedTarget || skills->pickedSelf);
    }
    EXPECT_TRUE(server.Repairs().open.empty());

    // The server's log holds each request's exact bytes, and never the genuine-client answer's.
    EXPECT_TRUE(Logged("repair request a0 0c 35 85 07 00 00 03 00"));
    EXPECT_TRUE(Logged("repair request a0 11 02"));
    EXPECT_TRUE(Logged("client mark answered: genuine"));
    for (const std::string& l : serverLog) EXPECT_EQ(l.find("fe 51 0c"), std::string::npos) << l;
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(RepairRoad, RequestsFromOutsideARepairAndAForgedAnswerAreRefused) {
    EnterBoth();
    second.link.QueueMessage(Raw({160, 16}) + RrI32(5));
    ASSERT_TRUE(RunUntil([&] { return Logged("refused: not in a repair"); }));
    second.link.QueueMessage(Raw({160, 11}) + RrI32(Stage().ownCharacterId));
    ASSERT_TRUE(RunUntil([&] { return TheRepairSession() != nullptr; }));
    std::string forged = keys.clientMark + std::string(6, '\0');
    forged[4] ^= 1;
    second.link.QueueMessage(forged);
    ASSERT_TRUE(RunUntil([&] { return Logged("client mark answered: not genuine"); }));
    EXPECT_FALSE(server.Repairs().genuine.at(second.ownId));
}

}  // namespace
