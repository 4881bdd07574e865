// The mail windows' pictures the standard archives lack (pic\rtmenu2.mrg).
#include "datakit.h"
#include "support/mail_art.h"

namespace {

void WriteMailPictures(const datakit::Folders& f) { fixtures::WriteMailArchive(f.data); }

bool registered = datakit::AddStep("mail window pictures", WriteMailPictures);

}  // namespace
