// The options window (switches, the 0x24 message, the reconnection password handed on and never kept),
// the system menu's on-line time, the region map's placement and view, and the help and prize pictures.
#include <gtest/gtest.h>

#include <optional>

#include "../ui/ui_fixture.h"
#include "account/zor_textinput.h"
#include "base/client_options.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "account/zor_dialogs.h"
#include "hud/bolk_mapform.h"
#include "hud/chat_options.h"
#include "hud/picture_windows.h"
#include "hud/zor_optionsform.h"
#include "hud/zor_sysform.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_system.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"
#include "base/notices.h"
#include "base/random.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/battle_door.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"

namespace {

std::string Hex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X ", c);
        out += b;
    }
    return out;
}

struct OptionsWindow : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> manager;
    Tzor_CommuteTestView view{*commute};
    std::array<uint8_t, ChatOptions::OptionCount> options{};
    bool fullScreen = false;
    std::vector<std::string> passwords;

    void SetUp() override {
        auto& h = Tzor_SpecialForm::Hooks();
        h.fullScreen = [this] { return fullScreen; };
        h.setFullScreen = [this](bool on) { fullScreen = on; };
        h.storeReconnectPassword = [this](const std::string& p) { passwords.push_back(p); };
    }
    void TearDown() override {
        Tzor_SpecialForm::Hooks() = SpecialFormHooks{};
        TheChatOptions() = ChatOptions{};
    }
    void Click(Tzor_SpecialForm& f, int32_t i) {
        const UiRect r = f.HitBox(i);
        f.MouseDown(0, r.left + 2, r.top + 2);
    }
};

TEST_F(OptionsWindow, OkSendsTheTwelveEnforcedSwitchesAndStoresThem) {
    // A new character: no options file, so the table's defaults.
    Made<Tzor_SpecialForm> form;
    form->ShowOptions();
    form->ApplyOptions();
    ASSERT_EQ(view.normalList.size(), 1u);
    EXPECT_EQ(Hex(view.normalList[0]), "24 07 01 06 01 03 01 04 01 08 01 0A 01 0B 01 0C 02 0D 01 0E 02 0F 02 10 01 ");

    // With the options there: switch 22 on goes out as 2 (the server reads code 14 inverted), off as 1;
    // OK without changes still sends all twelve pairs; the stored bytes follow the window.
    TheChatOptions().options = &options;
    options.fill(0);
    form->ShowOptions();
    Click(*form, 22);
    Click(*form, 24);  // option byte 25
    form->ApplyOptions();
    ASSERT_EQ(view.normalList.size(), 2u);
    EXPECT_EQ(Hex(view.normalList[1]), "24 07 02 06 02 03 02 04 02 08 02 0A 02 0B 02 0C 02 0D 02 0E 02 0F 02 10 02 ");
    EXPECT_EQ(options[59 + 22], 1);
    EXPECT_EQ(options[59 + 25], 1);
    form->ApplyOptions();
    EXPECT_EQ(view.normalList.size(), 3u);
}

// The map's labels and corpses, the trade titles, the children's names, the martial arts' light
// effects and the master-and-apprentice command read the options record itself: the switch the window
// stores on OK is the byte each of them reads, on and then off again.
TEST_F(OptionsWindow, TheSwitchesTheMapAndTheEffectsReadAreTheBytesOkStores) {
    TheChatOptions().options = &TheClientOptions().values;  // as the game stage points it
    TheClientOptions() = {};
    struct Case {
        int32_t box;
        int option;
    } cases[] = {{5, ShowAllLabelsOption}, {6, CorpsesOnTopOption},  {9, TradeTitlesOption},
                 {10, ChildNamesOption},   {12, LightEffectsOption}, {20, MasterSwitchOption}};
    Made<Tzor_SpecialForm> form;
    for (uint8_t want : {1, 0}) {
        form->ShowOptions();
        for (const Case& c : cases) Click(*form, c.box);
        form->ApplyOptions();
        for (const Case& c : cases) EXPECT_EQ(ClientOption(c.option), want) << "box " << c.box;
    }
    // Cancel after a click leaves the record as it was.
    form->ShowOptions();
    Click(*form, 12);
    EXPECT_EQ(ClientOption(LightEffectsOption), 0);
    TheClientOptions() = {};
}

