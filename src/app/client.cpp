#include "app/client.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "account/zor_newrole.h"
#include "app/stage_wiring.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/hook.h"
#include "base/settings.h"
#include "featurewin/form3.h"
#include "media/zor_file.h"
#include "net/ping.h"
#include "platform/display.h"
#include "platform/frameclock.h"
#include "platform/msgbox.h"
#include "player/effect_tables.h"
#include "shell/contract.h"
#include "app/main_form.h"
#include "shell/zor_stagectrl.h"
#include "text/dirtyword.h"

namespace {

void ModuleStart(const ClientRunOptions& o) {
    ResolveRoots(o.programFolder.string());
    MigrateDataFolders();
    OpenDailyLogs();
    // Message boxes reach the error log too, so a headless run leaves its reasons behind.
    platform::SetMessageBoxHook([](const std::string& text, const std::string&) { LogError(text); });
    LoadSettingIni(ProgramRoot());
    LoadGameSettingIni(ProgramRoot());
    make<DGL_DirtyWord>();
    make<TPing>();
    make<TForm3>();  // the assistant panel and the batch top-up window start hidden
    make<TForm4>();
}

void ModuleEnd() {
    destroy<TForm1>();
    destroy<TForm4>();
    destroy<TPlugIn_Common>();
    destroy<TForm3>();
    destroy<TPing>();
    destroy<DGL_DirtyWord>();
    platform::SetMessageBoxHook({});
    CloseDailyLogs();
}

// Each frame in a guard: a failing frame is logged and the next one runs; a fault in the code is not
// a frame's failure and ends the run.
void GuardedFrame(TForm1& form) {
    try {
        form.DXTimer1Timer();
    } catch (const std::logic_error&) {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("frame: ") + e.what());
    }
}

// Each input event in a guard as well: an error that reaches the main window from a window's key or click
// handler is dropped (logged here, where the player sees no box) and the next event runs; a fault in the
// code still ends the run.
void GuardedInput(TForm1& form, const platform::InputEvent& e) {
    try {
        form.HandleInput(e);
    } catch (const std::logic_error&) {
        throw;
    } catch (const std::exception& ex) {
        LogError(std::string("input: ") + ex.what());
    }
}

void Screenshot(const ClientRunOptions& o, const platform::Display& d, const char* name) {
    // A player sees the window; only a headless run leaves pictures of what it showed.
    if (o.screenshotFolder.empty() || !d.Headless()) return;
    const auto file = o.screenshotFolder / name;
    if (d.SaveScreenshot(file)) std::fprintf(stderr, "qinglan: screenshot %s\n", file.c_str());
}

// A headless run plays the login road as a player would, through the same input events a window gives:
// Enter in the login window (the launcher filled the account and password), then on the start map a
// place, a name and a nickname typed, every free point spent and Create. Each stage's script starts on
// its first shown frame; one step a few frames after the one before.
class HeadlessPlayer {
public:
    void Start(uint8_t stage) {
        if (stage == started_) return;
        started_ = stage;
        steps_.clear();
        next_ = 0;
        wait_ = 10;
        if (stage == Tzor_StageCtrl::Login) {
            Key(platform::VkReturn);
        } else if (stage == Tzor_StageCtrl::NewRole) {
            Click(742, 87);             // a starting place on the map
            Click(46 + 177 + 20, 10 + 85 + 8);   // the name field
            for (char c : "侠客"_gbk) Char(c);
            Click(46 + 177 + 20, 10 + 119 + 8);  // the nickname field
            for (char c : std::string("xiaoxia")) Char(c);
            // The plus buttons in turn until no point is left (at most 32), then Create.
            for (int i = 0; i < 32; ++i) Click(46 + 234 + 7, 10 + 191 + 34 * (i % 7) + 7);
            Click(46 + 522 + 40, 10 + 457 + 14);
        }
    }
    // Pushes the step that is due this frame.
    void Step(platform::Display& display) {
        if (next_ >= steps_.size() || --wait_ > 0) return;
        display.PushEvent(steps_[next_++]);
        wait_ = 2;
    }

private:
    void Key(uint16_t key) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::KeyDown;
        e.key = key;
        steps_.push_back(e);
        e.kind = platform::InputEvent::Kind::KeyUp;
        steps_.push_back(e);
    }
    void Char(char c) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::Char;
        e.character = static_cast<uint8_t>(c);
        steps_.push_back(e);
    }
    // The pointer moves there first, so the frame between records what lies under it.
    void Click(int32_t x, int32_t y) {
        platform::InputEvent e;
        e.x = x;
        e.y = y;
        e.kind = platform::InputEvent::Kind::MouseMove;
        steps_.push_back(e);
        e.kind = platform::InputEvent::Kind::MouseDown;
        steps_.push_back(e);
        e.kind = platform::InputEvent::Kind::MouseUp;
        steps_.push_back(e);
    }

    uint8_t started_ = 255;
    std::vector<platform::InputEvent> steps_;
    size_t next_ = 0;
    int wait_ = 0;
};

