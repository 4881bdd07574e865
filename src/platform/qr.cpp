#include "platform/qr.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace platform {

std::optional<QrSymbol> EncodeQr(std::string_view text, int32_t level, bool eightBit) {
    if (text.empty() || level < 0 || level > 3) return std::nullopt;
    const auto ec = static_cast<QRecLevel>(level);
    // The string encoder stops at a NUL byte; such a text is not a link, so it is refused whole.
    if (!eightBit && text.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string copy(text);
    struct Free {
        void operator()(QRcode* c) const { QRcode_free(c); }
    };
    std::unique_ptr<QRcode, Free> code(
        eightBit ? QRcode_encodeData(static_cast<int>(copy.size()), reinterpret_cast<const unsigned char*>(copy.data()), 1, ec)
                 : QRcode_encodeString(copy.c_str(), 1, ec, QR_MODE_8, 1));
    if (!code || code->width <= 0) return std::nullopt;
    QrSymbol symbol;
    symbol.width = code->width;
    const size_t n = size_t(code->width) * size_t(code->width);
    symbol.modules.resize(n);
    for (size_t i = 0; i < n; ++i) symbol.modules[i] = code->data[i] & 1;
    return symbol;
}

}  // namespace platform
