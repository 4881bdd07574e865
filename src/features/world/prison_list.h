#pragma once
// The rules of the jailers' prisoner list: which jail a jailer serves, how a release time reads, and how
// the list scrolls ten rows at a time with its drag thumb.
#include <cstdint>
#include <string>

namespace prisonlist {

inline constexpr int32_t ShownRows = 10;
// The thumb's travel in the window.
inline constexpr int32_t ThumbTop = 78, ThumbBottom = 250;

// The jail of a jailer, by the serving NPC's region byte; -1 for the regions known to have no jail and 0
// for any other byte.
int32_t JailMapOf(uint8_t region);
// The jail map as the list request carries it: a region without a jail asks for map 0 (the server then
// lists nobody) instead of the 65535 that -1 would become.
uint16_t JailRequestMap(uint8_t region);

// A release time in ke (8 to a double hour, 96 to a day, 2880 to a 30-day month, 34560 to a year):
// month and day with a leading blank below 10, the double hour's name and the ke, " 3月12日午时4刻".
// The year is not shown. GBK.
std::string FormatReleaseTime(int32_t releaseTime);

// The first row's entry after one step up or down.
int32_t ScrolledUp(int32_t offset);
int32_t ScrolledDown(int32_t count, int32_t offset);
// Where the thumb sits for the first row shown, and the first row a dragged thumb stands for.
int32_t ThumbPosition(int32_t count, int32_t offset);
int32_t OffsetForThumb(int32_t count, int32_t thumbTop);
// A new list may be shorter than the one shown: the first row and the selection are brought back inside
// it (the offset at most max(0, count - 10), a selection past the end becomes -1).
void KeepInside(int32_t count, int32_t& offset, int32_t& selected);

}  // namespace prisonlist