TEST_F(OptionsWindow, CancelKeepsTheStoredSwitchesAndFullScreenWaitsForTheNextStart) {
    TheChatOptions().options = &options;
    options.fill(0);
    options[59 + 1] = 1;
    Made<Tzor_SpecialForm> form;
    form->ShowOptions();
    Click(*form, 1);
    Click(*form, 2);
    // Cancel: nothing stored, the next opening shows the stored switches.
    form->ShowOptions();
    EXPECT_EQ(form->sw[1], 1);
    EXPECT_EQ(form->sw[2], 0);
    EXPECT_EQ(options[59 + 2], 0);

    // Full screen chosen while already in full screen: no message, the flag unchanged.
    fullScreen = true;
    form->ShowOptions();
    EXPECT_EQ(form->Caption(23), "全萤幕模式"_gbk);
    form->ApplyOptions();
    EXPECT_TRUE(fullScreen);
    Click(*form, 23);
    EXPECT_EQ(form->Caption(23), "视窗模式"_gbk);
    form->ApplyOptions();
    EXPECT_FALSE(fullScreen);
    // Switch 30 reads its texts the other way round.
    form->sw[30] = 1;
    EXPECT_EQ(form->Caption(30), "人物置中 关"_gbk);
}

TEST_F(OptionsWindow, TheReconnectionPasswordIsTypedMaskedAndHandedOnNotKept) {
    Made<Tzor_TextInputForm> input;
    manager->AddForm(&*input);
    Made<Tzor_SpecialForm> form;
    form->ShowOptions();
    Click(*form, 21);
    ASSERT_TRUE(input->passwordEditor->visible);
    EXPECT_FALSE(input->editor->visible);
    input->passwordEditor->SetText("secret7");
    input->OK();
    ASSERT_EQ(passwords, std::vector<std::string>{"secret7"});
    EXPECT_EQ(form->sw[21], 1);
    EXPECT_TRUE(input->passwordEditor->Text().empty());

    // Cancelling the question turns the switch off again.
    Click(*form, 21);
    Click(*form, 21);
    input->Cancel();
    EXPECT_EQ(form->sw[21], 0);
    EXPECT_EQ(passwords.size(), 1u);
    manager->RemoveForm(&*input);
}

TEST(SystemMenu, OnlineTimeIsHoursAndMinutesOfSeventyFiveSecondUnits) {
    EXPECT_EQ(Tzor_SysForm::OnlineTimeText(48), "累计上线时间：1小时0分"_gbk);
    EXPECT_EQ(Tzor_SysForm::OnlineTimeText(0), "累计上线时间：0小时0分"_gbk);
    EXPECT_EQ(Tzor_SysForm::OnlineTimeText(49), "累计上线时间：1小时1分"_gbk);  // 3675 s
}

// The on-line time entry shows the time of the role's online record (its first word, 75-second units).
TEST(SystemMenu, OnlineTimeEntryShowsTheRolesRecord) {
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_MessageForm> box;
    Made<Tzor_SysForm> menu;
    menu->RunEntry(Tzor_SysForm::OnlineTime);  // no role yet: nothing reported
    EXPECT_EQ(box->caption, "累计上线时间：0小时0分"_gbk);
    Made<Tzor_Role> role;
    role->onlineRecord = {0x31, 0x01, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};  // 305 units: 6 h 21 min 15 s
    menu->RunEntry(Tzor_SysForm::OnlineTime);
    EXPECT_EQ(box->caption, "累计上线时间：6小时21分"_gbk);
}

TEST(RegionMap, ScaledPointsRoundHalvesToEven) {
    struct Case {
        int32_t v, scaled;
    } cases[] = {{80, 8}, {240, 26}, {0, 0}, {100, 11}, {1600, 170}, {160, 17}, {-80, -8}};
    for (const Case& c : cases) EXPECT_EQ(TBolk_MapForm::Scale(c.v), c.scaled) << c.v;
}

