#include "text/display.h"

#include <fmt/format.h>

#include <cmath>

#include "base/stopwatch.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/sysinfo.h"
#include "text/gbbig5.h"

namespace {
uint8_t SimplifiedFromLocale() {
    platform::SystemLocale l = platform::GetSystemLocale();
    // A locale that names no language says nothing about the player: the client's own script stays.
    if (l.primaryLanguage == 0) return 1;
    return l.primaryLanguage == platform::LangChinese && l.subLanguage == platform::SubLangChineseSimplified ? 1 : 0;
}
}  // namespace

uint8_t IsSimplifiedSystem = SimplifiedFromLocale();


std::string ToDisplayText(std::string_view gbk) {
    if (IsSimplifiedSystem) return std::string(gbk);
    return TGBBIG5Convert::GbkToBig5(gbk);
}

std::string DateTimeToDisplayText(double dateTime) {
    // A value from a message may be anything; what no calendar holds shows as nothing.
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3.0e6) return {};
    const int64_t ms = std::llround(dateTime * 86'400'000.0) - DateTimeEpochOffsetMs;
    const platform::LocalDateTime t = platform::LocalFromEpochMs(ms);
    std::string out = fmt::format("{}-{}-{}", t.year, t.month, t.day);
    if (t.hour || t.minute || t.second) out += fmt::format(" {}:{:02}:{:02}", t.hour, t.minute, t.second);
    // The system's text is Big5 on a traditional system; the client keeps GBK.
    return IsSimplifiedSystem ? out : TGBBIG5Convert::Big5ToGbk(out);
}

void ShowMessageText(std::string_view gbk) {
    platform::ShowMessageBox(ToDisplayText(gbk), "", platform::MessageButtons::Ok, IsSimplifiedSystem ? 936 : 950);
}
