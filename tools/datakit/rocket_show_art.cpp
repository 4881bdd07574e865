// The rocket and text fireworks' pictures, the money showers' gifts (pic\menu10.mrg) and the riddles of
// the lantern hall's riddle lanterns (dat\lightQAs.dat).
#include "base/settings.h"
#include "datakit.h"
#include "support/rocket_art.h"

namespace {

void WriteRocketShowArt(const datakit::Folders& f) {
    datakit::WriteUiArchive(f, "menu10.mrg", fixtures::RocketShowPictures());
    datakit::WriteDataFile(f.data / "dat" / "lightQAs.dat", fixtures::RiddleFileBytes(fixtures::PracticeRiddles(), TheSharedKeys().quizKeys[1]));
}

bool registered = datakit::AddStep("rocket show art and riddles", WriteRocketShowArt);

}  // namespace
