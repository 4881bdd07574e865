// The follower figures (carts, companions, horses, pets) in one figure archive of their own.
#include "datakit.h"
#include "support/follower_art.h"

namespace {

void WriteFollowerFigures(const datakit::Folders& f) {
    fixtures::WriteMrg(f.data / "role" / "npc12.mrg", fixtures::FollowerFigureEntries());
}

bool registered = datakit::AddStep("followers", WriteFollowerFigures);

}  // namespace
