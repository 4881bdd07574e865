// ql-datakit --seeds <folder>: starting inputs for every fuzz target, made by the same writers as the
// data folder, so that fuzzing starts from files the client really reads rather than from noise. Each
// target's inputs go to <folder>/<target>/, in the layout its harness expects (flag bytes, chunks split by
// "\xFFQL\xFF" and so on, as the harness's header comment says).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "devserver/wire_server.h"
#include "support/font_writer.h"
#include "support/jpeg_writer.h"
#include "support/layout_writer.h"
#include "support/lzss_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace datakit {
// Builds a table of fuzz targets, each paired with a function that returns named byte strings, and
// writes every string to a file of its own in a folder named after the target. Small helpers
// assemble the bytes: Byte adds the control bytes, Chunks joins parts, and Raw, Ui, Rle and Jpeg
// turn drawn art into picture entries. A target function runs only when the writing loop reaches
// it, so a failure is reported under that target's name. Scrambling keys come from TheSharedKeys()
// in the two functions that need them, and the remaining contents are fixed here or in the shared
// writers.
int WriteFuzzSeeds(const std::filesystem::path& folder);
std::vector<std::pair<std::string, std::string>> WorldMapFuzzSeeds();  // worldmaps.cpp
}

namespace {

using Seeds = std::vector<std::pair<std::string, std::string>>;  // file name, bytes
// Four bytes, since the Q ends the first hex escape. Nothing escapes this sequence inside a chunk,
// so a chunk that happened to hold it would read as two.
constexpr std::string_view Separator = "\xFFQL\xFF";

// Keeps the low 8 bits of v. The count and character form of the string constructor matters for
// Byte(0): it gives a string of length 1, where a literal holding only a zero byte would give an
// empty one.
std::string Byte(int v) { return std::string(1, static_cast<char>(v)); }

// Puts the separator between chunks and not at either end, so n chunks hold n - 1 separators, a
// single chunk comes out unchanged and an empty list gives an empty string.
std::string Chunks(const std::vector<std::string>& chunks) {
    std::string out;
    for (size_t i = 0; i < chunks.size(); ++i) out += (i ? std::string(Separator) : "") + chunks[i];
    return out;
}

std::string Raw(const fixtures::Canvas& cv) { return fixtures::RawPictureEntry(cv.width, cv.height, cv.pixels); }
std::string Ui(const fixtures::Canvas& cv) { return fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels); }

// A run-length entry of the picture with its colours as the palette (the first 256 kept).
std::string Rle(const fixtures::Canvas& cv, int32_t offsetX = 0, int32_t offsetY = 0) {
    // Colours enter the palette in the order they first appear: pixels A, B, A give the palette
    // {A, B} and the indices 0, 1, 0.
    std::vector<uint16_t> palette;
    std::map<uint16_t, uint8_t> index;
    std::vector<uint8_t> indices;
    for (uint16_t c : cv.pixels) {
        auto it = index.find(c);
        // The limit of 256 keeps each palette position within the one-byte index. The position is
        // taken from the palette's size before the colour is appended, so the two steps below must
        // stay in this order.
        if (it == index.end() && palette.size() < 256) {
            it = index.emplace(c, static_cast<uint8_t>(palette.size())).first;
            palette.push_back(c);
        }
        // A colour that found the palette full falls back to index 0, the colour of the picture's
        // first pixel.
        indices.push_back(it == index.end() ? 0 : it->second);
    }
    return fixtures::RlePictureEntry(cv.width, cv.height, offsetX, offsetY, palette, indices);
}

