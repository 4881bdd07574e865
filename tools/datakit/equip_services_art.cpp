// The forgetting, inlay, repair, appearance, costume, castration and profession windows' pictures
// (pic\menu7.mrg), the set-stone table Dat\SuitStone.dat and the pointer cursor\cur29_02.ani (a one-frame
// 32 x 32 two-colour ring).
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/cursor_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/suit_stone_writer.h"
#include "support/ui_art.h"

namespace {

// The ring pointer, its hot spot in the middle.
std::string RingCursor() {
    // The callback is asked about a dot by its column and row and answers whether that dot belongs
    // to the ring. The two numbers after it are the hot spot; they repeat the centre used inside
    // the callback, so moving the ring means changing both.
    return fixtures::OneFrameCursor(
        [](int32_t x, int32_t y) {
            // Squared distance from the centre, which keeps the test in whole numbers with no
            // square root.
            const int32_t d = (x - 15) * (x - 15) + (y - 15) * (y - 15);
            // Both bounds count, giving a band from radius 8 to radius 10: (23, 15) gives 64 and
            // (25, 15) gives 100, both drawn, while (22, 15) gives 49 and (26, 15) gives 121, both
            // left out.
            return d >= 64 && d <= 100;
        },
        15, 15);
}

void WriteEquipServicesArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    // Each row is name, width, height and style. The order matters too: the drawing loop hands out
    // tones by position, so a row inserted in the middle shifts the tone of every row after it.
    std::vector<fixtures::UiArtEntry> art = {
        // forgetting
        {"skl001", 400, 350, ArtStyle::Panel}, {"skl001s", 400, 350, ArtStyle::Panel},
        {"Skl004", 48, 20, ArtStyle::Button}, {"Skl004s", 48, 20, ArtStyle::Button},
        {"skl002", 80, 20, ArtStyle::Button}, {"skl002s", 80, 20, ArtStyle::Button},
        {"Skl003", 80, 20, ArtStyle::Button}, {"Skl003s", 80, 20, ArtStyle::Button},
        {"Skl007", 22, 12, ArtStyle::Thumb}, {"bok003", 12, 12, ArtStyle::ArrowUp},
        {"bok004", 12, 12, ArtStyle::ArrowDown}, {"scr005", 10, 10, ArtStyle::Thumb},
        {"add001", 200, 200, ArtStyle::Panel}, {"flw003", 48, 20, ArtStyle::Button},
        {"flw003s", 48, 20, ArtStyle::Button}, {"flw002", 48, 20, ArtStyle::Button},
        {"flw002s", 48, 20, ArtStyle::Button},
        // inlay and strengthening
        {"Suit001", 402, 500, ArtStyle::Panel}, {"Suit002", 38, 20, ArtStyle::Thumb},
        {"psn001", 483, 363, ArtStyle::Panel}, {"itmcell", 38, 38, ArtStyle::Frame},
        {"itmscrl", 15, 50, ArtStyle::Track}, {"market03", 272, 50, ArtStyle::Frame},
        {"famark24", 70, 30, ArtStyle::Button}, {"advskl01", 70, 30, ArtStyle::Button},
        // repair boxes
        {"market02", 640, 414, ArtStyle::Panel}, {"market04", 290, 270, ArtStyle::Frame},
        {"seaf75", 16, 16, ArtStyle::Thumb}, {"pad018", 17, 20, ArtStyle::ArrowUp},
        {"pad019", 17, 20, ArtStyle::ArrowDown}, {"saf001", 56, 30, ArtStyle::Button},
        {"saf002", 56, 30, ArtStyle::Button}, {"cls002", 16, 16, ArtStyle::Close},
        // appearance, costumes, castration, profession
        {"cfc001", 410, 476, ArtStyle::Panel}, {"new007", 20, 18, ArtStyle::ArrowUp},
        {"new008", 20, 18, ArtStyle::ArrowDown}, {"new009", 24, 20, ArtStyle::Thumb},
        {"alf001", 599, 422, ArtStyle::Panel}, {"cwugon1", 274, 184, ArtStyle::Panel},
        {"ash002", 254, 240, ArtStyle::Panel},
    };
    // Appended last, so the rows above keep their tones. The numbers are not padded: "Venda1" to
    // "Venda10".
    for (int i = 1; i <= 10; ++i) art.push_back({"Venda" + std::to_string(i), 120, 80, ArtStyle::Portrait});
    std::vector<fixtures::MrgEntry> entries;
    // The first row is drawn with 91 and each later one with the next number, so "skl001" gets 91
    // and "skl001s" 92; the 40 rows of the list end at 130 and the Venda portraits take 131 to
    // 140.
    uint32_t tone = 91;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    // The entries are handed over here and must not be read afterwards.
    datakit::WriteUiArchive(f, "menu7.mrg", std::move(entries));
    datakit::WriteDataFile(f.data / "cursor" / "cur29_02.ani", RingCursor());
    // Three strengthenable items, each up to level 10.
    datakit::WriteDataFile(f.data / "dat" / "SuitStone.dat",
                           fixtures::SuitStoneFile({fixtures::PracticeSuitStone(61811), fixtures::PracticeSuitStone(61812),
                                                    fixtures::PracticeSuitStone(61831)}));
}

}  // namespace

// --- the equipment and growth service windows' pictures, set stones and pointer ---
const bool equipServicesArtRegistered = datakit::AddStep("equipment service windows' art, set stones", WriteEquipServicesArt);
