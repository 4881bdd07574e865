// The program the launcher starts. The password the launcher passes stands in the argument strings, which
// every user can read in the process list and /proc/<pid>/cmdline. The client proper loads some seventy
// shared libraries before the first instruction of its own runs (hundreds of milliseconds on a busy
// machine), so this small program, linked statically so that nothing runs before it, takes the passwords
// out first and starts the client beside it with them in an anonymous file it inherits.
//
// What is left of the window is the kernel's: from the exec to this program's first instructions, and the
// time it waits for a core on a busy machine. So the passwords are taken out from the pre-initialisation
// array, the first code of a static program that gets the arguments, before the C and C++ runtime's own
// initialisers (the C++ runtime's emergency allocation pool among them).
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

// Collects each password, stars it in the argument strings (so the client started next shows only stars)
// and leaves them in an anonymous file the client inherits, named by the environment.
void TakePasswordsOut(int argc, char** argv, char**) {
    std::string secrets;
    bool any = false;
    launch::ForEachPassword(argc, argv, [&](int at) {
        const size_t length = std::strlen(argv[at]);
        secrets.append(argv[at], length);
        secrets.push_back('\0');
        std::memset(argv[at], '*', length);
        any = true;
    });
    if (!any) return;
    // Not closed on exec: the client reads it, then closes it.
    const int fd = memfd_create("qinglan-launch", 0);
    if (fd < 0 || !WriteAll(fd, secrets)) {
        std::fprintf(stderr, "qinglan: cannot hand the password to the client: %s\n", std::strerror(errno));
        _exit(1);
    }
    explicit_bzero(secrets.data(), secrets.size());
    setenv(platform::LaunchSecretsVariable, std::to_string(fd).c_str(), 1);
}

__attribute__((section(".preinit_array"), used)) void (*const takePasswordsOut)(int, char**, char**) = TakePasswordsOut;

}  // namespace

int main(int, char** argv) {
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
