#pragma once
// JPEG entries of archives (scene backgrounds, icons, portraits, window pictures). A decoder opens one
// entry once, keeps its bytes, and decodes any rectangle of it on request: as blue-green-red rows (each
// row padded to a multiple of 4 bytes) or straight into a 16-bit picture.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "media/mmxutil.h"
#include "platform/jpeg.h"

class Tzor_MrgFile;
class Tzor_PlainPic;

class TIJL_JpgToBmp {
public:
    TIJL_JpgToBmp() = default;
    TIJL_JpgToBmp(const TIJL_JpgToBmp&) = delete;
    TIJL_JpgToBmp& operator=(const TIJL_JpgToBmp&) = delete;

    // Opens a JPEG entry of the archive. A failed open (not a JPEG, a four-channel picture, an invalid
    // entry) leaves the decoder not loaded, silently.
    void OpenFromMrg(int32_t entry, Tzor_MrgFile& archive);
    // The same from an entry's bytes.
    void OpenFromBytes(std::string_view bytes);

    bool Loaded() const { return image_.IsOpen(); }
    int32_t Width() const { return image_.Width(); }
    int32_t Height() const { return image_.Height(); }
    int32_t Channels() const { return image_.Channels(); }

    // Bytes of one decoded row of that many pixels: 3 per pixel, rounded up to a multiple of 4.
    static size_t RowStride(int32_t width);

    // When loaded, decodes the rectangle (right and bottom exclusive) into buffer (capacity bytes) as
    // blue-green-red rows of RowStride(width) bytes. Parts of the rectangle outside the picture come
    // out black. A decode error is shown in a message box (the library's text and code) and ends the
    // loaded state; when not loaded nothing is written.
    void DecodeRect(uint8_t* buffer, size_t capacity, const PicRect& rect);
    // The same straight into a picture sized like the rectangle, as RGB565 (the same values as decoding
    // to 24 bits and converting). A picture of another size, or one without pixels, is left alone.
    void DecodeRect(Tzor_PlainPic& picture, const PicRect& rect);

    // The library's text for the code, then the code in parentheses.
    static std::string ErrorText(int code);

private:
    void Report(const platform::JpegError& error);

    platform::JpegImage image_;
};
