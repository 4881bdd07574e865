// The duel chooser's near duel, through the client's wiring: it arms a scene pick with the challenge
// pointer, and a click that found no character sends nothing.
#include <gtest/gtest.h>

#include <functional>

#include "account/feature_choice_master.h"
#include "app/feature_choice_wiring.h"
#include "hud/zor_commandform.h"

TEST(NearDuelWiring, TheChooserArmsAPickWithTheChallengePointer) {
    WireFeatureChoices();
    int32_t picture = -1;
    std::function<void()> armed;
    Tzor_CommandForm::services.beginPick = [&](int32_t p, std::function<void()> handler) {
        picture = p;
        armed = std::move(handler);
    };
    Tzor_CommandForm::services.pickedCharacter = [] { return 0; };
    ASSERT_TRUE(TheMasterChoiceHooks().pickDuelTarget);
    TheMasterChoiceHooks().pickDuelTarget();
    EXPECT_EQ(picture, 1);
    ASSERT_TRUE(armed);
    armed();  // the click hit no character: nothing to ask, nothing sent
    Tzor_CommandForm::services.beginPick = nullptr;
    Tzor_CommandForm::services.pickedCharacter = nullptr;
    UnwireFeatureChoices();
    EXPECT_FALSE(TheMasterChoiceHooks().pickDuelTarget);
}
