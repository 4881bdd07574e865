#include "support/card_files_writer.h"

#include <algorithm>

namespace fixtures {

namespace {

// A short text in a field of `width` bytes: the length byte, the text, zeros to the width.
void PutShortText(std::string& out, const std::string& text, size_t width) {
    std::string field(width, '\0');
    const size_t n = std::min(text.size(), width - 1);
    field[0] = static_cast<char>(n);
    field.replace(1, n, text.substr(0, n));
    out += field;
}

void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

CardSetSpec MakeCardSet(uint16_t number, std::string name, const std::vector<uint16_t>& cards) {
    CardSetSpec s;
    s.number = std::to_string(number);
    s.name = std::move(name);
    for (size_t j = 0; j < s.cards.size(); ++j) s.cards[j] = j < cards.size() ? std::to_string(cards[j]) : "0";
    return s;
}

std::string CardSetRecordBytes(const CardSetSpec& set) {
    std::string r;
    PutShortText(r, set.number, 6);
    PutShortText(r, set.name, 21);
    for (const std::string& c : set.cards) PutShortText(r, c.empty() ? "0" : c, 11);
    PutShortText(r, set.reward1, 11);
    PutShortText(r, set.reward1Count, 11);
    PutShortText(r, set.reward2, 11);
    PutShortText(r, set.reward2Count, 11);
    PutShortText(r, set.amount, 11);
    r.append(10, '\0');
    PutShortText(r, set.description, 161);
    return r;
}

std::string CardSetFileBytes(const std::vector<CardSetSpec>& sets) {
    std::string out(2, '\0');
    PutU16(out, static_cast<uint16_t>(sets.size()));
    for (const CardSetSpec& s : sets) out += CardSetRecordBytes(s);
    return out;
}

std::string CardBonusFileBytes(const std::vector<CardBonusSpec>& bonuses) {
    std::string out(2, '\0');
    PutU16(out, static_cast<uint16_t>(bonuses.size()));
    for (const CardBonusSpec& b : bonuses) {
        out.append(2, '\0');
        PutU16(out, b.threshold);
        out.push_back(static_cast<char>(b.attribute1));
        PutU16(out, b.value1);
        out.push_back(static_cast<char>(b.attribute2));
        PutU16(out, b.value2);
    }
    return out;
}

std::string ExchangeFileBytes(const std::vector<ExchangeRecipeSpec>& recipes) {
    std::string out(2, '\0');
    PutU16(out, static_cast<uint16_t>(recipes.size()));
    for (const ExchangeRecipeSpec& r : recipes) {
        PutU16(out, r.id);
        out.push_back(static_cast<char>(r.tab));
        for (const auto& [type, value] : r.conditions) {
            out.push_back(static_cast<char>(type));
            PutU32(out, value);
        }
        PutU16(out, r.product);
        out.push_back(static_cast<char>(r.productCount));
        for (const auto& [item, count] : r.ingredients) {
            PutU16(out, item);
            out.push_back(static_cast<char>(count));
        }
        PutU32(out, r.money);
    }
    return out;
}

}  // namespace fixtures
