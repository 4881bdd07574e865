// The tournament windows on the road against the practice server: the individual tournament's query
// window fills from the server's answer; a team is founded with a password, a second player joins it
// with that password after a wrong one is refused, the hero-role choice sends a role and its end, and the
// prize box lists its items and takes one out.
#include <gtest/gtest.h>

#include "field_road.h"
#include "second_player.h"

#include <string>

#include "account/zor_dialogs.h"
#include "devserver/practice_tournaments.h"
#include "features/events/stage_events.h"
#include "events/windows/tournament_forms.h"
#include "featurewin/xan_king.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "text/display.h"
#include "ui/form_instance.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

struct TournamentRoad : FieldRoadBase {
    roadpeer::SecondPlayer second;
    void SetUp() override {
        FieldRoadBase::SetUp();
        afterFrame = [this] { second.Frame(); };
    }
    void TearDown() override {
        ThePracticeTournaments() = PracticeTournaments{};
        FieldRoadBase::TearDown();
    }
    void Say(const std::string& text) { the<Tzor_MsgSender>().SendLocalTalk({}, text); }
};

TEST_F(TournamentRoad, QueryTeamAndPrizeBox) {
    EnterHall();
    if (HasFatalFailure()) return;
    const std::string firstName = "练习生"_gbk, secondName = "练习生2"_gbk;
    (find<Tzor_Role>() ? the<Tzor_Role>() : make<Tzor_Role>()).name = firstName;

    // The query window, opened for division 2, asks for the own schedule and shows the answer.
    auto& query = FormInstance<Tzor_WugonRaceForm>();
    query.Open(2);
    query.AskOwnSchedule();
    ASSERT_TRUE(RunUntil([&] { return query.Lines.size() > 2; }));
    EXPECT_EQ(query.Lines, (std::vector<std::string>{"个人预定赛程"_gbk, "对手 rival"_gbk, "预计比赛时间"_gbk,
                                                     "  " + DateTimeToDisplayText(PracticeTournamentDate), "已无赛程"_gbk}));

    // The script sends the roster and the prize list: the team table and the prize box open.
    Say(PracticeTournamentCommand);
    ASSERT_TRUE(RunUntil([&] { return find<TXan_KingForm>() && find<TXan_KingBox>() && find<Trald_SelectNpcRole>(); }));

    // The hero-role choice opened with the own character as the one entrant: a click on the first row
    // sends role 1, and the server's answer puts it in the entrants' table; OK ends the choice.
    auto& roles = the<Trald_SelectNpcRole>();
    roles.MouseDown(0, roles.left + 81, roles.top + 80 + 25 + 1);
    ASSERT_TRUE(RunUntil([&] { return the<Tzor_SceneCtrl>().HeroRoleSlots[0].role == 1; }));
    roles.OkClick();
    ASSERT_TRUE(RunUntil([&] {
        const auto& log = ThePracticeTournaments().log;
        return !log.empty() && log.back() == "hero role choice ended";
    }));
    EXPECT_EQ(find<Trald_SelectNpcRole>(), nullptr);

    // Founding: the walking group of four led by the own character is what the server would see.
    auto& services = TheChampionServices();
    services.walkingTeamId = [] { return 1; };
    services.leadsWalkingTeam = [] { return true; };
    services.walkingGroupSize = [] { return 4; };
    FormInstance<Tzor_OKCancelForm>();  // the shared confirmation dialog of the game's windows
    auto& table = the<TXan_KingForm>();
    table.FoundTeam();
    table.PasswordEntered(true, "pw12");
    auto* confirm = find<Tzor_OKCancelForm>();
    ASSERT_NE(confirm, nullptr);
    confirm->OKClick();
    const StageEvents& events = the<StageEvents>();
    ASSERT_TRUE(RunUntil([&] { return events.ChampionTeams[0].members[0] == firstName; }));
    EXPECT_TRUE(events.ChampionTeams[0].hasPassword);

    // The second player joins with a wrong password (refused), then with the right one.
    std::string serverLog;
    server.log = [&](const std::string& line) { serverLog += line + "\n"; };
    second.Start(server.Port());
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0; }));
    second.link.QueueMessage(Raw({49, 'g', 1}, "nope"));
    second.link.QueueMessage(Raw({49, 'g', 1}, "pw12"));
    ASSERT_TRUE(RunUntil([&] { return events.ChampionTeams[0].members[1] == secondName; })) << [] {
        std::string all;
        for (const std::string& line : ThePracticeTournaments().log) all += line + "; ";
        return all + ThePracticeTournaments().teams[0].members[1];
    }() << serverLog;
    EXPECT_EQ(events.ChampionTeams[0].members[2], "");

    // The prize box lists the server's items; a click on the first row and a count take two out.
    auto& box = the<TXan_KingBox>();
    EXPECT_EQ(box.shownCount, 3);
    ASSERT_TRUE(RunUntil([&] { return box.visible; }));
    box.MouseDown(0, box.left + 60, box.top + 81);
    EXPECT_EQ(box.chosenItem, 11001);
    box.CountEntered(true, 2);
    ASSERT_TRUE(RunUntil([&] { return events.ChampionPrizes[0].count == 1; }));
    EXPECT_EQ(events.ChampionPrizes[0].item, 11001);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
