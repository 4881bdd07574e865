// Any message read field by field in any order: the reader never reads outside its string, never
// raises, and every text it returns is a piece of the message. Its
// overrun flag goes up exactly when a fixed-width field does not fit, stays up until the next
// SetBuffer, and the program-wide count moves by one each time a flag goes up.
// The stateless helpers get the same bytes. Input: two bytes of message length, the message, then one
// byte per operation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/netcommon.h"
#include "base/errors.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

bool IsPiece(const std::string& part, const std::string& whole) { return part.empty() || whole.find(part) != std::string::npos; }

void Stateless(const std::string& msg, uint8_t op) {
    Check(BytesToValue(msg.substr(0, op % 6)) <= 0xFFFFFFFFu);
    (void)ReadDouble(msg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t length = (data[0] | data[1] << 8) % (size - 1);
    const std::string msg(reinterpret_cast<const char*>(data + 2), length);
    const uint8_t* ops = data + 2 + length;
    const size_t opCount = size - 2 - length;

    TNetCommon_Read r;
    r.SetBuffer(msg, opCount ? ops[0] % 4 : 1);
    for (size_t i = 0; i < opCount; ++i) {
        const uint8_t op = ops[i];
        const int32_t before = r.Cursor();
        const bool overrunBefore = r.Overrun();
        const uint64_t countBefore = TNetCommon_Read::OverrunCount();
        // Whether a field of this width at the cursor lies inside the message.
        auto fits = [&](int64_t width) { return int64_t{before} - 1 + width <= static_cast<int64_t>(msg.size()); };
        const int64_t widths[] = {1, 2, 4};
        switch (op % 7) {
        case 0: r.ReadByte(); break;
        case 1: r.ReadWord(); break;
        case 2: r.ReadInt(); break;
        case 3: Check(IsPiece(r.ReadString(), msg)); break;
        case 4: Check(r.AtEnd() == (static_cast<int64_t>(msg.size()) < r.Cursor())); break;
        case 5: r.SetBuffer(msg, static_cast<int8_t>(op) / 7); break;
        default: Stateless(msg, op); break;
        }
        Check(r.Cursor() >= 1);
        // A read moves forward or not at all (a new SetBuffer aside).
        Check(op % 7 == 5 || r.Cursor() >= before);
        if (op % 7 == 5) {
            Check(!r.Overrun());
        } else {
            Check(!overrunBefore || r.Overrun());
            if (op % 7 <= 2) Check(r.Overrun() == (overrunBefore || !fits(widths[op % 7])));
        }
        Check(TNetCommon_Read::OverrunCount() == countBefore + (r.Overrun() && !overrunBefore ? 1 : 0));
    }
    return 0;
}
