// Followers behind a character: where the formation puts them, how they walk, the mount's request
// sequence and the pet's offsets, needs and lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "platform/codepage.h"
#include "handlers/routing.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "world/zor_followers.h"
#include "world/zor_man_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t FollowOwnId = 5;

class Followers : public ::testing::Test {
protected:
    void SetUp() override {
        FrameTick = 100'000;
        men->ownId = FollowOwnId;
        men->AddMan(FollowOwnId);
        men->AddMan(6);
        scene->sceneKind = 0;
        Tzor_ManManager::Hooks().followers = FollowersOnEvent;
        FollowerHooks& h = TheFollowerHooks();
        h.sendHorseCommand = [this](uint8_t v) { horseCommands.push_back(v); };
        h.notice = [this](const std::string& t) { notices.push_back(t); };
        h.chatLine = [this](const std::string& t, int32_t kind) { chat.emplace_back(t, kind); };
    }
    void TearDown() override {
        TheFollowerHooks() = {};
        Tzor_ManManager::Hooks() = {};
    }
    Tzor_Man& Own() { return *men->FindMan(FollowOwnId); }
    Tzor_Man& Other() { return *men->FindMan(6); }
    void Frames(int n, Tzor_Man& man) {
        for (int i = 0; i < n; ++i) {
            FrameTick += 20;
            man.Step();
        }
    }

    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    std::vector<uint8_t> horseCommands;
    std::vector<std::string> notices;
    std::vector<std::pair<std::string, int32_t>> chat;
};

TEST(FollowerPlaces, OffsetTablesByCountDirectionAndSlot) {
    using P = std::pair<int32_t, int32_t>;
    struct Case {
        uint8_t scene;
        int32_t count;
        uint8_t dir;
        int32_t slot;
        P offset;
    };
    for (const Case& c : {
             Case{0, 2, 6, 0, {-22, -14}}, Case{0, 2, 6, 1, {-27, 15}}, Case{0, 1, 1, 0, {25, 25}},
             Case{0, 3, 2, 2, {24, -14}}, Case{1, 1, 0, 0, {0, 46}}, Case{8, 3, 6, 2, {-41, 25}},
             // Four or five followers stand as three; the slots past the third share the last place.
             Case{0, 4, 0, 1, {0, 28}}, Case{0, 5, 0, 4, {28, 28}}, Case{6, 4, 4, 3, {-38, -38}},
             // Other scene kinds and a count of 0 have no offset.
             Case{2, 2, 6, 0, {0, 0}}, Case{0, 0, 3, 0, {0, 0}},
         })
        EXPECT_EQ(FollowerOffset(c.scene, c.count, c.dir, c.slot), c.offset)
            << int(c.scene) << " n=" << c.count << " d=" << int(c.dir) << " s=" << c.slot;
}

TEST_F(Followers, FormationSlotsCountTheFollowersPresent) {
    Tzor_Man& m = Own();
    m.SetCargo(47040);
    m.SetCompanion(43001, "阿福"_gbk);
    EXPECT_EQ(m.GetCompanionSlot(), std::make_pair(2, 2));
    EXPECT_EQ(m.GetCargoSlot(), std::make_pair(2, 1));
    m.SetHorse(1);
    m.SetMaster(10119);
    m.SetSecondMaster(59000);
    EXPECT_EQ(m.GetFollowerCount(), std::make_pair(4, 0));
    EXPECT_EQ(m.GetHorseSlot(), std::make_pair(4, 3));
    EXPECT_EQ(m.GetMasterSlot(), std::make_pair(5, 3));
    // The second master of five followers stands on the third place of three.
    m.direction = 0;
    m.x = 1000;
    m.y = 1000;
    m.secondMaster->x = 1000;
    m.secondMaster->y = 1000;
    m.secondMaster->FollowTo(1200, 1300);
    EXPECT_EQ(std::tie(m.secondMaster->destX, m.secondMaster->destY), std::make_tuple(1228, 1328));
    EXPECT_EQ(m.secondMaster->placementClass, 9);
    EXPECT_EQ(m.secondMaster->figure, -1);  // no NPC data for the kind
}

