#pragma once
// Multi-line editors of mail-like texts. TVosk_Memo keeps a list of short lines, each stored with one end
// marker byte (CR after a line the editor closed, a space after a line that SetText cut at its width),
// limits the whole text to 225 bytes markers included, scrolls by rows and tells its window (ChildChanged)
// whenever the first visible line moves, so that the window can move its own thumb. Owners read the
// lines, the line count, the visible rows and the top line, and scroll by moving the top line and the
// caret row by the same amount in opposite directions.
//
// Tfyx_GeneralMemo loads a text keeping its own line breaks and can put the caret at the line's end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/zor_menu.h"

class TVosk_Memo : public Tzor_GrBasic {
public:
    static constexpr uint32_t CaretBlinkMs = 250;
    // SetText cuts its pieces at this width whatever the control's width.
    static constexpr int32_t SetTextCutWidth = 24;

    explicit TVosk_Memo(Tzor_GrBasic* parent = nullptr);

    // 0: 8 x 18, 1: 10 x 22, 2: 12 x 27 (character width x line height); other sizes change nothing.
    void SetFontSize(uint8_t size);
    // Call SetFontSize first: the rows and the line width follow the character cell.
    void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) override;
    void Clear();
    virtual void SetText(std::string_view text);
    // One typed byte from the character routing; a lead byte waits for its second byte.
    void InputChar(uint8_t c);
    void KeyDown(uint16_t& key, uint8_t shift) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint32_t lastBlink = 0;
    uint8_t blinkPhase = 0;
    bool insertMode = true;
    uint8_t fontSize = 0;
    std::string currentLine;
    int32_t currentLineLength = 0;
    int32_t totalLength = 1;
    int32_t lineCount = 1;
    int32_t caretColumn = 0;
    int32_t caretRow = 0;
    int32_t visibleRows = 0;
    int32_t textX = 0;
    int32_t textY = 0;
    int32_t charsPerLine = 0;
    int32_t maxTotalLength = 225;
    bool wrap = false;
    bool leadPending = false;
    std::string pending;
    int32_t caretPicture = -1;
    int32_t charWidth = 8;
    int32_t lineHeight = 18;
    std::vector<std::string> lines;
    bool readOnly = false;
    int32_t topLine = 0;

protected:
    // Back to one CR line with the caret top-left; the current line is left alone (Clear empties it).
    void Reset();
    // Stores the parsed lines and puts the caret on the first one.
    void LoadLines(std::vector<std::string> stored);
    // Index of the stored line that holds the caret, or -1 when an owner scrolled it out of the list.
    int32_t CurrentIndex() const;
    void WriteBack();
    void Recount();
    void MoveTop(int32_t by);
    void AdjustView();
    void Backspace();
    void Enter();
    void Delete();
    void MoveRow(int32_t by);
    // The stored line without its marker.
    static std::string Unmarked(const std::string& line);
};

class Tfyx_GeneralMemo : public TVosk_Memo {
public:
    using TVosk_Memo::TVosk_Memo;
    // Keeps the text's own CR-ended lines; a line longer than the width is cut after width + 1 bytes.
    void SetText(std::string_view text) override;
    void MoveCaretToLineEnd() { caretColumn = currentLineLength; }
};

class Tfyx_AirLightMemo : public Tfyx_GeneralMemo {
public:
    using Tfyx_GeneralMemo::Tfyx_GeneralMemo;
};
