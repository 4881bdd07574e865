// The pet shark's games: the shared sprite's movement kinds, the training's bombs and count, the feeding
// game's score, and the race view driven by the race messages (set-up, positions, results, bites).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "games/minigames/bolk_feedshark.h"
#include "games/minigames/bolk_gameunit.h"
#include "games/minigames/bolk_sharkrace.h"
#include "games/minigames/bolk_trainshark.h"
#include "games/tablegames/bolk_ani.h"
#include "games/tablegames/bolk_game.h"
#include "player/pet_services.h"
#include "support/captured_notices.h"
#include "world/zor_manmanager.h"
#include "minigames/table_game_fixture.h"

namespace {

struct SharkGames : TableGameTest {
    CapturedNotices notices;
    Made<Tzor_ManManager> men;
    SharkGames() { GamesServicesSlot().Install(&host); }
    ~SharkGames() override { HookSlot::ResetAll(); }
    // One 20 ms frame of a game: the tick, then the drawing unless it ended.
    template <class G>
    void Frame(G& g, int32_t px = 0, int32_t py = 0) {
        Advance(20);
        g.Update({px, py, px - 74, py - 4});
        if (host.ends == 0) g.Draw();
    }
};

SharkField TrainingField() {
    SharkField f;
    f.kind = SharkOwnerKind::Training;
    f.L = 85, f.T = 0, f.R = 715, f.B = 470;
    return f;
}
SharkField RaceField() {
    SharkField f;
    f.kind = SharkOwnerKind::Race;
    f.L = 97, f.T = 12, f.R = 703, f.B = 458;
    return f;
}

// ---- the sprite ----

TEST_F(SharkGames, PointerFollowerStaysInsideTheTrainingBandAndStopsOnItsCentreLine) {
    SharkField f = TrainingField();
    TBolk_GameUnit shark(nullptr, "", 8, &f);
    shark.Setup(268, 243, 123, 50, 600, 3);
    // One step toward (cx + 300, cy + 400): f = 600 * 15 / (500 * 2000), so 2.7 and 3.6 truncate to 2, 3.
    const int32_t cx = shark.CentreX, cy = shark.CentreY;
    shark.TargetX = cx + 300, shark.TargetY = cy + 400;
    shark.Update();
    EXPECT_EQ(shark.CentreX, cx + 2);
    EXPECT_EQ(shark.CentreY, cy + 3);
    // Whatever the pointer asks, the centre never leaves cx 146..654, cy 70..375.
    const std::pair<int32_t, int32_t> corners[] = {{-5000, -5000}, {5000, 5000}, {-5000, 5000}, {5000, -5000}};
    for (auto [tx, ty] : corners) {
        for (int32_t i = 0; i < 2000; ++i) {
            shark.TargetX = tx, shark.TargetY = ty;
            shark.Update();
            ASSERT_GE(shark.CentreX, 146);
            ASSERT_LE(shark.CentreX, 654);
            ASSERT_GE(shark.CentreY, 70);
            ASSERT_LE(shark.CentreY, 375);
        }
        EXPECT_EQ(shark.CentreX, tx < 0 ? 146 : 654);
        EXPECT_EQ(shark.CentreY, ty < 0 ? 70 : 375);
        EXPECT_EQ(shark.X, shark.CentreX - 61);
    }
    // A pointer within 5 pixels of the centre, anywhere over the full height, stops it where it is.
    shark.TargetX = 100, shark.TargetY = 100;
    f.pointerX = shark.CentreX + 4, f.pointerY = shark.Y + shark.Height - 1;
    const int32_t stopX = shark.CentreX, stopY = shark.CentreY;
    shark.Update();
    EXPECT_EQ(shark.CentreX, stopX);
    EXPECT_EQ(shark.CentreY, stopY);
    EXPECT_EQ(shark.TargetX, stopX);
}

TEST_F(SharkGames, SpriteKindsMoveOnlyForTheirOwnersAndAtTheirPace) {
    SharkField train = TrainingField(), race = RaceField();
    // A bomb launched at the left edge slides in: its first step shows only its right end.
    TBolk_GameUnit bomb(nullptr, "", 1, &train);
    bomb.Setup(0, 0, 28, 25, 1, 2);
    bomb.Launch(85, 100, 2);
    EXPECT_EQ(bomb.TargetX, 715 - 28);
    bomb.Update();
    EXPECT_EQ(bomb.X, 85);
    EXPECT_EQ(bomb.SrcRect, (UiRect{26, 0, 28, 25}));
    // The feeding kind does nothing for the training game; kind 7 with one frame neither moves nor animates.
    TBolk_GameUnit sideways(nullptr, "", 4, &train);
    sideways.Setup(300, 300, 116, 136, 400, 5);
    sideways.TargetX = 600;
    TBolk_GameUnit still(nullptr, "", 1, &race);
    still.Setup(407, 95, 148, 296, 0, 7);
    for (int32_t i = 0; i < 50; ++i) {
        Advance(400);
        sideways.Update();
        still.Update();
    }
    EXPECT_EQ(sideways.X, 300);
    EXPECT_EQ(still.Frame, 0);
    EXPECT_EQ(still.X, 407);
}

TEST_F(SharkGames, RacingSharkStepsAtMostEvery30MsWithoutOvershooting) {
    SharkField race = RaceField();
    TBolk_GameUnit shark(nullptr, "", 8, &race);
    shark.Setup(400, 200, 123, 50, 0, 6);
    shark.StepFactor = 100, shark.RealSpeed = 60;
    const int32_t cx = shark.CentreX;
    shark.TargetX = cx - 100;
    Advance(40);
    shark.Update();
    EXPECT_EQ(shark.CentreX, cx - 3);  // 100 x 60 / (100 x 2000) = 0.03 per pixel of distance
    Advance(10);
    shark.Update();
    EXPECT_EQ(shark.CentreX, cx - 3);  // not yet 30 ms since its step
    // A huge (or broken) speed stops exactly at the target; a tiny one with the large factor still moves.
    const double speeds[] = {1e300, std::numeric_limits<double>::infinity(), std::nan("")};
    for (double speed : speeds) {
        shark.RealSpeed = speed;
        shark.TargetX = cx - 50;
        Advance(40);
        shark.Update();
        EXPECT_TRUE(shark.CentreX == cx - 50 || std::isnan(speed)) << speed;
    }
    shark.CentreX = cx, shark.TargetX = cx + 200, shark.StepFactor = 10000, shark.RealSpeed = 0.001;
    Advance(40);
    shark.Update();
    EXPECT_EQ(shark.CentreX, cx + 1);
}

// ---- training ----

struct SharkTraining : SharkGames {
    std::unique_ptr<TBolk_TrainShark> game = std::make_unique<TBolk_TrainShark>();
    // Puts bomb `slot` right on the shark's body.
    void BombOnShark(int32_t slot) {
        TBolk_GameUnit& b = *game->Bomb[static_cast<size_t>(slot)];
        b.Visible = 1, b.Frozen = 1;
        b.X = game->Shark->X + 40, b.Y = game->Shark->Y + 15;
    }
};

TEST_F(SharkTraining, BombTouchedIsCountedOnceAndNotDuringTheAttack) {
    Sent();
    game->Shark->Frozen = 1;
    BombOnShark(1);
    Frame(*game);
    Frame(*game);
    EXPECT_EQ(game->Touched, 1);
    EXPECT_EQ(notices.texts, std::vector<std::string>{"误触炸弹"_gbk});
    int32_t reports = 0;
    for (const std::string& m : Sent()) reports += m == bytes::Of({159, 10});
    EXPECT_EQ(reports, 1);

    game->MouseDown({1, 0, 0, 0});
    ASSERT_TRUE(game->Attacking);
    BombOnShark(2);
    Frame(*game);
    EXPECT_EQ(game->Touched, 1);
    EXPECT_TRUE(game->Bomb[2]->Visible);
    // A left press is no attack.
    game->AttackDone();
    game->MouseDown({0, 0, 0, 0});
    EXPECT_FALSE(game->Attacking);
}

TEST_F(SharkTraining, AllowanceAndSpeedFollowTheClockAndTheEndSendsTheCountSaturated) {
    const std::tuple<int32_t, int32_t, int32_t> byClock[] = {{30, 6, 2}, {25, 8, 3}, {10, 16, 4}, {0, 21, 4}};
    for (auto [left, allowance, speed] : byClock) {
        game->Countdown->Seconds = left;
        EXPECT_EQ(game->Allowance(), allowance) << left;
        EXPECT_EQ(game->BombSpeed(), speed) << left;
    }
    game->Countdown->Seconds = 30;
    // Bombs launch only into the first slots the allowance gives.
    for (int32_t i = 0; i < 100; ++i) Frame(*game, 400, 300);
    EXPECT_GT(game->Launched, 0);
    for (int32_t i = 7; i <= TBolk_TrainShark::Bombs; ++i) EXPECT_FALSE(game->Bomb[static_cast<size_t>(i)]->Visible) << i;
    Sent();
    game->Touched = 300;
    game->Countdown->Seconds = 1;
    Advance(1001);
    Frame(*game);
    ASSERT_TRUE(game->Ended);
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({159, 11, 255})});
    // Nothing is launched or counted after the end; the game closes 3 s later, once.
    for (auto& b : game->Bomb)
        if (b) b->Visible = 0;
    const int32_t launched = game->Launched;
    BombOnShark(3);
    for (int32_t i = 0; i < 140; ++i) Frame(*game);
    EXPECT_EQ(game->Launched, launched);
    EXPECT_EQ(game->Touched, 300);
    EXPECT_EQ(host.ends, 0);
    for (int32_t i = 0; i < 20 && host.ends == 0; ++i) Frame(*game);
    EXPECT_EQ(host.ends, 1);
}

