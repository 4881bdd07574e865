// The hall's wolf in a real window, as a new user meets it: through the door into the hall, the wolf
// spots the character and catches it, and the battle the practice server starts shows on the screen with
// the own fighter, the wolf and the command strip, checked from the pixels of the shown picture. The
// server plays the wolf: the battle is fought with clicks to its end, each hit shows its number over the
// one hit, and the hall comes back.
#include "xvfb_road.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

#include "battle/command_geometry.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "platform/surface.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t WrYellow = 0xFFE0;  // the own name and the strip's command pictures
constexpr uint16_t WrRed = 0xF800;     // a damage number
constexpr int32_t WrWolfId = 100000000 + 1000;

struct WolfRoad : XvfbRoad {
    static Tzor_SceneCtrl* Scene() { return find<Tzor_SceneCtrl>(); }
    static std::pair<int32_t, int32_t> ObjectCentre(int32_t slot) {
        const TVosk_Object& o = the<TVosk_objArray>().At(slot);
        const int32_t cell = Scene() && Scene()->sceneKind == 1 ? 20 : 48;
        const auto* map = find<Tzor_MapCtrl>();
        const int32_t x = o.x * cell + cell / 2, y = o.y * cell + cell / 2;
        return map ? std::pair{x - map->viewX, y - map->viewY} : std::pair{x, y};
    }
    // Pixels of a colour in a box of the picture the frame drew.
    static int32_t Count(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
        const platform::PixelView v = platform::BackSurface().View();
        int32_t n = 0;
        for (int32_t y = std::max(y0, 0); y < std::min(y1, v.height); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x1, v.width); ++x) n += v.Row(y)[x] == colour;
        return n;
    }
    static TKesh_Fight* Fight() { return find<TKesh_Fight>(); }
    static Human* Wolf() {
        TKesh_Fight* f = Fight();
        if (!f) return nullptr;
        for (Human& u : f->units)
            if (u.inUse && u.id == WrWolfId) return &u;
        return nullptr;
    }
    static std::pair<int32_t, int32_t> CellPoint(int32_t row, int32_t column) {
        const TKesh_Fight* f = Fight();
        return f ? TKesh::CellCentre(row, column, f->viewX, f->viewY, f->fieldWidth, f->fieldHeight)
                 : std::pair<int32_t, int32_t>{0, 0};
    }
    // Where a record's damage numbers rise: left of its label anchor, from above its bars upward.
    static int32_t RedOverNumbers(const Human& h) {
        const TKesh_Fight& f = the<TKesh_Fight>();
        const int32_t x = h.screenX + f.viewX, y = h.screenY + f.viewY;
        return Count(x + 95, y - 60, x + 140, y + 55, WrRed);
    }
    static bool StripReady() {
        const TKesh_Fight* f = Fight();
        return f && f->IsReadyToAct() && f->stripShown == 1 && f->entryState == 1 && f->fighters[0].actionState == 0;
    }
    // The last command repeats by itself (the repetition option): its cells are marked again.
    static bool Repeated(uint8_t command) {
        const TKesh_Fight* f = Fight();
        return f && f->IsReadyToAct() && f->stripShown == 0 && f->validatingCommand == command &&
               f->fighters[0].actionState == 0;
    }
    static bool MoveRepeated() { return Repeated(1); }
    // A key held down or let go, as a keyboard delivers the two edges of a held Ctrl.
    static void KeyEdge(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.keysym.mod = SDL_GetModState();
        PushSdlEvent(e);
    }
    // The steps `add` makes run before those already waiting.
    void Soon(const std::function<void()>& add) {
        std::deque<Step> rest = std::move(steps);
        steps.clear();
        add();
        for (Step& s : rest) steps.push_back(std::move(s));
    }
    void ClickButton(const std::string& what, int32_t n) {
        ClickLive(what, [n] {
            const TableStructure& b = Fight()->buttons[static_cast<size_t>(n)];
            return std::pair<int32_t, int32_t>(b.x + commandgeometry::ButtonRadius, b.y + commandgeometry::ButtonRadius);
        });
    }
    // The marked cell nearest the wolf that the view shows above the strip.
    static std::pair<int32_t, int32_t> MoveCell() {
        TKesh_Fight* f = Fight();
        const Human* w = Wolf();
        if (!f || !w || f->validatingCommand != 1) return {-1, -1};
        const Human& own = f->fighters[0];
        std::pair<int32_t, int32_t> best{-1, -1};
        int32_t bestDistance = 1 << 20;
        for (int32_t r = own.row - 8; r <= own.row + 8; ++r)
            for (int32_t c = own.column - 8; c <= own.column + 8; ++c) {
                const BattleCell* cell = f->CellAt(r, c);
                if (!cell || cell->moveMark == 0) continue;
                const auto [x, y] = CellPoint(r, c);
                if (x < 60 || x > 740 || y < 40 || y > 440) continue;
                const int32_t d = TKesh_Fight::CellDistance(r, c, w->row, w->column);
                if (d >= 1 && d < bestDistance) bestDistance = d, best = {r, c};
            }
        return best;
    }
    int32_t turns = 0, strikes = 0;
    std::pair<int32_t, int32_t> aimed{-1, -1};
    size_t logged = 0;
    // The server's play took a command or a move of this client since the turn was planned.
    bool PlayTook(const char* what) const {
        return std::any_of(serverLog.begin() + static_cast<std::ptrdiff_t>(std::min(logged, serverLog.size())), serverLog.end(),
                           [what](const std::string& l) { return l.find(what) != std::string::npos; });
    }
    // Each turn: next to the wolf the attack and a click on the wolf's cell, else the strip's move and a
    // click on the marked cell nearest the wolf.
    void QueueTurn() {
        Then("a turn", [] { const Human* w = Wolf(); return !Fight() || !w || w->defeated || StripReady() || Repeated(1) || Repeated(2); },
             [this] { Soon([this] { PlanTurn(); }); });
    }
    void PlanTurn() {
        TKesh_Fight* f = Fight();
        const Human* w = Wolf();
        if (!f || !w || w->defeated || ++turns > 40) return;
        logged = serverLog.size();
        const Human& own = f->fighters[0];
        if (TKesh_Fight::CellDistance(own.row, own.column, w->row, w->column) == 1) {
            if (f->validatingCommand != 2) {
                // The attack by its hot key (the strip's attack button opens its skill menu).
                Do("ctrl held", [] { KeyEdge(SDLK_LCTRL, true); });
                Do("Ctrl+A", [] { PushKey(SDLK_a); });
                Do("ctrl let go", [] { KeyEdge(SDLK_LCTRL, false); });
                Then("the attack chosen", [] { return !Fight() || Fight()->validatingCommand == 2; });
            }
            ClickLive("the wolf's cell", [] {
                const Human* wolf = Wolf();
                return wolf ? CellPoint(wolf->row, wolf->column) : std::pair<int32_t, int32_t>{0, 0};
            });
            Then("the strike taken by the server", [this] { return !Fight() || PlayTook("play: command"); },
                 [this] { strikes += PlayTook("play: command") ? 1 : 0; });
        } else if (Repeated(2)) {
            // The repeated attack has nobody in reach: given up, the strip comes back.
            Click("give the attack up", 400, 240, SDL_BUTTON_RIGHT);
        } else {
            if (!MoveRepeated()) ClickButton("the move button", 1);
            Then("the cells to walk to", [this] { aimed = MoveCell(); return aimed.first >= 0 || !Fight(); },
                 [this] { Soon([this] { ClickLive("the cell nearest the wolf", [this] { return CellPoint(aimed.first, aimed.second); }); }); });
            Then("the walk taken by the server", [this] { return !Fight() || PlayTook("play: move of"); });
        }
        QueueTurn();
    }
    // Pixels in a box that are not the black the field leaves, and those of them that are green above all
    // (the data kit's wolf is a green round monster).
    static std::pair<int32_t, int32_t> Drawn(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        const platform::PixelView v = platform::BackSurface().View();
        int32_t drawn = 0, green = 0;
        for (int32_t y = std::max(y0, 0); y < std::min(y1, v.height); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x1, v.width); ++x) {
                const uint16_t c = v.Row(y)[x];
                const int32_t r = c >> 11, g = (c >> 6) & 31, b = c & 31;
                drawn += c != 0;
                green += g > r && g > b;
            }
        return {drawn, green};
    }
};

