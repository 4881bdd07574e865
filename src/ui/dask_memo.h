#pragma once
// The page editor: as many lines as fit the control's height, each at most 30 bytes, stored without
// markers. Typing breaks the line after 28 bytes, the last two rows are not opened by Enter, and an
// optional limit refuses a current line longer than the line limit. The caption only shifts the text.
// Owners read the lines; to load a text they fill the lines themselves and call SetText with the last.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class TDask_Memo : public Tzor_GrBasic {
public:
    static constexpr int32_t LineWidth = 30;
    static constexpr int32_t BreakColumn = LineWidth - 2;

    explicit TDask_Memo(Tzor_GrBasic* parent = nullptr);

    void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) override;
    // limit > 0 turns the limit on, 0 off; a negative value only stores the number.
    void SetMaxLength(int32_t limit);
    // The current line becomes the text (not stored in the list) and the caret goes to its end.
    void SetText(std::string_view text);
    void InputChar(uint8_t c);
    void KeyDown(uint16_t& key, uint8_t shift) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    // Joins lines k and k + 1 and cuts them again; k = -1 joins and cuts the whole text.
    void Rewrap(int32_t k);

    uint32_t blinkCounter = 0;
    uint8_t blinkPhase = 0;
    bool insertMode = true;
    uint8_t fontSize = 0;
    std::string currentLine;
    int32_t currentLineLength = 0;
    int32_t caretColumn = 0;
    int32_t currentIndex = 0;
    int32_t textX = 0;
    int32_t textY = 0;
    int32_t lineLimit = 0;
    int32_t lastRow = 0;
    bool limitOn = false;
    bool leadPending = false;
    std::string pending;
    int32_t caretPicture = -1;
    int32_t charWidth = 8;
    int32_t lineHeight = 15;
    std::vector<std::string> lines;
    int32_t topLine = 0;

private:
    void Layout();
    // Keeps the current index on a line (owners may set it) and loads that line.
    void LoadCurrent();
    void Store();
    // Removes the current line as Backspace and Delete do on an empty line.
    void RemoveCurrent();
    void Backspace();
    void Enter();
    void Delete();
};
