// A sect founded against the practice server: the client's player asks, a second player supports it,
// the client names the sect, and both hear the founding; the price leaves the client's money as it
// leaves the server's.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace {

using roadpeer::Raw;

// Packs the id with PutI32, so requests and expected answers are built from the same four bytes.
std::string SectId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

struct SectFoundingRoad : GameRoad {
    roadpeer::SecondPlayer second;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // The second player is driven from the client's frame hook, so a RunUntil that waits for
        // the client also moves the second player on.
        afterFrame = [this] { second.Frame(); };
        // The shared text input, as start-up makes it.
        make<Tzor_TextInputForm>().SetVisible(false);
        windows->AddForm(&the<Tzor_TextInputForm>());
    }
    void TearDown() override {
        // The form leaves the window list before it is destroyed, so the list never holds a dead
        // pointer, and both come before the base teardown.
        windows->RemoveForm(&the<Tzor_TextInputForm>());
        destroy<Tzor_TextInputForm>();
        GameRoad::TearDown();
    }
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
        second.Start(server.Port());
        auto& players = the<Tzor_PlayerManager>();
        // An id alone is not enough: the client must also have the second player in its own list.
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));
    }
};

TEST_F(SectFoundingRoad, TheFounderNamesTheSectAfterTheApprenticeSupportsIt) {
    EnterBoth();
    const int32_t own = Stage().ownCharacterId;
    auto& role = the<Tzor_Role>();
    the<Tzor_MsgSender>().SendSectCommand(31, {});
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(191).empty(); }));
    EXPECT_EQ(second.OfType(191).back(), Raw({38}) + SectId(own));
    // The balance before the founding; the check for 3,000,000 further down makes the price
    // 5,000,000.
    ASSERT_TRUE(RunUntil([&] { return role.Money() == 8'000'000u; }));

    second.link.QueueMessage(Raw({161, 32}) + SectId(own) + Raw({1}));
    auto* input = find<Tzor_TextInputForm>();
    ASSERT_NE(input, nullptr);
    // The form has existed since SetUp, so finding it proves nothing; the changed prompt shows
    // that the support led to the naming step.
    ASSERT_TRUE(RunUntil([&] { return input->prompt == "请输入要创立门派的名字"_gbk; }));
    EXPECT_EQ(input->editor->maxLength, 8);
    input->editor->SetText("Wind");
    input->OK();

    auto& sects = the<Tzor_FactionManager>();
    // The empty check comes first because sects[0] is read right after it. The master is waited
    // for too, since the client can know the sect before its master.
    ASSERT_TRUE(RunUntil([&] {
        return !server.Sects().sects.empty() && sects.IndexOfId(server.Sects().sects[0].id) >= 0 &&
               sects.GetMaster(server.Sects().sects[0].id) > 0;
    }));
    const auto& sect = server.Sects().sects[0];
    const Tzor_Faction& made = *sects.GetFaction(sects.IndexOfId(sect.id));
    EXPECT_EQ(made.masterId, own);
    EXPECT_EQ(made.name, "Wind");
    EXPECT_EQ(sect.master, own);
    // The first 191 message was the call for support, so the founding notice is at least the
    // second.
    ASSERT_TRUE(RunUntil([&] { return second.OfType(191).size() >= 2; }));
    // Code 1, founder id, sect id, a byte 1, then the bare name: 1 + 4 + 2 + 1 + 4 = 12 bytes for
    // "Wind".
    std::string founded = Raw({1}) + SectId(own);
    bytes::PutU16(founded, sect.id);
    EXPECT_EQ(second.OfType(191).back(), founded + Raw({1}) + "Wind");

    EXPECT_EQ(role.Money(), 3'000'000u);
    EXPECT_EQ(server.Sects().money.at(own), role.Money());
    // The whole list is compared, so an extra, missing or reordered request fails.
    const std::vector<std::string> read = {Raw({161, 31}), Raw({161, 32}) + SectId(own) + Raw({1}),
                                           Raw({161, 1}) + "Wind"};
    EXPECT_EQ(server.Sects().requestsRead, read);
    size_t logged = 0;
    for (const std::string& r : read)
        for (const std::string& line : serverLog)
            if (line.find("sect request " + PracticeSectBytes(r)) != std::string::npos) {
                ++logged;
                // Stops at the first match, so a request logged twice still counts once.
                break;
            }
    EXPECT_EQ(logged, read.size());
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