TEST(RegionMap, LocateUsesEachRegionsEntriesAndKeepsThePictureOfADrawnMapWithoutOne) {
    uitest::RecordingPainter painter;
    Made<Tzor_MenuHandler> manager;
    Made<TBolk_MapForm> map;
    struct Case {
        int32_t map, x, y;
        UiPoint point;
        int32_t group;
        bool drawn;
    } cases[] = {
        {1301, 80, 240, {28 + 8, 259 + 26}, 1, true},  // scaled entry 1
        {1345, 500, 500, {40, 355}, 1, true},          // fixed entry 0
        {1331, 0, 0, {0, 0}, 0, false},                // not drawn, no entry
        {8, 999, 999, {16, 366}, 2, true},             // map 8's own fixed point
        {2815, 0, 0, {0, 0}, 0, false},                // the world map keeps its pages
        {2806, 0, 0, {470, 50}, 2, true},
        {3324, 10, 10, {0, 0}, 0, true},               // drawn, but no entry
        {8119, 0, 0, {0, 0}, 0, false},
        {8147, 0, 0, {665, 308}, 4, true},             // every other c of group 81: entry 9
        {8204, 0, 0, {1239, 206}, 4, true},
        {8206, 0, 0, {0, 0}, 0, false},
        {5, 0, 0, {0, 0}, 0, false},
        {4500, 0, 0, {0, 0}, 0, true},                 // another group: no entry, yet drawn
    };
    for (const Case& c : cases) {
        const auto at = map->Locate(2, c.map, c.x, c.y);
        EXPECT_EQ(at.point, c.point) << c.map;
        EXPECT_EQ(at.group, c.group) << c.map;
        EXPECT_EQ(TBolk_MapForm::IsRegionMap(c.map), c.drawn) << c.map;
    }
    // Mode 1 loads the region picture; a later drawn map without an entry keeps it.
    map->Locate(1, 8, 0, 0);
    const int32_t picture = map->regionPicture;
    EXPECT_EQ(picture, painter.FindPic("SMap003"));
    map->Locate(1, 3324, 0, 0);
    EXPECT_EQ(map->regionPicture, picture);
    EXPECT_EQ(map->pictureWidth, 820);
    // The view of "SMap003" moves right by at most 20 px.
    map->viewX = 0;
    map->ScrollBy(2);
    EXPECT_EQ(map->viewX, 20);
    map->ScrollBy(1);
    EXPECT_EQ(map->viewX, 0);
}

TEST(RegionMap, ServerMarksOfAnotherPictureGroupAreNotDrawn) {
    uitest::RecordingPainter painter;
    Made<Tzor_MenuHandler> manager;
    Made<TBolk_MapForm> map;
    auto& h = TBolk_MapForm::Hooks();
    Made<Tzor_SceneCtrl> scene;
    scene->sceneNumber = 1301;
    Made<Tzor_ManManager> men;
    men->ownId = 5000;
    Tzor_Man* own = men->GetMan(men->AddMan(5000));
    own->x = 80;
    own->y = 240;
    h.walkDestination = [] { return MapPlace{2806, 0, 0}; };  // another region: no destination mark
    h.serverMarks = [] { return std::vector<MapPlace>{{1345, 0, 0}, {2806, 0, 0}, {0, 5, 5}}; };
    map->ShowRegion();
    EXPECT_EQ(map->ownMark, (UiPoint{36, 285}));
    EXPECT_EQ(map->destinationMark, (UiPoint{0, 0}));
    EXPECT_EQ(map->marks[0], (UiPoint{40, 355}));
    EXPECT_EQ(map->marks[1], (UiPoint{0, 0}));
    EXPECT_EQ(map->marks[2], (UiPoint{0, 0}));
    EXPECT_EQ(map->viewX, 0);  // clamped
    TBolk_MapForm::Hooks() = RegionMapHooks{};
}

