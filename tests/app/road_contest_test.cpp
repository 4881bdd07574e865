// The practice server's contest messages (type 169) on the road: a line the character says pulls them,
// the client's routing takes them, and the sign-up window, rewards, switches, race and the event battle's
// marks, captions, labels, counters and buildings reach the client's state.
#include <gtest/gtest.h>

#include <algorithm>

#include "siege_layout.h"

#include "field_road.h"

#include <string>

#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/overlay_numbers.h"
#include "devserver/practice_battle_siege.h"
#include "devserver/practice_contest_script.h"
#include "features/events/stage_events.h"
#include "features/vosk_kbuildingnpc.h"
#include "events/windows/tournament_forms.h"
#include "featurewin/xan_king.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "hud/zor_noteform.h"
#include "ui/zor_label.h"
#include "world/zor_controlform_events.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct ContestRoad : FieldRoadBase {
    void Say(const std::string& text) { the<Tzor_MsgSender>().SendLocalTalk({}, text); }
    bool Noticed(const std::string& text) {
        const auto* notes = find<Tzor_NoteForm>();
        if (!notes) return false;
        for (const auto& n : notes->notices)
            if (n.text == text) return true;
        return false;
    }
    // The headquarters layout the siege's buildings are named from, as the headquarters drawer keeps it.
};

// Outside battle: the sign-up window shows the match account and only a mask of the password, whose
// text stays out of every label until revealed; the rewards, switches and race reach their state.
TEST_F(ContestRoad, SignUpRewardsSwitchesAndRaceReachTheClient) {
    EnterHall();
    if (HasFatalFailure()) return;
    const size_t before = Routed(169);
    Say(PracticeContestCommand);
    const size_t sent = PracticeContestMessages(Own()).size();
    ASSERT_TRUE(RunUntil([&] { return Routed(169) == before + sent; }, 200));

    const std::string account = PracticeContestAccount(Own()), password = PracticeContestPassword(Own());
    auto* join = find<Tzor_JoinRaceForm>();
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->Account(), account);
    EXPECT_EQ(join->accountLabel->caption, account);
    EXPECT_EQ(join->passwordLabel->caption, std::string(password.size(), '*'));
    EXPECT_FALSE(join->Revealed());
    join->ToggleReveal();
    EXPECT_EQ(join->passwordLabel->caption, password);
    join->OkClick();
    EXPECT_FALSE(join->HoldsPassword());
    EXPECT_EQ(join->passwordLabel->caption.find(password), std::string::npos);

    EXPECT_TRUE(Noticed("获得奖励金: "_gbk + std::to_string(PracticeContestMoney)));
    EXPECT_TRUE(Noticed("钱庄获得奖励金: "_gbk + std::to_string(PracticeContestBank)));
    const StageEvents& events = the<StageEvents>();
    const auto prizes = PracticeContestPrizes();
    for (size_t i = 0; i < prizes.size(); ++i) {
        EXPECT_EQ(events.ChampionPrizes[i].item, prizes[i].item) << i;
        EXPECT_EQ(events.ChampionPrizes[i].count, prizes[i].count) << i;
    }
    EXPECT_NE(find<TXan_KingBox>(), nullptr);

    const Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->EventFlag, 1);
    const Tzor_ControlEvents* ev = ControlEvents();
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(ev->running, 1);
    EXPECT_EQ(ev->side, PracticeContestCitySide);
    EXPECT_EQ(ev->phase, PracticeContestCityPhase);
    EXPECT_EQ(ev->state, PracticeContestCityState);

    const Tzor_Role& role = the<Tzor_Role>();
    const Tzor_Role::RaceRunner& mine = role.raceLineup[PracticeContestLane - 1];
    EXPECT_EQ(mine.id, Own());
    EXPECT_EQ(mine.speed, PracticeContestSpeed);
    EXPECT_EQ(role.raceLineup[0].id, Tzor_Role::RaceHorseOdd);
    EXPECT_EQ(role.raceLineup[1].id, Tzor_Role::RaceHorseEven);
    EXPECT_EQ(role.raceLane, PracticeContestLane);
    EXPECT_TRUE(role.raceShown);
    // The sprint (a faster speed than the line-up's) spends the energy 82 gave.
    EXPECT_TRUE(role.sprinting);
    EXPECT_EQ(role.raceEnergy, 0);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

