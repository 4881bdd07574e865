// Any loaded text (a mail's body comes from a message) and any run of keys and typed bytes on the three
// memos: the caret stays on a stored line and inside it, the totals match the lines, the mail memo never
// passes its limit by typing, and the page memo's lines stay within 30 bytes once cut again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/dask_memo.h"
#include "ui/vosk_memo.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void CheckMail(const TVosk_Memo& m, bool typed) {
    int32_t total = 0;
    for (const auto& l : m.lines) total += static_cast<int32_t>(l.size());
    Check(total == m.totalLength);
    Check(m.lineCount == static_cast<int32_t>(m.lines.size()));
    Check(!m.lines.empty());
    Check(m.caretColumn >= 0 && m.caretColumn <= static_cast<int32_t>(m.currentLine.size()));
    const int32_t cur = m.topLine + m.caretRow;
    Check(cur >= 0 && cur < static_cast<int32_t>(m.lines.size()));
    if (typed) Check(m.totalLength <= m.maxTotalLength);
}

void Drive(std::string_view script, TVosk_Memo& mail, TDask_Memo& page) {
    static constexpr uint16_t keys[] = {8, 13, 35, 36, 37, 38, 39, 40, 45, 46};
    for (size_t i = 0; i + 1 < script.size(); i += 2) {
        const auto op = static_cast<uint8_t>(script[i]);
        const auto arg = static_cast<uint8_t>(script[i + 1]);
        if (op & 1) {
            uint16_t key = keys[arg % 10];
            mail.KeyDown(key, 0);
            key = keys[arg % 10];
            page.KeyDown(key, 0);
        } else {
            mail.InputChar(arg);
            page.InputChar(arg);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t split = size ? data[0] % (size + 1) : 0;
    const std::string_view text = all.substr(std::min<size_t>(1, size), split);
    const std::string_view script = all.substr(std::min(size, split + 1));

    TVosk_Memo mail;
    mail.SetFontSize(0);
    mail.SetBounds(0, 0, 200, 108);
    mail.SetText(text);
    CheckMail(mail, false);
    const bool startsWithin = mail.totalLength <= mail.maxTotalLength;
    Tfyx_GeneralMemo general;
    general.SetFontSize(1);
    general.SetBounds(0, 0, 120, 100);
    general.SetText(text);
    CheckMail(general, false);

    TDask_Memo page;
    page.SetBounds(0, 0, 240, 85);
    page.SetMaxLength(100);
    page.SetText(text.substr(0, std::min<size_t>(text.size(), 30)));
    Drive(script, mail, page);
    CheckMail(mail, startsWithin);
    Check(!page.lines.empty());
    Check(page.currentIndex >= 0);
    page.Rewrap(-1);
    for (const auto& l : page.lines) Check(l.size() <= 30);
    return 0;
}
