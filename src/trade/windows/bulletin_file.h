#pragma once
// The item mall's bulletin file (dat\BolkBulletin.dat): text lines, a marker line "公告项目" opening the
// bulletin section, then tab-separated lines (begin mark, title, body). A line with a begin mark starts a
// bulletin titled by its second field; every line adds its body, cut into lines of 38 bytes, to the lines
// of the current bulletin. Texts are cut at whole GBK characters, never inside one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "player/sync_lists.h"

namespace mallbulletins {

constexpr size_t TitleBytes = 60;
constexpr size_t LineBytes = 38;
// The mall keeps the last bulletin page, (count - 1) div 7, in a byte: more bulletins than 256 pages hold
// are dropped (and logged).
constexpr size_t MaxBulletins = 256 * 7;

// The bulletins of a file's text.
std::vector<TBolk_Bulletin> Parse(std::string_view text);
// Reads the data root's file into MallBulletins(); a missing file changes nothing; a file that is found
// replaces the list (an empty section empties it).
void ReadBulletins(std::string_view fileName = "dat\\BolkBulletin.dat");

}  // namespace mallbulletins
