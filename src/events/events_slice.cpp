#include "events/events_slice.h"

#include "base/global.h"
#include "events/event_lobby.h"
#include "events/windows/rald_pop5.h"
#include "world/event_services.h"

namespace {

class EventsSlice final : public EventServices {
public:
    bool ConferenceMenuOpen() override { return find<Trald_Pop_5>() != nullptr; }
    void OpenConferenceTask(int32_t mode, uint32_t talkTick) override { ::OpenConferenceTask(mode, talkTick); }
    std::string ServerSectName(int32_t server, int32_t sect) override {
        return TheEventLobby().ServerSectName(server, sect);
    }
    const PlayerSelfCreatedTables* OtherServerArts() override { return &TheEventLobby().serverArts; }
};

}  // namespace

EventServices& TheEventsSlice() {
    static EventsSlice slice;
    return slice;
}
