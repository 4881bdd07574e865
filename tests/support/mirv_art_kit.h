#pragma once
// Plain pictures of our own for the hall's small games: framed blocks in a colour, cells side by side,
// and full-screen gradient JPEGs.
#include <cstdint>
#include <string>

namespace fixtures {

// A keyed picture of `cells` framed blocks of w x h side by side (a lighter frame, the inside filled;
// cell k is tinted a little differently so frames can be told apart).
std::string MirvBlocks(int32_t w, int32_t h, uint16_t colour, int32_t cells = 1);
// A JPEG of our own gradient at the size.
std::string MirvJpeg(int32_t w, int32_t h, uint32_t seed);

}  // namespace fixtures
