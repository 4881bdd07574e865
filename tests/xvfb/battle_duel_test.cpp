// The practice duel in a real window against the practice server's play of it: the server starts the
// duel, the client opens it (the server must receive exactly the opening messages written out below from
// their layouts), the player chooses the move command by a click on the command strip and the attack by
// its hot key (Ctrl+A), the pointer names the cell it rests on, and a second player who meets the side
// room's monster 1 meanwhile enters the running duel as a watcher. The first move reaches the server byte
// for byte, and the watcher is told it and the wolf's answer.
// The duel's field (layer 4 of the data kit's practice hall) puts both camps where the 800-pixel view
// shows them, so every cell of the duel is clicked with the mouse.
#include "xvfb_road.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../app/second_player.h"
#include "base/bytes.h"
#include "battle/kesh.h"
#include "battle/command_geometry.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "devserver/practice_battle_play.h"
#include "battle/handlers/battle_messages.h"
#include "net/battle_mask.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t DuWolfId = 100000000 + 1000;  // units-table slot 0, NPC 1000

// A key held down or let go, as a keyboard delivers the two edges of a held Ctrl.
void DuKeyEdge(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = SDL_GetModState();
    PushSdlEvent(e);
}

// A door request (93) of the second player: map, x, y, facing, sequence value, check byte.
std::string DuDoor(uint16_t map) {
    std::string m(1, char(93));
    bytes::PutU16(m, map);
    bytes::PutU16(m, 10);
    bytes::PutU16(m, 10);
    bytes::PutU8(m, 4);
    bytes::PutU32(m, 0);
    bytes::PutU8(m, 0);
    return m;
}

TKesh_Fight* DuFight() { return find<TKesh_Fight>(); }

const Human* DuWolf() {
    TKesh_Fight* f = DuFight();
    if (!f) return nullptr;
    for (const Human& u : f->units)
        if (u.inUse && u.id == DuWolfId) return &u;
    return nullptr;
}

// The wolf still standing on this client.
const Human* DuLivingWolf() {
    const Human* w = DuWolf();
    return w && !w->defeated ? w : nullptr;
}

// The screen point at the middle of a cell as the battlefield is scrolled now.
std::pair<int32_t, int32_t> DuCellPoint(int32_t row, int32_t column) {
    const TKesh_Fight* f = DuFight();
    if (!f) return {0, 0};
    return TKesh::CellCentre(row, column, f->viewX, f->viewY, f->fieldWidth, f->fieldHeight);
}

// A screen point on the field above the command strip, away from its edges.
bool DuShown(int32_t x, int32_t y) { return x >= 60 && x <= 740 && y >= 40 && y <= 440; }

// The last move repeats by itself (the repetition option): the cells to walk to are marked again.
bool DuMoveRepeated() {
    const TKesh_Fight* f = DuFight();
    return f && f->IsReadyToAct() && f->stripShown == 0 && f->selectedCommand == 1 && f->validatingCommand == 1 &&
           f->fighters[0].actionState == 0;
}

// The strip is up and waits for a command.
bool DuStripReady() {
    const TKesh_Fight* f = DuFight();
    return f && f->IsReadyToAct() && f->stripShown == 1 && f->entryState == 1 && f->fighters[0].actionState == 0;
}

