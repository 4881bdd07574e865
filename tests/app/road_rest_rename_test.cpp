// The forced rename and the rest check against the practice server: the server's script prompts for a
// new name, answers the rest check, shows a guest line, a booking and a search; the player's first name is
// taken and refused, the second is accepted and becomes the own directory name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "road_fixture.h"

#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "devserver/practice_rest.h"
#include "support/captured_notices.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"

namespace {

struct RestRenameRoad : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(RestRenameRoad, TakenNameIsAskedAgainAndANewOneIsTaken) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game; }));
    // The shared text input, as the main window makes it at start-up.
    const bool ownInput = find<Tzor_TextInputForm>() == nullptr;
    if (ownInput) windows->AddForm(&make<Tzor_TextInputForm>());
    CapturedNotices notes(CapturedNotices::Keep::Utf8);
    ASSERT_EQ(server.SendRestScript(), 1);
    auto& input = the<Tzor_TextInputForm>();
    ASSERT_TRUE(RunUntil([&] { return input.visible && Routed(181) >= 3; }));
    EXPECT_EQ(GbkToUtf8(input.prompt), "您的姓名跟其他的玩家重复，必须更名");
    EXPECT_FALSE(input.cancelButton->visible);
    EXPECT_TRUE(Has(notes.chatLines, "<客>系统: 欢迎来到练习场"));
    EXPECT_TRUE(Has(notes.texts, "16:00～17:30  预定成功"));
    // The client answered the rest check with the shared setting's bytes.
    ASSERT_TRUE(RunUntil([&] { return Logged("rest check reply"); }));
    EXPECT_TRUE(Logged("rest check reply: matched"));

    ASSERT_TRUE(input.textCallback);
    input.textCallback(true, std::string(PracticeTakenName));
    ASSERT_TRUE(RunUntil([&] { return Has(notes.texts, "此名字已有人使用"); }));
    EXPECT_TRUE(Logged("rename refused"));
    EXPECT_FALSE(input.cancelButton->visible);

    const int32_t own = the<Tzor_ManManager>().ownId;
    input.textCallback(true, "Newhero");
    ASSERT_TRUE(RunUntil([&] { return Has(notes.texts, "更名成功"); }));
    ASSERT_TRUE(RunUntil([&] {
        auto& players = the<Tzor_PlayerManager>();
        const Tzor_Player* p = players.GetPlayer(players.IndexOfId(own));
        return p && p->GetName() == "Newhero";
    }));
    EXPECT_TRUE(Logged("rename accepted, 7 bytes"));
    EXPECT_FALSE(Logged("Newhero"));
    if (ownInput) {
        windows->RemoveForm(&input);
        destroy<Tzor_TextInputForm>();
    }
}

}  // namespace
