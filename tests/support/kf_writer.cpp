/*
 * Builds the martial-arts test data as byte strings and writes it under a data root. Small Put
 * helpers append fields to a string, the record functions string those fields together in file
 * order with zero filler between them, and KfTableFile puts a count in front of the joined
 * records. Effects take a second path: KfSimpleScript makes a script whose sprites cut frames out
 * of a picture column, KfEffectEntry turns it into bytes, and KfGlowPicture draws the column.
 * WriteKfDataNow joins both paths, so frame sizes, picture names and art numbers have to agree
 * across these functions.
 */
#include "support/kf_writer.h"
#include "support/falling_art.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/codepage.h"
#include "support/fixture_cache.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {
namespace {

void KfwPut8(std::string& s, uint8_t v) { s.push_back(static_cast<char>(v)); }
// Writes the low 16 bits, low byte first. Taking int32_t lets signed and unsigned fields share it:
// -1000 comes out as 18 FC, and 65535 as FF FF. Higher bits are dropped without a check.
void KfwPut16(std::string& s, int32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void KfwPutFloat(std::string& s, float f) {
    uint32_t bits;
    // Copies the bit pattern; a cast from float to integer would convert the value and lose the
    // fraction.
    std::memcpy(&bits, &f, sizeof bits);
    PutInt32(s, static_cast<int32_t>(bits));
}
// A length byte and the text in a field of `width` bytes (the text cut to width - 1).
void KfwPutShort(std::string& s, std::string_view text, size_t width) {
    // The length byte counts towards the width, so width 31 holds at most 30 text bytes and width
    // must be at least 1. The cut is made by bytes and can split a two-byte GBK character. A
    // 4-byte name in width 15 becomes the length 4, the text and 10 zeros.
    const size_t n = std::min(text.size(), width - 1);
    KfwPut8(s, static_cast<uint8_t>(n));
    s.append(text.substr(0, n));
    s.append(width - 1 - n, '\0');
}

std::string KfwGbk(const char* utf8) { return platform::Utf8ToGbk(utf8); }

}  // namespace

// The count is written as given and never compared with the records, which lets a test build a
// table that claims more or fewer than it holds.
std::string KfTableFile(uint16_t count, const std::vector<std::string>& records) {
    std::string out;
    KfwPut16(out, count);
    for (const std::string& r : records) out += r;
    return out;
}

std::string KfTableFile(const std::vector<std::string>& records) {
    // The count field has 16 bits, so 65536 records would be announced as 0 although all of them
    // are appended.
    return KfTableFile(static_cast<uint16_t>(records.size()), records);
}

std::string KfNameRecord(int32_t number, std::string_view name) {
    std::string out;
    PutInt32(out, number);
    KfwPutShort(out, name, 31);
    return out;
}

// Gives a fixed 77 bytes. The zero runs hold the later fields at their offsets: the three floats
// start at 28, CommandValue at 64, SpecialClass at 72 and UltimateFlag is the last byte at 76.
// Changing one run moves everything behind it.
std::string KfAttrRecord(const KfAttrSpec& r) {
    std::string out;
    PutInt32(out, r.Number);
    KfwPut8(out, r.ArtClass);
    out.append(2, '\0');
    for (uint8_t c : r.Categories) KfwPut8(out, c);
    out.append(18, '\0');
    KfwPutFloat(out, r.StrengthFactor);
    KfwPutFloat(out, r.StrengthExponent);
    KfwPutFloat(out, r.StrengthOffset);
    out.append(24, '\0');
    KfwPut16(out, r.CommandValue);
    out.append(6, '\0');
    KfwPut8(out, r.SpecialClass);
    KfwPut8(out, r.ArtKind);
    out.append(2, '\0');
    KfwPut8(out, r.UltimateFlag);
    return out;
}

// Gives a fixed 86 bytes. Fields are packed without alignment: Number sits at offset 1 behind a
// zero byte, and the two zeros after AttrCodes put AttrValues at offset 46. Codes and their levels
// or values are parallel arrays, so entry i of one belongs to entry i of the other.
std::string KfLearnRecord(const KfLearnSpec& r) {
    std::string out(1, '\0');
    KfwPut16(out, r.Number);
    out.push_back('\0');
    KfwPut16(out, r.Sect);
    KfwPut8(out, r.SexRule);
    KfwPut16(out, r.MinGoodEvil);
    KfwPut16(out, r.MaxGoodEvil);
    KfwPut8(out, r.ForbiddenSkill);
    for (uint8_t v : r.SkillCodes) KfwPut8(out, v);
    for (uint8_t v : r.SkillLevels) KfwPut8(out, v);
    for (uint8_t v : r.BasicCodes) KfwPut8(out, v);
    for (uint16_t v : r.BasicLevels) KfwPut16(out, v);
    for (uint16_t v : r.PrereqArts) KfwPut16(out, v);
    for (uint16_t v : r.PrereqLevels) KfwPut16(out, v);
    for (uint8_t v : r.AttrCodes) KfwPut8(out, v);
    out.append(2, '\0');
    for (int32_t v : r.AttrValues) PutInt32(out, v);
    PutInt32(out, r.ItemLow);
    PutInt32(out, r.ItemHigh);
    return out;
}

// The sizes add up to the 24-byte layout: 2 + 1 + 1 + 4 + 1 and a 15-byte name field.
std::string KfSelfCreatedRecord(const KfSelfCreatedSpec& r) {
    std::string out;
    KfwPut16(out, r.Number);
    KfwPut8(out, r.BaseIndex);
    KfwPut8(out, r.Kept);
    for (uint8_t v : r.Layers) KfwPut8(out, v);
    KfwPut8(out, r.Sound);
    KfwPutShort(out, r.Name, 15);
    return out;
}

// An entry is a 6-byte head, the pages, then a 130-byte tail with the speed, the sounds and their
// pages. A page is two counts, its extras at 77 bytes each, then its sprites at 75 bytes each, so
// its length follows from the counts alone.
std::string KfEffectEntry(const KfScriptSpec& script, std::array<uint8_t, 3> header, int32_t lastPage) {
    std::string out;
    for (uint8_t b : header) KfwPut8(out, b);
    KfwPut8(out, script.LoopPage);
    KfwPut8(out, script.EffectType);
    // Without an override the index comes from Pages: six pages write 5. An empty script writes 0,
    // the same byte as a script of one page. An override changes this byte only; the pages that
    // follow are still those of the script.
    const int32_t last = lastPage >= 0 ? lastPage : static_cast<int32_t>(script.Pages.size()) - 1;
    KfwPut8(out, static_cast<uint8_t>(last < 0 ? 0 : last));
    for (const KfPageSpec& p : script.Pages) {
        // Both counts come before either list, sprites first, while the records follow in the
        // opposite order, extras first. Each count is one byte, so a page can describe at most 255
        // of either kind.
        KfwPut8(out, static_cast<uint8_t>(p.Sprites.size()));
        KfwPut8(out, static_cast<uint8_t>(p.Extras.size()));
        // Forces an extra to exactly 77 bytes, cutting longer ones and filling shorter ones with
        // zeros; any other length would shift the sprites behind it.
        for (const std::string& e : p.Extras) out += e.substr(0, 77) + std::string(77 - std::min<size_t>(77, e.size()), '\0');
        for (const KfSpriteSpec& s : p.Sprites) {
            KfwPut16(out, s.XOffset);
            KfwPut16(out, s.YOffset);
            KfwPut8(out, s.NeedsPicture);
            KfwPutShort(out, s.Name, 51);
            KfwPut16(out, s.PictureSlot);
            KfwPut8(out, s.Reserved);
            PutInt32(out, s.Left);
            PutInt32(out, s.Top);
            PutInt32(out, s.Right);
            PutInt32(out, s.Bottom);
        }
    }
    KfwPut16(out, script.Speed);
    KfwPutShort(out, script.Sound1, 61);
    KfwPutShort(out, script.Sound2, 61);
    KfwPut16(out, script.Sound1Page);
    KfwPut16(out, script.Sound2Page);
    out.append(2, '\0');
    return out;
}

KfScriptSpec KfSimpleScript(uint8_t type, uint8_t loopPage, int32_t pages, const std::string& picture, int32_t size,
                         int32_t framesInPicture) {
    KfScriptSpec s;
    s.EffectType = type;
    s.LoopPage = loopPage;
    s.Speed = 20;
    for (int32_t p = 0; p < pages; ++p) {
        // Pages beyond the end of the column start again at its top: with 8 frames of 64 pixels,
        // page 5 takes rows 320 to 384 and page 8 takes rows 0 to 64 again. A count of zero or
        // less keeps every page on the first frame and avoids a modulo by zero.
        const int32_t f = framesInPicture > 0 ? p % framesInPicture : 0;
        KfSpriteSpec sp;
        sp.NeedsPicture = 1;
        sp.Name = picture;
        sp.Left = 0, sp.Top = f * size, sp.Right = size, sp.Bottom = f * size + size;
        KfPageSpec page;
        page.Sprites.push_back(sp);
        s.Pages.push_back(std::move(page));
    }
    // Keeps the index at 0 for a script without pages instead of letting -1 wrap to 255.
    s.LastPage = static_cast<uint8_t>(pages > 0 ? pages - 1 : 0);
    return s;
}

std::string KfGlowPicture(int32_t size, int32_t frames, uint32_t tone) {
    // 16 steps from black to the tone, brightest in the middle.
    std::vector<uint16_t> palette(16);
    const int32_t r = (tone >> 16) & 0xFF, g = (tone >> 8) & 0xFF, b = tone & 0xFF;
    for (int32_t i = 0; i < 16; ++i) {
        // Dividing by 15 makes the last step reach the full tone. The next line packs it as 5-6-5
        // bits: tone 0xFF8020 gives 0xFC04 at step 15.
        const int32_t rr = r * i / 15, gg = g * i / 15, bb = b * i / 15;
        palette[static_cast<size_t>(i)] = static_cast<uint16_t>(((rr >> 3) << 11) | ((gg >> 2) << 5) | (bb >> 3));
    }
    std::vector<uint8_t> indices(static_cast<size_t>(size) * static_cast<size_t>(size * frames), 0);
    // The centre lies between pixels when size is even, 31.5 for 64, which keeps the disc
    // symmetrical.
    const double c = (size - 1) / 2.0;
    for (int32_t f = 0; f < frames; ++f) {
        // The radius ends at 0.48 of the size, so the disc stays inside its square: with 8 frames
        // of 64 pixels it grows from about 15 to 30.7. Meanwhile fade falls from 1.0 to 0.5625.
        const double radius = size * (0.2 + 0.28 * (f + 1) / frames);
        const double fade = 1.0 - 0.5 * f / std::max(frames, 1);
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x) {
                const double d = std::hypot(x - c, y - c);
                if (d >= radius) continue;
                // A ring brighter at its rim, so frames differ in shape as well as size.
                const double rim = 0.55 + 0.45 * std::abs(std::sin(d / radius * 3.14159 * 1.5 + f));
                // Inside the disc the factors stay above 0.5, at least 0.55 and above 0.4, so the
                // value is never below 1. Index 0 is therefore left to the background, and
                // lowering a factor could punch holes in the disc.
                const int32_t v = static_cast<int32_t>(15.0 * fade * rim * (1.0 - d / radius * 0.6));
                indices[static_cast<size_t>((f * size + y) * size + x)] = static_cast<uint8_t>(std::clamp(v, 0, 15));
            }
    }
    return RlePictureEntry(size, size * frames, 0, 0, palette, indices);
}

