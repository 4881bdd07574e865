// Message 183 as the dispatcher sees it: removal of a mercenary or pet moves whole records, the pet
// list stops at its last whole entry, and the companions, other characters' pets, work reactions,
// fostering, training results and visits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "pets/handlers/mercenary_pet.h"
#include "handlers/routing.h"
#include "pets/windows/fyx_petlistform.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_followers.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Sends raw bodies of message 183 through RouteMessage and checks what they leave in the player's
// role, on the characters of the scene, in the message box and in the collected notices. The first
// byte of a body is the sub-code that picks the action, and the bytes after it are that action's
// payload. The fixture puts two characters on the scene, one of them the player's own, and gives
// the role a following pet. Some answers arrive through global hooks instead, which the fixture's
// destructor clears between tests.
constexpr int32_t MpOwnId = 7, MpOtherId = 8;

// The values are ints because a braced list of char would reject constants above 127. The cast
// keeps the low byte, so a value is expected to lie within 0 to 255.
std::string MpB(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// The members are built in the order written and destroyed in reverse, after the destructor's body
// has run. Pet slots are used from 1, and a currentPet of 0 means that no pet follows.
struct MercenaryPet : ::testing::Test {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_Role> role;
    Made<Tzor_MessageForm> box;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    MercenaryPet() {
        men->ownId = MpOwnId;
        men->AddMan(MpOwnId);
        men->AddMan(MpOtherId);
        role->currentPet = 1;
        role->pets[1].name = "Mimi";
        role->pets[1].kind = 52001;
        role->pets[1].state = 1;
    }
    // The pet list window is opened by a handler and is no member here, so it has to be destroyed
    // by hand. The hooks outlive a test: the lambdas put into them capture the fixture or a local
    // vector, and would dangle in the next test if they were not reset.
    ~MercenaryPet() override {
        destroy<Tfyx_PetListForm>();
        TheMercenaryPetHooks() = {};
        TheFollowerHooks() = {};
    }
    Tzor_Man& Own() { return *men->FindMan(MpOwnId); }
    Tzor_Man& Other() { return *men->FindMan(MpOtherId); }
};

// The body is sub-code 5, slot 2, result 1. The follower's index has to drop from 3 to 2 together
// with its record, or the role would point at "d" instead of "c".
TEST_F(MercenaryPet, DismissingASlotBelowTheFollowerMovesWholeRecordsDown) {
    for (uint8_t i = 1; i <= 4; ++i) {
        role->mercenaries[i].name = std::string(1, char('a' + i - 1));
        role->mercenaries[i].level = static_cast<uint16_t>(10 * i);
        role->mercenaries[i].state = 1;
    }
    role->currentMercenary = 3;
    RouteMessage(183, MpB({5, 2, 1}));
    EXPECT_EQ(role->currentMercenary, 2);
    EXPECT_EQ(role->GetMercenaryName(), "c");
    // The level was set to 10 times the slot, so 30 shows that the numbers of old slot 3 moved
    // along with its name.
    EXPECT_EQ(role->GetMercenaryLevel(), 30);
    EXPECT_EQ(role->mercenaries[3].name, "d");
    // Nothing of the last record stays behind in the freed slot.
    EXPECT_EQ(role->mercenaries[4].name, "");
    EXPECT_EQ(role->mercenaries[4].level, 0);
    EXPECT_EQ(role->mercenaries[4].state, 0);
}

// This body carries a result but no slot: the pet given up is the one currentPet names. Unlike a
// mercenary's dismissal, which keeps another follower, this leaves nobody following, although "C"
// moves into slot 2.
TEST_F(MercenaryPet, GivingUpTheSecondOfFourPetsMovesWholeRecordsDown) {
    for (uint8_t i = 1; i <= 4; ++i) {
        role->pets[i].name = std::string(1, char('A' + i - 1));
        role->pets[i].kind = 52000 + i;
        role->pets[i].money = 100 * i;
        role->pets[i].state = 1;
    }
    role->currentPet = 2;
    RouteMessage(183, MpB({15, 1}));
    EXPECT_EQ(role->currentPet, 0);
    EXPECT_EQ(role->pets[2].name, "C");
    EXPECT_EQ(role->pets[3].name, "D");
    EXPECT_EQ(role->pets[3].money, 400);
    EXPECT_EQ(role->pets[4].kind, 0);
    EXPECT_EQ(role->pets[4].money, 0);
    EXPECT_EQ(role->pets[4].state, 0);
    EXPECT_EQ(GbkToUtf8(box->caption), "抛弃Q宝成功!");
}

TEST_F(MercenaryPet, StabledListOfThreeWithTwoWholeEntriesFillsTwoAndOpensTheWindow) {
    // An entry is a zero byte, the kind with its low byte first, the name's length, the name, 14
    // bytes of values and 32 zero bytes. Kind 52004 goes out as 36, 203, and a one-letter name
    // makes 51 bytes.
    auto entry = [](uint16_t kind, const std::string& name) {
        std::string e = MpB({0, kind & 0xFF, kind >> 8, static_cast<int>(name.size())}) + name;
        e += MpB({50, 0, 0, 0, 0, 60, 70, 1, 2, 3, 4, 20, 0, 5});
        return e + std::string(32, '\0');
    };
    // The count says three, but the last entry is cut to 9 of its 51 bytes: the header, the name
    // and four values. Slot 3 must stay untouched rather than half filled, while slot 1 loses the
    // fixture's pet to the first entry.
    RouteMessage(183, MpB({12, 3}) + entry(52004, "A") + entry(52005, "B") + entry(52006, "C").substr(0, 9));
    EXPECT_EQ(role->pets[1].kind, 52004);
    EXPECT_EQ(role->pets[2].name, "B");
    EXPECT_EQ(role->pets[3].kind, 0);
    ASSERT_NE(find<Tfyx_PetListForm>(), nullptr);
}

// A companion entry takes 16 bytes: a four-byte character id, a two-byte kind and a name padded
// with zeros to ten bytes. The padding does not become part of the name.
TEST_F(MercenaryPet, CompanionsAndOtherPetsFollowTheirCharacters) {
    std::string companions = MpB({9});
    bytes::PutI32(companions, MpOtherId);
    bytes::PutU16(companions, 43002);
    companions += std::string("Guard") + std::string(5, '\0');
    bytes::PutI32(companions, 999);  // not on the scene
    bytes::PutU16(companions, 43003);
    companions += std::string(10, 'x');
    // Three bytes cannot even hold an id, so the list ends here without an error.
    companions += MpB({1, 2, 3});  // a cut entry
    RouteMessage(183, companions);
    ASSERT_NE(Other().companion, nullptr);
    EXPECT_EQ(Other().companion->name, "Guard");

    std::string gone = MpB({9});
    bytes::PutI32(gone, MpOtherId);
    // Kind 0 takes the companion away. The ten name bytes still follow, as the entry has a fixed
    // size.
    bytes::PutU16(gone, 0);
    RouteMessage(183, gone + std::string(10, '\0'));
    EXPECT_EQ(Other().companion, nullptr);

    std::string pet = MpB({23});
    bytes::PutI32(pet, MpOtherId);
    bytes::PutU16(pet, 52003);
    // Sub-code 23 describes a single pet, so its name is simply the rest of the body, without
    // length or padding. Kind 0 removes the pet here too.
    RouteMessage(183, pet + "Pip");
    ASSERT_NE(Other().pet, nullptr);
    EXPECT_EQ(Other().pet->kind, 52003);
    std::string noPet = MpB({23});
    bytes::PutI32(noPet, MpOtherId);
    bytes::PutU16(noPet, 0);
    RouteMessage(183, noPet);
    EXPECT_EQ(Other().pet, nullptr);
}

// The two bytes after sub-code 32 are row and column. Five messages leave three notices, since an
// index beyond the table is dropped silently, whereas a missing column byte throws.
TEST_F(MercenaryPet, WorkReactionsNameThePetAndStayInsideTheTable) {
    RouteMessage(183, MpB({32, 3, 10}));
    RouteMessage(183, MpB({32, 2, 5}));   // an empty cell: the name alone
    RouteMessage(183, MpB({32, 10, 0}));  // no such row
    RouteMessage(183, MpB({32, 0, 11}));  // no such column
    RouteMessage(183, MpB({32, 0, 7}));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"Mimi很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了", "Mimi",
                                                     "Mimi不知道什么时候爬上你的背，好重-_-\"…."}));
    EXPECT_THROW(RouteMessage(183, MpB({32, 1})), RangeError);
}

