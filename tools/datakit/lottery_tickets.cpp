// The number lottery's ticket window and picker pictures, in pic\rtmenu2.mrg: the window background,
// the tab strip, the total frames, the four action buttons in both scripts, the number strip (frame n
// shows the number n, frame 0 is blank) and the picker's background.
#include <array>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace {

using fixtures::ArtStyle;
using fixtures::Canvas;

// 3 x 5 digit shapes, one row a bit triple, top row first.
constexpr std::array<std::array<uint8_t, 5>, 10> Digits{{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

void DrawDigit(Canvas& c, int32_t x, int32_t y, int digit, uint16_t colour) {
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t col = 0; col < 3; ++col)
            if (Digits[static_cast<size_t>(digit)][static_cast<size_t>(row)] & (4 >> col))
                for (int32_t d = 0; d < 4; ++d) c.Set(x + 2 * col + d % 2, y + 2 * row + d / 2, colour);
}

// Fifty 25 x 24 cells side by side: a blank ball, then the balls 1..49.
Canvas NumberStrip() {
    Canvas strip(25 * 50, 24);
    for (int32_t n = 0; n < 50; ++n) {
        const Canvas ball = fixtures::DrawArt(ArtStyle::Button, 25, 24, static_cast<uint32_t>(n % 5));
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 25; ++x) strip.At(25 * n + x, y) = ball.pixels[static_cast<size_t>(y) * 25 + x];
        if (n == 0) continue;
        DrawDigit(strip, 25 * n + 5, 7, n / 10, 0x0841);
        DrawDigit(strip, 25 * n + 13, 7, n % 10, 0x0841);
    }
    return strip;
}

std::string Entry(const Canvas& c) { return fixtures::UiPictureEntry(c.width, c.height, c.pixels); }
std::string Entry(ArtStyle style, int32_t w, int32_t h, uint32_t tone) { return Entry(fixtures::DrawArt(style, w, h, tone)); }

void WriteLotteryTicketPictures(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries{
        {"lote06", Entry(ArtStyle::Panel, 570, 449, 6)},
        {"lote01", Entry(fixtures::DrawEntry({"lote01", 86, 30, ArtStyle::Button, 2}, 3))},
        {"lote03", Entry(ArtStyle::Track, 100, 22, 2)},
        {"lote_k1", Entry(NumberStrip())},
        {"add005", Entry(ArtStyle::Panel, 238, 210, 8)},
    };
    uint32_t tone = 10;
    for (const char* stem : {"lote13", "lote14", "lote15", "lote16"}) {
        const std::string button = Entry(ArtStyle::Button, 86, 30, tone++);
        entries.push_back({stem, button});
        entries.push_back({std::string(stem) + "s", button});
    }
    datakit::WriteUiArchive(f, "rtmenu2.mrg", std::move(entries));
}

const bool lotteryTicketPicturesRegistered = datakit::AddStep("lottery ticket pictures", WriteLotteryTicketPictures);

}  // namespace
