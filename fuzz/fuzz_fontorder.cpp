// The font-order files of any content, loaded from a data folder of their own, then both table
// conversions run over the input. A character conversion replaces two bytes by two, so neither direction
// changes a text's length. Input: the GB order file, "\xFFQL\xFF", the Big5 order file; the lines are
// scrambled here, so the input holds them as they read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/fontorder.h"
#include "base/settings.h"
#include "support/font_writer.h"
#include "text/gbbig5.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

std::string Scramble(std::string_view plain) {
    std::string out(plain);
    for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ TheSharedKeys().fontOrderKey);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fixtures::TempDataRoot root;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("\xFFQL\xFF");
    const std::string_view gb = input.substr(0, split);
    const std::string_view big5 = split == std::string_view::npos ? std::string_view() : input.substr(split + 4);

    ClearOrderTables();
    root.Write("dat\\FontAr.dat", Scramble(gb));
    root.Write("dat\\FontAr_BIG5.dat", Scramble(big5));
    LoadFontOrderTables();

    for (const std::string_view text : {gb, big5}) {
        Check(GbToBig5(text).size() == text.size());
        Check(Big5ToGb(text).size() == text.size());
        Check(GbToBig5(text, false) == text);
    }
    for (int p : {-1, 0, GBOrderSize - 1, GBOrderSize, BIG5OrderSize - 1, BIG5OrderSize}) {
        GBOrderAt(p);
        BIG5OrderAt(p);
    }
    return 0;
}
