#pragma once
// Handlers every message family shares.
#include <string>
#include <string_view>

#include "base/errors.h"

// Type 255: the body's length in bytes, as a decimal number, in the shared message box.
void HandleBodyLengthEcho(const std::string& body);

// Fixed-size entries from the front of the body. A cut last entry ends the message with RangeError
// after the whole entries before it took effect.
template <class Apply> void ForEachEntry(std::string_view body, size_t size, Apply apply) {
    for (; body.size() >= size; body.remove_prefix(size)) apply(body.substr(0, size));
    if (!body.empty()) throw RangeError();
}
