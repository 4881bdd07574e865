/*
 * Decodes 55-byte recipe records into a vector and answers lookups by record number or by product
 * item. Both ways of loading end in LoadFromImage, which rebuilds the records, the product index
 * and the count together, so a reload replaces the whole table. Numbers start at 1, leaving 0 free
 * to mean no recipe. The recipeskill functions keep no state and work from a skill number alone.
 */
#include "features/stalls/vosk_compos.h"
#include <algorithm>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/codepage.h"

namespace {
// Little-endian fields of a record already checked to be whole.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Each byte is widened to unsigned first, because shifting a high byte into the sign bit of an int
// could overflow.
int32_t I32(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
}  // namespace

RecipeRecord RecipeRecord::Read(std::string_view b) {
    if (b.size() < Size) throw RangeError();
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    RecipeRecord r;
    r.product = U16(p);
    // A slot takes 6 bytes, item then quantity: slot 4 has its item at 26 and its quantity at 28.
    for (size_t i = 0; i < MaterialSlots; ++i) r.materials[i] = {U16(p + 2 + 6 * i), I32(p + 4 + 6 * i)};
    r.level = p[32];
    r.skills[0] = {I32(p + 34), U16(p + 38)};
    r.skills[1] = {I32(p + 40), U16(p + 44)};
    r.station = I32(p + 46);
    r.rank = U16(p + 50);
    r.talismanFlag = p[52];
    r.carried = {p[53], p[54]};
    return r;
}

size_t RecipeRecord::MaterialCount() const {
    size_t n = 0;
    while (n < MaterialSlots && materials[n].quantity != 0) ++n;
    return n;
}

size_t RecipeRecord::SkillCount() const {
    size_t n = 0;
    while (n < SkillSlots && skills[n].level != 0) ++n;
    return n;
}

TVosk_ComPos::TVosk_ComPos() { LoadFromFile(); }

TVosk_ComPos::TVosk_ComPos(std::string_view image) { LoadFromImage(image); }

TVosk_ComPos::~TVosk_ComPos() { forget<TVosk_ComPos>(this); }

void TVosk_ComPos::LoadFromFile() {
    std::string image;
    const auto path = ResolveDataPath("dat\\cmpnent.dat");
    if (!path || !platform::ReadWholeFile(*path, image)) {
        LoadFromImage({});
        platform::ShowMessageBox(DataRoot() + "dat\\cmpnent.dat not found!", "", platform::MessageButtons::Ok);
        return;
    }
    LoadFromImage(image);
}

void TVosk_ComPos::LoadFromImage(std::string_view image) {
    // The division drops a partial record at the end: 120 bytes give 2 records and 10 ignored
    // bytes.
    size_t n = image.size() / RecipeRecord::Size;
    if (n > static_cast<size_t>(Capacity)) {
        LogError("dat\\cmpnent.dat holds " + std::to_string(n) + " recipes; the first " + std::to_string(Capacity) +
                 " are kept");
        n = Capacity;
    }
    records.clear();
    records.reserve(n);
    // Without this, a product absent from a new image would keep its number from the previous
    // load.
    std::fill(index.begin(), index.end(), 0);
    for (size_t i = 0; i < n; ++i) {
        records.push_back(RecipeRecord::Read(image.substr(i * RecipeRecord::Size, RecipeRecord::Size)));
        if (const uint16_t p = records.back().product) index[p] = static_cast<uint16_t>(i + 1);
    }
    count = static_cast<int32_t>(n);
}

// The pointer leads into the vector, so the next load invalidates it.
const RecipeRecord* TVosk_ComPos::Record(int32_t n) const {
    return n >= 1 && n <= count ? &records[static_cast<size_t>(n - 1)] : nullptr;
}

namespace recipeskill {

namespace {
const char* const LifeSkills[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿", "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};
}

int32_t AttributeCode(int32_t s) { return 2 * (s / 10) - 37810; }

int32_t RecipeGrade(int32_t s) {
    if (s < 190000) return 0;
    if (s < 200000) return 1;
    if (s >= 250000) return 3;
    // 215000 leaves 15000 and then 1, so grade 21; 205000 and 245000 leave 0 and 4 and both get
    // grade 2.
    switch ((s % 200000) / 10000) {
        case 1: return 21;
        case 2: return 22;
        case 3: return 23;
        default: return 2;
    }
}

std::string DisplayName(int32_t s) {
    switch (s) {
        case 1905: return "恒山医术"_gbk;
        case 1906: return "慈悲疗法"_gbk;
        case 100081: return "基本毒术"_gbk;
        case 100091: return "基本医术"_gbk;
        default: break;
    }
    // 210035 gives tier 21 and k 3, the fourth name with the prefix for tiers 20 to 24. k can
    // reach 99, so the range check must come before the array access.
    const int32_t tier = s / 10000, k = (s % 1000) / 10;
    if (s < 190000 || tier > 25 || k > 10) return {};
    const std::string name = platform::Utf8ToGbk(LifeSkills[k]);
    if (tier == 19) return name;
    if (tier == 25) return "三阶"_gbk + name;
    return "进阶"_gbk + name;
}

std::string LevelSeparator(int32_t s) {
    switch (s / 10000) {
        case 21: return "(日)"_gbk;
        case 22: return "(月)"_gbk;
        case 23: return "(星)"_gbk;
        default: return " ";
    }
}

}  // namespace recipeskill
