#include <gtest/gtest.h>

#include <linux/magic.h>
#include <signal.h>
#include <sys/statfs.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ql_files_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Pic" / "Sub");
        std::ofstream(root / "Pic" / "Menu.MRG") << "x";
        std::ofstream(root / "outside.txt") << "y";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(FilesTest, ResolvesWindowsNamesWhateverTheirCase) {
    for (const char* name : {"Pic\\Menu.mrg", "pic/menu.mrg", "PIC\\MENU.MRG", ".\\pic\\\\menu.mrg"}) {
        auto p = platform::ResolveExisting(root, name);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->filename(), "Menu.MRG") << name;
    }
    EXPECT_FALSE(platform::ResolveExisting(root, "pic\\missing.mrg"));
}

// Names found in a folder untouched for a while are remembered; every entry made, removed or renamed
// there afterwards is seen at the next lookup. Each change below is followed by setting the folder's time
// back to another old value, so that only the changed time tells the lookup its names moved.
TEST_F(FilesTest, AFolderChangedAfterALookupIsReadAgain) {
    const fs::path pic = root / "Pic";
    auto settle = [&pic](int hoursAgo) {
        fs::last_write_time(pic, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    };
    settle(1);
    ASSERT_TRUE(platform::ResolveExisting(root, "pic\\menu.mrg"));
    EXPECT_FALSE(platform::ResolveExisting(root, "pic\\item.dat"));

    std::ofstream(pic / "Item.DAT") << "z";
    settle(2);
    auto made = platform::ResolveExisting(root, "pic\\item.dat");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->filename(), "Item.DAT");

    fs::rename(pic / "Menu.MRG", pic / "menu2.mrg");
    settle(3);
    EXPECT_FALSE(platform::ResolveExisting(root, "PIC\\MENU.MRG"));
    EXPECT_TRUE(platform::ResolveExisting(root, "PIC\\MENU2.MRG"));

    fs::remove(pic / "Item.DAT");
    settle(4);
    EXPECT_FALSE(platform::ResolveExisting(root, "pic\\item.dat"));
    EXPECT_FALSE(platform::FileExists(root, "pic\\ITEM.dat"));
    // A name written afresh goes beside the others under the case it was given.
    EXPECT_EQ(platform::ResolveForWrite(root, "pic\\Item.dat")->filename(), "Item.dat");
}

// A folder changed a moment before the start (data unpacked or updated just then) is listed once on a local
// disk, as a settled one is; its next change is seen all the same, however soon.
TEST_F(FilesTest, AFolderChangedMomentsAgoIsListedOnceOnALocalDisk) {
    const fs::path pic = root / "Pic";
    struct statfs disk {};
    ASSERT_EQ(::statfs(pic.c_str(), &disk), 0);
    if (disk.f_type != EXT4_SUPER_MAGIC && disk.f_type != TMPFS_MAGIC && disk.f_type != XFS_SUPER_MAGIC &&
        disk.f_type != BTRFS_SUPER_MAGIC)
        GTEST_SKIP() << "the temporary folder is not on a local Linux file system";
    const auto before = fs::file_time_type::clock::now() - std::chrono::milliseconds(200);
    fs::last_write_time(pic, before);
    EXPECT_FALSE(platform::ResolveExisting(root, "pic\\item.dat"));
    // Made with the folder's time put back: only a listing kept from the lookup before still misses it.
    std::ofstream(pic / "Item.DAT") << "z";
    fs::last_write_time(pic, before);
    EXPECT_FALSE(platform::ResolveExisting(root, "pic\\item.dat"));
    // Made a moment later, the time moving on: both are found.
    std::ofstream(pic / "Note.TXT") << "n";
    EXPECT_TRUE(platform::ResolveExisting(root, "pic\\note.txt"));
    EXPECT_TRUE(platform::ResolveExisting(root, "pic\\item.dat"));
}

TEST_F(FilesTest, RefusesNamesThatLeaveTheRoot) {
    fs::path inner = root / "Pic";
    for (const char* name : {"..\\outside.txt", "Sub\\..\\..\\outside.txt", "/etc/passwd", "\\etc\\passwd", "C:\\x"}) {
        EXPECT_FALSE(platform::ResolveExisting(inner, name)) << name;
        EXPECT_FALSE(platform::ResolveForWrite(inner, name)) << name;
    }
}

TEST_F(FilesTest, WriteNamesReuseExistingFoldersAndKeepNewParts) {
    auto p = platform::ResolveForWrite(root, "PIC\\sub\\New.dat");
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, root / "Pic" / "Sub" / "New.dat");
    EXPECT_TRUE(platform::MakeFolders(root, "log\\day"));
    EXPECT_TRUE(fs::is_directory(root / "log" / "day"));
}

// ---- replacing a file whole ----