TEST_F(Followers, PlacesOffTheMapAreClampedToIt) {
    Tzor_Man& m = Own();
    m.SetCargo(51019);
    m.direction = 1;  // the single follower stands at +25, +25
    m.cargo->FollowTo(65530, 65520);
    EXPECT_EQ(std::tie(m.cargo->destX, m.cargo->destY), std::make_tuple(65535, 65535));
    m.direction = 5;  // -25, -25
    m.cargo->FollowTo(10, 3);
    EXPECT_EQ(std::tie(m.cargo->destX, m.cargo->destY), std::make_tuple(0, 0));
}

TEST_F(Followers, ASecondSetReplacesACarButKeepsThePet) {
    Tzor_Man& m = Other();
    m.SetCargo(47040);
    std::weak_ptr<Tzor_Car> first = m.cargo;
    m.SetCargo(47161);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(m.cargo->IsValuableCargo());
    EXPECT_EQ(m.cargo->placementClass, 2);
    EXPECT_EQ(m.cargo->GetName(), "到京城的镖车大队"_gbk);
    m.SetPet(52001, "小白"_gbk);
    Tfyx_Pet* pet = m.pet.get();
    m.SetPet(52003);
    EXPECT_EQ(m.pet.get(), pet);
    EXPECT_EQ(pet->kind, 52003);
    EXPECT_EQ(pet->name, "小白"_gbk);
    // The same character id entering again: its view entry reuses the pet and makes a new cargo.
    std::string entry(Tzor_Man::CompactEntryBytes, '\0');
    entry[18] = static_cast<char>(47040 & 0xFF);
    entry[19] = static_cast<char>(47040 >> 8);
    entry[34] = static_cast<char>(52005 & 0xFF);
    entry[35] = static_cast<char>(52005 >> 8);
    first = m.cargo;
    m.ReadCompactEntry(entry);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(m.cargo->kind, 47040);
    EXPECT_EQ(m.cargo->GetName(), "到西夏的镖车"_gbk);
    EXPECT_EQ(m.pet.get(), pet);
    EXPECT_EQ(pet->kind, 52005);
}

TEST_F(Followers, CarsWalkToTheirPlaceStopAndJumpFarMoves) {
    Tzor_Man& m = Own();
    m.PlaceAt(500, 500, 4);
    m.SetCargo(51019);
    m.WalkTo(600, 500);  // facing east: the single follower stands 34 to the west
    ASSERT_EQ(m.cargo->moving, 1);
    EXPECT_EQ(std::tie(m.cargo->destX, m.cargo->destY), std::make_tuple(566, 500));
    Frames(200, m);
    EXPECT_EQ(std::tie(m.cargo->x, m.cargo->y), std::make_tuple(566, 500));
    EXPECT_EQ(m.cargo->moving, 0);
    // A move of no length ends on the next step, and that step leaves the animation alone.
    m.cargo->FollowTo(600, 500);
    m.cargo->destX = m.cargo->startX;
    m.cargo->destY = m.cargo->startY;
    const uint8_t frame = m.cargo->frame;
    FrameTick += 1000;
    m.cargo->Step();
    EXPECT_EQ(m.cargo->moving, 0);
    EXPECT_EQ(m.cargo->frame, frame);
    // 3000 pixels or more on an axis: at the destination at once.
    m.cargo->FollowTo(3700, 500);
    FrameTick += 20;
    m.cargo->Step();
    EXPECT_EQ(m.cargo->x, m.cargo->destX);
    EXPECT_EQ(m.cargo->moving, 0);
}

