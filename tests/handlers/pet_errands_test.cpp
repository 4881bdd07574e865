// The pet's errand messages: the own pet sent out, practising and back; any pet leaving, returning and
// lost; cut bodies and characters not on the scene.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "handlers/routing.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "pets/handlers/pet_errands.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t PetOwnId = 7, PetOtherId = 8;

class PetErrands : public ::testing::Test {
protected:
    void SetUp() override {
        FrameTick = 50'000;
        Tfyx_Pet::errandStartTick = 0;
        men->ownId = PetOwnId;
        men->AddMan(PetOwnId);
        men->AddMan(PetOtherId);
        men->FindMan(PetOwnId)->SetPet(52001, "a");
        men->FindMan(PetOtherId)->SetPet(52003, "b");
        TheFollowerHooks().notice = [this](const std::string& t) { notices.push_back(t); };
    }
    void TearDown() override { TheFollowerHooks() = {}; }
    Tfyx_Pet& OwnPet() { return *men->FindMan(PetOwnId)->pet; }
    Tfyx_Pet* OtherPet() { return men->FindMan(PetOtherId)->pet.get(); }
    static std::string Body(uint8_t sub, int32_t id) {
        std::string s(1, char(sub));
        bytes::PutI32(s, id);
        return s;
    }
    static std::string Sent(uint32_t offset, uint8_t errand) {
        std::string s(1, char(33));
        bytes::PutU32(s, offset);
        bytes::PutU8(s, errand);
        return s;
    }

    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    std::vector<std::string> notices;
};

TEST_F(PetErrands, OwnPetSentOutByErrandKind) {
    struct Case {
        uint8_t errand;
        std::string notice;  // empty for none
        int flag;            // errand flag set, 0 none
        uint8_t play, resting;
    };
    const Case cases[] = {
        {1, "你的宠物正在贩卖物品"_gbk, 1, 0, 0}, {4, "你的宠物正拿物品去修复"_gbk, 4, 0, 0},
        {6, "你的宠物正在寻人"_gbk, 6, 0, 0},     {99, "你的宠物正在游玩"_gbk, 0, 1, 0},
        {100, "你的宠物正在修行"_gbk, 0, 0, 1},   {255, "你的宠物正在修行"_gbk, 0, 0, 1},
        {0, "", 0, 0, 0}, {7, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        men->FindMan(PetOwnId)->RemovePet();
        men->FindMan(PetOwnId)->SetPet(52001, "a");
        notices.clear();
        FrameTick += 10;
        RouteMessage(183, Sent(12345, c.errand));
        const Tfyx_Pet& p = OwnPet();
        EXPECT_EQ(Tfyx_Pet::errandStartTick, FrameTick);
        EXPECT_EQ(p.errandOffset, 12345u);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(p.errandFlags[size_t(k)], k == c.flag ? 1 : 0) << int(c.errand);
        EXPECT_EQ(p.playAllowed, c.play);
        EXPECT_EQ(p.playing, c.play);
        EXPECT_EQ(p.resting, c.resting);
        EXPECT_EQ(notices, c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice})
            << int(c.errand);
    }
    // Practice over (34) and practising again (43).
    RouteMessage(183, std::string{char(34), char(2), char(0)});
    EXPECT_EQ(OwnPet().resting, 0);
    RouteMessage(183, std::string(1, char(43)));
    EXPECT_EQ(OwnPet().resting, 1);
}

TEST_F(PetErrands, PetsLeaveReturnAndGetLost) {
    auto withU16 = [](std::string s, uint16_t v) {
        bytes::PutU16(s, v);
        return s;
    };
    RouteMessage(183, withU16(Body(40, PetOtherId), 1));
    EXPECT_EQ(OtherPet()->onErrand, 1);
    EXPECT_TRUE(notices.empty());
    RouteMessage(183, withU16(Body(41, PetOtherId), 1));
    EXPECT_EQ(std::tie(OtherPet()->onErrand, OtherPet()->returning), std::make_tuple(uint8_t{0}, uint8_t{1}));
    // Lost on an errand of kind 5, then found.
    RouteMessage(183, Body(42, PetOtherId) + std::string("\x01\x05", 2));
    EXPECT_EQ(std::tie(OtherPet()->onErrand, OtherPet()->lost, OtherPet()->errandFlags[5]),
              std::make_tuple(uint8_t{1}, uint8_t{1}, uint8_t{1}));
    RouteMessage(183, Body(42, PetOtherId) + std::string("\x02", 1));
    EXPECT_EQ(std::tie(OtherPet()->onErrand, OtherPet()->lost), std::make_tuple(uint8_t{0}, uint8_t{0}));
    // The own pet allowed to play goes out when any pet leaves; b 0 removes the pet.
    OwnPet().playAllowed = 1;
    RouteMessage(183, withU16(Body(40, PetOtherId), 0));
    EXPECT_EQ(OtherPet(), nullptr);
    EXPECT_EQ(OwnPet().playing, 1);
    EXPECT_EQ(notices, std::vector<std::string>{"Q宝出去游玩了......."_gbk});
    RouteMessage(183, withU16(Body(41, PetOwnId), 0));
    EXPECT_EQ(men->FindMan(PetOwnId)->pet, nullptr);
    // Characters not on the scene and sub-codes that are not the pet's change nothing.
    RouteMessage(183, withU16(Body(41, 999), 1));
    RouteMessage(183, withU16(Body(39, PetOtherId), 0));
}

TEST_F(PetErrands, CutBodiesAreDroppedWhole) {
    EXPECT_THROW(HandlePetErrand(std::string("\x21\x01\x02", 3)), RangeError);
    EXPECT_EQ(Tfyx_Pet::errandStartTick, 0u);
    EXPECT_THROW(HandlePetErrand(Body(40, PetOtherId) + "\x01"), RangeError);
    EXPECT_EQ(OtherPet()->onErrand, 0);
    // Lost (b 1) needs its errand byte; found (b 2) has none.
    EXPECT_THROW(HandlePetErrand(Body(42, PetOtherId) + "\x01"), RangeError);
    EXPECT_EQ(OtherPet()->lost, 0);
    EXPECT_NO_THROW(HandlePetErrand(std::string()));
    // A negative character id ends the message before the own pet that may play goes out.
    OwnPet().playAllowed = 1;
    for (uint8_t sub : {40, 41, 42}) {
        std::string body = Body(sub, -PetOtherId);
        bytes::PutU16(body, 1);
        EXPECT_THROW(RouteMessage(183, body), RangeError) << int(sub);
    }
    EXPECT_EQ(OwnPet().playing, 0);
    EXPECT_EQ(OtherPet()->onErrand, 0);
    EXPECT_TRUE(notices.empty());
}

}  // namespace
