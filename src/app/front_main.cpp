// The program the launcher starts. The password the launcher passes stands in the argument strings, which
// every user can read in the process list and /proc/<pid>/cmdline. The client proper loads some seventy
// shared libraries before the first instruction of its own runs (hundreds of milliseconds on a busy
// machine), so this small program, linked statically so that nothing runs before it, takes the passwords
// out first and starts the client beside it with them in an anonymous file it inherits.
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/launch_secret.h"
#include "shell/launch_switches.h"

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string secrets;
    bool any = false;
    launch::ForEachPassword(argc, argv, [&](int at) {
        const size_t length = std::strlen(argv[at]);
        secrets.append(argv[at], length);
        secrets.push_back('\0');
        std::memset(argv[at], '*', length);
        any = true;
    });

    if (any) {
        // Not closed on exec: the client reads it, then closes it.
        const int fd = memfd_create("qinglan-launch", 0);
        if (fd < 0 || !WriteAll(fd, secrets)) {
            std::fprintf(stderr, "qinglan: cannot hand the password to the client: %s\n", std::strerror(errno));
            return 1;
        }
        std::memset(secrets.data(), 0, secrets.size());
        setenv(platform::LaunchSecretsVariable, std::to_string(fd).c_str(), 1);
    }

    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        std::fprintf(stderr, "qinglan: cannot find its own folder: %s\n", std::strerror(errno));
        return 127;
    }
    std::string client(self, static_cast<size_t>(n));
    client.resize(client.rfind('/') + 1);
    client += platform::ClientExecutableName;
    execv(client.c_str(), argv);
    std::fprintf(stderr, "qinglan: cannot start %s: %s\n", client.c_str(), std::strerror(errno));
    return 127;
}