TEST_F(Followers, TheMountIsAskedForOnceAndDismountedOnRequest) {
    Tzor_Man& m = Own();
    m.PlaceAt(400, 400, 4);
    m.SetHorse(0);
    ASSERT_TRUE(m.horse);
    m.horse->x = 460;
    m.horse->y = 430;
    m.horse->TryMount();
    EXPECT_EQ(m.horse->state, Tzor_Horse::Coming);
    Frames(300, m);
    EXPECT_EQ(std::tie(m.horse->x, m.horse->y), std::make_tuple(400, 400));
    EXPECT_EQ(horseCommands, std::vector<uint8_t>{1});
    // The server's answer: the character rides, the horse stays under it.
    m.Mount();
    EXPECT_EQ(m.horse->state, Tzor_Horse::Ridden);
    m.WalkTo(480, 400);
    Frames(10, m);
    EXPECT_EQ(std::tie(m.horse->x, m.horse->y), std::tie(m.x, m.y));
    EXPECT_EQ(m.horse->direction, m.direction);
    // A second click asks to dismount; the horse stays ridden until the server says so.
    m.horse->TryMount();
    EXPECT_EQ(horseCommands, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(m.riding, 1);
    m.Dismount();
    EXPECT_EQ(m.horse->state, Tzor_Horse::Standing);
    EXPECT_EQ(m.speedLevel, 20);
    // A scene entry puts the followers where the character enters.
    m.PlaceAt(9000, 7000, 2);
    PlaceFollowersAtOwner(m);
    EXPECT_EQ(std::tie(m.horse->x, m.horse->y, m.horse->destX), std::make_tuple(9000, 7000, 9000));
    // Another player's horse and refusals send nothing.
    Other().SetHorse(2);
    Other().horse->TryMount();
    m.groupLeader = 99;
    m.horse->TryMount();
    m.groupLeader = 0;
    m.SetCargo(47085);
    m.horse->TryMount();
    EXPECT_EQ(horseCommands.size(), 2u);
    EXPECT_EQ(notices, (std::vector<std::string>{"组队不可骑马"_gbk, "保贵重镖无法骑马"_gbk}));
    EXPECT_EQ(Other().horse->state, Tzor_Horse::Standing);
}

TEST_F(Followers, RemovingARiddenHorseRestoresWalkingSpeed) {
    Tzor_Man& m = Other();
    m.SetSpeedLevel(30);
    m.SetHorse(5);
    EXPECT_EQ(m.horse->figure, 20586);
    EXPECT_EQ(m.horse->staminaMax, 1600);
    m.Mount();
    m.RemoveHorse();
    EXPECT_FALSE(m.horse);
    EXPECT_EQ(m.riding, 0);
    EXPECT_EQ(m.speedLevel, 20);
    m.SetHorse(6);  // no such kind
    EXPECT_FALSE(m.horse);
}

TEST_F(Followers, PetOffsetsByKindSceneAndFacing) {
    Tzor_Man& m = Other();
    m.PlaceAt(1000, 1000, 0);
    m.SetPet(52019);
    EXPECT_EQ(std::tie(m.pet->followDx, m.pet->followDy, m.pet->followBack), std::make_tuple(15, -25, 40));
    EXPECT_EQ(m.pet->figure, 20518);
    scene->sceneKind = 1;
    m.pet->SetKind(52019);
    EXPECT_EQ(std::tie(m.pet->followDx, m.pet->followDy, m.pet->followBack), std::make_tuple(30, 20, 25));
    // Facing north on a world map with dx 20 and back 10: (a - 40, b - 15).
    scene->sceneKind = 0;
    m.pet->followDx = 20;
    m.pet->followBack = 10;
    m.pet->FollowTo(700, 800);
    EXPECT_EQ(std::tie(m.pet->destX, m.pet->destY), std::make_tuple(660, 785));
    m.direction = 4;
    m.pet->FollowTo(700, 800);
    EXPECT_EQ(std::tie(m.pet->destX, m.pet->destY), std::make_tuple(660, 790));
    // Kind 52004 on side B: the world offsets differ from the indoor ones.
    for (int tries = 0; tries < 64; ++tries) {
        m.pet->SetKind(52004);
        if (m.pet->followDx == 15) break;
    }
    EXPECT_EQ(std::tie(m.pet->followDx, m.pet->followDy, m.pet->followBack), std::make_tuple(15, -25, 40));
    // A far move puts the pet at its destination at once.
    m.pet->x = 0;
    m.pet->WalkTo(4000, 10);
    FrameTick += 20;
    m.pet->Step();
    EXPECT_EQ(m.pet->x, 4000);
    EXPECT_EQ(m.pet->walking, 0);
}

TEST_F(Followers, OwnPetNeedsPostAtTheirThresholds) {
    Made<Tzor_Role> role;
    role->currentPet = 1;
    PetRecord& p = role->pets[1];
    p.name = "Q"_gbk;
    p.kind = 52001;
    Own().SetPet(52001, p.name);
    Tfyx_Pet& pet = *Own().pet;
    const std::string hungry = "<Q宝讯息>"_gbk + "Q" + "肚子饿了......"_gbk;
    const std::string feed = "Q" + "需要喂食......"_gbk;
    struct Case {
        uint8_t satiety, fatigue;
        std::vector<std::pair<std::string, int32_t>> chat;
        std::vector<std::string> notices;
    };
    const std::string tired = "<Q宝讯息>"_gbk + "Q" + "宠物看起来很累的样子"_gbk;
    const std::string rest = "宠物需要休息........  宠物需要休息........"_gbk;
    const std::string ill = "<Q宝讯息>"_gbk + "Q" + "宠物累到快要生病!"_gbk;
    for (const Case& c : {Case{33, 0, {{hungry, 14}}, {}}, Case{32, 0, {}, {feed}},
                          Case{90, 199, {{tired, 14}}, {rest}}, Case{90, 200, {{ill, 10}}, {}}}) {
        chat.clear();
        notices.clear();
        p.satiety = c.satiety;
        p.fatigue = c.fatigue;
        pet.CheckNeeds();  // not yet due
        EXPECT_TRUE(chat.empty());
        FrameTick += 120'001;
        pet.CheckNeeds();
        EXPECT_EQ(p.satiety, c.satiety - 2);
        EXPECT_EQ(chat, c.chat) << int(c.satiety) << "/" << int(c.fatigue);
        EXPECT_EQ(notices, c.notices) << int(c.satiety) << "/" << int(c.fatigue);
    }
    // The mood category follows the mood value on every call.
    for (const auto& [value, mood] : {std::pair{75, 0}, {76, 2}, {24, 3}, {25, 4}}) {
        p.moodValue = static_cast<uint8_t>(value);
        pet.CheckNeeds();
        EXPECT_EQ(p.mood, mood) << value;
    }
    // A resting pet keeps its satiety; hunger at 0 costs mood and tameness.
    pet.resting = 1;
    p.satiety = 0;
    p.moodValue = 60;
    p.tameness = 5;
    chat.clear();
    FrameTick += 120'001;
    pet.CheckNeeds();
    EXPECT_EQ(std::tie(p.satiety, p.moodValue, p.tameness), std::make_tuple(uint8_t{0}, uint8_t{59}, uint8_t{4}));
    EXPECT_TRUE(chat.empty());
}

TEST_F(Followers, PetErrandsEndAfterTheirTime) {
    Made<Tzor_Role> role;
    role->currentPet = 1;
    role->pets[1].speed = 5;
    Own().SetPet(52001, "Q"_gbk);
    Tfyx_Pet& pet = *Own().pet;
    const uint32_t start = FrameTick;
    // Play: 22 s less what the server already counted; 22001 or more is over at once.
    pet.playing = pet.playAllowed = 1;
    pet.errandOffset = 22001;
    EXPECT_TRUE(pet.IsErrandDone(start));
    pet.errandOffset = 2000;
    FrameTick = start + 20000;
    EXPECT_FALSE(pet.IsErrandDone(start));
    FrameTick = start + 20001;
    EXPECT_TRUE(pet.IsErrandDone(start));
    // Selling: 2500 / (skill level + speed) seconds, at least 10 (here 2500 / 5 = 500, held to 278),
    // plus 2 s.
    pet.playing = 0;
    pet.errandFlags[1] = 1;
    pet.errandOffset = 0;
    FrameTick = start + 280000;
    EXPECT_FALSE(pet.IsErrandDone(start));
    FrameTick = start + 280001;
    EXPECT_TRUE(pet.IsErrandDone(start));
}

TEST_F(Followers, PetLinesFollowOwnerMoodAndOtherKinds) {
    Made<Tzor_Role> role;
    role->currentPet = 1;
    PetRecord& p = role->pets[1];
    p.satiety = 40;
    Own().SetPet(52001, "Q"_gbk);
    SeedClientRandom(3);
    const std::string line = Own().pet->ChooseSpeech();
    const std::vector<std::string> hungryRow = {"我好饿！我好饿！"_gbk, "我好几餐没吃了！"_gbk, "咕噜~~咕噜~~Q宝饿饿…."_gbk,
                                                "主人！我们什么时候可以吃饭？"_gbk, "吼~~给我食物，不然咬你！"_gbk,
                                                "主人大大，你今天还没喂我喔！"_gbk, "主人，我还不算胖，为什么不给我吃呢？"_gbk};
    EXPECT_NE(std::find(hungryRow.begin(), hungryRow.end(), line), hungryRow.end());
    Other().SetPet(52009);
    Other().pet->Chatter();
    EXPECT_EQ(Other().pet->speaking, 0);
    Other().pet->SetKind(52003);
    Other().pet->Chatter();
    EXPECT_EQ(Other().pet->speechText, "汪！汪！汪！"_gbk);
    EXPECT_EQ(Other().pet->speechDy, -88);
    FrameTick += 2001;
    Other().pet->Step();
    EXPECT_TRUE(Other().pet->speechText.empty());
}

TEST_F(Followers, CarKindsGiveClassFigureAndName) {
    Tzor_Car car(Other());
    car.SetName("原名"_gbk);
    struct Case {
        int32_t kind, cls, figure;
        std::string name;
    };
    for (const Case& c : {Case{47085, 0, 42101, "从西夏到大理的贵重镖车大队"_gbk},
                          Case{47160, 0, 42101, "从衡山到华山的贵重镖车大队"_gbk},
                          Case{47040, 1, 42101, "到西夏的镖车"_gbk}, Case{47132, 2, 42102, "到衡山的镖车大队"_gbk},
                          Case{51501, 5, 10398, "官绅"_gbk}, Case{43010, 7, 10058, "官绅"_gbk},
                          Case{99999, 7, 10058, "官绅"_gbk}}) {
        car.SetKind(c.kind);
        EXPECT_EQ(std::tie(car.placementClass, car.figure), std::tie(c.cls, c.figure)) << c.kind;
        EXPECT_EQ(car.GetName(), c.name) << c.kind;
    }
    EXPECT_TRUE(IsValuableCargoKind(51051));
    EXPECT_FALSE(IsValuableCargoKind(47084));
}

// A click on another character's passenger makes it say one of its lines, shown for 2000 ms; a
// bodyguard whose owner rides a scheduled cart and a master follower say nothing.
TEST_F(Followers, AClickedPassengerSaysALineForTwoSeconds) {
    Tzor_Man& m = Other();
    m.PlaceAt(500, 500, 4);
    m.SetCargo(51019);  // from 西夏 to 大理
    const std::vector<std::string> lines{"我正要去大理"_gbk, "我来自西夏"_gbk, "今天天气真好！"_gbk,
                                         "你看起来很强的样子，值得人信赖"_gbk, "走得好累啊，真想休息一下"_gbk,
                                         "真想早点到达目的地"_gbk};
    Tzor_Car& car = *m.cargo;
    int said = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SeedClientRandom(seed);
        car.Click();
        if (car.speech.empty()) continue;  // the route passengers keep quiet on a draw of 8
        ++said;
        EXPECT_NE(std::find(lines.begin(), lines.end(), car.speech), lines.end()) << GbkToUtf8(car.speech);
        EXPECT_EQ(std::tie(car.speechDx, car.speechDy), std::make_tuple(-83, -118));
        FrameTick += 2000;
        car.Step();
        EXPECT_FALSE(car.speech.empty());
        FrameTick += 1;
        car.Step();
        EXPECT_TRUE(car.speech.empty());
    }
    EXPECT_GT(said, 0);
    m.SetCompanion(43001, "保镖"_gbk);
    m.cart = 7;
    SeedClientRandom(3);
    m.companion->Click();
    EXPECT_TRUE(m.companion->speech.empty());
    Tzor_Car master(m);
    master.SetKind(10119);
    master.Click();
    EXPECT_TRUE(master.speech.empty());
}

}  // namespace