namespace {

using platform::WriteStep;

// The fault of one test, cleared however the test ends.
struct WriteFaultScope {
    explicit WriteFaultScope(platform::WriteFault fault) { platform::SetWriteFault(std::move(fault)); }
    ~WriteFaultScope() { platform::SetWriteFault({}); }
};

std::string ReadText(const fs::path& p) {
    std::string s;
    platform::ReadWholeFile(p, s);
    return s;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

constexpr WriteStep AllSteps[] = {WriteStep::Create, WriteStep::Write, WriteStep::Sync, WriteStep::Rename};

}  // namespace

TEST_F(FilesTest, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
    const fs::path file = root / "Pic" / "Sub" / "GameSetting.ini";
    ASSERT_TRUE(platform::WriteWholeFile(file, "first"));
    ASSERT_TRUE(platform::WriteWholeFile(file, "[ChineseTranslate]\r\nChineseType=1\r\n"));
    EXPECT_EQ(ReadText(file), "[ChineseTranslate]\r\nChineseType=1\r\n");
    ASSERT_TRUE(platform::WriteWholeFile(file, ""));
    EXPECT_EQ(ReadText(file), "");
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"GameSetting.ini"});
}

// A full disk, a read-only folder or a failing device at any step: the old file stays as it was, the
// temporary goes, and the error names the file and the system's reason (never the bytes).
TEST_F(FilesTest, AWriteThatFailsAtAnyStepKeepsTheOldFileAndSaysWhy) {
    const fs::path file = root / "Other.dat";
    struct Case {
        WriteStep step;
        int error;
        const char* reason;
    };
    const Case cases[] = {{WriteStep::Create, EROFS, "Read-only file system"},
                          {WriteStep::Write, ENOSPC, "No space left on device"},
                          {WriteStep::Sync, EIO, "Input/output error"},
                          {WriteStep::Rename, EACCES, "Permission denied"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteWholeFile(file, std::string("\1\0", 2)));
        WriteFaultScope fault([&](WriteStep step, const fs::path& target) {
            EXPECT_EQ(target, file);
            return step == c.step ? c.error : 0;
        });
        std::string error;
        EXPECT_FALSE(platform::WriteWholeFile(file, "secret bytes", &error)) << c.reason;
        EXPECT_EQ(error, "cannot write " + file.string() + ": " + c.reason);
        EXPECT_EQ(ReadText(file), std::string("\1\0", 2)) << c.reason;
        EXPECT_EQ(Names(root), (std::vector<std::string>{"Other.dat", "Pic", "outside.txt"})) << c.reason;
    }
    // A folder that is not there fails the same way, with the system's own reason.
    std::string error;
    EXPECT_FALSE(platform::WriteWholeFile(root / "missing" / "f.prl", "x", &error));
    EXPECT_EQ(error, "cannot write " + (root / "missing" / "f.prl").string() + ": No such file or directory");
}

// A real limit rather than an injected one: the process may not grow a file past 4 KiB, so the write of
// the new bytes fails in the kernel as it does on a full disk.
TEST_F(FilesTest, ADiskThatFillsDuringTheWriteKeepsTheOldFile) {
    const fs::path file = root / "MoneyBtn7.prl";
    const std::string old(16, '\x05');
    ASSERT_TRUE(platform::WriteWholeFile(file, old));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = platform::WriteWholeFile(file, std::string(64 << 10, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "cannot write " + file.string() + ": File too large");
    EXPECT_EQ(ReadText(file), old);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"MoneyBtn7.prl", "Pic", "outside.txt"}));
}

// kill -9 at each step: whatever the process had done, the file is the old one whole; the temporary a
// killed writer leaves is removed by the next write of that file.
TEST_F(FilesTest, AKillAtAnyStepLeavesTheOldFileWhole) {
    // The child is forked (gtest's "fast" style), so it writes the parent's file.
    const fs::path file = root / "gn30000004711.prl";
    const std::string old(600, 'o');
    for (WriteStep killAt : AllSteps) {
        ASSERT_TRUE(platform::WriteWholeFile(file, old));
        EXPECT_EXIT(
            {
                platform::SetWriteFault([killAt](WriteStep step, const fs::path&) {
                    if (step == killAt) ::raise(SIGKILL);
                    return 0;
                });
                platform::WriteWholeFile(file, std::string(600, 'n'));
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "")
            << static_cast<int>(killAt);
        EXPECT_EQ(ReadText(file), old) << static_cast<int>(killAt);
    }
    ASSERT_TRUE(platform::WriteWholeFile(file, "new"));
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Pic", "gn30000004711.prl", "outside.txt"}));
}

TEST_F(FilesTest, AReplacedFileKeepsItsPermissionsAndALinkKeepsItsTarget) {
    const fs::path file = root / "Pic" / "login.dat";
    ASSERT_TRUE(platform::WriteWholeFile(file, "a"));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(platform::WriteWholeFile(file, "b"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    const fs::path link = root / "link.dat";
    fs::create_symlink(file, link);
    ASSERT_TRUE(platform::WriteWholeFile(link, "through the link"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadText(file), "through the link");
}
