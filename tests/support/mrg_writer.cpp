/*
 * Turns named byte strings into one archive, in memory first and then on disk. BuildMrg settles
 * the order before anything else, because the name block, the index records and the data must all
 * follow it. The Put helpers append little-endian numbers whatever the host's byte order.
 */
#include "support/mrg_writer.h"

#include <algorithm>

#include "media/zor_file.h"
#include "platform/files.h"
#include "base/errors.h"

namespace fixtures {

void PutInt32(std::string& out, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void PutUInt16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void PutUInt16s(std::string& out, std::span<const uint16_t> words) {
    const size_t at = out.size();
    out.resize(at + words.size() * 2);
    // Taken after the resize, which may move the string's buffer.
    char* p = out.data() + at;
    for (uint16_t w : words) {
        *p++ = static_cast<char>(w & 0xFF);
        *p++ = static_cast<char>(w >> 8);
    }
}

std::string BuildMrg(std::vector<MrgEntry> entries, MrgOptions options) {
    if (options.sortNames) {
        // Stable, so names that fold to the same text keep their given order; duplicates are all
        // stored.
        std::stable_sort(entries.begin(), entries.end(), [](const MrgEntry& a, const MrgEntry& b) {
            return FoldArchiveName(a.name) < FoldArchiveName(b.name);
        });
    }
    std::string names;
    for (size_t i = 0; i < entries.size(); ++i) {
        names += entries[i].name;
        if (i + 1 < entries.size() || options.trailingBreak) names += "\r\n";
    }
    std::string out;
    PutInt32(out, static_cast<int32_t>(entries.size()));
    PutInt32(out, static_cast<int32_t>(names.size()));
    // Counts from the start of the data area, not of the file: entries of 5 and 3 bytes get
    // offsets 0 and 5.
    int32_t offset = 0;
    for (const auto& e : entries) {
        PutInt32(out, static_cast<int32_t>(e.bytes.size()));
        PutInt32(out, offset);
        PutInt32(out, 0);
        out.push_back('\0');
        offset += static_cast<int32_t>(e.bytes.size());
    }
    out += names;
    for (const auto& e : entries) out += e.bytes;
    return out;
}

void WriteMrg(const std::filesystem::path& file, std::vector<MrgEntry> entries, MrgOptions options) {
    // A failure to make the folder is not reported here; only the result of the write decides
    // whether to throw.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!platform::WriteWholeFile(file, BuildMrg(std::move(entries), options)))
        throw InOutError("cannot write archive " + file.string());
}

}  // namespace fixtures
