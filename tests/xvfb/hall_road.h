#pragma once
// The board-game hall as a player reaches it in a real window, for the table tests: a second player on
// its own link, the hall of a kind opened from the command panel's hall command, table 1 set up as a
// public table (no description, the game's own chips, stake 0, the given time), the second player
// joining it from its link and the owner's start button.
#include "xvfb_two_clients.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "games/windows/casino_hall_rules.h"
#include "games/windows/dask_casino.h"
#include "hud/zor_commandform.h"
#include "world/zor_manmanager.h"

struct HallRoad : XvfbTwoClients {
    static constexpr int32_t PanelLeft = 150, PanelTop = 30;

    bool SecondGot(const std::string& body) const {
        const auto all = second.OfType(184);
        return std::find(all.begin(), all.end(), body) != all.end();
    }
    static bool MenuIn(uint8_t mode) {
        const auto* menu = find<TDask_CasinoMenu>();
        return menu && menu->visible && menu->mode == mode;
    }
    // A click on a control of the set-up pop-up, given relative to its top-left corner.
    void MenuClick(const std::string& what, int32_t x, int32_t y) {
        ClickLive(what, [x, y] {
            const auto* menu = find<TDask_CasinoMenu>();
            return std::pair<int32_t, int32_t>{(menu ? menu->left : 0) + x, (menu ? menu->top : 0) + y};
        });
    }
    void SecondPlayerInWorld() {
        Do("the second player logs in", [this] {
            second.Start(server->Port());
            secondStarted = true;
        });
        Then("the second player in the world", [this] { return second.ownId != 0 && !second.received.empty(); });
    }
    // The hall of the kind on row `row` (0 first) of the kind list, and table 1's set-up begun on it: public,
    // no description, the game's own chips.
    void OpenHallAndSetUpTableOne(uint8_t kind, int32_t row, const std::string& kindName) {
        // The command panel's team tab holds the hall command at position 21: row 2, column 5.
        OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
        Click("the team tab", PanelLeft + 33 + 50 * 2 + 20, PanelTop + 153 + 10);
        Then("the team tab shown", [] { return the<Tzor_CommandForm>().currentTab == 2; });
        Click("the hall command", PanelLeft + 85 + 40 * 5 + 18, PanelTop + 177 + 40 * 2 + 18);
        Then("the kind list", [] { return MenuIn(1); });
        MenuClick(kindName + ", row " + std::to_string(row + 1), 150, 90 + 25 * row + 7);
        Then("the " + kindName + " hall", [kind] {
            const auto* hall = find<TDask_Casino>();
            return hall && hall->visible && hall->gameKind == kind && !find<TDask_CasinoMenu>();
        });
        // The first table of page 1 is empty: a click on it starts the set-up.
        ClickLive("table 1", [] {
            const auto* hall = find<TDask_Casino>();
            const UiRect r = casinohall::PlaceAt(1).hit;
            return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + r.left + 10, (hall ? hall->top : 0) + r.top + 10};
        });
        Then("public or private", [] { return MenuIn(2); });
        MenuClick("public", 140, 65 + 8);
        Then("the description", [] { return MenuIn(4); });
        MenuClick("no description: OK", 110 + 24, 164 + 10);
        Then("the chip kind", [] { return MenuIn(9); });
        MenuClick("the game's own chips", 150, 90 + 7);
    }
    // The time typed in the time pop-up of that mode.
    void TypeTime(uint8_t timeMode, const char* time) {
        Then("the time", [timeMode] { return MenuIn(timeMode); });
        Do("type the time", [time] { PushText(time); });
        MenuClick("the time: OK", 67 + 24, 127 + 10);
    }
    // A two-seat table: stake 0 and that time (the time pop-up's mode is the kind + 4); the client seated.
    void OpenTableOne(uint8_t kind, int32_t row, const std::string& kindName, const char* time) {
        OpenHallAndSetUpTableOne(kind, row, kindName);
        Then("the stake", [] { return MenuIn(13); });
        Do("type the stake", [] { PushText("0"); });
        MenuClick("the stake: OK", 67 + 24, 127 + 10);
        TypeTime(static_cast<uint8_t>(kind + 4), time);
        Then("the client seated at its open table", [] {
            const auto* hall = find<TDask_Casino>();
            const auto* men = find<Tzor_ManManager>();
            return hall && men && hall->joinedTable == 1 && hall->tables[0].seats[0] == men->ownId;
        });
    }
    // A four-seat table: the first stake level and that time; the server's players take the other seats, and
    // the start goes.
    void OpenFourSeatTableOneAndStart(uint8_t kind, int32_t row, const std::string& kindName, uint8_t timeMode,
                                      const char* time) {
        OpenHallAndSetUpTableOne(kind, row, kindName);
        Then("the stake level", [] { return MenuIn(11); });
        MenuClick("the first level", 150, 90 + 7);
        TypeTime(timeMode, time);
        Then("the server's players seated and start offered", [] {
            const auto* hall = find<TDask_Casino>();
            return hall && hall->joinedTable == 1 && hall->startBlink;
        });
        PressStart();
    }
    void PressStart() {
        ClickLive("start", [] {
            const auto* hall = find<TDask_Casino>();
            return std::pair<int32_t, int32_t>{(hall ? hall->left : 0) + 190 + 24, (hall ? hall->top : 0) + 428 + 10};
        });
    }
    // The pointer events of the player's own turn, one every few frames so each frame sees what is under it.
    std::deque<std::function<void()>> turnInputs;
    int32_t turnPause = 0;
    void QueueTurnClick(int32_t x, int32_t y) {
        turnInputs.push_back([x, y] { PushMove(x, y); });
        turnInputs.push_back([x, y] { PushButton(true, x, y); });
        turnInputs.push_back([x, y] { PushButton(false, x, y); });
    }
    // Plays the next queued event when its time comes; false while none is left to play.
    bool PlayQueuedTurnInput() {
        if (turnPause > 0) {
            --turnPause;
            return true;
        }
        if (turnInputs.empty()) return false;
        auto input = std::move(turnInputs.front());
        turnInputs.pop_front();
        input();
        turnPause = 3;
        return true;
    }
    // The second player enters the same hall and joins the public table; the owner starts it.
    void SecondJoinsAndStart(uint8_t kind) {
        Do("the second player joins", [this, kind] {
            second.link.QueueMessage(roadpeer::Raw({152, 22, kind, 1}));
            second.link.QueueMessage(roadpeer::Raw({152, 26, kind, 1}));
        });
        Then("the second seat taken and start offered", [this] {
            const auto* hall = find<TDask_Casino>();
            return hall && hall->tables[0].seats[1] == second.ownId && hall->startBlink;
        });
        PressStart();
    }
};
