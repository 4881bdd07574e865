/*
 * Answers a composition request by swapping materials in a character's bag for a product. Recipes
 * come either from an image handed to UseRecipes or, on first need, from the data file; both go
 * through ReadRecipes. Answer checks the request's length, its record number, the scripted
 * refusals and the materials before it touches the bag, so a refusal leaves the bag as it was. The
 * replies then mirror the change in order: copies taken, product given, success notice.
 */
#include "devserver/practice_compose.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

#include "base/bytes.h"
#include "base/gbk.h"
#include "devserver/practice_shop.h"
#include "media/zor_file.h"

namespace {

std::string PcHex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, out.empty() ? "%02X" : " %02X", c);
        out += b;
    }
    return out;
}

// The record number is followed by a 32-bit sequence and a check byte; [27] then carries the base item.
constexpr size_t PcSeqAndCheck = 5;
// 13 bytes in all: type at 0, record at 1, sequence and check at 3, base item at 8, its value at
// 10, uses at 12. Answer reads at these offsets once the length has matched.
constexpr size_t PcComposeBytes = 1 + 2 + PcSeqAndCheck + 5;  // [27] record, sequence, base item, value, uses
// 9 bytes, with the record at 2 because of the extra sub-type byte.
constexpr size_t PcCommandBytes = 2 + 2 + PcSeqAndCheck;      // [147][3] record, sequence

std::string PcNotice(uint8_t code, const std::string& text = {}) {
    std::string m{char(26), static_cast<char>(code)};
    return m + text;
}

}  // namespace

std::vector<PracticeComposeRecipe> PracticeCompose::ReadRecipes(const std::string& image) {
    // A trailing partial record is dropped: 120 bytes give 120 / 55 = 2 records.
    const size_t count = std::min(image.size() / RecordBytes, MaxRecords);
    std::vector<PracticeComposeRecipe> out(count);
    for (size_t n = 0; n < count; ++n) {
        const std::string_view r = std::string_view(image).substr(n * RecordBytes, RecordBytes);
        PracticeComposeRecipe& recipe = out[n];
        recipe.product = bytes::GetU16(r, 0);
        for (size_t m = 0; m < 5; ++m) {
            // Entries are six bytes each, so material 0 has its item at 2 and quantity at 4,
            // material 1 at 8 and 10, and the fifth ends just before byte 32; the record's
            // remaining bytes are not read.
            const uint16_t item = bytes::GetU16(r, 2 + 6 * m);
            const int32_t quantity = bytes::GetI32(r, 4 + 6 * m);
            if (quantity <= 0) break;  // the list ends at the first quantity 0; a negative one is no material
            recipe.materials.emplace_back(item, quantity);
        }
    }
    return out;
}

void PracticeCompose::UseRecipes(const std::string& image) {
    recipes_ = ReadRecipes(image);
    // Keeps Recipes() from reading the data file over this image.
    loaded_ = true;
}

const std::vector<PracticeComposeRecipe>& PracticeCompose::Recipes() {
    if (loaded_) return recipes_;
    // Set before the file is looked for, so a missing file is not searched for again; the list
    // stays empty and Answer refuses whatever number comes.
    loaded_ = true;
    const auto path = ResolveDataPath("dat\\cmpnent.dat");
    if (!path) return recipes_;
    std::ifstream in(*path, std::ios::binary);
    const std::string image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    recipes_ = ReadRecipes(image);
    return recipes_;
}

PracticeComposeAnswer PracticeCompose::Answer(PracticeLedger& bag, const std::string& request) {
    const uint8_t type = bytes::At(request, 0);
    const bool command = type == 147 && request.size() >= 2 && bytes::At(request, 1) == 3;
    if (type != 27 && !command) return {};
    PracticeComposeAnswer a{(command ? "compose command " : "compose ") + PcHex(request), {}};
    auto refuse = [&](const char* why) {
        a.log += std::string(": refused (") + why + ")";
        a.replies = {PcNotice(Refused)};
        return a;
    };
    if (request.size() != (command ? PcCommandBytes : PcComposeBytes)) {
        a.log += ": wrong length";
        return a;  // not a request this server reads: no answer
    }
    const uint16_t number = bytes::GetU16(request, command ? 2 : 1);
    // [27]: the record, the sequence and check byte, then the base item's fields.
    if (!command && (bytes::GetU16(request, 8) != 0 || bytes::GetU16(request, 10) != 0 || bytes::At(request, 12) != 0))
        return refuse("base items are not composed here");
    const auto& recipes = Recipes();
    // Record numbers are 1-based: 1 is recipes[0], and 0 has no record.
    if (number == 0 || number > recipes.size()) return refuse("no such record");
    const PracticeComposeRecipe& recipe = recipes[number - 1];
    if (recipe.product == 0) return refuse("empty record");
    // Counted down only by requests that got past the checks above; an empty record or a bad
    // length uses up none.
    if (refuseNext > 0) {
        --refuseNext;
        return refuse("script");
    }
    for (const auto& [item, quantity] : recipe.materials)
        if (bag.Count(item) < quantity) return refuse("materials short");

    // The copies taken, grouped as the client's bag tells them apart.
    std::map<std::tuple<uint16_t, uint16_t, uint8_t>, int32_t> taken;
    for (const auto& [item, quantity] : recipe.materials)
        for (int32_t left = quantity; left > 0; --left) {
            // A named copy: clang 14 refuses a lambda that captures a structured binding.
            const auto copy = std::find_if(bag.bag.begin(), bag.bag.end(), [wanted = item](const PracticeShopItem& b) { return b.item == wanted; });
            ++taken[{copy->item, copy->value, copy->uses}];
            bag.bag.erase(copy);
        }
    for (auto [key, count] : taken) {
        const auto [item, value, uses] = key;
        while (count > 0) {  // the message counts at most 255 copies
            // 600 copies go out as 255, 255 and 90.
            const uint8_t n = static_cast<uint8_t>(std::min(count, 255));
            std::string m(1, char(11));
            bytes::PutU16(m, item);
            bytes::PutU16(m, value);
            bytes::PutU8(m, uses);
            bytes::PutU8(m, n);
            a.replies.push_back(m);
            count -= n;
        }
    }
    const PracticeShopItem product{recipe.product, 0, 1};
    bag.bag.push_back(product);
    std::string given(1, char(119));
    bytes::PutU16(given, product.item);
    bytes::PutU16(given, product.value);
    bytes::PutU8(given, product.uses);
    bytes::PutU8(given, 1);
    a.replies.push_back(given);
    a.replies.push_back(PcNotice(Composed, "合成成功"_gbk));
    a.log += ": composed " + std::to_string(recipe.product);
    return a;
}
