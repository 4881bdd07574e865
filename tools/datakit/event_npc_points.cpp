// The hidden points of the events' NPCs, which the client places them at and the practice server
// announces.
#include "datakit.h"
#include "support/event_npc_points_writer.h"

namespace {

void WriteEventNpcPoints(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "dat" / "EventNpcPoints.dat", fixtures::EventNpcPointsBytes());
}

const bool registered = datakit::AddStep("event NPC points", WriteEventNpcPoints);

}  // namespace
