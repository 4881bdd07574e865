// The pet shark window, its attribute point window, the shark race room and table, the guardian god
// windows and the type-172 shark messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "account/zor_dialogs.h"
#include "pets/pets_slice.h"
#include "player/pet_services.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/global.h"
#include "features/boardgames/bolk_selectform.h"
#include "features/events/stage_events.h"
#include "games/minigames/bolk_sharkrace.h"
#include "games/minigames/minigame_host.h"
#include "features/tablegames/bolk_scroll.h"
#include "features/tablegames/bolk_unit.h"
#include "handlers/routing.h"
#include "pets/handlers/shark_messages.h"
#include "minigames/host_services_double.h"
#include "net/msgsender.h"
#include "pets/windows/bolk_sharkmenu.h"
#include "pets/windows/bolk_sharkpoint.h"
#include "pets/windows/bolk_sharkracemenu.h"
#include "pets/windows/bolk_sharkrecord.h"
#include "pets/windows/bolk_smallmenu.h"
#include "pets/windows/rald_godangel.h"
#include "player/guardians.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/games_services.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using bytes::Of;

// Notes the ids of the games asked for instead of running them, so a test can check both which
// game was started and that none was.
struct StartedGames : NoGamesServices {
    std::vector<int32_t> started;
    void StartMiniGame(int32_t id) override { started.push_back(id); }
};

// The members are built in the order they stand and destroyed in reverse. The link therefore comes
// before the commute object that takes its factory, and the view that reads the outgoing queue
// comes after it. Moving them about would hand out references to objects not yet built.
struct Shark : ::testing::Test {
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_SceneCtrl> scene;
    Made<StageEvents> events;
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_MessageForm> box;
    Made<Tzor_OKCancelForm> question;
    Made<Tzor_TextInputForm> input;
    Made<TBolk_SelectForm> choices;
    Tzor_CommuteTestView view{*commute};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    StartedGames games;

    Shark() {
        // The slot keeps a pointer to a member of this fixture, which is why the destructor has to
        // take it out again.
        GamesServicesSlot().Install(&games);
        role->id = 7;
        men->ownId = 7;
        men->AddMan(7);
        // The shark record is global and outlives a test, so it is wiped here before the known
        // values go in: id 1, satiety 50 and 50 in each of the four attributes that later tests
        // count from.
        SharkRecord& s = TheSharkRecord();
        s = {};
        s.SetName("Finn");
        s.raw[SharkRecord::IdAt] = 1;
        s.SetByte(SharkRecord::SatietyAt, 50);
        for (size_t at : {SharkRecord::StrengthAt, SharkRecord::SpeedAt, SharkRecord::StaminaAt, SharkRecord::BurstAt})
            s.SetByte(at, 50);
        TheGuardians() = {};
    }
    // The body of a destructor runs before the members go, so the windows are destroyed while the
    // manager, role and sender they work with still exist. Afterwards the global records are
    // cleared and the games slot is emptied.
    ~Shark() override {
        destroy<TBolk_SharkPoint>();
        destroy<TBolk_SharkMenu>();
        destroy<TBolk_SharkRaceMenu>();
        destroy<TRald_God_Angel_Point>();
        destroy<TRald_God_Angel>();
        TheSharkRecord() = {};
        TheGuardians() = {};
        GamesServicesSlot().Install(nullptr);
    }
    std::vector<std::string> Sent() { return view.TakeOutgoing(); }
    // Writes straight into page 3 of the bag, the page the shark window lists its items from. The
    // value serves the tests as a label that tells otherwise equal items apart.
    void PutShark(int32_t slot, uint16_t item, uint16_t value = 1, uint8_t uses = 0) {
        InventorySlot& s = role->Slot(3, slot);
        s.item = item, s.value = value, s.uses = uses, s.present = 1;
    }
    // The window is adopted as the one instance that find and destroy reach, and joined to the
    // manager so that pointer events get to it. A test that wants a second window destroys the
    // first before calling this again.
    TBolk_SharkMenu& Menu() {
        auto* m = new TBolk_SharkMenu;
        adopt<TBolk_SharkMenu>(m);
        manager->AddForm(m);
        m->Show();
        return *m;
    }
    void Answer(int32_t n) {
        // Copied before the call, because the callback may ask the next question and put a new
        // callback into the form while it still runs. The limit question of the race room does so
        // when it repeats itself.
        auto cb = input->numberCallback;
        ASSERT_TRUE(cb);
        cb(true, n);
    }
};

// Puts the lead byte 0x9F in front of the shark requests, so the numbers in a test begin with the
// request's own number: Cmd({26}) is the two bytes 0x9F, 26.
std::string Cmd(std::initializer_list<int> b) { return std::string(1, char(0x9F)) + Of(b); }

// ---- the shark window ----

