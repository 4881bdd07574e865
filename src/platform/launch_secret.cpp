/*
 * Reads the handed-over passwords from the inherited descriptor and splits them at their zero
 * bytes. The environment variable is removed before a handoff can be refused, so a second call
 * returns nullopt. A refused handoff gives an empty list, which the caller can tell from nullopt.
 */
#include "platform/launch_secret.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

std::vector<std::string> Refused(const char* why) {
    std::fprintf(stderr, "qinglan: the password handed over at the start is unusable (%s)\n", why);
    return {};
}

}  // namespace

std::optional<std::vector<std::string>> TakeLaunchSecrets() {
    const char* named = std::getenv(LaunchSecretsVariable);
    if (!named) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long fd = std::strtol(named, &end, 10);
    const bool numeric = end != named && *end == '\0' && errno == 0 && fd > STDERR_FILENO && fd < 65536;
    unsetenv(LaunchSecretsVariable);
    if (!numeric) return Refused("no descriptor number");

    std::string all;
    char chunk[4096];
    bool failed = false;
    for (;;) {
        // Reading at an explicit offset starts at byte 0 wherever the shared file position was
        // left.
        const ssize_t n = pread(static_cast<int>(fd), chunk, sizeof chunk, static_cast<off_t>(all.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { failed = true; break; }
        if (n == 0) break;
        all.append(chunk, static_cast<size_t>(n));
        if (all.size() > LaunchSecretsLimit) break;
    }
    close(static_cast<int>(fd));
    std::vector<std::string> secrets;
    if (failed) return Refused(std::strerror(errno));
    if (all.size() > LaunchSecretsLimit) return Refused("too long");
    if (!all.empty() && all.back() != '\0') return Refused("not closed");
    // The bytes 'a', 0, 0 give two secrets, "a" and an empty one. The check above guarantees that
    // find succeeds.
    for (size_t at = 0; at < all.size();) {
        const size_t zero = all.find('\0', at);
        secrets.emplace_back(all, at, zero - at);
        at = zero + 1;
    }
    // Volatile keeps the compiler from dropping writes to a buffer that is not read again.
    volatile char* p = all.data();
    for (size_t i = 0; i < all.size(); ++i) p[i] = 0;
    return secrets;
}

}  // namespace platform
