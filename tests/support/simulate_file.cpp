/*
 * Builds the help-page file as bytes in memory, writes a sample of it to disk, and separately
 * draws the window pictures. A page becomes one fixed-size record through SimulateRecordBytes,
 * SimulateFileBytes puts the count before the records, and WriteSimulateFile saves the sample
 * pages under the data root.
 */
#include "support/simulate_file.h"

#include <fstream>

#include "base/gbk.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace fixtures {

namespace {

// Writes a length byte and then the text, cut at 255 bytes, not characters. Replacing n bytes with
// n keeps the record size, and the rest of the 256-byte field keeps its zeros.
void PutShort(std::string& rec, size_t offset, const std::string& text) {
    const size_t n = std::min<size_t>(text.size(), 255);
    rec[offset] = static_cast<char>(n);
    rec.replace(offset + 1, n, text.substr(0, n));
}

}  // namespace

std::string SimulateRecordBytes(const SimulatePage& page) {
    // Page text at 1, items from 257, links at 1537 to 1541, example at 1543; 1543 + 256 = 1799.
    // Bytes 0 and 1542 stay zero.
    std::string rec(1799, '\0');
    PutShort(rec, 1, page.page);
    for (size_t i = 0; i < 5; ++i) {
        PutShort(rec, 257 + 256 * i, page.items[i]);
        rec[1537 + i] = static_cast<char>(page.links[i]);
    }
    PutShort(rec, 1543, page.example);
    return rec;
}

std::string SimulateFileBytes(const std::vector<SimulatePage>& pages, std::optional<int32_t> count) {
    // A given count is written as it is, so a file can claim more or fewer records than it holds,
    // or a negative number.
    const int32_t n = count.value_or(static_cast<int32_t>(pages.size()));
    std::string out;
    // Low byte first. The unsigned cast makes a negative count shift cleanly: -1 gives four 0xFF
    // bytes.
    for (int k = 0; k < 4; ++k) out += static_cast<char>((static_cast<uint32_t>(n) >> (8 * k)) & 0xFF);
    for (const SimulatePage& p : pages) out += SimulateRecordBytes(p);
    return out;
}

std::vector<SimulatePage> SampleSimulatePages() {
    std::vector<SimulatePage> pages(4);
    pages[0].page = "欢迎来到门派说明。请选择想了解的项目："_gbk;
    pages[0].items = {"收徒弟"_gbk, "拜师父"_gbk, "门派"_gbk, "我已了解，继续"_gbk, ""};
    // Links 2, 3 and 4 lead to pages[1], pages[2] and pages[3], so reordering the pages means
    // changing these numbers.
    pages[0].links = {2, 3, 4, 0, 0};
    pages[0].example = "说明：@这是例子@门派：@青岚派@名称：@示范@门派见习：见习生可以捐款"_gbk;
    pages[1].page = "收徒弟需要达到一定的等级与名声。"_gbk;
    pages[1].items = {"回到首页"_gbk, "开始收徒"_gbk, "", "", ""};
    pages[1].links = {1, 0, 0, 0, 0};
    pages[2].page = "拜师父时请选择一位在线的师父。"_gbk;
    pages[2].items = {"开始拜师"_gbk, "", "", "", ""};
    pages[3].page = "门派由掌门创立，门人可以捐款、推举与查看门派状况。"_gbk;
    pages[3].items = {"打开门派"_gbk, "", "", "", ""};
    return pages;
}

void WriteSimulateFile(const std::filesystem::path& dataRoot) {
    // The stream does not create folders, so this comes first. It throws on failure, while a
    // failed write below goes unreported.
    std::filesystem::create_directories(dataRoot / "dat");
    std::ofstream(dataRoot / "dat" / "Simulate.dat", std::ios::binary) << SimulateFileBytes(SampleSimulatePages());
}

std::vector<MrgEntry> OrgWindowPictures() {
    std::vector<UiArtEntry> art = {
        {"org009", 122, 122, ArtStyle::Panel},     {"org010", 16, 20, ArtStyle::ArrowDown},
        {"org014", 48, 20, ArtStyle::Button},      {"org015", 48, 20, ArtStyle::Button},
        {"org020", 12, 12, ArtStyle::ArrowUp},     {"org021", 12, 12, ArtStyle::ArrowDown},
        {"org031", 469, 370, ArtStyle::Panel},     {"add025s", 469, 370, ArtStyle::Panel},
        {"org032", 36, 20, ArtStyle::Button},      {"org033", 36, 20, ArtStyle::Button},
        {"myteam06", 177, 24, ArtStyle::Button, 2}, {"myteam07", 62, 40, ArtStyle::Portrait},
        {"myteam08", 62, 40, ArtStyle::Portrait},  {"Life01", 323, 34, ArtStyle::Frame},
    };
    // The pictures of both scripts: the plain name and its simplified "s" twin.
    const std::pair<const char*, std::array<int32_t, 2>> pairs[] = {
        {"org001", {692, 500}}, {"org004", {692, 500}}, {"org002", {148, 28}}, {"org003", {148, 28}},
        {"org005", {148, 28}},  {"org006", {148, 28}},  {"org007", {48, 20}},  {"org008", {48, 20}},
        {"org012", {352, 160}}, {"org013", {352, 160}}, {"org016", {353, 217}}, {"org017", {610, 450}},
        {"org018", {59, 28}},   {"org019", {59, 28}},   {"flw002", {48, 20}},  {"flw003", {48, 20}}};
    for (const auto& [name, size] : pairs) {
        // Width alone decides: 352 gives a panel, 148 a button.
        const ArtStyle style = size[0] > 300 ? ArtStyle::Panel : ArtStyle::Button;
        art.push_back({name, size[0], size[1], style});
        art.push_back({std::string(name) + "s", size[0], size[1], style});
    }
    std::vector<MrgEntry> entries;
    uint32_t tone = 131;
    for (const UiArtEntry& a : art) {
        // The tone counts up by entry, so org001 gets 145 and org001s 146. An entry inserted in
        // the middle shifts the tones of those after it.
        const Canvas cv = DrawEntry(a, tone++);
        entries.push_back({a.name, UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    return entries;
}

}  // namespace fixtures