// ---- feeding ----

struct SharkFeeding : SharkGames {
    std::unique_ptr<TBolk_SharkGame> game = std::make_unique<TBolk_SharkGame>();
};

TEST_F(SharkFeeding, ScoreByKindWithTheFloorAtZero) {
    struct Case {
        int32_t before;
        uint8_t kind;
        int32_t after;
    };
    const Case cases[] = {{0, 1, 1}, {0, 2, 3}, {0, 3, 5}, {7, 4, 0}, {10, 4, 0}, {12, 4, 2}};
    for (const Case& c : cases) EXPECT_EQ(TBolk_SharkGame::ScoreAfter(c.before, c.kind), c.after) << c.before << "/" << int(c.kind);
}

TEST_F(SharkFeeding, ItemAtTheMouthIsEatenAndSentAndOneThatFallsThroughIsNot) {
    Sent();
    TBolk_GameUnit& eaten = *game->Item[1];
    eaten.SpawnAs(game->Shark->X + 30, game->Shark->Y + 22, 20, 10, 0, "F_S_Meet");
    eaten.Tag = 3;
    game->Draw();
    EXPECT_EQ(game->Score, 5);
    EXPECT_FALSE(eaten.Visible);
    EXPECT_EQ(game->Shark->Frame, 2);
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({159, 14, 3})});
    // Far from the shark an item falls out of the water unscored.
    TBolk_GameUnit& lost = *game->Item[2];
    lost.SpawnAs(600, 12, 43, 95, 6, "F_S_Leg");
    lost.Tag = 1;
    game->Shark->Frozen = 1;
    for (int32_t i = 0; i < 200 && lost.Visible; ++i) {
        lost.Update();
        game->Draw();
    }
    EXPECT_FALSE(lost.Visible);
    EXPECT_EQ(game->Score, 5);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SharkFeeding, ThirtyWinsTwentyNineLosesAndTheScoreIsSentSaturated) {
    const std::tuple<int32_t, bool, uint8_t> ends[] = {{29, false, 29}, {30, true, 30}, {300, true, 255}};
    for (auto [score, won, sent] : ends) {
        game = std::make_unique<TBolk_SharkGame>();
        Sent();
        game->Score = score;
        game->Finish();
        EXPECT_EQ(game->Won, won) << score;
        EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({159, 15, sent})});
    }
    for (int32_t i = 0; i < 160 && host.ends == 0; ++i) Frame(*game);
    EXPECT_EQ(host.ends, 1);
}

