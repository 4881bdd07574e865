// Entry point of the client. It runs the module start-up that exists so far: the data and program
// folders, the daily logs, the settings, the banned words, the font-order tables and the launcher's
// command line. The stages (splash, login, game) are not wired yet, so it stops after start-up.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "media/zor_file.h"
#include "platform/msgbox.h"
#include "text/dirtyword.h"
#include "base/filelog.h"
#include "shell/fontorder.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "base/nowms.h"

namespace {

// The launcher always passes the start token and the gateway; without them the client was started by
// hand. Values are not echoed anywhere: the command line may carry an account and a password.
bool HasLauncherArguments(int argc, char** argv) {
    bool token = false, address = false, port = false;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view a = argv[i];
        token |= a == "-r";
        address |= a == "-gwsip";
        port |= a == "-gwsport";
    }
    return token && address && port;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The program folder is the working folder: the launcher starts the client inside it.
        ResolveRoots(std::filesystem::current_path().string());
        MigrateDataFolders();
        OpenDailyLogs();
        LoadSettingIni(".");
        LoadGameSettingIni(ProgramRoot());
        auto& dirtyWords = make<DGL_DirtyWord>();
        if (auto path = ResolveDataPath("Dat\\DirtyWord.Dat")) dirtyWords.LoadFromFile(*path);
        StartNowMs();

        if (!HasLauncherArguments(argc, argv)) {
            platform::ShowMessageBox("无法单独启动客户端，需要通过登陆器启动！"_gbk, "", platform::MessageButtons::Ok);
            return 1;
        }
        LoadFontOrderTables();
        std::printf("qinglan: start-up done (data folder %s); the login and game stages are not wired yet.\n",
                    DataRoot().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qinglan: start-up failed: %s\n", e.what());
        return 1;
    }
    destroy<DGL_DirtyWord>();
    CloseDailyLogs();
    return 0;
}