// The own pet back from an errand (183/38 tells how it went, 183/41 brings it back) shows the face of its
// mood over it for 15 s, one 88-pixel frame every 200 ms; another character's pet shows none.
TEST_F(Followers, APetBackFromItsErrandShowsItsFaceForFifteenSeconds) {
    // ptface1 frame n is filled with n + 1, ptface2 frame n with n + 11.
    std::vector<uint16_t> good(352 * 88), poor(352 * 88);
    for (size_t i = 0; i < good.size(); ++i) {
        good[i] = static_cast<uint16_t>(i % 352 / 88 + 1);
        poor[i] = static_cast<uint16_t>(i % 352 / 88 + 11);
    }
    Tzor_CachePicDB::UiArchives ui;
    ui[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(
        {{"ptface1", fixtures::UiPictureEntry(352, 88, good)}, {"ptface2", fixtures::UiPictureEntry(352, 88, poor)}}));
    Made<Tzor_CachePicDB> pictures(std::move(ui), Tzor_CachePicDB::NewsArchives{});
    Made<Tzor_Role> role;
    Tzor_Man& m = Own();
    m.PlaceAt(1000, 1000, 4);
    m.SetPet(52001, "q"_gbk);
    Other().PlaceAt(1100, 1000, 4);
    Other().SetPet(52003, "b"_gbk);
    auto back = [](uint8_t sub, int32_t id) {
        std::string body{char(sub)};
        bytes::PutI32(body, id);
        bytes::PutU16(body, 1);
        RouteMessage(183, body);
    };
    RouteMessage(183, std::string{char(38), char(99)});  // the outing went well
    back(41, FollowOwnId);
    back(41, 6);
    Tzor_PlainPic scenePic(800, 600);
    platform::Surface screen(800, 600);
    const int32_t viewX = 800, viewY = 800;
    auto frame = [&] {
        screen.Fill(0);
        m.pet->Draw(viewX, viewY, scenePic);
        m.pet->DrawSpeech(viewX, viewY, screen);
        Other().pet->Draw(viewX, viewY, scenePic);
        Other().pet->DrawSpeech(viewX, viewY, screen);
    };
    frame();
    // Placed 250 pixels right of and below its owner, the face's top-left is 50 left of and 125 above it.
    ASSERT_EQ(std::tie(m.pet->x, m.pet->y), std::make_tuple(1250, 1250));
    const int32_t left = 1250 - viewX - 50, top = 1250 - viewY - 125;
    EXPECT_EQ(screen.PixelAt(left, top), 1);
    EXPECT_EQ(screen.PixelAt(left + 87, top + 87), 1);
    EXPECT_EQ(screen.PixelAt(left + 88, top), 0);
    // Another character's pet, placed beside its own owner, shows no face.
    EXPECT_EQ(screen.PixelAt(1350 - viewX - 50, top), 0);
    FrameTick += 650;  // frame 3
    frame();
    EXPECT_EQ(screen.PixelAt(m.pet->x - viewX - 50, m.pet->y - viewY - 125), 4);
    FrameTick += 15000 - 650 - 1;
    frame();
    EXPECT_EQ(m.pet->returnMark, 1);
    FrameTick += 1;
    frame();
    EXPECT_EQ(m.pet->returnMark, 0);
    EXPECT_EQ(screen.PixelAt(m.pet->x - viewX - 50, m.pet->y - viewY - 125), 0);
}

