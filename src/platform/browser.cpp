/*
 * Checks an address, then starts xdg-open with it and returns at once, so true means only that the
 * opener started.
 */
#include "platform/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace platform {

bool OpenInSystemBrowser(std::string_view url, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    constexpr std::string_view Scheme = "https://";
    if (url.size() <= Scheme.size() || url.substr(0, Scheme.size()) != Scheme) return fail("not an https address");
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return fail("blank or control byte in the address");
    // Both strings are local copies because the spawn call takes null-terminated, writable
    // argument pointers.
    std::string opener = "xdg-open", arg(url);
    char* argv[] = {opener.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) return fail(std::strerror(rc));
    // The frame must not wait for the opener: it is reaped, without waiting, on a later call.
    static std::vector<pid_t> running;
    running.push_back(pid);
    // waitpid gives 0 while the child still runs; its id once reaped, or -1 on an error, drops the
    // entry.
    std::erase_if(running, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    return true;
}

}  // namespace platform