TEST_F(Shark, TrainingAndGamesNeedSatietyTenAndTheirOwnDailyCounter) {
    struct Case {
        uint8_t satiety, trained, played;
        bool train;  // else play
        const char* notice;
        int32_t game;
    };
    // Satiety 9 stops both activities and 10 lets both through. The fifth row has the training
    // counter at its limit of 10 and still expects the game to start, which shows that the two
    // counters are not mixed up.
    const Case cases[] = {
        {9, 0, 0, true, "鲨鱼肚子饿了，无法进行！", 0},
        {9, 0, 0, false, "鲨鱼肚子饿了，无法进行！", 0},
        {10, 0, 0, true, nullptr, 57},
        {10, 10, 0, true, "鲨鱼今天已经很累了，不适宜再训练！", 0},
        {10, 10, 0, false, nullptr, 58},
        {10, 0, 10, false, "鲨鱼今天已经很累了，不适宜再玩游戏！", 0},
    };
    TBolk_SharkMenu& menu = Menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.satiety) + " " + std::to_string(c.trained) + " " + std::to_string(c.played));
        TheSharkRecord().SetByte(SharkRecord::SatietyAt, c.satiety);
        TheSharkRecord().SetByte(SharkRecord::TrainedTodayAt, c.trained);
        TheSharkRecord().SetByte(SharkRecord::PlayedTodayAt, c.played);
        notes.texts.clear();
        games.started.clear();
        // A started game hides the window, so it has to be shown again before the next case can
        // check its visibility.
        menu.Show();
        c.train ? menu.TrainClick() : menu.GameClick();
        if (c.notice) {
            EXPECT_EQ(notes.texts, std::vector<std::string>{c.notice});
            EXPECT_TRUE(games.started.empty());
            EXPECT_TRUE(Sent().empty());
            EXPECT_TRUE(menu.visible);
        } else {
            EXPECT_EQ(games.started, std::vector<int32_t>{c.game});
            // Training is announced with 9 and the game with 13. Reading the queue also empties
            // it, so nothing is carried into the next case.
            EXPECT_EQ(Sent(), std::vector<std::string>{Cmd({c.train ? 9 : 13})});
            EXPECT_FALSE(menu.visible);
        }
    }
}

TEST_F(Shark, ThirteenItemsScrollToRowThreeAndAClickUsesTheRecordItsCellShows) {
    // The items fill slots 20 to 32 with values 100 to 112, so a value seen in a cell or a packet
    // names its record: 104 is record 4 in slot 24.
    for (int32_t i = 0; i < 13; ++i) PutShark(20 + i, 54101, static_cast<uint16_t>(100 + i), 1);
    TBolk_SharkMenu& menu = Menu();
    EXPECT_EQ(menu.count, 13);
    // One scroll step passes four records: the first cell shows 100, 104, 108 and 112 at positions
    // 0 to 3. Thirteen records make four rows, so the last position is 3.
    EXPECT_EQ(menu.ScrollMax(), 3);
    menu.ScrollTo(1);
    // Cell 1 now shows record 4 (the fifth item): that one is used, not the one after it.
    EXPECT_EQ(menu.cells[0]->Value, 104);
    // Cells are counted from 1 in the click and from 0 in the array, so click 1 belongs to
    // cells[0]. The request carries the item number 54101 as 0x55, 0xD3 with the low byte first,
    // then the value 104 as two bytes, then the uses.
    menu.ItemCellClick(1);
    EXPECT_EQ(Sent(), std::vector<std::string>{Cmd({28, 0x55, 0xD3, 104, 0, 1})});
    EXPECT_EQ(role->Slot(3, 24).state, 23);
    EXPECT_EQ(menu.cells[0]->TooltipMode, 23);
    // While its answer is awaited no other item is used; the last row holds record 12 only.
    menu.ScrollTo(3);
    // At position 3 this cell holds record 12, a different item from the one marked, so the
    // silence comes from the pending answer and not from the clicked slot's own mark.
    menu.ItemCellClick(1);
    EXPECT_TRUE(Sent().empty());
    menu.ScrollTo(1);

    // A refusal clears the mark; an acceptance takes the slot out of the bag.
    HandleSharkMessage(Of({38, 1}));
    EXPECT_EQ(notes.texts.back(), "目前鲨鱼还不饿");
    EXPECT_EQ(role->Slot(3, 24).state, 0);
    menu.ItemCellClick(1);
    EXPECT_EQ(Sent().size(), 1u);
    // The answer names no slot. The window has to remember which one it marked, and it removes
    // slot 24 even though the list was scrolled away and back in between.
    HandleSharkMessage(Of({38, 0}));
    EXPECT_EQ(role->Slot(3, 24).item, 0);
    EXPECT_EQ(menu.count, 12);
    menu.ScrollTo(2);
    // At position 2 the sixth cell stands for record 2 * 4 + 5 = 13, while 12 records are left
    // with indices up to 11. The click must find nothing instead of reading past the list.
    menu.ItemCellClick(6);  // the row below the last record
    EXPECT_TRUE(Sent().empty());

    // The old window goes first, since Menu builds and adopts a new one. With no shark items on
    // the page the scroll range must come out as 0 and not go negative.
    destroy<TBolk_SharkMenu>();
    role->Page(3) = {};
    EXPECT_EQ(Menu().ScrollMax(), 0);
}

