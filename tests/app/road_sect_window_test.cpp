// A sect founded from the sect window against the practice server: the founder's conditions pass, the
// window sends the founding request and leaves a countdown, a second player supports the founder, the
// founder names the sect, and both sides then hold what the server holds; the server's log has the bytes.
#include <gtest/gtest.h>

#include <functional>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "society/windows/dask_myfactionform.h"
#include "hud/zor_noteform.h"
#include "martial/quen_kf_unit.h"
#include "player/zor_role.h"
#include "world/org_state.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace {

using roadpeer::Raw;

std::string Id(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

struct SectWindowRoad : GameRoad {
    roadpeer::SecondPlayer second;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] { second.Frame(); };
        make<Tzor_TextInputForm>().SetVisible(false);
        windows->AddForm(&the<Tzor_TextInputForm>());
    }
    std::function<int32_t()> savedCount;
    void TearDown() override {
        TQuen_KFManager::Hooks().selfCreatedCount = savedCount;
        windows->RemoveForm(&the<Tzor_TextInputForm>());
        destroy<Tzor_TextInputForm>();
        ResetOrgState();
        GameRoad::TearDown();
    }
    // The founder's conditions as the server and the stage would have told them.
    void Qualify(Tzor_Role& role) {
        role.SetAttribute(61, 3000);
        role.SetAttribute(68, 3000);
        role.SetAttribute(43, 8'000'000);
        role.onlineRecord = {0xC0, 0x5D, 0, 0};  // 24,000 units of 75 s: 500 hours
        for (int i = 0; i < 10; ++i) role.apprentices[static_cast<size_t>(i)] = 9000 + i;
        TheOrgState().apprenticeSupport = 150;
        // The practice character starts in a sect of the world; a founder has left it.
        role.SetSect(0);
        auto& players = the<Tzor_PlayerManager>();
        players.GetPlayer(players.IndexOfId(role.id))->sectId = 0;
        // Basic skill groups 5, 12 and 13 keep their levels in attributes 110, 124 and 126.
        for (int32_t attribute : {110, 124, 126}) role.StoreAttr(attribute, 80);
        // One art of the founder's own making, as the martial arts count them.
        savedCount = TQuen_KFManager::Hooks().selfCreatedCount.Function();
        TQuen_KFManager::Hooks().selfCreatedCount = [] { return 1; };
    }
};

TEST_F(SectWindowRoad, FoundedFromTheSectWindowWithTheApprenticesSupport) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
    second.Start(server.Port());
    auto& players = the<Tzor_PlayerManager>();
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));
    const int32_t own = Stage().ownCharacterId;
    auto& role = the<Tzor_Role>();
    role.SetAttribute(60, 8'000'000);
    Qualify(role);
    if (!find<TDask_OKCancelForm>()) {
        make<TDask_OKCancelForm>().SetVisible(false);
        windows->AddForm(&the<TDask_OKCancelForm>());
    }

    // The founding button of the master's tab, pressed where the window draws it.
    TDask_MyFactionForm::OpenNew();
    auto* sectForm = find<TDask_MyFactionForm>();
    ASSERT_NE(sectForm, nullptr);
    sectForm->currentTab = 1;
    sectForm->MouseDown(LeftButton, sectForm->left + 60, sectForm->top + 104);
    EXPECT_EQ(find<TDask_MyFactionForm>(), nullptr);  // closed on the request
    auto& wait = the<TDask_OKCancelForm>();
    EXPECT_TRUE(wait.showCountdown);
    EXPECT_EQ(wait.initialSeconds, 60);
    EXPECT_FALSE(wait.okButton->visible);
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(191).empty(); }));
    EXPECT_EQ(second.OfType(191).back(), Raw({38}) + Id(own));

    second.link.QueueMessage(Raw({161, 32}) + Id(own) + Raw({1}));
    auto* input = find<Tzor_TextInputForm>();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(RunUntil([&] { return input->prompt == "请输入要创立门派的名字"_gbk; }));
    input->editor->SetText("Cloud");
    input->OK();

    auto& sects = the<Tzor_FactionManager>();
    ASSERT_TRUE(RunUntil([&] {
        return !server.Sects().sects.empty() && sects.IndexOfId(server.Sects().sects[0].id) >= 0 &&
               sects.GetMaster(server.Sects().sects[0].id) > 0;
    }));
    const auto& sect = server.Sects().sects[0];
    const Tzor_Faction& made = *sects.GetFaction(sects.IndexOfId(sect.id));
    EXPECT_EQ(made.masterId, sect.master);
    EXPECT_EQ(made.name, sect.name);
    EXPECT_EQ(role.GetSect(), sect.id);
    ASSERT_TRUE(RunUntil([&] { return second.OfType(191).size() >= 2; }));
    std::string founded = Raw({1}) + Id(own);
    bytes::PutU16(founded, sect.id);
    EXPECT_EQ(second.OfType(191).back(), founded + Raw({1}) + "Cloud");
    EXPECT_EQ(role.Money(), server.Sects().money.at(own));

    // The server's log holds the exact bytes of each request it took.
    const std::vector<std::string> read = {Raw({161, 31}), Raw({161, 32}) + Id(own) + Raw({1}), Raw({161, 1}) + "Cloud"};
    EXPECT_EQ(server.Sects().requestsRead, read);
    for (const std::string& r : read) {
        bool logged = false;
        for (const std::string& line : serverLog) logged = logged || line.find("sect request " + PracticeSectBytes(r)) != std::string::npos;
        EXPECT_TRUE(logged) << PracticeSectBytes(r);
    }

    // Now a member: the sect window's founding button is refused and sends nothing.
    const size_t before = server.Sects().requestsRead.size();
    TDask_MyFactionForm::OpenNew();
    the<TDask_MyFactionForm>().RunCommand(101);
    EXPECT_NE(find<TDask_MyFactionForm>(), nullptr);
    the<TDask_MyFactionForm>().Close();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(server.Sects().requestsRead.size(), before);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
