// The practice server's reader of the resource choice, radar, zone-worker and workers-list, furnace and
// crystal refining requests, over any message and with state carried from one to the next: it never reads
// outside the message, logs every request of its kinds, answers only those, and its bag never gains a
// material or loses the product.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "devserver/practice_compose.h"
#include "devserver/practice_life_tools.h"
#include "devserver/practice_shop.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PracticeLifeTools tools;
    static PracticeLedger bag;
    static const std::vector<PracticeComposeRecipe> recipes = {
        {61538, {{20001, 1}}}, {0, {}}, {61541, {{20001, 2}, {36031, 1}}}, {11001, {{20001, 1}}}};
    if (bag.bag.size() > 200) bag.bag.clear();
    if (bag.Count(20001) < 3) bag.bag.push_back({20001, 0, 0});
    if (bag.Count(36031) < 1) bag.bag.push_back({36031, 0, 0});
    const std::string message(reinterpret_cast<const char*>(data), size);
    const size_t before = bag.bag.size();
    const PracticeLifeToolsAnswer a = tools.Answer(bag, recipes, message);
    const bool ours = size >= 2 && ((data[0] == 160 && (data[1] == 1 || data[1] == 2 || data[1] == 3 || data[1] == 7 || data[1] == 29 || data[1] == 30)) ||
                                    (data[0] == 158 && (data[1] == 77 || data[1] == 78)));
    Check(ours == !a.log.empty());
    for (const std::string& r : a.replies) Check(r.size() >= 2 && (static_cast<uint8_t>(r[0]) == 189 || r[0] == 11));
    // Items leave only with item-taken messages; a product comes only with its result.
    size_t taken = 0, products = 0;
    for (const std::string& r : a.replies) {
        taken += r[0] == 11;
        products += static_cast<uint8_t>(r[0]) == 189 && r[1] == 36;
    }
    Check(bag.bag.size() + taken == before + products);
    Check(tools.pieceRecord <= recipes.size());
    return 0;
}