TEST_F(Shark, TheDraggedThumbPicksTheRowsShownAndTheArrowsMoveItBack) {
    for (int32_t i = 0; i < 13; ++i) PutShark(20 + i, 54101, static_cast<uint16_t>(100 + i), 1);
    painter.SetSize("Scr003", 24, 20);
    painter.SetSize("BolkB017U", 20, 18);
    TBolk_SharkMenu& menu = Menu();
    const Tzor_ScrollButton& thumb = *menu.scroll->Thumb;
    EXPECT_EQ(thumb.top, 240);
    // Plays one frame with the pointer at a given place: the hover state is brought up to date and
    // the forms are drawn before any press follows.
    auto frame = [&](int32_t x, int32_t y) {
        manager->SetPointer(x, y);
        manager->FireEnterLeave();
        manager->DrawAll();
    };
    // Presses and moves but leaves the button down, so a test can look at the thumb during the
    // drag and again after its own MouseUp. Both heights are measured from the top of the window.
    auto drag = [&](int32_t fromY, int32_t toY) {
        const int32_t x = menu.left + 248 + 10;
        frame(x, menu.top + fromY);
        manager->MouseDown(0, LeftButton, x, menu.top + fromY);
        manager->MouseMove(LeftButton, x, menu.top + toY);
    };

    // 68 pixels of travel for four rows: 40 down stands for the third row, and the cells follow at once.
    drag(250, 290);
    // Pressed at 250 and moved to 290, the thumb follows by the same 40 pixels, from 240 to 280.
    // Scaling 40 of 68 pixels to the last position 3 gives 1.76, and position 2 is expected, so
    // simply cutting off the fraction would fail here.
    EXPECT_EQ(thumb.top, 280);
    EXPECT_EQ(menu.ScrollPosition(), 2);
    EXPECT_EQ(menu.cells[0]->Value, 108);
    // Let go, the thumb settles where that row stands.
    manager->MouseUp(0, LeftButton, menu.left + 258, menu.top + 290);
    // Integer arithmetic from left to right: 68 * 2 / 3 is 45, so the thumb moves from the 280
    // where it was dropped to 285, while the rows shown stay the same.
    EXPECT_EQ(thumb.top, 240 + 68 * 2 / 3);
    EXPECT_EQ(menu.cells[0]->Value, 108);

    // Dragged past the end it stops at 308 on the last row, which holds one record.
    drag(thumb.top + 10, 500);
    manager->MouseUp(0, LeftButton, menu.left + 258, 500);
    EXPECT_EQ(thumb.top, 308);
    EXPECT_EQ(menu.cells[0]->Value, 112);
    EXPECT_FALSE(menu.cells[1]->visible);

    // The up arrow steps one row back and the thumb goes with it.
    const int32_t upX = menu.left + 252 + 5, upY = menu.top + 217 + 5;
    frame(upX, upY);
    manager->MouseDown(0, LeftButton, upX, upY);
    manager->MouseUp(0, LeftButton, upX, upY);
    EXPECT_EQ(menu.ScrollPosition(), 2);
    EXPECT_EQ(thumb.top, 240 + 68 * 2 / 3);
    EXPECT_EQ(menu.cells[0]->Value, 108);
    // At position 2 the fifth cell shows record 2 * 4 + 4 = 12, the last one. The cells hidden on
    // the last row have to come back when the list is scrolled up.
    EXPECT_TRUE(menu.cells[4]->visible);
}

TEST_F(Shark, TheTenthMoveStonePillIsAllowedAndAnEleventhRefusedBeforeAnyWindow) {
    PutShark(0, 54106, 5, 2);
    // The limit is checked on the click itself. With 10 pills eaten no point window opens and the
    // slot's state stays 0, so the refused pill is not left marked as in use.
    TheSharkRecord().SetByte(SharkRecord::PillsAt, 10);
    TBolk_SharkMenu& menu = Menu();
    menu.ItemCellClick(1);
    EXPECT_EQ(notes.texts.back(), "你的鲨鱼已经吃过10颗鲨鱼乾坤丹...");
    EXPECT_EQ(find<TBolk_SharkPoint>(), nullptr);
    EXPECT_EQ(role->Slot(3, 0).state, 0);

    TheSharkRecord().SetByte(SharkRecord::PillsAt, 9);
    menu.ItemCellClick(1);
    ASSERT_NE(find<TBolk_SharkPoint>(), nullptr);
    EXPECT_EQ(find<TBolk_SharkPoint>()->mode, 1);
    // The mark is set as soon as the point window opens, before anything is sent, and closing that
    // window without OK has to undo it. Otherwise the pill would stay blocked.
    EXPECT_EQ(role->Slot(3, 0).state, 23);
    // Cancelling the point window frees the pill again.
    find<TBolk_SharkPoint>()->Close();
    EXPECT_EQ(role->Slot(3, 0).state, 0);
    // An accepted pill counts at once.
    menu.ItemCellClick(1);
    TBolk_SharkPoint& points = *find<TBolk_SharkPoint>();
    points.DecreaseClick(0);
    points.IncreaseClick(1);
    points.OkClick();
    // The request repeats the pill's slot contents, item 54106 as 0x5A, 0xD3, value 5 and 2 uses,
    // followed by the four attributes after the move: 50 - 1 = 49 for the first and 50 + 1 = 51
    // for the second.
    EXPECT_EQ(Sent(), std::vector<std::string>{Cmd({29, 0x5A, 0xD3, 5, 0, 2, 49, 51, 50, 50})});
    HandleSharkMessage(Of({38, 0}));
    // The count rises from 9 to 10 with the acceptance, without a new shark record arriving, so
    // the next pill would meet the limit at once.
    EXPECT_EQ(TheSharkRecord().Byte(SharkRecord::PillsAt), 10);
}

// ---- the point window ----