TEST_F(MercenaryPet, FosteringEndsTheFollowingPetAndTheSceneEffect) {
    struct Case {
        std::string body;
        uint8_t current;
        const char* box;
    };
    const Case cases[] = {
        {MpB({13, 1}), 0, "寄养Q宝成功!"}, {MpB({13, 2}), 1, "寄养Q宝失败!"}, {MpB({13, 3}), 1, ""}, {MpB({13}), 1, "-"}};
    for (const Case& c : cases) {
        role->currentPet = 1;
        // The dash tells an empty caption that was written (result 3) from a caption that was left
        // alone (no result byte at all).
        box->caption = "-";
        RouteMessage(183, c.body);
        EXPECT_EQ(role->currentPet, c.current) << c.box;
        EXPECT_EQ(GbkToUtf8(box->caption), c.box);
    }
}

TEST_F(MercenaryPet, TrainingResultsNameTheTrainedSkill) {
    // The resting and errand flags belong to the pet on the scene, not to the role's record, so
    // the own character needs one first.
    Own().SetPet(52001, "Mimi");
    TheFollowerHooks().notice = [this](const std::string& t) { notes.texts.push_back(GbkToUtf8(t)); };
    struct Case {
        std::string body;
        std::string notice;
    };
    std::string innate;
    // The innate skill's name is looked up the way the role reports it, so the expected text does
    // not depend on which skill that is. Skill 0 in the message stands for this one.
    PetSkillName(role->GetPetInnateSkill(), innate);
    const Case cases[] = {
        {MpB({34, 1, 3}), "Mimi已成功修练到寄放物品技能"},
        {MpB({34, 1, 0}), "Mimi已成功修练到" + GbkToUtf8(innate) + "的职业技能"},
        {MpB({34, 1, 7}), ""},
        {MpB({34, 2, 3}), "Q宝修行失败"},
    };
    for (const Case& c : cases) {
        notes.texts.clear();
        // Both flags are raised again for each case, to show that failure and an unknown skill
        // clear them just as success does.
        Own().pet->resting = 1;
        Own().pet->onErrand = 1;
        RouteMessage(183, c.body);
        EXPECT_EQ(notes.texts, std::vector<std::string>{c.notice});
        EXPECT_EQ(Own().pet->resting, 0);
        EXPECT_EQ(Own().pet->onErrand, 0);
    }
}

