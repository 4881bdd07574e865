// The client's own files when the disk fills or a folder is read-only: every file it writes keeps its
// old contents whole, and the error log names the file and the system's reason, once per failed save.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "app/money_buttons.h"
#include "app/stage_wiring.h"
#include "base/global.h"
#include "base/settings.h"
#include "media/zor_file.h"
#include "platform/files.h"
#include "app/main_form.h"
#include "shell/startup_files.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "net/error_log.h"
#include "support/tempdir.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t Own = 4711;

// Every write under `folder` fails at `step` with `error`; writes elsewhere go through.
struct FailingFolder {
    FailingFolder(fs::path folder, platform::WriteStep step, int error) {
        platform::SetWriteFault([folder = std::move(folder), step, error](platform::WriteStep s, const fs::path& file) {
            const bool inside = file.string().rfind(folder.string(), 0) == 0;
            return inside && s == step ? error : 0;
        });
    }
    ~FailingFolder() { platform::SetWriteFault({}); }
};

struct SaveFaults : ::testing::Test {
    TempDir dir;
    ErrorLogCapture log;
    fs::path program = dir / "vizud", data = dir / "share";

    SaveFaults() {
        fs::create_directories(program);
        fs::create_directories(data / "prlfile");
        SetRoots(data, program);
    }
    ~SaveFaults() override { SetRoots("", ""); }

    // The line that must name the file and the reason, once; no other line speaks of a write.
    void ExpectOneLine(const std::string& piece) const {
        EXPECT_EQ(log.Count(piece), 1u) << log.Text();
        EXPECT_EQ(log.Count("cannot write"), 1u) << log.Text();
    }
};

}  // namespace

// Each option file of the program folder, written with the disk full: the old bytes stay, one line says
// which file and why.
TEST_F(SaveFaults, OptionFilesOfTheProgramFolderKeepTheirOldBytesOnAFullDisk) {
    struct Writer {
        const char* file;
        std::string old;
        std::function<void()> write;
    };
    const Writer writers[] = {
        {"GameSetting.ini", "[ChineseTranslate]\r\nChineseType=0\r\n",
         [this] {
             LoadGameSettingIni(program);
             ChineseType = 1;
             SaveGameSettingIni();
         }},
        {"Other.dat", std::string("\1\0", 2), [this] { EXPECT_FALSE(WriteOtherDatFile(program, 0, 1)); }},
    };
    for (const Writer& w : writers) {
        const fs::path file = dir.Write("vizud/" + std::string(w.file), w.old);
        {
            FailingFolder full(program, platform::WriteStep::Write, ENOSPC);
            w.write();
        }
        EXPECT_EQ(dir.Read(file), w.old) << w.file;
        EXPECT_EQ(log.Count("cannot write " + file.string() + ": No space left on device"), 1u) << log.Text();
    }
    EXPECT_EQ(log.Count("cannot write"), 2u) << log.Text();
    ChineseType = 0;
}

// The shutdown's per-character save into a read-only data folder: the old option file stays and the log
// says so once, with the file and the reason.
TEST_F(SaveFaults, TheExitSaveIntoAReadOnlyDataFolderIsLoggedOnceAndKeepsTheOldFiles) {
    Made<Tzor_GameSet> made;
    Tzor_GameSet& options = *made;
    options.workFolder = dir / "work";
    Made<Tzor_StageCtrl> stage;
    stage->ownCharacterId = Own;
    options.SetDefaults();
    SaveCharacterFilesAtExit();
    const fs::path gn3 = options.Gn3PathFor(Own);
    ASSERT_EQ(gn3.parent_path(), data / "prlfile");
    const std::string saved = dir.Read(gn3);
    ASSERT_FALSE(saved.empty());

    options.DeathNotes = {"a death the save would add"};
    {
        FailingFolder readOnly(data, platform::WriteStep::Create, EROFS);
        SaveCharacterFilesAtExit();
    }
    EXPECT_EQ(dir.Read(gn3), saved);
    EXPECT_FALSE(fs::exists(data / "prlfile" / "Die0000004711.note"));
    ExpectOneLine("per-character files not saved: cannot write " + gn3.string() + ": Read-only file system");
}

// The money buttons' places: written when first missing and after each drag; a full disk keeps the old
// places and logs the file and the reason.
TEST_F(SaveFaults, TheMoneyButtonPlacesKeepTheirOldFileOnAFullDisk) {
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_StageCtrl> stage;
    stage->ownCharacterId = Own;
    stage->dataRoot = data;
    const fs::path file = stage->MoneyButtonFile();
    {
        FailingFolder full(data, platform::WriteStep::Write, ENOSPC);
        BuildMoneyButtons();  // the missing file cannot be written
    }
    EXPECT_FALSE(fs::exists(file));
    ExpectOneLine("money buttons: load: cannot write " + file.string() + ": No space left on device");

    stage->SaveMoneyButtonPositions();
    const std::string old = dir.Read(file);
    ASSERT_EQ(old.size(), 16u);
    Tzor_DragButton& b = *stage->moneyButtons[0];
    b.left += 40;
    {
        FailingFolder full(data, platform::WriteStep::Sync, ENOSPC);
        b.OnDrop(&b, nullptr);
    }
    EXPECT_EQ(dir.Read(file), old);
    EXPECT_EQ(log.Count("money buttons: save: cannot write " + file.string() + ": No space left on device"), 1u)
        << log.Text();
    FreeMoneyButtons();
}
