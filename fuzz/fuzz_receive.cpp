// The receive path, frames in and queue out, over arbitrary bytes: the first byte picks the mode and
// the keys, each following chunk is one read event whose length the data itself gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/zor_comm.h"
#include "base/errors.h"
#include "support/wire_fake_socket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    WireFakeLink link;
    Tzor_Commute commute(link.Factory());
    commute.firstReplyMode = (data[0] & 1) != 0;
    commute.Rekey(data[0] >> 1);
    size_t at = 1;
    while (at < size) {
        size_t chunk = 1 + data[at++] % 64;
        if (chunk > size - at) chunk = size - at;
        try {
            commute.TakeReceived(std::string(reinterpret_cast<const char*>(data + at), chunk));
        } catch (const ClientError&) {
        }
        at += chunk;
        uint32_t type;
        std::string body;
        while (commute.PopMessage(type, body)) {
            if (type > 255) __builtin_trap();
        }
        // Between reads the buffer holds only a message that waits for its end (at most 65,535 bytes)
        // or what first-reply mode keeps behind one (at most 10,000 bytes).
        if (commute.streamBuffer.size() > 65535) __builtin_trap();
        if (commute.receiveTypes.size() != commute.receiveBodies.size()) __builtin_trap();
    }
    return 0;
}
