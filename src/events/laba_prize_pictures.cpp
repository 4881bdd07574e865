/*
 * Looks up a prize item in a small fixed table of item ranges and returns the picture name of the
 * matching row.
 */
#include "events/laba_prize_pictures.h"

#include <array>

namespace {

struct LabaPictureRow {
    uint16_t first, last;
    const char* name;
};

// Both ends of a range belong to it: 34361, 34362 and 34363 all give "Lab34110". No ranges
// overlap, so row order does not matter.
constexpr std::array<LabaPictureRow, 9> LabaPictureRows{{
    {28301, 28301, "Lab28282"}, {28307, 28307, "Lab28202"}, {28308, 28308, "Lab28170"},
    {34361, 34363, "Lab34110"}, {34381, 34383, "Lab34130"}, {34401, 34403, "Lab34150"},
    {34421, 34423, "Lab34170"}, {34441, 34443, "Lab34190"}, {34461, 34463, "Lab34210"},
}};

}  // namespace

void GetLabaPrizePictureName(uint16_t item, std::string& name) {
    name.clear();
    for (const LabaPictureRow& row : LabaPictureRows)
        if (item >= row.first && item <= row.last) {
            name = row.name;
            return;
        }
}
