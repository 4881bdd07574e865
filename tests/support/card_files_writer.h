#pragma once
// Writers of the card collection's two files (dat\Xancard1.dat, dat\Xancard2.dat) and the item exchange's
// recipe file (dat\Exchange.dat), for the tests, the data kit and the fuzz seeds. The card sets' numeric
// fields are short texts: a length byte and the decimal digits (or any text the test gives).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

struct CardSetSpec {
    std::string number = "1";  // the texts as they stand in the file
    std::string name;
    std::array<std::string, 14> cards{};  // empty: "0"
    std::string reward1 = "0", reward1Count = "0", reward2 = "0", reward2Count = "0", amount = "0";
    std::string description;
};
// A set of the numbers given (cards 0 for the missing slots).
CardSetSpec MakeCardSet(uint16_t number, std::string name, const std::vector<uint16_t>& cards);
std::string CardSetRecordBytes(const CardSetSpec& set);
std::string CardSetFileBytes(const std::vector<CardSetSpec>& sets);

struct CardBonusSpec {
    uint16_t threshold = 0;
    uint8_t attribute1 = 1;
    uint16_t value1 = 0;
    uint8_t attribute2 = 0;
    uint16_t value2 = 0;
};
std::string CardBonusFileBytes(const std::vector<CardBonusSpec>& bonuses);

struct ExchangeRecipeSpec {
    uint16_t id = 0;
    uint8_t tab = 1;
    std::array<std::pair<uint8_t, uint32_t>, 5> conditions{};
    uint16_t product = 0;
    uint8_t productCount = 1;
    std::array<std::pair<uint16_t, uint8_t>, 4> ingredients{};
    uint32_t money = 0;
};
std::string ExchangeFileBytes(const std::vector<ExchangeRecipeSpec>& recipes);

}  // namespace fixtures