TEST_F(Shark, TheResetPillsBandFollowsTheBaseValue) {
    struct Case {
        uint8_t base, start;
        bool raise;
        uint8_t expected;
        const char* notice;
    };
    // Base 50 allows 40 to 61, base 30 goes up to 43 and base 25 up to 36. The room upwards is
    // thus 11, 13 and 11 points, not one fixed margin. Downwards, base 30 stops at 20 with the
    // notice for the attribute's floor instead of the one for the band.
    const Case cases[] = {
        {50, 60, true, 61, nullptr}, {50, 61, true, 61, "已达调整限制"},
        {50, 41, false, 40, nullptr}, {50, 40, false, 40, "已达调整限制"},
        {30, 42, true, 43, nullptr}, {30, 43, true, 43, "已达调整限制"},
        {30, 20, false, 20, "已达属性下限"}, {25, 35, true, 36, nullptr},
        {25, 36, true, 36, "已达调整限制"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + (c.raise ? " +" : " -") + std::to_string(c.start));
        TheSharkRecord().SetByte(SharkRecord::StrengthAt, c.base);
        TBolk_SharkPoint& w = FormInstance<TBolk_SharkPoint>();
        w.Open(2, 0, Of({0x56, 0xD3, 1, 0, 0}));
        // Written after Open, which starts the window off from the shark's record. The value is
        // put next to the edge of the band, and five free points make sure a refused raise is due
        // to the band and not to a lack of points.
        w.current[0] = c.start;
        w.freePoints = 5;
        notes.texts.clear();
        c.raise ? w.IncreaseClick(0) : w.DecreaseClick(0);
        EXPECT_EQ(w.current[0], c.expected);
        EXPECT_EQ(notes.texts, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    }
}

TEST_F(Shark, APillMovesOnePointAndFreePointsComeBackOnlyFromThisOpening) {
    TBolk_SharkPoint& w = FormInstance<TBolk_SharkPoint>();
    w.Open(1, 1, Of({0x6A, 0xD3, 1, 0, 0}));
    // The single point travels like this: attribute 2 drops to 49 and frees one, attribute 0 takes
    // it and reaches 51, then gives it back. At no time may a second attribute be lowered, even
    // when the free points are down to 0 again.
    w.DecreaseClick(2);
    EXPECT_EQ(w.freePoints, 1);
    w.DecreaseClick(3);  // the limit is reached
    EXPECT_EQ(w.current[3], 50);
    w.IncreaseClick(0);
    w.DecreaseClick(1);  // neither raised nor within the limit any more
    EXPECT_EQ(w.current[1], 50);
    w.DecreaseClick(0);  // the raised one can go back
    EXPECT_EQ(w.current[0], 50);
    EXPECT_EQ(w.freePoints, 1);
    // One point is still free after the steps above, so OK is refused and the window stays open
    // for the player to place it.
    w.OkClick();
    EXPECT_EQ(notes.texts.back(), "尚有点数未分配！");
    EXPECT_TRUE(w.visible);

    // Mode 0: three points up and down again send nothing.
    TheSharkRecord().SetByte(SharkRecord::PointsAt, 3);
    // Three free points allow three raises, so the fourth press leaves 53. The fourth press on
    // minus stops at the 50 the window opened with, because in this mode a point can be taken back
    // just as often as it was placed here.
    w.Open(0, 0, {});
    for (int i = 0; i < 3; ++i) w.IncreaseClick(0);
    w.IncreaseClick(0);
    EXPECT_EQ(w.current[0], 53);
    for (int i = 0; i < 4; ++i) w.DecreaseClick(0);
    EXPECT_EQ(w.current[0], 50);
    // All values equal those of the opening, so OK has nothing to tell the server.
    w.OkClick();
    EXPECT_TRUE(Sent().empty());
    w.Open(0, 0, {});
    w.IncreaseClick(3);
    w.OkClick();
    // Request 18 carries the four attributes in full, not the differences, and then the points
    // left over: 3 - 1 = 2.
    EXPECT_EQ(Sent(), std::vector<std::string>{Cmd({18, 50, 50, 50, 51, 2})});

    // At 20 nothing goes lower, not even a point placed here.
    TheSharkRecord().SetByte(SharkRecord::SpeedAt, 20);
    w.Open(0, 0, {});
    w.DecreaseClick(1);
    EXPECT_EQ(w.current[1], 20);
    EXPECT_EQ(notes.texts.back(), "已达属性下限");
}

TEST_F(Shark, ThePointButtonsCountEveryPressEvenWithinThePressedLook) {
    TheSharkRecord().SetByte(SharkRecord::PointsAt, 3);
    TBolk_SharkPoint& w = FormInstance<TBolk_SharkPoint>();
    w.Open(0, 0, {});
    // Four quick presses within one frame tick on strength's plus: three points, then no more to place.
    const int32_t plusX = w.left + 116 + 7, plusY = w.top + 65 + 7;
    // Each press goes through the manager as a real one would, with no time passing in between. A
    // button that ignored presses while it still looks pressed would count one instead of three.
    for (int i = 0; i < 4; ++i) {
        manager->SetPointer(plusX, plusY);
        manager->FireEnterLeave();
        manager->DrawAll();
        manager->MouseDown(0, 0, plusX, plusY);
        manager->MouseUp(0, 0, plusX, plusY);
    }
    EXPECT_EQ(w.current[0], 53);
    EXPECT_EQ(w.freePoints, 0);
    // And two quick presses on its minus take two back.
    const int32_t minusX = w.left + 136 + 7;
    // No MouseUp is sent in this loop and both steps are still expected, so the step has to come
    // from the press itself. 53 goes down to 51 and the free points return to 2, as the request
    // below shows.
    for (int i = 0; i < 2; ++i) {
        manager->SetPointer(minusX, plusY);
        manager->FireEnterLeave();
        manager->DrawAll();
        manager->MouseDown(0, 0, minusX, plusY);
    }
    EXPECT_EQ(w.current[0], 51);
    w.OkClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{Cmd({18, 51, 50, 50, 50, 2})});
}

