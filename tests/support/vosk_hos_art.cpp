/*
 * Paints the hospital game's sheets from flat shapes and returns them as named archive entries.
 * Sheets with several frames stack them downwards, so frame f starts at row f times the frame
 * height and its shapes are offset by that. The painting sits in an inner namespace, which keeps
 * the ink names and the Canvas alias out of fixtures; two forwarding functions at the end lead to
 * it.
 */
#include "support/vosk_hos_art.h"

#include "support/jpeg_writer.h"
#include "support/sheet_canvas.h"

namespace fixtures {

namespace hosart {

using Canvas = sheet::Canvas;
using enum sheet::Ink;

namespace {

// A patient in bed, frame f breathing (the chest rises and falls).
std::string Patient(uint8_t blanket) {
    Canvas c(HosPatientWidth, 540);
    for (int32_t f = 0; f < 6; ++f) {
        // Breath runs 0, 2, 4, 4, 2, 0 over the six frames, so the loop closes without a jump.
        // Only the blanket's top edge moves, from y0 + 46 up to y0 + 42.
        const int32_t y0 = f * 90, breath = (f < 3 ? f : 5 - f) * 2;
        c.Fill(4, y0 + 50, 76, y0 + 86, Grey);
        c.Fill(8, y0 + 46 - breath, 72, y0 + 70, blanket);
        c.Ellipse(18, y0 + 40, 10, 10, Skin);
    }
    return c.Entry();
}

std::string Figures(int32_t w, int32_t frames, int32_t h, uint8_t body, uint8_t extra) {
    Canvas c(w, frames * h);
    for (int32_t f = 0; f < frames; ++f) {
        // Flap cycles through 0, 3, 6 and lifts both side pieces by that many rows. A sheet of
        // seven frames therefore ends on the pose it began with.
        const int32_t y0 = f * h, cx = w / 2, flap = (f % 3) * 3;
        c.Ellipse(cx, y0 + h / 5, w / 7, h / 8, Skin);
        c.Fill(cx - w / 6, y0 + h / 3, cx + w / 6, y0 + h - 6, body);
        c.Fill(2, y0 + h / 3 - flap, cx - w / 6, y0 + h / 2 - flap, extra);
        c.Fill(cx + w / 6, y0 + h / 3 - flap, w - 2, y0 + h / 2 - flap, extra);
    }
    return c.Entry();
}

}  // namespace

std::vector<MrgEntry> HosSpriteEntries() {
    Canvas pot(40, 280), needle(30, 100), bar(50, 5);
    for (int32_t f = 0; f < 4; ++f) {
        pot.Ellipse(20, f * 70 + 45, 16, 20, Brown);
        pot.Fill(14, f * 70 + 14 + f, 26, f * 70 + 28, Orange);
    }
    for (int32_t f = 0; f < 2; ++f) needle.Fill(13, f * 50 + 2 + 4 * f, 17, f * 50 + 48, Grey);
    bar.Fill(0, 0, 50, 5, Green);
    std::vector<MrgEntry> out{{"PMLeft", Patient(Blue)}, {"PMMid", Patient(Green)}, {"PMMRight", Patient(Purple)},
                              {"Angel", Figures(75, 7, 90, White, Yellow)}, {"Ghost", Figures(60, 6, 90, Grey, Cyan)},
                              {"PosCan", pot.Entry()}, {"Sword", needle.Entry()}, {"LifeBar", bar.Entry()}};
    const char* dead[] = {"SKL", "SKM", "SKR"};
    for (const char* name : dead) {
        Canvas c(HosPatientWidth, 90);
        c.Fill(4, 50, 76, 86, Grey);
        c.Fill(8, 46, 72, 70, Dark);
        c.Ellipse(18, 40, 9, 9, White);
        out.push_back({name, c.Entry()});
    }
    return out;
}

std::vector<MrgEntry> HosBackgroundEntries() {
    return {{"HosBack", EncodeJpeg(GradientPicture(640, 480, 122), 640, 480, 3, {.quality = 85})}};
}

}  // namespace hosart

// The qualifier is needed: without it the name would find this same function and recurse without
// end.
std::vector<MrgEntry> HosSpriteEntries() { return hosart::HosSpriteEntries(); }
std::vector<MrgEntry> HosBackgroundEntries() { return hosart::HosBackgroundEntries(); }

}  // namespace fixtures
