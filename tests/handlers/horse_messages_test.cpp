// Message 172 but the monitor record: horse food and its warnings, the stable, horses of other
// characters, names, riding and the small notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/frametick.h"
#include "base/global.h"
#include "pets/handlers/horse_messages.h"
#include "pets/windows/zor_horseform.h"
#include "handlers/routing.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "ui/zor_menuhandler.h"
#include "world/man_draw.h"
#include "world/zor_followers.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t HmOwnId = 7, HmOtherId = 8;

std::string HmB(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

std::string HmWithId(uint8_t sub, int32_t id) {
    std::string s = HmB({sub});
    bytes::PutI32(s, id);
    return s;
}

struct HorseMessages : ::testing::Test {
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<Tzor_Role> role;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    Made<Tzor_MenuHandler> manager;

    HorseMessages() {
        men->ownId = HmOwnId;
        men->AddMan(HmOwnId);
        men->AddMan(HmOtherId);
        destroy<Tzor_HorseForm>();  // a test run before may have left one
    }
    ~HorseMessages() override { destroy<Tzor_HorseForm>(); }
    Tzor_Man& Own() { return *men->FindMan(HmOwnId); }
    Tzor_Man& Other() { return *men->FindMan(HmOtherId); }
    void GiveOwnHorse(uint8_t kindByte, uint16_t maxFood) {
        role->mountKind = kindByte;
        role->mountStaminaMax = maxFood;
        Own().SetHorse(kindByte - 1);
        Own().horse->staminaMax = maxFood;
    }
};

TEST_F(HorseMessages, FoodRunningOutSendsTheHorseAwayOrWarns) {
    struct Case {
        uint8_t kindByte;
        uint16_t food;
        const char* notice;  // empty: none
        bool keepsHorse;
    };
    const Case cases[] = {
        {5, 0, "马儿回马厩", false}, {3, 0, "马儿死亡", false}, {3, 9, "马儿快饿死了", true}, {3, 10, "", true},
        {3, 60, "", true},
    };
    for (const Case& c : cases) {
        notes.texts.clear();
        GiveOwnHorse(c.kindByte, 100);
        std::string body = HmB({4});
        bytes::PutU16(body, c.food);
        RouteMessage(172, body);
        EXPECT_EQ(notes.texts, c.notice[0] ? std::vector<std::string>{c.notice} : std::vector<std::string>{})
            << c.food << " " << int(c.kindByte);
        EXPECT_EQ(Own().horse != nullptr, c.keepsHorse) << c.food;
        EXPECT_EQ(role->mountStamina, c.food);
        if (Own().horse) {
            EXPECT_EQ(Own().horse->stamina, c.food);
        }
    }
    EXPECT_THROW(RouteMessage(172, HmB({4})), RangeError);
}

TEST_F(HorseMessages, StableOpensWithWholeEntriesOnly) {
    RouteMessage(172, HmB({8}));
    EXPECT_EQ(notes.texts, std::vector<std::string>{"没有马匹可领"});
    EXPECT_EQ(find<Tzor_HorseForm>(), nullptr);
    // Shorter than one whole horse: no horse to collect either.
    RouteMessage(172, HmB({8}) + std::string(21, 'a'));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"没有马匹可领", "没有马匹可领"}));
    EXPECT_EQ(find<Tzor_HorseForm>(), nullptr);
    RouteMessage(172, HmB({8}) + std::string(22, 'a') + std::string(22, 'b') + "cut");
    const Tzor_HorseForm* stable = find<Tzor_HorseForm>();
    ASSERT_NE(stable, nullptr);
    EXPECT_TRUE(stable->visible);
    EXPECT_EQ(stable->HorseCount, 2);
    EXPECT_EQ(stable->Horses[0].stableId, 'a');
    EXPECT_EQ(stable->Horses[1].stableId, 'b');
}

