#pragma once
// JPEG decoding over libjpeg-turbo. A JPEG held in memory is opened once (its header read) and any
// rectangle of it can then be decoded, as blue-green-red bytes or straight to RGB565 words; only the rows
// and block columns the rectangle needs are decoded, so a tile of a large picture is cheap.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct JpegError {
    int code = 0;      // the library's message number; 0 when there was no error
    std::string text;  // the library's text for it
};

// The library's text for a message number (its parameters shown as 0).
std::string JpegMessageText(int code);

class JpegImage {
public:
    JpegImage() = default;
    JpegImage(const JpegImage&) = delete;
    JpegImage& operator=(const JpegImage&) = delete;

    // Reads the header of the JPEG bytes, which the image keeps (copies). False, with the error filled,
    // when they are not a JPEG the decoder reads; four-channel (CMYK, YCCK) pictures are refused.
    bool Open(const uint8_t* bytes, size_t size, JpegError& error);
    void Close();
    bool IsOpen() const { return open_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Channels() const { return channels_; }

    // Decodes the rectangle (right and bottom exclusive) into rows of stride bytes: 3 bytes per pixel,
    // blue first, or one RGB565 word per pixel. Pixels of the rectangle outside the picture come out 0.
    // False, with the error filled, when the rectangle is empty, the buffer (capacity bytes) cannot hold
    // it or the data is damaged; rows already written stay.
    bool DecodeBgr(int left, int top, int right, int bottom, uint8_t* out, size_t stride, size_t capacity,
                   JpegError& error) const;
    bool DecodeRgb565(int left, int top, int right, int bottom, uint16_t* out, size_t stridePixels,
                      size_t capacityPixels, JpegError& error) const;

private:
    bool Decode(int left, int top, int right, int bottom, bool rgb565, uint8_t* out, size_t strideBytes,
                size_t capacityBytes, JpegError& error) const;

    std::string data_;
    bool open_ = false;
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
};

}  // namespace platform
