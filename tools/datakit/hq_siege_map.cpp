// The headquarters map 9606 of the practice world (pic\MapMrg8.mrg): a paved yard with its guard and the
// travelling merchant (support/hq_siege_scene.h). Its object and event entries go into the event archives
// with the other scenes (events.cpp), as does the open country's door into it.
#include <string>
#include <vector>

#include "datakit.h"
#include "support/event_writer.h"
#include "support/hq_siege_scene.h"
#include "support/mrg_writer.h"
#include "support/worldmap_writer.h"  // WriteMapArchive

namespace datakit {
std::vector<fixtures::MrgEntry> HqSiegeMapObjects();
std::vector<fixtures::MrgEntry> HqSiegeMapEvents();
}  // namespace datakit

namespace {

using namespace fixtures;

void WriteHqSiegeMap(const datakit::Folders& f) { WriteMapArchive(f.data, HqSiegeMapArchive, {{std::to_string(HqSiegeMap), HqSiegeYard()}}); }

const bool hqSiegeMapRegistered = datakit::AddStep("headquarters map", WriteHqSiegeMap);

}  // namespace

std::vector<fixtures::MrgEntry> datakit::HqSiegeMapObjects() {
    return {{EventSceneKey(HqSiegeMap), PackedObjectEntry("WorldMap", HqSiegeObjects())}};
}

std::vector<fixtures::MrgEntry> datakit::HqSiegeMapEvents() {
    return {{EventSceneKey(HqSiegeMap), PackedEventEntry(HqSiegeTables())}};
}