TEST_F(HorseMessages, OtherCharactersGetLoseRenameAndRideTheirHorses) {
    // 7: whole 17-byte entries; the cut one at the end is no horse.
    std::string list = HmB({7});
    bytes::PutI32(list, HmOtherId);
    list += HmB({1, 3, 3}) + "Bay" + std::string(7, '\0');
    bytes::PutI32(list, 999);  // not on the scene
    list += HmB({1, 2, 2}) + "Xy" + std::string(8, '\0');
    list += HmWithId(0, HmOwnId).substr(1) + HmB({1, 2});
    RouteMessage(172, list);
    ASSERT_NE(Other().horse, nullptr);
    EXPECT_EQ(Other().horse->kind, 2);
    EXPECT_EQ(Other().horse->GetName(), "Bay");
    EXPECT_EQ(Other().riding, 1);
    EXPECT_EQ(Own().horse, nullptr);

    RouteMessage(172, HmWithId(2, HmOtherId) + "Swift-and-long-name");
    EXPECT_EQ(Other().horse->GetName(), "Swift-and-");
    RouteMessage(172, HmWithId(3, HmOtherId) + HmB({2}));
    EXPECT_EQ(Other().riding, 0);
    RouteMessage(172, HmWithId(6, HmOtherId) + HmB({5}) + "Dun");
    EXPECT_EQ(Other().horse->kind, 4);
    EXPECT_EQ(Other().horse->GetName(), "Dun");
    RouteMessage(172, HmWithId(3, HmOtherId) + HmB({1}));
    RouteMessage(172, HmWithId(5, HmOtherId));
    EXPECT_EQ(Other().horse, nullptr);
    EXPECT_EQ(Other().riding, 0);
    RouteMessage(172, HmWithId(6, HmOtherId) + HmB({0}));
    EXPECT_EQ(Other().horse, nullptr);
    for (uint8_t sub : {2, 3, 5, 6}) EXPECT_THROW(RouteMessage(172, HmWithId(sub, -4) + HmB({1})), RangeError) << int(sub);
}

// The pose the body drawing hands the composer follows the horse messages: riding turns walking into 8
// and standing into 9; a jump shows the walking pose while it rises, then the standing pose.
TEST_F(HorseMessages, RidingAndJumpingChangeTheDrawnPose) {
    FrameTick = 40'000;
    Other().PlaceAt(300, 300, 0);
    std::string list = HmB({7});
    bytes::PutI32(list, HmOtherId);
    list += HmB({1, 3, 3}) + "Bay" + std::string(7, '\0');
    RouteMessage(172, list);  // its horse, ridden
    EXPECT_EQ(PoseOf(Other()).action, 9);
    Other().WalkTo(400, 300);
    EXPECT_EQ(PoseOf(Other()).action, 8);
    RouteMessage(172, HmWithId(3, HmOtherId) + HmB({2}));  // off the horse
    EXPECT_EQ(PoseOf(Other()).action, 1);

    std::string jump = HmWithId(11, HmOtherId);
    for (uint16_t v : {300, 300, 500, 300}) bytes::PutU16(jump, v);
    RouteMessage(172, jump);
    ASSERT_EQ(Other().action, Tzor_Man::Jumping);
    ASSERT_GT(Other().jumpPoseTime, 0);
    EXPECT_EQ(PoseOf(Other()).action, 1);
    FrameTick += static_cast<uint32_t>(Other().jumpPoseTime);
    EXPECT_EQ(PoseOf(Other()).action, 1);
    FrameTick += 1;
    EXPECT_EQ(PoseOf(Other()).action, 7);
}

TEST_F(HorseMessages, SmallNoticesAndValues) {
    RouteMessage(172, HmB({10}) + "Bay");
    RouteMessage(172, HmB({12, 30}));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"马厩中的马儿 Bay 老死", "马儿正在休息，需30秒才能领"}));
    RouteMessage(172, HmB({13, 4}));
    EXPECT_EQ(TheOwnHorseValues().state, 4);
    std::string value = HmB({50});
    bytes::PutI32(value, -12);
    RouteMessage(172, value);
    EXPECT_EQ(TheOwnHorseValues().sideValue, -12);
    // Sub-codes no routine names change nothing.
    for (int sub : {0, 41, 45, 49, 54, 200}) EXPECT_NO_THROW(RouteMessage(172, HmB({sub, 1, 2, 3}))) << sub;
    EXPECT_EQ(notes.texts.size(), 2u);
}

}  // namespace