TEST_F(SharkFeeding, AtMostThreeItemsFallEarlyAndFiveLate) {
    game->Shark->Frozen = 1;
    int32_t most = 0;
    const auto count = [&] {
        int32_t n = 0;
        for (auto& item : game->Item)
            if (item && item->Visible) ++n;
        return n;
    };
    for (int32_t i = 0; i < 500; ++i) {
        game->Countdown->Seconds = 50;
        Frame(*game, 90, 300);
        most = std::max(most, count());
    }
    EXPECT_EQ(most, 3);
    most = 0;
    for (int32_t i = 0; i < 500; ++i) {
        game->Countdown->Seconds = 10;
        Frame(*game, 90, 300);
        most = std::max(most, count());
    }
    EXPECT_EQ(most, 5);
}

// ---- the race ----

std::string Entrant(uint8_t lane, int32_t id, uint8_t colour, double speed) {
    std::string r;
    bytes::PutU8(r, lane);
    bytes::PutI32(r, id);
    bytes::PutU8(r, colour);
    bytes::PutI64(r, std::bit_cast<int64_t>(speed));
    return r;
}
std::string Position(int32_t id, double speed, uint8_t section, uint16_t distance) {
    std::string r;
    bytes::PutI32(r, id);
    bytes::PutI64(r, std::bit_cast<int64_t>(speed));
    bytes::PutU8(r, section);
    bytes::PutU16(r, distance);
    return r;
}
std::string Result(int32_t id, uint16_t wins, uint16_t losses) {
    std::string r;
    bytes::PutI32(r, id);
    bytes::PutU16(r, wins);
    bytes::PutU16(r, losses);
    return r;
}

