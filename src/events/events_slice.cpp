#include "events/events_slice.h"

#include "base/global.h"
#include "events/windows/rald_pop5.h"
#include "world/event_services.h"

namespace {

class EventsSlice final : public EventServices {
public:
    bool ConferenceMenuOpen() override { return find<Trald_Pop_5>() != nullptr; }
    void OpenConferenceTask(int32_t mode, uint32_t talkTick) override { ::OpenConferenceTask(mode, talkTick); }
};

}  // namespace

EventServices& TheEventsSlice() {
    static EventsSlice slice;
    return slice;
}
