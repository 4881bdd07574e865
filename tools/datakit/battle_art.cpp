// The battle screen's named pictures (panels, markers, creatures, the sea set, the twelve-pillar marks):
// nine battle picture archives in our own art.
#include "datakit.h"
#include "support/battle_art.h"

namespace {

void BaWriteBattleArt(const datakit::Folders& f) { fixtures::WriteBattleArt(f.data); }

const bool baRegistered = datakit::AddStep("battle pictures", BaWriteBattleArt);

}  // namespace