std::vector<KfNameSpec> KfStandardNames() {
    // The order matters as well as the content: KfStandardAttrs derives its values from the
    // position in this list. Append new arts at the end, since inserting one changes the
    // attributes of all arts after it.
    static const std::pair<int32_t, const char*> Names[] = {
        {1001, "罗汉拳"},   {1002, "金刚掌"},   {1022, "狂风快剑"}, {1027, "太极剑法"}, {1050, "青峰剑"},
        {1101, "伏虎棍"},   {1206, "追风刀"},   {1335, "凌波微步"}, {1511, "打狗棒法"}, {1915, "一阳指"},
        {2130, "飞燕鞭"},   {2308, "玄铁剑法"}, {2618, "玉女剑法"}, {2709, "落英神剑"}, {3314, "七伤拳"},
        {3703, "弹指惊雷"}, {3942, "弹指神通"}, {4071, "混元功"},   {5507, "胡家刀法"}, {5527, "太极拳"},
        {5528, "白蟒鞭法"}, {8001, "基本刀法"}, {8006, "基本内功"}, {1901, "回风拂柳"}, {2401, "铁掌"},
        {3800, "蛤蟆功"},   {1107, "少林长拳"}, {2212, "灵蛇杖法"}, {3101, "金蛇剑"},   {3842, "血刀经"}};
    std::vector<KfNameSpec> out;
    for (auto [n, name] : Names) out.push_back({n, KfwGbk(name)});
    return out;
}