// ---- the race room ----

struct SharkRace : Shark {
    TBolk_SharkRaceMenu& Room() { return FormInstance<TBolk_SharkRaceMenu>(); }
    // Builds the 14 bytes of one room. The order on the wire differs from that of the parameters:
    // running comes third, right after the two-byte room number, though it is the last argument
    // here.
    static std::string RoomBytes(uint16_t room, int32_t owner, uint8_t players, uint8_t limit, uint8_t kind = 1,
                                 int32_t stake = 1000, uint8_t running = 0) {
        std::string r;
        bytes::PutU16(r, room);
        bytes::PutU8(r, running);
        bytes::PutI32(r, owner);
        bytes::PutU8(r, players);
        bytes::PutU8(r, limit);
        bytes::PutU8(r, kind);
        bytes::PutI32(r, stake);
        return r;
    }
    static std::string List(std::initializer_list<std::string> rooms) {
        std::string l(1, char(23));
        bytes::PutU16(l, static_cast<uint16_t>(rooms.size()));
        for (const auto& r : rooms) l += r;
        return l;
    }
    // The first member is taken as the table's owner, so the list must not be empty. Each member
    // fills 26 bytes: id 4, name length 1, name 16, two numbers of 2 bytes and the ready flag. The
    // message has room for five members and the rest is filled with zeros; more than five would
    // make 5 - n wrap around.
    static std::string TableBytes(uint16_t room, uint8_t limit, std::initializer_list<std::pair<int32_t, uint8_t>> members) {
        std::string t = std::string(1, char(29)) + RoomBytes(room, members.begin()->first, static_cast<uint8_t>(members.size()), limit);
        size_t n = 0;
        for (const auto& [id, ready] : members) {
            std::string m;
            bytes::PutI32(m, id);
            m += std::string(1, char(3)) + "Fin" + std::string(13, '\0');
            bytes::PutU16(m, 2);
            bytes::PutU16(m, 1);
            bytes::PutU8(m, ready);
            t += m;
            ++n;
        }
        t += std::string((5 - n) * 26, '\0');
        return t;
    }
    // Picks a room as the pointer would: the row under the pointer, a press to select it, then the
    // join button. Rows are counted from 1 and match the room numbers.
    void OpenRoom(int32_t row) {
        Room().hoveredRow = row;
        Room().MouseDown(0, 0, 0);
        Room().JoinClick();
    }
};

TEST_F(SharkRace, OpeningATableAsksLimitKindAndStakeThenSendsTheRequest) {
    // The purse holds exactly the 1000 staked below, so an equal amount must be accepted.
    role->SetAttribute(60, 1000);
    HandleSharkMessage(List({}));
    OpenRoom(3);
    // 1 lies just below the allowed range and 6 just above it. Both times the same question has to
    // come back with a working callback, or the next Answer would fail.
    Answer(1);
    EXPECT_EQ(input->prompt, "请输入人数上限(2~5人)"_gbk);
    Answer(6);
    EXPECT_EQ(input->prompt, "请输入人数上限(2~5人)"_gbk);
    Answer(2);
    ASSERT_TRUE(choices->Shown);
    choices->Selected = 1;
    choices->Choose();
    Answer(1000);
    // The answers end up in the order they were asked: 0x15, room 3 as two bytes, limit 2, kind 1
    // and the stake 1000 as 0xE8, 0x03, 0x00, 0x00.
    EXPECT_EQ(Sent(), std::vector<std::string>{Of({0x9F, 0x15, 0x03, 0x00, 0x02, 0x01, 0xE8, 0x03, 0x00, 0x00})});
}

TEST_F(SharkRace, StakesAreCheckedAgainstTheCeilingAndTheOwnPurse) {
    struct Case {
        uint8_t kind;
        int32_t stake;
        bool sent;
        const char* notice;
    };
    // The purse of 7,000,000 and the 7000 coins lie above the ceilings, so 6,000,001 and 6001 are
    // refused for the ceiling alone. The last case turns this round: 6000 is within the ceiling
    // but there are just 5999 coins.
    const Case cases[] = {
        {1, 6'000'000, true, nullptr}, {1, 6'000'001, false, "金钱不足！"}, {1, 5'000, true, nullptr},
        {2, 6000, true, nullptr},      {2, 6001, false, "你没这么多娱乐币喔!"}, {2, 6000, false, nullptr},
    };
    HandleSharkMessage(List({}));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        role->SetAttribute(60, 7'000'000);
        role->entertainmentCoins = i == 5 ? 5999 : 7000;
        notes.texts.clear();
        // Room and limit are set directly to skip the first two questions and begin with the
        // stake.
        Room().newRoom = 1;
        Room().newLimit = 2;
        Room().StakeKindChosen(true, c.kind);
        Answer(c.stake);
        EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u);
        // A null notice means the texts are not compared, which covers accepted stakes and the
        // last refusal, where no request may go out but the notice is left open.
        if (c.notice) {
            EXPECT_EQ(notes.texts, std::vector<std::string>{c.notice});
        }
        // A refused stake may leave the question open, so it is cancelled before the next case
        // asks its own.
        input->Cancel();
    }
}

