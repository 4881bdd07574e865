#pragma once
// The one-line text input of every window (chat lines, names, amounts, passwords, search boxes).
//
// Texts are GBK byte strings: a byte of 0x80 or more starts a two-byte character, and no key ever leaves
// the cursor between the two bytes of one. Typed characters arrive one byte at a time (InsertChar); a lead
// byte waits for its second byte and the pair goes in whole or not at all.
//
// The stored text may hold up to five item links, each a 6-byte code: byte 0 and the item descriptor
// (item number u16 LE, a second u16 LE, one byte). The shown text replaces each code with "【name】"; the
// cursor and the delete keys step over a link as one character. The editor keeps a cursor in each text.
// Zero bytes beyond the fifth link are plain bytes, and a zero byte with fewer than five bytes after it
// ends the shown text.
//
// The text area holds a number of character cells; the caret's column in it jumps by four cells when the
// cursor leaves the area, which scrolls the text. Right alignment is used only by numeric editors.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include "base/hook.h"

#include "ui/zor_menu.h"

class Tzor_Editor : public Tzor_GrBasic {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_Editor>(*this); }
    static constexpr int32_t MaxLinks = 5;
    static constexpr int32_t LinkCodeLength = 6;
    static constexpr uint32_t CaretBlinkMs = 250;

    struct LinkRecord {
        std::string name;                   // "【" + item name + "】"
        std::array<uint8_t, 5> descriptor{};
        uint16_t namePosition = 0;          // first byte of the name in the shown text
        int32_t codePosition = 0;           // its zero byte in the stored text
    };

    // The item table's name of an item number (wired by start-up; unset gives an empty name).
    static Hook<std::string(uint16_t itemNumber)> itemNameOf;

    explicit Tzor_Editor(Tzor_GrBasic* parent = nullptr);

    // ---- text ----
    // Replaces the stored text and moves the cursor to the end (a non-editable editor keeps its cursor).
    void SetText(std::string text);
    const std::string& Text() const { return stored; }
    const std::string& ShownText() const { return shown; }
    void Clear();
    // A 6-byte link code (byte 0 + descriptor). One that does not fit the limit only clears canAddLink;
    // either way the cursor then steps (End at the end of the text, else Right).
    void InsertItemLink(std::string_view code);
    // The link count, then each link's 5-byte descriptor in text order.
    std::string GetItemLinks() const;

    // ---- settings ----
    void SetAlignment(uint8_t a) { alignment = a; }
    void SetFontSize(uint8_t size);
    // n > 0 turns the limit on, 0 turns it off, a negative n keeps the flag.
    void SetMaxLength(int32_t n);
    void SetNumericOnly(bool on) { numericOnly = on ? 1 : 0; }
    void SetLeft(int32_t v);
    void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) override;
    // Places the caption and the text area, and puts the cursor at the alignment's start.
    void Layout();

    // ---- input ----
    virtual void InsertChar(uint8_t c);
    void KeyDown(uint16_t& key, uint8_t shift) override;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    // ---- character geometry, on the shown text ----
    bool EndsOnCharBoundary(int32_t n) const;
    // Bytes of the character that starts at shown position at (a link's whole name at its start).
    int32_t CharStepAt(int32_t at) const;
    // Length of the character before / after shown position a (a link's name length on a link, which
    // also sets onLink); 0 at the text's edge.
    int32_t CharLenBefore(int32_t a);
    int32_t CharLenAfter(int32_t a);
    int32_t BackColumn() const;
    int32_t ForwardColumn() const;
    int32_t EndColumn() const;
    int32_t HomeColumn() const;

    // A place where the drawn piece may begin or end: a character boundary, or a character boundary
    // inside a link's name.
    bool IsCutPoint(int32_t n) const;
    // The shown bytes drawn this frame, 1-based inclusive (from > to when none).
    void VisiblePiece(int32_t& from, int32_t& to) const;

    uint8_t linkCount = 0;
    uint32_t lastToggle = 0;
    int32_t shownLength = 0;
    int32_t storedLength = 0;
    int32_t shownCursor = 0;
    int32_t storedCursor = 0;
    int32_t column = 0;
    int32_t textX = 0;
    int32_t textY = 0;
    int32_t maxLength = 0;
    int32_t visibleCells = 0;
    int32_t caretPicture = -1;
    int32_t numericMin = 0;
    int32_t numericMax = 0;
    uint8_t caretPhase = 0;
    bool insertMode = true;
    bool limitOn = false;
    bool leadPending = false;
    bool editable = true;
    bool hasLinks = false;
    bool onLink = false;
    bool canAddLink = true;
    std::string stored;
    std::string pending;
    std::string shown;
    uint8_t alignment = 0;  // 0 left, 2 right
    uint8_t fontSize = 0;
    uint8_t numericOnly = 0;
    Event OnEnterKey;
    Event OnTab;
    Event OnPageUp;
    Event OnPageDown;
    std::array<LinkRecord, MaxLinks> links{};
    int32_t cellWidth = 8;
    int32_t cellHeight = 15;

protected:
    bool RightAligned() const { return alignment == 2; }
    // Rebuilds the shown text from the stored one and refreshes both lengths.
    void BuildShownText();
    void RefreshLengths();
    // After an edit: the shown cursor follows the stored one, so a code that an edit completed or
    // promoted to a link elsewhere never leaves the two cursors apart.
    void SyncShownCursor();
    // After a deletion: another link fits again when the limit leaves room for a code.
    void ReopenLinkRoom();
    void DrawBox();
    void DrawCaret(int32_t caretX);
    bool CaretPhaseStep();
    int32_t CaretX() const;
    void DrawTextLine(int32_t x, std::string_view text, bool keyed);
    // Numeric mode: clamps the stored number into the bounds (0 = no bound).
    void ClampNumber();
    void Backspace();
    void Delete();
    void MoveLeft();
    void MoveRight();
    void MoveHome();
    void MoveEnd();
};

// Shows one star per stored byte; its caret blinks every six frames.
class Tzor_PasswdEditor : public Tzor_Editor {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_PasswdEditor>(*this); }
    using Tzor_Editor::Tzor_Editor;
    void Draw() override;

    std::string masked;
};

// The mail windows' editor: plain key handling on the stored text (no links, no Tab or page keys).
class TVosk_Editor : public Tzor_Editor {
public:
    explicit TVosk_Editor(Tzor_GrBasic* parent = nullptr);
    void KeyDown(uint16_t& key, uint8_t shift) override;
};