TEST_F(Followers, OwnRoleHorseDataMakesAndRemovesTheOwnHorse) {
    Made<Tzor_Role> role;
    struct Case {
        uint8_t kindByte;
        bool horse;
        int32_t kind;
    };
    for (const Case c : {Case{3, true, 2}, Case{6, true, 5}, Case{7, true, 5}, Case{0, false, 0}}) {
        role->mountKind = c.kindByte;
        role->mountName = "alongnamebeyondten";
        role->mountStamina = 300;
        role->mountStaminaMax = 1200;
        role->mountGrowth = 4321;
        role->mountAttack = 77;
        role->ApplyHorse();
        Tzor_Man& m = Own();
        ASSERT_EQ(m.horse != nullptr, c.horse) << int(c.kindByte);
        if (!c.horse) continue;
        // Byte 7 is no kind: the horse of the previous case stays as it was.
        EXPECT_EQ(m.horse->kind, c.kind);
        EXPECT_EQ(m.horse->GetName(), "alongnameb");
        EXPECT_EQ(std::tie(m.horse->stamina, m.horse->staminaMax, m.horse->growth, m.horse->attack),
                  std::make_tuple(300, 1200, 4321, 77));
    }
    EXPECT_FALSE(Other().horse);
}

TEST(PetLight, GlowIsCentredClippedAndDoubledIntoTheLight) {
    // A 4 x 2 glow of words 0x100; the light holds 0x150 everywhere (above once, below twice the glow).
    std::vector<uint16_t> glowWords(8, 0x100), light(800 * 600, 0x150);
    const GlowPicture glow{4, 2, 8, glowWords.data()};
    struct Case {
        int32_t cx, cy;
        int32_t changed;  // words that took the doubled glow
    };
    for (const Case c : {Case{100, 100, 8}, Case{0, 0, 2}, Case{801, 599, 2}, Case{-3, 100, 0}, Case{400, 601, 0}}) {
        std::fill(light.begin(), light.end(), uint16_t{0x150});
        CombineGlow(glow, c.cx, c.cy, light.data());
        EXPECT_EQ(std::count(light.begin(), light.end(), uint16_t{0x200}), c.changed) << c.cx << "," << c.cy;
    }
    // A negative word doubled stays below a positive light; the picture's corner is (cx - 2, cy - 1).
    std::fill(light.begin(), light.end(), uint16_t{0x150});
    CombineGlow(glow, 10, 10, light.data());
    EXPECT_EQ(light[9 * 800 + 8], 0x200);
    EXPECT_EQ(light[9 * 800 + 7], 0x150);
    std::vector<uint16_t> negative(8, 0xC100);
    CombineGlow({4, 2, 8, negative.data()}, 50, 50, light.data());
    EXPECT_EQ(light[49 * 800 + 48], 0x150);
}

