#pragma once
// The two read-only text lists of the game-master tools: the attribute view (a monitored character's
// record, or the combat-count table) and the locked-player list. Both show twelve lines at a time and
// scroll by the line count their filler gives.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class TQuen_TextListForm : public Tzor_Form {
public:
    static constexpr int32_t VisibleLines = 12;
    TQuen_TextListForm();
    void Draw() override;
    // Left click: the upper half scrolls up a page, the lower half down.
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // Right click closes.
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void KeyDown(uint16_t& key, uint8_t shift) override;
    void Scroll(int32_t lines);
    // Lays out the first page, focuses the window and makes it modal.
    void ShowList();
    void Close();
    // The scroll range: the first visible line goes from 0 to lineCount - VisibleLines.
    int32_t MaxTop() const;

    std::vector<std::string> lines;
    int32_t lineCount = 0;
    int32_t topLine = 0;
};

class TQuen_ShowAtrForm : public TQuen_TextListForm {
public:
    ~TQuen_ShowAtrForm() override;
};

class TQuen_LockForm : public TQuen_TextListForm {
public:
    ~TQuen_LockForm() override;
};
