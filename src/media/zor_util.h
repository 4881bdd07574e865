#pragma once
// Small containers that drawing code relies on.
#include <cstdint>
#include <vector>

class Tzor_GrBasic;

// The drawing order of the window manager's windows (and of a control's children): index 0 is drawn
// first, the last element is drawn last and so lies on top. It holds references only.
class Tzor_ZOrderList {
public:
    using Element = Tzor_GrBasic*;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // None when the index lies outside 0..Count - 1.
    Element Items(int32_t index) const;
    // Appends on top; returns the new index.
    int32_t Add(Element e);
    // Returns the index the element had, or -1 when absent.
    int32_t Remove(Element e);
    // Removes the entry at index; an index outside the list changes nothing.
    void Delete(int32_t index);
    // Moves the entry at index to the top; an index outside the list changes nothing.
    void BringToTop(int32_t index);
    int32_t IndexOf(Element e) const;

private:
    std::vector<Element> items_;
};
