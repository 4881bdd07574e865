#include "platform/jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// Our own refusals, kept apart from the library's message numbers (which are positive).
constexpr int NotOpenCode = -1;
constexpr int EmptyRectCode = -2;
constexpr int BufferTooSmallCode = -3;
constexpr int FourChannelCode = -4;
constexpr int TooManyScansCode = -5;

// Progressive pictures keep coefficient buffers for the whole picture, sized by the header alone: a few
// bytes may claim 65,500 x 65,500 pixels and gigabytes. Beyond this the library refuses the picture (it
// has no backing store to turn to); a 6,000 x 6,000 full-colour progressive picture still fits.
constexpr long MaxDecoderMemory = 256L << 20;
// Each scan of a progressive picture walks the blocks of the whole picture again, and a scan header is
// fourteen bytes: a few kilobytes of them hold a decode for seconds. Encoders write ten or so.
constexpr int MaxScans = 100;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    int code = 0;
    char text[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    auto* mgr = reinterpret_cast<ErrorManager*>(cinfo->err);
    mgr->code = mgr->pub.msg_code;
    mgr->pub.format_message(cinfo, mgr->text);
    std::longjmp(mgr->jump, 1);
}

// Warnings (a picture cut short, a damaged block) are not errors: the library fills in and goes on.
void Silent(j_common_ptr) {}

// The library calls this as it takes in input; past MaxScans the decode ends like an error.
void LimitScans(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor || reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= MaxScans) return;
    auto* mgr = reinterpret_cast<ErrorManager*>(cinfo->err);
    mgr->code = TooManyScansCode;
    std::snprintf(mgr->text, sizeof mgr->text, "%s", JpegMessageText(TooManyScansCode).c_str());
    std::longjmp(mgr->jump, 1);
}

// Blue, green, red and a filler byte per pixel to 5-6-5 pixels, top bits kept. The target of a 16-bit
// picture need not be aligned. Eight pixels at a time where the vector unit is there (the compiler leaves
// the plain loop scalar at the build's optimisation level, and a whole login picture is packed at start),
// the rest one by one; both give the same bits.
void PackRgb565(const uint8_t* from, uint8_t* to, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i red = _mm_set1_epi32(0xF800), green = _mm_set1_epi32(0x07E0), blue = _mm_set1_epi32(0x001F);
    // The signed pack to 16 bits saturates above 0x7FFF: shifted down by 0x8000 first, back up after.
    const __m128i bias32 = _mm_set1_epi32(0x8000), bias16 = _mm_set1_epi16(static_cast<short>(0x8000));
    const auto pack4 = [&](const uint8_t* p) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i packed = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 8), red),
                                                         _mm_and_si128(_mm_srli_epi32(v, 5), green)),
                                            _mm_and_si128(_mm_srli_epi32(v, 3), blue));
        return _mm_sub_epi32(packed, bias32);
    };
    for (; i + 8 <= count; i += 8) {
        const __m128i eight = _mm_add_epi16(_mm_packs_epi32(pack4(from + 4 * i), pack4(from + 4 * i + 16)), bias16);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * i), eight);
    }
#endif
    for (; i < count; ++i) {
        uint32_t v;
        std::memcpy(&v, from + 4 * i, 4);
        const auto packed = static_cast<uint16_t>(((v >> 8) & 0xF800u) | ((v >> 5) & 0x07E0u) | ((v >> 3) & 0x001Fu));
        std::memcpy(to + 2 * i, &packed, 2);
    }
}

// Everything the library may jump over lives on the heap, so a jump leaves nothing half-made on the stack.
struct Session {
    jpeg_decompress_struct cinfo{};
    ErrorManager err;
    jpeg_progress_mgr progress{};
    std::vector<uint8_t> row;
    bool created = false;

    Session() {
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = ErrorExit;
        err.pub.output_message = Silent;
        progress.progress_monitor = LimitScans;
    }
    ~Session() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
    // Only ever from inside the setjmp guard: the library may jump out of it.
    void Create() {
        jpeg_create_decompress(&cinfo);
        created = true;
        // Creating clears everything but the error manager.
        cinfo.mem->max_memory_to_use = MaxDecoderMemory;
        cinfo.progress = &progress;
    }
    void Fail(JpegError& error) const {
        error.code = err.code;
        error.text = err.text;
    }
};

void Refuse(JpegError& error, int code) {
    error.code = code;
    error.text = JpegMessageText(code);
}

}  // namespace

std::string JpegMessageText(int code) {
    switch (code) {
        case NotOpenCode: return "no picture open";
        case EmptyRectCode: return "empty rectangle";
        case BufferTooSmallCode: return "buffer too small for the rectangle";
        case FourChannelCode: return "four-channel pictures are not supported";
        case TooManyScansCode: return "more scans than any encoder writes";
        default: break;
    }
    jpeg_error_mgr mgr;
    jpeg_std_error(&mgr);
    if (code < 0 || code > mgr.last_jpeg_message) return "unknown error";
    jpeg_decompress_struct cinfo{};
    cinfo.err = &mgr;
    mgr.msg_code = code;
    std::memset(&mgr.msg_parm, 0, sizeof mgr.msg_parm);
    char text[JMSG_LENGTH_MAX] = {};
    mgr.format_message(reinterpret_cast<j_common_ptr>(&cinfo), text);
    return text;
}

