// The team battle's heads-up window (battle mode 19) as the battle reaches it through the real wiring:
// the mode's command keys, the hide flag over the move tiles, the skill target test and its notice, the
// hero panel's clicks, the chat of the war scenes, and the player record of the mode's own message.
#include <gtest/gtest.h>

#include "events/events_slice.h"
#include "world/event_services.h"

#include <string>
#include <vector>

#include "app/chat_wiring.h"
#include "app/ship_control_wiring.h"
#include "app/team_battle_wiring.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/cell_overlay.h"
#include "battle/command_buttons.h"
#include "battle/command_message.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/targeting.h"
#include "battle/team_fighters.h"
#include "features/teambattle/team_hero_skills.h"
#include "features/teambattle/team_player_table.h"
#include "events/windows/rald_warkind19form.h"
#include "battle/handlers/team_battle.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "world/zor_man.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_selecttalkerform.h"
#include "../ui/ui_fixture.h"
#include "hud/zor_controlform.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr int32_t TbOwnId = 6100;

struct TeamBattleHud : ::testing::Test {
    Made<TKesh_Fight> made;
    TKesh_Fight& fight = *made;
    Human& own = fight.fighters[0];
    Trald_Warkind_19_Form* hud = nullptr;
    CapturedNotices notices{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        WireTeamBattle();
        hud = &Trald_Warkind_19_Form::Open();
        fight.battleKind = 19;
        fight.highestCell = 100;
        own.id = TbOwnId;
        own.inUse = own.present = 1;
        own.row = 40;
        own.column = 41;
        TeamHeroSkills().Clear();
        TeamBattlePlayers().Clear();
    }
    void TearDown() override {
        if (find<Trald_Warkind_19_Form>()) destroy<Trald_Warkind_19_Form>();
        UnwireTeamBattle();
        TeamHeroSkills().Clear();
        TeamBattlePlayers().Clear();
    }
};

TEST_F(TeamBattleHud, ModeNineteenCommandKeysGoToTheWindow) {
    Made<TKesh> made;
    TKesh& screen = *made;
    screen.BattleKeyDown(17, 0);
    screen.BattleKeyDown('G', 0);
    EXPECT_EQ(hud->lastCommandKey, 'G');
    // Another mode keeps its letters for its own commands.
    fight.battleKind = 1;
    screen.BattleKeyDown('S', 0);
    EXPECT_EQ(hud->lastCommandKey, 'G');
}

TEST_F(TeamBattleHud, TheHideFlagSuppressesTheMoveTiles) {
    Made<TKesh> screen;
    Made<Tzor_Role> role;
    role->serverStartedBattle = 1;
    fight.Deploy(2, 2)->usable = 1;
    BattleCell& c = fight.Cell(2, 2);
    c.baseX = 300, c.baseY = 100;
    c.moveMark = 1;
    const auto moveTiles = [&] {
        int32_t n = 0;
        for (const CellOverlayDraw& d : CellOverlayDraws(*screen, fight)) n += d.kind == CellOverlayDraw::Cell && d.slot == 16;
        return n;
    };
    EXPECT_EQ(moveTiles(), 1);
    hud->hidden = true;
    EXPECT_EQ(moveTiles(), 0);
    // Without the window nothing is hidden.
    destroy<Trald_Warkind_19_Form>();
    EXPECT_EQ(moveTiles(), 1);
}

