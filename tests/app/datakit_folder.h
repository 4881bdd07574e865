#pragma once
// The data kit's folders for the roads that run the client on them: the built ql-datakit (beside the
// client the tests were given, else in the working folder) writes vizud/ and share/ into a folder.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

inline std::filesystem::path DataKitBinary() {
    const char* client = std::getenv("QL_CLIENT_BINARY");
    const std::filesystem::path folder = client ? std::filesystem::path(client).parent_path() : std::filesystem::current_path();
    return folder / "ql-datakit";
}

// Runs the data kit into the folder, its output silenced; true when it finished without an error. Under
// CTest the kit has already written its folders for this build, untouched since (QL_KIT_DATA): they are
// copied instead of running the sanitized kit once more.
inline bool RunDataKit(const std::filesystem::path& into) {
    if (const char* made = std::getenv("QL_KIT_DATA"); made && *made) {
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::path(made) / "vizud", ec)) return false;
        std::filesystem::copy(made, into,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, ec);
        return !ec;
    }
    std::string kitPath = DataKitBinary().string(), folder = into.string();
    std::vector<char*> argv{kitPath.data(), folder.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, kitPath.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
