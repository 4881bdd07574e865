/*
 * Gives the composition code a fact source that reads the helper state and the sea state on each
 * call, so nothing is cached here. Wiring creates the object and hands over its address; unwiring
 * withdraws that address before it frees the object.
 */
#include "app/compose_wiring.h"

#include <algorithm>
#include <memory>

#include "crafts/windows/vosk_comchooseform2.h"
#include "handlers/helpers.h"
#include "sea/sea_base.h"

namespace {

class ClientCompositionFacts final : public CompositionFacts {
public:
    // An hq outside 1 to 8 answers 0 before the cast, which would turn -1 into a huge index.
    uint8_t BeastBranch(int32_t hq) const override { return hq >= 1 && hq <= 8 ? HelperState().beastGrown[static_cast<size_t>(hq)] : 0; }
    uint8_t BeastLevel(int32_t hq) const override { return hq >= 1 && hq <= 8 ? HelperState().beastStage[static_cast<size_t>(hq)] : 0; }
    // The sea beast's level is -1 until its first message; the level test reads it as 0.
    int32_t DragonBeastLevel() const override { return std::max(TheSeaBaseState().beastLevel, 0); }
};

std::unique_ptr<ClientCompositionFacts>& Facts() {
    static std::unique_ptr<ClientCompositionFacts> facts;
    return facts;
}

}  // namespace

void WireCompositionFacts() {
    Facts() = std::make_unique<ClientCompositionFacts>();
    SetCompositionFacts(Facts().get());
}

void UnwireCompositionFacts() {
    SetCompositionFacts(nullptr);
    Facts().reset();
}
