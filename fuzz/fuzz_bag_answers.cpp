// The answers about the own bag on any bytes: the first byte picks the message (23, 24, 93, 104, 105,
// 128, 184, 189), the rest is its body. The role, the timed effects and an item table of known kinds
// carry over from input to input as they do from message to message; a message may be dropped with a
// client error but never read past its body, and the role's tables keep their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "handlers/bag_answers.h"
#include "player/effect_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"

namespace {

void FbCheck(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_bag_answers: check at line %d failed\n", line);
    __builtin_trap();
}

struct FbGame {
    FbGame() {
        auto& items = make<Tzor_ItemTable>();
        int32_t row = 1;
        for (auto [number, kind, slot] : std::initializer_list<std::tuple<uint16_t, uint8_t, uint8_t>>{
                 {11001, 1, 6}, {11128, 1, 6}, {20001, 10, 2}, {45001, 35, 0}, {40001, 30, 0}, {34001, 34, 0}})
            items.SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i", kind, 100, 1, slot)));
        make<TEffectManager>();
        auto& role = make<Tzor_Role>();
        for (uint16_t item : {11001, 11001, 20001, 45001, 40001, 34001}) role.AddItem(item, 0, 0, 5);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FbGame game;
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    constexpr void (*Handlers[])(const std::string&) = {HandleOwnWornItems, HandleOwnWornItemsRemoved, HandleTimedEffects,
                                                        HandleStudyAnswer,  HandleToolWear,             HandleLearntSkill,
                                                        HandleBagFeatureEvent, HandleLifeSkillRemoved};
    try {
        Handlers[data[0] % std::size(Handlers)](body);
    } catch (const ClientError&) {
    }
    const Tzor_Role& role = the<Tzor_Role>();
    FbCheck(role.totalCount >= 0 && role.totalCount <= BagPage::Slots);
    FbCheck(role.Attr(180) >= 0 && role.Attr(180) <= Tzor_Role::SkillSlots);
    for (const BagPage& p : role.pages) FbCheck(p.length >= 0 && p.length <= BagPage::Slots && p.count >= 0);
    FbCheck(the<TEffectManager>().GetCount() <= TEffectManager::Slots);
    return 0;
}
