// The practice duel in a real window, as far as this client and the practice server carry it today: the
// server starts the duel, the client opens it (the server must receive exactly the opening messages written
// out below from their layouts), the player chooses the move command by a click on the command strip and
// the attack by its hot key (Ctrl+A), the pointer names the cell it rests on, and a second player who meets
// the side room's monster 1 meanwhile enters the running duel as a watcher.
//
// Left out, each for a fault outside the battle input (see the comments at the steps): the walks, the
// strikes and the result. The deployment stands the fighter on row 31, column 15, a cell the 800-pixel
// view never shows (the practice field is wider than the screen and the view cannot scroll sideways), the
// wolf 24 rows away; the practice server sends no pace list, and the action animation and the result
// banner's confirmation are slots not yet wired on this branch.
#include "xvfb_road.h"

#include <algorithm>
#include <cctype>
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
#include "handlers/battle_messages.h"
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

// The screen point at the middle of a cell as the battlefield is scrolled now.
std::pair<int32_t, int32_t> DuCellPoint(int32_t row, int32_t column) {
    const TKesh_Fight* f = DuFight();
    if (!f) return {0, 0};
    return TKesh::CellCentre(row, column, f->viewX, f->viewY, f->fieldWidth, f->fieldHeight);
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

    void TearDown() override {
        TheBattleMessageHooks().apply = nullptr;
        XvfbRoad::TearDown();
    }
    void SetUp() override {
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
        // The host flag's handler belongs to a later feature; until it comes the test applies the flag as
        // that handler will: the client named the host computes the wolf and opens the battle for it.
        TheBattleMessageHooks().apply = [](uint8_t type, const std::string& body) {
            if (TKesh_Fight* f = DuFight(); f && type == 235 && !body.empty()) f->computingClient = body[0] != 0;
        };
        ASSERT_EQ(server->StartPracticeBattle(PracticeBattleKind::Played), 1);
    });
    // The practice server sends no pace list (213): the test gives the client the one a server sends at a
    // battle's start, the own fighter at the fastest pace with six cells a move, the wolf standing still.
    Then("the battle opened", [this] { return received.size() >= 5; });
    Do("the pace list", [this] {
        std::string pace;
        bytes::PutU16(pace, 2);
        bytes::PutI32(pace, fighter);
        bytes::PutU8(pace, 1);
        bytes::PutU8(pace, 6);
        bytes::PutI32(pace, DuWolfId);
        bytes::PutU8(pace, 0);
        bytes::PutU8(pace, 0);
        BattleHandleMessage(213, pace);
    });
    Then("the strip waits for the first command", [] { return DuStripReady(); });
    // The move command from the strip: a click on its button, found where the strip draws it.
    Then("the own fighter and the wolf deployed", [] {
        const Human* w = DuWolf();
        const Human& own = DuFight()->fighters[0];
        return w && own.row == 31 && own.column == 15 && w->row == 7 && w->column == 3;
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
        Do("point at a cell", [row, column] {
            const auto [x, y] = DuCellPoint(row, column);
            PushMove(x, y);
        });
        Then("the cell hovered", [row, column] {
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

    // What the server received from the fighting client: the openings of a client that computes the
    // wolf, in the order it sends them, written out from their layouts. The check byte is the sum of the
    // bytes before it and the link's check value, which the first message gives away.
    ASSERT_GE(received.size(), 5u);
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
    const std::string entry2 = own4.substr(0, 2);
    std::string exits;
    for (int column = 18; column <= 23; ++column) exits += std::string{40, static_cast<char>(column)};
    const std::vector<std::pair<const char*, std::string>> expected = {
        // 227: the own fighter's deployed cell and facing.
        {"227 deployment", checked(std::string(1, char(227)) + own4 + std::string{31, 15, 6})},
        // 217: the entry code, the check byte, then the exit cells (y, x) of the far edge.
        {"217 exits", checked(std::string(1, char(217)) + entry2) + exits},
        // 210: the entry code (32 bits) and the cells per side.
        {"210 field size", std::string(1, char(210)) + own4 + std::string(1, 41)},
    };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(DuHex(received[i]), DuHex(expected[i].second)) << expected[i].first;
    // 218, the unit list, carries the wolf masked; the server's reader unmasked it to these fields.
    EXPECT_EQ(static_cast<uint8_t>(received[3][0]), 218);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.find("battle 218 taken: ") != std::string::npos &&
                                      l.find(" units 1 id 100001000 camp 2 row 7 column 3 ") != std::string::npos;
                           }),
              lines.end());
    EXPECT_EQ(DuHex(received[4]), DuHex(std::string{char(219), 0})) << "219 opening";
    EXPECT_EQ(received.size(), 5u) << "nothing after the openings: no walk or strike was carried out";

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

}  // namespace
