/*
 * Turns JPEG data into pixels through one image handle that the methods share. An archive entry is
 * read and passed on to the byte version of open, and both decoders do nothing until an open has
 * succeeded. A failed decode goes to Report, which closes the handle, so decoding needs a new open
 * first.
 */
#include "media/zor_jil.h"

#include <string>

#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/msgbox.h"
#include "base/filelog.h"

void TIJL_JpgToBmp::OpenFromMrg(int32_t entry, Tzor_MrgFile& archive) {
    image_.Close();
    if (archive.EntrySize(entry) <= 0) return;
    OpenFromBytes(archive.ReadEntry(entry));
}

void TIJL_JpgToBmp::OpenFromBytes(std::string_view bytes) {
    platform::JpegError error;
    image_.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
}

size_t TIJL_JpgToBmp::RowStride(int32_t width) {
    // Adding 3 and clearing the low two bits rounds up: width 5 gives 15, then 18, then 16, while
    // width 4 stays at 12.
    return width <= 0 ? 0 : (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
}

void TIJL_JpgToBmp::Report(const platform::JpegError& error) {
    std::string text = ErrorText(error.code);
    LogError("JPEG: " + text);
    platform::ShowMessageBox(text, "", platform::MessageButtons::Ok);
    // Closed so that later decode calls return at their Loaded check instead of showing the
    // message again.
    image_.Close();
}

void TIJL_JpgToBmp::DecodeRect(uint8_t* buffer, size_t capacity, const PicRect& rect) {
    if (!Loaded()) return;
    platform::JpegError error;
    if (!image_.DecodeBgr(rect.Left, rect.Top, rect.Right, rect.Bottom, buffer, RowStride(rect.Width()), capacity,
                          error))
        Report(error);
}

void TIJL_JpgToBmp::DecodeRect(Tzor_PlainPic& picture, const PicRect& rect) {
    if (!Loaded()) return;
    // Pitch counts bytes but the decoder's stride counts 16-bit pixels, so an odd pitch could not
    // be halved exactly.
    if (!picture.Loaded || picture.Pixels == nullptr || picture.Width != rect.Width() ||
        picture.Height != rect.Height() || picture.Pitch % 2 != 0 || picture.Pitch < 2 * picture.Width)
        return;
    platform::JpegError error;
    const size_t stride = static_cast<size_t>(picture.Pitch) / 2;
    // The last row counts only its visible pixels, not its padding: width 10, height 4 and pitch
    // 24 give 12 * 3 + 10 = 46.
    const size_t pixels = stride * static_cast<size_t>(picture.Height - 1) + static_cast<size_t>(picture.Width);
    if (!image_.DecodeRgb565(rect.Left, rect.Top, rect.Right, rect.Bottom, picture.Pixels, stride, pixels, error))
        Report(error);
}

std::string TIJL_JpgToBmp::ErrorText(int code) {
    return platform::JpegMessageText(code) + "(" + std::to_string(code) + ")";
}

