// Battles between players in a real window: the player attacks a second player from the command panel
// (the attack command, a click on the player with Ctrl held, the warning answered OK) and the practice
// server starts their duel on both clients; and while a second player fights a third, the player watches
// their duel from the command panel's watch command. Checked from the pixels of the shown picture: the
// fighters stand where their cells are drawn, the own name over the own fighter, and the command strip
// only for a fighter.
#include "xvfb_road.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "../app/second_player.h"
#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "hud/zor_commandform.h"
#include "platform/surface.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_mapobject.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t BpPanelLeft = 150, BpPanelTop = 30;
int32_t BpCellX(int32_t column) { return BpPanelLeft + 85 + 40 * column + 18; }
int32_t BpCellY(int32_t row) { return BpPanelTop + 177 + 40 * row + 18; }
constexpr int32_t BpFightTab = 2, BpTabY = BpPanelTop + 153 + 10;
int32_t BpTabX(int32_t tab) { return BpPanelLeft + 33 + 50 * tab + 20; }
// On the fight tab: the attack (2000) is the first command of the first row, the watch (2007) its last.
constexpr int32_t BpAttackColumn = 0, BpWatchColumn = 7;
constexpr uint16_t BpYellow = 0xFFE0;

const Tzor_Man* BpMan(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}
TKesh_Fight* BpFight() { return find<TKesh_Fight>(); }
Tzor_SceneCtrl* BpScene() { return find<Tzor_SceneCtrl>(); }

const Human* BpFighter(int32_t id) {
    const TKesh_Fight* f = BpFight();
    if (!f) return nullptr;
    for (const Human& h : f->fighters)
        if (h.inUse && h.id == id) return &h;
    return nullptr;
}

// Pixels of a colour in a box of the picture the frame drew.
int32_t BpCount(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(y0, 0); y < std::min(y1, v.height); ++y)
        for (int32_t x = std::max(x0, 0); x < std::min(x1, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}
// Pixels of a box that are not the black the field leaves.
int32_t BpDrawn(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(y0, 0); y < std::min(y1, v.height); ++y)
        for (int32_t x = std::max(x0, 0); x < std::min(x1, v.width); ++x) n += v.Row(y)[x] != 0;
    return n;
}
// A fighter's body lies in the box under its point as the view shows it.
int32_t BpBodyDrawn(const Human& h) {
    const TKesh_Fight& f = the<TKesh_Fight>();
    const int32_t x = h.screenX + f.viewX, y = h.screenY + f.viewY;
    return BpDrawn(x + 100, y + 40, x + 160, y + 115);
}

// A key held down or let go, as a keyboard delivers the two edges of a held Ctrl.
void BpKeyEdge(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = SDL_GetModState();
    PushSdlEvent(e);
}

// A battle request (48) of a scripted player against `target`: the attack of the command panel.
std::string BpAttack(int32_t target) {
    std::string m(1, char(48));
    bytes::PutI32(m, target);
    m += bytes::Of({1, 1, 1, 0, 0, 1});
    bytes::PutU32(m, 0);
    bytes::PutU32(m, 0);
    bytes::PutU16(m, 0);
    bytes::PutU16(m, 0);
    bytes::PutU32(m, 0);
    m.push_back(0);
    return m;
}

struct PlayersRoad : XvfbRoad {
    roadpeer::SecondPlayer second, third;
    bool started = false;
    int32_t first = 0;
    std::shared_ptr<std::pair<int32_t, int32_t>> onSecond = std::make_shared<std::pair<int32_t, int32_t>>();

    void SetUp() override {
        third.account = "third";
        XvfbRoad::SetUp();
        eachFrame = [this] {
            if (!started) return;
            second.Frame();
            third.Frame();
        };
    }
    // The fight tab of the command panel (Ctrl+4 shows the panel).
    void ShowFightTab() {
        OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
        Click("the fight tab", BpTabX(BpFightTab), BpTabY);
        Then("the fight tab shown", [] { return the<Tzor_CommandForm>().currentTab == BpFightTab; });
    }
    // The pointer goes over the second player's figure and clicks once the scene reports it under it.
    void ClickSecondPlayer(const std::string& what) {
        auto probe = std::make_shared<int32_t>(0);
        Then(what + ": point", [this, probe] {
            auto* windows = find<Tzor_MenuHandler>();
            const auto* object = windows ? dynamic_cast<const Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
            if (*probe > 0 && object && object->kind == Tzor_MapObject::Kind::Character &&
                object->characterId == second.ownId)
                return true;
            const Tzor_Man* man = BpMan(second.ownId);
            const auto* map = find<Tzor_MapCtrl>();
            if (!man || !map) return false;
            const int32_t dy = -80 + (*probe)++ % 28 * 4;  // up the figure from its feet
            *onSecond = {man->x - map->viewX, man->y - map->viewY + dy};
            PushMove(onSecond->first, onSecond->second);
            return false;
        });
        Do(what + ": press", [this] { PushButton(true, onSecond->first, onSecond->second); });
        Do(what + ": release", [this] { PushButton(false, onSecond->first, onSecond->second); });
    }
    // The other players log in and the window shows them; the own character walks aside so that the
    // second player can be pointed at.
    void WithOthers() {
        InGame();
        Do("the others log in", [this] {
            first = the<Tzor_ManManager>().ownId;
            second.Start(server->Port());
            third.Start(server->Port());
            started = true;
        });
        Then("the others on the scene", [this] {
            return second.ownId != 0 && third.ownId != 0 && BpMan(second.ownId) && BpMan(third.ownId);
        });
        WalkAside();
    }
    // Both stand on one spot at first, and the duel's end puts each back where the server last knew it:
    // the own character walks aside (west, away from the door east of the start).
    void WalkAside() {
        Click("walk aside", 400 - 160, 300);
        auto still = std::make_shared<std::pair<int32_t, int32_t>>(0, 0);
        Then("the walk ended aside", [this, still] {
            const Tzor_Man* own = BpMan(first);
            const Tzor_Man* other = BpMan(second.ownId);
            if (!own || !other || std::abs(own->x - other->x) < 50) return false;
            if (own->x != still->first) still->second = 0;
            still->first = own->x;
            return ++still->second > 10;
        });
    }
};

