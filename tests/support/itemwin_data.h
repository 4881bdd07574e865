#pragma once
// The bag window's data for tests and the data kit: the tips file dat\tip.dat in its record format, and
// our own artwork for the bag window's backgrounds, tabs and buttons and the tooltip's plate, written as
// pic\menu9.mrg under the data folder.
#include <filesystem>
#include <string>
#include <vector>

namespace fixtures {

struct TipSpec {
    std::string number, title, text;  // GBK; cut to 5, 40 and 511 bytes
};

// Header (an unused word and the count) and 559-byte records: each text behind its length byte in its
// fixed field.
std::string TipFileBytes(const std::vector<TipSpec>& tips);
// A few tips about the bag window, in GBK.
std::vector<TipSpec> PracticeTips();

void WriteItemWindowArchive(const std::filesystem::path& dataRoot);

}  // namespace fixtures
