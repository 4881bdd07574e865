#pragma once
// The scroll rule of a message log shown a number of rows at a time, with a thumb that runs between two
// heights: both message windows use it.
#include <cstdint>
#include <functional>

#include "ui/zor_scroll.h"

struct LogScroll {
    int32_t& first;   // the top visible row
    int32_t& thumb;   // the thumb's top
    int32_t rows;     // rows shown
    int32_t count;    // rows held
    int32_t thumbMin, thumbMax;

    void ToEnd();
    // The thumb for the first row (the top when everything fits, which also shows the first row).
    void PlaceThumb();
    void Up();
    void Down();
    // The thumb dragged to a top (held to its range): the first row it stands for.
    void FromThumb(int32_t top);
};

// The thumb of such a log: it stands where the window's thumb top says, runs down to the window's
// current lowest top, and reports a drag to the window.
class LogThumb : public Tzor_ScrollButton {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<LogThumb>(*this); }
    LogThumb(Tzor_GrBasic* parent, int32_t x, const int32_t& thumbTop, std::function<int32_t()> lowest,
             std::function<void(int32_t top)> moved, Event released);
    void Update(Tzor_MenuHandler& manager) override;

private:
    const int32_t& thumbTop_;
    std::function<int32_t()> lowest_;
};
