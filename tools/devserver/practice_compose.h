#pragma once
// The practice server's compositions, read with its own readers: [27] (u16 record number, the sequence and
// check byte, then the base item u16, its value u16 and uses u8) and [147][3] (u16 record number, the
// sequence and check byte). The recipe is looked up in the
// server's own reading of dat\cmpnent.dat; the materials must be in the bag the practice server keeps for
// the character (the shop's ledger, practice_shop.h). A composition that goes through takes the
// materials out of that bag and tells the client with one item-taken message (11) per material, gives
// the product with an items-given message (119) and ends with the success notice (26 code 104). A
// refused one changes nothing and answers 26 code 41. Every request's bytes go to the log.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PracticeLedger;

struct PracticeComposeRecipe {
    uint16_t product = 0;  // 0: an empty record, never composed
    std::vector<std::pair<uint16_t, int32_t>> materials;
};

struct PracticeComposeAnswer {
    std::string log;  // empty: not a composition request
    std::vector<std::string> replies;
};

class PracticeCompose {
public:
    static constexpr size_t RecordBytes = 55;
    static constexpr size_t MaxRecords = 17000;
    static constexpr uint8_t Refused = 41, Composed = 104;

    // Reads a recipe file image: whole 55-byte records, at most MaxRecords (the rest is ignored).
    static std::vector<PracticeComposeRecipe> ReadRecipes(const std::string& image);
    // The recipes used from now on (the data folder's file is read on first use otherwise).
    void UseRecipes(const std::string& image);
    const std::vector<PracticeComposeRecipe>& Recipes();

    PracticeComposeAnswer Answer(PracticeLedger& bag, const std::string& request);

    // The script: the next requests refused whatever the bag holds.
    int refuseNext = 0;

private:
    std::vector<PracticeComposeRecipe> recipes_;
    bool loaded_ = false;
};