TEST(RegionMap, MarksFlickerFrameByFrameAndFollowTheOwnCharacter) {
    uitest::RecordingPainter painter;
    Made<Tzor_MenuHandler> manager;
    Made<TBolk_MapForm> map;
    Made<Tzor_SceneCtrl> scene;
    scene->sceneNumber = 1301;
    Made<Tzor_ManManager> men;
    men->ownId = 5000;
    Tzor_Man* own = men->GetMan(men->AddMan(5000));
    own->x = 80;
    own->y = 240;
    TBolk_MapForm::Hooks().walkDestination = [] { return MapPlace{}; };
    TBolk_MapForm::Hooks().serverMarks = [] { return std::vector<MapPlace>{}; };
    map->ShowRegion();
    SeedClientRandom(7);
    const int32_t ownPicture = painter.FindPic("inf005");
    auto ownMarkDrawnAt = [&]() -> std::optional<UiPoint> {
        painter.Clear();
        map->Update(*manager);
        for (const auto& p : painter.pics)
            if (p.pic == ownPicture) return UiPoint{p.x, p.y};
        return std::nullopt;
    };
    int32_t shown = 0;
    for (int frame = 0; frame < 40; ++frame)
        if (const auto at = ownMarkDrawnAt()) {
            ++shown;
            EXPECT_EQ(*at, (UiPoint{36, 285}));
        }
    EXPECT_GT(shown, 5) << "the marks show on about half the frames";
    EXPECT_LT(shown, 35) << "and are hidden on the others";
    // A step of the own character moves its mark on the next frame that shows it.
    own->x = 160;
    std::optional<UiPoint> moved;
    for (int frame = 0; frame < 40 && !moved; ++frame) moved = ownMarkDrawnAt();
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved, (UiPoint{28 + 17, 285}));
    TBolk_MapForm::Hooks() = RegionMapHooks{};
}

TEST(PictureWindows, HelpPageNames) {
    struct Case {
        int32_t topic, page;
        bool simplified;
        const char* name;
    } cases[] = {{0, 0, false, "n001_1"}, {1, 0, false, "n201"}, {1, 0, true, "n201s"}, {2, 1, false, "n003_2"},
                 {9, 0, false, "n010_1"}, {12, 0, true, "n013_1s"}};
    for (const Case& c : cases) EXPECT_EQ(Tzor_NewInfoForm::PageName(c.topic, c.page, c.simplified), c.name);
}

TEST(PictureWindows, TopicTwoTurnsThreePagesThenReturnsToTheList) {
    uitest::RecordingPainter painter;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_NewInfoForm> help;
    const UiRect r = help->EntryRect(2);
    help->MouseDown(0, r.left + 1, r.top + 1);
    EXPECT_EQ(help->selected, 2);
    help->ShowTopic();
    EXPECT_EQ(help->fullPicture, painter.FindPic(Tzor_NewInfoForm::PageName(2, 0, IsSimplifiedChinese(false))));
    help->MouseDown(0, 0, 0);
    EXPECT_EQ(help->fullPicture, painter.FindPic(Tzor_NewInfoForm::PageName(2, 1, IsSimplifiedChinese(false))));
    help->MouseDown(0, 0, 0);
    EXPECT_EQ(help->fullPicture, painter.FindPic(Tzor_NewInfoForm::PageName(2, 2, IsSimplifiedChinese(false))));
    help->MouseDown(0, 0, 0);
    EXPECT_FALSE(help->showing);
    EXPECT_EQ(help->selected, 2);
}

TEST(PictureWindows, PrizeBoxOpensAfterASecondAndReportsItsKindAfterTwoPointFour) {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MenuHandler> manager;
    FrameTick = 5000;
    auto* box = new TRald_ShowBmp;
    adopt<TRald_ShowBmp>(box);
    manager->AddForm(box);
    box->Open(1);
    box->Draw();
    ASSERT_FALSE(painter.pics.empty());
    EXPECT_EQ(painter.pics.back().src, (UiRect{0, 0, 166, 139}));
    FrameTick = 6000;
    box->Draw();
    EXPECT_EQ(painter.pics.back().src, (UiRect{166, 0, 332, 139}));
    FrameTick = 7400;
    box->Update(*manager);
    EXPECT_TRUE(view.normalList.empty());
    FrameTick = 7401;
    box->Update(*manager);
    ASSERT_EQ(view.normalList.size(), 1u);
    EXPECT_EQ(view.normalList[0], (std::string{char(49), char(153)}));
    EXPECT_EQ(find<TRald_ShowBmp>(), nullptr);
    manager->ProcessQueues();
    FrameTick = 0;
}

