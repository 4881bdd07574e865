/*
 * Shows a short code as coloured, row-shifted glyphs and hands what the player types to a
 * caller-supplied answer function. Setup resets the window and runs BuildGlyphs, which paints each
 * character into a 24 x 24 grid, from where PaintGrid copies it, distorted, into the cells that
 * Draw puts on screen. Submit and Cancel report to the answer function, whose result, together
 * with the number of tries, decides whether Submit closes the window.
 */
#include "hud/bolk_passform.h"

#include <algorithm>

#include "account/account_hooks.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/nowms.h"
#include "base/random.h"
#include "media/mmxutil.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "text/consttexts.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

// Replaceable source of font bits; when it is empty, the painters work on zeroed buffers and the
// glyph stays blank.
std::function<size_t(uint8_t*, size_t, int32_t, int32_t)> TBolk_PassForm::glyphBits = &Tzor_Chinese::CopyGlyphBits;

namespace {

// Marks an untouched pixel in the working grid; the finished cells use 0 for that. Neither value
// may therefore appear in Colours.
constexpr uint16_t PfEmpty = 0xFFFF;
// A glyph has 24 rows of 2 or 3 bytes, and the wide glyphs follow the 256 narrow ones, at offset
// 12288.
constexpr int32_t PfHalfBytes = 48, PfFullBytes = 72, PfFullBase = 256 * 48;
// Rows 8..15 of the slash through a narrow zero: its right column of each row (the left one is next to it).
constexpr int32_t PfSlash[8] = {14, 13, 13, 12, 12, 11, 10, 10};

using PfGrid = std::array<uint16_t, TBolk_PassForm::CellSize * TBolk_PassForm::CellSize>;

}  // namespace

TBolk_PassForm::TBolk_PassForm() {
    SetBounds(300, 200, 194, 195);
    SetBorderWidth(8);
    UseFrameStyle3();
    background = Painter().FindPic("add001");
    edit = new Tzor_Editor(this);
    edit->SetBounds(20, 107, 140, 32);
    edit->SetFontColor(0xFFE0);
    edit->caretPicture = Painter().FindPic("crt007");
    edit->picture = Painter().FindPic("yes003");
    edit->SetMaxLength(16);
    edit->SetEnabled(true);
    edit->SetVisible(true);
    edit->OnEnterKey = [this] { Submit(); };
    okButton = new Tzor_Button(this);
    okButton->SetBounds(30, 149, 48, 20);
    okButton->SetFontColor(0xFFE0);
    okButton->picture = Painter().FindPic("yes001");
    okButton->SetEnabled(true);
    okButton->SetVisible(true);
    okButton->OnClick = [this] { Submit(); };
    auto* cancel = new Tzor_ModalButton(this);
    cancel->SetBounds(112, 149, 48, 20);
    cancel->SetFontColor(0xFFE0);
    cancel->picture = Painter().FindPic("yes002");
    cancel->SetEnabled(true);
    cancel->SetVisible(true);
    cancel->OnClick = [this] { Cancel(); };
    SetEnabled(true);
}

TBolk_PassForm::~TBolk_PassForm() {
    WipeTyped();
    forget<TBolk_PassForm>(this);
}

void TBolk_PassForm::WipeTyped() {
    if (edit) WipeEditor(*edit);
}

// The constructor only builds the controls; this call makes the window modal, moves the focus to
// the edit field and starts the count of tries afresh.
void TBolk_PassForm::Setup(const std::string& aPrompt, const std::string& aCode, Answer aAnswer, uint8_t mode,
                           uint8_t tries) {
    glyphMode = mode;
    triesAllowed = tries;
    triesMade = 0;
    edit->SetAlignment(0);
    edit->SetNumericOnly(false);
    WipeTyped();
    answer = std::move(aAnswer);
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetFocus(edit);
    manager.SetModal(true, this);
    // PaintGrid writes only coloured pixels, so an earlier code would show through if the cells
    // were not cleared.
    for (Cell& c : cells) c.fill(0);
    built.fill(0);
    countdown.fill(0);
    pictureMade.fill(false);
    prompt = aPrompt;
    code = aCode;
    // Centres the prompt at 8 pixels per byte: 20 bytes in the 194-pixel window start at 97 - 80 =
    // 17.
    promptX = width / 2 - 4 * static_cast<int32_t>(prompt.size());
    okButton->pressed = 0;
    // With an empty code the built marks stay 0 and Draw leaves out all the cells.
    if (!code.empty()) BuildGlyphs();
}

