#pragma once
// A byte string from a list of byte values, for writing the messages and records a test expects.
#include <initializer_list>
#include <string>

namespace fixtures {

inline std::string ByteList(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s.push_back(static_cast<char>(b));
    return s;
}

}  // namespace fixtures
