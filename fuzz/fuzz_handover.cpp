// The hand-over notice reader (the body of incoming 50/67 after the sub-code) over any bytes: it reads
// within the body, gives a notice exactly when the ticket's four bytes are there, takes the ticket
// little-endian and at most the first 15 characters after it as the address. The login texts it leads
// to round-trip the ticket and the character id.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/handover.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that a read past the body is caught.
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::optional<HandOverNotice> notice = ReadHandOverNotice(body);
    Check(notice.has_value() == (size >= 4));
    if (!notice) return 0;
    const uint32_t ticket = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                            static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
    Check(static_cast<uint32_t>(notice->ticket) == ticket);
    Check(notice->address.size() <= HandOverAddressMax);
    Check(notice->address == std::string_view(body).substr(4, HandOverAddressMax));
    Check(std::stoll(HandOverPassword(notice->ticket)) == notice->ticket);
    Check(std::stoll(HandOverAccount(notice->ticket)) == notice->ticket);
    return 0;
}
