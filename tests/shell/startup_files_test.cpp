/*
 * Checks what happens around program start: reading the command line, keeping the password out of
 * the visible arguments, the small settings file, memory and video tiers, the expansion files,
 * both clocks, the agreement text and the update swap. Masking is meant to run before the parse:
 * it stars the original strings and points the argument list at copies, from which
 * ParseCommandLine takes the password and then stars those too. File tests work in a temporary
 * folder, and the clock tests set the time by hand instead of sleeping.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/serverclock.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/frameclock.h"
#include "shell/launcher.h"
#include "shell/startup_files.h"
#include "support/tempdir.h"

namespace {

// Stands in for main's arguments. Slot 0 holds the program name, so the first argument given is
// index 1. The pointers are taken only after the insert, which moves the strings; copying the
// struct would leave them aimed at the old storage. After masking, argv()[i] and storage[i] can be
// different texts, and tests compare both.
struct Argv {
    explicit Argv(std::vector<std::string> a) : storage(std::move(a)) {
        storage.insert(storage.begin(), "qinglan");
        for (auto& s : storage) pointers.push_back(s.data());
    }
    int argc() const { return int(pointers.size()); }
    char** argv() { return pointers.data(); }
    std::vector<std::string> storage;
    std::vector<char*> pointers;
};

TEST(CommandLine, LauncherSwitchesInAnyOrderAndCase) {
    struct Case {
        std::vector<std::string> args;
        bool complete, agreement;
        int32_t port;
    } cases[] = {
        {{}, false, false, 0},
        {{"-r", "qlan", "-gwsip", "10.0.0.1", "-gwsport", "6666"}, true, false, 6666},
        {{"-GWSPORT", "7", "-GwsIp", "h", "-R", "QLAN"}, true, false, 7},
        {{"-r", "nope", "-gwsip", "h", "-gwsport", "1"}, false, false, 1},
        {{"-r", "qlan", "-gwsport", "1"}, false, false, 1},
        {{"-r", "qlan", "-gwsip", "h"}, false, false, 0},
        // Switches without a value do not swallow the next argument; unknown arguments are skipped.
        {{"-showcontract", "-r", "qlan", "x", "-showlog", "-gwsip", "h", "-gwsport", "2"}, true, true, 2},
        {{"-r", "qlan", "-gwsip", "h", "-gwsport"}, false, false, 0},
    };
    // Completeness takes the expected word after -r, an address and a port; the incomplete rows
    // each lack at least one. The port is read regardless: the row with "nope" still yields 1,
    // while a final -gwsport without a value leaves 0.
    for (auto& c : cases) {
        Argv a(c.args);
        LauncherSettings s = ParseCommandLine(a.argc(), a.argv(), "qlan");
        EXPECT_EQ(s.Complete(), c.complete) << a.argc();
        EXPECT_EQ(s.showAgreement, c.agreement);
        EXPECT_EQ(s.gatewayPort, c.port);
    }
}

TEST(CommandLine, NamesAccountAndPasswordAreTakenAndThePasswordLeavesTheArgumentList) {
    Argv a({"-r", "qlan", "-gwsip", "h", "-gwsport", "1", "-lsname", "L", "-gwsname", "G", "-account", "acc",
            "-password", "secret"});
    LauncherSettings s = ParseCommandLine(a.argc(), a.argv(), "qlan");
    EXPECT_EQ(s.loginServerName, "L");
    EXPECT_EQ(s.gatewayName, "G");
    EXPECT_EQ(s.account, "acc");
    EXPECT_EQ(s.password, "secret");
    // Without a masking step the parse overwrites the argument itself, one star per character: six
    // for "secret".
    EXPECT_STREQ(a.argv()[a.argc() - 1], "******");
    WipeLauncherPassword(s);
    EXPECT_TRUE(s.password.empty());
}

// The launcher (or run.sh) types the names in the locale's encoding; the caption is GBK, shown once as
// UTF-8 in the window title.
TEST(CommandLine, NamesInTheLocaleEncodingBecomeGbkOnce) {
    Argv a({"-r", "qlan", "-gwsip", "h", "-gwsport", "1", "-lsname", "练习", "-gwsname", "本机", "-account", "abc"});
    const LauncherSettings s = ParseCommandLine(a.argc(), a.argv(), "qlan");
    // Comparing with GBK text fails both when the name is left unconverted and when it is
    // converted twice.
    EXPECT_EQ(s.loginServerName, "练习"_gbk);
    EXPECT_EQ(s.gatewayName, "本机"_gbk);
    EXPECT_EQ(s.account, "abc");
    EXPECT_EQ(platform::GbkToUtf8(s.loginServerName + " " + s.gatewayName), "练习 本机");
}

// main masks first, the parse comes later: the strings the system shows hold stars from the start, and
// the parse still takes the password (every "-password", as the parse walks them; a value that looks like
// a switch is a value).
TEST(CommandLine, MaskingBeforeTheParseKeepsThePasswordForTheLoginWindowOnly) {
    // Index 2 holds "first" and index 10 the value "-r". If that "-r" were read as a switch, it
    // would swallow "-account" and the settings would not be complete.
    Argv a({"-PassWord", "first", "-r", "qlan", "-gwsip", "h", "-gwsport", "1", "-password", "-r", "-account", "acc"});
    MaskPasswordArgument(a.argc(), a.argv());
    EXPECT_EQ(a.storage[2], "*****");
    EXPECT_EQ(a.storage[10], "**");
    EXPECT_EQ(a.storage[12], "acc");
    LauncherSettings s = ParseCommandLine(a.argc(), a.argv(), "qlan");
    EXPECT_TRUE(s.Complete());
    // The last password given wins over "first".
    EXPECT_EQ(s.password, "-r");
    EXPECT_EQ(s.account, "acc");
    EXPECT_STREQ(a.argv()[2], "*****");  // the copies are overwritten once taken
    EXPECT_STREQ(a.argv()[10], "**");
}

// Started by the front program, the argument strings already hold stars: the passwords come from the
// file it handed over, in order, and the handoff is gone from the environment and the descriptors after.
// A broken handoff leaves an empty password (the login fails visibly) rather than the stars.
TEST(CommandLine, PasswordsHandedOverByTheFrontReplaceTheStars) {
    // Each password in the file ends with a zero byte, hence the explicit lengths that keep those
    // bytes in the string. "only" fills the first place and leaves the second empty; "unclosed"
    // has no end mark and counts as no password at all.
    struct Case {
        std::string file;  // what the front wrote; "-" for a variable that names no descriptor
        const char* first;
        const char* second;
    } cases[] = {
        {std::string("sesame\0-r\0", 10), "sesame", "-r"},
        {std::string("only\0", 5), "only", ""},
        {"unclosed", "", ""},
        {"-", "", ""},
    };
    for (const Case& c : cases) {
        int fd = -1;
        if (c.file == "-") {
            setenv("QL_LAUNCH_SECRETS_FD", "not-a-number", 1);
        } else {
            fd = memfd_create("handoff-test", 0);
            ASSERT_GE(fd, 0);
            // Writing leaves the file position at the end, and the masking step gets this same
            // descriptor, so it cannot simply read on from the current position.
            ASSERT_EQ(write(fd, c.file.data(), c.file.size()), ssize_t(c.file.size()));
            setenv("QL_LAUNCH_SECRETS_FD", std::to_string(fd).c_str(), 1);
        }
        Argv a({"-password", "******", "-r", "qlan", "-gwsip", "h", "-gwsport", "1", "-password", "**"});
        MaskPasswordArgument(a.argc(), a.argv());
        EXPECT_EQ(std::getenv("QL_LAUNCH_SECRETS_FD"), nullptr) << c.file;
        // The masking step takes over the descriptor and closes it, which is why the test never
        // does. Asking for the flags of a closed descriptor gives -1.
        if (fd >= 0) { EXPECT_EQ(fcntl(fd, F_GETFD), -1) << "the handed-over file stays open"; }
        // The pointers now lead to the real passwords, while the original strings checked below
        // keep their stars.
        EXPECT_STREQ(a.argv()[2], c.first) << c.file;
        EXPECT_STREQ(a.argv()[10], c.second) << c.file;
        EXPECT_EQ(a.storage[2], "******");
        EXPECT_EQ(ParseCommandLine(a.argc(), a.argv(), "qlan").password, c.second);
    }
}

TEST(CommandLine, PortThatIsNoNumberIsAConversionError) {
    // A trailing letter, an empty value, a negative number and one too large for 32 bits are all
    // refused. "-1" also shows that a value starting with a dash is taken as the port's value, not
    // as a switch.
    for (const char* port : {"66a", "", "-1", "99999999999"}) {
        Argv a({"-gwsport", port});
        EXPECT_THROW(ParseCommandLine(a.argc(), a.argv(), "qlan"), ConvertError) << port;
    }
}

TEST(OtherDat, ReadsTheTwoBytesLeniently) {
    struct Case {
        std::string bytes;
        uint8_t full, reconnect;
    } cases[] = {{"", 0, 0}, {std::string(1, '\1'), 1, 0}, {std::string(1, '\2'), 0, 0},
                 {std::string("\1\1", 2), 1, 1}, {std::string("\0\5", 2), 0, 5}};
    // Missing bytes read as 0. The first byte counts only when it is exactly 1, so 2 gives 0,
    // whereas the second is passed on as it stands, so 5 stays 5.
    for (auto& c : cases) {
        OtherDat d = ReadOtherDat(c.bytes);
        EXPECT_EQ(d.fullScreen, c.full) << c.bytes.size();
        EXPECT_EQ(d.autoReconnect, c.reconnect);
    }
    EXPECT_EQ(OtherDatBytes(1, -1), std::string("\1\1", 2));  // no options object: byte 0 again
    EXPECT_EQ(OtherDatBytes(1, 0), std::string("\1\0", 2));
    EXPECT_EQ(OtherDatBytes(0, 1), std::string("\0\1", 2));
    // Writing is stricter than reading for the second byte: 7 is stored as 0.
    EXPECT_EQ(OtherDatBytes(0, 7), std::string("\0\0", 2));
}

TEST(Tiers, ThresholdsAreExclusive) {
    struct Case {
        uint64_t kib;
        int32_t tier;
    } memory[] = {{0, 0}, {50'000, 0}, {50'001, 1}, {80'000, 1}, {80'001, 2}, {150'000, 2}, {150'001, 3}},
      video[] = {{2'400, 0}, {2'401, 1}, {6'300, 1}, {6'301, 2}};
    // Each pair of rows holds the last value of one tier and the first of the next: 50'000 KiB is
    // still tier 0, 50'001 is tier 1.
    for (auto& c : memory) EXPECT_EQ(MemoryTier(c.kib), c.tier) << c.kib;
    for (auto& c : video) EXPECT_EQ(VideoTier(c.kib), c.tier) << c.kib;
    EXPECT_EQ(BudgetsForMemoryTier(3).pictureCache, 30 << 20);
    EXPECT_EQ(BudgetsForMemoryTier(1).figures, 4 << 20);
}

TEST(ExpansionFiles, FoundBesideAProgramFolderOfAnyNameAndSize) {
    TempDir t;
    const auto program = t / "a-long-program-folder-name";
    std::filesystem::create_directories(program);
    EXPECT_FALSE(CheckExpansionFiles(program));
    // Writes a single byte and then stretches the file, so large sizes need no large buffer. The
    // path puts share/role next to the program folder, not inside it.
    auto sized = [&](const char* name, uintmax_t size) {
        auto p = t.Write(std::string("share/role/") + name, "x");
        std::filesystem::resize_file(p, size);
    };
    sized("npc31.mrg", 36'000'000);
    // One byte under the limit fails although the other file is big enough; exactly 30'000'000
    // passes. The two names differ in case, and both are found.
    sized("NPC32.MRG", 29'999'999);
    EXPECT_FALSE(CheckExpansionFiles(program));
    sized("NPC32.MRG", 30'000'000);
    EXPECT_TRUE(CheckExpansionFiles(program));
    // With a trailing separator the standard parent_path would return the program folder itself,
    // so the check has to allow for that to reach the folder beside it.
    EXPECT_TRUE(CheckExpansionFiles(program / ""));  // a trailing separator changes nothing
}

TEST(ServerClock, AdvancesByWholeSecondsAndCarriesTheRest) {
    // A clock at 0 counts as not set and stays at 0 however much time passes.
    SetServerClock(0, 0);
    AdvanceServerClock(5'000);
    EXPECT_EQ(ServerClock, 0);
    SetServerClock(45'000.5, 1'000);
    AdvanceServerClock(3'999);  // 2,999 ms: two seconds, 999 ms carried
    // The clock counts in days, so a second is 1/86'400. Of the 2'999 ms only two seconds are
    // added, which leaves the reference at 3'000; at 4'000 a full further second has passed.
    EXPECT_DOUBLE_EQ(ServerClock, 45'000.5 + 2 / 86'400.0);
    AdvanceServerClock(4'000);  // the carried part completes the third second
    EXPECT_DOUBLE_EQ(ServerClock, 45'000.5 + 3 / 86'400.0);
    // The clock is global, so it goes back to unset for the tests that follow.
    SetServerClock(0, 0);
}

TEST(FrameClock, RunsOneFrameEvery20MsAndDropsWhatALateLoopMissed) {
    // The frame clock is not handed this object, so the manual clock has to be in place before the
    // frame clock is made.
    platform::ManualClock clock;
    platform::FrameClock frames(20, 1);
    EXPECT_EQ(frames.DueFrames(), 1);
    // Asking uses the frame up: without time passing there is no second one.
    EXPECT_EQ(frames.DueFrames(), 0);
    frames.WaitForNext();
    EXPECT_EQ(frames.DueFrames(), 1);
    // 100 ms cover five frames of 20 ms. One is run and the other four are counted as dropped, so
    // a late loop does not race to catch up.
    clock.Advance(100);
    EXPECT_EQ(frames.DueFrames(), 1);
    EXPECT_EQ(frames.DroppedFrames(), 4);
    EXPECT_EQ(frames.DueFrames(), 0);
}

TEST(Agreement, UnscramblesEveryByteWithTheKey) {
    // Each byte is combined with the key by exclusive or: 0x5A with 0x1B gives 0x41, "A", and 0x7A
    // gives 0x61, "a".
    EXPECT_EQ(UnscrambleAgreementLine(std::string("\x5A\x7A", 2), 0x1B), "Aa");
}

TEST(SelfUpdate, SwapsOnlyWhenEveryButtonPictureIsThere) {
    TempDir t;
    t.Write("Update.exe", "old");
    t.Write("Update.b97", "new");
    const char* names[] = {"BISP", "BUpdate", "ConD", "ConU", "FUD", "FUU", "LGD", "LGU", "SGD", "SGU", "SUD", "SUU"};
    // Writes the first eleven of the twelve pictures, leaving out SUU, so one missing picture is
    // enough to refuse the swap.
    for (int i = 0; i < 11; ++i) t.Write(std::string("ftp/") + names[i] + ".bmp", "b");
    EXPECT_FALSE(InstallUpdate(t.path()));
    t.Write("ftp/SUU.bmp", "b");
    EXPECT_TRUE(InstallUpdate(t.path()));
    EXPECT_FALSE(std::filesystem::exists(t / "Update.b97"));
}

}  // namespace