std::vector<KfAttrSpec> KfStandardAttrs() {
    std::vector<KfAttrSpec> out;
    int32_t i = 0;
    // Values follow the position i, so neighbouring arts differ in a predictable way. Art 1335
    // stands at i = 7 and gets ArtClass 2, category 8, a factor of 0.85, and offset and command
    // value 7. Three arts are then picked by number for the special class, the art kind and the
    // ultimate flag.
    for (const KfNameSpec& n : KfStandardNames()) {
        KfAttrSpec r;
        r.Number = n.Number;
        r.ArtClass = static_cast<uint8_t>(1 + i % 3);
        r.Categories = {static_cast<uint8_t>(1 + i % 15), 0, 0};
        r.StrengthFactor = 0.5f + 0.05f * static_cast<float>(i);
        r.StrengthExponent = 0.8f;
        r.StrengthOffset = static_cast<float>(i);
        r.CommandValue = static_cast<int16_t>(i);
        r.SpecialClass = n.Number == 1335 ? 1 : 0;
        r.ArtKind = n.Number == 3800 ? 2 : 0;
        r.UltimateFlag = n.Number == 5527 ? 1 : 0;
        out.push_back(r);
        ++i;
    }
    return out;
}

std::vector<KfLearnSpec> KfStandardLearn() {
    std::vector<KfLearnSpec> out;
    KfLearnSpec taiji;  // a prerequisite art, a basic art and arm strength
    taiji.Number = 1027;
    taiji.SexRule = 4;
    taiji.PrereqArts = {1001, 0, 0};
    taiji.PrereqLevels = {30, 0, 0};
    taiji.BasicCodes = {3, 0};
    taiji.BasicLevels = {20, 0};
    taiji.AttrCodes = {30, 0, 0, 0, 0, 0, 0, 0};
    taiji.AttrValues = {25, 0, 0, 0, 0, 0, 0, 0};
    // Both limits default to 0 in the spec, so leaving them out would write a range of 0 to 0.
    taiji.MinGoodEvil = -1000, taiji.MaxGoodEvil = 1000;
    out.push_back(taiji);
    KfLearnSpec jade;  // women only, a sect
    jade.Number = 2618;
    jade.SexRule = 1;
    jade.Sect = 7;
    jade.MinGoodEvil = -1000, jade.MaxGoodEvil = 1000;
    out.push_back(jade);
    KfLearnSpec blood;  // castrated characters may not learn it; needs an item
    blood.Number = 3842;
    blood.SexRule = 2;
    blood.MinGoodEvil = -1000, blood.MaxGoodEvil = 1000;
    blood.ItemLow = 101, blood.ItemHigh = 105;
    out.push_back(blood);
    return out;
}

