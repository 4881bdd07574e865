#include "app/client.h"

#include <cstdio>
#include <stdexcept>

#include "app/stage_wiring.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "base/settings.h"
#include "media/zor_file.h"
#include "net/ping.h"
#include "platform/display.h"
#include "platform/frameclock.h"
#include "platform/msgbox.h"
#include "shell/contract.h"
#include "shell/main_form.h"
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
}

void ModuleEnd() {
    destroy<TForm1>();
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

void Screenshot(const ClientRunOptions& o, const platform::Display& d, const char* name) {
    // A player sees the window; only a headless run leaves pictures of what it showed.
    if (o.screenshotFolder.empty() || !d.Headless()) return;
    const auto file = o.screenshotFolder / name;
    if (d.SaveScreenshot(file)) std::fprintf(stderr, "qinglan: screenshot %s\n", file.c_str());
}

}  // namespace

int RunClient(int argc, char** argv, const ClientRunOptions& o) {
    ModuleStart(o);
    TForm1& form = make<TForm1>();
    form.options = MakeOptionsHooks();
    if (o.forceHeadless) {
        platform::Display::Options d;
        d.headless = true;
        form.display = platform::Display::Open(d);
    }
    form.runAgreement = [&form](const std::filesystem::path& file) {
        TForm2 agreement;
        agreement.LoadAgreement(file);
        return agreement.ShowModal(*form.display) == TForm2::ModalResult::Ok;
    };
    try {
        form.FormCreate(argc, argv);
    } catch (const ProgramHalt& h) {
        form.FormDestroy();
        ModuleEnd();
        return h.exitCode;
    }

    platform::Display& display = *form.display;
    platform::FrameClock clock(20, 1);
    bool splashShot = false, loginShot = false;
    int64_t frames = 0;
    while (!form.closeRequested) {
        platform::InputEvent e;
        while (display.PollEvent(e)) form.HandleInput(e);
        for (int32_t n = clock.DueFrames(); n > 0 && !form.closeRequested; --n) {
            GuardedFrame(form);
            ++frames;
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
    form.FormDestroy();
    const int code = form.exitCode;
    ModuleEnd();
    return code;
}
