#pragma once
// Handlers every message family shares.
#include <string>
#include <string_view>

#include "base/fixed_entries.h"

// Type 255: the body's length in bytes, as a decimal number, in the shared message box.
void HandleBodyLengthEcho(const std::string& body);
