// The own role's answers to other players and to the contest, through the running client's wiring
// against the practice server with a raw second player: the colour-ball card exchange asked by the
// second player and agreed by the client, the pointer's item action on the second player's character,
// and the contest's end giving back the values its battle start kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "app/mouse_routing.h"
#include "app/services_wiring.h"
#include "base/bytes.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "featurewin/npc_services.h"
#include "handlers/routing.h"
#include "player/role_lookups.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/zor_cursor.h"
#include "battle/battle_prep.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"

namespace {

using roadpeer::Raw;
using roadpeer::SecondPlayer;

constexpr uint16_t OraWand = 58590;  // used on another character through pointer mode 70
constexpr uint8_t OraWandByte = 33;  // its record's byte at 173

struct RoadOwnRoleAnswers : GameRoad {
    Made<Tzor_ItemTable> items;
    SecondPlayer second;
    std::vector<std::string> serverLog;
    bool madeCursor = false, madeAsk = false;
    void SetUp() override {
        GameRoad::SetUp();
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(OraWand, "wand", 38, OraWandByte)));
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] { second.Frame(); };
        if (!find<Tzor_Cursor>()) madeCursor = (make<Tzor_Cursor>(), true);
        if (!find<Tzor_OKCancelForm>()) {
            madeAsk = true;
            make<Tzor_OKCancelForm>().SetVisible(false);
            windows->AddForm(&the<Tzor_OKCancelForm>());
        }
        ColourBallTradeMode() = 0;
        TheSavedBattleValues() = SavedBattleValues{};
    }
    void TearDown() override {
        TheServiceHooks() = ServiceHooks{};  // wired by the service pick's case
        TheBattlePrepHooks() = BattlePrepHooks{};
        afterFrame = nullptr;
        server.log = nullptr;
        ColourBallTradeMode() = 0;
        TheSavedBattleValues() = SavedBattleValues{};
        if (madeAsk) {
            windows->RemoveForm(&the<Tzor_OKCancelForm>());
            destroy<Tzor_OKCancelForm>();
        }
        GameRoad::TearDown();
        if (madeCursor) destroy<Tzor_Cursor>();
    }
    bool Logged(const std::string& text) const {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    static std::string IdHex(int32_t id) {
        std::string s;
        bytes::PutI32(s, id);
        return bytes::Hex(s);
    }
    // Both players in the world, the second one's character on the client's scene.
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }, 3000));
        second.Start(server.Port());
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && the<Tzor_ManManager>().FindMan(second.ownId); }, 3000));
    }
};

TEST_F(RoadOwnRoleAnswers, TheSecondPlayerAsksForAColourBallExchangeAndTheAgreementGoesBack) {
    ASSERT_NO_FATAL_FAILURE(EnterBoth());
    const int32_t own = Stage().ownCharacterId;
    second.link.QueueMessage(std::string("\x02/colourball ") + std::to_string(own));
    auto& ask = the<Tzor_OKCancelForm>();
    ASSERT_TRUE(RunUntil([&] { return ask.requestId == second.ownId && !ask.prompt.empty(); }));
    const std::string name = the<Tzor_ManManager>().FindMan(second.ownId)->GetName();
    EXPECT_EQ(ask.prompt, name + "想与你换彩球卡，是否同意？"_gbk);

    ask.OKClick();
    ASSERT_TRUE(RunUntil([&] { return Logged("colour-ball card request: a2 01"); }));
    EXPECT_TRUE(Logged("colour-ball exchange answer: a2 05 " + IdHex(second.ownId) + " 01"));
    EXPECT_EQ(ColourBallTradeMode(), 1);
    // The asker hears the agreement: 151/16 with the answerer and 1.
    std::string agreed(1, char(16));
    bytes::PutI32(agreed, own);
    agreed.push_back(char(1));
    ASSERT_TRUE(RunUntil([&] {
        const auto got = second.OfType(151);
        return std::find(got.begin(), got.end(), agreed) != got.end();
    }));

    // A second answer without a new question is not the server's to pass on.
    const size_t before = second.OfType(151).size();
    the<Tzor_MsgSender>().SendColourBallTradeAnswer(second.ownId, 2);
    ASSERT_TRUE(RunUntil([&] { return Logged("colour-ball exchange answer unasked"); }));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(second.OfType(151).size(), before);
}

