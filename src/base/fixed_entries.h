#pragma once
#include <string_view>

#include "base/errors.h"

// Reading fields: every handler reads through the checked cursor, and a field cut by the end of the
// body ends the message with RangeError, the same for 16-bit and 32-bit fields. A word whose high byte
// is missing is thus not read as its low byte alone: one rule for every cut field keeps a damaged
// message from acting on a guessed value, and a server that sends whole fields never sees the difference.
// (The lenient TNetCommon_Read readers, which give 0 past the end, stay lenient where a handler uses them.)

// Fixed-size entries from the front of the body. A cut last entry ends the message with RangeError
// after the whole entries before it took effect.
template <class Apply> void ForEachEntry(std::string_view body, size_t size, Apply apply) {
    for (; body.size() >= size; body.remove_prefix(size)) apply(body.substr(0, size));
    if (!body.empty()) throw RangeError();
}
