// The battle picture's services above the battle: the client options its painters follow, and the
// drifting fog that the frame draws and leaving the battle frees (the battle start makes it).
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/battle_text.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "media/zor_graph.h"
#include "shell/zor_gameset.h"
#include "world/moving_pic.h"

void WireBattleFrame() {
    TheBattleTextHooks().gameOption = [](int32_t option) -> uint8_t {
        const Tzor_GameSet* options = find<Tzor_GameSet>();
        return options && option >= 0 && option < Tzor_GameSet::OptionCount ? options->Option(option) : 0;
    };
    TheBattleFrameHooks().drawMovingPicture = [] {
        Tmirv_MovingPic* fog = find<Tmirv_MovingPic>();
        const TKesh_Fight* fight = find<TKesh_Fight>();
        if (!fog || !fight) return false;
        fog->Draw(fight->viewX, fight->viewY, SceneFramePic);
        return true;
    };
}
