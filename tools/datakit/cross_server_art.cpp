// The cross-server windows' pictures the other steps lack (pic\menu10.mrg), at their windows' sizes: the
// camp window's place frame "cser_4" (two parts, 120 and 60 wide), footer "cser_6", map-size button
// "cser_7", camp box "cser_8", the camp marks "color_b1"/"color_y2", the own, hovered and closed place
// marks "wcsel_r"/"wcsel_b"/"wcsel_c", the game list's and camp window's buttons (95 x 32, both
// languages) and the ranking's search button "clrball6"/"clrball7". And the program folder's server.ini:
// a few servers, the practice server's own address first.
#include "datakit.h"
#include "platform/codepage.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

void WriteCrossServerArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    std::vector<fixtures::UiArtEntry> art = {
        {"cser_4", 180, 35, ArtStyle::Frame},   {"cser_6", 100, 24, ArtStyle::Frame},
        {"cser_7", 18, 18, ArtStyle::ArrowDown}, {"cser_8", 24, 24, ArtStyle::Frame},
        {"color_b1", 20, 20, ArtStyle::Thumb},  {"color_y2", 20, 20, ArtStyle::Caret},
        {"wcsel_r", 150, 35, ArtStyle::Track},  {"wcsel_b", 150, 35, ArtStyle::Frame},
        {"wcsel_c", 140, 25, ArtStyle::Track},  {"clrball6", 70, 30, ArtStyle::Button},
        {"clrball7", 70, 30, ArtStyle::Button},
    };
    for (const char* button : {"cser_9", "cser_10", "cser_11", "cser_12", "cser_15", "cser_16", "cser_17", "cser_20"})
        art.push_back({button, 95, 32, ArtStyle::Button});
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 171;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));

    std::string servers;
    for (const char* line : {"本机*127.0.0.1*6666", "练习二区*127.0.0.2*6666", "北方大区(新)*10.0.0.3*6666"})
        servers += platform::Utf8ToGbk(line) + "\r\n";
    datakit::WriteDataFile(f.program / "server.ini", servers);
}

}  // namespace

// --- the cross-server windows' pictures and the server list ---
const bool crossServerArtRegistered = datakit::AddStep("cross-server art and server list", WriteCrossServerArt);
