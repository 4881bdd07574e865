#pragma once
// The whole client in a real window against the practice server, as a new user would meet it: the
// data kit's folders, the launcher's line, the client's own start-up and frame loop, and input pushed
// into SDL's event queue so it goes through the platform's event conversion like a mouse and a
// keyboard. The frames run on the manual clock (no test waits for wall time); the practice server
// runs in this process and takes its turn after every frame.
//
// The data folder is made once by CTest (the xvfb_data fixture runs ql-datakit) and named by
// QL_XVFB_DATA. Without a display or without that folder the cases skip, unless QL_XVFB_REQUIRED is
// set, where either is a failure.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <regex>
#include <string>
#include <vector>

#include "app/client.h"
#include "base/global.h"
#include "base/settings.h"
#include "devserver/wire_devserver.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "app/main_form.h"
#include "itemwin/zor_itemform.h"
#include "shell/zor_stagectrl.h"
#include "world/interior.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "sdl_input.h"

struct XvfbRoad : ::testing::Test {
    // One scripted step: it waits until `ready` holds (no condition: the next frame), then `act`
    // runs once. `what` names the step when the run times out there.
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    platform::ManualClock clock;
    std::filesystem::path root, program;
    std::unique_ptr<DevServer> server;
    std::deque<Step> steps;
    std::string stuckAt;      // the step the run timed out on; empty when the script finished
    int64_t maxFrames = 3000;  // one minute of game time
    // Frames to leave between two steps, so the frame between records what lies under the pointer.
    int32_t spacing = 3;
    // Runs after the server's turn on every frame (a second player's link, say).
    std::function<void()> eachFrame;
    // Every line the practice server logged, in order: the steps check the exact requests it read.
    std::vector<std::string> serverLog;
    // False: the script starts in the login window, where the player has not pressed Enter yet.
    bool enterAtLogin = true;

