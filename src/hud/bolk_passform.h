#pragma once
// The pass-code window: the server names one entry of the shared code table (row and column 1..100);
// the window draws its four characters as noisy coloured glyphs and the player types what they read.
// The client's compare is only a pre-check: a matching code goes to the server (49 171 2 + four bytes),
// which judges it. The typed text stays readable (the player checks its letter case against the
// picture); it is wiped when the window closes and on Cancel, and never written anywhere.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_Editor;

class TBolk_PassForm : public Tzor_Form {
public:
    static constexpr int32_t CellSize = 24;
    static constexpr int32_t Cells = 4;
    using Cell = std::array<uint16_t, CellSize * CellSize>;
    // ok, last try, typed text -> accepted.
    using Answer = std::function<bool(bool ok, bool last, const std::string& typed)>;

    TBolk_PassForm();
    ~TBolk_PassForm() override;

    void Setup(const std::string& prompt, const std::string& code, Answer answer, uint8_t glyphMode, uint8_t tries);
    void Submit();
    void Cancel();
    static void CloseInstance();
    // Releases the cell pictures of cells drawn in the last frame (the picture cache's aging step).
    void AgeGlyphSurfaces();

    void BuildGlyphs();
    void PaintNarrowGlyph(int32_t cell, uint8_t byte);
    void PaintWideGlyph(int32_t cell, uint16_t number);
    void MakeRowShifts();

    void Draw() override;

    // Where glyph bits come from: kind 3 a 72-byte wide glyph, kind 4 a 48-byte narrow glyph of the
    // 24-pixel font, ending at lastOffset (the text renderer's loaded font by default).
    static std::function<size_t(uint8_t* to, size_t capacity, int32_t kind, int32_t lastOffset)> glyphBits;
    static constexpr std::array<uint16_t, 10> Colours = {0xF800, 0x07E0, 0x001F, 0xF81F, 0xFD55,
                                                         0xFFE0, 0xFE04, 0x07FF, 0x8410, 0xFC00};

    std::string prompt;
    int32_t promptX = 0;
    std::string code;
    uint8_t glyphMode = 1;
    uint8_t triesAllowed = 3, triesMade = 0;
    Answer answer;
    std::array<Cell, Cells> cells{};
    std::array<int32_t, Cells> built{};       // the cell number once painted, 0 before
    std::array<int32_t, Cells> countdown{};
    std::array<bool, Cells> pictureMade{};
    std::array<int32_t, CellSize> shifts{};
    int32_t background = -1;
    Tzor_Editor* edit = nullptr;
    Tzor_Button* okButton = nullptr;

private:
    void PaintGrid(int32_t cell, const std::array<uint16_t, CellSize * CellSize>& grid);
    void WipeTyped();
};

// Where the server's last pass-code request pointed (high byte row, low byte column).
struct PassCodeState {
    uint16_t position = 0;
};
PassCodeState& ThePassCodeState();