TEST_F(TeamBattleHud, TheOwnHerosSkillTargetIsTestedInPanelStateThree) {
    TargetingHooks& t = TheTargetingHooks();
    ASSERT_TRUE(hud->SetOwnHero(3));
    TeamHeroSkills().Row(3)->targetKind = 1;
    hud->selectedHero.kind = 3;
    hud->selectedSkillSlot = 2;
    hud->heroPanelState = 3;
    EXPECT_FALSE(t.teamPanelAcceptsTarget(own.row, own.column));
    EXPECT_EQ(notices.texts, std::vector<std::string>{"不能对自己施展"});
    EXPECT_EQ(notices.colours, std::vector<uint8_t>{0});
    EXPECT_TRUE(t.teamPanelAcceptsTarget(own.row + 1, own.column));

    // A skill still cooling down refuses any cell; once its seconds are over it aims again.
    hud->skillSlots[1] = {2, 5, FrameTick - 4999};
    EXPECT_FALSE(t.teamPanelAcceptsTarget(own.row + 1, own.column));
    hud->skillSlots[1].lastUse = FrameTick - 5000;
    EXPECT_TRUE(t.teamPanelAcceptsTarget(own.row + 1, own.column));

    // Another hero selected, another panel state, or no window: the cell may be aimed at.
    hud->skillSlots[1] = {};
    hud->selectedHero.kind = 5;
    EXPECT_TRUE(t.teamPanelAcceptsTarget(own.row, own.column));
    hud->selectedHero.kind = 3;
    hud->heroPanelState = 2;
    EXPECT_TRUE(t.teamPanelAcceptsTarget(own.row, own.column));
    destroy<Trald_Warkind_19_Form>();
    EXPECT_TRUE(t.teamPanelAcceptsTarget(own.row, own.column));
    EXPECT_EQ(notices.texts.size(), 1u);
}

TEST_F(TeamBattleHud, TheHeroPanelTakesClicksAndPutsItsActionOnTheOwnFighter) {
    TargetingHooks& t = TheTargetingHooks();
    EXPECT_EQ(t.teamPanelState(), 0);
    ASSERT_TRUE(hud->SetOwnHero(6));
    hud->heroPanelState = 3;
    fight.ownActionNumber = 412345;
    t.teamPanelLeftClick(fight, 120, 80);
    EXPECT_TRUE(hud->mapClicked);
    EXPECT_EQ(hud->mapCommand.x, 120);
    EXPECT_EQ(hud->mapCommand.y, 80);
    EXPECT_EQ(hud->mapCommand.action, 4123);

    // Right click: state 3 falls back to 2; in 2 the own hero is selected again.
    hud->selectedHero = {9, 500101, {}};
    hud->selectedSkillSlot = 4;
    t.teamPanelRightClick(fight);
    EXPECT_EQ(hud->heroPanelState, 2);
    EXPECT_EQ(hud->selectedHero.kind, 9);
    t.teamPanelRightClick(fight);
    EXPECT_EQ(hud->selectedHero.kind, 6);
    EXPECT_EQ(hud->selectedSkillSlot, 0);
    EXPECT_FALSE(hud->mapClicked);

    // The chosen hero action goes on the own fighter only while the panel is open on the own hero.
    hud->selectedHero.actionNumber = 600201;
    own.actionNumber = 100101;
    TKesh_Fight::ReachHooks().teamHeroAction(own);
    EXPECT_EQ(own.actionNumber, 600201);
    own.actionNumber = 100101;
    hud->heroPanelState = 0;
    TKesh_Fight::ReachHooks().teamHeroAction(own);
    EXPECT_EQ(own.actionNumber, 100101);

    TheCommandMessageHooks().setTeamCommandFlag(1);
    EXPECT_EQ(hud->commandFlag, 1);
    TheCommandMessageHooks().setTeamCommandFlag(0);
    EXPECT_EQ(hud->commandFlag, 0);
}

TEST_F(TeamBattleHud, IndexesFromOutsideAreChecked) {
    for (int32_t slot : {-1, 0, 6, 255}) EXPECT_EQ(hud->SkillSlotAt(slot), nullptr) << slot;
    EXPECT_NE(hud->SkillSlotAt(5), nullptr);
    for (int32_t hero : {-1, 0, 15}) {
        EXPECT_FALSE(hud->SetOwnHero(hero)) << hero;
        EXPECT_EQ(TeamHeroSkills().Row(hero), nullptr) << hero;
    }
    EXPECT_EQ(hud->ownHeroIndex, 0);
    for (int32_t entry : {-1, 7}) EXPECT_FALSE(hud->SetPlayer(entry, 5)) << entry;
    EXPECT_FALSE(hud->HasPlayer(0)) << "an empty entry holds no player";

    // A selected slot outside 1..5 selects nothing.
    hud->selectedSkillSlot = 6;
    EXPECT_EQ(TheTeamBattleHooks().selectedSkill().slot, 0);

    TeamBattlePlayer record;
    record.characterId = TbOwnId;
    for (int32_t slot : {0, 15, -1}) EXPECT_FALSE(TeamBattleSeatPlayer(slot, record)) << slot;
    EXPECT_EQ(TeamBattlePlayers().FindCharacter(TbOwnId), nullptr);
    EXPECT_EQ(own.teamSlot, 0);
}

