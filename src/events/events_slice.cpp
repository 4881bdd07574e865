#include "events/events_slice.h"

#include "base/global.h"
#include "events/contest_links.h"
#include "events/event_board_links.h"
#include "events/event_lobby.h"
#include "events/lantern_links.h"
#include "events/lobby_links.h"
#include "events/windows/dask_stitchqa.h"
#include "events/windows/gxo_online_laba.h"
#include "events/windows/rald_famousfight.h"
#include "events/windows/rald_pop5.h"
#include "events/windows/rald_quiz.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "world/event_services.h"

namespace {

class EventsSlice final : public EventServices {
public:
    bool ConferenceMenuOpen() override { return find<Trald_Pop_5>() != nullptr; }
    void OpenConferenceTask(int32_t mode, uint32_t talkTick) override { ::OpenConferenceTask(mode, talkTick); }
    void ShowConference(uint8_t mode, uint8_t page) override {
        if (!find<Trald_Pop_5>()) OpenConferenceMenu(mode, page);
    }
    bool QuizUnderway() override {
        const auto* role = find<Tzor_Role>();
        return find<Trald_StitchQA>() != nullptr || (role && role->quizEventFlag == 1);
    }
    void OpenTournamentHall() override {
        if (!find<Trald_Pop_5>()) FormInstance<Trald_Pop_5>().ShowMode(2, 251);
    }
    bool FamousFightOpen() override { return find<Trald_FamousFight>() != nullptr; }
    bool PointsPrizeOpen() override { return find<Trald_Inquire_QA>() != nullptr; }
    void OpenPointsPrize() override { Trald_Inquire_QA::Open(); }
    std::string ServerSectName(int32_t server, int32_t sect) override {
        return TheEventLobby().ServerSectName(server, sect);
    }
    const PlayerSelfCreatedTables* OtherServerArts() override { return &TheEventLobby().serverArts; }
    bool TreasureSlotMachineOpen() override { return find<TGxo_Online_Laba>() != nullptr; }
};

}  // namespace

void StartEventsSession() { ConferenceDivision() = 0; }

EventServices& TheEventsSlice() {
    static EventsSlice slice;
    return slice;
}

void WireEventsLinks() {
    WireContest();
    WireEventTexts();
    WireEventLobby();
    WireFireworks();
}

void UnwireEventsLinks() {
    UnwireFireworks();
    UnwireEventLobby();
    UnwireEventTexts();
    UnwireContest();
}