// The pets slice's race room as the race reads it: every entrant is named "p" and its id.
struct NamedEntrants final : PetServices {
    std::string SharkRaceEntrantName(int32_t id) const override { return "p" + std::to_string(id); }
};

struct SharkRace : SharkGames {
    std::unique_ptr<TBolk_SharkRace> race = std::make_unique<TBolk_SharkRace>();
    NamedEntrants entrants;
    SharkRace() {
        men->ownId = 302;
        PetServicesSlot().Install(&entrants);
    }
    ~SharkRace() override { PetServicesSlot().Install(nullptr); }
    // Five entrants 301..305 in lanes 1..5, the terrain 2, 3, 1.
    void FiveEntrants() {
        std::string body = bytes::Of({2, 3, 1});
        for (int32_t i = 0; i < 5; ++i) body += Entrant(static_cast<uint8_t>(i + 1), 301 + i, static_cast<uint8_t>(i % 4 + 1), 40);
        race->HandleMessage(28, body);
    }
};

TEST_F(SharkRace, SetUpPlacesTheLanesAndTheFirstPositionsTheirCentreLines) {
    FiveEntrants();
    ASSERT_EQ(race->EntrantCount, 5);
    EXPECT_EQ(race->OwnIndex, 1);
    EXPECT_EQ(race->Entrants[2].name, "p303");
    EXPECT_EQ(race->Entrants[2].section, 2);  // the first terrain byte
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(race->Sharks[static_cast<size_t>(i)]->Y, 123 + 45 * i);
        EXPECT_DOUBLE_EQ(race->Sharks[static_cast<size_t>(i)]->RealSpeed, 80);
    }
    std::string positions;
    for (int32_t i = 0; i < 5; ++i) positions += Position(301 + i, 40, 1, 0);
    race->HandleMessage(32, positions);
    EXPECT_EQ(race->RaceState, TBolk_SharkRace::Racing);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(race->Sharks[static_cast<size_t>(i)]->CentreY, 126 + 48 * i);
    EXPECT_EQ(race->Terrain, 2);
}

TEST_F(SharkRace, RemainingDistanceShowsTheNextStepOf500) {
    const std::pair<int32_t, int32_t> steps[] = {{1499, 1500}, {1500, 2000}, {0, 500}, {-200, 500}, {499, 500}};
    for (auto [d, shown] : steps) EXPECT_EQ(TBolk_SharkRace::ShownStep(d), shown) << d;
    // Section 2 at distance 300: 2000 - 500 = 1500 shows 2000; distance 3 rounds 5 to 5.
    EXPECT_EQ(TBolk_SharkRace::RemainingShown(2, 300), 2000);
    EXPECT_EQ(TBolk_SharkRace::RemainingShown(3, 3), 1000);
}

TEST_F(SharkRace, RanksCountOnlySharksAheadThatStillRace) {
    FiveEntrants();
    race->HandleMessage(31, Position(305, 0, 0, 0).substr(0, 4));
    EXPECT_EQ(notices.texts.back(), "p305"_gbk + "放弃比赛！"_gbk);
    // 301 and 302 level in section 2; 303 behind them; 304 in section 1; 305 gave up but leads.
    race->HandleMessage(32, Position(301, 50, 2, 100) + Position(302, 50, 2, 100) + Position(303, 50, 2, 90) +
                                Position(304, 50, 1, 500) + Position(305, 50, 3, 10));
    const uint8_t ranks[] = {1, 1, 3, 4, 1};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(race->Entrants[i].rank, ranks[i]) << i;
    EXPECT_EQ(race->OwnRank, 1);
    // While the own shark still swims, the one that gave up is sent off to the right... unless it is in
    // another section, where sections decide.
    EXPECT_EQ(race->Sharks[3]->TargetX, 838);  // section 1, behind the own section 2
    EXPECT_EQ(race->Sharks[4]->TargetX, -38);  // section 3, ahead
    EXPECT_EQ(race->Sharks[0]->TargetX, 715 - 100);
    // A record of no entrant ends the message: nothing after it is taken or recomputed.
    race->HandleMessage(32, Position(999, 1, 1, 1) + Position(301, 70, 3, 400));
    EXPECT_EQ(race->Entrants[0].section, 2);
}