std::string SeatMessage(uint8_t slot, int32_t id, const std::vector<std::pair<int, uint16_t>>& items) {
    std::string m{char(TeamSeatSubCode), static_cast<char>(slot)};
    bytes::PutI32(m, id);
    std::string entries(12 * 6, '\0');
    for (auto [e, item] : items) {
        entries[size_t(e) * 6] = 1;
        entries[size_t(e) * 6 + 1] = static_cast<char>(item & 0xFF);
        entries[size_t(e) * 6 + 2] = static_cast<char>(item >> 8);
    }
    return m + entries;
}

TEST_F(TeamBattleHud, ThePlayerRecordSeatsTheFighterWithItsItems) {
    fight.fighters[1].id = 6200;
    fight.fighters[1].inUse = 1;
    HandleTeamBattleMessage(SeatMessage(7, 6200, {{0, 4121}, {11, 4167}}));
    EXPECT_EQ(fight.fighters[1].teamSlot, 7);
    EXPECT_EQ(own.teamSlot, 0);
    const TeamBattlePlayer* p = TeamBattlePlayers().Slot(7);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->characterId, 6200);
    EXPECT_EQ(p->items[0].item, 4121);
    EXPECT_EQ(p->items[11].active, 1);
    EXPECT_TRUE(TeamBattleHasFreeSlot(6200));

    // A cut record, a slot outside the table and an unknown sub-code leave the table as it was.
    const std::string whole = SeatMessage(8, TbOwnId, {{0, 4110}});
    EXPECT_THROW(HandleTeamBattleMessage(whole.substr(0, whole.size() - 1)), RangeError);
    HandleTeamBattleMessage(SeatMessage(15, TbOwnId, {}));
    HandleTeamBattleMessage(std::string{char(99), 8, 0, 0, 0, 0});
    HandleTeamBattleMessage({});
    EXPECT_EQ(TeamBattlePlayers().FindCharacter(TbOwnId), nullptr);
    EXPECT_EQ(own.teamSlot, 0);
}

TEST_F(TeamBattleHud, TalkTargetsAndWarSceneChat) {
    Made<Tzor_PlayerManager> players;
    players->GetPlayer(players->AddPlayer(6300))->name = "小虎"_gbk;
    // A click on a player or a double click on a chat line: with no ship window and no control panel
    // showing, the team battle's window takes the target (through the events slice's door).
    EventServicesSlot().Install(&TheEventsSlice());
    hud->SetVisible(true);
    ChooseTalkTarget(6300);
    EXPECT_EQ(hud->talkTarget, 6300);
    EXPECT_EQ(notices.chatLines, std::vector<std::string>{"交谈对象设为 小虎"});
    ChooseTalkTarget(6399);
    EXPECT_EQ(hud->talkTarget, 6300) << "an unknown player changes nothing";
    // A name typed into the partner dialog goes to the team battle's window too.
    WireShipControl();
    Made<Tzor_SelectTalkerForm> talker;
    talker->SetName("无名"_gbk);
    talker->Apply();
    EXPECT_EQ(notices.texts, std::vector<std::string>{"无名 不在游戏中"});
    UnwireShipControl();
    // A channel picked in the control panel's channel pop-up goes to the window's own chat line.
    uitest::RecordingPainter painter;
    Made<Tzor_ChannelPop> pop;
    const UiRect row = pop->RowRect(5);
    pop->MouseDown(0, row.left + 1, row.top + 1);
    EXPECT_EQ(hud->chatChannel, 5);
    EventServicesSlot().Install(nullptr);
}

TEST_F(TeamBattleHud, TheChannelButtonFocusesTheWindowsChatLineWhileThePanelIsHidden) {
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_ControlForm> panel;
    panel->visible = true;
    EXPECT_FALSE(TeamBattleFocusChatLine());
    panel->visible = false;
    EXPECT_TRUE(TeamBattleFocusChatLine());
    EXPECT_EQ(windows->focus, hud->chatLine);
}

}  // namespace
