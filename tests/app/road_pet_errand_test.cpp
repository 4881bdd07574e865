// A pet keeper on the practice server with a second player beside it: its horse comes in hungry and the
// client warns; its pet sent to sell a carried item comes back with the money the server paid, and the
// second player hears the pet leave and come back.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>
#include <string>

#include "second_player.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "devserver/practice_pet_pack.h"
#include "devserver/practice_pets.h"
#include "hud/zor_noteform.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

using roadpeer::Raw;

struct PetErrandRoad : GameRoad {
    roadpeer::SecondPlayer second;
    std::string LauncherAccount() const override { return "testerpet"; }
    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
    }
    static bool Noticed(const std::string& text) {
        auto* notes = find<Tzor_NoteForm>();
        if (!notes) return false;
        return std::any_of(notes->notices.begin(), notes->notices.end(), [&](const auto& n) { return n.text == text; });
    }
    bool SecondHeard(const std::string& body) const {
        const auto got = second.OfType(183);
        return std::find(got.begin(), got.end(), body) != got.end();
    }
};

TEST_F(PetErrandRoad, ASoldItemBringsMoneyBackAndTheOtherPlayerSeesThePetGoAndReturn) {
    Stage().ConnectAndLogin("testerpet", "secret");
    ASSERT_TRUE(RunUntil([&] {
        const auto* role = find<Tzor_Role>();
        auto* men = find<Tzor_ManManager>();
        return Stage().currentStage == Tzor_StageCtrl::Game && role && role->currentPet == 1 && men &&
               men->OwnCharacter() && men->OwnCharacter()->pet;
    }));
    // The horse came in with food 8 of 100: the client warned.
    ASSERT_TRUE(RunUntil([&] { return Noticed("马儿快饿死了"_gbk); }));
    EXPECT_EQ(the<Tzor_Role>().mountStamina, PracticeHorseFood);

    second.Start(server.Port());
    auto& players = the<Tzor_PlayerManager>();
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));

    const int32_t own = Stage().ownCharacterId;
    ASSERT_FALSE(PracticePetItems(own).empty());
    const PracticePetItem sold = PracticePetItems(own).front();
    Tzor_Role& role = the<Tzor_Role>();
    const int32_t moneyBefore = role.GetPetMoney();
    std::string errand = Raw({151, 30, 1});
    bytes::PutU16(errand, sold.item);
    bytes::PutU16(errand, sold.value);
    bytes::PutU8(errand, sold.uses);
    the<Tzor_Commute>().QueueMessage(errand);

    ASSERT_TRUE(RunUntil([&] { return role.GetPetMoney() > moneyBefore; }));
    const int32_t gain = role.GetPetMoney() - moneyBefore;
    EXPECT_TRUE(RunUntil([&] { return Noticed("Q宝卖掉物品带回来"_gbk + std::to_string(gain) + "元。"_gbk); }));
    std::string leaves = Raw({40}), back = Raw({41});
    bytes::PutI32(leaves, own);
    bytes::PutU16(leaves, 1);
    bytes::PutI32(back, own);
    bytes::PutU16(back, 1);
    EXPECT_TRUE(RunUntil([&] { return SecondHeard(leaves) && SecondHeard(back); }));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