// In battle: the event battle's marks, captions, labels, counters and buildings reach the battle state,
// and the server's battle end takes the client back to its scene.
TEST_F(ContestRoad, TheEventBattleReachesTheBattleState) {
    EnterHall();
    if (HasFatalFailure()) return;
    HoldPracticeSiegeLayout();
    Say(PracticeContestBattleCommand);
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() != nullptr; }, 100));
    const size_t frames = PracticeContestBattle(Own(), fieldroad::Hall).back().frame;
    // Every frame of the script has come once the building has fallen (73, the last).
    ASSERT_TRUE(RunUntil(
        [&] { return find<TKesh_Fight>() && find<TKesh_Fight>()->siegeBuildings[PracticeContestFallenSlot].state == 2; },
        int(frames) + 50));
    TKesh_Fight& f = the<TKesh_Fight>();
    EXPECT_EQ(f.battleKind, 11);
    for (const PracticeContestCell c : PracticeContestMarks()) EXPECT_NE(f.Cell(c.row, c.column).item, 0) << int(c.row);
    EXPECT_NE(f.Cell(PracticeContestAddedMark.row, PracticeContestAddedMark.column).item, 0);

    const TKesh& screen = BattleScreen();
    EXPECT_EQ(screen.eventScoreA, PracticeContestScoreOwn);
    EXPECT_EQ(screen.eventScoreB, PracticeContestScoreOther);
    EXPECT_EQ(screen.eventBytes[0], PracticeContestEventBytes[0]);
    EXPECT_EQ(screen.eventBytes[1], PracticeContestEventBytes[1]);
    EXPECT_EQ(screen.eventWord, PracticeContestKills);
    EXPECT_EQ(screen.pickCount, PracticeContestPicks);

    const Human* own = nullptr;
    const Human* rival = nullptr;
    for (const Human& h : f.fighters) {
        if (h.inUse && h.id == Own()) own = &h;
        if (h.inUse && h.id == PracticeContestRival) rival = &h;
    }
    ASSERT_NE(own, nullptr);
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(own->labelShown, 1);
    EXPECT_EQ(rival->labelShown, 1);
    EXPECT_EQ(own->labelText, "狂暴"_gbk);
    EXPECT_EQ(rival->labelText, "无敌"_gbk);
    EXPECT_EQ(rival->phaseFlags[0], 1);
    // The overlay pass draws each label beside its fighter, where the label message put it.
    for (const auto& [id, text] : {std::pair{Own(), "狂暴"_gbk}, std::pair{PracticeContestRival, "无敌"_gbk}}) {
        const int32_t m = f.FindById(id);
        ASSERT_GE(m, 0);
        Human& record = f.merged[static_cast<size_t>(m)];
        const std::vector<OverlayNumberDraw> draws = OverlayNumberDraws(f, record, 0, 0, false);
        EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [&, text = text](const OverlayNumberDraw& d) {
            return d.kind == OverlayNumberDraw::Text && d.text == text && d.x == record.labelX + f.viewX &&
                   d.y == record.labelY + f.viewY;
        })) << id;
    }
    EXPECT_GT(own->statusTimer, 0);

    ASSERT_EQ(f.siegeBuildingCount, int32_t(PracticeSiegePieces().size()));
    EXPECT_EQ(f.siegeBuildings[PracticeContestFallenSlot].state, 2);
    EXPECT_NE(f.siegeBuildings[1].state, 2);

    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() == nullptr; }, 3000));
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_SceneCtrl>().sceneNumber == fieldroad::Hall; }, 100));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
