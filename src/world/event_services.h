#pragma once
// What the game core asks of the events slice (contests, tournaments, quizzes, lotteries and the
// casino): one door, which the slice implements and app/ installs at start-up. Until then the null
// implementation below answers, doing nothing, so a test that makes no events slice runs the core alone.
#include <cstdint>
#include <string>

#include "base/hook.h"

class PlayerSelfCreatedTables;

class EventServices {
public:
    virtual ~EventServices() = default;
    // The conference menu: whether it is up (an NPC's story then stays on its last line until the
    // menu's timer ends it), and its task page opened when the story's last line is read.
    virtual bool ConferenceMenuOpen() { return false; }
    virtual void OpenConferenceTask(int32_t /*mode*/, uint32_t /*talkTick*/) {}
    // The quiz contest is under way while its window is up or the role carries the quiz-event mark; the
    // command panel refuses its commands then.
    virtual bool QuizUnderway() { return false; }
    // The conference menu, made when it is not up, with that many lines in a mode: the siege carts'
    // choice of a siege join (modes 11 to 13).
    virtual void ShowConference(uint8_t /*lines*/, uint8_t /*mode*/) {}
    // The prize hall's tournament NPC: the tournament window on its second mode, page 251, unless it is up.
    virtual void OpenTournamentHall() {}
    // The famous-sect camp window is up: the command panel's commands stop silently then.
    virtual bool FamousFightOpen() { return false; }
    // The quiz points' prize window: whether it is up, and making and opening it.
    virtual bool PointsPrizeOpen() { return false; }
    virtual void OpenPointsPrize() {}
    // The tables the cross-server messages fill: the name of sect 101..139 of server 1..200 (empty when
    // none came), which labels that server's characters, and the self-created arts of servers 1..200,
    // where the arts' names and effects of those characters are looked up (null when no slice keeps them).
    virtual std::string ServerSectName(int32_t /*server*/, int32_t /*sect*/) { return {}; }
    virtual const PlayerSelfCreatedTables* OtherServerArts() { return nullptr; }
    // The treasure-box slot machine window is up: the item tooltip then shows its prize values.
    virtual bool TreasureSlotMachineOpen() { return false; }
    // The team battle's window (battle mode 19), made once and shown in the control panel's place.
    virtual void ShowTeamBattleBoard() {}
    // The team battle's window takes a private-chat target while it is shown (its own chat line stands
    // in for the control panel's); false when it is not shown, so the next chat input may take it.
    virtual bool TakeTeamBattleTalkTarget(int32_t /*id*/) { return false; }
    // The team battle's window, while it exists, takes the channel picked in the channel pop-up when the
    // control panel is hidden; false without the window.
    virtual bool TakeTeamBattleChannel(int32_t /*index*/) { return false; }
    // A battle starts: the tournament history and race windows hide.
    virtual void HideTournamentWindows() {}
};

inline HostSlot<EventServices>& EventServicesSlot() {
    static EventServices none;
    static HostSlot<EventServices> slot{"EventServices", none};
    return slot;
}
inline EventServices& TheEventServices() { return EventServicesSlot().Get(); }