TEST_F(WolfRoad, TheWolfsBattleShowsTheFightersWhereTheyStandAndTheCommandStrip) {
    InGame();
    ClickLive("the door", [] { return ObjectCentre(0); });
    Then("the hall", [] { return Scene() && Scene()->sceneNumber == 103 && !Scene()->sceneLoading; });
    Then("the wolf's battle", [] { return find<TKesh_Fight>() && Scene()->sceneKind == 2; });
    Then("the command strip waits for a command", [] {
        const TKesh_Fight* f = find<TKesh_Fight>();
        return f && f->stripShown == 1 && f->entryState == 1;
    });
    Do("what the screen shows", [] {
        const TKesh_Fight& f = the<TKesh_Fight>();
        EXPECT_EQ(the<TKesh>().mapLayer, 0);
        const Human& own = f.fighters[0];
        const Human* wolf = nullptr;
        for (const Human& u : f.units)
            if (u.inUse && u.id == 100000000 + 1000) wolf = &u;
        ASSERT_NE(wolf, nullptr);
        // Each figure stands on the screen where its cell is drawn: its body in the box under its point,
        // the own name in yellow above it.
        const int32_t ox = own.screenX + f.viewX, oy = own.screenY + f.viewY;
        EXPECT_GT(Drawn(ox + 100, oy + 40, ox + 160, oy + 115).first, 500) << "the own fighter at " << ox << "," << oy;
        EXPECT_GT(Count(ox + 60, oy - 40, ox + 200, oy, WrYellow), 50) << "the own name";
        const int32_t wx = wolf->screenX + f.viewX, wy = wolf->screenY + f.viewY;
        EXPECT_GT(Drawn(wx + 100, wy + 40, wx + 160, wy + 115).second, 500) << "the wolf at " << wx << "," << wy;
        // The strip's command pictures along the bottom.
        EXPECT_GT(Count(0, 470, 560, 590, WrYellow), 2000);
    });
    maxFrames = 4000;
    EXPECT_EQ(Run(), 0);
}

