#include "support/games_keeper.h"

#include "base/bytes.h"
#include "base/gbk.h"

namespace fixtures {

std::string EffectGameBranch(int32_t code, int32_t wonEvent, int32_t lostEvent) {
    std::string out(1, char(26));
    bytes::PutI32(out, code);
    bytes::PutI32(out, wonEvent);
    bytes::PutI32(out, lostEvent);
    return out;
}

ObjectSpec GamesKeeperObject(uint16_t slot, int32_t x, int32_t y, uint16_t npcNumber, int32_t firstEvent) {
    return {.slot = slot, .x = x, .y = y, .npcNumber = npcNumber, .name = "游戏师傅"_gbk, .type = 2, .width = 40,
            .height = 60, .events = {firstEvent + KeeperTalkEvent}, .display = 2, .npcByte = 3};
}

GamesKeeperScript MakeGamesKeeperScript(int32_t firstEvent, int32_t firstEffect, uint32_t firstText) {
    const auto text = [&](uint32_t k) { return int32_t(firstText + k); };
    GamesKeeperScript s;
    // Effects: the question, the duel, the contest, the won page, the lost page.
    s.events = {
        EventRecord(1, {}, {firstEffect + 0}),
        EventRecord(1, {}, {firstEffect + 1}),
        EventRecord(1, {}, {firstEffect + 2}),
        EventRecord(1, {}, {firstEffect + 3}),
        EventRecord(1, {}, {firstEffect + 4}),
    };
    s.effects = {
        EffectAnswers(text(0), {{text(1), firstEvent + KeeperDuelEvent}, {text(2), firstEvent + KeeperContestEvent}}),
        EffectNumber(18, KeeperDuelCode),
        EffectGameBranch(KeeperContestCode, firstEvent + KeeperWonEvent, firstEvent + KeeperLostEvent),
        EffectTexts(1, {text(3)}),
        EffectTexts(1, {text(4)}),
    };
    s.texts = {{firstText + 0, "想比试什么?"_gbk},
               {firstText + 1, "快刀对决"_gbk},
               {firstText + 2, "斗酒"_gbk},
               {firstText + 3, "你赢了"_gbk},
               {firstText + 4, "你输了"_gbk}};
    return s;
}

}  // namespace fixtures
