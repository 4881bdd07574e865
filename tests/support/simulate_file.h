#pragma once
// dat\Simulate.dat, the sect help pages: a signed count and 1799-byte records (page text, five items
// with their links, an example of four "@"-separated fields), and the organisation and sect windows'
// pictures in our own artwork.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

struct SimulatePage {
    std::string page;                 // GBK
    std::array<std::string, 5> items;  // GBK; empty = no item
    std::array<uint8_t, 5> links{};    // 0 leaf, 1 nothing, n >= 2 record n - 1
    std::string example;              // GBK
};

std::string SimulateRecordBytes(const SimulatePage& page);
// The count (as given, or the page count) followed by the records.
std::string SimulateFileBytes(const std::vector<SimulatePage>& pages, std::optional<int32_t> count = std::nullopt);
// A small tree of help pages for taking apprentices, finding a master and the sect window.
std::vector<SimulatePage> SampleSimulatePages();
void WriteSimulateFile(const std::filesystem::path& dataRoot);

std::vector<MrgEntry> OrgWindowPictures();

}  // namespace fixtures