// With 3 tries, the third call passes last as true and closes the window even if the answer is
// refused. An earlier refusal leaves it open for another try, and a missing answer function counts
// as acceptance.
void TBolk_PassForm::Submit() {
    ++triesMade;
    const bool last = triesMade == triesAllowed;
    const bool accepted = answer ? answer(true, last, edit->Text()) : true;
    if (accepted || last) CloseInstance();
}

// Reports a refusal with last set and an empty text, and ignores the result. Unlike Submit, it
// does not call CloseInstance.
void TBolk_PassForm::Cancel() {
    the<Tzor_MenuHandler>().SetModal(false, this);
    WipeTyped();
    if (answer) answer(false, true, std::string());
}

void TBolk_PassForm::CloseInstance() {
    TBolk_PassForm* w = find<TBolk_PassForm>();
    if (!w) return;
    // The object lives on until the queue pass, so the typed text is wiped now and not left to the
    // destructor.
    w->WipeTyped();
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetModal(false, w);
    manager.SetFormVisible(w, false);
    forget<TBolk_PassForm>(w);
    // Freed at the next queue pass: the window closes itself from its own OK button.
    manager.QueueFree(w);
}

// Setup leaves the countdown at 0, so the first call takes a built cell to -1, where it stays;
// from then on each call clears the mark that Draw sets.
void TBolk_PassForm::AgeGlyphSurfaces() {
    for (size_t k = 0; k < Cells; ++k) {
        if (built[k] && countdown[k] >= 0) --countdown[k];
        if (countdown[k] == -1) pictureMade[k] = false;
    }
}

// Walks the code by bytes while counting cells: a pair with a glyph number up to 13909 uses two
// bytes, anything else one. A last byte without a partner keeps 0xFFFE and is painted narrow.
// Bytes beyond the fourth cell are ignored.
void TBolk_PassForm::BuildGlyphs() {
    size_t i = 0;
    for (int32_t n = 1; n <= Cells && i < code.size(); ++n) {
        const auto lead = static_cast<uint8_t>(code[i]);
        uint16_t number = 0xFFFE;
        if (i + 1 < code.size()) number = Tzor_Chinese::GlyphIndex(lead, static_cast<uint8_t>(code[i + 1]));
        if (number <= 13909) {
            // Numbers from 13094 on are rebased to 0, so 13100 becomes glyph 6.
            PaintWideGlyph(n, number >= 13094 ? static_cast<uint16_t>(number - 13094) : number);
            i += 2;
        } else {
            PaintNarrowGlyph(n, lead);
            i += 1;
        }
    }
}

void TBolk_PassForm::PaintNarrowGlyph(int32_t cell, uint8_t byte) {
    if (cell < 1 || cell > Cells) return;
    PfGrid grid;
    grid.fill(PfEmpty);
    built[static_cast<size_t>(cell - 1)] = cell;
    std::array<uint8_t, PfHalfBytes> bits{};
    // The source is addressed by the glyph's last byte: for 'A', 65, the glyph fills offsets 3120
    // to 3167 and 3167 is passed.
    if (glyphBits) glyphBits(bits.data(), bits.size(), 4, byte * PfHalfBytes + PfHalfBytes - 1);
    const uint16_t colour = Colours[ClientRandom(Colours.size())];
    for (int32_t r = 0; r < CellSize; ++r) {
        const uint16_t row = static_cast<uint16_t>(bits[static_cast<size_t>(2 * r)] << 8 | bits[static_cast<size_t>(2 * r + 1)]);
        // The top bit is the leftmost pixel. The 16 columns land on 6 to 21, leaving two free on
        // the right for the row shift.
        for (int32_t b = 0; b < 16; ++b)
            if (row & (0x8000 >> b)) grid[static_cast<size_t>(r * CellSize + b + 6)] = colour;
    }
    // A slash tells the digit zero from the letter O.
    if (byte == '0')
        for (int32_t g = 0; g < 8; ++g)
            for (int32_t x : {PfSlash[g], PfSlash[g] - 1}) grid[static_cast<size_t>((8 + g) * CellSize + x)] = colour;
    PaintGrid(cell, grid);
}

