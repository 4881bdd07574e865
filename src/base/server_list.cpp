#include "base/server_list.h"

#include <fstream>
#include <optional>
#include <iterator>

#include "base/errors.h"
#include "platform/files.h"

std::vector<std::string> SplitServerListLines(std::string_view file, size_t most) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < file.size() && lines.size() < most) {
        size_t end = file.find('\n', at);
        const size_t next = end == std::string_view::npos ? file.size() : end + 1;
        if (end == std::string_view::npos) end = file.size();
        std::string_view line = file.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        at = next;
    }
    return lines;
}

ServerListEntry ParseServerListLine(std::string_view line) {
    const size_t star = line.find('*');
    if (star == std::string_view::npos) return {std::string(), std::string(line)};
    const std::string_view rest = line.substr(star + 1);
    return {std::string(line.substr(0, star)), std::string(rest.substr(0, rest.find('*')))};
}

std::vector<ServerListEntry> ParseServerList(std::string_view file, size_t most) {
    std::vector<ServerListEntry> out;
    for (const std::string& line : SplitServerListLines(file, most)) out.push_back(ParseServerListLine(line));
    return out;
}

namespace {

std::optional<std::filesystem::path> ServerListPath(const std::filesystem::path& folder) {
    return platform::ResolveExisting(folder, "server.ini");
}

}  // namespace

std::string ReadServerListFile(const std::filesystem::path& folder) {
    const auto path = ServerListPath(folder);
    if (!path) throw InOutError("server.ini not found");
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw InOutError("server.ini cannot be read");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw InOutError("server.ini cannot be read");
    return text;
}

std::vector<ServerListEntry> LoadServerList(const std::filesystem::path& folder, size_t most) {
    return ParseServerList(ReadServerListFile(folder), most);
}

bool ServerListReadable(const std::filesystem::path& folder) {
    const auto path = ServerListPath(folder);
    if (!path) return false;
    std::ifstream in(*path, std::ios::binary);
    return static_cast<bool>(in);
}

const ServerListEntry* FindServerByAddress(const std::vector<ServerListEntry>& list, std::string_view address) {
    for (const ServerListEntry& e : list)
        if (e.address == address) return &e;
    return nullptr;
}
