#pragma once
// Golden pictures: an RGB565 picture compared pixel for pixel with tests/golden/<name>.png in the source
// tree (found through QL_SOURCE_DIR). With QL_UPDATE_GOLDEN=1 in the environment the file is written
// instead and the comparison passes. On a mismatch the actual picture is written to
// golden_actual/<name>.png under the working folder (under CTest, the program's own folder in the build
// folder's run/) and the result says how many pixels differ.
//
//   auto r = fixtures::CompareToGolden("text_lines", pixels, 800, 600, 1600);
//   EXPECT_TRUE(r.ok) << r.message;
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fixtures {

struct GoldenResult {
    bool ok = false;
    int differing = 0;     // pixels that differ (all of them when the sizes differ)
    std::string message;   // what went wrong, and where the actual picture was written
    explicit operator bool() const { return ok; }
};

// A part of the picture left out of the comparison: what moves with real time rather than with the
// road's steps (the notice ticker's line), so a picture taken a few milliseconds later still matches.
struct GoldenSkip {
    int x = 0, y = 0, width = 0, height = 0;
};

GoldenResult CompareToGolden(std::string_view name, const uint16_t* pixels, int width, int height, int pitchBytes,
                             const GoldenSkip& skip = {});

// Anything with Width, Height, Pitch (bytes) and Pixels, such as a picture or a surface.
template <class Picture> GoldenResult CompareToGolden(std::string_view name, const Picture& pic) {
    return CompareToGolden(name, pic.Pixels, pic.Width, pic.Height, pic.Pitch);
}

// The whole back surface (the screen as last drawn), but for `skip`.
GoldenResult CompareBackSurfaceToGolden(std::string_view name, const GoldenSkip& skip = {});

// tests/golden/<name>.png in the source tree.
std::filesystem::path GoldenPath(std::string_view name);

}  // namespace fixtures