namespace {

void WriteKfDataNow(const std::filesystem::path& dataRoot) {
    std::vector<std::string> names, attrs, learn;
    for (const auto& n : KfStandardNames()) names.push_back(KfNameRecord(n.Number, n.Name));
    for (const auto& a : KfStandardAttrs()) attrs.push_back(KfAttrRecord(a));
    for (const auto& l : KfStandardLearn()) learn.push_back(KfLearnRecord(l));
    const std::filesystem::path dat = dataRoot / "dat";
    // An ofstream does not create missing folders, so this has to come before the table files are
    // written.
    std::filesystem::create_directories(dat);
    auto write = [](const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    write(dat / "KFName.dat", KfTableFile(names));
    write(dat / "KFAtr.dat", KfTableFile(attrs));
    write(dat / "KFLearn.dat", KfTableFile(learn));

    // Effect scripts: one archive each, the same entry in KKF3 and KKF7 (the higher archive wins).
    auto script = [](uint8_t type, uint8_t loop, int32_t pages, const char* pic, int32_t size, int32_t frames,
                     const char* sound = "") {
        KfScriptSpec s = KfSimpleScript(type, loop, pages, pic, size, frames);
        s.Sound1 = sound;
        // Set even when the sound name is empty; the second sound keeps its defaults, no name and
        // page -1.
        s.Sound1Page = 1;
        return KfEffectEntry(s);
    };
    // Picture names, the size 64 and the 8 frames must match the pictures written further down, or
    // the sprite rectangles would miss their frames. Entry "110705" stands in two archives with
    // different types and pictures, 0 with "101" and 1 with "102", so the result shows which
    // archive was used.
    const std::vector<std::pair<const char*, std::vector<MrgEntry>>> scripts = {
        {"KKF.dat", {{"000000", script(0, 1, 6, "101", 64, 8)}, {"102701", script(1, 1, 6, "101", 64, 8, "100602A")}}},
        {"KKF2.dat", {{"102703", script(3, 1, 6, "102", 64, 8)}}},
        {"KKF3.dat", {{"110705", script(0, 1, 5, "101", 64, 8)}}},
        {"KKF4.dat", {{"191501", script(10, 1, 6, "103", 64, 8)}}},
        {"KKF5.dat", {{"552701", script(5, 1, 6, "103", 64, 8)}}},
        {"KKF6.dat", {{"360800", script(9, 1, 6, "102", 64, 8)}}},
        {"KKF7.dat", {{"110705", script(1, 1, 5, "102", 64, 8)}}},
        {"KKF8.dat", {{"801001", script(0, 1, 6, "101", 64, 8)}, {"801401", script(0, 1, 6, "103", 64, 8)}}},
        {"KKF9.dat", {{"600101", script(6, 1, 6, "103", 64, 8)}}},
        {"KKF10.dat", {{"900004", script(0, 1, 6, "160", 64, 8)}}},
    };
    for (const auto& [file, entries] : scripts) WriteMrg(dat / file, entries);

    const std::filesystem::path pic = dataRoot / "pic";
    // The battle auras are columns of square frames: "076" the special equipment's back glow (150-pixel
    // frames 0..10), "217" its front glow and aura B's first layer (200, 0..28), "238" aura A (350,
    // 0..30), "218" aura B's second layer (200, 0..21).
    // Made once per program: the fixtures write the kit for every test.
    static const std::string aura076 = KfGlowPicture(150, 11, 0x60C0FF), aura217 = KfGlowPicture(200, 29, 0xFFC040),
                             aura218 = KfGlowPicture(200, 22, 0xC060FF), aura238 = KfGlowPicture(350, 31, 0xFF6030);
    // --- the three-picture effect's third strip: "117" (240-pixel frames 0..23) ---
    static const std::string triple117 = KfGlowPicture(240, 24, 0xFF78C8);
    WriteMrg(pic / "KongFu.mrg", {{"101", KfGlowPicture(64, 8, 0xFF8020)}, {"076", aura076}, {"117", triple117}});
    WriteMrg(pic / "KongFu2.mrg", {{"048", KfGlowPicture(150, 17, 0xFFD040)}, {"102", KfGlowPicture(64, 8, 0x40A0FF)}});
    WriteMrg(pic / "KongFu3.mrg", {{"160", KfGlowPicture(64, 8, 0xFFFFFF)},
                                   {"217", aura217},
                                   {"218", aura218},
                                   {"238", aura238}});
    // An archive without entries, so the numbered files run on from KongFu3 to KongFu5 without a
    // gap.
    WriteMrg(pic / "KongFu4.mrg", {});
    WriteMrg(pic / "KongFu5.mrg", {{"103", KfGlowPicture(64, 8, 0x60FF60)}});
    WriteMrg(pic / "KongFu6.mrg", {{"383", KfGlowPicture(180, 17, 0xFF60C0)}});
    WriteMrg(pic / "KongFu7.mrg", {{"399", KfGlowPicture(80, 8, 0xA0FFFF)}});
    // Self-created layers: columns of 350-pixel frames (348 for layer 16).
    WriteMrg(pic / "KongFu8.mrg", {{"1001", KfGlowPicture(350, 6, 0xFF4040)},
                                   {"1005", KfGlowPicture(350, 6, 0x4080FF)},
                                   {"1016", KfGlowPicture(348, 6, 0xFFE040)},
                                   {"1090", KfGlowPicture(350, 12, 0x40FF80)}});
    WriteMrg(pic / "KongFu9.mrg", CatchManKongFuEntries());  // the third catch game's figures
}

}  // namespace

void WriteKfData(const std::filesystem::path& dataRoot) { WriteCached(dataRoot, "martial-art data", WriteKfDataNow); }

}  // namespace fixtures
