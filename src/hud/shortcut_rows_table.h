#pragma once
// Helpers the three shortcut row tables share (only their .cpp files include this).
#include <initializer_list>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "hud/shortcut_rows.h"
#include "platform/codepage.h"

namespace shortcut_rows {

using W = ScWhen;
using D = ScDo;

inline ScStep Do(ScDo act, int64_t a = 0, int64_t b = 0) { return {W::Always, a, b, act, {}}; }
inline ScStep DoText(ScDo act, const char* utf8, int64_t a = 0, int64_t b = 0) {
    return {W::Always, a, b, act, platform::Utf8ToGbk(utf8)};
}
// A refusal: when the condition holds, its notice (UTF-8 here, GBK at run time) and the use ends.
inline ScStep Refuse(ScWhen when, const char* utf8 = "", int64_t a = 0, int64_t b = 0) {
    return {when, a, b, ScDo::Refuse, platform::Utf8ToGbk(utf8)};
}
inline ScStep When(ScWhen when, ScDo act, int64_t a = 0, int64_t b = 0) { return {when, a, b, act, {}}; }
// A window of another part, by the name its opener knows it under.
inline ScStep Window(const char* name, int64_t mode = 0) { return {W::Always, mode, 0, ScDo::Window, name}; }
inline ScStep Pick(const char* file, int64_t slot, int64_t handler = PickNone) {
    return {W::Always, slot, handler, ScDo::PickTarget, file};
}

constexpr int64_t Kinds(std::initializer_list<int32_t> kinds) {
    int64_t mask = 0;
    for (int32_t k : kinds) mask |= int64_t{1} << k;
    return mask;
}

}  // namespace shortcut_rows
