// The chat input as the started client wires it: a line on the sect channel and a line to the players
// around reach a second player through the practice server, the sect line costs drink, and the
// prison maps, a lack of drink and the exemptions are applied from the own character's real state.
#include <gtest/gtest.h>

#include <algorithm>
#include "world/zor_mapctrl.h"

#include "road_fixture.h"
#include "second_player.h"

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "handlers/routing.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_edit.h"
#include "world/prison_maps.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;
using roadpeer::SecondPlayer;

struct ChatWiring : GameRoad {
    SecondPlayer second;

    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
    }
    // Both players in the practice scene, each knowing the other.
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_ControlForm>(); }));
        second.Start(server.Port());
        ASSERT_TRUE(RunUntil([&] {
            const auto* men = find<Tzor_ManManager>();
            return second.ownId != 0 && men && men->FindMan(second.ownId) != nullptr;
        }));
        // The scene's draw pass, as the window's frame runs it, lists the characters on the screen:
        // the nearby line names them.
        afterFrame = [this] {
            second.Frame();
            if (auto* map = find<Tzor_MapCtrl>()) map->DrawMap(CurrentSceneKind());
        };
        Frame();
    }
    // Types a line on a channel and presses Enter, the pace kept.
    void Type(int32_t channel, const std::string& text) {
        auto& panel = the<Tzor_ControlForm>();
        clock.Advance(2100);
        Frame();
        panel.SetChatChannel(static_cast<uint8_t>(channel), "");
        panel.editor->SetText(text);
        panel.SendChat();
    }
    // The incoming chat the second player received on a channel from the first, its text.
    bool SecondHeard(uint8_t channel, const std::string& text) const {
        std::string head{char(channel)};
        bytes::PutI32(head, (*stage)->ownCharacterId);
        const std::string expected = head + Raw({0}) + text;
        const auto chat = second.Chat();
        return std::find(chat.begin(), chat.end(), expected) != chat.end();
    }
    bool Noticed(const std::string& text) const {
        const auto& notices = the<Tzor_NoteForm>().ticker.notices;
        return std::any_of(notices.begin(), notices.end(), [&](const auto& n) { return n.text == text; });
    }
};

TEST_F(ChatWiring, SectAndNearbyLinesReachTheOtherPlayerAndTheSectLineCostsDrink) {
    EnterBoth();
    auto& role = the<Tzor_Role>();
    const int64_t drink = role.Attr(54);
    ASSERT_GE(drink, 2);

    Type(3, "sect hello");
    ASSERT_TRUE(RunUntil([&] { return SecondHeard(4, "sect hello"); }));
    EXPECT_EQ(role.Attr(54), drink - 2);

    // The nearby line names the players around: the second player stands in the same scene.
    Type(2, "near hello");
    ASSERT_TRUE(RunUntil([&] { return SecondHeard(7, "near hello"); }));
    const Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->speech, "near hello");
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(ChatWiring, DrinkPrisonAndExemptionsComeFromTheOwnCharacter) {
    EnterBoth();
    auto& role = the<Tzor_Role>();
    auto& panel = the<Tzor_ControlForm>();

    // Too little drink: refused with the notice, the line leaves the editor, nothing is sent.
    role.StoreAttr(54, 1);
    Type(3, "thirsty");
    EXPECT_TRUE(Noticed("饮水度不足"_gbk));
    EXPECT_TRUE(panel.editor->Text().empty());

    // The mineral water and the monthly fee make the line free.
    role.fullFlag = 1;
    Type(3, "water");
    EXPECT_EQ(role.Attr(54), 1);
    role.fullFlag = 0;
    role.monthlyFee = 1;
    Type(3, "member");
    EXPECT_EQ(role.Attr(54), 1);
    ASSERT_TRUE(RunUntil([&] { return SecondHeard(4, "water") && SecondHeard(4, "member"); }));
    EXPECT_FALSE(SecondHeard(4, "thirsty"));

    // On a prison map the world channel is refused and the typed line stays.
    // (a scene entry leaves the scene and the own character on the same map)
    the<Tzor_SceneCtrl>().sceneNumber = 1802;
    the<Tzor_ManManager>().OwnCharacter()->SetMap(1802);
    Type(0, "let me out");
    EXPECT_EQ(panel.editor->Text(), "let me out");
    EXPECT_TRUE(Noticed("被关在监狱内的玩家，仅能使用\"传音入密\",\"轻声细语\"和\"好友交谈\"频道"_gbk));
    // The command panel's common checks see the same prison, and the own character's horse.
    auto& commands = the<Tzor_CommandForm>();
    EXPECT_TRUE(commands.GatherCheckState().prisonMap);
    the<Tzor_ManManager>().OwnCharacter()->riding = 1;
    commands.RunCommandRule(2008);  // a new team
    EXPECT_TRUE(Noticed("骑马不可组队"_gbk));
}

TEST_F(ChatWiring, TheMonthlyFeeMessageSetsAndClearsTheExemption) {
    EnterBoth();
    auto& role = the<Tzor_Role>();
    // Through the routing table's guard, as the stage controller's tick hands a received message on.
    EXPECT_TRUE(DispatchGuarded(157, Raw({3})));
    EXPECT_EQ(role.monthlyFee, 1);
    EXPECT_TRUE(DispatchGuarded(157, Raw({4})));
    EXPECT_EQ(role.monthlyFee, 0);
}

TEST(PrisonMaps, TheSeventeenPrisonMapsAndNotTheJails) {
    for (int32_t map : {98, 1206, 1802, 2106, 2206, 2446, 2505, 3102, 3207, 3406, 3504, 4103, 4306, 4385, 4505, 5102, 5202})
        EXPECT_TRUE(IsPrisonMap(map)) << map;
    for (int32_t map : {0, 97, 99, 1000, 6121, 6122, 6203, 10333, 5203}) EXPECT_FALSE(IsPrisonMap(map)) << map;
}

TEST(ChatLineCopy, CutsAtNinetyBytesWithoutSplittingACharacter) {
    EXPECT_EQ(Tzor_NoteForm::CopiedText("short"), "short");
    const std::string ascii(100, 'a');
    EXPECT_EQ(Tzor_NoteForm::CopiedText(ascii), std::string(90, 'a'));
    // 89 single bytes and a double-byte character: the character would end at byte 91, so it goes.
    const std::string mixed = std::string(89, 'a') + "你好"_gbk;
    EXPECT_EQ(Tzor_NoteForm::CopiedText(mixed), std::string(89, 'a'));
    // GBK text stays as it is (no Big5 pass turns it into other characters).
    EXPECT_EQ(Tzor_NoteForm::CopiedText("你好"_gbk), "你好"_gbk);
}

}  // namespace
