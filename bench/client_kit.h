#pragma once
// What the benchmarks that start the real client share: a data kit made once with a copy of the client
// in its program folder, the start token its settings name (as run.sh reads it), and a loopback port for
// the practice server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <system_error>

namespace benchkit {

inline std::filesystem::path SelfFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// The data kit made under the temporary folder on first use (`tag` names it) and removed when the
// program ends; empty when the kit failed.
inline const std::filesystem::path& KitProgramFolder(const std::string& tag) {
    namespace fs = std::filesystem;
    static fs::path root;
    static fs::path program = [&tag] {
        root = fs::temp_directory_path() / ("ql_" + tag + "_" + std::to_string(getpid()));
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(root, ignored);
        });
        const std::string kit = (SelfFolder() / "ql-datakit").string() + " " + root.string() + " >/dev/null";
        if (std::system(kit.c_str()) != 0) return fs::path();
        for (const char* name : {"qinglan", "qinglan-client"})
            fs::copy_file(SelfFolder() / name, root / "vizud" / name, fs::copy_options::overwrite_existing);
        return root / "vizud";
    }();
    return program;
}

inline std::string StartToken(const std::filesystem::path& program) {
    std::ifstream in(program / "setting" / "Setting.ini");
    const std::regex line(R"(^\s*Token\s*=\s*([^\s;]*).*)");
    std::smatch m;
    for (std::string text; std::getline(in, text);)
        if (std::regex_match(text, m, line) && m[1].length() > 0) return m[1];
    return "qlan";
}

// A loopback port nobody listens on now; 0 when none could be found.
inline int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

}  // namespace benchkit