TEST_F(SharkRace, RoomsOutsideTheTableAndFullOrRunningTablesCannotBeJoined) {
    role->SetAttribute(60, 500);
    // Room 1 is full with 2 of 2, room 2 is running, and room 5 wants 600 from a purse of 500.
    // Room 3 stakes 0 of the other kind and is the one that can be joined.
    HandleSharkMessage(List({RoomBytes(1, 9, 2, 2), RoomBytes(2, 9, 1, 3, 1, 100, 1), RoomBytes(7, 9, 1, 2),
                             RoomBytes(4, 9, 1, 9), RoomBytes(5, 9, 1, 2, 1, 600), RoomBytes(3, 9, 1, 2, 2, 0)}));
    EXPECT_EQ(Room().roomCount, 4);  // room 7 and a limit of 9 have no place
    OpenRoom(1);                     // full: silently nothing
    // A full table must not even be selected. If it were armed, the join button would act on it.
    EXPECT_FALSE(Room().armed);
    OpenRoom(2);
    EXPECT_EQ(notes.texts.back(), "比赛尚在进行中，无法加入...");
    OpenRoom(5);
    EXPECT_EQ(notes.texts.back(), "青岚币筹码不足，无法加入游戏");
    OpenRoom(3);
    EXPECT_EQ(Sent(), std::vector<std::string>{Cmd({25, 3, 0})});
    // An update without owner removes the room and its name.
    HandleSharkMessage(std::string(1, char(25)) + RoomBytes(3, 0, 0, 2, 0, 0));
    EXPECT_EQ(Room().FindRoom(3), -1);
    // The line of the removed room goes back to its placeholder texts, so the old owner's name
    // does not stay on screen.
    EXPECT_EQ(Room().cells[3][1].text, "无"_gbk);
    EXPECT_EQ(Room().cells[3][3].text, "/");
}