// Makes a gradient and converts it to the wanted channel count before encoding. Only 1, 3 and 4
// fit: any value other than 1 or 3 takes the four-byte branch, and the encoder is told the count
// as passed.
std::string Jpeg(int width, int height, int channels, fixtures::JpegOptions options, uint32_t seed = 1) {
    std::vector<uint8_t> rgb = fixtures::GradientPicture(width, height, seed);
    if (channels == 3) return fixtures::EncodeJpeg(rgb, width, height, 3, options);
    std::vector<uint8_t> other;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        // Grey is the plain mean of the three colours; the four-channel form is each colour
        // inverted plus a zero fourth channel. So (200, 100, 50) becomes 116 in grey, or 55, 155,
        // 205, 0.
        if (channels == 1) other.push_back(static_cast<uint8_t>((rgb[i] + rgb[i + 1] + rgb[i + 2]) / 3));
        else other.insert(other.end(), {uint8_t(255 - rgb[i]), uint8_t(255 - rgb[i + 1]), uint8_t(255 - rgb[i + 2]), 0});
    }
    return fixtures::EncodeJpeg(other, width, height, channels, options);
}

// Runs the scrambler a second time with the same key, so it relies on two passes cancelling out.
// The key must be the one the text was scrambled with.
std::string Plain(std::string scrambled, uint8_t key) { return fixtures::Scrambled(std::move(scrambled), key); }

// The first lines of a CR LF separated file.
std::string FirstLines(const std::string& text, int count) {
    size_t at = 0;
    // Each search starts just after the line feed found before. Stopping at npos matters, because
    // npos + 1 wraps to 0 and the search would begin again at the top of the text.
    for (int i = 0; i < count && at != std::string::npos; ++i) at = text.find('\n', at + 1);
    // The cut falls after the last line feed found, so the result ends in a whole CR LF: two lines
    // of "a\r\nb\r\nc" are "a\r\nb\r\n". A text with fewer lines comes back whole.
    return text.substr(0, at == std::string::npos ? text.size() : at + 1);
}

Seeds Archives() {
    using fixtures::ArtStyle, fixtures::DrawArt;
    // Covers an entry with no bytes, names in mixed case, names left out of order and an archive
    // with no entries at all.
    return {
        {"three_entries.mrg", fixtures::BuildMrg({{"amuse21", Raw(DrawArt(ArtStyle::Button, 12, 8, 1))},
                                                  {"Bone", "bytes"},
                                                  {"zero", ""}})},
        {"unsorted_break.mrg", fixtures::BuildMrg({{"b", "1"}, {"a", "22"}}, {.sortNames = false, .trailingBreak = true})},
        {"empty.mrg", fixtures::BuildMrg({})},
    };
}

Seeds CachePictures() {
    using fixtures::ArtStyle, fixtures::DrawArt;
    // A chunk's first byte: bit 0 picks a run-length archive, bits 1-6 where it is drawn, bit 7 keyed.
    const std::string plain = Byte(0x12) + Ui(DrawArt(ArtStyle::Panel, 40, 30, 2));
    // 0x84 has bit 7 set for keyed, bit 0 clear for not run-length, and 2 in the place bits. The
    // flag in bit 0 has to agree with the helper used: Ui goes with an even byte and Rle with an
    // odd one.
    const std::string keyed = Byte(0x84) + Ui(DrawArt(ArtStyle::Close, 16, 16, 5));
    const std::string runs = Byte(0x23) + Rle(DrawArt(ArtStyle::Button, 48, 20, 4));
    const std::string runs2 = Byte(0x41) + Rle(DrawArt(ArtStyle::Thumb, 9, 9, 7), 2, 3);
    // Each input opens with one more byte that belongs to the whole input, so the first chunk's
    // own byte is the second in the file.
    return {
        {"mixed_small_pool", Byte(0x05) + Chunks({plain, runs, keyed, runs2})},
        {"plain_big_pool", Byte(0x38) + Chunks({plain, keyed})},
        {"runs_rgb555", Byte(0x2E) + Chunks({runs, runs2, runs})},
    };
}