TEST_F(Followers, GlowingPetLightsTheNightOnTheOwnMapOnly) {
    std::vector<uint16_t> glowWords(4, 0x300), light(800 * 600, 0);
    const GlowPicture glow{2, 2, 4, glowWords.data()};
    std::vector<std::pair<int32_t, bool>> asked;
    TheLightHooks().glowPicture = [&](int32_t level, bool second) {
        asked.emplace_back(level, second);
        return &glow;
    };
    TheLightHooks().lightPicture = [&] { return light.data(); };
    Own().mapNumber = 1000;
    scene->sceneNumber = 1000;
    Own().SetPet(52009, "n");
    Tfyx_Pet& pet = *Own().pet;
    for (int32_t level : {0, 5}) pet.DrawLight(level, 100, 100);
    EXPECT_TRUE(asked.empty());
    pet.frame = 3;
    pet.DrawLight(2, 100, 100);
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, bool>>{{2, true}}));
    EXPECT_EQ(light[99 * 800 + 99], 0x600);
    scene->sceneNumber = 1001;
    pet.DrawLight(2, 300, 300);
    EXPECT_EQ(asked.size(), 1u);
    TheLightHooks() = {};
}

TEST_F(Followers, ErrandRoamWalksInsideTheWindowAndIsLostBeyondIt) {
    Made<Tzor_MapCtrl> map;
    map->viewX = 1600;
    map->viewY = 1600;
    Tzor_Man& m = Own();
    m.SetPet(52001, "p");
    Tfyx_Pet& pet = *m.pet;
    struct Case {
        uint8_t scene;
        int32_t px, py;  // the pet
        bool lost;
    };
    // World cells of 16 pixels (lost beyond cell 19), interior cells of 20 (beyond 15), from the view.
    for (const Case c : {Case{0, 1600 + 10 * 16, 1600 + 10 * 16, false}, Case{0, 1600 + 20 * 16, 1700, true},
                         Case{0, 1600 + 2 * 16, 1700, true}, Case{1, 1600 + 15 * 20, 1700, false},
                         Case{1, 1600 + 16 * 20, 1700, true}}) {
        pet.lost = 0;
        pet.walking = 0;
        pet.PlaceAt(c.px, c.py);
        if (c.scene == 0) pet.RoamWorld(c.px + 40, c.py);
        else pet.RoamInterior(c.px + 40, c.py);
        EXPECT_EQ(pet.lost, c.lost ? 1 : 0) << int(c.scene) << " " << c.px;
        EXPECT_EQ(pet.walking, c.lost ? 0 : 1) << int(c.scene) << " " << c.px;
    }
}
