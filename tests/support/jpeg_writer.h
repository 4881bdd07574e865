#pragma once
// JPEG entries for tests and the data kit, written with libjpeg-turbo from pixels we draw ourselves.
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

struct JpegOptions {
    int quality = 95;
    // Full-resolution colour (4:4:4); false halves it both ways (4:2:0), as most stored pictures are.
    bool fullColour = true;
    bool progressive = false;
};

// pixels: width × height × channels bytes, rows top to bottom, red-green-blue order for 3 channels,
// grey for 1, CMYK for 4.
std::string EncodeJpeg(const std::vector<uint8_t>& pixels, int width, int height, int channels,
                       JpegOptions options = {});

// A picture of our own: smooth diagonal colour gradients with a light frame and a grid of dots every
// 64 pixels, red-green-blue bytes.
std::vector<uint8_t> GradientPicture(int width, int height, uint32_t seed = 1);

}  // namespace fixtures