// Each word is scrambled by itself and the line breaks are added afterwards in plain form. The key
// goes in front as the first byte, so it must be the same one the words were scrambled with.
Seeds DirtyWords() {
    const uint8_t key = TheSharedKeys().dirtyWordKey;
    const std::vector<std::string> words{"笨蛋"_gbk, "混蛋"_gbk, "bad", "外挂"_gbk};
    std::string crlf, lf;
    for (const auto& w : words) {
        crlf += fixtures::Scrambled(w, key) + "\r\n";
        lf += fixtures::Scrambled(w, key) + "\n";
    }
    // The second input drops its last line feed, so its final word ends with the file. The third
    // uses another key and has an empty line between its two words.
    return {{"words_crlf", Byte(key) + crlf}, {"words_lf_no_end", Byte(key) + lf.substr(0, lf.size() - 1)},
            {"other_key", Byte(0x5A) + fixtures::Scrambled("abc", 0x5A) + "\r\n\r\n" + fixtures::Scrambled("x", 0x5A)}};
}

// Drawing flags, place and glyph number as both font harnesses read them, before a GBK text.
std::string Text() { return "青岚 江湖 Aa1!"_gbk + std::string("\xA1\xA1\x81\x40\xFE\xFE\x80", 7) + "侠客"_gbk; }

// Five control bytes come before the text. Read low byte first, the length bytes 0x00 0x80 make
// 0x8000, which asks for nearly the full size, while 0x00 0x10 make 0x1000, a short font.
Seeds Fonts() {
    return {
        // kind, two bytes of 16-pixel length (0x8000 and up: near the full size), 24-pixel length, place
        {"simplified_full", Byte(0x00) + Byte(0x00) + Byte(0x80) + Byte(2) + Byte(0x45) + Text()},
        {"traditional_styles", Byte(0x3B) + Byte(0x40) + Byte(0x80) + Byte(3) + Byte(0x91) + Text()},
        {"short_16", Byte(0x50) + Byte(0x00) + Byte(0x10) + Byte(0) + Byte(0x07) + Text()},
    };
}

// Only four control bytes come before the text here, against five in Fonts, so the inputs of the
// two targets can't be exchanged.
Seeds Glyphs() {
    return {
        {"plain", Byte(0x00) + Byte(0x21) + Byte(0x10) + Byte(0x00) + Text()},
        {"styled_transparent", Byte(0x3E) + Byte(0xC5) + Byte(0xFF) + Byte(0x36) + Text()},
        {"rgb555", Byte(0x4A) + Byte(0x0F) + Byte(0x01) + Byte(0x00) + "ABCxyz"},
    };
}

// The writers return scrambled files, so both are turned back to plain text with the key they were
// made with. The separator divides the two tables; the last input has none and so holds the first
// table alone.
Seeds FontOrders() {
    const uint8_t key = TheSharedKeys().fontOrderKey;
    const std::string gb = Plain(fixtures::FontOrderGbFile(key), key);
    const std::string big5 = Plain(fixtures::FontOrderBig5File(key), key);
    return {
        {"full_tables", gb + std::string(Separator) + big5},
        {"first_lines", FirstLines(gb, 40) + std::string(Separator) + FirstLines(big5, 40)},
        {"gb_only", FirstLines(gb, 10)},
    };
}