TEST_F(SharkRace, FrozenOwnSharkSeesTheOthersRelativeToItself) {
    FiveEntrants();
    race->HandleMessage(32, Position(301, 40, 1, 0) + Position(302, 40, 1, 0));
    TBolk_GameUnit& own = *race->Sharks[1];
    own.Frozen = 1;
    race->HandleMessage(32, Position(301, 55, 2, 300) + Position(302, 40, 2, 200));
    // The terrain changed (section 2): everything relaunched, the own shark swims again.
    EXPECT_EQ(own.Frozen, 0);
    own.Frozen = 1;
    race->HandleMessage(32, Position(301, 55, 2, 300) + Position(302, 40, 2, 200));
    EXPECT_EQ(race->Sharks[0]->TargetX, own.CentreX - 100);  // 100 ahead stands 100 pixels left
    EXPECT_DOUBLE_EQ(race->Sharks[0]->RealSpeed, 15);
    EXPECT_EQ(race->Sharks[0]->StepFactor, 666);
    EXPECT_EQ(own.StepFactor, 10000);  // no speed difference to itself
}

TEST_F(SharkRace, ResultsSpeedUpTheFirstValidFinisherAndNameThePrize) {
    FiveEntrants();
    scene->raceStakeKind = 1;
    scene->raceStake = 100;
    race->HandleMessage(33, Result(999, 1, 1) + Result(304, 7, 2) + Result(301, 0, 3));
    EXPECT_EQ(race->RaceState, TBolk_SharkRace::Finished);
    EXPECT_DOUBLE_EQ(race->Sharks[3]->RealSpeed, 40 * 5 + 20);
    EXPECT_DOUBLE_EQ(race->Sharks[0]->RealSpeed, 40 * 5);
    ASSERT_EQ(race->ResultLines.size(), 8u);
    EXPECT_EQ(race->ResultLines[0], "第一名  p304"_gbk + std::string(13, ' ') + "  7胜2负"_gbk);
    EXPECT_EQ(race->ResultLines[1].substr(0, 6), "第二名"_gbk);
    EXPECT_EQ(race->ResultLines[2], "");
    EXPECT_EQ(race->ResultLines.back(), "恭喜第一名获得青岚币  200两"_gbk);
    // Without a stake the prize line stays empty; 7 s after the results the race ends itself.
    scene->raceStakeKind = 0;
    race->HandleMessage(33, Result(301, 1, 0));
    EXPECT_EQ(race->ResultLines.back(), "");
    for (int32_t i = 0; i < 400 && host.ends == 0; ++i) Frame(*race);
    EXPECT_EQ(host.ends, 1);
}

TEST_F(SharkRace, ViewerOutsideTheRaceAndBrokenRecordsAreHandledSafely) {
    men->ownId = 7;
    std::string body = bytes::Of({9, 200, 1});  // terrain numbers with no strip
    body += Entrant(1, 301, 0, 30) + Entrant(2, 302, 9, 30);  // colours with no sheet
    body += Entrant(3, 303, 1, 30).substr(0, 5);  // a cut record
    race->HandleMessage(28, body);
    EXPECT_EQ(race->EntrantCount, 2);
    EXPECT_EQ(race->OwnIndex, 0);
    race->HandleMessage(32, Position(301, 30, 1, 10) + Position(302, 30, 9, 10));
    EXPECT_EQ(race->Terrain, 9);
    for (int32_t i = 0; i < 20; ++i) Frame(*race);  // draws no strip, no missing sheet
    race->HandleMessage(32, Position(301, 30, 2, 10));
    EXPECT_EQ(race->Terrain, 200);
    race->HandleMessage(37, Position(302, 0, 0, 0).substr(0, 4) + Position(301, 0, 0, 0).substr(0, 4));
    EXPECT_EQ(notices.texts.back(), "p301"_gbk + " 遭 "_gbk + "p302"_gbk + "咬伤速度减慢"_gbk);
    race->HandleMessage(36, Position(302, 0, 0, 0).substr(0, 4));
    EXPECT_EQ(race->AttackMark, 1);
    for (uint8_t sub : {28, 31, 36, 37}) EXPECT_THROW(race->HandleMessage(sub, "\x01"), RangeError) << int(sub);
}

}  // namespace
