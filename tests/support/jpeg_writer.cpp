/*
 * Makes JPEG test pictures in memory. GradientPicture computes RGB pixels that depend only on the
 * size and seed, and EncodeJpeg compresses such an array through libjpeg. Library errors come back
 * by a long jump and leave as a GeneralError, after the library's memory is released.
 */
#include "support/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "base/errors.h"

namespace fixtures {
namespace {
struct Jump {
    // Has to stay the first member: Fail gets a pointer to this part and casts it to the whole
    // Jump.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};
// libjpeg requires that error_exit does not return, so control jumps back to the setjmp in
// EncodeJpeg.
[[noreturn]] void Fail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<Jump*>(cinfo->err)->jump, 1); }
}  // namespace

std::string EncodeJpeg(const std::vector<uint8_t>& pixels, int width, int height, int channels, JpegOptions options) {
    if (width <= 0 || height <= 0 || (channels != 1 && channels != 3 && channels != 4) ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels))
        throw GeneralError("EncodeJpeg: bad picture");
    // Kept off the stack so that the error jump leaves nothing half-made behind.
    struct State {
        jpeg_compress_struct cinfo{};
        Jump err;
        unsigned char* mem = nullptr;
        unsigned long size = 0;
    };
    auto* s = new State();
    s->cinfo.err = jpeg_std_error(&s->err.pub);
    s->err.pub.error_exit = Fail;
    // Set before the compressor is created, since creation can already fail. The zeroed cinfo lets
    // the destroy call work even then.
    if (setjmp(s->err.jump)) {
        jpeg_destroy_compress(&s->cinfo);
        std::free(s->mem);
        delete s;
        throw GeneralError("EncodeJpeg: the library refused the picture");
    }
    jpeg_create_compress(&s->cinfo);
    // With mem null the library allocates the buffer itself, and the caller has to free it.
    jpeg_mem_dest(&s->cinfo, &s->mem, &s->size);
    s->cinfo.image_width = static_cast<JDIMENSION>(width);
    s->cinfo.image_height = static_cast<JDIMENSION>(height);
    s->cinfo.input_components = channels;
    s->cinfo.in_color_space = channels == 1 ? JCS_GRAYSCALE : channels == 3 ? JCS_RGB : JCS_CMYK;
    // The defaults depend on the input colour space and overwrite quality and sampling, so this
    // call stays between the two groups of settings.
    jpeg_set_defaults(&s->cinfo);
    jpeg_set_quality(&s->cinfo, options.quality, TRUE);
    if (channels == 3) {
        // A factor of 2 on the first component, the brightness, stores the two colour components
        // at half its resolution each way.
        int f = options.fullColour ? 1 : 2;
        s->cinfo.comp_info[0].h_samp_factor = f;
        s->cinfo.comp_info[0].v_samp_factor = f;
    }
    if (options.progressive) jpeg_simple_progression(&s->cinfo);
    jpeg_start_compress(&s->cinfo, TRUE);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    while (s->cinfo.next_scanline < s->cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(pixels.data() + s->cinfo.next_scanline * rowBytes);
        jpeg_write_scanlines(&s->cinfo, &row, 1);
    }
    // Finishing flushes the last bytes and sets mem and size, so the copy must come after it.
    jpeg_finish_compress(&s->cinfo);
    std::string out(reinterpret_cast<const char*>(s->mem), s->size);
    jpeg_destroy_compress(&s->cinfo);
    std::free(s->mem);
    delete s;
    return out;
}

std::vector<uint8_t> GradientPicture(int width, int height, uint32_t seed) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
            bool frame = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            bool dot = x % 64 >= 30 && x % 64 < 34 && y % 64 >= 30 && y % 64 < 34;
            if (frame || dot) {
                p[0] = p[1] = p[2] = 235;
                continue;
            }
            // The ramp is shifted by the seed and wraps at 256: with width 800 and seed 125, x =
            // 400 gives 127 + 5000, stored as 7. The width check avoids dividing by zero.
            p[0] = static_cast<uint8_t>((x * 255 / (width > 1 ? width - 1 : 1) + seed * 40) & 0xFF);
            p[1] = static_cast<uint8_t>((y * 255 / (height > 1 ? height - 1 : 1) + seed * 70) & 0xFF);
            p[2] = static_cast<uint8_t>(((x + y) / 4 + seed * 20) & 0xFF);
        }
    }
    return px;
}

}  // namespace fixtures