// Written while every stage object still lives, before shutdown empties the slots.
void WriteHookReport(const std::filesystem::path& file) {
    const auto* stage = find<Tzor_StageCtrl>();
    std::ofstream out(file, std::ios::trunc);
    out << "stage " << (stage ? static_cast<int>(stage->currentStage) : -1) << "\n" << HookSlot::Report();
    if (!out) LogError("cannot write the hook report");
}

}  // namespace

int RunClient(int argc, char** argv, const ClientRunOptions& o) {
    ModuleStart(o);
    TForm1& form = make<TForm1>();
    if (o.forceHeadless) {
        platform::Display::Options d;
        d.headless = true;
        form.display = platform::Display::Open(d);
    }
    try {
        form.FormCreate(argc, argv);
    } catch (const ProgramHalt& h) {
        form.FormDestroy();
        ModuleEnd();
        return h.exitCode;
    }
    // The assistant panel, made after the main window, reads its map points; a missing file leaves it
    // none to list.
    {
        const auto points = ResolveDataPathForWrite("dat\\PlugIn_MoveMap.dat");
        make<TPlugIn_Common>().LoadFromFile(points.value_or(std::filesystem::path()));
    }

    platform::Display& display = *form.display;
    platform::FrameClock clock(20, 1);
    int32_t gameFrames = 0;
    bool splashShot = false, loginShot = false, newRoleShot = false, panelShot = false, gameShot = false;
    int64_t frames = 0;
    HeadlessPlayer player;
    while (!form.closeRequested) {
        platform::InputEvent e;
        while (display.PollEvent(e)) GuardedInput(form, e);
        for (int32_t n = clock.DueFrames(); n > 0 && !form.closeRequested; --n) {
            GuardedFrame(form);
            ++frames;
            if (o.afterFrame) o.afterFrame(frames);
            auto* stage = find<Tzor_StageCtrl>();
            const uint8_t current = stage ? stage->currentStage : 0;
            if (display.PresentedFrames() > 0 && current == Tzor_StageCtrl::Splash && !splashShot) {
                splashShot = true;
                Screenshot(o, display, "splash.png");
            }
            if (display.PresentedFrames() > 0 && current == Tzor_StageCtrl::Login && stage->ready && !loginShot) {
                loginShot = true;
                Screenshot(o, display, "login.png");
                if (o.exitAtLogin) form.Close();
            }
            if (display.PresentedFrames() > 0 && stage && stage->ready) {
                if (current == Tzor_StageCtrl::NewRole && !newRoleShot) {
                    newRoleShot = true;
                    Screenshot(o, display, "newrole_map.png");
                }
                auto* role = find<Tzor_NewRoleForm>();
                if (current == Tzor_StageCtrl::NewRole && role && !role->mapMode && !panelShot) {
                    panelShot = true;
                    Screenshot(o, display, "newrole.png");
                }
                // Two seconds in: the scene has loaded and the practice server's characters are walking.
                if (current == Tzor_StageCtrl::Game && !gameShot && ++gameFrames >= 100) {
                    gameShot = true;
                    Screenshot(o, display, "game.png");
                }
            }
            if (display.Headless() && o.playLoginRoad && stage && stage->ready && current != Tzor_StageCtrl::Splash &&
                !form.closeRequested) {
                player.Start(current);
                player.Step(display);
            }
            if (display.Headless()) {
                // Nobody presses a key in a headless run: the splash is left as a player would.
                if (frames == o.splashKeyFrame) {
                    platform::InputEvent key;
                    key.kind = platform::InputEvent::Kind::KeyDown;
                    key.key = platform::VkReturn;
                    display.PushEvent(key);
                }
                if (o.headlessFrames > 0 && frames >= o.headlessFrames) form.Close();
            }
        }
        if (!form.closeRequested) clock.WaitForNext();
    }
    if (!o.hookReport.empty()) WriteHookReport(o.hookReport);
    form.FormDestroy();
    const int code = form.exitCode;
    ModuleEnd();
    return code;
}
