/*
 * Converts between RGB565 pixels and PNG files through libpng. Writing widens each pixel to 8-bit
 * RGB, builds the PNG in a string and passes it to WriteWholeFile, so a failed encoding leaves the
 * target file alone. Reading has libpng turn the stored form into 8-bit RGB rows and then cuts
 * them down to 565. A libpng error jumps back to the setjmp of the function that called it, which
 * frees the libpng structs and returns false.
 */
#include "platform/png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {
namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen does not reach fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports through these; the caller hears of a failure through the result, so nothing is printed.
void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

void AppendEncoded(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Repeating the top bits in the low ones covers the full range: 31 becomes 248 | 7 = 255, where a
// plain shift would stop at 248. ReadPng565 drops the same low bits, so written pixels read back
// with the same values.
uint8_t Widen5(unsigned v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
uint8_t Widen6(unsigned v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

}  // namespace

namespace {

// libpng's part, in a frame of its own: nothing that the jump back could leave half-changed is touched
// after its jump point but the bytes it appends.
bool EncodePng565(std::string& out, const uint16_t* pixels, int width, int height, int pitchBytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Made before the jump point, so a jump back does not pass over its construction and its
    // destructor runs on either return.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendEncoded, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const auto* base = reinterpret_cast<const uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may exceed width * 2, so rows are stepped on a byte pointer
        // and the padding is skipped.
        const auto* src = reinterpret_cast<const uint16_t*>(base + static_cast<ptrdiff_t>(y) * pitchBytes);
        for (int x = 0; x < width; ++x) {
            uint16_t p = src[x];
            row[x * 3] = Widen5(p >> 11);
            row[x * 3 + 1] = Widen6((p >> 5) & 63);
            row[x * 3 + 2] = Widen5(p & 31);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng565(const std::filesystem::path& path, const uint16_t* pixels, int width, int height, int pitchBytes,
                 std::string* error) {
    // Encoded in memory, then written whole like every other file of the client.
    std::string encoded;
    if (!pixels || width <= 0 || height <= 0 || pitchBytes < width * 2 ||
        !EncodePng565(encoded, pixels, width, height, pitchBytes)) {
        if (error) *error = "cannot write " + path.string() + ": the picture cannot be encoded";
        return false;
    }
    return WriteWholeFile(path, encoded, error);
}

bool ReadPng565(const std::filesystem::path& path, Png565& out, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return fail("cannot open the file");
    uint8_t sig[8];
    // These 8 bytes are consumed here; png_set_sig_bytes below tells libpng so, or it would look
    // for the signature again.
    if (std::fread(sig, 1, 8, file.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0) return fail("not a PNG file");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    if (!png) return fail("libpng does not start");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail("libpng does not start");
    }
    // Everything that owns memory is made before the jump point: a libpng error jumps back over it.
    Png565 result;
    std::vector<uint8_t> image;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fail("broken PNG data");
    }
    png_init_io(png, file.get());
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    // Whatever the stored form, ask libpng for 8-bit RGB rows.
    png_set_expand(png);
    // Expanding can turn transparency into an alpha channel, which the alpha strip then removes:
    // pixels keep their stored colour and are not blended.
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    // Must follow the transformations: it makes the row size tested below describe the converted
    // rows, not the stored ones.
    png_read_update_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    // The cap bounds image at 16384 * 16384 * 3 = 805,306,368 bytes, and the row size test ensures
    // that each converted row exactly fills its slot there.
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(png, info) != w * 3) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fail("unsupported PNG size or layout");
    }
    result.width = static_cast<int>(w);
    result.height = static_cast<int>(h);
    result.pixels.resize(static_cast<size_t>(w) * h);
    image.resize(static_cast<size_t>(w) * 3 * h);
    rows.resize(h);
    // png_read_image needs all the rows at once, since an interlaced picture is filled in over
    // several passes. The pointers are taken after image has its final size, as a resize could
    // move it.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = image.data() + static_cast<size_t>(y) * w * 3;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    for (size_t i = 0; i < result.pixels.size(); ++i) {
        const uint8_t* p = &image[i * 3];
        result.pixels[i] = static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
    }
    // Assigned only after everything succeeded, so a failure leaves the caller's picture as it
    // was.
    out = std::move(result);
    return true;
}

}  // namespace platform
