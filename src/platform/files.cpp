#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <vector>

namespace platform {
namespace {

// Splits into parts; refuses absolute names, drive letters and any part that climbs out.
std::optional<std::vector<std::string>> SplitName(std::string_view name) {
    std::vector<std::string> parts;
    if (!name.empty() && (name.front() == '\\' || name.front() == '/')) return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;
    std::string cur;
    auto flush = [&]() -> bool {
        if (cur.empty() || cur == ".") {
            cur.clear();
            return true;
        }
        if (cur == "..") return false;
        parts.push_back(cur);
        cur.clear();
        return true;
    };
    for (char c : name) {
        if (c == '\0') return std::nullopt;
        if (c == '\\' || c == '/') {
            if (!flush()) return std::nullopt;
        } else {
            cur.push_back(c);
        }
    }
    if (!flush()) return std::nullopt;
    return parts;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The entry of folder whose name matches part: the exact name first, else any case.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& part) {
    std::error_code ec;
    fs::path exact = folder / part;
    if (fs::exists(exact, ec)) return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (SameIgnoringCase(it->path().filename().string(), part)) return it->path();
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> ResolveExisting(const fs::path& root, std::string_view windowsName) {
    auto parts = SplitName(windowsName);
    if (!parts) return std::nullopt;
    fs::path cur = root.empty() ? fs::path(".") : root;
    for (const auto& part : *parts) {
        auto next = FindEntry(cur, part);
        if (!next) return std::nullopt;
        cur = *next;
    }
    return cur;
}

std::optional<fs::path> ResolveForWrite(const fs::path& root, std::string_view windowsName) {
    auto parts = SplitName(windowsName);
    if (!parts) return std::nullopt;
    fs::path cur = root.empty() ? fs::path(".") : root;
    bool matching = true;
    for (const auto& part : *parts) {
        if (matching) {
            if (auto next = FindEntry(cur, part)) {
                cur = *next;
                continue;
            }
            matching = false;
        }
        cur /= part;
    }
    return cur;
}

bool FileExists(const fs::path& root, std::string_view windowsName) {
    auto p = ResolveExisting(root, windowsName);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

bool ReadWholeFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0);
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), size);
    return static_cast<std::streamoff>(in.gcount()) == size;
}

bool WriteWholeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

bool MakeFolders(const fs::path& root, std::string_view windowsName) {
    auto p = ResolveForWrite(root, windowsName);
    if (!p) return false;
    std::error_code ec;
    fs::create_directories(*p, ec);
    return fs::is_directory(*p, ec);
}

}  // namespace platform