TEST_F(SharkRace, TheTableStartsWhenAllAreReadyAndLeavingSendsOnlyWhenThePlayerLeaves) {
    players->GetPlayer(players->AddPlayer(7))->name = "Me";
    players->GetPlayer(players->AddPlayer(8))->name = "You";
    HandleSharkMessage(List({}));
    // The own id 7 comes first and so owns the table. The names shown are those of the player
    // manager, "Me" and "You", not the "Fin" inside the member records.
    HandleSharkMessage(TableBytes(3, 2, {{7, 1}, {8, 0}}));
    TBolk_SmallMenu& table = *Room().table;
    EXPECT_TRUE(table.visible);
    EXPECT_FALSE(Room().visible);
    EXPECT_EQ(table.rows[0][0].text, "Me(桌长)"_gbk);
    EXPECT_EQ(table.rowsShown, 2);
    EXPECT_EQ(scene->raceStake, 1000);
    table.ActionClick();
    // Player 8 is not ready yet, so the owner's button does nothing. The same button sends the
    // start request 24 as soon as the second message reports everyone ready.
    EXPECT_TRUE(Sent().empty());
    HandleSharkMessage(TableBytes(3, 2, {{7, 1}, {8, 1}}));
    table.ActionClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{Cmd({24, 3, 0})});
    table.Close();
    // The owner leaves with 22 and the room number, and the room list comes back into view. An
    // ordinary member's leave request, further down, carries no room.
    EXPECT_EQ(Sent(), std::vector<std::string>{Cmd({22, 3, 0})});
    EXPECT_TRUE(Room().visible);

    // A member marks himself ready and leaves with [26]; after the server closed it nothing is sent.
    HandleSharkMessage(TableBytes(3, 2, {{8, 1}, {7, 0}}));
    table.ActionClick();
    // With player 8 as owner the same button has another meaning: it sends 23 with the room and 1
    // for ready instead of the start.
    EXPECT_EQ(Sent(), std::vector<std::string>{Cmd({23, 3, 0, 1})});
    table.Close();
    EXPECT_EQ(Sent(), std::vector<std::string>{Cmd({26})});
    HandleSharkMessage(TableBytes(3, 2, {{8, 1}, {7, 0}}));
    // Here the server closes the table, so closing it must not run the player's own leave request.
    // The server would be told of a departure it had ordered itself.
    HandleSharkMessage(Of({35, 3, 0}));
    EXPECT_FALSE(table.visible);
    EXPECT_TRUE(Sent().empty());
    // Received, 24 closes the room list; sent, 24 starts the race. The numbers of requests and
    // messages are separate sets.
    HandleSharkMessage(Of({24}));
    EXPECT_FALSE(Room().visible);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SharkRace, RaceMessagesStartTheRaceViewAndTheRoomWorksAgainAfterIt) {
    HostServicesDouble services;
    MiniGameHost host(services);
    // Replaces the recording double from the fixture with a host that really creates the race,
    // since the test needs the running race object.
    GamesServicesSlot().Install(&host);
    PetServicesSlot().Install(&ThePetsSlice());
    players->GetPlayer(players->AddPlayer(8))->name = "You";
    HandleSharkMessage(List({}));
    Sent();
    HandleSharkMessage(Of({32, 1, 2, 3}));  // no race yet: dropped
    ASSERT_EQ(RunningSharkRace(), nullptr);
    // Each entrant takes 14 bytes: a number, here id - 6, so 1 and 2, the id in four bytes, the
    // colour, and the speed as an eight-byte double with the low byte first.
    std::string setUp = Of({28, 1, 2, 3});
    for (int32_t id : {7, 8}) {
        setUp += Of({id - 6});
        bytes::PutI32(setUp, id);
        setUp += Of({2, 0, 0, 0, 0, 0, 0, 0x44, 0x40});  // blue, speed 40.0
    }
    HandleSharkMessage(setUp);
    TBolk_SharkRace* race = RunningSharkRace();
    ASSERT_NE(race, nullptr);
    EXPECT_FALSE(Room().visible);
    // Closing the room by its button sends 20, as the end of this test shows. When the race takes
    // over, the room has to vanish without that request.
    EXPECT_TRUE(Sent().empty());  // closed without its own leave request
    ASSERT_EQ(race->EntrantCount, 2);
    EXPECT_EQ(race->Entrants[1].name, "You");
    EXPECT_EQ(race->OwnIndex, 0);
    std::string positions = Of({32});
    for (int32_t id : {7, 8}) {
        bytes::PutI32(positions, id);
        positions += Of({0, 0, 0, 0, 0, 0, 0x44, 0x40, 1, 10, 0});
    }
    HandleSharkMessage(positions);
    // The first positions after the set-up take the race from its countdown to running.
    EXPECT_EQ(race->RaceState, TBolk_SharkRace::Racing);
    // A second start while it runs sets the same race up again; the room's own messages wait.
    HandleSharkMessage(setUp);
    // The object must stay the same, so pointers to it remain valid, while its state goes back to
    // the countdown.
    EXPECT_EQ(RunningSharkRace(), race);
    EXPECT_EQ(race->RaceState, TBolk_SharkRace::Countdown);
    // A room list that arrives during the race must not bring the room window up over it.
    HandleSharkMessage(List({}));
    EXPECT_FALSE(Room().visible);
    // After the race the room answers again: the id the scene ran last no longer counts as a race.
    host.EndMiniGame();
    EXPECT_EQ(RunningSharkRace(), nullptr);
    HandleSharkMessage(List({}));
    EXPECT_TRUE(Room().visible);
    // Walking out of the race room's scene closes it as its close button does; another way out of
    // the scene leaves it open.
    auto entry = [](uint16_t map) {
        std::string b;
        for (uint16_t v : {map, uint16_t(100), uint16_t(100)}) bytes::PutU16(b, v);
        return b + Of({0});
    };
    RouteMessage(8, entry(8208));
    // Drops whatever the scene entry itself sent, so the check at the end sees the room's request
    // alone.
    Sent();
    RouteMessage(8, entry(8207));
    EXPECT_TRUE(Room().visible);
    RouteMessage(8, entry(8208));
    EXPECT_TRUE(Sent().empty());
    RouteMessage(8, entry(8206));
    EXPECT_FALSE(Room().visible);
    EXPECT_EQ(Sent(), std::vector<std::string>{Cmd({20})});
    // The host and its services are locals and die at the end of this test, before the fixture's
    // destructor runs. That destructor still destroys windows, so both slots are emptied here. The
    // pet services slot is not cleared anywhere else in the fixture.
    PetServicesSlot().Install(nullptr);
    GamesServicesSlot().Install(nullptr);
}

// ---- the guardian windows ----

struct Guardian : Shark {
    // Guardians are counted from 1 and the records from 0, so guardian 2 is EventRecords[1]. The
    // record is wiped first, so bytes not listed are 0 and nothing is left from an earlier call.
    void SetGuardian(uint8_t index, std::initializer_list<int> record) {
        auto& raw = events->EventRecords[index - 1];
        raw.fill(0);
        size_t i = 0;
        for (int v : record) raw[i++] = static_cast<uint8_t>(v);
    }
    std::vector<std::string> Raw() { return view.TakeOutgoing(); }
};

