#pragma once
// PNG files of RGB565 pictures: screenshots of the headless view and the golden pictures of the tests.
// Pixels are widened to 8-bit RGB on writing (the low bits repeat the high ones) and narrowed back on
// reading, so a picture written and read again comes back unchanged.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Writes width x height pixels whose rows lie pitchBytes apart, through WriteWholeFile (platform/files.h).
// False, with the reason in error, when the file cannot be written.
bool WritePng565(const std::filesystem::path& path, const uint16_t* pixels, int width, int height, int pitchBytes,
                 std::string* error = nullptr);

struct Png565 {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;  // width x height, rows top to bottom
};

// Reads any PNG (grey, palette, with or without alpha; alpha is dropped). False with a reason in error
// when the file is missing or not a PNG it can read.
bool ReadPng565(const std::filesystem::path& path, Png565& out, std::string* error = nullptr);

}  // namespace platform