    void SetUp() override {
        const bool required = std::getenv("QL_XVFB_REQUIRED") != nullptr;
        const char* data = std::getenv("QL_XVFB_DATA");
        if (!data || !std::filesystem::exists(std::filesystem::path(data) / "vizud")) {
            if (required) FAIL() << "QL_XVFB_DATA names no data-kit folder";
            GTEST_SKIP() << "no data-kit folder (QL_XVFB_DATA)";
        }
        if (!HasDisplay()) {
            if (required) FAIL() << "no X display could be opened: " << SDL_GetError();
            GTEST_SKIP() << "no X display";
        }
        // An interior an earlier run left behind keeps its element timers on that run's clock.
        if (find<TQuen_SceneHandle>()) destroy<TQuen_SceneHandle>();
        root = data;
        program = root / "vizud";
        LoadSettingIni(program);
        DevServerOptions o;
        o.port = 0;
        server = std::make_unique<DevServer>(o);
        ASSERT_TRUE(server->Start());
        server->log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void TearDown() override { server.reset(); }

    bool ServerLogged(const std::string& text) const {
        return std::any_of(serverLog.begin(), serverLog.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    // The script: steps run in order, each once its condition holds.
    void Then(std::string what, std::function<bool()> ready, std::function<void()> act = {}) {
        steps.push_back({std::move(what), std::move(ready), std::move(act)});
    }
    void Do(std::string what, std::function<void()> act) { Then(std::move(what), {}, std::move(act)); }

    // Runs the client with the launcher's line for this account until the script has run (or the frame
    // budget is spent); returns the client's exit code. The login window's Enter is the script's first
    // step; `InGame` waits for the game stage.
    int Run(const std::string& account = "tester") {
        std::vector<std::string> args = {"qinglan", "-r", Token(), "-gwsip", "127.0.0.1",
                                         "-gwsport", std::to_string(server->Port()),
                                         "-lsname", "练习", "-gwsname", "本机",
                                         "-account", account, "-password", "practice"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // A key leaves the splash; Enter in the login window sends the launcher's account.
        steps.push_front({"the login window", [] { return StageIs(Tzor_StageCtrl::Login); },
                          [this] { if (enterAtLogin) PushKey(SDLK_RETURN); }});
        steps.push_front({"the splash", [] { return StageIs(Tzor_StageCtrl::Splash); },
                          [] { PushKey(SDLK_SPACE); }});
        ClientRunOptions o;
        o.programFolder = program;
        o.screenshotFolder.clear();
        o.playLoginRoad = false;
        o.headlessFrames = 0;
        int32_t wait = 0;
        o.afterFrame = [&](int64_t frame) {
            // The server runs in this process and the link is loopback: what either side sent is readable
            // when the frame ends, so a poll takes it (a wait would only idle when nothing was sent).
            platform::PollNetwork();
            server->Tick(clock.Monotonic());
            if (eachFrame) eachFrame();
            if (wait > 0) {
                --wait;
            } else if (!steps.empty()) {
                Step& s = steps.front();
                if (!s.ready || s.ready()) {
                    auto act = std::move(s.act);
                    if (std::getenv("QL_XVFB_TRACE")) std::fprintf(stderr, "step %s\n", s.what.c_str());  // where a run stalls
                    steps.pop_front();
                    if (act) act();
                    wait = spacing;
                }
            }
            if (steps.empty() && wait == 0) {
                the<TForm1>().Close();
            } else if (frame >= maxFrames) {
                stuckAt = steps.empty() ? "the last step's frames" : steps.front().what;
                the<TForm1>().Close();
            }
        };
        const int code = RunClient(int(argv.size()), argv.data(), o);
        EXPECT_EQ(stuckAt, "") << "the run timed out waiting for: " << stuckAt;
        return code;
    }

    // The scene's NPC of that name, null while it isn't there.
    static Tzor_NPC* NpcNamed(const std::string& name) {
        auto* npcs = find<Tzor_NPCManager>();
        if (!npcs) return nullptr;
        for (uint32_t i = 0; i < npcs->FCount; ++i)
            if (Tzor_NPC* n = npcs->At(int32_t(i)); n && n->FName == name) return n;
        return nullptr;
    }
    // Where to click that NPC on screen: its hit box is its name label, from 40 pixels left of its feet,
    // 82 above them.
    static std::pair<int32_t, int32_t> NpcLabel(const std::string& name) {
        const Tzor_NPC* n = NpcNamed(name);
        const auto* map = find<Tzor_MapCtrl>();
        if (!n || !map) return {0, 0};
        return {n->FX - 40 + 4 * int32_t(n->FName.size()) - map->viewX, n->FY - 100 + 18 + 7 - map->viewY};
    }
    static bool StageIs(uint8_t stage) {
        auto* s = find<Tzor_StageCtrl>();
        return s && s->ready && s->currentStage == stage;
    }
    // The game stage is shown and its first frames have passed.
    void InGame(int32_t settleFrames = 25) {
        auto settled = std::make_shared<int32_t>(settleFrames);
        Then("the game stage", [settled] { return StageIs(Tzor_StageCtrl::Game) && --*settled <= 0; });
    }

    // Ctrl with a digit key, until the window it opens is shown.
    template <class Window> void OpenByCtrlKey(const std::string& what, SDL_Keycode digit) {
        Do("ctrl down", [] { HoldKeys(KMOD_LCTRL); });
        Do(what + ": key", [digit] { PushKey(digit); });
        Then(what + " shown", [] {
            auto* window = find<Window>();
            return window && window->visible;
        });
        Do("ctrl up", [] { HoldKeys(KMOD_NONE); });
    }
    // Ctrl+3 shows the bag.
    void OpenBagByKey() { OpenByCtrlKey<Tzor_ItemForm>("the bag", SDLK_3); }


    // A click at (x, y) as three steps: the pointer moves there, the button goes down, then up.
    void Click(const std::string& what, int32_t x, int32_t y, uint8_t button = SDL_BUTTON_LEFT) {
        Do(what + ": point", [x, y] { PushMove(x, y); });
        Do(what + ": press", [x, y, button] { PushButton(true, x, y, button); });
        Do(what + ": release", [x, y, button] { PushButton(false, x, y, button); });
    }
    // A click whose point is found again at each of its steps (the target may move or the view scroll).
    void ClickLive(const std::string& what, std::function<std::pair<int32_t, int32_t>()> at) {
        Do(what + ": point", [at] {
            const auto [x, y] = at();
            PushMove(x, y);
        });
        Do(what + ": press", [at] {
            const auto [x, y] = at();
            PushButton(true, x, y);
        });
        Do(what + ": release", [at] {
            const auto [x, y] = at();
            PushButton(false, x, y);
        });
    }
    // A drag from one point to another with the button held.
    void Drag(const std::string& what, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
              uint8_t button = SDL_BUTTON_LEFT) {
        Do(what + ": point", [x0, y0] { PushMove(x0, y0); });
        Do(what + ": press", [x0, y0, button] { PushButton(true, x0, y0, button); });
        Do(what + ": carry", [x0, y0, x1, y1] { PushMove((x0 + x1) / 2, (y0 + y1) / 2); });
        Do(what + ": arrive", [x1, y1] { PushMove(x1, y1); });
        Do(what + ": drop", [x1, y1, button] { PushButton(false, x1, y1, button); });
    }

private:
    // The video subsystem stays up for the whole program once it opened a display: every run then shares
    // one connection to the X server instead of closing and reopening it between cases, which a
    // throwaway server now and then refuses.
    static bool HasDisplay() {
        static const bool real = [] {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
            const char* driver = SDL_GetCurrentVideoDriver();
            const bool x = driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
            if (!x) SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return x;
        }();
        return real;
    }
    // The start token the launcher passes: the one the client's settings name.
    std::string Token() const {
        std::ifstream in(program / "setting" / "Setting.ini");
        const std::regex line(R"(^\s*Token\s*=\s*([^\s;]*))", std::regex::icase);
        std::string text;
        std::smatch m;
        while (std::getline(in, text))
            if (std::regex_search(text, m, line)) return m[1];
        return "qlan";
    }
};
