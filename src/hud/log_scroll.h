#pragma once
// The scroll rule of a message log shown a number of rows at a time, with a thumb that runs between two
// heights: both message windows use it.
#include <cstdint>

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
};
