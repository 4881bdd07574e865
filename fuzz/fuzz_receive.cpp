// The receive path, frames in and queue out, over arbitrary bytes of any length. The first byte picks
// the mode and the keys; then each chunk is one read event: a size byte below F0h gives a read of
// 1 to 64 bytes, F0h and above takes the next two bytes as the read's size (up to 65,536 bytes), so
// that reads larger than a frame, first replies gathered across many frames and more than 10,000
// unusable bytes are all reachable. A seed above 10,000 bytes in the corpus lifts libFuzzer's default
// input size to match.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    WireFakeLink link;
    Tzor_Commute commute(link.Factory());
    Tzor_CommuteTestView state(commute);
    state.firstReplyMode = (data[0] & 1) != 0;
    commute.Rekey(data[0] >> 1);
    commute.Connect("127.0.0.1", 1);
    link.first->CompleteConnect();
    size_t at = 1;
    while (at < size) {
        const uint8_t head = data[at++];
        size_t chunk = 1 + head % 64;
        if (head >= 0xF0 && size - at >= 2) {
            chunk = 1 + (data[at] | data[at + 1] << 8);
            at += 2;
        }
        if (chunk > size - at) chunk = size - at;
        // Through the socket's read event, as the network delivers it: its guard keeps every receive
        // error to itself, and only the client's own error kinds may come out of the path.
        link.first->Deliver(std::string(reinterpret_cast<const char*>(data + at), chunk));
        at += chunk;
        Check(state.receiveTypes.size() == state.receiveBodies.size());
        Check(commute.QueuedMessages() <= Tzor_Commute::ReceiveQueueMessageCap);
        Check(state.QueuedBytes() <= Tzor_Commute::ReceiveQueueByteCap);
        // After a read the raw buffer holds less than one whole frame.
        Check(state.rawBuffer.size() < 2 + 65535);
        // Between reads the stream buffer holds only a message that waits for its end (at most 65,535
        // bytes), what first-reply mode keeps behind one (at most 10,000 bytes) or a first reply gathered
        // up to its length.
        Check(state.streamBuffer.size() <= 65535);
        uint32_t type;
        std::string body;
        // Drain now and then, as the frame does, so that the queue's cap is reached only by long runs.
        if (head & 0x80) {
            while (commute.PopMessage(type, body)) Check(type <= 255);
        }
        if (!link.first->Connected()) break;  // the link was dropped for a flood
    }
    return 0;
}