TEST_F(PlayersRoad, AnAttackFromTheCommandPanelStartsTheDuelOfTheTwoPlayers) {
    maxFrames = 8000;
    WithOthers();

    // The attack: the command, the second player, the warning answered OK.
    ShowFightTab();
    Click("the attack command", BpCellX(BpAttackColumn), BpCellY(0));
    Then("the attack pointer", [] { return the<Tzor_Cursor>().mode == 10; });
    // A player is attacked with Ctrl held: its pointer picture.
    Do("ctrl held", [] { BpKeyEdge(SDLK_LCTRL, true); });
    Then("the pointer for players", [] { return the<Tzor_Cursor>().mode == 2; });
    ClickSecondPlayer("the second player");
    Do("ctrl let go", [] { BpKeyEdge(SDLK_LCTRL, false); });
    Then("the warning", [] {
        const auto* ask = find<Tzor_OKCancelForm>();
        return ask && ask->visible;
    });
    ClickLive("OK", [] {
        const UiRect r = the<Tzor_OKCancelForm>().okButton->ScreenRect();
        return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
    Then("the duel on this client", [this] {
        const TKesh_Fight* f = BpFight();
        return f && BpScene()->sceneKind == 2 && BpFighter(first) && BpFighter(second.ownId);
    });
    Then("the second player's duel", [this] { return !second.OfType(220).empty(); });
    Then("the command strip waits for a command", [] {
        const TKesh_Fight* f = BpFight();
        return f && f->stripShown == 1 && f->entryState == 1;
    });
    Do("what the fighter's screen shows", [this] {
        const TKesh_Fight& f = the<TKesh_Fight>();
        EXPECT_EQ(f.setup.battleNumber, static_cast<int32_t>(PracticePlayerDuelNumber));
        EXPECT_EQ(f.fighters[0].id, first);
        const Human& own = f.fighters[0];
        const Human* other = BpFighter(second.ownId);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(std::pair(own.camp, other->camp), std::pair(uint8_t{1}, uint8_t{2}));
        EXPECT_GT(BpBodyDrawn(own), 500) << "the own fighter";
        EXPECT_GT(BpBodyDrawn(*other), 500) << "the second player";
        const int32_t ox = own.screenX + f.viewX, oy = own.screenY + f.viewY;
        EXPECT_GT(BpCount(ox + 60, oy - 40, ox + 200, oy, BpYellow), 50) << "the own name";
        EXPECT_GT(BpCount(0, 470, 560, 590, BpYellow), 2000) << "the command strip";
    });
    Then("the duel ends and the map comes back", [] { return !BpFight() && BpScene()->sceneKind != 2; });
    EXPECT_EQ(Run(), 0);
}

TEST_F(PlayersRoad, AWatchFromTheCommandPanelLooksOnAtTheDuelOfTwoOthers) {
    maxFrames = 6000;
    WithOthers();
    // The second player attacks the third; the player watches them from the command panel.
    Do("the second attacks the third", [this] { second.link.QueueMessage(BpAttack(third.ownId)); });
    Then("their duel", [this] { return !second.OfType(220).empty() && !third.OfType(220).empty(); });
    ShowFightTab();
    Click("the watch command", BpCellX(BpWatchColumn), BpCellY(0));
    ClickSecondPlayer("the fighting second player");
    Then("watching their duel", [this] {
        const TKesh_Fight* f = BpFight();
        return f && BpScene()->sceneKind == 2 && BpFighter(second.ownId) && BpFighter(third.ownId);
    });
    auto frames = std::make_shared<int32_t>(25);
    Then("the watched duel drawn", [frames] { return --*frames <= 0; });
    Do("what the watcher's screen shows", [this] {
        const TKesh_Fight& f = the<TKesh_Fight>();
        EXPECT_EQ(f.setup.typeByte, 6) << "a watcher";
        EXPECT_TRUE(ServerLogged("watching the duel of " + std::to_string(second.ownId) + " and " +
                                 std::to_string(third.ownId)));
        EXPECT_GT(BpBodyDrawn(*BpFighter(second.ownId)), 500) << "the second player";
        EXPECT_GT(BpBodyDrawn(*BpFighter(third.ownId)), 500) << "the third player";
        EXPECT_LT(BpCount(0, 470, 560, 590, BpYellow), 200) << "no command strip for a watcher";
    });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