TEST(SystemCommands, CorpseRightsNicknameAndLeavingTheSect) {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_PlayerManager> players;
    Made<Tzor_FactionManager> sects;
    std::vector<std::string> notes;
    struct Sink : NoticeSink {
        std::vector<std::string>* out = nullptr;
        void AddNotice(const std::string& t, uint8_t) override { out->push_back(t); }
        void AddChatLine(const std::string&, int32_t, int32_t, uint8_t) override {}
    } sink;
    sink.out = &notes;
    notices::Subscribe(&sink);
    Made<Tzor_Role> role;
    role->SetOwnId(500);
    const int32_t own = players->AddPlayer(500), other = players->AddPlayer(600);
    players->GetPlayer(own)->name = "Me";
    players->GetPlayer(other)->name = "Friend";

    struct Case {
        const char* typed;
        std::string sent;  // empty: nothing sent
        std::string notice;
    } cases[] = {
        {"  Friend ", std::string{char(37), char(0x58), char(2), 0, 0}, ""},
        {"me", std::string{char(37), 0, 0, 0, 0}, ""},  // the own name takes the right back
        {"   ", "", "姓名不能空白"_gbk},
        {"Nobody", "", "此人目前不在线上"_gbk},
    };
    for (const Case& c : cases) {
        view.normalList.clear();
        notes.clear();
        cmdrules::AuthoriseCorpsePick(true, c.typed);
        EXPECT_EQ(view.normalList.empty() ? std::string() : view.normalList[0], c.sent) << c.typed;
        EXPECT_EQ(notes.empty() ? std::string() : notes[0], c.notice) << c.typed;
    }

    view.normalList.clear();
    cmdrules::SetNickname(true, "bad name");
    EXPECT_TRUE(view.normalList.empty());
    EXPECT_EQ(notes.back(), "不正确的新外号"_gbk);
    cmdrules::SetNickname(true, "Hero");
    ASSERT_EQ(view.normalList.size(), 1u);
    EXPECT_EQ(view.normalList[0], std::string(1, char(19)) + "Hero");

    Made<Tzor_CommandForm> panel;
    notes.clear();
    cmdrules::SystemCommandRule(*panel, 8000);
    EXPECT_EQ(notes.back(), "你不属于任何门派"_gbk);
    players->GetPlayer(own)->sectId = 7;
    sects->SetFaction(500, 7, "sect");
    cmdrules::SystemCommandRule(*panel, 8000);
    EXPECT_EQ(notes.back(), "掌门人不能叛派"_gbk);
    notices::Unsubscribe(&sink);
}

}  // namespace

#include "battle/kesh_fight.h"
#include "hud/vosk_grouppicform.h"
#include "media/zor_db_cachepic.h"
#include "support/font_writer.h"
#include "support/ui_art.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

