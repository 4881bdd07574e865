// Any server.ini in the program folder and any address: the name found is the text before the first
// '*' of a line whose next field is the address, so it holds neither '*' nor a line feed, and the
// file holds that line. A line "name*address" written for an address is always found.
// Every reader takes its lines from the one server list reader: one entry per line (a last line without
// its end counts), name and address free of '*' and line feeds, and the line rebuilt from them whenever
// it held a '*'.
// Input: the address, a NUL byte, then the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/global.h"
#include "base/server_list.h"
#include "support/font_writer.h"
#include "ui/zor_menuhandler.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// What the manager answers, or the marker when the name stays unchanged.
std::string NameOf(const Tzor_MenuHandler& manager, std::string_view address) {
    std::string name = "\n<unchanged>";
    manager.ServerNameOf(address, name);
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fixtures::TempDataRoot root;
    static Tzor_MenuHandler& manager = make<Tzor_MenuHandler>();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    if (nul == std::string_view::npos) return 0;
    const std::string_view address = input.substr(0, nul);
    const std::string_view file = input.substr(nul + 1);

    root.Write("server.ini", file);
    // --- the server list reader ---
    const std::vector<ServerListEntry> entries = LoadServerList(root.path());
    const std::vector<std::string> lines = SplitServerListLines(file);
    Check(entries.size() == lines.size());
    size_t feeds = static_cast<size_t>(std::count(file.begin(), file.end(), '\n'));
    Check(lines.size() == feeds + (file.empty() || file.back() == '\n' ? 0 : 1));
    for (size_t i = 0; i < entries.size(); ++i) {
        const ServerListEntry& e = entries[i];
        Check(e.name.find_first_of("*\n") == std::string::npos && e.address.find_first_of("*\n") == std::string::npos);
        const std::string& line = lines[i];
        if (line.find('*') == std::string::npos) Check(e.name.empty() && e.address == line);
        else Check(line.compare(0, e.name.size() + 1 + e.address.size(), e.name + "*" + e.address) == 0);
    }
    // --- end of the server list reader ---
    const std::string name = NameOf(manager, address);
    if (name != "\n<unchanged>") {
        Check(name.find_first_of("*\n") == std::string::npos);
        // The matching line, found again in the file: name, '*', the address, then '*' or the line's end.
        const std::string line = name.empty() ? std::string(address) : name + "*" + std::string(address);
        bool seen = false;
        for (size_t at = file.find(line); at != std::string_view::npos && !seen; at = file.find(line, at + 1)) {
            const size_t after = at + line.size();
            seen = after == file.size() || file[after] == '*' || file[after] == '\r' || file[after] == '\n';
        }
        Check(seen);
    }

    // A plain address added as the first line is found with its name.
    if (address.find_first_of("*\r\n") == std::string_view::npos) {
        root.Write("server.ini", "Added*" + std::string(address) + "\r\n" + std::string(file));
        Check(NameOf(manager, address) == "Added");
    }
    return 0;
}
