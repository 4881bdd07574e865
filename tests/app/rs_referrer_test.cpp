// The retail-disc referrer question against the practice server: the server asks on entering the
// scene, the shared text dialog takes the answer, and message 121 reaches the server with the
// question's value plus 5.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "account/zor_textinput.h"
#include "base/global.h"
#include "base/gbk.h"
#include "handlers/referrer.h"
#include "handlers/routing.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "trade/windows/dask_bonus.h"

namespace {

struct RoadReferrer : GameRoad {
    std::vector<std::string> serverLog;
    bool ownInput = false;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // The shared text dialog, as the start-up makes it (hidden, on the window manager).
        if (!find<Tzor_TextInputForm>()) {
            make<Tzor_TextInputForm>().SetVisible(false);
            windows->AddForm(&the<Tzor_TextInputForm>());
            ownInput = true;
        }
    }
    void TearDown() override {
        GameRoad::TearDown();
        TheReferrerQuestion() = ReferrerQuestion{};
        if (ownInput) {
            if (windows->IsRegistered(find<Tzor_TextInputForm>())) windows->RemoveForm(find<Tzor_TextInputForm>());
            destroy<Tzor_TextInputForm>();
        }
    }
    std::string LauncherAccount() const override { return "testerref"; }
    size_t Logged(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : serverLog) n += l.find(part) != std::string::npos;
        return n;
    }
    void Answer(const std::string& text) {
        Tzor_TextInputForm& input = the<Tzor_TextInputForm>();
        input.editor->SetText(text);
        input.OK();
    }
};

TEST_F(RoadReferrer, TheTypedIdGoesBackWithTheQuestionsValueAndABadOneAsksAgain) {
    Stage().ConnectAndLogin("testerref", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(148) == 1; }));
    Tzor_TextInputForm& input = the<Tzor_TextInputForm>();
    EXPECT_EQ(input.prompt, "请输入给你正式版游戏光碟的玩家ID"_gbk);
    EXPECT_TRUE(TheReferrerQuestion().asking);
    EXPECT_EQ(TheReferrerQuestion().value, 7);

    // Not a number (or a prefix that is not a disc's): asked again, nothing sent.
    for (const char* bad : {"abc", "XY12", "0"}) {
        Answer(bad);
        EXPECT_TRUE(TheReferrerQuestion().asking) << bad;
        EXPECT_EQ(input.prompt, "请输入给你正式版游戏光碟的玩家ID"_gbk);
    }
    // A disc prefix in any case is dropped.
    Answer("sc1234");
    EXPECT_FALSE(TheReferrerQuestion().asking);
    ASSERT_TRUE(RunUntil([&] { return Logged("referrer 1234 named") == 1; }));
    EXPECT_EQ(Logged("request type 121, 9 bytes"), 1u);
    EXPECT_EQ(Logged("referrer answer"), 0u);

    // Cancel names the login account when it is a number; otherwise nothing goes.
    Stage().account = "testerref";
    RouteMessage(148, std::string("\x07\0\0\0\x01", 5));
    input.Cancel();
    Stage().account = "4321";
    RouteMessage(148, std::string("\x07\0\0\0\x01", 5));
    input.Cancel();
    ASSERT_TRUE(RunUntil([&] { return Logged("referrer 4321 named") == 1; }));
    EXPECT_EQ(Logged("request type 121"), 2u);

    // Ask 0 opens nothing and marks the question done.
    RouteMessage(148, std::string("\x07\0\0\0\x00", 5));
    EXPECT_TRUE(TheReferrerQuestion().done);
    EXPECT_FALSE(TheReferrerQuestion().asking);
}

TEST(ReferrerId, TypedAnswers) {
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"1234", 1234}, {"SC1234", 1234}, {"jf77", 77}, {"Hk5", 5}, {"GN0", std::nullopt},
        {"XY12", std::nullopt}, {"", std::nullopt}, {"SC", std::nullopt}, {"-5", std::nullopt},
        {"12a", std::nullopt}, {"2147483648", std::nullopt}, {"2147483647", 2147483647},
    };
    for (const auto& [text, id] : cases) EXPECT_EQ(ReferrerIdFromText(text), id) << text;
}

}  // namespace

namespace {

// A work tool used on a target: the role takes the tool's kind before the request leaves, and the
// server takes the request.
TEST_F(RoadReferrer, ToolUseOnATargetSelectsTheRolesToolFirst) {
    Stage().ConnectAndLogin("testerref", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && find<Tzor_Role>() && find<Tzor_MsgSender>(); }));
    the<Tzor_MsgSender>().SendUseItemOnTarget({45011, 0, 60});
    EXPECT_EQ(the<Tzor_Role>().toolKind, 2);
    EXPECT_EQ(the<Tzor_Role>().selectedTool, 45011);
    ASSERT_TRUE(RunUntil([&] { return Logged("request type 95, 6 bytes") == 1; }));
}

// The bonus window's referrer account question (174/20): its editor starts with the prefix of the server
// region the practice server's login answer announced (kind 1, the first flag: "TD").
struct RoadBonusReferrer : RoadReferrer {
    std::string LauncherAccount() const override { return "tester"; }
};

TEST_F(RoadBonusReferrer, TheAccountQuestionStartsWithTheLoginsServerRegion) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    RouteMessage(174, std::string(1, '\x14'));
    Tzor_TextInputForm& input = the<Tzor_TextInputForm>();
    EXPECT_EQ(input.prompt, "请输入介绍人游戏帐号(※请填完整十码)"_gbk);
    EXPECT_EQ(input.editor->Text(), "TD");
    ASSERT_NE(find<TDask_Bonus>(), nullptr);
    find<TDask_Bonus>()->CloseInstance();
}

}  // namespace
