#pragma once
// Asking the practice hall's games keeper for a game, as a player does: a click on the keeper, then
// "更多" until the game's page, then its answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "account/zor_talkform.h"
#include "base/gbk.h"
#include "base/global.h"
#include "support/games_keeper.h"
#include "world/zor_npc.h"

// runUntil runs frames until its test holds (false when it never does); frame runs one frame.
inline void AskGamesKeeper(const std::string& label, const std::function<bool(const std::function<bool()>&, int)>& runUntil,
                           const std::function<void()>& frame) {
    Tzor_NPC* keeper = nullptr;
    ASSERT_TRUE(runUntil([&] {
        auto& npcs = the<Tzor_NPCManager>();
        for (uint32_t i = 0; i < npcs.FCount && !keeper; ++i)
            if (Tzor_NPC* n = npcs.At(int32_t(i)); n && n->FName == "游戏师傅"_gbk) keeper = n;
        return keeper != nullptr;
    }, 50));
    ASSERT_TRUE(Tzor_NPCManager::Hooks().happen(keeper->FNumber, keeper));
    auto& talk = the<Tzor_TalkForm>();
    const int32_t index = fixtures::KeeperGameIndex(label);
    ASSERT_GE(index, 0) << "the keeper offers no such game";
    const fixtures::KeeperPick pick = fixtures::KeeperPickOf(size_t(index));
    for (int32_t page = 0; page <= pick.page; ++page) {
        ASSERT_TRUE(runUntil([&] { return talk.visible && talk.hasAnswers; }, 50)) << "page " << page;
        const UiRect r = talk.AnswerRect(page < pick.page ? fixtures::KeeperGamesPerPage : pick.answer);
        talk.MouseDown(0, r.left + 2, r.top + 2);
        if (page < pick.page) frame();
    }
}
