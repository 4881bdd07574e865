#pragma once
// Text controls that windows place on themselves: Tzor_Label sizes itself to its text, Tzor_FixedLabel
// keeps its size and aligns its text inside it by whole character cells, TDask_Label adds a yellow hint
// box. All of them can blink their text every 250 ms in an alternate colour.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/zor_menu.h"

// The alternate colour a blinking text switches to: red takes green's place, green blue's and blue red's;
// grey tones (which that leaves unchanged) get brighter red and blue instead.
uint16_t BlinkColorOf(uint16_t fontColor);
// Character cells of font sizes 0, 1 and 2; other sizes answer false and leave the values alone.
bool FontCellOf(int32_t fontSize, int32_t& cellWidth, int32_t& cellHeight);

class Tzor_Label : public Tzor_GrBasic {
public:
    explicit Tzor_Label(Tzor_GrBasic* parent);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // Unchanged text changes nothing; otherwise it is measured and re-aligned (against the old size),
    // and with auto-size the label takes the text's size.
    void SetCaption(std::string text);
    void SetAutoSize(bool on);
    void MoveTo(int32_t x, int32_t y);
    void SetTop(int32_t v);
    void SetFontColor(uint16_t c);
    void SetBackColor(uint16_t c);
    // 0 left, 1 centre (the label moves to the middle of its parent), 2 right.
    void SetAlignment(uint8_t a);
    void UpdateBlinkColor() { blinkColor = BlinkColorOf(fontColor); }

    bool autoSize = true;
    uint8_t blinkPhase = 0;
    uint32_t lastBlinkToggle = 0;
    uint32_t textStyle = 0;
    uint8_t alignment = 0;
    uint8_t fontSize = 0;
    int32_t textWidth = 0;
    int32_t textHeight = 0;
    bool blinking = false;
    uint16_t blinkColor = 0;

protected:
    // Blink step, then the colour of this frame.
    uint16_t TextColorNow();

private:
    void Measure();
};

class Tzor_FixedLabel : public Tzor_GrBasic {
public:
    explicit Tzor_FixedLabel(Tzor_GrBasic* parent);

    void Draw() override;
    // Draws only: a fixed label is never the control under the pointer.
    void Update(Tzor_MenuHandler& manager) override;

    void SetCaption(std::string text);
    void SetAlignment(uint8_t a);
    void SetFontSize(uint8_t size);
    void SetLeft(int32_t v);
    void SetFontColor(uint16_t c);
    void SetBackColor(uint16_t c);

    bool autoAlign = true;
    uint8_t blinkPhase = 0;
    uint32_t lastBlinkToggle = 0;
    uint8_t alignment = 0;
    uint8_t fontSize = 0;
    int32_t cellWidth = 8;
    int32_t cellHeight = 15;
    bool blinking = false;
    uint16_t blinkColor = 0;
};

// A fixed label that is hit by its rectangle and shows its hint in a yellow box.
class TDask_Label : public Tzor_FixedLabel {
public:
    using Tzor_FixedLabel::Tzor_FixedLabel;
    void Update(Tzor_MenuHandler& manager) override;
    void DrawHint() override;
};

// A martial-arts name on the skills panel; selecting it switches its text colour.
class Tzor_WugonLabel : public Tzor_Label {
public:
    using Tzor_Label::Tzor_Label;
    void SetSelected(bool on);

    bool selected = false;
    uint16_t normalColor = 0;
    uint16_t selectedColor = 0;

    // --- one row of the martial-arts panel ---
    // The caption in a fixed box of maxChars cells (two lines when longer), the mark picture 12 pixels
    // to its left while selected, and the hint to the right of the box while the pointer rests on it
    // and showHintText says so (the panel: during a battle).
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    int32_t rowIndex = 0;
    int32_t maxChars = 16;
    int32_t markPicture = -1;
    std::function<void(int32_t row)> OnRowClick;
    std::function<bool()> showHintText;
};
