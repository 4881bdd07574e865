// The battle picture's services above the battle: the client options its painters follow.
#include "base/global.h"
#include "battle/battle_text.h"
#include "shell/zor_gameset.h"

void WireBattleFrame() {
    TheBattleTextHooks().gameOption = [](int32_t option) -> uint8_t {
        const Tzor_GameSet* options = find<Tzor_GameSet>();
        return options && option >= 0 && option < Tzor_GameSet::OptionCount ? options->Option(option) : 0;
    };
}
