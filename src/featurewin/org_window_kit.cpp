/*
 * Serves the organisation windows with small stateless helpers; pictures, notices and focus are
 * handed on to the painter, the notice module and the window manager.
 */
#include "featurewin/org_window_kit.h"

#include "base/notices.h"
#include "media/zor_tpu_chin.h"
#include "ui/uipaint.h"

namespace orgwin {

const char* PicName(const char* traditional, const char* simplified) {
    return IsSimplifiedChinese(false) ? simplified : traditional;
}

int32_t Pic(const char* traditional, const char* simplified) { return Painter().FindPic(PicName(traditional, simplified)); }

int32_t Pic(const char* name) { return Painter().FindPic(name); }

std::string Trim(std::string_view text) {
    // Zero bytes count as blanks beside spaces. A text of nothing else ends with a == b and gives
    // an empty string.
    size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\0')) ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\0')) --b;
    return std::string(text.substr(a, b - a));
}

void Notice(const std::string& text) { notices::Notice(text, 0); }

void ShowModal(Tzor_GrBasic* w) {
    w->visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(w);
        m->SetModal(true, w);
    }
}

int32_t Digits(int64_t value) {
    // Negating in unsigned arithmetic also covers the lowest int64_t, where -value would overflow.
    // For -120, v is 120 and the result 3.
    uint64_t v = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    int32_t n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

}  // namespace orgwin
