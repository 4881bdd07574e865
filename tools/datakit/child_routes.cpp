// The children's route files: a few world-map and sea lines (one long first leg, one walked backward)
// and the five city routes, one of which changes map on the way.
#include "datakit.h"
#include "support/child_route_files.h"

namespace {

void WriteChildRoutes(const datakit::Folders& f) {
    datakit::WriteDataFile(f.data / "dat" / "ChildLine.dat", fixtures::ChildLineFile(fixtures::SampleRouteLines()));
    datakit::WriteDataFile(f.data / "dat" / "CityChild.dat", fixtures::CityChildFile(fixtures::SampleCityGroups()));
}

bool registered = datakit::AddStep("child routes", WriteChildRoutes);

}  // namespace