TEST(TeamPortraits, SlotsBarsAndTheEmptyFace) {
    uitest::RecordingPainter painter;
    fixtures::TempDataRoot root;
    fixtures::WriteUiArchives(root.path());
    Made<Tzor_CachePicDB> pictures("pic\\menu.mrg");
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    Made<Tzor_GroupManager> groups;
    Made<Tzor_SceneCtrl> scene;
    men->ownId = 11;
    for (int32_t id : {10, 11, 12}) {
        players->AddPlayer(id);
        men->AddMan(id);
    }
    men->FindMan(10)->SetFace(3);
    men->FindMan(12)->SetFace(0x85);
    groups->groups.resize(1);
    groups->groups[0].leaderId = 10;
    groups->groups[0].members = {10, 11, 12};
    // The portraits drawn, opaque: (picture, x, y).
    auto drawn = [&] {
        std::vector<std::tuple<int32_t, int32_t, int32_t>> out;
        for (const auto& p : painter.pics)
            if (!p.keyed) out.push_back({p.pic, p.x, p.y});
        return out;
    };
    const int32_t face3 = pictures->GetFramePic(0, 2, 3), face85 = pictures->GetFramePic(1, 2, 0x85 - 127);
    ASSERT_GE(face3, 0);
    ASSERT_GE(face85, 0);
    Made<TVosk_GroupPicForm> strip;
    strip->Update(*manager);
    // The member with face 0 leaves its slot empty; the next one keeps its own slot.
    EXPECT_EQ(drawn(), (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{face3, 2, 2}, {face85, 78, 2}}));
    EXPECT_TRUE(painter.fills.empty());  // no bars outside battle
    // A leader whose face is still 0 and a face past the sixteen frames of its set draw no portrait and
    // stop nothing.
    men->FindMan(10)->SetFace(0);
    men->FindMan(12)->SetFace(0xA0);
    painter.Clear();
    EXPECT_NO_THROW(strip->Update(*manager));
    EXPECT_TRUE(drawn().empty());
    men->FindMan(10)->SetFace(3);
    men->FindMan(12)->SetFace(0x85);

    ScopedBattleDoor battleDoor;
    Made<TKesh_Fight> battle;
    battle->merged.resize(2);
    battle->merged[0].inUse = 1;
    battle->merged[0].id = 11;
    battle->merged[0].life = 50;
    battle->merged[0].maxLife = 100;
    battle->merged[1].inUse = 1;
    battle->merged[1].id = 12;
    battle->merged[1].life = 2'000'000'000;
    battle->merged[1].maxLife = 2'000'000'000;
    EXPECT_EQ(TVosk_GroupPicForm::HealthBarLength(11), 17);
    EXPECT_EQ(TVosk_GroupPicForm::BarColour(17), 0xFFE0);
    EXPECT_EQ(TVosk_GroupPicForm::HealthBarLength(12), 35);  // no overflow on large values
    EXPECT_EQ(TVosk_GroupPicForm::HealthBarLength(10), 0);
    scene->sceneKind = 2;
    strip->Update(*manager);
    ASSERT_EQ(painter.fills.size(), 2u);
    EXPECT_EQ(painter.fills[0].first, (UiRect{40, 40, 57, 44}));

    // Leaving the group removes the strip.
    groups->groups.clear();
    painter.Clear();
    strip->Update(*manager);
    EXPECT_TRUE(drawn().empty());
    TVosk_GroupPicForm::Hooks() = GroupPicHooks{};
}

// The system menu takes the pointer only where it draws: a see-through point of its ground, or every
// point of it while its ground picture is missing, leaves the click to the map below; its entries and
// the drawn ground hold it.
TEST_F(OptionsWindow, TheSystemMenuTakesThePointerOnlyWhereItDraws) {
    const auto under = [this](Tzor_SysForm& menu, int32_t x, int32_t y) {
        manager->SetPointer(x, y);
        manager->SetUnderPointer(nullptr);
        menu.Update(*manager);
        return manager->UnderPointer();
    };
    {
        painter.missing.insert("sys001");
        Made<Tzor_SysForm> menu;
        menu->visible = true;
        EXPECT_EQ(under(*menu, 150 + 20, 30 + 20), nullptr);  // the ground is not drawn
        EXPECT_NE(under(*menu, 150 + 100 + 5, 30 + 103 + 5), nullptr);  // the first entry is
        EXPECT_NE(under(*menu, 150 + 100 + 5, 30 + 103 + 5), &*menu);
    }
    painter.missing.clear();
    painter.Punch("sys001", 20, 20);
    Made<Tzor_SysForm> menu;
    menu->visible = true;
    EXPECT_EQ(under(*menu, 150 + 21, 30 + 20), &*menu);
    EXPECT_EQ(under(*menu, 150 + 20, 30 + 20), nullptr);  // a see-through point of the ground
}

}  // namespace