TEST_F(MercenaryPet, VisitsAreAnnouncedTwiceWithTheSendersName) {
    // The notice takes its name from the player directory, so the sender has to be entered there.
    // A negative id is refused with an exception.
    players->GetPlayer(players->AddPlayer(MpOtherId))->name = "Lan";
    std::string body = MpB({44});
    bytes::PutI32(body, MpOtherId);
    RouteMessage(183, body + MpB({1}));
    RouteMessage(183, body + MpB({2}));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"Lan的Q宝托送东西给你", "Lan的Q宝托送东西给你",
                                                     "Lan的Q宝已找到你的行踪", "Lan的Q宝已找到你的行踪"}));
    EXPECT_TRUE(OwnPetVisited());
    std::string negative = MpB({44});
    bytes::PutI32(negative, -1);
    EXPECT_THROW(RouteMessage(183, negative + MpB({1})), RangeError);
}

TEST_F(MercenaryPet, MinesGoToTheirSlotAndUnknownSubCodesAreDropped) {
    std::vector<std::string> mines;
    // The hook holds a reference to the local vector, which is good only until the test body ends.
    // Four sub-codes share this one hook, giving one call for each message.
    TheMercenaryPetHooks().battleMines = [&](const std::string& body) { mines.push_back(body); };
    for (int sub : {52, 53, 54, 55}) RouteMessage(183, MpB({sub, 1}));
    EXPECT_EQ(mines.size(), 4u);
    EXPECT_NO_THROW(RouteMessage(183, MpB({45, 1})));
    EXPECT_NO_THROW(RouteMessage(183, MpB({200})));
    // An empty body has no sub-code to read, which is an error, unlike a sub-code that nobody
    // handles.
    EXPECT_THROW(RouteMessage(183, ""), RangeError);
}

}  // namespace