TEST_F(RoadOwnRoleAnswers, TheCarriedItemActsOnTheOtherCharacterUnderThePointer) {
    ASSERT_NO_FATAL_FAILURE(EnterBoth());
    Tzor_Cursor& cursor = the<Tzor_Cursor>();
    WirePointerHooks(cursor);
    Tzor_Role& role = the<Tzor_Role>();
    // The wand on the shortcut bar, linked to its bag unit, as the shortcut use arms the pointer.
    role.AddItem(OraWand, 0, 20, 4);
    role.shortcuts[1] = ShortcutSlot{OraWand, 0, 4, 1, 0, 0, 0};
    const int32_t wands = role.CountItemSlots(OraWand);
    cursor.shortcutEntry = 1;
    cursor.itemNumber = OraWand;

    // Over nothing: the pick ends without a request.
    cursor.SetMode(70);
    windows->SetUnderPointer(nullptr);
    cursor.PickClick(1, 0, 400, 300);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(Logged("item action"));
    EXPECT_EQ(role.CountItemSlots(OraWand), wands);

    cursor.SetMode(70);
    cursor.shortcutEntry = 1;
    // The second player's character, as the scene's hit-testing records it under the pointer.
    Tzor_MapObject other(Tzor_MapObject::Kind::Character);
    other.characterId = second.ownId;
    windows->SetUnderPointer(&other);
    cursor.PickClick(1, 0, 400, 300);
    ASSERT_TRUE(RunUntil([&] { return Logged("item action on"); }));
    EXPECT_TRUE(Logged("item action on " + std::to_string(second.ownId) + ": 98 96 0b 00 21 " + IdHex(second.ownId)));
    EXPECT_EQ(role.shortcuts[1].item, 0);
    EXPECT_EQ(role.CountItemSlots(OraWand), wands - 1);
    EXPECT_EQ(cursor.mode, 0);
    windows->SetUnderPointer(nullptr);
}

// A service's player picks (the family request of service 36, the proposal of service 20) are the command
// panel's picks of the character the scene records under the pointer; the own character is no target.
TEST_F(RoadOwnRoleAnswers, AServicesPlayerPickNamesTheOtherCharacterUnderThePointer) {
    ASSERT_NO_FATAL_FAILURE(EnterBoth());
    Tzor_Cursor& cursor = the<Tzor_Cursor>();
    WireServices();
    auto pickOn = [&](PlayerPick pick, int32_t id) {
        TheServiceHooks().pickPlayer(pick);
        EXPECT_EQ(cursor.mode, 6);
        Tzor_MapObject character(Tzor_MapObject::Kind::Character);
        character.characterId = id;
        windows->SetUnderPointer(&character);
        cursor.PickClick(1, 0, 400, 300);
        windows->SetUnderPointer(nullptr);
    };
    pickOn(PlayerPick::Wedding, Stage().ownCharacterId);
    pickOn(PlayerPick::Proposal, Stage().ownCharacterId);
    pickOn(PlayerPick::Wedding, second.ownId);
    ASSERT_TRUE(RunUntil([&] { return Logged("wedding request 8a 0e"); }));
    EXPECT_TRUE(Logged("wedding request 8a 0e " + IdHex(second.ownId) + ": invitation to " + std::to_string(second.ownId)));
    pickOn(PlayerPick::Proposal, second.ownId);
    ASSERT_TRUE(RunUntil([&] { return Logged("wedding request 8a 06"); }));
    EXPECT_TRUE(Logged("wedding request 8a 06 " + IdHex(second.ownId)));
    const auto asked = [&](uint8_t sub) {
        return std::count_if(serverLog.begin(), serverLog.end(), [&](const std::string& l) {
            return l.find("wedding request 8a " + bytes::Hex(std::string(1, char(sub)))) != std::string::npos;
        });
    };
    EXPECT_EQ(asked(14), 1) << "the own character was no target of the family request";
    EXPECT_EQ(asked(6), 1) << "nor of the proposal";
}

TEST_F(RoadOwnRoleAnswers, TheContestsEndGivesBackTheValuesItsBattleKept) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }, 3000));
    Tzor_Role& role = the<Tzor_Role>();
    role.StoreAttr(22, 300);
    role.StoreAttr(27, 80);
    role.statuses[3] = 1;
    role.statuses[17] = 1;
    // The sect contest's battle start keeps them, the contest spends them.
    BattleScreen().battleKind = 10;
    ASSERT_TRUE(BattleScreen().StartBattle());
    role.StoreAttr(22, 10);
    role.StoreAttr(27, 5);

    // 169/10 through the routing table.
    ASSERT_TRUE(DispatchGuarded(169, std::string(1, char(10))));
    EXPECT_EQ(role.Attr(22), 300);
    EXPECT_EQ(role.Attr(27), 80);
    EXPECT_EQ(role.statuses[3], 0);
    EXPECT_EQ(role.statuses[17], 1);
}

}  // namespace
