#pragma once
// The mail list: one text line per mail behind a check-mark column. Pressing a line's text asks the
// server for that mail; pressing the mark toggles it. The owner scrolls by moving the first visible line
// and keeps one mark ("0" or "1") per line. TVosk_Image is the mail reading window's picture cell, drawn
// from the UI picture cache even while hidden.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "base/hook.h"

#include "ui/zor_image.h"
#include "ui/zor_menu.h"

class TVosk_ListBox : public Tzor_GrBasic {
public:
    explicit TVosk_ListBox(Tzor_GrBasic* parent = nullptr);

    void SetAutoSize(bool on) { autoSize = on; }
    // Appends the line only; the owner appends its mark.
    void AddLine(std::string text);
    virtual void Clear();

    void Draw() override {}
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    bool autoSize = true;
    int32_t selected = -1;
    uint8_t fontSize = 0;
    std::vector<std::string> lines;
    int32_t charWidth = 8;
    int32_t rowHeight = 15;
    int32_t firstVisible = 0;
    int32_t visibleRows = 0;
    std::vector<std::string> marks;

private:
    bool Marked(size_t i) const { return i < marks.size() && marks[i] != "0"; }
};

class TVosk_Image : public Tzor_Image {
public:
    using Tzor_Image::Tzor_Image;
    void Draw() override;
};