Seeds ItemPictures() {
    using fixtures::ArtStyle, fixtures::DrawArt;
    // A chunk's first byte: kind (% 3: icon, item picture, ground), item (bits 2-4), archive (bits 5-7).
    auto chunk = [](int kind, int item, int archive, const std::string& bytes) {
        // The fields share one byte without overlapping as long as kind is 0 to 2, item 1 to 8 and
        // archive 0 to 7. Item 3 of archive 1 as an item picture gives 1 + 2 * 4 + 32 = 41.
        return Byte(kind + (item - 1) * 4 + archive * 32) + bytes;
    };
    // Encoded once and used as the item picture in two of the inputs below.
    const std::string jpeg = fixtures::EncodeJpeg(fixtures::GradientPicture(120, 120, 3), 120, 120, 3,
                                                  {.quality = 85, .fullColour = false});
    return {
        {"one_item", Byte(0x00) + Chunks({chunk(0, 1, 0, Raw(DrawArt(ArtStyle::Icon, 36, 36, 1))),
                                          chunk(1, 1, 0, jpeg),
                                          chunk(2, 1, 0, Raw(DrawArt(ArtStyle::Ground, 36, 36, 1)))})},
        {"spread_atlas_rgb555", Byte(0x27) + Chunks({chunk(0, 2, 1, Raw(DrawArt(ArtStyle::Icon, 36, 36, 2))),
                                                     chunk(0, 3, 2, Raw(DrawArt(ArtStyle::Icon, 36, 36, 3))),
                                                     chunk(2, 2, 2, Raw(DrawArt(ArtStyle::Ground, 36, 36, 4))),
                                                     chunk(1, 3, 1, jpeg)})},
        {"odd_sizes", Byte(0x1A) + Chunks({chunk(0, 4, 0, Raw(DrawArt(ArtStyle::Icon, 20, 50, 5))),
                                           chunk(2, 5, 0, Raw(DrawArt(ArtStyle::Ground, 64, 8, 6)))})},
    };
}

Seeds Jpegs() {
    // Four bytes of rectangle (left, top: odd = a little outside; width and height - 1), then the JPEG.
    const std::string inside = Byte(0x04) + Byte(0x02) + Byte(31) + Byte(23);
    // Both corner bytes are odd, which puts the corner a little outside, and 63 stands for a side
    // of 64.
    const std::string outside = Byte(0x31) + Byte(0x21) + Byte(63) + Byte(63);
    // The sizes go with the rectangles: 33 x 17 fills no whole number of 8 x 8 blocks, and the
    // rectangle of 32 x 24 is larger than the 16 x 16 four-channel picture.
    return {
        {"colour_444", inside + Jpeg(40, 30, 3, {.quality = 90})},
        {"colour_420_outside", outside + Jpeg(64, 48, 3, {.quality = 75, .fullColour = false}, 2)},
        {"progressive", inside + Jpeg(33, 17, 3, {.quality = 80, .progressive = true}, 3)},
        {"grey", outside + Jpeg(24, 24, 1, {.quality = 70})},
        {"cmyk", inside + Jpeg(16, 16, 4, {.quality = 70})},
    };
}

// Window records as the layout stream holds them: a window with 0, 3 and 8 labels.
Seeds Layouts() {
    // The label count also sets the window's id, so the three records have the ids 40, 43 and 48.
    // The hint text is left empty when the hint is off.
    auto record = [](int labels, bool hint) {
        fixtures::LayoutSpec window{.id = 40 + labels, .left = 120, .top = 80, .width = 320, .height = 240,
                                    .extra = {1, 0, 2, 0}, .caption = "对话"_gbk, .showHint = hint,
                                    .hint = hint ? "提示"_gbk : ""};
        std::vector<std::pair<int32_t, fixtures::LayoutSpec>> children;
        for (int i = 0; i < labels; ++i) {
            fixtures::LayoutSpec label;
            label.left = 10 + i * 30;
            label.top = 20 + i * 18;
            label.caption = i % 2 ? "名字"_gbk : "Level 10";
            // Needs the caption set first, as the width is its length in bytes times a step that
            // cycles through 8, 10 and 12. Label 0, "Level 10", is 8 * 8 = 64 wide; label 1 has
            // two GBK characters, 4 bytes, and is 4 * 10 = 40 wide.
            label.width = static_cast<int32_t>(label.caption.size()) * (8 + 2 * (i % 3));
            label.height = 12 + 2 * (i % 3);
            // The cast loses nothing for the label counts used here: the product stays within 16
            // bits up to i = 31.
            label.backColor = static_cast<uint16_t>(0x0841 * i);
            label.extra = {static_cast<uint8_t>(i), static_cast<uint8_t>(i & 1), 0, 0};
            children.push_back({fixtures::LayoutLabel, label});
        }
        return fixtures::WindowLayoutBytes(window, children);
    };
    return {{"empty_window", record(0, false)}, {"window_with_labels", record(3, true)}, {"many_labels", record(8, false)}};
}