// The bytes of a server log line's "[hex]" tail.
std::string DuBytesOf(const std::string& line) {
    const size_t open = line.rfind('['), close = line.rfind(']');
    std::string out;
    if (open == std::string::npos || close == std::string::npos || close < open) return out;
    std::string digits;
    for (size_t i = open + 1; i < close; ++i)
        if (std::isxdigit(static_cast<unsigned char>(line[i]))) digits.push_back(line[i]);
    for (size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

std::string DuHex(const std::string& m) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (unsigned char c : m) {
        if (!s.empty()) s.push_back(' ');
        s.push_back(digits[c >> 4]);
        s.push_back(digits[c & 15]);
    }
    return s;
}

struct BattleDuel : XvfbRoad {
    roadpeer::SecondPlayer second;
    bool secondStarted = false;
    int32_t fighter = 0;
    // What the server's play received from the fighting client, in order, and every server line about it.
    std::vector<std::string> received;
    std::vector<std::string> refusals, lines;
    // The fighter's cell after each of its walks, as its own client shows it and as the watcher was told.
    std::vector<std::pair<int32_t, int32_t>> ownWalks, watcherWalks;
    // The wolf's cell on this client after each turn of the fighter, and the duel's turns played.
    std::vector<std::pair<int32_t, int32_t>> wolfCells;
    int32_t turns = 0, maxTurns = 30;
    // A click on a cell, aimed where the cell is drawn when the click goes (the view may have moved).
    void ClickCellOf(const std::string& what, std::function<std::pair<int32_t, int32_t>()> cell) {
        ClickLive(what, [cell] {
            const auto [r, c] = cell();
            return DuCellPoint(r, c);
        });
    }
    std::pair<int32_t, int32_t> aimed{-1, -1};
    size_t sentBefore = 0;

    // The link's check value, which the first message the server received gives away (the deployment 227
    // of nine bytes ends with its check byte), and a message with its check byte added.
    uint8_t CheckSeed() const {
        if (received.empty() || received[0].size() != 9) return 0;
        uint8_t seed = static_cast<uint8_t>(received[0][8]);
        for (size_t i = 0; i < 8; ++i) seed = static_cast<uint8_t>(seed - static_cast<uint8_t>(received[0][i]));
        return seed;
    }
    std::string Checked(std::string m) const {
        uint8_t sum = CheckSeed();
        for (char c : m) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
        m.push_back(static_cast<char>(sum));
        return m;
    }
    // The duel started, opened by this client, and a second player watching it from the side room.
    void OpenDuelWithWatcher() {
        InGame();
        Do("the duel starts", [this] {
            fighter = the<Tzor_ManManager>().ownId;
            ASSERT_EQ(server->StartPracticeBattle(PracticeBattleKind::Played), 1);
        });
        Then("the battle opened", [this] { return received.size() >= 1; });
        Do("the second player logs in", [this] {
            second.Start(server->Port());
            secondStarted = true;
        });
        Then("the second player in the world", [this] { return second.ownId != 0 && !second.OfType(49).empty(); });
        Do("into the hall", [this] { second.link.QueueMessage(DuDoor(103)); });
        Then("in the hall", [this] { return second.OfType(8).size() >= 1; });
        Do("into the side room", [this] { second.link.QueueMessage(DuDoor(104)); });
        Then("in the side room", [this] { return second.OfType(8).size() >= 2; });
        Do("meets monster 1", [this] { second.link.QueueMessage(roadpeer::Raw({130, 1, 0})); });
        Then("the watcher's battle start", [this] { return !second.OfType(213).empty(); });
        // The watcher opens as a watching client does: 238 and its check byte.
        Do("the watcher's opening", [this] {
            std::string opening(1, static_cast<char>(238));
            opening.push_back(static_cast<char>(second.link.CheckValues().CheckByte(opening)));
            second.link.QueueMessage(opening);
        });
    }
    // The steps `add` makes run before those already waiting.
    void Soon(const std::function<void()>& add) {
        std::deque<Step> rest = std::move(steps);
        steps.clear();
        add();
        for (Step& s : rest) steps.push_back(std::move(s));
    }
    // A turn of the duel once the strip waits for a command with the turn granted, or nothing once the
    // battle is over: the fighter attacks the wolf next to it, else walks toward it.
    void QueueTurn() {
        Then("a turn of the duel",
             [] {
                 const TKesh_Fight* f = DuFight();
                 return !f || !DuLivingWolf() || DuStripReady() || DuMoveRepeated();
             },
             [this] { Soon([this] { PlanTurn(); }); });
    }
    void PlanTurn() {
        TKesh_Fight* f = DuFight();
        // Nothing is left to fight once the wolf has fallen on this client.
        if (!f || !DuLivingWolf() || ++turns > maxTurns) return;
        if (const Human* w = DuWolf(); w) wolfCells.emplace_back(w->row, w->column);
        sentBefore = received.size();
        const Human* w = DuWolf();
        const Human& own = f->fighters[0];
        if (w && TKesh_Fight::CellDistance(own.row, own.column, w->row, w->column) == 1) {
            // The attack by its hot key, then a click on the wolf's cell.
            Do("ctrl held", [] { DuKeyEdge(SDLK_LCTRL, true); });
            Do("Ctrl+A", [] { PushKey(SDLK_a); });
            Do("ctrl let go", [] { DuKeyEdge(SDLK_LCTRL, false); });
            Then("the attack chosen", [] { return DuFight() && DuFight()->validatingCommand == 2; });
            ClickCellOf("the wolf", [] {
                const Human* wolf = DuWolf();
                return wolf ? std::pair<int32_t, int32_t>(wolf->row, wolf->column) : std::pair<int32_t, int32_t>{0, 0};
            });
            Then("the command sent", [this] {
                return !DuFight() || std::any_of(received.begin() + static_cast<std::ptrdiff_t>(sentBefore), received.end(),
                                                 [](const std::string& m) { return static_cast<uint8_t>(m[0]) == 215; });
            });
        } else {
            // The move from the strip's button (unless the repetition chose it again), then a click on the
            // marked cell nearest the wolf.
            if (!DuMoveRepeated()) ClickLive("the move button", [] {
                const TableStructure& b = DuFight()->buttons[1];
                return std::pair<int32_t, int32_t>(b.x + commandgeometry::ButtonRadius, b.y + commandgeometry::ButtonRadius);
            });
            Then("the cells to walk to marked", [this] {
                aimed = DuMoveCell();
                return aimed.first >= 0;
            }, [this] { Soon([this] { ClickCellOf("the cell nearest the wolf", [this] { return aimed; }); }); });
            Then("the move sent", [this] {
                const bool sent = std::any_of(received.begin() + static_cast<std::ptrdiff_t>(sentBefore), received.end(),
                                              [](const std::string& m) { return static_cast<uint8_t>(m[0]) == 211; });
                if (sent) ownWalks.push_back(aimed);
                return sent || !DuFight();
            });
        }
        if (turns < maxTurns) QueueTurn();
    }
    // The cell marked to walk to that lies nearest the wolf and shows on the screen above the strip.
    std::pair<int32_t, int32_t> DuMoveCell() const {
        TKesh_Fight* f = DuFight();
        const Human* w = DuWolf();
        if (!f || !w || f->validatingCommand != 1) return {-1, -1};
        const Human& own = f->fighters[0];
        std::pair<int32_t, int32_t> best{-1, -1};
        int32_t bestDistance = 1 << 20;
        for (int32_t r = own.row - 8; r <= own.row + 8; ++r)
            for (int32_t c = own.column - 8; c <= own.column + 8; ++c) {
                const BattleCell* cell = f->CellAt(r, c);
                if (!cell || cell->moveMark == 0 || (r == w->row && c == w->column)) continue;
                const auto [x, y] = DuCellPoint(r, c);
                if (!DuShown(x, y)) continue;
                const int32_t d = TKesh_Fight::CellDistance(r, c, w->row, w->column);
                if (d >= 1 && d < bestDistance) {
                    bestDistance = d;
                    best = {r, c};
                }
            }
        return best;
    }

    // The plays the practice server runs outlive one server: each case starts with none.
    void TearDown() override {
        XvfbRoad::TearDown();
        ThePracticePlays() = PracticePlays{};
    }
    void SetUp() override {
        ThePracticePlays() = PracticePlays{};
        XvfbRoad::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        server->log = [this](const std::string& line) {
            if (fighter == 0) return;
            const std::string me = "#" + std::to_string(fighter) + " battle ";
            const size_t at = line.find(me);
            if (at == std::string::npos) return;
            lines.push_back(line.substr(at));
            if (line.find(" taken:", at) != std::string::npos) received.push_back(DuBytesOf(line));
            else refusals.push_back(line.substr(at));
        };
        eachFrame = [this] {
            if (secondStarted) second.Frame();
        };
    }
};

TEST_F(BattleDuel, TheDuelOpensTheStripAndHotKeysChooseAndAWatcherEntersIt) {
    maxFrames = 1200;
    InGame();
    Do("the duel starts", [this] {
        fighter = the<Tzor_ManManager>().ownId;
        ASSERT_EQ(server->StartPracticeBattle(PracticeBattleKind::Played), 1);
    });
    Then("the battle opened", [this] { return received.size() >= 1; });
    Then("the strip waits for the first command", [] { return DuStripReady(); });
    // The move command from the strip: a click on its button, found where the strip draws it.
    // Each on its camp's cells (the wolf, in this mode, also beside them), where the screen shows them.
    std::string deployed;
    Then("the own fighter and the wolf deployed", [&deployed] {
        const Human* w = DuWolf();
        const Human& own = DuFight()->fighters[0];
        deployed = std::string{static_cast<char>(own.row), static_cast<char>(own.column), static_cast<char>(own.facing)};
        const auto shown = [](const Human& h) {
            const auto [x, y] = DuCellPoint(h.row, h.column);
            return DuShown(x, y);
        };
        return w && own.row >= 22 && own.row <= 24 && own.column >= 22 && own.column <= 25 && w->row >= 14 &&
               w->row <= 18 && w->column >= 14 && w->column <= 19 && shown(own) && shown(*w);
    });
    ClickLive("the move button", [] {
        const TableStructure& b = DuFight()->buttons[1];
        return std::pair<int32_t, int32_t>(b.x + commandgeometry::ButtonRadius, b.y + commandgeometry::ButtonRadius);
    });
    Then("the cells within six steps marked to walk to", [] {
        TKesh_Fight* f = DuFight();
        if (f->validatingCommand != 1 || f->stripShown != 0) return false;
        const Human& own = f->fighters[0];
        for (auto [dr, dc, marked] : {std::tuple{-6, 0, true}, {0, 6, true}, {-3, -3, true}, {-7, 0, false}, {0, 0, false}})
            if ((f->Cell(own.row + dr, own.column + dc).moveMark != 0) != marked) return false;
        return true;
    });
    // The pointer names the cell it rests on: the targeting reads the same cell geometry the drawing uses.
    for (auto [row, column] : {std::pair{20, 18}, std::pair{16, 16}, std::pair{18, 22}}) {
        Do("point at a cell", [row = row, column = column] {
            const auto [x, y] = DuCellPoint(row, column);
            PushMove(x, y);
        });
        Then("the cell hovered", [row = row, column = column] {
            TKesh_Fight* f = DuFight();
            return f->hoverRow == row && f->hoverColumn == column;
        });
    }
    // A right click gives the command up; the strip comes back with the next ready gauge.
    Click("give the move up", 400, 240, SDL_BUTTON_RIGHT);
    Then("the strip back", [] { return DuStripReady(); });
    // The attack by its hot key, Ctrl held: the strip gives way to the aim; the wolf, far away, is no target.
    Do("ctrl held", [] { DuKeyEdge(SDLK_LCTRL, true); });
    Do("Ctrl+A", [] { PushKey(SDLK_a); });
    Do("ctrl let go", [] { DuKeyEdge(SDLK_LCTRL, false); });
    Then("the attack chosen", [] {
        TKesh_Fight* f = DuFight();
        const Human* w = DuWolf();
        return f->validatingCommand == 2 && f->selectedCommand == 2 && f->stripShown == 0 && !f->controlKey &&
               f->Cell(w->row, w->column).targetMark == 0;
    });

    // The watcher: a second player walks into the side room and meets its monster 1 while the duel runs.
    Do("the second player logs in", [this] {
        second.Start(server->Port());
        secondStarted = true;
    });
    Then("the second player in the world", [this] { return second.ownId != 0 && !second.OfType(49).empty(); });
    Do("into the hall", [this] { second.link.QueueMessage(DuDoor(103)); });
    Then("in the hall", [this] { return second.OfType(8).size() >= 1; });
    Do("into the side room", [this] { second.link.QueueMessage(DuDoor(104)); });
    Then("in the side room", [this] { return second.OfType(8).size() >= 2; });
    Do("meets monster 1", [this] { second.link.QueueMessage(roadpeer::Raw({130, 1, 0})); });
    Then("the watcher's battle start", [this] { return !second.OfType(220).empty(); });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(refusals.empty()) << refusals.front();

    // What the server received from the fighting client: only its deployment, since the server plays the
    // wolf (host flag 0) and a client that drives no unit sends none of the field's openings. The check
    // byte is the sum of the bytes before it and the link's check value, which the first message gives away.
    ASSERT_GE(received.size(), 1u);
    const std::string& deploy = received[0];
    ASSERT_EQ(deploy.size(), 9u);
    uint8_t seed = static_cast<uint8_t>(deploy[8]);
    for (size_t i = 0; i < 8; ++i) seed = static_cast<uint8_t>(seed - static_cast<uint8_t>(deploy[i]));
    auto checked = [seed](std::string m) {
        uint8_t sum = seed;
        for (char c : m) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
        m.push_back(static_cast<char>(sum));
        return m;
    };
    std::string own4;
    bytes::PutI32(own4, fighter);
    // 227: the own fighter's deployed cell and facing.
    EXPECT_EQ(DuHex(deploy), DuHex(checked(std::string(1, char(227)) + own4 + deployed))) << "227 deployment";
    EXPECT_EQ(received.size(), 1u) << "nothing after the deployment: no walk or strike was carried out";

    // The watcher entered the running duel: its start names it a watcher, another client computes, and
    // the roster is the duel's.
    const auto starts = second.OfType(209);
    ASSERT_FALSE(starts.empty());
    ASSERT_GE(starts.back().size(), 12u);
    EXPECT_EQ(starts.back()[11], 6) << "participation: a watcher";
    EXPECT_EQ(second.OfType(235).back(), std::string(1, '\0'));
    const std::string roster = second.OfType(220).back();
    ASSERT_GE(roster.size(), 2u + 2 * 20);
    EXPECT_EQ(bytes::GetI32(roster, 2), fighter);
    EXPECT_EQ(bytes::GetI32(roster, 22), DuWolfId);
}

// The first turns of the duel against the server's play: each move chosen (the strip's move button, then
// the repetition choosing it again after each walk) reaches the server byte for byte, the watcher is told
// the same walks (211, the fighter's id) and the wolf's answers (212: a unit walks with its own message;
// its strikes, 215 and the life list 216), and this client shows the wolf where the watcher was told. The
// pace both clients were given is the server's.
TEST_F(BattleDuel, TheMovesReachTheServerAndTheWatcherSeesThemAndTheWolfsAnswers) {
    maxTurns = 3;
    maxFrames = 4000;
    OpenDuelWithWatcher();
    QueueTurn();
    Then("the watcher told of three walks", [this] { return second.OfType(211).size() == 3; });
    Then("the wolf walked on this client", [this] {
        const Human* w = DuWolf();
        const std::vector<std::string> walks = second.OfType(212);
        if (!w || walks.empty() || walks.back().size() < 6) return false;
        return w->row == static_cast<uint8_t>(walks.back()[4]) && w->column == static_cast<uint8_t>(walks.back()[5]);
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(refusals.empty()) << refusals.front();
    ASSERT_EQ(ownWalks.size(), 3u);

    // Each move: the cell, the check byte, the client's milliseconds; no arc for a plain move.
    ASSERT_EQ(received.size(), 1u + 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto [row, column] = ownWalks[i];
        const std::string& move = received[1 + i];
        ASSERT_EQ(move.size(), 8u);
        EXPECT_EQ(DuHex(move), DuHex(Checked(std::string{char(211), static_cast<char>(row), static_cast<char>(column)}) +
                                     move.substr(4, 4)));
        std::string walk;
        bytes::PutI32(walk, fighter);
        walk += std::string{static_cast<char>(row), static_cast<char>(column)};
        EXPECT_EQ(DuHex(second.OfType(211)[i]), DuHex(walk));
    }

    // The server's pace (the fighter six cells a move, the wolf four), told to the watcher as to the fighter.
    std::string expectedPace;
    bytes::PutU16(expectedPace, 2);
    bytes::PutI32(expectedPace, fighter);
    expectedPace += std::string{20, 6};
    bytes::PutI32(expectedPace, DuWolfId);
    expectedPace += std::string{20, 4};
    EXPECT_EQ(DuHex(second.OfType(213).front()), DuHex(expectedPace));
    // The wolf walked with 212 under its unit id; its strikes hit the fighter.
    const std::vector<std::string> wolfWalks = second.OfType(212);
    ASSERT_FALSE(wolfWalks.empty());
    for (const std::string& w : wolfWalks) EXPECT_EQ(bytes::GetI32(w, 0), DuWolfId);
    for (const std::string& lives : second.OfType(216)) {
        ASSERT_EQ(lives.size(), 9u);
        EXPECT_EQ(bytes::GetI32(lives, 1), fighter);
    }
    if (!second.OfType(216).empty()) {
        const std::string strike = second.OfType(215).back();
        EXPECT_EQ(bytes::GetI32(strike, 0), DuWolfId);
    }
}

// The duel fought to its result with the mouse and the hot keys: each turn the fighter walks toward the
// wolf (the strip's move button, a click on a marked cell) or, next to it, strikes it (Ctrl+A, a click on
// its cell); the server plays the wolf's turns between. Every strike the server takes names the wolf in its
// hit list until the wolf falls. A fighter that wins a mode-1 battle reports nothing (no end condition makes
// the win its own to decide), so the server ends the decided battle itself and both clients go back to
// their scenes; a fighter that falls alone reports its loss (229).
TEST_F(BattleDuel, TheDuelIsFoughtWithTheMouseToItsResultAndTheWatcherSeesIt) {
    maxFrames = 9000;
    OpenDuelWithWatcher();
    QueueTurn();
    Then("the battle over", [] { return DuFight() == nullptr; });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(refusals.empty()) << refusals.front();
    EXPECT_GE(turns, 2);
    // Every move the server received is the cell clicked, and the watcher was told each of them.
    std::vector<std::string> moves, told = second.OfType(211);
    for (const std::string& m : received)
        if (static_cast<uint8_t>(m[0]) == 211) moves.push_back(m);
    ASSERT_EQ(moves.size(), ownWalks.size());
    ASSERT_EQ(told.size(), ownWalks.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        const auto [row, column] = ownWalks[i];
        EXPECT_EQ(DuHex(moves[i]), DuHex(Checked(std::string{char(211), static_cast<char>(row), static_cast<char>(column)}) +
                                         moves[i].substr(4)));
        EXPECT_EQ(told[i].substr(4, 2), (std::string{static_cast<char>(row), static_cast<char>(column)}));
    }
    // The strikes: each command to the server is followed by its hit list, and each hit list struck the wolf.
    size_t strikes = 0;
    for (const std::string& l : lines)
        if (l.find(" 216 taken:") != std::string::npos) {
            ++strikes;
            EXPECT_NE(l.find(", 1 of 1 struck"), std::string::npos) << l;
        }
    EXPECT_GE(strikes, 1u);
    // The life lists the watcher was told: the last one for the loser says 0.
    const std::vector<std::string> lives = second.OfType(216);
    ASSERT_FALSE(lives.empty());
    const std::string& last = lives.back();
    ASSERT_EQ(last.size(), 9u);
    EXPECT_EQ(bytes::GetI32(last, 5), 0);
    const bool won = bytes::GetI32(last, 1) == DuWolfId;
    const auto reported = [this](uint8_t type) {
        return std::count_if(received.begin(), received.end(), [type](const std::string& m) { return static_cast<uint8_t>(m[0]) == type; });
    };
    if (won) {
        EXPECT_EQ(reported(229) + reported(230), 0) << "a mode-1 win is the server's to end";
    } else {
        EXPECT_EQ(bytes::GetI32(last, 1), fighter);
        EXPECT_EQ(reported(229), 1);
    }
    // Both clients were sent back to their scenes.
    EXPECT_GE(second.OfType(8).size(), 3u);
}

}  // namespace
