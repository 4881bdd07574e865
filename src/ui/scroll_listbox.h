#pragma once
// The list box joined to a composite scroll bar at its right edge: it shows as many lines as the bar's
// rows allow (one more, so the last line can be reached), scrolls with the bar, and draws each line with
// the coloured-text markup so that a line can change colour inside itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/markup.h"
#include "ui/zor_listbox.h"

class TDask_ScrollBar;

class TScrollListBox : public Tzor_ListBox {
public:
    // Makes the bar (and its buttons) in the parent first, then joins the parent itself.
    explicit TScrollListBox(Tzor_GrBasic* parent);

    int32_t RowHeight() const { return cellHeight + lineSpacing; }
    void SetLineSpacing(int32_t n);
    int32_t TopIndex() const;
    void SetBarPicture(std::string_view name, int32_t barWidth, int32_t pictureHeight);
    void SetUpButtonLook(std::string_view name, int32_t w, int32_t h);
    void SetDownButtonLook(std::string_view name, int32_t w, int32_t h);
    void SetThumbLook(std::string_view name, int32_t w, int32_t h);

    void SetFontSize(uint8_t size) override;
    void AddLine(std::string text) override;
    void Clear() override;
    void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) override;
    void SetVisible(bool on) override;
    void Update(Tzor_MenuHandler& manager) override;
    // Only when clickable: selects the first shown line whose whole text (tags counted) lies under the
    // pointer; OnSelect fires with the selection whether or not a line was hit.
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t lineSpacing = 0;
    TDask_ScrollBar* scrollBar = nullptr;

private:
    // The shown rows laid out, by their place in the view: a row is laid out again only when the line
    // shown there or its look changes.
    std::vector<MarkupLayout> rowLayouts_;
    void PlaceBar();
    // The screen rectangle of shown row i for a line of `bytes` bytes, the box's origin being o (found
    // once per frame: finding it walks up the windows).
    UiRect RowRect(UiPoint o, int32_t i, size_t bytes) const;
};