void TBolk_PassForm::PaintWideGlyph(int32_t cell, uint16_t number) {
    if (cell < 1 || cell > Cells) return;
    PfGrid grid;
    grid.fill(PfEmpty);
    built[static_cast<size_t>(cell - 1)] = cell;
    std::array<uint8_t, PfFullBytes> bits{};
    // Same addressing behind the narrow glyphs: number 100 starts at 12288 + 7200 = 19488 and ends
    // at 19559.
    if (glyphBits) glyphBits(bits.data(), bits.size(), 3, PfFullBase + number * PfFullBytes + PfFullBytes - 1);
    const uint16_t colour = Colours[ClientRandom(Colours.size())];
    for (int32_t r = 0; r < CellSize; ++r) {
        const auto k = static_cast<size_t>(3 * r);
        const uint32_t row = static_cast<uint32_t>(bits[k]) << 16 | static_cast<uint32_t>(bits[k + 1]) << 8 | bits[k + 2];
        // The two leftmost columns are dropped and the rest moves left by two, which frees two
        // columns on the right for the shift.
        for (int32_t b = 2; b < 24; ++b)
            if (row & (0x800000u >> b)) grid[static_cast<size_t>(r * CellSize + b - 2)] = colour;
    }
    PaintGrid(cell, grid);
}

void TBolk_PassForm::PaintGrid(int32_t cell, const PfGrid& grid) {
    // Fresh shifts for each glyph, so the cells do not share one wave.
    MakeRowShifts();
    Cell& out = cells[static_cast<size_t>(cell - 1)];
    for (int32_t r = 0; r < CellSize; ++r)
        for (int32_t x = 0; x < CellSize; ++x) {
            const uint16_t p = grid[static_cast<size_t>(r * CellSize + x)];
            // Shifts are at least 1, so only the right edge needs a test; without it a pixel would
            // run into the next row. A shift of 5 can cut off the three rightmost glyph columns.
            const int32_t to = x + shifts[static_cast<size_t>(r)];
            if (p != PfEmpty && to < CellSize) out[static_cast<size_t>(r * CellSize + to)] = p;
        }
}

// Fills the 24 rows with a wave in which a shift of v is repeated for v rows, turning at a random
// peak from 2 to 5. A first peak of 3 begins 1, 2, 2, 3, 3, 3, 2, 2, 1. The value 0 adds no rows,
// and below 0 the wave climbs again.
void TBolk_PassForm::MakeRowShifts() {
    int32_t filled = 0, value = 0, step = 1;
    auto peak = static_cast<int32_t>(ClientRandom(4)) + 2;
    while (filled < CellSize) {
        if (value >= peak) {
            peak = static_cast<int32_t>(ClientRandom(4)) + 2;
            step = -1;
        }
        if (value < 0) step = 1;
        for (int32_t k = 0; k < value && filled < CellSize; ++k) shifts[static_cast<size_t>(filled++)] = value;
        value += step;
    }
}

void TBolk_PassForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(background, left, top, true);
    for (int32_t n = 1; n <= Cells; ++n) {
        const auto k = static_cast<size_t>(n - 1);
        if (!built[k]) continue;
        pictureMade[k] = true;
        // Cells count from 1, so the four cover left + 49 to left + 145, centred in the window.
        const int32_t x0 = left + 25 + CellSize * n, y0 = top + 70;
        p.FillRect({x0, y0, x0 + CellSize, y0 + CellSize}, 0);
        // Each row as runs of one colour; the cell's pixels go straight to the surface, so a 15-bit
        // display takes them converted.
        for (int32_t r = 0; r < CellSize; ++r)
            for (int32_t x = 0; x < CellSize;) {
                const uint16_t c = cells[k][static_cast<size_t>(r * CellSize + x)];
                int32_t end = x + 1;
                while (end < CellSize && cells[k][static_cast<size_t>(r * CellSize + end)] == c) ++end;
                // Colour 0 is left to the black fill above.
                if (c) p.FillRect({x0 + x, y0 + r, x0 + end, y0 + r + 1}, Rgb555Display ? To555(c) : c);
                x = end;
            }
    }
    p.DrawText(0, left + promptX, top + 30, 0, 0x0841, 0, 160, 18, prompt, true);
}

// ---- the check and the message --------------------------------------------------------------------------

PassCodeState& ThePassCodeState() {
    // One state for the whole program, made at the first call with position 0; row 3, column 7
    // would be held as 0x0307.
    static PassCodeState state;
    return state;
}
