#pragma once
// Texts are GBK bytes inside the client. Chinese literals are written in UTF-8 source as "网路传输中断"_gbk:
// each distinct literal is converted once, on first use, and kept.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace detail {
template <std::size_t N> struct Utf8Literal {
    char text[N]{};
    constexpr Utf8Literal(const char (&s)[N]) { std::copy_n(s, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};
}  // namespace detail

template <detail::Utf8Literal S> const std::string& operator""_gbk() {
    static const std::string converted = platform::Utf8ToGbk(S.view());
    return converted;
}

// GBK text as UTF-8, for the terminal, file names of this machine and test messages.
inline std::string GbkToUtf8(std::string_view gbk) { return platform::GbkToUtf8(gbk); }
