#include "platform/codepage.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <opencc/opencc.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

namespace platform {
namespace {

const char* IconvName(int codePage) {
    switch (codePage) {
    case 936: return "CP936";
    case 950: return "CP950";
    case 65001: return "UTF-8";
    default: throw std::invalid_argument("unsupported code page " + std::to_string(codePage));
    }
}

// Length of the character that starts at p in the source code page, so an unconvertible one is
// skipped whole rather than leaving its trail byte to be misread.
size_t CharLength(int codePage, const unsigned char* p, size_t left) {
    if (codePage == 65001) {
        size_t n = *p < 0x80 ? 1 : (*p >> 5) == 6 ? 2 : (*p >> 4) == 14 ? 3 : (*p >> 3) == 30 ? 4 : 1;
        return n <= left ? n : left;
    }
    return (*p >= 0x81 && left >= 2) ? 2 : 1;
}

}  // namespace

std::string ConvertCodePage(std::string_view text, int fromCodePage, int toCodePage) {
    if (fromCodePage == toCodePage || text.empty()) return std::string(text);
    iconv_t cd = iconv_open(IconvName(toCodePage), IconvName(fromCodePage));
    if (cd == (iconv_t)-1) throw std::runtime_error("iconv_open failed");
    std::unique_ptr<void, int (*)(iconv_t)> guard(cd, iconv_close);

    std::string out;
    out.resize(text.size() * 2 + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        if (r != (size_t)-1) break;
        if (errno == E2BIG) {
            size_t used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
            continue;
        }
        // EILSEQ or EINVAL: the character has no equivalent or is cut short; mark it and go on.
        size_t skip = CharLength(fromCodePage, reinterpret_cast<unsigned char*>(in), inLeft);
        in += skip;
        inLeft -= skip;
        if (outLeft < 1) {
            size_t used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
        }
        *outPtr++ = '?';
        --outLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(outPtr - out.data());
    return out;
}

std::string Utf8ToGbk(std::string_view utf8) { return ConvertCodePage(utf8, 65001, 936); }

namespace {

// The code set of the user's locale (LC_ALL, LC_CTYPE, LANG), read without changing the program's own.
std::string LocaleCodeSet() {
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return {};
    const char* name = nl_langinfo_l(CODESET, user);
    std::string set = name ? name : "";
    freelocale(user);
    for (char& c : set) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return set;
}

bool IsGbCodeSet(const std::string& set) {
    return set == "GBK" || set == "GB18030" || set == "GB2312" || set == "CP936" || set == "EUC-CN";
}

bool IsUtf8OrPlain(const std::string& set) {
    // A C locale still receives what a UTF-8 terminal or script typed.
    return set.empty() || set == "UTF-8" || set == "UTF8" || set == "ANSI_X3.4-1968" || set == "ASCII" ||
           set == "US-ASCII";
}

}  // namespace

std::string SystemTextToGbk(std::string_view text) {
    static const std::string set = LocaleCodeSet();
    if (IsGbCodeSet(set)) return std::string(text);
    if (IsUtf8OrPlain(set)) return Utf8ToGbk(text);
    // Another code set: through UTF-8, with '?' for what has no place.
    iconv_t cd = iconv_open("UTF-8", set.c_str());
    if (cd == (iconv_t)-1) return Utf8ToGbk(text);
    std::unique_ptr<void, int (*)(iconv_t)> guard(cd, iconv_close);
    std::string utf8(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* out = utf8.data();
    size_t outLeft = utf8.size();
    while (inLeft > 0 && iconv(cd, &in, &inLeft, &out, &outLeft) == (size_t)-1) {
        if (errno == E2BIG || outLeft < 1) break;
        ++in, --inLeft;  // one byte the code set does not know
        *out++ = '?', --outLeft;
    }
    utf8.resize(static_cast<size_t>(out - utf8.data()));
    return Utf8ToGbk(utf8);
}
std::string GbkToUtf8(std::string_view gbk) { return ConvertCodePage(gbk, 936, 65001); }

namespace {
// OpenCC loads its dictionaries once; later conversions reuse them. Big5 (code page 950) holds the
// Taiwan standard forms, so the conversion uses the Taiwan variants: the plain set writes some
// characters in forms Big5 lacks (为 as 爲), which then pass unconverted and draw as another glyph.
const opencc::SimpleConverter& Converter(bool toTraditional) {
    static const opencc::SimpleConverter s2t("s2tw.json");
    static const opencc::SimpleConverter t2s("tw2s.json");
    return toTraditional ? s2t : t2s;
}
}  // namespace

std::string SimplifiedToTraditional(std::string_view utf8) {
    if (utf8.empty()) return {};
    return Converter(true).Convert(utf8.data(), utf8.size());
}

std::string TraditionalToSimplified(std::string_view utf8) {
    if (utf8.empty()) return {};
    return Converter(false).Convert(utf8.data(), utf8.size());
}

}  // namespace platform
