/*
 * Compares 16-bit pictures with stored PNG files, or rewrites those files when the environment
 * asks for it. A mismatch leaves the actual picture on disk and its path in the message.
 */
#include "support/golden.h"

#include <cstdlib>

#include "platform/png.h"
#include "platform/surface.h"

namespace fixtures {
namespace {

// An empty variable counts as unset, and the current folder is then used.
std::filesystem::path SourceDir() {
    const char* dir = std::getenv("QL_SOURCE_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

// Only the exact value 1 turns rewriting on; "true" or "01" does not.
bool UpdateRequested() {
    const char* v = std::getenv("QL_UPDATE_GOLDEN");
    return v && std::string_view(v) == "1";
}

}  // namespace

std::filesystem::path GoldenPath(std::string_view name) {
    return SourceDir() / "tests" / "golden" / (std::string(name) + ".png");
}

GoldenResult CompareToGolden(std::string_view name, const uint16_t* pixels, int width, int height, int pitchBytes,
                             const GoldenSkip& skip) {
    GoldenResult r;
    std::filesystem::path golden = GoldenPath(name);
    std::error_code ec;
    // Rewriting returns before any comparison, so the skip rectangle has no effect and the whole
    // picture is stored.
    if (UpdateRequested()) {
        std::filesystem::create_directories(golden.parent_path(), ec);
        r.ok = platform::WritePng565(golden, pixels, width, height, pitchBytes);
        r.message = r.ok ? "golden picture rewritten: " + golden.string() : "cannot write " + golden.string();
        return r;
    }
    platform::Png565 expected;
    std::string why;
    bool loaded = platform::ReadPng565(golden, expected, &why);
    if (loaded && expected.width == width && expected.height == height) {
        // The pitch is in bytes and may exceed width x 2, so rows are found by byte address and
        // only then read as 16-bit pixels.
        const auto* base = reinterpret_cast<const uint8_t*>(pixels);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint16_t*>(base + static_cast<ptrdiff_t>(y) * pitchBytes);
            // The skip rectangle excludes its right and bottom edges, so a width or height of 0
            // skips nothing.
            const bool skipped = y >= skip.y && y < skip.y + skip.height;
            for (int x = 0; x < width; ++x)
                if (!(skipped && x >= skip.x && x < skip.x + skip.width) &&
                    row[x] != expected.pixels[static_cast<size_t>(y) * width + x])
                    ++r.differing;
        }
        if (r.differing == 0) {
            r.ok = true;
            return r;
        }
        r.message = std::to_string(r.differing) + " pixels differ from " + golden.string();
    } else {
        // An unreadable golden picture or one of another size counts every pixel as differing.
        r.differing = width * height;
        r.message = loaded ? "golden picture " + golden.string() + " is " + std::to_string(expected.width) + "x" +
                                 std::to_string(expected.height) + ", actual " + std::to_string(width) + "x" +
                                 std::to_string(height)
                           : "cannot read golden picture " + golden.string() + " (" + why + ")";
    }
    // The actual picture goes under the current folder with its own directory name, apart from the
    // golden one. A failure to create the folder is not reported itself; the message just lacks
    // the path if the write then fails.
    std::filesystem::path actual = std::filesystem::current_path() / "golden_actual" / (std::string(name) + ".png");
    std::filesystem::create_directories(actual.parent_path(), ec);
    if (platform::WritePng565(actual, pixels, width, height, pitchBytes))
        r.message += "; actual picture written to " + actual.string();
    r.message += "; run with QL_UPDATE_GOLDEN=1 to accept it";
    return r;
}

// The surface stays locked until the comparison ends because px points straight at its pixels.
GoldenResult CompareBackSurfaceToGolden(std::string_view name, const GoldenSkip& skip) {
    platform::Surface& back = platform::BackSurface();
    const platform::LockedPixels px = back.Lock();
    GoldenResult result = CompareToGolden(name, px.pixels, px.width, px.height, px.pitch, skip);
    back.Unlock();
    return result;
}

}  // namespace fixtures