bool JpegImage::Open(const uint8_t* bytes, size_t size, JpegError& error) {
    Close();
    error = {};
    auto s = std::make_unique<Session>();
    if (setjmp(s->err.jump)) {
        s->Fail(error);
        return false;
    }
    s->Create();
    jpeg_mem_src(&s->cinfo, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&s->cinfo, TRUE);
    if (s->cinfo.num_components == 4 || s->cinfo.jpeg_color_space == JCS_CMYK ||
        s->cinfo.jpeg_color_space == JCS_YCCK) {
        Refuse(error, FourChannelCode);
        return false;
    }
    data_.assign(reinterpret_cast<const char*>(bytes), size);
    width_ = static_cast<int>(s->cinfo.image_width);
    height_ = static_cast<int>(s->cinfo.image_height);
    channels_ = s->cinfo.num_components;
    open_ = true;
    return true;
}

void JpegImage::Close() {
    data_.clear();
    data_.shrink_to_fit();
    open_ = false;
    width_ = height_ = channels_ = 0;
}

bool JpegImage::DecodeBgr(int left, int top, int right, int bottom, uint8_t* out, size_t stride, size_t capacity,
                          JpegError& error) const {
    return Decode(left, top, right, bottom, false, out, stride, capacity, error);
}

bool JpegImage::DecodeRgb565(int left, int top, int right, int bottom, uint16_t* out, size_t stridePixels,
                             size_t capacityPixels, JpegError& error) const {
    return Decode(left, top, right, bottom, true, reinterpret_cast<uint8_t*>(out), stridePixels * 2,
                  capacityPixels * 2, error);
}

bool JpegImage::Decode(int left, int top, int right, int bottom, bool rgb565, uint8_t* out, size_t strideBytes,
                       size_t capacityBytes, JpegError& error) const {
    error = {};
    if (!open_) {
        Refuse(error, NotOpenCode);
        return false;
    }
    if (right <= left || bottom <= top) {
        Refuse(error, EmptyRectCode);
        return false;
    }
    const size_t bpp = rgb565 ? 2 : 3;
    const auto w = static_cast<size_t>(static_cast<int64_t>(right) - left);
    const auto h = static_cast<size_t>(static_cast<int64_t>(bottom) - top);
    if (!out || strideBytes < w * bpp || capacityBytes / strideBytes < h - 1 ||
        capacityBytes - strideBytes * (h - 1) < w * bpp) {
        Refuse(error, BufferTooSmallCode);
        return false;
    }

    const int cl = std::max(left, 0), ct = std::max(top, 0);
    const int cr = std::min(right, width_), cb = std::min(bottom, height_);
    if (cl > left || ct > top || cr < right || cb < bottom) {
        for (size_t y = 0; y < h; ++y) std::memset(out + y * strideBytes, 0, w * bpp);
    }
    if (cl >= cr || ct >= cb) return true;

    auto s = std::make_unique<Session>();
    if (setjmp(s->err.jump)) {
        s->Fail(error);
        return false;
    }
    s->Create();
    jpeg_mem_src(&s->cinfo, reinterpret_cast<const unsigned char*>(data_.data()),
                 static_cast<unsigned long>(data_.size()));
    jpeg_read_header(&s->cinfo, TRUE);
    // 16-bit pictures are decoded to 32-bit rows and packed here: the library's own 5-6-5 output takes
    // its plain C colour conversion, its 32-bit output the vector one, and the packing is the same plain
    // truncation to 5-6-5 bits either way.
    s->cinfo.out_color_space = rgb565 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    s->cinfo.dither_mode = JDITHER_NONE;
    jpeg_start_decompress(&s->cinfo);

    // The library widens the crop to whole blocks; keep where our columns start inside it. A block
    // more on each side gives the colour upsampling the same neighbours as in the whole picture, so
    // tiles decoded one by one join without seams.
    const int margin = 16;
    const int wl = std::max(cl - margin, 0), wr = std::min(cr + margin, width_);
    JDIMENSION xoff = static_cast<JDIMENSION>(wl), cw = static_cast<JDIMENSION>(wr - wl);
    jpeg_crop_scanline(&s->cinfo, &xoff, &cw);
    if (ct > 0) jpeg_skip_scanlines(&s->cinfo, static_cast<JDIMENSION>(ct));
    const size_t rowBpp = rgb565 ? 4 : 3;
    s->row.resize(static_cast<size_t>(s->cinfo.output_width) * rowBpp);
    const size_t from = (static_cast<size_t>(cl) - xoff) * rowBpp;
    const size_t count = static_cast<size_t>(cr - cl);
    const size_t column = static_cast<size_t>(cl - left) * bpp;
    for (int y = ct; y < cb; ++y) {
        JSAMPROW rows[1] = {s->row.data()};
        if (jpeg_read_scanlines(&s->cinfo, rows, 1) != 1) break;
        uint8_t* target = out + static_cast<size_t>(y - top) * strideBytes + column;
        if (rgb565) PackRgb565(s->row.data() + from, target, count);
        else std::memcpy(target, s->row.data() + from, count * bpp);
    }
    return true;
}

}  // namespace platform
