#include "support/games_keeper.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"

namespace fixtures {

const std::vector<KeeperGame>& KeeperGames() {
    // One row per game; a new game adds its rows at the end (the first two are the numbered ones above).
    static const std::vector<KeeperGame> games = {
        {"快刀对决"_gbk, 18, KeeperDuelCode},
        {"斗酒"_gbk, 26, KeeperContestCode},
        {"寻找火蟾蜍"_gbk, 26, 15},
        {"找烧饼"_gbk, 26, 22},
        {"接水果"_gbk, 18, 12},
        {"网蜜蜂"_gbk, 18, 13},
        {"攀鹰出谷"_gbk, 18, 9},
        {"医馆救人"_gbk, 26, 16},
        {"刺苍蝇"_gbk, 26, 27},
        {"捉鱼"_gbk, 18, 11},
        {"单双骰"_gbk, 26, 21},
        {"找泥偶"_gbk, 26, 23},
        {"内力比拼"_gbk, 26, 29},
        {"斩刺客"_gbk, 26, 30},
        // --- acupoints (code 4, id 2), dodging (2, id 3), jumping (5, id 4), birds (25), paper (26) ---
        {"点穴"_gbk, 18, 4},
        {"躲箭"_gbk, 26, 2},
        {"轻功跳石"_gbk, 26, 5},
        {"抓鸟入笼"_gbk, 26, 25},
        {"狂削纸张"_gbk, 26, 26},
        // --- river crossing, poison, jigsaw, spot-the-difference ---
        {"过河"_gbk, 26, 31},
        {"采毒"_gbk, 26, 49},
        {"拼图"_gbk, 26, 33},
        {"找不同"_gbk, 26, 32},
        // --- catch-the-falling (codes 14, 47, 48, 52, 60), the needle games (10 gives id 9; 19), the ball duel ---
        {"接人闯关"_gbk, 26, 14},
        {"接泡泡"_gbk, 26, 47},
        {"接泡泡二"_gbk, 26, 48},
        {"接功夫"_gbk, 26, 52},
        {"接宝物"_gbk, 26, 60},
        {"金针刺字"_gbk, 18, 10},
        {"金针针灸"_gbk, 26, 19},
        {"魔球对决"_gbk, 26, 20},
    };
    return games;
}

namespace {

// Event offsets: 0 the talk, 1 and 2 the first two games, 3 won, 4 lost, then the other games, then the
// pages after the first. Effects run parallel to the events.
int32_t GameEvent(size_t i) { return i < 2 ? int32_t(1 + i) : int32_t(3 + i); }
int32_t PageEvent(size_t page, size_t games) { return page == 0 ? KeeperTalkEvent : int32_t(2 + games + page); }
// Text offsets: 0 the question, 1 and 2 the first two labels, 3 won, 4 lost, then the other labels, then
// "更多".
uint32_t LabelText(size_t i) { return i < 2 ? uint32_t(1 + i) : uint32_t(3 + i); }

}  // namespace

KeeperPick KeeperPickOf(size_t gameIndex) {
    return {int32_t(gameIndex / KeeperGamesPerPage), int32_t(gameIndex % KeeperGamesPerPage)};
}

int32_t KeeperGameIndex(const std::string& label) {
    const auto& games = KeeperGames();
    for (size_t i = 0; i < games.size(); ++i)
        if (games[i].label == label) return int32_t(i);
    return -1;
}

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
    const auto& games = KeeperGames();
    const size_t n = games.size();
    const size_t pages = (n + KeeperGamesPerPage - 1) / KeeperGamesPerPage;
    const uint32_t moreText = uint32_t(3 + n);
    const size_t eventCount = size_t(PageEvent(pages - 1, n)) + 1;
    const auto text = [&](uint32_t k) { return int32_t(firstText + k); };

    GamesKeeperScript s;
    s.events.resize(std::max<size_t>(eventCount, 5));
    s.effects.resize(s.events.size());
    for (size_t k = 0; k < s.events.size(); ++k) s.events[k] = EventRecord(1, {}, {firstEffect + int32_t(k)});
    for (size_t page = 0; page < pages; ++page) {
        std::vector<std::pair<int32_t, int32_t>> answers;
        for (size_t i = page * KeeperGamesPerPage; i < n && i < (page + 1) * KeeperGamesPerPage; ++i)
            answers.push_back({text(LabelText(i)), firstEvent + GameEvent(i)});
        if (page + 1 < pages) answers.push_back({text(moreText), firstEvent + PageEvent(page + 1, n)});
        s.effects[size_t(PageEvent(page, n))] = EffectAnswers(text(0), answers);
    }
    for (size_t i = 0; i < n; ++i) {
        const KeeperGame& g = games[i];
        s.effects[size_t(GameEvent(i))] =
            g.kind == 26 ? EffectGameBranch(g.code, firstEvent + KeeperWonEvent, firstEvent + KeeperLostEvent)
                         : EffectNumber(g.kind, g.code);
    }
    s.effects[KeeperWonEvent] = EffectTexts(1, {text(3)});
    s.effects[KeeperLostEvent] = EffectTexts(1, {text(4)});

    s.texts = {{firstText + 0, "想比试什么?"_gbk}, {firstText + 3, "你赢了"_gbk}, {firstText + 4, "你输了"_gbk}};
    for (size_t i = 0; i < n; ++i) s.texts.push_back({firstText + LabelText(i), games[i].label});
    if (pages > 1) s.texts.push_back({firstText + moreText, "更多"_gbk});
    return s;
}

}  // namespace fixtures