Seeds Lzss() {
    const std::string text = "江湖路远，青岚为伴。江湖路远，青岚为伴。"_gbk + std::string(300, ' ') + "abcabcabcabc";
    std::string binary;
    // Keeps the low byte of i * i / 8, which climbs slowly at first and then in growing steps. The
    // sequence repeats after 1024 bytes, so the 2000 bytes hold both short runs and distant
    // repeats.
    for (int i = 0; i < 2000; ++i) binary += static_cast<char>((i * i) >> 3);
    // Output room as two bytes, low byte first: 2000 is 0x07D0 and is stored as D0 07. Sizes above
    // 65535 would lose their upper bits.
    auto capacity = [](size_t n) { return Byte(static_cast<int>(n & 0xFF)) + Byte(static_cast<int>(n >> 8 & 0xFF)); };
    // The second input states only half the room its text unpacks to, so the unpacker meets the
    // end of its output before the end of its data.
    return {
        {"text_with_header", capacity(text.size()) + fixtures::PackLzss(text)},
        {"text_bare_short_capacity", capacity(text.size() / 2) + fixtures::PackLzss(text, false)},
        {"binary_bare", capacity(binary.size()) + fixtures::PackLzss(binary, false)},
    };
}

Seeds NetReads() {
    // Two bytes of message length, the message, then one byte per read (op % 11 picks the read).
    std::string msg;
    fixtures::PutInt32(msg, 123456);
    fixtures::PutUInt16(msg, 77);
    msg += "\x05" + "青岚"_gbk + "tail";
    // The length goes in front low byte first and must match the message, since the bytes after
    // that many are taken as read operations.
    auto input = [&](const std::string& m, std::vector<int> ops) {
        std::string in = Byte(static_cast<int>(m.size() & 0xFF)) + Byte(static_cast<int>(m.size() >> 8));
        in += m;
        for (int op : ops) in += Byte(op);
        return in;
    };
    // The second list reaches all eleven reads; 17 repeats read 6, and 21 and 32 repeat read 10,
    // because the operation is taken modulo 11. The last input performs reads on a message with no
    // bytes.
    return {
        {"fields_in_order", input(msg, {0, 1, 2, 3, 5, 7, 8})},
        {"every_read", input(msg, {9, 0, 1, 2, 3, 4, 5, 6, 17, 7, 8, 10, 21, 32})},
        {"empty_message", input("", {0, 2, 5, 8, 10})},
    };
}

Seeds Receives() {
    // One mode and key byte (bit 0: first-reply mode, the rest the key seed), then read events, each a
    // length byte (1 + b % 64) and that many bytes of the stream.
    auto stream = [](uint8_t first, const std::string& bytes, size_t cut) {
        // cut must lie between 1 and 64: zero would never advance, and a larger piece would not
        // fit the length byte. With cut 3 each full piece is the byte 2 followed by 3 bytes, and
        // the last piece may be shorter.
        std::string out = Byte(first);
        for (size_t at = 0; at < bytes.size(); at += cut) {
            const size_t n = std::min(cut, bytes.size() - at);
            out += Byte(static_cast<int>(n - 1)) + bytes.substr(at, n);
        }
        return out;
    };
    WireServerCodec codec;
    const uint8_t seed = 0x2A;
    // The harness takes the key seed from the bits above bit 0, so the codec gets the same shifted
    // value: 0x2A gives 21 and leaves first-reply mode off. Rekeying comes before any encoding.
    codec.Rekey(seed >> 1);
    // The explicit lengths keep zero bytes: without the 3, the second message would end at its
    // zero byte and be one byte long.
    std::string framed = codec.Encode(std::string("\x31", 1) + "hello") + codec.Encode(std::string("\x02\x00\x01", 3)) +
                         codec.EncodeLong(std::string("\x40", 1) + std::string(400, 'x'));
    WireServerCodec first;
    // 0x11 has bit 0 set for first-reply mode and leaves 8 as the key seed. The streams below must
    // start with this same byte.
    first.Rekey(0x11 >> 1);
    const std::string reply = first.EncodeFirstReply(std::string("\x01", 1) + "welcome", false, {3, 5});
    const std::string longReply = first.EncodeFirstReply(std::string("\x07", 1) + std::string(300, 'y'), true);
    return {
        {"frames_in_big_reads", stream(seed, framed, 64)},
        {"frames_in_small_reads", stream(seed, framed, 3)},
        {"first_reply", stream(0x11, reply + first.Encode(std::string("\x31", 1) + "next"), 7)},
        {"long_first_reply", stream(0x11, longReply, 50)},
    };
}

