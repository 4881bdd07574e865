/*
 * Holds the prize tables of the slot machine's variants and moves a single reel. A strip from
 * DrawDistinctSymbols<9> goes into Reel::Reset, the caller sets the stop step, and repeated calls
 * of Reel::Step then turn the reel until that step is reached. ReelSpeedFor sets the pace from the
 * step count alone, so the reel's motion needs no other state.
 */
#include "events/reel_variants.h"

#include "base/bytes.h"
#include "base/random.h"
#include "player/zor_items.h"

namespace {

// The row is the variant number less one, so the order of the rows must not change. Shorter miss
// lists are filled up with zeros.
const std::array<ReelVariantInfo, 9> ReelVariantTable = {{
    {58216, "欢喜拉霸", {48015, 28172, 48016, 58117, 58118, 28055, 28056, 40270, 48008}, {40332, 40759}},
    {58240, "欢乐拉霸送", {48022, 28166, 28055, 28056, 40270, 48008, 28172, 48016, 28165}, {58117, 58118}},
    {63055, "欢喜中秋大连线", {48022, 31081, 28170, 40270, 28172, 48015, 58264, 28199, 44025}, {48014}},
    {0, "欢乐拉霸送", {28283, 28284, 31081, 63537, 28055, 28056, 63523, 58181, 28273},
     {37294, 63018, 63019, 63020, 63021, 63022}},
    {37279, "鼠来宝拉霸送", {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37277}, {37268}},
    {37287, "金采拉霸送", {40270, 37150, 28304, 28256, 63064, 28205, 58535, 58419, 28287}, {37199}},
    {37293, "天神拉霸送", {63035, 58264, 37149, 58595, 63064, 37294, 28313, 63523, 58181}, {28291, 28295, 28302}},
    {58988, "怀旧拉霸送", {28199, 28285, 28291, 58181, 28170, 48018, 40759, 58265, 31087}, {40332}},
    {0, "一路发拉霸", {28295, 28302, 28291, 31122, 58265, 28281, 63524, 28314, 58182}, {28280}},
}};

constexpr std::array<uint16_t, ReelSymbolCount> ReelBonusSet = {28312, 28313, 37285, 37286, 58535,
                                                                48040, 37175, 37174, 28311};
// Some prizes stand at two positions, such as 37125 at indexes 1 and 2, so a prize does not always
// lead back to one position.
constexpr std::array<uint16_t, ReelSymbolCount> ReelV5Prizes = {58643, 37125, 37125, 37130, 37130,
                                                                37267, 63010, 63010, 40774};
constexpr size_t ReelTokenMissAt = itemrec::Components + 2 * ReelSymbolCount;  // 490

}  // namespace

const ReelVariantInfo* ReelVariantOf(uint8_t variant) {
    if (variant < 1 || variant > 9) return nullptr;
    return &ReelVariantTable[variant - 1u];
}

const std::array<uint16_t, ReelSymbolCount>& ReelBonusSymbols() { return ReelBonusSet; }
const std::array<uint16_t, ReelSymbolCount>& ReelVariant5Translation() { return ReelV5Prizes; }

std::array<uint16_t, ReelSymbolCount> TokenSymbols(const std::string& record) {
    std::array<uint16_t, ReelSymbolCount> out{};
    if (record.size() < itemrec::Components + 2 * ReelSymbolCount) return out;
    for (size_t k = 0; k < out.size(); ++k) out[k] = bytes::GetU16(record, itemrec::Components + 2 * k);
    return out;
}

uint16_t TokenMissSymbol(const std::string& record) {
    // Checked apart from the nine symbols: a record that ends right after them still gives its
    // symbols, but 0 as the miss.
    return record.size() < ReelTokenMissAt + 2 ? 0 : bytes::GetU16(record, ReelTokenMissAt);
}

template <size_t N> std::array<uint8_t, N> DrawDistinctSymbols() {
    std::array<uint8_t, N> out{};
    std::array<bool, ReelSymbolCount> taken{};
    size_t n = 0;
    // Ends only for N up to 9, as each symbol is taken once; with N = 9 the result is a full
    // permutation, fit for a strip.
    while (n < N) {
        const uint32_t s = ClientRandom(ReelSymbolCount);
        if (taken[s]) continue;
        taken[s] = true;
        out[n++] = static_cast<uint8_t>(s);
    }
    return out;
}
// The template's body is visible only here, so another size needs its own instantiation.
template std::array<uint8_t, 9> DrawDistinctSymbols<9>();
template std::array<uint8_t, 3> DrawDistinctSymbols<3>();

uint8_t ReelSpeedFor(uint16_t stepCount) {
    struct Band {
        uint16_t from, to;
        uint8_t speed;
    };
    static constexpr Band bands[] = {{1, 3, 10},   {4, 6, 20},   {7, 9, 30},   {10, 12, 40},
                                     {42, 44, 40}, {45, 47, 30}, {48, 50, 20}, {51, 54, 10}};
    for (const Band& b : bands)
        if (stepCount >= b.from && stepCount <= b.to) return b.speed;
    // The full speed, for steps 13..41 and for any count outside the bands.
    return 50;
}

// Leaves stopStep and lastStep as they were; the caller has to set the stop step for each spin.
void Reel::Reset(const std::array<uint8_t, ReelSymbolCount>& newStrip) {
    strip = newStrip;
    offset = 5;
    stepCount = 1;
    interval = 40;
    position = 0;
    speed = 5;
    stopped = false;
}

bool Reel::Step(uint32_t now) {
    if (stopped || now - lastStep <= interval) return false;
    bool stoppedNow = false;
    // At most 120 + 50 = 170, so the byte cannot overflow.
    offset = static_cast<uint8_t>(offset + speed);
    if (offset > ReelCell) {
        // The overshoot is dropped, so a reel that stops here shows its symbol exactly in place.
        // At speed 50 a cell takes three steps: 50, 100, then back to 0.
        offset = 0;
        ++stepCount;
        position = static_cast<uint8_t>((position + 1u) % ReelSymbolCount);
        // The count starts at 1 with position 0, so stop step 50 means 49 cells and ends at strip
        // place 49 % 9 = 4.
        if (stepCount >= stopStep) stoppedNow = stopped = true;
    }
    speed = ReelSpeedFor(stepCount);
    lastStep = now;
    return stoppedNow;
}