TEST_F(WolfRoad, TheWolfsBattleIsFoughtWithClicksItsHitsShowTheirNumbersAndTheHallComesBack) {
    // The red over the wolf before any hit, and the most seen there while a hit's number rises.
    int32_t before = -1, hitRed = 0;
    bool wolfHit = false;
    eachFrame = [&] {
        Human* w = Wolf();
        if (!w || !Fight()) return;
        if (before < 0 && StripReady()) before = RedOverNumbers(*w);
        if (w->damageTrailCounter != 0 && !w->defeated) {
            wolfHit = true;
            hitRed = std::max(hitRed, RedOverNumbers(*w));
        }
    };
    InGame();
    ClickLive("the door", [] { return ObjectCentre(0); });
    Then("the hall", [] { return Scene() && Scene()->sceneNumber == 103 && !Scene()->sceneLoading; });
    Then("the wolf's battle", [] { return Fight() && Scene()->sceneKind == 2; });
    QueueTurn();
    Then("the battle over", [] { return Fight() == nullptr; });
    Then("the hall back", [] { return Scene()->sceneKind != 2 && Scene()->sceneNumber == 103 && !Scene()->sceneLoading; });
    Do("what the screen shows", [] {
        // The hall drawn over most of the view again (a battle left black would show nothing), and no
        // command strip.
        EXPECT_GT(Drawn(0, 0, 800, 440).first, 100000);
        EXPECT_LT(Count(0, 470, 560, 590, WrYellow), 2000);
    });
    maxFrames = 9000;
    EXPECT_EQ(Run(), 0);
    EXPECT_GE(strikes, 1);
    EXPECT_TRUE(wolfHit) << "no hit of the wolf was told";
    EXPECT_GE(before, 0);
    // The damage number's digits in red over the wolf.
    EXPECT_GT(hitRed, before + 30);
}

}  // namespace
