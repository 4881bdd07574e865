// A window opened by an ordinary user leaves X's parsed table of compose sequences in the client's own
// cache folder, so that the next start maps it instead of reading the whole table again, and the
// environment the client hands on stays as it was. Needs an X display (CTest runs it under xvfb-run);
// without one it skips, unless QL_XVFB_REQUIRED is set.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display.h"

namespace {

namespace fs = std::filesystem;

// Runs in a process of its own, where the video starts for the first time. libX11 keeps no cache for
// root, so a run as root goes on as "nobody", with a copy of the X server's cookie it may read.
[[noreturn]] void OpenTheWindowAsAnOrdinaryUser(const fs::path& home) {
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        if (const char* cookie = std::getenv("XAUTHORITY")) {
            const fs::path copy = home / "Xauthority";
            std::error_code ec;
            fs::copy_file(cookie, copy, fs::copy_options::overwrite_existing, ec);
            if (ec || ::chown(copy.c_str(), uid, gid) != 0) ::_exit(3);
            ::setenv("XAUTHORITY", copy.c_str(), 1);
        }
        if (::chown(home.c_str(), uid, gid) != 0 || ::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 ||
            ::setuid(uid) != 0)
            ::_exit(3);
    }
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::unsetenv("XDG_CACHE_HOME");
    ::unsetenv("XCOMPOSECACHE");
    platform::Display::Options options;
    options.titleUtf8 = "compose cache";
    const auto display = platform::Display::Open(options);
    if (display->Headless()) ::_exit(2);
    ::_exit(std::getenv("XCOMPOSECACHE") ? 4 : 0);
}

TEST(ComposeCacheTest, AWindowOpenedByAnOrdinaryUserLeavesTheParsedTableInTheClientsCache) {
    if (!std::getenv("DISPLAY")) {
        if (std::getenv("QL_XVFB_REQUIRED")) FAIL() << "no X display";
        GTEST_SKIP() << "no X display";
    }
    // The process the window opens in runs this body again from its start: the folder's name reaches it
    // through the environment.
    constexpr const char* HomeVariable = "QL_COMPOSE_TEST_HOME";
    const char* given = std::getenv(HomeVariable);
    const fs::path home =
        given ? fs::path(given) : fs::temp_directory_path() / ("ql_compose_" + std::to_string(::getpid()));
    if (!given) {
        fs::remove_all(home);
        fs::create_directories(home);
        ::setenv(HomeVariable, home.c_str(), 1);
    }
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 2: no window; 3: the user could not be changed; 4: the cache's name stayed in the environment.
    EXPECT_EXIT(OpenTheWindowAsAnOrdinaryUser(home), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
    const fs::path folder = home / ".cache" / "qinglan" / "compose";
    int tables = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.file_size() > 0) ++tables;
    EXPECT_EQ(tables, 1) << folder;
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The user's own folder is left to the user.
    EXPECT_FALSE(fs::exists(home / ".compose-cache"));
    fs::remove_all(home);
    ::unsetenv(HomeVariable);
}

}  // namespace