TEST_F(Guardian, PietyOfferingsAndEffectCeilingDecideWhatTheButtonsDo) {
    // kind 3, level 4, effect points, experience, piety 79, free points 5, offerings 8
    SetGuardian(2, {3, 4, 60, 0, 0, 0, 0, 0, 50, 79, 10, 8});
    role->Slot(4, 0) = {37185, 1, 1, 1, 0, 0};
    ASSERT_TRUE(OpenGuardianForItem(37188));
    TRald_God_Angel& w = *find<TRald_God_Angel>();
    w.PossessClick();
    EXPECT_EQ(notes.texts.back(), "虔诚度不足，神力附体失败。");
    // Byte 9 is the piety. It is changed behind the open window, which has to read the record on
    // the click instead of keeping a copy: 79 is refused and 80 is enough.
    events->EventRecords[1][9] = 80;
    w.PossessClick();
    EXPECT_EQ(Raw(), std::vector<std::string>{Of({49, 145, 2})});

    ASSERT_TRUE(OpenGuardianForItem(37188));
    // Byte 11 counts the offerings. Raised from 8 to 9, it makes the window refuse another one
    // with a notice.
    events->EventRecords[1][11] = 9;
    find<TRald_God_Angel>()->FlowerClick();
    EXPECT_EQ(notes.texts.back(), "已超过供奉次数");

    // Effect 1 at 60: eight points reach 68, the ninth 69, the tenth is refused.
    find<TRald_God_Angel>()->PointsClick();
    TRald_God_Angel_Point& p = *find<TRald_God_Angel_Point>();
    // Ten quick presses on effect 1's plus within one frame tick: each one counts.
    Tzor_GrBasic* plus = nullptr;
    // The button has no name to reach it by, so it is looked up by its place in the window. If the
    // layout moves, the assertion below reports it instead of a null pointer being used.
    for (int32_t c = 0; c < p.ChildCount(); ++c)
        if (p.Child(c)->left == 198 && p.Child(c)->top == 98) plus = p.Child(c);
    ASSERT_NE(plus, nullptr);
    const UiRect at = plus->ScreenRect();
    for (int i = 0; i < 10; ++i) {
        manager->SetPointer(at.left + 5, at.top + 5);
        manager->FireEnterLeave();
        manager->DrawAll();
        manager->MouseDown(0, 0, at.left + 5, at.top + 5);
        manager->MouseUp(0, 0, at.left + 5, at.top + 5);
    }
    EXPECT_EQ(p.added[0], 9);
    EXPECT_EQ(notes.texts.back(), "已达投点上限..");
    // OK hides the point window and puts a question first. The request leaves once that question
    // is answered with OK, and it carries the guardian's number and the added points of all six
    // effects, not their totals.
    p.OkClick();
    EXPECT_FALSE(p.visible);
    question->OKClick();
    EXPECT_EQ(Raw(), std::vector<std::string>{Of({49, 147, 2, 9, 0, 0, 0, 0, 0})});
}

TEST_F(Guardian, KindsOutsideTheTablesCannotActAndEffectsShowTheirValues) {
    SetGuardian(1, {7, 1, 1, 1, 1, 1, 1, 1, 200, 100, 1, 0});
    EXPECT_FALSE(OpenGuardianForItem(37192));
    // An item cannot open a guardian of kind 7, so the window is brought up by setting the current
    // guardian directly. Even then its buttons and its drawing must cope with a kind that has no
    // table entry.
    TheGuardians().current = 1;
    TRald_God_Angel& w = FormInstance<TRald_God_Angel>();
    w.FollowClick();
    w.PossessClick();
    w.Draw();
    EXPECT_TRUE(Raw().empty());
    EXPECT_TRUE(notes.texts.empty());

    // The text brings its own unit: with 2 as first argument it is a plain number, with 3, 4 or 5
    // a percentage, and 0 as second argument gives "0%" instead of an empty text.
    EXPECT_EQ(GuardianEffectValue(3, 3), "1.2%");
    EXPECT_EQ(GuardianEffectValue(5, 1), "0.3%");
    EXPECT_EQ(GuardianEffectValue(4, 0), "0%");
    EXPECT_EQ(GuardianEffectValue(2, 5), "55");

    // OK with nothing added closes without a question or a request.
    SetGuardian(1, {1, 1, 0, 0, 0, 0, 0, 0, 150, 0, 3, 0});
    w.PointsClick();
    find<TRald_God_Angel_Point>()->OkClick();
    EXPECT_FALSE(question->visible);
    EXPECT_TRUE(Raw().empty());
}

// ---- the type-172 shark messages ----

TEST_F(Shark, TrainingMessagesNoticeTheRiseAndTheRecordClearsAndClosesTheWindow) {
    TBolk_SharkMenu& menu = Menu();
    std::string record(1, char(14));
    record += std::string(SharkRecord::Bytes, '\0');
    // Byte 0 is the message number, so every offset into the record is shifted by one.
    record[1 + SharkRecord::IdAt] = 5;
    record[1 + SharkRecord::TrainingAt] = 10;
    HandleSharkMessage(record);
    EXPECT_EQ(TheSharkRecord().Id(), 5);
    // The new training value is 12 in two bytes and the record held 10, so the notice tells the
    // difference of 2. It has to be worked out before the record is overwritten.
    HandleSharkMessage(Of({15, 12, 0, 3, 4}));
    EXPECT_EQ(notes.texts.back(), "训练度上升2");
    EXPECT_EQ(menu.texts[TBolk_SharkMenu::Training], "12");
    EXPECT_EQ(menu.texts[TBolk_SharkMenu::Points], "4");
    notes.texts.clear();
    // Training stays at 12, so there is no rise and no notice, although the message is taken like
    // the one before.
    HandleSharkMessage(Of({19, 12, 0, 1, 4}));
    EXPECT_TRUE(notes.texts.empty());
    HandleSharkMessage(Of({22, 60, 61, 62, 63, 9}));
    EXPECT_EQ(menu.texts[TBolk_SharkMenu::Burst], "63");
    HandleSharkMessage(Of({17}));
    EXPECT_EQ(TheSharkRecord().Id(), 0);
    EXPECT_FALSE(menu.visible);
    // A short record is not taken.
    HandleSharkMessage(Of({14, 1, 2, 3}));
    EXPECT_EQ(TheSharkRecord().Id(), 0);
}

}  // namespace