Seeds RlePictures() {
    using fixtures::ArtStyle, fixtures::DrawArt;
    // Eight indices for a 4 x 2 picture, row by row. The highest is 3, so they fit the four
    // colours given with them below, at two bytes each.
    const std::string packed = fixtures::PackRuns(4, 2, std::vector<uint8_t>{1, 1, 1, 2, 0, 3, 3, 3});
    // The offsets include negative ones, so reading them as unsigned would show. The last entry
    // hands over palette and packed runs as ready bytes, with the packed length stated separately.
    return {
        {"button", Rle(DrawArt(ArtStyle::Button, 48, 20, 4), 5, -3)},
        {"icon_offset", Rle(DrawArt(ArtStyle::Icon, 36, 36, 9), -12, 30)},
        {"tiny_raw_parts", fixtures::RlePictureEntryRaw(4, 2, 0, 0, std::string("\x00\x00\xFF\xFF\x1F\x00\xE0\x07", 8), 4,
                                                        packed, static_cast<int32_t>(packed.size()))},
    };
}

// Each name becomes a folder name, so it has to match the target that reads it. The table holds
// functions rather than finished seeds, and being static it outlives the reference returned. A new
// target needs a row here.
const std::vector<std::pair<std::string, std::function<Seeds()>>>& Targets() {
    static const std::vector<std::pair<std::string, std::function<Seeds()>>> targets{
        {"fuzz_archive", Archives},         {"fuzz_cachepic", CachePictures}, {"fuzz_dirtyword", DirtyWords},
        {"fuzz_font", Fonts},               {"fuzz_fontorder", FontOrders},   {"fuzz_glyphs", Glyphs},
        {"fuzz_itempic", ItemPictures},     {"fuzz_jpeg", Jpegs},             {"fuzz_layout", Layouts},
        {"fuzz_lzss", Lzss},                {"fuzz_netcommon_read", NetReads}, {"fuzz_receive", Receives},
        {"fuzz_rle_picture", RlePictures},
        {"fuzz_worldmap", datakit::WorldMapFuzzSeeds},
    };
    return targets;
}

}  // namespace

namespace datakit {

// Works through the targets in table order and stops at the first failure with 1. Files already
// written stay in place, and the targets after the failed one are not made.
int WriteFuzzSeeds(const std::filesystem::path& folder) {
    for (const auto& [target, make] : Targets()) {
        try {
            const std::filesystem::path dir = folder / target;
            // Existing folders are no error, so the seeds can be written again over an older set.
            // Files with other names in the folder are left alone.
            std::filesystem::create_directories(dir);
            for (const auto& [name, bytes] : make()) {
                // Binary mode keeps line feeds in the seeds from being turned into CR LF on
                // Windows, which would shift every byte after them.
                std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                // Also catches a file that could not be opened, as writing to such a stream leaves
                // it in a failed state.
                if (!out) throw InOutError("cannot write " + (dir / name).string());
            }
            std::printf("ql-datakit: seeds for %s written\n", target.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ql-datakit: seeds for %s failed: %s\n", target.c_str(), e.what());
            return 1;
        }
    }
    return 0;
}

}  // namespace datakit
